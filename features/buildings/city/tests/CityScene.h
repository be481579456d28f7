/*
 * Describes a small city as JSON templates, puts them into the engine harness's content store and
 * loads them as a scene, so the game's own views run without asset files. The free functions build
 * the JSON, AddContent stores the templates, NewPlayer installs the player whose buildings are
 * shown, and LoadCity builds the scene. The order matters: ResetStatics, AddDesignRows and
 * data.Load() come first, then AddContent and NewPlayer, and LoadCity last, since it waits for the
 * views. Much of the state lives in process-wide statics, so it must be reset between two cities.
 */
#pragma once
// The test city without a test framework (the tests and the benchmark share it): a scene "City" built in code
// beside the UI, with numbered tiles, building templates of a few kinds and levels (an upgrading look too),
// the four widget templates, "BottomWorldUiRoot", "BuildingRoot", and a camera with the touch camera
// controller and the collider raycaster. Each building stands on the tile numbered like its id.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/TutorialStepEventEnum.h"
#include "features/buildings/city/BuildingActionListener.h"
#include "features/buildings/city/BuildingCollectButtonView.h"
#include "features/buildings/city/BuildingPopupUiView.h"
#include "features/buildings/city/BuildingView.h"
#include "features/buildings/city/CityCamera.h"
#include "features/buildings/city/MovingBuildingView.h"
#include "features/buildings/city/TileView.h"
#include "features/buildings/commands/BuildingCollectCommand.h"
#include "features/buildings/commands/BuildingCommands.h"
#include "features/buildings/model/BuildingModelView.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/I18N.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/Messenger.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/Clickable.h"
#include "foundation/ui/ScreenFitting.h"
#include "net/AbstractCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TouchInputController.h"
#include "player/BuildingData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/AssetCatalogueInitLoadingItem.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/PlayerJson.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/JumpTargets.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace citytest {

using Json = nlohmann::ordered_json;
using B = BuildingEnum;
using S = GdsEnumBuildingState;
using F = GdsEnumBuildingFunction;

constexpr int64_t Now = 100000;

// Callers write a list of one component or child as Json::array({...}), because a one-element
// brace list can be taken as a copy of the element, and the node would then get an object where an
// array belongs.
inline Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
// Writes the whole rect, so a size set before would be lost; nodes that need a sizeDelta set their
// rect by hand.
inline Json At(Json node, float x, float y, float z = 0) {
    node["rect"] = {{"anchoredPosition", {x, y, z}}};
    return node;
}
inline Json Id(Json node, const std::string& id) {
    node["id"] = id;
    return node;
}
// The path starts at the template's root, even for a component deeper down: the menu button names
// its own label Buttons/Button/Label. A part after '#' picks a component, as in
// Level/Number#engine::Text. "#Clickable" is a component of the root itself, "$camera" goes by the
// node's id, and a path without '#' gives the node.
inline Json Ref(const std::string& path) { return {{"ref", path}}; }
inline Json Template(Json root) { return {{"format", "template/1"}, {"root", std::move(root)}}; }
inline Json Type(const std::string& type, Json fields = Json::object()) {
    return {{"type", type}, {"fields", std::move(fields)}};
}
inline Json Text(const std::string& text = "") { return Type("engine::Text", {{"text", text}}); }

class CityScene {
public:
    // Binds the reference and nothing more. CityFixture passes its own harness member, which is
    // built after this base, so any use of h during construction would touch an object that does
    // not exist yet.
    explicit CityScene(testsupport::EngineHarness& harness) : h(harness) {}

    // CityFixture calls this before and after each test, since these values live as long as the
    // process. A class that gains static state used by the city belongs in this list, or one
    // test's views, subscribers or player can reach the next.
    static void ResetStatics() {
        BuildingView::ResetStaticFields();
        BuildingModelView::ResetStaticFields();
        BuildingPopupButton::ResetStaticFields();
        CityCamera::ResetStaticFields();
        MovingBuildingView::ResetStaticFields();
        BuildingActionListener::ResetStaticFields();
        BuildingCollectCommand::ResetStaticFields();
        Clickable::ResetStaticFields();
        TutorialManager::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        ViewHelper::ResetStaticFields();
        RangeRectGetter::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::NotEnoughResourceAction.Clear();
        ModelViewBase::ResetStaticFields();
        AnyDataChangeListener::EnterGameBefore = false;
        AssetCatalogueInitLoadingItem::Complete = false;
        UserData::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
        engine::TouchInputController::ResetStaticFields();
    }

    // Lists per level are indexed from level 0, so in {0, 360, 720} the 360 belongs to level 1.
    // The rows are added here and loaded by the caller with data.Load() afterwards.
    void AddDesignRows() {
        using testsupport::PlayerDesignData;
        data.HeroSection();
        data.AddHeroBasics();
        Json stronghold = PlayerDesignData::BuildingRow("0", 4);
        stronghold["fixed_pos"] = 1;
        // Area 1 opens at stronghold level 3.
        stronghold["extra_attr"][1] = Json{{"areas_unlocked", Json::parse("[[0], [0], [0], [1]]")}};
        data.Add("Building", stronghold);
        Json tower = PlayerDesignData::BuildingRow("1", 3);
        tower["fixed_pos"] = 1;
        tower["extra_attr"][1] = Json{{"collect_duration", 3600},
                                      {"food_production", {0, 3600, 7200}},
                                      {"food_capacity", {0, 500, 1000}},
                                      {"iron_production", {0, 1800, 3600}},
                                      {"iron_capacity", {0, 300, 600}}};
        tower["basic_attr"][1]["functions"] = Json::array({1, 9});
        data.Add("Building", tower);
        // The farm and the mine make 360 an hour and keep 100; the farm lists Upgrade, More, Skip, CollectFood
        // and Build; its upgrade takes 600 s.
        for (const char* id : {"3", "5"}) {
            Json producer = PlayerDesignData::BuildingRow(id, 3);
            producer["display_name"] = std::string("building_name_") + id;
            // 360 an hour is 0.1 a second, so at level 1 the store of 100 is full 1000 s after the
            // period begins.
            producer["extra_attr"][1] = Json{{"production", {0, 360, 720}}, {"capacity", {0, 100, 1000}}};
            producer["basic_attr"][1]["functions"] = Json::array({0, 1, 3, 6, 10});
            // Parsed from text because the brace form {{"t", {600}}} would become an object with
            // the key t and not an array holding a pair.
            producer["basic_attr"][1]["upgrade_cost"] = Json::parse(R"([["t", [600]]])");
            data.Add("Building", producer);
        }
        data.Add("Building", PlayerDesignData::BuildingRow("2", 3));
        data.Add("Building", PlayerDesignData::BuildingRow("7", 3));
        Json plain = PlayerDesignData::BuildingRow("11", 1);
        plain["fixed_pos"] = 1;
        data.Add("Building", plain);
        data.Setting.Building = std::make_shared<::Building>();
        // Area 0 holds the tiles 0 to 6; tile 7 is outside it.
        data.Setting.Building->AreaToTiles = {{0, 1, 2, 3, 4, 5, 6}};
    }

    // A building standing on the tile of its id, its production period begun at Now.
    static Json BuildingAt(const std::string& id, B kind, int32_t level) {
        Json building = testsupport::BuildingJson(id, kind, level, S::Idle, 0, 0, "", 0);
        // Both collection times start at Now, so a new building has nothing to collect until
        // server time moves on.
        building["resource_collect_time"] = Now;
        building["last_collect_watch_tower_time"] = Now;
        // The id doubles as the tile number, so ids must be numbers, and a building needs a tile
        // among the places given to LoadCity.
        building["pos"] = id;
        return building;
    }
    // The player "p1" with those buildings, installed as the current player at Now.
    void NewPlayer(const std::vector<Json>& buildings) {
        Json player = Json::parse(R"({"id": "p1", "food": 500, "iron": 200, "channel_gem": {"free": 20},
            "extra_max_hero_num": 3})");
        player["update_time"] = Now;
        player["buildings"] = Json::object();
        for (const Json& building : buildings) player["buildings"][building["id"].get<std::string>()] = building;
        user = UserData::GetUserDataFromJson(player.dump());
        user->InitBuildings();
        // Set after InitBuildings, so the limits are 1000 whatever that call leaves in them. With
        // 500 food and 200 iron there is room for 500 and 800 more.
        user->MaxFood = 1000;
        user->MaxIron = 1000;
        // The current player and user are one object, so a test changes the game's state by
        // writing through user. A later call replaces both, and pointers into the earlier player
        // no longer follow the game.
        UserDataUpdateManager::UserDataInstance = user;
        // A test that moved time on gets server time back to Now here; the harness's clock is left
        // as it is.
        UserDataUpdateManager::Time = Now;
    }

    // The level badge: level, can-upgrade marker, background and the description with its four outline copies.
    static Json LevelBadge() {
        // References and nodes come from the same loop, which keeps the four outline copies
        // matched by name and order.
        Json outlines = Json::array();
        Json copies = Json::array();
        for (const char* side : {"Left", "Right", "Up", "Down"}) {
            outlines.push_back(Ref(std::string("Level/Desc/") + side + "#engine::Text"));
            copies.push_back(Node(side, Json::array({Text()})));
        }
        // The paths begin with Level, so the badge works only as a direct child of the template's
        // root, where BuildingTemplate puts it.
        Json fields = {{"DescriptionNode", Ref("Level/Desc")},
                       {"LevelText", Ref("Level/Number#engine::Text")},
                       {"DescText", Ref("Level/Desc#engine::Text")},
                       {"DescOutlineTexts", outlines},
                       {"CanUpgradeMarker", Ref("Level/CanUpgrade")},
                       {"Background", Ref("Level#engine::Image")},
                       {"CanLevelUpSprite", "BuildingUI/Sprites/LevelCanUp"},
                       {"CommonSprite", "BuildingUI/Sprites/LevelCommon"},
                       {"UserDataCommandTypeEnums", Json::array({4, 3})}};
        return Node(
            "Level", {Type("engine::Image"), Type("BuildingUpgradeLevelView", fields)},
            {Node("Number", Json::array({Text()})), Node("CanUpgrade"), Node("Desc", Json::array({Text()}), copies)});
    }

    // A building template: a tap area with a long press, one drawn part, and the four anchors.
    static std::string BuildingTemplate(const std::string& name) {
        Json fields = {{"UpgradeFinishEffectTransform", Ref("Effect")},
                       {"Clickable", Ref("#Clickable")},
                       {"PopupTransform", Ref("Popup")},
                       {"UpgradeProgressTransform", Ref("Progress")},
                       {"CollectButtonTransform", Ref("Collect")},
                       {"BuildingUpgradeLevelView", Ref("Level#BuildingUpgradeLevelView")},
                       {"RendererArray", Json::array({Ref("Body#engine::SpriteRenderer")})},
                       {"UserDataCommandTypeEnums", Json::array({4, 3})}};
        // The collider is one unit square at the building's origin and gives the camera's
        // raycaster something to hit; Clickable on the same node takes the press.
        Json components = {{{"type", "engine::BoxCollider2D"}, {"fields", {{"size", {{"x", 1}, {"y", 1}}}}}},
                           Type("Clickable", {{"EnableLongPress", true}}),
                           Type("BuildingView", fields)};
        Json children = {Node("Body", Json::array({Type("engine::SpriteRenderer")})),
                         At(Node("Popup"), 0, 1),
                         At(Node("Progress"), 0, -1),
                         At(Node("Collect"), 0.5f, 0.5f),
                         Node("Effect"),
                         LevelBadge()};
        return Template(Node(name, components, children)).dump();
    }

    void AddContent() {
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // A name is made of the kind, the word Upgrade for the upgrading look, and the level, so
        // the farm has Farm1, FarmUpgrade1 and Farm2. They share one layout and differ in the
        // root's name, which tells the looks apart. A kind or level that a test adds needs an
        // entry here, or its building has no template.
        for (const char* kind : {"Stronghold1", "WatchTower1", "Farm1", "FarmUpgrade1", "Farm2", "Mine1",
                                 "MineUpgrade1", "House1", "HouseUpgrade1", "Plain0", "TrainingCamp1", "AdsTower1"})
            h.Content().Put(std::string(ViewHelper::BuildingRootPath) + kind, BuildingTemplate(kind));
        // substr(17) drops "Common/Materials/", 7 + 10 characters, and leaves BuildingHighLight or
        // BuildingHighLightBlink, the names that Material() can return.
        for (const char* material : {"Common/Materials/BuildingHighLight", "Common/Materials/BuildingHighLightBlink"})
            h.Content().Put(material, Json{{"name", std::string(material).substr(17)}}.dump());
        for (const char* sprite :
             {"BuildingUI/Sprites/BuildingMenu/BtUpgrade", "BuildingUI/Sprites/BuildingMenu/BtMore",
              "BuildingUI/Sprites/BuildingMenu/BtSkip", "BuildingUI/Sprites/BuildingMenu/BtFood",
              "BuildingUI/Sprites/BuildingMenu/BtEnter", "Common/Sprites/CommonIconAttr/AttrFood",
              "Common/Sprites/CommonIconAttr/AttrIron", BuildingCollectButtonView::WatchTowerSpritePath})
            h.Content().Put(sprite, "sprite");
        // The menu: name, level, shadow and the button template (label, icon, gem badge).
        Json button =
            Node("Button",
                 {Type("engine::Image"), Type("engine::Button"),
                  Type("BuildingPopupButton", {{"Label", Ref("Buttons/Button/Label#engine::Text")},
                                               {"Icon", Ref("Buttons/Button#engine::Image")},
                                               {"Button", Ref("Buttons/Button#engine::Button")},
                                               {"NumberBadge", Ref("Buttons/Button/Badge")},
                                               {"NumberText", Ref("Buttons/Button/Badge/Number#engine::Text")}})},
                 {Node("Label", Json::array({Text()})),
                  Node("Badge", Json::array(), Json::array({Node("Number", Json::array({Text("{0}")}))}))});
        // The button is a pattern to copy, so it starts inactive; if shown, it would stand in the
        // menu as an extra button.
        button["active"] = false;
        h.Content().Put(BuildingView::PopUpTemplate,
                        Template(Node("BuildingPopUp",
                                      Json::array({Type("BuildingPopupUiView",
                                                        {{"NameText", Ref("Name#engine::Text")},
                                                         {"LevelText", Ref("Level#engine::Text")},
                                                         {"ButtonTemplate", Ref("Buttons/Button#BuildingPopupButton")},
                                                         {"ButtonParent", Ref("Buttons")},
                                                         {"Shadow", Ref("Shadow")},
                                                         {"UserDataCommandTypeEnums", Json::array({4})}})}),
                                      {Node("Name", Json::array({Text()})), Node("Level", Json::array({Text()})),
                                       Node("Shadow"), Node("Buttons", Json::array(), Json::array({button}))}))
                            .dump());
        // NotFull and Full are separate plain nodes, so a test can read from their active flags
        // which marker the view chose.
        h.Content().Put(
            BuildingView::CollectButtonTemplate,
            Template(Node("CollectBubble",
                          Json::array({Type("BuildingCollectButtonView", {{"Button", Ref("Button#engine::Button")},
                                                                          {"Icon", Ref("Button#engine::Image")},
                                                                          {"NotFullMarker", Ref("NotFull")},
                                                                          {"FullMarker", Ref("Full")},
                                                                          {"ResNumberText", Ref("Number#engine::Text")},
                                                                          {"ResNumberMoveY", 40}})}),
                          {Node("Button", {Type("engine::Image"), Type("engine::Button")}), Node("NotFull"),
                           Node("Full"), Node("Number", Json::array({Text()}))}))
                .dump());
        h.Content().Put(
            BuildingView::WorkProgressTemplate,
            Template(
                Node("WorkProgress",
                     Json::array({Type("BuildingWorkProgressView", {{"WorkProgress", Ref("Slider#engine::Slider")},
                                                                    {"Builder", Ref("Builder")},
                                                                    {"BuilderNum", Ref("BuilderNum#engine::Text")},
                                                                    {"UserDataCommandTypeEnums", Json::array({4})}})}),
                     {Node("Slider", Json::array({Type("engine::Slider")})), Node("Builder"),
                      Node("BuilderNum", Json::array({Text()}))}))
                .dump());
        h.Content().Put(BuildingView::QuestionTowerBubbleTemplate, Template(Node("QuestionTowerBubble")).dump());
        h.Content().Put(BuildingActionListener::BuildingFinishEffect, Template(Node("BuildingFinishBuild")).dump());
        // The moving overlay with its close control.
        Json close = Id(Node("Close", {Type("engine::Image"), Type("engine::Button")}), "close");
        close["rect"] = {{"sizeDelta", {100, 100}}};
        Json moving = Node(
            "MovingBuildingView",
            Json::array({Type("MovingBuildingView", {{"CloseButtons", Json::array({Ref("$close#engine::Button")})}})}),
            Json::array({close}));
        // Anchors at opposite corners with a size difference of 0 stretch the overlay over its
        // whole parent.
        moving["rect"] = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
        h.Content().Put("BuildingUI/Templates/MovingBuildingView", Template(moving).dump());
    }

    // Loads the city with one tile per place (tile i at places[i]) and waits until every tile shows its
    // building. The camera looks at (0, 0) from z = -10 with half-height 10.
    bool LoadCity(const std::vector<std::pair<float, float>>& places) {
        // The index gives the tile's name, its Position and, through BuildingAt, the id of its
        // building, so the order of places decides which building stands where.
        Json tiles = Json::array();
        for (size_t i = 0; i < places.size(); ++i)
            tiles.push_back(At(
                Node("Tile" + std::to_string(i), Json::array({Type("TileView", {{"Position", static_cast<int>(i)}})})),
                places[i].first, places[i].second));
        // Half-height 10 on CityFixture's 1080 by 1920 screen gives a half-width of 10 * 1080 /
        // 1920 = 5.625. The safe rectangle from 0.2 to 0.8 covers 60 per cent of that, hence 3.375
        // and 6 to each side of the centre.
        Json camera = Node("CityCamera", {Type("engine::Camera", {{"orthographicSize", 10}}),
                                          Type("engine::Physics2DRaycaster"), Type("engine::TouchInputController")});
        camera["rect"] = {{"anchoredPosition", {0, 0, -10}}};
        Json controller =
            Node("Controller", {Type("CityCamera", {{"Camera", Ref("$camera#engine::Camera")}, {"MoveInterval", 0.5}}),
                                Type("BuildingActionListener"), Type("MainThreadDelegateAction"),
                                Type("AnyDataChangeListener")});
        // Must be set before the root below is built, because the root takes a copy of camera;
        // without the id, "$camera" in the controller would find nothing.
        camera["id"] = "camera";
        Json root = Node(
            "City", Json::array(),
            {camera, controller, Node("BuildingRoot"), Node("BottomWorldUiRoot"), Node("Tiles", Json::array(), tiles)});
        h.Content().Put("Scenes/City", Template(root).dump());
        engine::SceneOperation load = h.Engine().LoadSceneAsync("City");
        // A timeout and a failed load both give false, so the caller's assertion stops the test
        // before it uses a half-built city.
        if (!h.RunUntil([&] { return load.IsDone(); }, 20) || load.Failed()) return false;
        h.Engine().SetActiveScene("City");
        // The listener's enable clears the flag; the player has entered the game.
        AnyDataChangeListener::EnterGameBefore = true;
        // The views need not be there as soon as the scene is loaded. A tile without a building
        // keeps this waiting until the limit and gives false, so NewPlayer must come first, with a
        // building for each place.
        return h.RunUntil(
            [&] {
                for (size_t i = 0; i < places.size(); ++i)
                    if (!View(std::to_string(i))) return false;
                return true;
            },
            60);
    }

    // Null when no view is found for the id, which LoadCity uses to wait. PathOf and Material use
    // the result unchecked, so they need a building that stands.
    BuildingView* View(const std::string& id) {
        auto& registry = BuildingView::BuildingViewDictionary();
        auto found = registry.find(id);
        return found != registry.end() ? found->second.Get() : nullptr;
    }
    std::string PathOf(const std::string& id) { return View(id)->GetNode()->Path(); }
    engine::Node* Camera() { return CityCamera::Instance()->Camera->GetNode(); }
    engine::TouchInputController* Touch() { return CityCamera::Instance()->TouchCamera(); }
    std::string Material(const std::string& id) {
        // Only the first renderer is read, and the templates here have one. A renderer without a
        // material reads as "default", so tests can compare names without a null check.
        const engine::MaterialPtr& material = View(id)->RendererArray[0]->SharedMaterial();
        return material ? material->name : "default";
    }
    testsupport::EngineHarness& h;
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

}  // namespace citytest
