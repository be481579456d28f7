#pragma once
// The war's automatic commands on the alliance mirror: applied locally and never sent; their wire names only
// identify them to the response routing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "features/alliance/commands/AllianceServerCommands.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"

class GvgTeamData;

class AllianceWarAutoCommand : public AllianceMirrorCommand {
public:
    AllianceWarAutoCommand(int64_t time, std::shared_ptr<::AllianceData> alliance);
    bool Auto() const override { return true; }
};

// "alliance_war_auto_refresh": one second after a phase boundary; drops the war map after sign-up opens, after
// preparation starts and after the results end. The first matching boundary decides.
class AllianceWarAutoRefreshCommand : public AllianceWarAutoCommand {
public:
    static constexpr std::string_view WireName = "alliance_war_auto_refresh";
    AllianceWarAutoRefreshCommand(int64_t time, std::shared_ptr<::AllianceData> alliance, WarScheduleTime war,
                                  int32_t offset);
    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const WarScheduleTime War;
    const int32_t Offset;
};

// "alliance_war_player_auto_refresh": a war team whose revival or lock or fight has run out returns to Normal.
// The change information is the list of changes (one or none), each with the snapshot after the change.
class AllianceWarPlayerAutoRefreshCommand : public AllianceWarAutoCommand {
public:
    static constexpr std::string_view WireName = "alliance_war_player_auto_refresh";
    AllianceWarPlayerAutoRefreshCommand(int64_t time, std::shared_ptr<::AllianceData> alliance,
                                        std::shared_ptr<GvgTeamData> team);
    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::shared_ptr<GvgTeamData> Team;
};

// "alliance_war_settlement_update_auto": the reported chest score and participation; the chest not claimed.
class AllianceWarSettlementUpdateAutoCommand : public AllianceWarAutoCommand {
public:
    static constexpr std::string_view WireName = "alliance_war_settlement_update_auto";
    AllianceWarSettlementUpdateAutoCommand(int64_t time, std::shared_ptr<::AllianceData> alliance,
                                           int32_t treasureScore, int32_t treasureDegree);
    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const int32_t TreasureScore;
    const int32_t TreasureDegree;
};

// "claim_alliance_war_final_reward_auto": the chest claimed.
class ClaimAllianceWarRewardAutoCommand : public AllianceWarAutoCommand {
public:
    static constexpr std::string_view WireName = "claim_alliance_war_final_reward_auto";
    using AllianceWarAutoCommand::AllianceWarAutoCommand;
    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};

// "claim_alliance_war_super_treasure_reward_auto": one super chest's points paid when there are enough; the
// super chest claimed and not claimable in every case.
class ClaimAllianceWarSuperTreasureRewardAutoCommand : public AllianceWarAutoCommand {
public:
    static constexpr std::string_view WireName = "claim_alliance_war_super_treasure_reward_auto";
    using AllianceWarAutoCommand::AllianceWarAutoCommand;
    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};
