#pragma once
// A small city for the building model views: design rows of the kinds the views tell apart, the player under
// the session's player pointer, and views on the engine harness that count their refreshes, so a test sets a
// model view's inputs, steps frames on the manual clock and reads what the view would draw.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "features/buildings/commands/BuildingCollectCommand.h"
#include "features/buildings/commands/BuildingCommands.h"
#include "features/buildings/model/BuildingModelView.h"
#include "foundation/I18N.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Scene.h"
#include "player/BuildingData.h"
#include "player/UserData.h"
#include "startup/boot/GameController.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/PlayerJson.h"
#include "ui/framework/ViewBase.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace buildingmodeltest {

using Json = nlohmann::ordered_json;
using S = GdsEnumBuildingState;
using F = GdsEnumBuildingFunction;

// A view that draws nothing and counts its refreshes.
template <class TModelView>
class Probe : public ViewBase<TModelView> {
public:
    int refreshes = 0;

protected:
    void Refresh() override { ++refreshes; }
};

class BuildingModelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        BuildingModelView::ResetStaticFields();
        // Stronghold: fixed in place; its upgrade from level 1 costs 500 food and 200 iron, takes 600 s and
        // needs nothing more; level 2 is the last.
        Json stronghold = testsupport::PlayerDesignData::BuildingRow("0", 3);
        stronghold["fixed_pos"] = 1;
        stronghold["display_name"] = "name_stronghold";
        stronghold["desc"] = "desc_stronghold";
        stronghold["basic_attr"][1]["upgrade_cost"] =
            Json::parse(R"([["c", ["p-food", 500]], ["c", ["p-iron", 200]], ["t", [600]]])");
        // Every level opens the area of the tiles 0 to 5.
        stronghold["extra_attr"][1] = Json{{"areas_unlocked", Json::parse("[[0], [0], [0]]")}};
        data.Add("Building", stronghold);
        // Watch tower: 36 food and 36 iron an hour at level 1, at most 100 food and 50 iron, collected once an
        // hour; its level 1 lists Upgrade, More, Enter and CollectFood; its upgrade takes 600 s for 10 gems.
        Json tower = testsupport::PlayerDesignData::BuildingRow("1", 3);
        tower["extra_attr"][1] = Json{{"collect_duration", 3600},
                                      {"food_production", {0, 36, 72}},
                                      {"food_capacity", {0, 100, 200}},
                                      {"iron_production", {0, 36, 72}},
                                      {"iron_capacity", {0, 50, 50}}};
        tower["basic_attr"][1]["functions"] = Json::array({0, 1, 9, 6});
        tower["basic_attr"][1]["upgrade_cost"] = Json::parse(R"([["t", [600]]])");
        tower["basic_attr"][1]["upgrade_skip_cost"] = Json::parse(R"([["c", ["p-gem", 10]]])");
        data.Add("Building", tower);
        Json ads = testsupport::PlayerDesignData::BuildingRow("2", 2);
        ads["display_name"] = "name_ads";
        ads["basic_attr"][1]["functions"] = Json::array({1});
        data.Add("Building", ads);
        // Farm: one food a second at level 1 (3600 an hour), at most 1000; its level 1 lists Upgrade, More,
        // CollectFood, Convert and Enter, and its upgrade costs 300 food, takes 600 s at stronghold level 2 and
        // skips for 10 gems. Level 2 is the last and lists a function number that names none.
        Json farm = testsupport::PlayerDesignData::BuildingRow("3", 3);
        farm["display_name"] = "name_farm";
        farm["extra_attr"][1] = Json{{"production", {0, 3600, 7200}}, {"capacity", {0, 1000, 2000}}};
        farm["basic_attr"][1]["functions"] = Json::array({0, 1, 6, 2, 9});
        farm["basic_attr"][1]["upgrade_cost"] =
            Json::parse(R"([["c", ["p-food", 300]], ["t", [600]], ["b", ["p-stronghold_lvl", 2, -1]]])");
        farm["basic_attr"][1]["upgrade_skip_cost"] = Json::parse(R"([["c", ["p-gem", 10]]])");
        farm["basic_attr"][2]["functions"] = Json::array({1, 42, 6});
        data.Add("Building", farm);
        Json mine = testsupport::PlayerDesignData::BuildingRow("5", 3);
        mine["extra_attr"][1] = Json{{"production", {0, 3600, 7200}}, {"capacity", {0, 500, 1000}}};
        data.Add("Building", mine);
        data.Add("Building", testsupport::PlayerDesignData::BuildingRow("7", 3));
        // Forge: level 1 lists Upgrade, More and Craft; a piece takes 100 s and skips for 4 gems, its research
        // 600 s for 20; the instant piece takes no time.
        Json forge = testsupport::BuildingRowWithCraftItems("9", std::vector<std::vector<std::string>>(28));
        forge["basic_attr"][1]["functions"] = Json::array({0, 1, 4});
        data.Add("Building", forge);
        Json piece = testsupport::ItemRow("piece");
        piece.update(Json::parse(R"({"craft_cost": [["t", [100]]], "craft_skip_cost": [["c", ["p-gem", 4]]],
            "research_cost": [["t", [600]]], "research_skip_cost": [["c", ["p-gem", 20]]]})"));
        data.Add("Item", piece);
        Json instant = testsupport::ItemRow("instant");
        instant.update(Json::parse(R"({"craft_cost": [], "craft_skip_cost": [], "research_cost": [],
            "research_skip_cost": []})"));
        data.Add("Item", instant);
        Json plain = testsupport::PlayerDesignData::BuildingRow("11", 1);
        plain["basic_attr"][0]["convert_to"] = Json::array({"3", "7"});
        data.Add("Building", plain);
        data.Setting.Building = std::make_shared<::Building>();
        data.Setting.Building->AreaToTiles = {{0, 1, 2, 3, 4, 5}};
        data.Load();
        RegisterBuildingCommands();
        InstallBuildingHooks();
        I18N::Dictionary()["name_farm"] = "Farm";
        I18N::Dictionary()["name_ads"] = "Ads tower";
        I18N::Dictionary()["name_stronghold"] = "Stronghold";
        I18N::Dictionary()["desc_stronghold"] = "The heart of the city";
        I18N::Dictionary()["building_upgrade_desc_stronghold"] = "Opens new areas";
    }
    void TearDown() override {
        BuildingModelView::ResetStaticFields();
        BuildingCollectCommand::ResetStaticFields();
        ModelViewBase::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        GameController::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::NotEnoughResourceAction.Clear();
        CommandCatalogue::Clear();
        I18N::Dictionary().clear();
        UserDataUpdateManager::UserDataInstance = nullptr;
    }

    static Json B(const std::string& id, BuildingEnum kind, int32_t level, S state = S::Idle, int64_t begin = 0,
                  int64_t end = 0, const std::string& select = "", int32_t count = 0) {
        return testsupport::BuildingJson(id, kind, level, state, begin, end, select, count);
    }

    // The player of the session, with storages of 5000 food and 5000 iron.
    std::shared_ptr<UserData> City(std::initializer_list<Json> buildings) {
        user = UserData::GetUserDataFromJson(testsupport::CityJson(buildings, Json{{"update_time", 1000}}).dump());
        user->InitBuildings();
        user->MaxFood = 5000;
        user->MaxIron = 5000;
        UserDataUpdateManager::UserDataInstance = user;
        return user;
    }
    BuildingData& Building(const std::string& id) { return *user->Buildings->at(id); }

    // A view over a fresh model view, enabled, whose model view shows building id at time.
    template <class TModelView>
    Probe<TModelView>* View(const std::string& id, int64_t time) {
        engine::Node* node = scene->CreateRoot("Building" + id);
        node->SetActive(false);
        auto* view = node->AddComponent<Probe<TModelView>>();
        view->ModelView().SetData(id, time);
        node->SetActive(true);
        h.Step();
        return view;
    }

    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("City");
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

}  // namespace buildingmodeltest
