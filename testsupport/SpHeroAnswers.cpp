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

int64_t HeldItems(const Json& player, const std::string& item) {
    const auto items = player.find("items");
    if (items == player.end() || !items->is_object()) return 0;
    const auto it = items->find(item);
    return it != items->end() && it->is_object() ? it->value("num", int64_t{0}) : 0;
}

}  // namespace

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
            if (!training || !copy.value("switch_id", std::string()).empty()) return refused;
            static const std::vector<ItemNumberGroup> kNone;
            const std::vector<ItemNumberGroup>& materials =
                training->TrainCost && training->TrainCost->CostItemList ? *training->TrainCost->CostItemList : kNone;
            for (const ItemNumberGroup& material : materials)
                if (HeldItems(player, material.ItemId) < material.ItemNumber)
                    return Json{{"status", MaterialsShortStatus}};
            for (const ItemNumberGroup& material : materials)
                player["items"][material.ItemId]["num"] = HeldItems(player, material.ItemId) - material.ItemNumber;
            int32_t next = 1;
            while (player["heroes"].contains("h" + std::to_string(next))) ++next;
            const std::string spId = "h" + std::to_string(next);
            Json sp = copy;
            sp["id"] = spId;
            sp["base_id"] = training->SpHero;
            sp["switch_id"] = heroId;
            sp["is_show"] = true;
            sp["is_lock"] = true;
            Json& old = player["heroes"][heroId];
            old["switch_id"] = spId;
            old["is_show"] = false;
            old["is_lock"] = true;
            player["heroes"][spId] = std::move(sp);
            return Json{
                {"yield_result", Json::array()}, {"hide_hero_id", heroId}, {"heroes", Json{{spId, training->SpHero}}}};
        });
    });
}

}  // namespace testsupport
