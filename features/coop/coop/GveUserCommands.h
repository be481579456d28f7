#pragma once
// The player's own side of a co-op map: energy purchases, hero revivals, the victory, score and province
// rewards, a stage's fight records, the cut-scene and start pop-up marks, and the local commands that follow
// the map's window and the alliance's stage push. Requests are [wire name, {"time", "player_id",
// "active_type", then their own keys}], "active_type" being the map's settings type read when the command is
// built. Sent commands keep the player default and are stashed until answered; the local ones are not.
// A map the player holds no record of has no record changed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"
#include "player/PlayerEnums.h"

class Cost;
struct GvePlayerData;
struct PushGveData;

// A player command on one co-op map.
class GveUserCommand : public AbstractUserCommand {
public:
    static constexpr int32_t CostCheckFailed = 100;
    static constexpr int32_t GveMaxEnergyBuyTime = 2901;

    GveUserCommand(int64_t time, std::shared_ptr<::Data> data, std::string gveId);

    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }

    const std::string GveId;
    // The map's settings type; empty for a map the design lacks.
    const std::string ActiveType;

protected:
    virtual void AddRequestKeys(nlohmann::ordered_json&) const {}
    // The player's record of the map; null (with a log line naming what) without one.
    GvePlayerData* Record(std::string_view what);
    // Grants the reply as a reward (channel Free), runs mark on the granted player first, and raises the
    // success with the granted reward. A reply whose reward does not read changes nothing and is answered as
    // failed.
    template <class Mark>
    void GrantReply(const nlohmann::ordered_json* reply, Mark&& mark);
};

// "buy_gve_fight_times": one energy purchase, at the price of the purchases made when the command was built.
class BuyGveFightTimesCommand : public GveUserCommand {
public:
    static constexpr std::string_view WireName = "buy_gve_fight_times";
    BuyGveFightTimesCommand(int64_t time, std::shared_ptr<::Data> data, std::string gveId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // 2901 once the purchases reach the map's MaxRecoveryTimes, before any price; 0 without a price; else the
    // price's check. 100 for a map the design lacks.
    int32_t GetResultCode() override;
    // Pays the price, when there is one.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // "gve_energy" and "gve_buy_times" through UserData::SetGveFightTimes.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    // The purchases made when the command was built, and their price (null: free).
    const int32_t BuyTimes;
    const std::shared_ptr<Cost> Price;
};

// "resurrect_gve_hero" {"hero_ids"}: frees the listed heroes used up on the map's type.
class ResurrectionGveHeroCommand : public GveUserCommand {
public:
    static constexpr std::string_view WireName = "resurrect_gve_hero";
    ResurrectionGveHeroCommand(int64_t time, std::shared_ptr<::Data> data, std::string gveId,
                               std::vector<std::string> heroIds);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // 100 for a type other than "0" and "1", or fewer activations left than heroes.
    int32_t GetResultCode() override;
    // Lowers the activation count and clears the heroes' used marks of the type; a hero not held is skipped.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::vector<std::string> HeroIds;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
};

// "get_gve_victory_reward": the reply's reward is granted and the final reward becomes Collected.
class GetGveVictoryRewardCommand : public GveUserCommand {
public:
    static constexpr std::string_view WireName = "get_gve_victory_reward";
    using GveUserCommand::GveUserCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

// "get_integral_reward" {"reward_index"}: the reply's reward is granted and the score reward of the index
// becomes Collected.
class GetIntegralRewardCommand : public GveUserCommand {
public:
    static constexpr std::string_view WireName = "get_integral_reward";
    GetIntegralRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string gveId, int32_t rewardIndex);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const int32_t RewardIndex;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
};

// "get_province_reward" {"province_id"}: the first collection of a province is free, each repeat costs the
// map's ProvincePrice, paid only when the reply arrives.
class GetProvinceRewardCommand : public GveUserCommand {
public:
    static constexpr std::string_view WireName = "get_province_reward";
    GetProvinceRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string gveId, std::string provinceId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // 0 for a first collection, else the check of ProvincePrice.
    int32_t GetResultCode() override;
    // The repeat's price paid, the count raised, then the reward granted.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string ProvinceId;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
};

// "get_gve_stage_record" {"stage_id"}: the success carries the reply's "records" as a
// GetGveStageRecordCommandParam.
class GetGveStageRecordCommand : public GveUserCommand {
public:
    static constexpr std::string_view WireName = "get_gve_stage_record";
    GetGveStageRecordCommand(int64_t time, std::shared_ptr<::Data> data, std::string gveId, std::string stageId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string StageId;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
};

// "save_gve_cutscene_state" {"is_start"}: the start or the end cut-scene was played.
class GveCutSceneCommand : public GveUserCommand {
public:
    static constexpr std::string_view WireName = "save_gve_cutscene_state";
    GveCutSceneCommand(int64_t time, std::shared_ptr<::Data> data, std::string gveId, bool isStart);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const bool IsStart;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
};

// "save_gve_force_pop_state": the start pop-up was shown.
class GveMarkPopupCommand : public GveUserCommand {
public:
    static constexpr std::string_view WireName = "save_gve_force_pop_state";
    using GveUserCommand::GveUserCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};

// "auto_save_gve_force_pop_state": the same mark, local only, when the start pop-up is queued.
class GveMarkPopupAutoCommand : public GveMarkPopupCommand {
public:
    static constexpr std::string_view WireName = "auto_save_gve_force_pop_state";
    using GveMarkPopupCommand::GveMarkPopupCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ResponseProcess(const nlohmann::ordered_json*) override {}
};

// "auto_gve_end": the player's side of a window boundary. NotOpened ends the window for the player
// (UserData::GveEnd), Preparing changes nothing, Fighting fills the energy (UserData::GveFightStartTime) and
// Settlement stops its recovery; another status is an ArgumentOutOfRangeException before any change.
class GveTimeAutoUserCommand : public GveUserCommand {
public:
    static constexpr std::string_view WireName = "auto_gve_end";
    GveTimeAutoUserCommand(int64_t time, std::shared_ptr<::Data> data, std::string gveId, GveDataStatus status);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    void ResponseProcess(const nlohmann::ordered_json*) override {}

    const GveDataStatus Status;
};

// "auto_push_gve": the rewards a stage push announced become claimable on the push's map: its provinces and
// score indexes Accepted, the final reward Accepted unless it is Ended. A null push changes nothing.
class PushGveAutoCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "auto_push_gve";
    PushGveAutoCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<PushGveData> push);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    void ResponseProcess(const nlohmann::ordered_json*) override {}

    const std::shared_ptr<PushGveData> Push;
};

// "refresh_gve_end": asks the server for the player's co-op data after a window end; the common keys only.
class GveEndRefreshCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "refresh_gve_end";
    using AbstractUserCommand::AbstractUserCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
};
