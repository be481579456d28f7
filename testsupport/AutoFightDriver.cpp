/*
 * Drives the auto-fight on the static battle state, so a battle must have been set up before the
 * call. With a listener, each step is framed by a snapshot taken before it and a report after it.
 */
#include "testsupport/AutoFightDriver.h"

#include <memory>
#include <string>

#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"

namespace testsupport {

int32_t AutoFightToEnd(bool search, int32_t maxCalls, const std::function<bool(const AutoFightStep&)>& onStep) {
    int32_t calls = 0;
    while (calls < maxCalls && !AbstractBattleCommand::FightData().GetUserWin().has_value()) {
        ++calls;
        // Unheard, a step is the auto-fight's step alone.
        if (!onStep) {
            BattleState::AutoFightOnce(search);
            continue;
        }
        AutoFightStep step;
        step.call = calls;
        const PawnsData& board = AbstractBattleCommand::PawnsData();
        // Read before the step, which changes the board and the log.
        step.gems = board.GetAvailableGemTriggers();
        step.bombs = board.GetAvailableBombTriggers();
        step.commandsBefore = AbstractBattleCommand::BattleData().EnsureCommandsRecorder().CommandCount();
        step.cast = BattleState::AutoFightOnce(search);
        // The step that the listener stops at has already run and is counted.
        if (!onStep(step)) break;
    }
    return calls;
}

}  // namespace testsupport
