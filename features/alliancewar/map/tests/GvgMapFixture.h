/*
 * Free functions turn nested JSON nodes into the map and menu templates and into server records,
 * and the fixture feeds both to the engine and the loopback server. SetUp stores the map template
 * and hooks up the pushes before BuildScene creates the scene roots and leaves the City scene
 * current. A test then calls Enter, which serves and fetches a battle field and runs the entry
 * routine until the GVG scene and the HUD are up. Group, City and Team look up the live views and
 * data by index or player id, and they need that entry first. Much of the map's state is static,
 * so TearDown resets it class by class before the base fixture ends.
 */
#pragma once
// The war map on the engine harness: the GVG scene with its camera, touch controllers, manager and team menu
// built in code, the map template (both groups with five positions, a city template with five hero cards, the
// ground and the scouter) in the content store, the war map fetched from the loopback game server and its
// pushes heard by the push listener, taps and touches injected on the map.

#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include "base/Exceptions.h"
#include "features/alliance/commands/AlliancePushFactory.h"
#include "features/alliancewar/commands/AllianceWarServerCommands.h"
#include "features/alliancewar/map/GvgCamera.h"
#include "features/alliancewar/map/GvgGroupView.h"
#include "features/alliancewar/map/GvgHeroView.h"
#include "features/alliancewar/map/GvgSceneManager.h"
#include "features/alliancewar/map/GvgTeamMenuView.h"
#include "features/alliancewar/map/GvgTeamView.h"
#include "features/alliancewar/screens/GvgHudView.h"
#include "features/alliancewar/screens/tests/WarScreensFixture.h"
#include "foundation/ui/Clickable.h"
#include "net/ServerPushMessageListener.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Skeleton.h"
#include "platform/engine/ui/Raycaster.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "player/records/ForcePopRecords.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/SceneRootObj.h"
#include "ui/framework/UiManager.h"
#include "ui/params/AllianceParams.h"
#include "ui/respond/ModelViewRespondListener.h"

namespace alliancewar_screens_test {

using alliance_screens_test::Ref;
using alliance_screens_test::Template;

// A scene object at (x, y, z) of its parent.
inline Json Obj(const std::string& name, float x = 0, float y = 0, float z = 0, Json components = Json::array(),
                Json children = Json::array()) {
    // The references made with Ref name a node by its path below the template's root, without the
    // root's own name: "Self/City/Avatar" lies under WarMap. Renaming a node here therefore means
    // changing each Ref that passes through it.
    return Json{{"name", name},
                {"rect", {{"anchoredPosition", {x, y, z}}}},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}
inline Json Mesh(const std::string& name) { return Obj(name, 0, 0, 0, Json::array({{{"type", "engine::TextMesh"}}})); }
inline Json Sprite(const std::string& name) {
    return Obj(name, 0, 0, 0, Json::array({{{"type", "engine::SpriteRenderer"}}}));
}

// The prefix p must end in a slash, since names are appended to it directly: "Self/City/Heroes/"
// with i = 2 gives the card H2 and references such as "Self/City/Heroes/H2/Hp/Fill".
inline Json HeroCard(const std::string& p, int i) {
    const std::string name = "H" + std::to_string(i);
    const std::string c = p + name + "/";
    Json fields = {{"HealthyColor", {{"r", 0}, {"g", 1}, {"b", 0}, {"a", 1}}},
                   {"DyingColor", {{"r", 1}, {"g", 0}, {"b", 0}, {"a", 1}}},
                   {"Icon", Ref(c + "Icon", "engine::SpriteRenderer")},
                   {"Background", Ref(c + "Back", "engine::SpriteRenderer")},
                   {"FillHp", Ref(c + "Hp/Fill", "engine::SpriteRenderer")},
                   {"Hp", Ref(c + "Hp")},
                   {"KillEffect", Ref(c + "Kill")}};
    // The kill effect starts inactive, because the kill test reads its ActiveSelf flag to see
    // which heroes have been killed so far.
    Json kill = Obj("Kill");
    kill["active"] = false;
    return Obj(name, static_cast<float>(i) * 0.2f, 0, 0, Json::array({{{"type", "GvgHeroView"}, {"fields", fields}}}),
               Json::array({Sprite("Icon"), Sprite("Back"),
                            Obj("Hp", 0, 0, 0, Json::array(), Json::array({Sprite("Fill")})), kill}));
}

// The city template under the group path p ("Self/City/").
inline Json CityNode(const std::string& p) {
    // The nodes in this list carry the same name as the view field that points to them, so one
    // loop makes both. Nodes whose name differs from their field, or that need a component, are
    // written out below.
    Json fields = Json::object();
    Json children = Json::array();
    for (const char* node :
         {"OwnBackground", "MyBackground", "EnemyBackground", "CityBlue", "CityRed", "BrokenCity",
          "CityBrokenEffectRoot", "OnLine", "OffLine", "OnlineStatus", "HeadFrame", "CityFightEffectRoot", "VsRoot",
          "TargetedInfoRoot", "NoSignUpTip", "KillEffect", "KillAttackerEffect", "ReviveRoot"}) {
        fields[node] = Ref(p + node);
        children.push_back(Obj(node));
    }
    // The effects start hidden, as in the map's template: only their displays show them.
    for (Json& child : children)
        if (child["name"] == "KillEffect" || child["name"] == "KillAttackerEffect" || child["name"] == "ReviveRoot")
            child["active"] = false;
    // The countdown is referenced as a ShowTimeText component on a timer node from the alliance
    // screens' fixture, while the root around it is a plain node that can be shown or hidden as a
    // whole.
    fields["ReviveInfoRoot"] = Ref(p + "ReviveInfoRoot");
    fields["RevivingCountDown"] = Ref(p + "ReviveInfoRoot/Countdown", "ShowTimeText");
    children.push_back(
        Obj("ReviveInfoRoot", 0, 0, 0, Json::array(), Json::array({alliance_screens_test::TimerNode("Countdown")})));
    // Name, Level and Avatar occur twice, here under Fighting/ and again directly under the city.
    // The path keeps the two sets apart, so a test can tell which of them the view filled.
    fields["FightingInfoRoot"] = Ref(p + "Fighting");
    fields["FightingPlayerNameText"] = Ref(p + "Fighting/Name", "engine::TextMesh");
    fields["FightingPlayerLevelText"] = Ref(p + "Fighting/Level", "engine::TextMesh");
    fields["FightingPlayerAvatar"] = Ref(p + "Fighting/Avatar", "engine::SpriteRenderer");
    fields["OwnFightingBackground"] = Ref(p + "Fighting/OwnBg");
    fields["EnemyFightingBackground"] = Ref(p + "Fighting/EnemyBg");
    children.push_back(Obj("Fighting", 0, 0, 0, Json::array(),
                           Json::array({Mesh("Name"), Mesh("Level"), Sprite("Avatar"), Obj("OwnBg"), Obj("EnemyBg")})));
    fields["PlayerNameText"] = Ref(p + "Name", "engine::TextMesh");
    fields["PlayerLevelText"] = Ref(p + "Level", "engine::TextMesh");
    fields["PlayerAvatar"] = Ref(p + "Avatar", "engine::SpriteRenderer");
    children.push_back(Mesh("Name"));
    children.push_back(Mesh("Level"));
    children.push_back(Sprite("Avatar"));
    fields["GrayContent"] = Json::array({Ref(p + "CityBlue"), Ref(p + "Avatar")});
    Json cards = Json::array();
    Json heroes = Json::array();
    // The card at index i goes into GvgHeroViews at index i, and tests rely on that order when
    // they take GvgHeroViews[3] as the card of hero slot "3".
    for (int i = 0; i < 5; ++i) {
        cards.push_back(HeroCard(p + "Heroes/", i));
        heroes.push_back(Ref(p + "Heroes/H" + std::to_string(i), "GvgHeroView"));
    }
    fields["GvgHeroViews"] = heroes;
    children.push_back(Obj("Heroes", 0, -1, 0, Json::array(), cards));
    // The 2 by 2 collider is what a tap hits. With positions 4 apart in a row, neighbouring cities
    // leave a gap of 2 units, so a tap on one city's centre cannot reach the next.
    Json city = Obj("City", 0, 0, 0,
                    Json::array({{{"type", "GvgTeamView"}, {"fields", fields}},
                                 {{"type", "engine::BoxCollider2D"}, {"fields", {{"size", {{"x", 2}, {"y", 2}}}}}}}),
                    children);
    // The template city stays hidden. The cities a player sees are separate nodes under the
    // group's TeamRoots, which the entry test finds active there.
    city["active"] = false;
    return city;
}

// A group with five positions in a row at height y.
inline Json GroupNode(const std::string& name, int index, float y) {
    // The five roots stand at x = -8, -4, 0, 4 and 8 and z = -1. The march test depends on these
    // numbers: with the rows at y = -4 and 4, p1 is at (-8, -4), e1 straight above it at (-8, 4)
    // and e3 at (0, 4). Moving a root changes the expected directions and march times.
    Json roots = Json::array();
    Json children = Json::array({CityNode(name + "/City/")});
    for (int i = 0; i < 5; ++i) {
        children.push_back(Obj("R" + std::to_string(i), -8.0f + 4.0f * static_cast<float>(i), y, -1));
        roots.push_back(Ref(name + "/R" + std::to_string(i)));
    }
    Json fields = {
        {"TeamRoots", roots}, {"GroupIndex", index}, {"GvgTeamViewTemplate", Ref(name + "/City", "GvgTeamView")}};
    return Obj(name, 0, 0, 0, Json::array({{{"type", "GvgGroupView"}, {"fields", fields}}}), children);
}

// The scout gets sixteen animations, "Blue_0" to "Blue_7" and "Red_0" to "Red_7". A name is the
// side's colour followed by one of the suffixes in AnimationAngles, so the position of a suffix in
// that list must be the direction number.
inline Json MapTemplate() {
    Json animations = Json::array();
    Json angles = Json::array();
    for (int d = 0; d < 8; ++d) {
        angles.push_back("_" + std::to_string(d));
        for (const char* side : {"Blue", "Red"})
            animations.push_back({{"name", side + std::string("_") + std::to_string(d)}, {"duration", 1}});
    }
    Json scout =
        Obj("Scout", 0, 0, -2,
            Json::array({{{"type", "engine::WorldSkeletonPlayer"}, {"fields", {{"animations", animations}}}}}));
    // The template scout is inactive, so a search of the scouter's children that leaves out
    // inactive nodes finds just the scouts that are marching.
    scout["active"] = false;
    Json scouter =
        Obj("Scouter", 0, 0, 0,
            Json::array(
                {{{"type", "GvgScouter"},
                  {"fields",
                   {{"ScouterTemplate", Ref("Scouter/Scout")}, {"AnimationAngles", angles}, {"FollowCameraZ", -10}}}}}),
            Json::array({scout}));
    // The ground's collider spans 200 by 200 units, far beyond both rows of cities, so a tap
    // beside a city still lands on something. It lies at z = 0, behind the cities at z = -1 as
    // seen from the camera at z = -10.
    Json ground =
        Obj("Ground", 0, 0, 0,
            Json::array({{{"type", "Clickable"}},
                         {{"type", "engine::BoxCollider2D"}, {"fields", {{"size", {{"x", 200}, {"y", 200}}}}}},
                         {{"type", "GvgGround"}}}));
    return Template(Obj("WarMap", 0, 0, 0, Json::array(),
                        Json::array({ground, GroupNode("Self", 0, -4), GroupNode("Target", 1, 4), scouter})));
}

// The team menu: its content under Root, the three buttons above the city (where no other city lies).
inline Json MenuTemplate() {
    // A button's picture is the sprite on its own node. The colliders are 0.8 wide and the buttons
    // 1 apart, which leaves 0.2 between them, so a tap on one centre cannot press two.
    auto button = [](const std::string& name, float x) {
        Json fields = {{"ButtonPicture", Ref("Root/Buttons/" + name, "engine::SpriteRenderer")},
                       {"UnavailableColor", {{"r", 0.5}, {"g", 0.5}, {"b", 0.5}, {"a", 1}}}};
        return Obj(name, x, 0, 0,
                   Json::array({{{"type", "engine::SpriteRenderer"}},
                                {{"type", "engine::BoxCollider2D"}, {"fields", {{"size", {{"x", 0.8}, {"y", 0.8}}}}}},
                                {{"type", "GvgButton"}, {"fields", fields}}}));
    };
    // The normal layout repeats the places where the nodes start, 1.5 for the buttons and -1 for
    // the energy. The attack layout uses 2.5 and -2, so a changed layout shows up in the
    // positions.
    Json fields = {{"Root", Ref("Root")},
                   {"PowerText", Ref("Root/Power", "engine::TextMesh")},
                   {"EnergyText", Ref("Root/Energy/Text", "engine::TextMesh")},
                   {"InfoButton", Ref("Root/Buttons/Info", "GvgButton")},
                   {"AttackButton", Ref("Root/Buttons/Attack", "GvgButton")},
                   {"EditTeamButton", Ref("Root/Buttons/Edit", "GvgButton")},
                   {"ButtonsRootTransform", Ref("Root/Buttons")},
                   {"ButtonsRootPositionNormalY", 1.5},
                   {"ButtonsRootPositionAttackY", 2.5},
                   {"EnergyRootTransform", Ref("Root/Energy")},
                   {"EnergyPositionNormal", {{"x", 0}, {"y", -1}, {"z", 0}}},
                   {"EnergyPositionAttack", {{"x", 0}, {"y", -2}, {"z", 0}}},
                   {"ScoreRoot", Ref("Root/Score")},
                   {"KillScoreText", Ref("Root/Score/Kill", "engine::TextMesh")},
                   {"RemainScoreText", Ref("Root/Score/Remain", "engine::TextMesh")},
                   {"OwnSelect", Ref("Root/OwnSelect")},
                   {"MyselfSelect", Ref("Root/MyselfSelect")},
                   {"EnemySelect", Ref("Root/EnemySelect")},
                   {"OwnEnergyBackground", Ref("Root/Energy/OwnBg")},
                   {"EnemyEnergyBackground", Ref("Root/Energy/EnemyBg")},
                   {"WarningTip", Ref("Root/Warning")}};
    Json root = Obj(
        "Root", 0, 0, 0, Json::array(),
        Json::array({Mesh("Power"),
                     Obj("Energy", 0, -1, 0, Json::array(), Json::array({Mesh("Text"), Obj("OwnBg"), Obj("EnemyBg")})),
                     Obj("Score", 0, -3, 0, Json::array(), Json::array({Mesh("Kill"), Mesh("Remain")})),
                     Obj("Buttons", 0, 1.5f, -1, Json::array(),
                         Json::array({button("Info", -1), button("Attack", 0), button("Edit", 1)})),
                     Obj("OwnSelect"), Obj("MyselfSelect"), Obj("EnemySelect"), Obj("Warning")}));
    return Template(
        Obj("Menu", 0, 0, 0, Json::array({{{"type", "GvgTeamMenuView"}, {"fields", fields}}}), Json::array({root})));
}

// A war team record with heroes at the slots given and their HP text.
inline Json TeamRecord(const std::string& id, const std::string& position, const std::vector<std::string>& slots,
                       const std::string& hps, int status = 0, const std::string& target = "") {
    // Hero ids are made from the team id and the slot, for example "e2_h1" for slot "1" of e2.
    // Tests use that form as the key of HeroHpDict and to find log lines.
    Json heroes = Json::object();
    for (const std::string& slot : slots)
        heroes[slot] = {{"id", id + "_h" + slot}, {"base_id", "hero_a"},  {"level", 3},
                        {"grow_star", 41},        {"ascension_level", 1}, {"skill_level", 1}};
    // The HP arrive as text with one number per slot inside a double list: "[[0,0,5]]" leaves the
    // heroes in slots 0 and 1 dead and slot 2 at 5. The original HP list has five entries of 100
    // however many heroes the record has.
    return {{"id", id},
            {"teams", {{"0", {{"id", "0"}, {"heroes", heroes}, {"troops", Json::object()}}}}},
            {"hero_hps", hps},
            {"origin_hero_hps", "[[100,100,100,100,100]]"},
            {"status", status},
            {"target_id", target},
            {"position", position},
            {"sign_up_flag", true}};
}

// The login time 20 is later than the logout time 10, and the entry test expects the online mark
// on p1. The nickname is the id with an "n" in front, so a city's name text shows whose summary it
// took.
inline Json Summary(const std::string& id) {
    return {{"id", id},   {"nickname", "n" + id},  {"avatar", "av1-fr1"},
            {"level", 7}, {"last_login_time", 20}, {"last_logout_time", 10}};
}

// Slots are string keys because the record's heroes form a JSON object and not an array. A test
// may leave some out or name one beyond 4.
inline const std::vector<std::string> kFive = {"0", "1", "2", "3", "4"};
inline constexpr const char* kFull = "[[100,100,100,100,100]]";

// A test calls Enter before it uses Group, City, Team or TapCity, because these follow the
// manager's map or the fetched war data without checking that either is there.
class GvgMapFixture : public WarScreensFixture {
protected:
    void SetUp() override {
        WarScreensFixture::SetUp();
        ui->AddScreenTemplate(GvgHudView::Name, {.keepSceneCamera = true});
        for (const char* name : {"AllianceView", "AllianceWarSettlementView"}) ui->AddScreenTemplate(name);
        // The template has to be in the store before anything loads the map, and it goes in as
        // text, so the JSON built above is parsed again on loading.
        h.Content().Put(GvgSceneManager::MapTemplatePath, MapTemplate().dump());
        // The width of 1000 fixes the tap limit: 2 % of it is 20 pixels, which the tap test
        // recomputes and goes past by one.
        h.Engine().GetApplication().SetScreenSize(1000, 2000);
        Listen();
        // Alliance pushes become commands for the player "p1", the same id that Field gives to the
        // first own team. A push without a body is handed on as an empty JSON object, so the
        // factory receives an object in either case.
        ServerPushMessageListener::Hooks::AllianceFactory = [](const std::string& name,
                                                               const std::optional<Json>& push) {
            return AlliancePushFactory::GetCommandFromStringFunc(UserDataUpdateManager::AllianceInstance, name,
                                                                 push.value_or(Json::object()), "p1");
        };
        BuildScene();
    }
    void TearDown() override {
        // Selection, scouter instance, last scene and similar state are static and would reach the
        // next test in the same process. The braced list works because the reset functions share
        // one type, so a function added here must have that signature too.
        for (auto reset :
             {&GvgSceneManager::ResetStaticFields, &GvgTeamModelView::ResetStaticFields,
              &GvgTeamView::ResetStaticFields, &GvgCamera::ResetStaticFields, &GvgScouter::ResetStaticFields,
              &GvgHudView::ResetStaticFields, &GvgTeamMenuView::ResetStaticFields, &::Clickable::ResetStaticFields,
              &SceneController::ResetStaticFields})
            reset();
        WarScreensFixture::TearDown();
    }

    // The controller and the scene roots must exist before SwitchToScene at the end, which picks
    // between them. Settings are assigned straight after the manager is created, before the first
    // frame is stepped.
    void BuildScene() {
        engine::Scene* scene = h.Engine().ActiveScene();
        scene->CreateRoot("Controllers")->AddComponent<SceneController>();
        scene->CreateRoot("CityRoot")->AddComponent<SceneRootObj>()->SceneEnum = SceneEnum::City;
        gvg = scene->CreateRoot("GVG");
        gvg->AddComponent<SceneRootObj>()->SceneEnum = SceneEnum::GVG;
        engine::Node* cameraNode = gvg->CreateChild("Camera");
        // The z of -10 is the distance the camera has to keep: the return test checks that a
        // camera move changes x and y and leaves this value alone.
        cameraNode->Rect().SetPosition({0, 0, -10});
        camera = cameraNode->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        cameraNode->AddComponent<engine::Physics2DRaycaster>();
        cameraNode->AddComponent<engine::TouchCameraController>();
        touch = cameraNode->AddComponent<engine::TouchInputController>();
        // The zoom limits of 1 and 50 enclose the sizes 4, 8 and 20 that the camera setting below
        // asks for.
        touch->camZoomMin = 1;
        touch->camZoomMax = 50;
        gvgCamera = cameraNode->AddComponent<GvgCamera>();
        engine::Node* mapRoot = gvg->CreateChild("MapRoot");
        manager = gvg->CreateChild("Manager")->AddComponent<GvgSceneManager>();
        manager->MapRoot = mapRoot;
        // The order of the values matters, as the braces fill the fields by position: speed 2,
        // longest march 6 s, shortest 1 s, fade 0.5 s. A march over 8 units thus takes 8 / 2 = 4
        // s.
        manager->AllianceWarMarchSetting = {2, 6, 1, 0.5f, 0.2f};
        // The fourth to sixth values are the sizes the tests name: 4 for a focused city, 8 for the
        // free camera and 20 for the far view on entry.
        manager->AllianceWarCameraSetting = {1, 40, 3, 4, 8, 20, 0.5f, 0.4f, 0.3f, 0.3f};
        // The kill test counts on 2 s for one effect and 0.25 s between two killed heroes, and the
        // revive values below give 1 s of display after 0.25 s for each place in the row. Changing
        // them moves the moments at which that test looks.
        manager->AllianceWarKillAnimationSetting = {2, 0.5f, 0.25f, 0.2f, 0.3f, 0.4f, 0.5f, 0.1f};
        manager->AllianceWarReviveAnimationSetting = {1, 0.5f, 0.7f, 0.25f};
        manager->AllianceWarHeroCardSetting = {0.3f, 0.1f};
        menuTemplate = engine::Template::Parse(MenuTemplate().dump(), "Menu");
        menu = h.Engine().Instantiate(*menuTemplate, gvg)->GetComponent<GvgTeamMenuView>();
        // The new components get two frames before the switch to City. Starting from City also
        // matters to the tests, as the map records the scene it was entered from and goes back
        // there.
        h.StepFrames(2);
        SceneController::SwitchToScene(SceneEnum::City);
        h.Step();
    }

    // The war map of both sides with this many teams each: own p1 (the player) to pN, enemies e1 to eN.
    static Json Field(int teams, Json changes = Json::object()) {
        // Positions count from "1" while the views count from 0, so p1 with position "1" stands at
        // TeamRoots[0].
        Json own = Json::object(), enemy = Json::object(), summaries = Json::object();
        for (int i = 1; i <= teams; ++i) {
            const std::string p = "p" + std::to_string(i), e = "e" + std::to_string(i);
            own[p] = TeamRecord(p, std::to_string(i), kFive, kFull);
            enemy[e] = TeamRecord(e, std::to_string(i), kFive, kFull);
            summaries[p] = Summary(p);
            summaries[e] = Summary(e);
        }
        // A change replaces the whole record and is not merged into it. The key's first letter
        // picks the side: "p2" goes to the own field and "e3" to the enemy's. A key beyond the
        // team count adds a team that has no player summary.
        for (auto it = changes.begin(); it != changes.end(); ++it)
            (it.key()[0] == 'p' ? own : enemy)[it.key()] = it.value();
        return {{"self_battle_field", own}, {"target_battle_field", enemy}, {"player_summaries", summaries}};
    }
    // The reply is registered before the command runs, so the request finds its answer. Tests call
    // this a second time to refresh a map that is already shown.
    void Fetch(Json field) {
        server->Reply("get_alliance_war_battle_field", std::move(field));
        std::make_shared<GetAllianceWarBattleSceneInfoCommand>(Now(), alliance)->Execute();
        SettleAll();
    }
    // In the fight phase, the war map fetched and entered from the city as the war page enters it; the player
    // with its JSON additions.
    void Enter(int teams = 3, Json changes = Json::object(), Json player = Json::object()) {
        // The phase, the war information and the battle field are in place before the entry
        // routine starts. The Clickable on the Page node has one task, to be the component that
        // runs that routine.
        Join(Phase::Fighting, std::move(player));
        ServeWarInfo(Json::object());
        Fetch(Field(teams, std::move(changes)));
        entryOwner = h.Engine().ActiveScene()->CreateRoot("Page")->AddComponent<::Clickable>();
        entryOwner->StartRoutine(GvgSceneManager::EnterWarMapRoutine(entryOwner));
        // The scene state and the HUD are waited for one after the other, since the scene can be
        // current before its HUD is open. An ASSERT leaves just the function it stands in, which
        // must return void, so a failure here ends Enter and not the calling test.
        ASSERT_TRUE(h.RunUntil([] { return SceneController::CurrentSceneState == SceneEnum::GVG; }));
        ASSERT_TRUE(h.RunUntil([&] { return HudShown(); }));
        h.StepFrames(3);
        // The requests sent during entry are taken out, so a test that compares TakeRequests later
        // sees what it caused itself.
        TakeRequests();
    }
    // The HUD is open, as the fixture's stand-in screen or as the real one when a test gives its template.
    bool HudShown() { return Open(GvgHudView::Name) || Active(std::string("Normal/") + GvgHudView::Name); }
    // Inactive groups are searched too. The result is null when no group has the index.
    GvgGroupView* Group(int index) {
        std::vector<GvgGroupView*> groups;
        manager->Map()->GetComponentsInChildren(groups, true);
        for (GvgGroupView* g : groups)
            if (g->GroupIndex == index) return g;
        return nullptr;
    }
    // The search covers hidden cities, among them the template, which has no data. DataReady is
    // therefore asked before PlayerId. The result is null for an unknown player, and most callers
    // use it unchecked.
    GvgTeamView* City(const std::string& playerId) {
        std::vector<GvgTeamView*> cities;
        manager->Map()->GetComponentsInChildren(cities, true);
        for (GvgTeamView* c : cities)
            if (c->ModelView().DataReady() && c->ModelView().PlayerId() == playerId) return c;
        return nullptr;
    }
    // An unset reference counts as not shown, and so does a node that is active itself but lies
    // under a hidden parent.
    bool Shown(const engine::NodeRef& node) { return node && node->ActiveInHierarchy(); }
    engine::Vector2 ScreenOf(engine::Vector3 world) {
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Press and release fall in two frames, as a real tap does. The screen point is taken once
    // before the press, so the release differs from it by exactly the offset given, even if the
    // camera has begun to move.
    void TapCity(const std::string& playerId, engine::Vector2 moved = {}) {
        const engine::Vector2 at = ScreenOf(City(playerId)->GetNode()->Rect().Position());
        h.Engine().GetInput().InjectTouchDown(at, 0);
        h.Step();
        h.Engine().GetInput().InjectTouchUp(at + moved, 0);
        h.Step();
    }
    // A city selected as the map selects one by its player id, and the camera's move waited for.
    void SelectCity(const std::string& playerId) {
        GvgTeamView::SetCurrentGvgTeamData(playerId);
        h.StepSeconds(0.6);
    }
    // Settling runs the clock on by an unknown amount, so a test that measures time from a push
    // sends it through the server directly.
    void Push(Json push) { PushAndSettle("push_alliance_war_player", std::move(push)); }
    // This is the live record and not a copy. Tests write a status or target into it so that the
    // next push has a chosen state to change from. The id must be one of the fetched teams, as the
    // result is dereferenced unchecked.
    GvgTeamData& Team(const std::string& id) { return *alliance->AllianceWarSceneData->GetTargetInfo(id); }

    // The raw pointers refer to nodes and components held by the scene and are filled by
    // BuildScene, apart from entryOwner, which stays null until Enter.
    engine::Node* gvg = nullptr;
    engine::Camera* camera = nullptr;
    engine::TouchInputController* touch = nullptr;
    GvgCamera* gvgCamera = nullptr;
    GvgSceneManager* manager = nullptr;
    ::Clickable* entryOwner = nullptr;
    // The parsed menu template is owned here and kept for the life of the fixture, beyond the
    // Instantiate call that uses it.
    std::unique_ptr<engine::Template> menuTemplate;
    GvgTeamMenuView* menu = nullptr;
};

}  // namespace alliancewar_screens_test
