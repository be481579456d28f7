#pragma once
// The trial tower's fight commands. A fight is paid only when lost: the begin's reply takes the settings'
// fight-lose cost and the end's reply gives it back on a win.
// - "train_tower_fight_begin" {"team_id"}: not stashed. The local change keeps the team as the tower's team and
//   puts the player in battle with it; the reply raises the seed (-1 without one).
// - "train_tower_fight_end" {"level", "log"}: stashed. The local change ends the battle and drops the kept
//   settlement. The reply replaces the tower record and keeps for the result screen the record as the fight
//   left it: a passed floor shows the old record (with the winning fight added when the floor was a series) and
//   the two floors' top images, a lost series shows the old record with the losing fight added.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "battle/flow/FightCommand.h"

class TrainTowerFightSettlement;

class TrainTowerFightBeginCommand : public FightBeginCommand {
public:
    static constexpr std::string_view WireName = "train_tower_fight_begin";

    TrainTowerFightBeginCommand(int64_t time, std::shared_ptr<::Data> data, std::string teamId);

    // Nothing is checked locally.
    int32_t GetResultCode() override { return 0; }

    const std::string TeamId;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
    void BeginLocalChange(::UserData& user) override;
    std::shared_ptr<TeamData> FightingTeam(const ::UserData& user) const override;
    int32_t ApplyReply(::UserData& user, const nlohmann::ordered_json& reply, CommandChangeInfo& result) override;
};

class TrainTowerFightEndCommand : public FightEndCommand {
public:
    static constexpr std::string_view WireName = "train_tower_fight_end";

    // level: the floor fought (the current floor's StageLevel when the battle ended).
    TrainTowerFightEndCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<::BattleLog> log,
                              int32_t level);

    // The latest answered end's settlement; null from an end's local change until its reply.
    static std::shared_ptr<TrainTowerFightSettlement> FightSettlement;
    static void ResetStaticFields();

    // The key of the fight added after a series' recorded fights: one more than the largest key that is
    // decimal text, "1" when there is none.
    static std::string NextProgressKey(const OrderedMap<std::string, bool>* progress);

    const int32_t Level;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
    void ClearSettlement() override { ResetStaticFields(); }
    std::shared_ptr<::FightSettlement> Settle(::UserData& user, const nlohmann::ordered_json& reply) override;
};
