#pragma once
// The war's commands on the player state: the two chest claims, the super-match ranking, the two once-only
// pop-up marks, and the reset of the war energy and war teams once a war's results have ended. The sent ones
// carry the common keys only and, except the ranking, are stashed until answered. None has a local check.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"

class WarScheduleTime;

// Shared shape: [wire name, {"time", "player_id"}], nothing checked, nothing changed before the reply.
class AllianceWarUserCommand : public AbstractUserCommand {
public:
    using AbstractUserCommand::AbstractUserCommand;
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
};

// A chest claim: the reply's rewards are granted to the player (channel -1) and its reward result is the
// success information, none when the reply has none. Rewards that do not read grant nothing and fail the reply.
class AllianceWarClaimCommand : public AllianceWarUserCommand {
public:
    using AllianceWarUserCommand::AllianceWarUserCommand;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

// "claim_alliance_war_final_reward": the alliance treasure chest.
class ClaimAllianceWarRewardCommand : public AllianceWarClaimCommand {
public:
    static constexpr std::string_view WireName = "claim_alliance_war_final_reward";
    using AllianceWarClaimCommand::AllianceWarClaimCommand;
    std::optional<std::string> Name() const override { return std::string(WireName); }
};

// "claim_alliance_war_super_treasure_reward": the super-match chest.
class ClaimAllianceWarSuperTreasureRewardCommand : public AllianceWarClaimCommand {
public:
    static constexpr std::string_view WireName = "claim_alliance_war_super_treasure_reward";
    using AllianceWarClaimCommand::AllianceWarClaimCommand;
    std::optional<std::string> Name() const override { return std::string(WireName); }
};

// "get_super_alliance_info": the super-match ranking, "alliance_rank_list" in reply order as the success
// information (empty when the reply has none). Not stashed.
class GetSuperAllianceInfoCommand : public AllianceWarUserCommand {
public:
    static constexpr std::string_view WireName = "get_super_alliance_info";
    using AllianceWarUserCommand::AllianceWarUserCommand;
    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

// "save_alliance_war_popup_time": the war announcement was queued at the command's time. Set before sending
// and kept when the server refuses.
class SaveAllianceWarPopupCommand : public AllianceWarUserCommand {
public:
    static constexpr std::string_view WireName = "save_alliance_war_popup_time";
    using AllianceWarUserCommand::AllianceWarUserCommand;
    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};

// "save_alliance_war_unlock_popup": the war-unlocked pop-up was shown. Set before sending and kept when the
// server refuses.
class SaveAllianceWarUnlockCommand : public AllianceWarUserCommand {
public:
    static constexpr std::string_view WireName = "save_alliance_war_unlock_popup";
    using AllianceWarUserCommand::AllianceWarUserCommand;
    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};

// The war reset after a boundary refresh, never sent: from the war's results end on, the war energy becomes 0
// and the defence and attack war teams are emptied (each only when present; their ids stay). Before it, and
// without a schedule entry, nothing.
class AllianceWarUserDataAutoRefreshCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "AllianceWarUserDataAutoRefreshCommand";
    AllianceWarUserDataAutoRefreshCommand(int64_t time, std::shared_ptr<::Data> data,
                                          std::shared_ptr<WarScheduleTime> war);
    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::shared_ptr<WarScheduleTime> War;
};
