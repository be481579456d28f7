/*
 * Edits a stored player's JSON to answer the two commands that pair and swap hero forms. Serve
 * registers both handlers; each reads a hero id from the request and hands the PlayerAccess a
 * callback that changes the player in place and returns the reply. The training writes the
 * "switch_id" and "is_show" members that the switch depends on, so a pair must be made before it
 * can be switched. Both callbacks finish their checks first, so a refusal takes no items and moves
 * nothing.
 */
#include "testsupport/SpHeroAnswers.h"

#include <vector>

#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsSpTrainHero.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// A missing item, or an entry that is not an object or has no "num", counts as zero, so the cost
// check treats it as not held.
int64_t HeldItems(const Json& player, const std::string& item) {
    const auto items = player.find("items");
    if (items == player.end() || !items->is_object()) return 0;
    const auto it = items->find(item);
    return it != items->end() && it->is_object() ? it->value("num", int64_t{0}) : 0;
}

// Every team place of a map of teams (id -> {"heroes": slot -> hero id}) that holds `from` takes `to`.
void MoveTeamPlaces(Json& teams, const std::string& from, const std::string& to) {
    if (!teams.is_object()) return;
    for (auto& [id, team] : teams.items()) {
        // contains runs before the indexing because the non-const operator[] would add a null
        // "heroes" to a team without one.
        if (!team.is_object() || !team.contains("heroes") || !team["heroes"].is_object()) continue;
        for (auto& [slot, hero] : team["heroes"].items())
            if (hero == Json(from)) hero = to;
    }
}

}  // namespace

void SpHeroAnswers::AddTraining(Json& player) {
    player["items"][TrainingCore] = Json{{"id", TrainingCore}, {"num", NewPlayerCores}};
    // The copy carries no "switch_id", which lets the training accept it, and its id lies outside
    // the "h<n>" series, so it uses up no number there.
    player["heroes"][TrainingCopy] = Json{{"id", TrainingCopy},   {"base_id", "hero_ember"}, {"level", 1},
                                          {"exp", 0},            {"skill_level", 1},         {"ascension_level", 1},
                                          {"grow_star", 0},      {"flag", 1},                {"is_lock", false},
                                          {"is_pre", false}};
}

void SpHeroAnswers::Serve(GameServer& server, PlayerAccess access) {
    server.Reply("evolve_sp_hero", [access](const GameServer::Request& r) {
        const std::string heroId = RequestText(r, "hero_id");
        return access(RequestPlayer(r), [&](Json& player, Json&) -> Json {
            const Json refused{{"status", HeroNotAvailableStatus}};
            if (!player["heroes"].is_object() || !player["heroes"].contains(heroId)) return refused;
            const Json copy = player["heroes"][heroId];
            const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, copy.value("base_id", std::string()));
            const GdsSpTrainHero* training =
                design && !design->SpTrainHeroId.empty()
                    ? OptionalRecord(GdsManager::IdSpTrainHeroDictionary, design->SpTrainHeroId)
                    : nullptr;
            // Both forms of a pair carry a "switch_id", so neither the hidden copy nor the new
            // hero can be trained again.
            if (!training || !copy.value("switch_id", std::string()).empty()) return refused;
            static const std::vector<ItemNumberGroup> kNone;
            // A training without a cost list falls back to the empty list; both loops then do
            // nothing and the training is free.
            const std::vector<ItemNumberGroup>& materials =
                training->TrainCost && training->TrainCost->CostItemList ? *training->TrainCost->CostItemList : kNone;
            // The materials are all checked before the first is taken, so a shortage in the last
            // one leaves the earlier counts alone. Holding 1 of an item with ItemNumber 2 gives 1
            // < 2, and the reply is status 120.
            for (const ItemNumberGroup& material : materials)
                if (HeldItems(player, material.ItemId) < material.ItemNumber)
                    return Json{{"status", MaterialsShortStatus}};
            for (const ItemNumberGroup& material : materials)
                player["items"][material.ItemId]["num"] = HeldItems(player, material.ItemId) - material.ItemNumber;
            // Takes the lowest unused number: with h1 and h3 held, the new hero becomes h2.
            int32_t next = 1;
            while (player["heroes"].contains("h" + std::to_string(next))) ++next;
            const std::string spId = "h" + std::to_string(next);
            Json sp = copy;
            sp["id"] = spId;
            sp["base_id"] = training->SpHero;
            sp["switch_id"] = heroId;
            sp["is_show"] = true;
            sp["is_lock"] = true;
            // The old copy is finished before the new hero is inserted: ordered_json keeps its
            // members in a vector, so adding a key to "heroes" may reallocate it and leave this
            // reference dangling.
            Json& old = player["heroes"][heroId];
            old["switch_id"] = spId;
            old["is_show"] = false;
            old["is_lock"] = true;
            player["heroes"][spId] = std::move(sp);
            return Json{
                {"yield_result", Json::array()}, {"hide_hero_id", heroId}, {"heroes", Json{{spId, training->SpHero}}}};
        });
    });
    // The shown form of a pair hands over to its other form: visibility, worn equipment and every team place.
    server.Reply("switch_sp_hero", [access](const GameServer::Request& r) {
        const std::string shownId = RequestText(r, "hero_id");
        return access(RequestPlayer(r), [&](Json& player, Json&) -> Json {
            const Json refused{{"status", HeroNotAvailableStatus}};
            const auto heroes = player.find("heroes");
            if (heroes == player.end() || !heroes->is_object() || !heroes->contains(shownId)) return refused;
            Json& shown = (*heroes)[shownId];
            const std::string otherId = shown.is_object() ? shown.value("switch_id", std::string()) : std::string();
            // contains is tested before the indexing, so a partner id without a hero is refused
            // instead of being added. A missing "is_show" counts as hidden.
            if (otherId.empty() || otherId == shownId || !heroes->contains(otherId) ||
                !(*heroes)[otherId].is_object() || !shown.value("is_show", false))
                return refused;
            shown["is_show"] = false;
            (*heroes)[otherId]["is_show"] = true;
            if (const auto pieces = player.find("equipments"); pieces != player.end() && pieces->is_object())
                for (auto& [id, piece] : pieces->items())
                    if (piece.is_object() && piece.value("hero_id", std::string()) == shownId) piece["hero_id"] = otherId;
            for (const char* key : {"teams", "arena_teams"})
                if (player.contains(key)) MoveTeamPlaces(player[key], shownId, otherId);
            // "special_teams" is one level deeper, kind -> team id -> team, so the map of each
            // kind is passed on its own.
            if (const auto special = player.find("special_teams"); special != player.end() && special->is_object())
                for (auto& [kind, teams] : special->items()) MoveTeamPlaces(teams, shownId, otherId);
            return Json{{"hide_hero_id", shownId}, {"show_hero_id", otherId}};
        });
    });
}

}  // namespace testsupport
