#pragma once
// The replay of a log text on a prepared fresh battle, for tests that play a battle to its end and compare the
// final states.

#include <gtest/gtest.h>

#include <string>

#include "battle/model/BattleFinalState.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"

namespace battletest {

// Runs every command of a log text through the driver on the running battle, which the caller has prepared
// (a fresh battle whose fight knows the enemy waves the log does not carry); every command must be accepted.
inline BattleFinalState ReplayLogText(const std::string& log) {
    CommandsRecorder recorder(BattleState::GetCommandFromStringFunc);
    recorder.FromString(log);
    for (int i = 0; i < recorder.CommandCount(); ++i) {
        auto command = recorder.GetCommand(i);
        EXPECT_EQ(BattleState::UpdateState(command.get()), BattleEventResponseEnum::Success)
            << "command " << i << " of the log: " << recorder.CommandStrings()[static_cast<size_t>(i)];
    }
    return BattleFinalState::Current();
}

}  // namespace battletest
