#pragma once
// The saved battle log commands: the page-by-page fetch into the two cached lists ("get_battle_logs"), keeping
// a log in the collection or dropping it ("collect_battle_log") and sharing one to a chat channel
// ("share_battle_log"). None is stashed: a lost request is simply made again from the inbox.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gamedata/settings/SettingSections.h"
#include "net/AbstractUserCommand.h"
#include "net/records/BattleLog.h"

class GetBattleLogsCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "get_battle_logs";

    // logId: the id of the last log the caller holds in the list (the paging point); collected: the list is
    // the collection rather than all logs.
    GetBattleLogsCommand(int64_t time, std::shared_ptr<::Data> data, std::string logId, bool collected);

    std::optional<std::string> Name() const override { return std::string(Command); }
    bool NeedStash() const override { return false; }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}
    // Appends each log of "logs" whose id the request's list does not hold yet, in reply order. A reply whose
    // "logs" does not read as logs changes nothing.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string LogId;
    const bool IsCollected;
};

class CollectBattleLogCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "collect_battle_log";
    static constexpr int32_t AlreadyCollected = 3600;
    static constexpr int32_t NotCollected = 3601;
    static constexpr int32_t CollectionFull = 3602;
    static constexpr const char* CollectSuccessText = "ui_collect_success";
    static constexpr const char* CancelCollectSuccessText = "ui_cancel_collect_success";

    // Collecting keeps the log record, which travels whole as "log_data"; dropping needs none.
    CollectBattleLogCommand(int64_t time, std::shared_ptr<::Data> data, std::string logId, bool collect,
                            std::shared_ptr<BattleReplayLog> log);

    std::optional<std::string> Name() const override { return std::string(Command); }
    bool NeedStash() const override { return false; }
    nlohmann::ordered_json RequestData() const override;
    // 3600 collecting a held id, 3602 collecting at or above the limit, 3601 dropping an id not held.
    int32_t GetResultCode() override;
    // Before the request: collecting adds the id and puts the log at the front of the collection; dropping
    // removes the id and the first log of that id.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    // The callers' rule: a refused check shows "error_<code>" and sends nothing; a passing one executes and
    // shows the success text of collecting or dropping. Returns the check's code.
    static int32_t ExecuteWithTip(const std::shared_ptr<CollectBattleLogCommand>& command);

    const std::string LogId;
    const bool Collect;
    const std::shared_ptr<BattleReplayLog> Log;
};

class ShareBattleLogCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "share_battle_log";

    ShareBattleLogCommand(int64_t time, std::shared_ptr<::Data> data, std::string logId, GdsEnumChatChannel channel);

    std::optional<std::string> Name() const override { return std::string(Command); }
    bool NeedStash() const override { return false; }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    // The channel becomes the one the chat shows.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string LogId;
    const GdsEnumChatChannel Channel;
};
