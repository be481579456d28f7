#pragma once
// "heart_beat": the keep-alive the network manager sends every few seconds once the game has been entered. It
// changes nothing locally and is never stashed; its reply carries the digest of the server-sent tables and
// whether they are to be reloaded.

#include <cstdint>
#include <memory>
#include <string_view>

#include "net/AbstractUserCommand.h"

class HeartBeatCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "heart_beat";

    HeartBeatCommand(int64_t time, std::shared_ptr<::Data> data);
    using AbstractCommand::ResponseProcess;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // "md5" into TheLatestMd5 and "refresh_table" into NeedReloadServerTables, each when present.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};
