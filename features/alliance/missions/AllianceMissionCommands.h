#pragma once
// The alliance mission's commands: the alliance-wide record and the task claims on the alliance server, the
// player's task refresh, chest and world ranking on the user server, and the pushed task progress. None checks
// anything locally. RegisterAllianceMissionCommands adds them and the automatic advance to the catalogue.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "features/alliance/commands/AllianceServerCommands.h"
#include "net/AbstractUserCommand.h"
#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"

class AllianceData;
class Cost;

// "get_alliance_mission_info": the reply's "alliance_mission" replaces the mirror's record, "self_score",
// "is_claim" (kept as its JSON text) and "rank" set the player's points, claim flags and the world rank. The
// change is the new record.
class GetAllianceMissionInfoCommand : public AllianceMirrorCommand {
public:
    static constexpr std::string_view WireName = "get_alliance_mission_info";

    GetAllianceMissionInfoCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

// A task claim {"mission_id"}: the reply's "new_total_score" is the alliance's total, "new_score" the player's
// points and member score (added or overwritten). The change is the reward, which the routing grants.
class ClaimAllianceTaskCommand : public AllianceMirrorCommand {
public:
    ClaimAllianceTaskCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData, std::string missionId,
                             std::string playerId);

    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

private:
    std::string _missionId;
    std::string _playerId;
};

class ClaimAllianceDailyTaskCommand : public ClaimAllianceTaskCommand {
public:
    static constexpr std::string_view WireName = "claim_alliance_daily_task";
    using ClaimAllianceTaskCommand::ClaimAllianceTaskCommand;
    std::optional<std::string> Name() const override { return std::string(WireName); }
};

class ClaimAllianceSuperTaskCommand : public ClaimAllianceTaskCommand {
public:
    static constexpr std::string_view WireName = "claim_alliance_super_task";
    using ClaimAllianceTaskCommand::ClaimAllianceTaskCommand;
    std::optional<std::string> Name() const override { return std::string(WireName); }
};

// "refresh_alliance_task" {"by_self"}: the player's tasks fetched (false) or paid for and rerolled (true). A paid
// refresh takes its cost at once and gives it back when the server refuses. The reply's "alliance_task" replaces
// the player's mission record and "join_alliance_time" sets the join time; the change is the new record.
class RefreshAllianceTaskCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "refresh_alliance_task";

    RefreshAllianceTaskCommand(int64_t time, std::shared_ptr<::Data> data, bool bySelf, std::shared_ptr<Cost> cost);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

private:
    bool _bySelf;
    std::shared_ptr<Cost> _cost;
    // The cost taken locally, given back on a refusal.
    bool _consumed = false;
    CommandExecuteFailEvent::Subscription _refused;
};

// "claim_alliance_mission_box": the reply's reward is granted, its new heroes, troops and equipment are added to
// the player and appended to the reward as items of count 1, and the chest is Collected. The change is the
// completed reward.
class ClaimAllianceMissionBoxCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "claim_alliance_mission_box";

    ClaimAllianceMissionBoxCommand(int64_t time, std::shared_ptr<::Data> data);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;
};

// "get_alliance_mission_rank_list", stashed until answered: a reply object becomes an
// AllianceMissionRankingInfos; without one the change is nothing.
class GetAllianceMissionRankingCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "get_alliance_mission_rank_list";

    GetAllianceMissionRankingCommand(int64_t time, std::shared_ptr<::Data> data);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;
};

// "push_alliance_task_progress", automatic: the pushed "daily_tasks" and "super_tasks" replace the player's two
// status maps whole (progress counts stay). The change is the player's mission record.
class PushAllianceTaskProgressCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "push_alliance_task_progress";

    // A member that is not a map of statuses is a JsonReadError.
    PushAllianceTaskProgressCommand(int64_t time, std::shared_ptr<::Data> data,
                                    const nlohmann::ordered_json& pushObject);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

private:
    Dict<ScheduledTaskStatus> _dailyTasks;
    Dict<ScheduledTaskStatus> _superTasks;
};

void RegisterAllianceMissionCommands();
