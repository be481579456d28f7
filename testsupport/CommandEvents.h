#pragma once
// Records the command pipeline's static events by wire name: the success events with their change
// information, the fail events with their codes and the names handed to the transport. Listen after the
// pipeline's statics are reset (the reset drops the handlers).

#include <cstdint>
#include <string>
#include <vector>

#include "net/AbstractCommand.h"

namespace testsupport {

struct CommandSuccess {
    std::string name;
    AbstractCommand::CommandExecuteEnum kind;
    CommandChangeInfo info;
};
struct CommandFailure {
    std::string name;
    AbstractCommand::CommandExecuteEnum kind;
    int32_t code;
    bool operator==(const CommandFailure&) const = default;
};

class CommandEventRecorder {
public:
    void Listen() {
        using Kind = AbstractCommand::CommandExecuteEnum;
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
            successes.push_back({c.Name().value_or(""), kind, info});
        });
        AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand& c, Kind kind, int32_t code) {
            failures.push_back({c.Name().value_or(""), kind, code});
        });
        AbstractCommand::RequestSendOutEvent.Add([this](AbstractCommand& c) { sent.push_back(c.Name().value_or("")); });
    }
    void Clear() {
        successes.clear();
        failures.clear();
        sent.clear();
    }
    // The success events of one kind, in order.
    std::vector<const CommandSuccess*> SuccessesOf(AbstractCommand::CommandExecuteEnum kind) const {
        std::vector<const CommandSuccess*> out;
        for (const CommandSuccess& s : successes)
            if (s.kind == kind) out.push_back(&s);
        return out;
    }

    std::vector<CommandSuccess> successes;
    std::vector<CommandFailure> failures;
    std::vector<std::string> sent;
};

}  // namespace testsupport
