/*
 * Registers three command handlers on the game server. The revive and the item use work inside the
 * access callback on the stored player: their checks come first and answer with a status, and the
 * spending follows only once the checks have passed. The fight confirmation touches no player and
 * judges the request's parameters alone.
 */
#include "testsupport/BattleSideAnswers.h"

#include <string>

#include "battle/model/fight/FightType.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/StoredGems.h"
#include "testsupport/TitanAnswers.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace battle_side_answers {

Json Refused(int32_t status) { return Json{{"status", status}}; }

// A missing or non-integer number reads as 0, so a fight without a revives member is at its first
// revive and an item without a num counts as not held.
int64_t CountOf(const Json& record, const std::string& key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// The slot of a team whose item is the id; empty when none holds it.
std::string SlotHolding(const Json& team, const std::string& itemId) {
    // Only text members are compared, and the first match in the team's own order wins. A team
    // that is no object has no items member to find, so it gives empty text as well.
    const auto items = team.find("items");
    if (items == team.end() || !items->is_object()) return {};
    for (const auto& [slot, held] : items->items())
        if (held.is_string() && held.get<std::string>() == itemId) return slot;
    return {};
}

}  // namespace battle_side_answers

void BattleSideAnswers::Serve(GameServer& server, PlayerAccess access) {
    using namespace battle_side_answers;

    // The price of the fight's next revive, from the battle setting's list (its last price past its end).
    server.Reply("revive", [access](const GameServer::Request& r) {
        return access(RequestPlayer(r), [](Json& player, Json&) {
            const auto fight = player.find("fight");
            const GdsSetting* setting = GdsManager::GdsSetting();
            if (fight == player.end() || !fight->is_object() || !setting || !setting->BattleSetting)
                return Refused(RefusedStatus);
            // The count before this revive picks the price: after 2 revives the setting is asked
            // with 2, and 3 is stored once the gems are spent.
            const int64_t revives = CountOf(*fight, "revives");
            const int64_t price = setting->BattleSetting->GetPveReviveGemCost(static_cast<int32_t>(revives));
            if (StoredGems(player) < price) return Refused(NotEnoughGemsStatus);
            SpendStoredGems(player, price);
            (*fight)["revives"] = revives + 1;
            return Json{{"revives", revives + 1}, {"channel_gem", player["channel_gem"]}};
        });
    });

    server.Reply("stage_consume_item", [access](const GameServer::Request& r) {
        const std::string itemId = RequestText(r, "item_id");
        const auto sent = r.parameters.find("in_battle_team");
        const Json team = sent != r.parameters.end() && sent->is_object() ? *sent : Json::object();
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            Json& items = player["items"];
            if (!items.is_object() || !items.contains(itemId) || CountOf(items[itemId], "num") < 1)
                return Refused(NoItemStatus);
            const std::string slot = SlotHolding(team, itemId);
            if (slot.empty()) return Refused(NoSlotStatus);
            const auto uses = team.find("item_num");
            // The uses are read from the team sent with the request and are only tested; what goes
            // down is the stored number of the item.
            if (uses == team.end() || !uses->is_object() || CountOf(*uses, slot) < 1) return Refused(NoUsesStatus);
            const int64_t left = CountOf(items[itemId], "num") - 1;
            items[itemId]["num"] = left;
            // The items reference is not used from here on: an ordered_json object keeps its
            // members in a vector, so adding one to the player may move the others.
            player["use_battle_items"] = CountOf(player, "use_battle_items") + 1;
            // The last one spent: the item leaves every team.
            if (left == 0 && player["teams"].is_object())
                for (auto& [teamId, held] : player["teams"].items()) {
                    const std::string heldSlot = SlotHolding(held, itemId);
                    if (heldSlot.empty()) continue;
                    // The slot's use count goes together with its item. Erasing inside a team
                    // leaves the teams object that the loop walks unchanged.
                    held["items"].erase(heldSlot);
                    if (held["item_num"].is_object()) held["item_num"].erase(heldSlot);
                }
            return Json{{"item_id", itemId}, {"num", left}};
        });
    });

    // A fight begin the client kept is confirmed; a titan begin only for the titan the server holds.
    server.Reply("confirm_fight_begin", [](const GameServer::Request& r) {
        const auto type = r.parameters.find("fight_type");
        const auto data = r.parameters.find("response_data");
        if (type == r.parameters.end() || !type->is_number_integer() || data == r.parameters.end() ||
            type->get<int64_t>() <= static_cast<int64_t>(FightType::None) ||
            type->get<int64_t>() > static_cast<int64_t>(FightType::DailyQuest))
            return Refused(RefusedStatus);
        // The object test comes first because value throws on other JSON types. For the other
        // fight types response_data must be present but is not looked into.
        if (type->get<int64_t>() == static_cast<int64_t>(FightType::Titan) &&
            (!data->is_object() || data->value("stage_id", std::string()) != TitanAnswers::StageId ||
             data->value("modes_data_id", std::string()) != TitanAnswers::ModesDataId))
            return Refused(UnknownTitanBeginStatus);
        return Json{{"fight_type", *type}};
    });
}

}  // namespace testsupport
