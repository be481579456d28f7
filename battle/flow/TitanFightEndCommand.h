#pragma once
// "titan_fight_end": uploads the log of a titan fight. The titan result page shows nothing until GetResponse
// is true and then reads the damage and the alliance ranks from the statics; the settlement goes to the
// listeners and the streak counters but is not kept.

#include <cstdint>
#include <memory>
#include <string_view>

#include "battle/flow/FightCommand.h"

class TitanFightEndCommand : public FightEndCommand {
public:
    static constexpr std::string_view WireName = "titan_fight_end";

    TitanFightEndCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<::BattleLog> battleLog);

    // True once the end reply has been processed.
    static bool GetResponse;
    static int32_t Damage;
    // -1 before any titan fight.
    static int32_t OldRank;
    static int32_t NewRank;
    static void ResetStaticFields();

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
    // Nothing is kept: the reply is awaited again.
    void ClearSettlement() override { GetResponse = false; }
    std::shared_ptr<FightSettlement> Settle(::UserData& user, const nlohmann::ordered_json& reply) override;
};
