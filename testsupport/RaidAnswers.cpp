/*
 * Answers the "raid" command, which sweeps a stage several times without fighting it. The request
 * is first checked against the stage's design, which also gives the whole price in tickets and
 * energy. Only then is the player's record opened, to test that the stage was won in this mode and
 * that both prices can be paid, and to take them, count the fights and pay the yield.
 */
#include "testsupport/RaidAnswers.h"

#include <optional>

#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/records/StageRecords.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/RewardAnswers.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// A whole number member of an object that may not be there, or 0.
int64_t RaidCountAt(const Json& object, const std::string& key) {
    if (!object.is_object()) return 0;
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// The mode a request names by its key ("easy", ...); the client prices a raid at the mode's number.
std::optional<GdsEnumStageMode> ModeOfKey(const std::string& key) {
    // Compares with the keys Stage::ModeKey gives instead of a second list of names; an unknown
    // key gives no mode, and the raid is refused.
    for (GdsEnumStageMode mode : {GdsEnumStageMode::Easy, GdsEnumStageMode::Normal, GdsEnumStageMode::Hard})
        if (Stage::ModeKey(mode) == key) return mode;
    return std::nullopt;
}

}  // namespace

void RaidAnswers::AddEnergyItem(nlohmann::ordered_json& player) {
    // Sets the item's record as a whole, so a number held before becomes 1.
    player["items"][EnergyItem] = nlohmann::ordered_json{{"id", EnergyItem}, {"num", 1}};
}

void RaidAnswers::Serve(GameServer& server, PlayerAccess access) {
    server.Reply("raid", [access](const GameServer::Request& r) {
        const std::string stageId = RequestText(r, "stage_id"), modeKey = RequestText(r, "stage_mode");
        const int64_t times = RequestNumber(r, "times");
        const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, stageId);
        const std::optional<GdsEnumStageMode> mode = ModeOfKey(modeKey);
        // The mode's number is the index into both cost lists. The 0 for a missing mode is never
        // used for a price, since the next check refuses that request.
        const size_t position = mode ? static_cast<size_t>(*mode) : 0;
        if (!stage || !mode || times < 1 || position >= stage->FightCost.size())
            return Json{{"status", StageLockedStatus}};
        // A stage whose loot costs do not reach this mode needs no tickets. The price covers all
        // sweeps: at one ticket and 6 energy each, three sweeps cost 3 tickets and 18 energy.
        const int64_t tickets = times * (position < stage->LootCost.size()
                                             ? CostItem::GetRequireValueByItemId(stage->LootCost[position], TicketItem)
                                             : 0);
        const int64_t energy = times * CostItem::GetRequireValueByPlayerResourceEnum(stage->FightCost[position],
                                                                                     PlayerResourceEnum::WorldEnergy);
        return access(RequestPlayer(r), [&](Json& player, Json& grants) {
            // A romance stage keeps its record among the history stages, a campaign stage among the stages.
            const auto history = player.find("history_stages");
            const bool romance = history != player.end() && history->is_object() && history->contains(stageId);
            Json& record = player[romance ? "history_stages" : "stages"][stageId];
            // A win in the mode records its stars there, none among them too; the client opens the raid on that.
            const auto stars = record.is_object() ? record.find("stars") : record.end();
            if (stars == record.end() || !stars->is_object() || !stars->contains(modeKey))
                return Json{{"status", StageLockedStatus}};
            Json& held = player["items"][TicketItem];
            const int64_t ticketsHeld = RaidCountAt(held, "num");
            // Both prices are tested before either is taken, so a raid short of energy does not
            // lose its tickets. A player short of both is told about the tickets.
            if (ticketsHeld < tickets) return Json{{"status", TicketsShortStatus}};
            if (RaidCountAt(player, "world_energy") < energy) return Json{{"status", EnergyShortStatus}};
            if (tickets > 0) held["num"] = ticketsHeld - tickets;
            player["world_energy"] = RaidCountAt(player, "world_energy") - energy;
            record["fight_times"][modeKey] = RaidCountAt(record["fight_times"], modeKey) + times;
            Json paid = Json::array();
            // The yield is repeated once per sweep as separate entries, not summed: with two
            // entries in SweepYield, three sweeps pay six.
            for (int64_t sweep = 0; sweep < times; ++sweep)
                for (const Json& entry : Json::parse(SweepYield)) paid.push_back(entry);
            // The same entries go to the grants and into the reply, so what the client is shown
            // matches what is listed for the player.
            for (const Json& entry : paid) grants.push_back(entry);
            return Paid(paid);
        });
    });
}

}  // namespace testsupport
