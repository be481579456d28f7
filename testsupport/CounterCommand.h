#pragma once
// A command that is not idempotent, for the fault tables: the loopback game server adds 1 to its counter for
// every "count_up" it receives and answers with the new value, so a test sees exactly how often a fault made
// the server apply one command. Stashed like every player command; no local change.

#include <cstdint>
#include <optional>
#include <string>

#include "net/AbstractUserCommand.h"
#include "testsupport/GameServer.h"

namespace testsupport {

class CounterCommand : public AbstractUserCommand {
public:
    CounterCommand(int64_t time, std::shared_ptr<::Data> data) : AbstractUserCommand(time, std::move(data)) {}

    std::optional<std::string> Name() const override { return std::string(GameServer::CounterWireName); }
    nlohmann::ordered_json RequestData() const override {
        return nlohmann::ordered_json::array({std::string(GameServer::CounterWireName), GetCommonRequestParam()});
    }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}
    void ResponseProcess(const nlohmann::ordered_json* reply) override {
        if (reply) Counter = reply->value("counter", -1);
        AbstractCommand::ResponseProcess(reply);
    }
    using AbstractCommand::ResponseProcess;

    // The server's counter in the reply; -1 until one came.
    int32_t Counter = -1;
};

}  // namespace testsupport
