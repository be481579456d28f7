#pragma once
// "event_tower_fight_end" {"log"}: uploads the log of an event tower fight. Stashed until answered. The local
// change ends the battle and drops the kept settlement, as constructing the command does, so a result screen
// never shows the previous fight while this one is in flight. The reply grants the rewards, replaces the tower
// record (the new one carries no rank information, so the screen asks again) and keeps the settlement with the
// floor fought and the four scores.

#include <cstdint>
#include <memory>
#include <string_view>

#include "battle/flow/FightCommand.h"

class EventTowerFightSettlement;

class EventTowerFightEndCommand : public FightEndCommand {
public:
    static constexpr std::string_view WireName = "event_tower_fight_end";

    EventTowerFightEndCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<::BattleLog> log);

    // The latest answered end's settlement; null from the building of an end until its reply.
    static std::shared_ptr<EventTowerFightSettlement> FightSettlement;
    static void ResetStaticFields();

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
    void ClearSettlement() override { ResetStaticFields(); }
    std::shared_ptr<::FightSettlement> Settle(::UserData& user, const nlohmann::ordered_json& reply) override;
    // The tower's scores are the server's; the streak counters are not kept for it.
    bool KeepsFightStreaks() const override { return false; }
};
