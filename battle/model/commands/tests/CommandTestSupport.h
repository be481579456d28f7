#pragma once
// Shared pieces of the command tests: a recorder of the posted battle events and the current battle's log.

#include <any>
#include <string>
#include <vector>

#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/CommandsRecorder.h"

namespace commandtest {

// Every event posted while it lives, with its payload.
struct Posted {
    std::vector<std::string> names;
    std::vector<std::any> payloads;
    Event<const std::string&, const std::any&>::Subscription subscription =
        AbstractBattleCommand::BattleEvent().Subscribe([this](const std::string& name, const std::any& payload) {
            names.push_back(name);
            payloads.push_back(payload);
        });
};

inline std::string Log() { return AbstractBattleCommand::BattleData().EnsureCommandsRecorder().ToString(); }

}  // namespace commandtest
