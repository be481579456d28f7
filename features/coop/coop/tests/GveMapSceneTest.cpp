// The co-op map scene on the engine harness: the scene's manager over a season map template built in code (two
// provinces, the second locked by two alternatives of two stages, a final province with its reward point, a base
// camp and a chest per province), its stage list answered by the loopback game server and its pushes heard by the
// push listener, taps on scene objects by path, the manual clock for the camera tween and the countdowns, and
// recording screens for the stage detail, the alliance hall and the dialogues.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "battle/flow/FightSettlement.h"
#include "battle/flow/GveFightCommands.h"
#include "battle/model/fight/FightType.h"
#include "features/alliance/screens/tests/AllianceScreensFixture.h"
#include "features/coop/CoopCommands.h"
#include "features/coop/coop/GveAllianceCommands.h"
#include "features/coop/coop/GveHudView.h"
#include "features/coop/coop/GveMapModelViews.h"
#include "features/coop/coop/GveMapRegistration.h"
#include "features/coop/coop/GveMapViewManager.h"
#include "features/coop/coop/GvePlotView.h"
#include "features/coop/coop/GveProvinceRewardViews.h"
#include "features/coop/coop/GveRewardPointViews.h"
#include "features/coop/coop/GveStageFightEndView.h"
#include "features/coop/coop/GveUserCommands.h"
#include "features/coop/coop/tests/CoopMapRows.h"
#include "features/coop/titan/TitanRegistration.h"
#include "foundation/I18N.h"
#include "foundation/ui/Clickable.h"
#include "net/records/BattleLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "testsupport/GveMapAnswers.h"
#include "testsupport/TestData.h"
#include "ui/framework/UiManager.h"
#include "ui/params/AllianceParams.h"
#include "ui/params/CommonReceiveIps.h"
#include "ui/params/StoryParams.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/WarCoopBossRoutes.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiYield.h"

namespace alliance_screens_test {
namespace gve_map_scene_test {
namespace {

using MV = ModelViewRespondListener;
// SetUp stores the generated template under this address and Enter loads its MapUnit from the same
// one, so both uses have to keep sharing the constant.
constexpr const char* kMapAddress = "GVE/Prefabs/Map/GveMapView_s1";
// Serves twice in SetUp: as the content address of the pop-up and, between
// "content/sample/catalogue/" and ".json", as the path of the sample file that is read for it.
constexpr const char* kPopupAddress = "GVE/Templates/GveProvinceRewardPopupView";

// Gems(30) gives [["c", ["p-gem", 30]]], a list with one reward entry. The explicit Json::array
// calls matter: a plain brace list made of pairs that start with a string would be turned into a
// JSON object instead of an array.
Json Gems(int gems) { return Json::array({Json::array({"c", Json::array({"p-gem", gems})})}); }

// A marker with every part the marker draws, at (x, y) of its province.
Json PlotNode(const std::string& path, const std::string& province, const std::string& stage, float x, float y) {
    // References are written from the root of the season template, so for the path "P1/a1" the
    // icon is referred to as "P1/a1/Icon". The prefix must include the province, not just the
    // marker's own name.
    const std::string p = path + "/";
    auto sprite = [](const std::string& name) {
        return Node(name, 0, 0, Json::array({{{"type", "engine::SpriteRenderer"}}}));
    };
    auto text = [](const std::string& name) { return Node(name, 0, 0, Json::array({{{"type", "engine::TextMesh"}}})); };
    // Each Ref below names a node, and often a component on it, that the tree returned at the end
    // has to contain under exactly that path. Rename or move a child there and its reference here
    // must change with it.
    Json fields = {{"SeasonId", "s1"},
                   {"ProvinceId", province},
                   {"StageId", stage},
                   {"StageIcon", Ref(p + "Icon", "engine::SpriteRenderer")},
                   {"StageNamePanel", Ref(p + "Names")},
                   {"BatmanStageNameText", Ref(p + "Names/Batman", "engine::TextMesh")},
                   {"GateStageNameText", Ref(p + "Names/Gate", "engine::TextMesh")},
                   {"BossStageNameText", Ref(p + "Names/Boss", "engine::TextMesh")},
                   {"TitlePanel", Ref(p + "Title")},
                   {"TitleText", Ref(p + "Title/Text", "engine::TextMesh")},
                   {"TitlePlayerInfoPanel", Ref(p + "TitlePlayer")},
                   {"TitlePlayerAvatarFrame", Ref(p + "TitlePlayer/Frame", "engine::SpriteRenderer")},
                   {"TitlePlayerAvatar", Ref(p + "TitlePlayer/Avatar", "engine::SpriteRenderer")},
                   {"SkillPanel", Ref(p + "Skill")},
                   {"StageSkillIcon", Ref(p + "Skill/Icon", "engine::SpriteRenderer")},
                   {"RevivePanel", Ref(p + "Revive")},
                   {"CountdownRebirth", Ref(p + "Revive/Countdown", "ShowTimeText")},
                   {"EnemyHpPanel", Ref(p + "Hp")},
                   {"EnemyHpSlider", Ref(p + "Hp/Bar", "TitanHpSlider")},
                   {"HpText", Ref(p + "Hp/Text", "engine::TextMesh")},
                   {"EnemyInfoPanel", Ref(p + "Enemy")},
                   {"EnemyIcon", Ref(p + "Enemy/Icon", "engine::SpriteRenderer")},
                   {"PlayerInfoPanel", Ref(p + "Player")},
                   {"PlayerAvatarFrame", Ref(p + "Player/Frame", "engine::SpriteRenderer")},
                   {"PlayerAvatar", Ref(p + "Player/Avatar", "engine::SpriteRenderer")},
                   {"PlayerName", Ref(p + "Player/Name", "engine::TextMesh")},
                   {"Killed", Ref(p + "Player/Killed")},
                   {"Selection", Ref(p + "Player/Selection")},
                   {"Battling", Ref(p + "Player/Battling")}};
    // The bar is built ahead of the tree because its Fill child needs a size, which the sprite
    // helper has no parameter for.
    Json bar = Node("Bar", 0, 0,
                    Json::array({{{"type", "TitanHpSlider"},
                                  {"fields", {{"SpriteRenderer", Ref(p + "Hp/Bar/Fill", "engine::SpriteRenderer")}}}}}),
                    Json::array({sprite("Fill")}));
    // Fill is the bar's first and sole child, hence index 0; it becomes 100 wide and 10 high.
    // Another child put before it in the list would receive the size instead.
    bar["children"][0]["rect"]["sizeDelta"] = {100, 10};
    // The node's own name is the last segment of the path: "P1/a1" gives "a1". A path without a
    // slash would be used whole, since npos plus one wraps to 0. The Clickable next to the
    // GvePlotView is what lets the tests tap the marker.
    return Node(
        path.substr(path.rfind('/') + 1), x, y,
        Json::array({{{"type", "GvePlotView"}, {"fields", fields}}, {{"type", "Clickable"}}}),
        Json::array({sprite("Icon"), Node("Names", 0, 0, Json::array(), Json::array({text("Batman"), text("Gate"), text("Boss")})),
                     Node("Title", 0, 0, Json::array(), Json::array({text("Text")})),
                     Node("TitlePlayer", 0, 0, Json::array(), Json::array({sprite("Frame"), sprite("Avatar")})),
                     Node("Skill", 0, 0, Json::array(), Json::array({sprite("Icon")})),
                     Node("Revive", 0, 0, Json::array(), Json::array({TimerNode("Countdown")})),
                     Node("Hp", 0, 0, Json::array(), Json::array({bar, text("Text")})),
                     Node("Enemy", 0, 0, Json::array(), Json::array({sprite("Icon")})),
                     Node("Player", 0, 0, Json::array(),
                          Json::array({sprite("Frame"), sprite("Avatar"), text("Name"), Node("Killed"), Node("Selection"),
                                       Node("Battling")}))}));
}

// A point with one node per reward state.
Json StatesNode(const std::string& name, const std::string& type, Json fields, float x, float y,
                const std::string& path) {
    // The view's field and the child node share the state's name, so one loop fills all four
    // references. The parameter is taken by value, so the caller's object is left alone.
    for (const char* state : {"Unaccepted", "Accepted", "Ended", "Collected"}) fields[state] = Ref(path + "/" + state);
    return Node(name, x, y, Json::array({{{"type", type}, {"fields", fields}}, {{"type", "Clickable"}}}),
                Json::array({Node("Unaccepted"), Node("Accepted"), Node("Ended"), Node("Collected")}));
}

// Builds one province named as its path prefix: a mask, a lock tip with its text, one marker per
// stage at the given x and y 0, a chest, and for the final province a reward point. The name given
// here must equal the one used in the season template's references.
Json ProvinceNode(const std::string& name, const std::string& id, const std::vector<std::pair<std::string, float>>& stages,
                  bool final) {
    // Marker references are collected in the order of the stages, in step with the children
    // appended below.
    Json plots = Json::array();
    Json children = Json::array({Node("Mask"), Node("Lock", 0, 0, Json::array(),
                                                    Json::array({Node("Text", 0, 0,
                                                                      Json::array({{{"type", "engine::TextMesh"}}}))}))});
    for (const auto& [stage, x] : stages) {
        const std::string path = name + "/" + stage;
        children.push_back(PlotNode(path, id, stage, x, 0));
        plots.push_back(Ref(path, "GvePlotView"));
    }
    // The chest stands at (0, 2), off the row of markers at y 0, and holds one child per reward
    // state so that a test can read the state from the child that is active.
    children.push_back(StatesNode("Chest", "GveProvinceRewardView", {{"SeasonId", "s1"}, {"ProvinceId", id}}, 0, 2,
                                  name + "/Chest"));
    Json fields = {{"MaskPanel", Ref(name + "/Mask")},
                   {"LockTip", Ref(name + "/Lock")},
                   {"LockTipText", Ref(name + "/Lock/Text", "engine::TextMesh")},
                   {"SeasonId", "s1"},
                   {"ProvinceId", id},
                   {"GveProvinceRewardView", Ref(name + "/Chest", "GveProvinceRewardView")},
                   {"GvePlotViews", plots}};
    // The final reward point and the field that refers to it are added together; provinces built
    // with false have neither, which is how P1 and P2 differ from PF.
    if (final) {
        children.push_back(StatesNode("Final", "GveFinalRewardView", Json::object(), 1, 3, name + "/Final"));
        fields["GveFinalRewardView"] = Ref(name + "/Final", "GveFinalRewardView");
    }
    return Node(name, 0, 0, Json::array({{{"type", "GveProvinceView"}, {"fields", fields}}}), children);
}

// Season s1: P1 (a1 a2, open), P2 (b1 far to the right, b2; opened by a1 and a2, or by c1 and c2) and the final
// province PF (c1 c2, opened by b1), the base camp at (2, 1) and one tile.
Json SeasonMapTemplate() {
    // These bounds set the numbers of the camera tests. With the margin of 1 that Enter gives the
    // controller, the centre may reach x 10 - 1 = 9 and y 6 - 1 = 5. The b1 marker at x 30 lies
    // outside on purpose, to force the clamp.
    Json fields = {{"MapSpriteRenderer", Json::array({Ref("Tile", "engine::SpriteRenderer")})},
                   {"MapPath", Json::array({"GVE/Sprites/Tile0"})},
                   {"Top", 6},
                   {"Bottom", -6},
                   {"Right", 10},
                   {"Left", -10},
                   {"SeasonId", "s1"},
                   {"GveBaseCampView", Ref("Camp", "GveBaseCampView")},
                   {"GveProvinceViews", Json::array({Ref("P1", "GveProvinceView"), Ref("P2", "GveProvinceView"),
                                                     Ref("PF", "GveProvinceView")})}};
    // Node names here are the first segments of the paths used in the references and by the tests,
    // such as "P1/a1". The camp's position (2, 1) is also where the camera is expected after an
    // activation.
    return Template(Node(
        "SeasonMap", 0, 0, Json::array({{{"type", "GveMapView"}, {"fields", fields}}}),
        Json::array({Node("Tile", 0, 0, Json::array({{{"type", "engine::SpriteRenderer"}}})),
                     Node("Camp", 2, 1, Json::array({{{"type", "GveBaseCampView"}}, {{"type", "Clickable"}}})),
                     ProvinceNode("P1", "p1", {{"a1", -1}, {"a2", 1}}, false),
                     ProvinceNode("P2", "p2", {{"b1", 30}, {"b2", 3}}, false),
                     ProvinceNode("PF", "pf", {{"c1", -3}, {"c2", -4}}, true)})));
}

// Fixture for the map scene. A test first calls Enter, which prepares the player, the alliance and
// an inactive scene, and then either Activate, which answers the stage list and lets the first
// camera move finish, or scene->SetActive by hand when it wants to look at the steps in between.
class GveMapSceneTest : public ScreensFixture {
protected:
    // The base set-up comes first because the data tables, the engine harness and the screen
    // registry are filled right after it. The templates name their components as text, so the
    // types are registered before anything is built from them.
    void SetUp() override {
        ScreensFixture::SetUp();
        RegisterCoopCommands();
        RegisterTitanViews();
        RegisterGveMapTypes();
        RegisterWarCoopBossRoutes();
        // The "0" given for g1 is the value the tests later find as active_type in its requests,
        // while pushes name the map by its id "g1".
        Json g1 = coop_rows::Mode("g1", "0", Json::array({coop_rows::Chapter("c1", {"s1"})}));
        g1["rewards_times"] = 1;  // two claims: the free one and one repeat
        // The price of a repeat. It is above the 25 gems Enter gives by default, and far above the
        // 0 gems of the shortage test.
        g1["rewards_cost"] = Gems(30);
        data.Add("GVE", g1);
        // A second co-op mode without chapters. Enter makes it the player's activity map, so that
        // the closing of g1 and of g2 can be told apart.
        data.Add("GVE", coop_rows::Mode("g2", "1", Json::array()));
        Json season = coop_rows::Season("s1", "", {"p1", "p2", "pf"});
        // The story line id that the final reward and the won boss fight are expected to hand to
        // the Drama screen.
        season["end_drama"] = "drama_end";
        data.Add("GVESeason", season);
        data.Add("GVEProvince", coop_rows::Province("p1", {"a1", "a2"}, Json::array()));
        // In the unlock list the outer array holds alternatives and each inner array the stages
        // that must all fall: a1 and a2, or c1 and c2. The lock text mirrors this with "and"
        // inside a group and "or" between groups.
        Json p2 = coop_rows::Province("p2", {"b1", "b2"}, Json::parse(R"([["a1", "a2"], ["c1", "c2"]])"));
        // The text source below has no entry of this name, and the model view test expects the key
        // itself as the description.
        p2["province_rewards_desc"] = "p2_reward_desc";
        data.Add("GVEProvince", p2);
        Json pf = coop_rows::Province("pf", {"c1", "c2"}, Json::parse(R"([["b1"]])"));
        // Marks pf as the province with the season's final reward, in line with the reward point
        // its template node gets.
        pf["if_rewards_province"] = true;
        data.Add("GVEProvince", pf);
        // a1 a Gate stage, b2 a Boss stage that waits for 100 points, the others Batman stages.
        for (const auto& [id, type, score] : std::vector<std::tuple<std::string, int, int>>{
                 {"a1", 1, 0}, {"a2", 0, 0}, {"b1", 0, 0}, {"b2", 2, 100}, {"c1", 0, 0}, {"c2", 0, 0}})
            data.Add("GVEStage", Json{{"id", id}, {"stage_display_name", "name_" + id}, {"stage_type", type},
                                      {"stage_cost", score}});
        // Stages() gives this monster to all six stages, and the avatar set on the next line is
        // the address expected on the enemy icon of a Gate marker.
        Json boss = testsupport::MonsterRow("boss", ElementEnum::Green, 3);
        boss["avatar"] = "Monster/Sprites/Boss";
        data.Add("Monster", boss);
        // Avatars and frames are rows of the same table. A holder's text "av1-fr1" is resolved
        // through these two rows to the sprites Av1 and Fr1.
        data.Add("PlayerAvatar", Json{{"id", "av1"}, {"path", "Avatar/Sprites/Av1"}});
        data.Add("PlayerAvatar", Json{{"id", "fr1"}, {"path", "Avatar/Sprites/Fr1"}});
        // Names with {0} receive the stage's place in the province on display, and a stage of
        // another province counts as 0: A{0} becomes "A0" in p2's lock text. The Gate and Boss
        // names a1 and b2 carry no placeholder and stay as written.
        I18N::AddPlainSource(
            "ui_and= and \nui_gve_area_or= or \nui_gve_area_unlock=Kill {0}\nname_a1=A1\nname_a2=A{0}\n"
            "name_b1=B{0}\nname_b2=B2\nname_c1=C{0}\nname_c2=C{0}\nui_gve_unlock_score_info=Needs {0}\n"
            "ui_occupied=Taken\ngve_collect_error_not_fight=Fight first\nui_collected=Collected\n"
            "gve_collect_error_late=Too late\n",
            I18N::Dictionary());
        // Recording screens take the place of the real ones, so a test can ask whether a screen is
        // open and inspect the last parameter it got. The strings must stay spelled exactly as the
        // code under test opens them.
        for (const char* name : {"GveStageDeatailView", "AllianceView", "Drama", "CommonReceivePopupView",
                                 "CommonDialogue"})
            ui->AddScreenTemplate(name);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The material's name in this JSON is what Gray() compares with, so "UiGray" must read the
        // same in both places.
        h.Content().Put(UiEffectHelper::UiGrayMaterialPath, R"({"name": "UiGray"})");
        h.Content().Put(UiEffectHelper::SpriteDefaultMaterialPath, R"({"name": "SpriteDefault"})");
        // The tests compare sprite addresses and not pictures, so a dummy text as content is
        // enough for each of them.
        for (const char* sprite : {"GVE/Sprites/GveCamp", "GVE/Sprites/GveCity", "GVE/Sprites/GveCityBoss",
                                   "GVE/Sprites/Tile0", "Common/Sprites/UnknownPlayer",
                                   "Common/Sprites/CommonTransparent", "Avatar/Sprites/Av1", "Avatar/Sprites/Fr1",
                                   "Monster/Sprites/Boss"})
            h.Content().Put(sprite, "sprite");
        // The template goes in as text, like a real asset, and takes the usual loading path when
        // Enter loads the MapUnit.
        h.Content().Put(kMapAddress, SeasonMapTemplate().dump());
        // The sample pop-up itself.
        h.Content().Put(kPopupAddress, testsupport::ReadTestFile(std::string("content/sample/catalogue/") + kPopupAddress + ".json"));
    }
    // Map ids, the last fight's settlement, event listeners and the current scene live in statics
    // that outlast a test. Without these resets the next test would start with the GveId or
    // FightSettlement of this one. The base tear-down runs last, mirroring SetUp.
    void TearDown() override {
        GveMapViewManager::ResetStaticFields();
        GveFightEndCommand::ResetStaticFields();
        Clickable::ResetStaticFields();
        MV::ResetStaticFields();
        SceneController::ResetStaticFields();
        ScreensFixture::TearDown();
    }

    // The player "p1" of "a7" with its co-op record of g1, the alliance's snapshot of g1 with its window around
    // now and the scores given, and the scene's manager, not yet active.
    void Enter(Json record = Json::object(), Json scores = Json{{"p1", 10}}, int gems = 25) {
        // The record is moved into the user's start data, so anything a test wants in it must be
        // passed to Enter or changed afterwards through GetGvePlayerData.
        Start(Json{{"alliance_id", "a7"}, {"channel_gem", {{"free", gems}}},
                   {"gve_player_datas", {{"g1", std::move(record)}}}});
        // Which map counts as the normal one is decided here and not by the map on display; the
        // test of the closing co-op relies on g1 being normal and g2 the activity.
        user->NormalGveId = "g1";
        user->ActivityGveId = "g2";
        Fetch(ShowReply({{"p1", Member("p1")}}, {{"p1", "0"}}));
        Listen();
        alliance->MaxTitanStar = 3;
        GveData& map = alliance->GveData["g1"];
        // Nested windows around now: viewing runs from -200 to +200 seconds and fighting from -100
        // to +100, so both are open. A test leaves a window by moving one of these times, as the
        // late claim does with ViewEndTime.
        map.ViewStartTime = Now() - 200;
        map.FightStartTime = Now() - 100;
        map.FightEndTime = Now() + 100;
        map.ViewEndTime = Now() + 200;
        map.NextTime = Now() + 1000;
        // An entry in MemberScore is what counts as having fought. The default gives p1 10 points,
        // while an empty object makes a player who is refused the rewards with "Fight first".
        for (auto it = scores.begin(); it != scores.end(); ++it) map.MemberScore.insert_or_assign(it.key(), it.value().get<int32_t>());
        alliance->GveData["g2"].NextTime = Now() + 1000;
        GveMapViewManager::GveId = "g1";
        GveMapViewManager::GveSeasonId = "s1";
        GveMapViewManager::LastSceneEnum = SceneEnum::Map;
        scene = h.Engine().ActiveScene()->CreateRoot("Gve");
        // The root is switched off before the manager is added, so the manager does not start
        // during Enter. Activation is left to the test, which can first script replies, drop the
        // season or add stale children.
        scene->SetActive(false);
        engine::Node* camera = scene->CreateChild("Camera");
        touchCamera = camera->AddComponent<engine::TouchCameraController>();
        // The margin is taken off the map's bounds on each side, which turns 10 into 9 and 6 into
        // 5 in the expected camera positions.
        touchCamera->camOverdragMargin = 1;
        touchInput = camera->AddComponent<engine::TouchInputController>();
        engine::Node* root = scene->CreateChild("MapRoot");
        manager = scene->AddComponent<GveMapViewManager>();
        manager->GveMapRoot = root;
        manager->TouchCamera = touchCamera;
        manager->TouchInput = touchInput;
        // The unit is loaded and given two frames before the manager receives it through
        // PreloadResource, so the map's template is at hand when the stage answer asks for the map
        // to be built.
        auto unit = std::make_shared<GveMapViewManager::MapUnit>(kMapAddress, manager,
                                                                 AssetBundleManager::UnloadEnum::NotAuto);
        unit->Load();
        h.StepFrames(2);
        manager->PreloadResource(unit);
    }
    // The stage list as the server answers it: every stage Free at 80 % with the boss monster, unless given.
    static Json Stages(Json changes = Json::object()) {
        // All six stages get a complete record first, then the changes are laid over it field by
        // field. Stages({{"a1", {{"hp_percent", 40}}}}) changes a1's health and leaves its id,
        // status 0 and monster, as well as the other five stages, untouched.
        Json stages = Json::object();
        for (const char* id : {"a1", "a2", "b1", "b2", "c1", "c2"})
            stages[id] = {{"id", id}, {"status", 0}, {"hp_percent", 80}, {"monster_id", "boss"}};
        for (auto it = changes.begin(); it != changes.end(); ++it)
            for (auto field = it.value().begin(); field != it.value().end(); ++field)
                stages[it.key()][field.key()] = field.value();
        return Json{{"stages", stages}};
    }
    // Activates the scene and answers its stages fetch; the base camp move then runs to its end.
    void Activate(Json stages = Stages()) {
        // A manager that still holds a stage list rebuilds the map from it without asking the
        // server. Clearing the list forces the fetch, so the stages passed in really reach the map
        // on a second activation too.
        alliance->GveData["g1"].StageData = nullptr;
        // The reply must be scripted before the scene is switched on, because activation sends the
        // request.
        server->Reply("get_gve_stages", std::move(stages));
        scene->SetActive(true);
        SettleAll();
        FinishMove();
        // Drops the stage request itself, so later checks on the trace see just what the test's
        // own actions sent.
        TakeRequests();
    }
    // The tween starts on the frame after the move; two long frames end it.
    void FinishMove() {
        h.Step(0.6);
        h.Step(0.6);
        h.StepFrames(2);
    }
    // Sends a stage push for g1. The extra fields are copied over the basic ones, so a key such as
    // "change_score" is added, while "stages" in the extras would replace the first argument.
    void Push(Json stages, Json extra = Json::object()) {
        Json push = {{"active_type", "g1"}, {"stages", std::move(stages)}};
        for (auto it = extra.begin(); it != extra.end(); ++it) push[it.key()] = it.value();
        PushAndSettle("push_gve_stage", push);
    }
    // Null until the stage answer has built the map, and again after the scene is deactivated. It
    // is read anew from the manager on each call, because a rebuilt map is a different node.
    engine::Node* Map() { return manager->MapView() ? manager->MapView()->GetNode() : nullptr; }
    // Uses the instance's actual name rather than a fixed one. Map() is dereferenced without a
    // check, so call this once the map stands.
    std::string MapPath(const std::string& relative) { return "Gve/MapRoot/" + Map()->Name() + "/" + relative; }
    engine::Node* At(const std::string& relative) { return Map() ? Map()->Find(relative) : nullptr; }
    // Looks at the whole parent chain, so an active part under a hidden panel counts as hidden. A
    // path without a node reads as hidden too, which makes the spelling matter in checks that
    // expect false.
    bool Shown(const std::string& relative) {
        engine::Node* node = At(relative);
        return node && node->ActiveInHierarchy();
    }
    // A missing node or component yields "(no text)", which differs from an empty text, so a wrong
    // path shows up in the failure message.
    std::string Mesh(const std::string& relative) {
        engine::Node* node = At(relative);
        engine::TextMesh* text = node ? node->GetComponent<engine::TextMesh>() : nullptr;
        return text ? text->text : "(no text)";
    }
    std::string SpriteAt(const std::string& relative) {
        engine::Node* node = At(relative);
        engine::SpriteRenderer* sprite = node ? node->GetComponent<engine::SpriteRenderer>() : nullptr;
        return sprite ? sprite->sprite.address : "(no sprite)";
    }
    // Grayness is read from the name of the shared material, the one SetUp puts under the gray
    // material's address. A sprite without a material counts as not gray.
    bool Gray(const std::string& relative) {
        engine::Node* node = At(relative);
        engine::SpriteRenderer* sprite = node ? node->GetComponent<engine::SpriteRenderer>() : nullptr;
        return sprite && sprite->SharedMaterial() && sprite->SharedMaterial()->name == "UiGray";
    }
    // Goes through the harness's real tap by path, then gives the click and any screen it opens
    // three frames to take effect.
    void TapOnMap(const std::string& relative) {
        h.Tap(MapPath(relative));
        h.StepFrames(3);
    }
    engine::Vector3 CameraAt() { return touchCamera->GetNode()->Rect().Position(); }

    // Plain pointers to nodes and components that belong to the engine; Enter sets them. Once a
    // test destroys the scene they must not be followed any more.
    engine::Node* scene = nullptr;
    GveMapViewManager* manager = nullptr;
    engine::TouchCameraController* touchCamera = nullptr;
    engine::TouchInputController* touchInput = nullptr;
};

}  // namespace

// Walks through the life of the map: no season, first fetch, answer, refresh, deactivation and
// rebuild. Activate is not used because the states between those steps are what is being checked.
TEST_F(GveMapSceneTest, TheSceneFetchesItsStagesBuildsTheMapOnTheAnswerAndRefreshesItInPlace) {
    Enter();
    // A soft reload left no season: nothing is built or sent.
    GveMapViewManager::GveSeasonId.reset();
    scene->SetActive(true);
    SettleAll();
    EXPECT_EQ(manager->GveMapRoot->ChildCount(), 0u);
    EXPECT_TRUE(TakeRequests().empty());
    scene->SetActive(false);

    GveMapViewManager::GveSeasonId = "s1";
    // A child left from earlier shows when the root is emptied: it must be gone while the answer
    // is still held, so the clearing belongs to activation and not to the build.
    manager->GveMapRoot->CreateChild("Stale");
    server->Reply("get_gve_stages", Stages());
    // Holding the first get_gve_stages answer freezes the moment between request and reply.
    // Without it the mask and the empty root could pass before the checks run.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "get_gve_stages"});
    scene->SetActive(true);
    // The request arrives at the server outside the manual clock, so the test waits for the held
    // count itself, for at most ten seconds.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    h.StepFrames(2);
    EXPECT_EQ(manager->GveMapRoot->ChildCount(), 0u) << "the root is emptied";
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(TakeRequests(), Trace({R"(get_gve_stages {"player_id":"p1","alliance_id":"a7","active_type":"0"})"}));
    EXPECT_EQ(Map(), nullptr) << "built only on the answer";
    server->ReleaseHeld();
    SettleAll();
    ASSERT_NE(Map(), nullptr);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(manager->GveMapRoot->ChildCount(), 1u);
    EXPECT_EQ(SpriteAt("Tile"), "GVE/Sprites/Tile0");
    EXPECT_EQ(Mesh("P1/a1/Names/Gate"), "A1");

    // A second answer refreshes the same instance.
    engine::Node* first = Map();
    server->Reply("get_gve_stages", Stages({{"a1", {{"hp_percent", 40}}}}));
    manager->GetGveMapData();
    SettleAll();
    // The same node pointer proves that the second answer was drawn into the existing map. A
    // rebuild could show the same texts but would lose the instance.
    EXPECT_EQ(Map(), first);
    EXPECT_EQ(manager->GveMapRoot->ChildCount(), 1u);
    EXPECT_EQ(Mesh("P1/a1/Hp/Text"), "40%");

    // Deactivation destroys the map; the stages held, the next activation rebuilds it without asking.
    scene->SetActive(false);
    h.StepFrames(2);
    EXPECT_EQ(manager->GveMapRoot->ChildCount(), 0u);
    // Clears the request of the second fetch, so an empty trace below means that the reactivation
    // itself asked for nothing.
    TakeRequests();
    scene->SetActive(true);
    h.StepFrames(2);
    EXPECT_NE(Map(), nullptr);
    EXPECT_TRUE(TakeRequests().empty());
}

// The season is set but the alliance has no entry for g1. Activation must still clear the old
// children, raise no mask, send nothing and leave one line in the log that names the map.
TEST_F(GveMapSceneTest, WithoutTheAllianceSnapshotOfTheMapTheRootIsEmptiedAndNothingIsSent) {
    Enter();
    alliance->GveData.erase("g1");
    manager->GveMapRoot->CreateChild("Stale");
    scene->SetActive(true);
    SettleAll();
    EXPECT_EQ(manager->GveMapRoot->ChildCount(), 0u);
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(log.Contains("GveMapViewManager: the alliance holds no co-op map g1"));
}

// The chest and the final reward are both claimable here, so a tap that got through would open the
// pop-up or send a claim. Silence can then be put down to the running camera move.
TEST_F(GveMapSceneTest, ACameraMoveStopsAtTheClampedPointAndMapObjectsIgnoreTapsUntilItEnds) {
    Enter(Json{{"gve_province_reward_status", {{"p1", 1}}}, {"gve_final_reward", 1}});
    // Written out instead of calling Activate, which would let the move end before the first tap.
    server->Reply("get_gve_stages", Stages());
    scene->SetActive(true);
    SettleAll();
    ASSERT_NE(Map(), nullptr);
    // The base camp move runs: nothing on the map answers a tap.
    EXPECT_FALSE(GveMapViewManager::CanClick());
    EXPECT_FALSE(touchCamera->Enabled());
    EXPECT_FALSE(touchInput->Enabled());
    TakeRequests();
    TapOnMap("P1/a1");
    TapOnMap("P1/Chest");
    TapOnMap("PF/Final");
    EXPECT_FALSE(Open("GveStageDeatailView"));
    EXPECT_EQ(ui->Layer(UiLayerEnum::Popup)->Find(GveProvinceRewardPopupView::Name), nullptr);
    EXPECT_TRUE(TakeRequests().empty());
    FinishMove();
    EXPECT_TRUE(GveMapViewManager::CanClick());
    EXPECT_EQ(CameraAt().x, 2.0f);
    EXPECT_EQ(CameraAt().y, 1.0f);

    // b1 stands at x 30: the camera stops inside the bounds less the margin.
    manager->CameraMoveToStage("p2", "b1");
    // A quarter of a second into the tween the map must still refuse clicks; FinishMove then
    // supplies the rest.
    h.Step(0.25f);
    EXPECT_FALSE(GveMapViewManager::CanClick()) << "half way";
    FinishMove();
    // The marker's x of 30 is cut to the right bound 10 less the margin 1. Its y of 0 lies inside
    // the bounds and is kept.
    EXPECT_FLOAT_EQ(CameraAt().x, 9.0f);
    EXPECT_FLOAT_EQ(CameraAt().y, 0.0f);
    EXPECT_TRUE(touchCamera->Enabled());
    EXPECT_TRUE(touchInput->Enabled());
    // GetLimitPos clamps both axes on its own, without moving the camera: -50 becomes -10 + 1 = -9
    // and 50 becomes 6 - 1 = 5.
    EXPECT_EQ(manager->GetLimitPos({-50, 50}).x, -9.0f);
    EXPECT_EQ(manager->GetLimitPos({-50, 50}).y, 5.0f);

    // A pop-up that holds the camera keeps the map deaf as well.
    GveMapViewManager::SetCameraCanMove(false);
    TapOnMap("P1/Chest");
    EXPECT_EQ(ui->Layer(UiLayerEnum::Popup)->Find(GveProvinceRewardPopupView::Name), nullptr);
    GveMapViewManager::SetCameraCanMove(true);
    TapOnMap("P1/Chest");
    EXPECT_NE(ui->Layer(UiLayerEnum::Popup)->Find(GveProvinceRewardPopupView::Name), nullptr);
}

TEST_F(GveMapSceneTest, ACameraOnTheControllerKeepsItsViewInsideTheMapBounds) {
    Enter();
    // Half the view's height is the orthographic size: the centre stays 2 inside the bounds, then the margin.
    touchCamera->GetNode()->AddComponent<engine::Camera>()->orthographicSize = 2;
    Activate();
    // With a half height of 2 the centre may lie between -6 + 2 = -4 and 6 - 2 = 4. The move to y
    // 50 below then loses the margin of 1 as well and stops at 3.
    EXPECT_FLOAT_EQ(touchCamera->CameraPositionMin().y, -4.0f);
    EXPECT_FLOAT_EQ(touchCamera->CameraPositionMax().y, 4.0f);
    manager->CameraMove({0, 50});
    FinishMove();
    EXPECT_FLOAT_EQ(CameraAt().y, 3.0f);
}

TEST_F(GveMapSceneTest, ALockedProvinceNamesItsAlternativesAndAPushOpensItForGood) {
    Enter();
    Activate();
    // p1 has an empty unlock list and is therefore open from the start, with neither mask nor lock
    // tip.
    EXPECT_FALSE(Shown("P1/Mask"));
    EXPECT_FALSE(Shown("P1/Lock"));
    ASSERT_TRUE(Shown("P2/Mask"));
    EXPECT_TRUE(Shown("P2/Lock"));
    // Batman names count their place in the province shown: a2, c1 and c2 are not stages of p2.
    EXPECT_EQ(Mesh("P2/Lock/Text"), "Kill A1 and A0 or C0 and C0");

    // Status 3 is a killed stage. With both a1 and a2 killed the first alternative is met, and the
    // second one, c1 and c2, is not needed.
    Push(Json::array({{{"id", "a1"}, {"status", 3}}, {{"id", "a2"}, {"status", 3}}}));
    EXPECT_FALSE(Shown("P2/Mask"));
    EXPECT_FALSE(Shown("P2/Lock"));
    // a1 coming back does not lock the province again.
    Push(Json::array({{{"id", "a1"}, {"status", 4}, {"revive_time", Now() + 60}}}));
    EXPECT_FALSE(Shown("P2/Mask"));
}

TEST_F(GveMapSceneTest, OnlyTheNormalCoopClosingEjectsThePlayerWhicheverMapIsShown) {
    Enter();
    Activate();
    SceneController::CurrentSceneState = SceneEnum::Gve;
    ui->Manager().ShowUi("GveStageDeatailView");
    h.StepFrames(3);
    struct Case {
        const char* gveId;
        GveDataStatus status;
        bool ejects;
    } const cases[] = {{"g2", GveDataStatus::NotOpened, false},
                       {"g1", GveDataStatus::Fighting, false},
                       {"g1", GveDataStatus::NotOpened, true}};
    // g2 is shown: the normal map's close still ejects.
    GveMapViewManager::GveId = "g2";
    // The order of the cases matters. The two that leave the player in place come first, and the
    // ejecting one last, because it changes the scene and closes the stage detail that the earlier
    // checks expect to be open.
    for (const Case& c : cases) {
        // Runs the timed status change directly instead of waiting for the window to end. Its map
        // id is compared with the player's normal map g1, which is why g2 closing has no effect
        // even while g2 is on display.
        std::make_shared<GveTimeAutoAllianceCommand>(Now(), alliance, "p1", c.gveId, c.status)->Execute();
        h.StepFrames(3);
        EXPECT_EQ(SceneController::CurrentSceneState == SceneEnum::Map, c.ejects) << c.gveId;
        EXPECT_EQ(Open("AllianceView"), c.ejects) << c.gveId;
        EXPECT_EQ(Open("GveStageDeatailView"), !c.ejects) << c.gveId;
    }
    // Being sent out means more than a scene change: the alliance screen has to open on its co-op
    // page.
    auto page = UiViewParam::ParamAs<AllianceViewIps>(ui->Screen("AllianceView")->LastParam);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PageType, AllianceViewPageType::GvePanel);
}

TEST_F(GveMapSceneTest, EachMarkerStateDrawsItsLook) {
    // 60 points are fewer than the 100 that b2 asks for, so b2 stays waiting even after its
    // province opens at the end of the test.
    Enter(Json::object(), Json{{"p1", 60}});
    struct Case {
        const char* what;
        const char* path;  // the marker
        Json stage;        // its record's changes
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
        bool gray;
        std::string title;
    };
    // The statuses in the records are 0 free, 1 selected, 2 fighting and 3 killed. The first case
    // keeps status 0 but sits in the locked p2, so it shows that a locked province outweighs the
    // stage's own state.
    const std::vector<Case> cases = {
        {"free in a locked province", "P2/b1", Json::object(), {}, {"Names", "Hp", "Title", "Enemy", "Player"}, true, ""},
        {"free in an open province", "P1/a1", Json::object(), {"Names", "Hp", "Enemy"}, {"Title", "Player"}, false, ""},
        {"a Batman stage has no enemy avatar", "P1/a2", Json::object(), {"Names", "Hp"}, {"Enemy"}, false, ""},
        {"selected", "P1/a1", Json{{"status", 1}, {"player_id", "p2"}, {"avatar", "av1-fr1"}, {"nickname", "Ann"}},
         {"Names", "Hp", "Enemy", "Player", "Player/Selection"}, {"Player/Battling", "Player/Killed", "Title"}, false,
         ""},
        {"fighting", "P1/a1", Json{{"status", 2}, {"player_id", "p2"}, {"avatar", "zz"}, {"nickname", "Ann"}},
         {"Player", "Player/Battling"}, {"Player/Selection", "Player/Killed"}, false, ""},
        {"killed", "P1/a1", Json{{"status", 3}, {"player_id", "p2"}, {"avatar", "av1-fr1"}},
         {"Names", "Title", "TitlePlayer"}, {"Hp", "Player"}, false, "Taken"},
    };
    for (const Case& c : cases) {
        // Cuts the province prefix of three characters, so "P1/a1" gives the record id "a1". This
        // holds as long as province nodes have names of two characters.
        const std::string id = std::string(c.path).substr(3);
        Json changes = {{id, c.stage}};
        // From the second case on the map of the previous case is still there; switching the scene
        // off destroys it, so each look is drawn on a fresh map.
        if (scene->ActiveSelf()) {
            scene->SetActive(false);
            h.StepFrames(2);
        }
        Activate(Stages(changes));
        for (const std::string& part : c.shown) EXPECT_TRUE(Shown(std::string(c.path) + "/" + part)) << c.what << " " << part;
        for (const std::string& part : c.hidden)
            EXPECT_FALSE(Shown(std::string(c.path) + "/" + part)) << c.what << " " << part;
        EXPECT_EQ(Gray(std::string(c.path) + "/Icon"), c.gray) << c.what;
        if (!c.title.empty()) {
            EXPECT_EQ(Mesh(std::string(c.path) + "/Title/Text"), c.title) << c.what;
        }
    }
    // The last case: the killer's avatar and frame in the title.
    EXPECT_EQ(SpriteAt("P1/a1/TitlePlayer/Avatar"), "Avatar/Sprites/Av1");
    EXPECT_EQ(SpriteAt("P1/a1/TitlePlayer/Frame"), "Avatar/Sprites/Fr1");
    // a1 is a stage of type 1, the Gate type, so its icon must be the gate's sprite whoever has
    // taken it.
    EXPECT_EQ(SpriteAt("P1/a1/Icon"), GvePlotView::GateGveStagePath);
    // b2 (Boss) waits for 100 points in the now open p2; the alliance has 60.
    Push(Json::array({{{"id", "a1"}, {"status", 3}}, {{"id", "a2"}, {"status", 3}}}));
    // The province is open now, so the gray icon comes from the score alone: 60 of 100 points. The
    // name is shown again, unlike in a locked province, but the health bar stays hidden until the
    // stage can be fought.
    EXPECT_TRUE(Gray("P2/b2/Icon"));
    EXPECT_EQ(Mesh("P2/b2/Title/Text"), "Needs 100");
    EXPECT_TRUE(Shown("P2/b2/Names"));
    EXPECT_FALSE(Shown("P2/b2/Hp"));
}

TEST_F(GveMapSceneTest, AHolderWithoutAKnownAvatarShowsTheUnknownPlayerInATransparentFrame) {
    const std::pair<const char*, std::pair<std::string, std::string>> cases[] = {
        {"", {"Common/Sprites/UnknownPlayer", "Common/Sprites/CommonTransparent"}},
        {"zz-yy", {"Common/Sprites/UnknownPlayer", "Common/Sprites/CommonTransparent"}},
        {"av1", {"Avatar/Sprites/Av1", "Common/Sprites/CommonTransparent"}},
        {"av1-fr1-pin", {"Avatar/Sprites/Av1", "Avatar/Sprites/Fr1"}},
    };
    Enter();
    // The text is split at the dashes: avatar first, frame second, and a further part such as
    // "pin" is ignored. Each part falls back on its own, so "av1" keeps its avatar and just gets
    // the transparent frame. The lookup needs the avatar rows from SetUp.
    for (const auto& [text, sprites] : cases) EXPECT_EQ(GvePlotView::AvatarSprites(text), sprites) << text;
    Activate(Stages({{"a1", {{"status", 2}, {"player_id", "p2"}, {"avatar", "zz"}, {"nickname", "Ann"}}}}));
    EXPECT_EQ(SpriteAt("P1/a1/Player/Avatar"), "Common/Sprites/UnknownPlayer");
    EXPECT_EQ(SpriteAt("P1/a1/Player/Frame"), "Common/Sprites/CommonTransparent");
    EXPECT_EQ(Mesh("P1/a1/Player/Name"), "Ann");
    EXPECT_EQ(Mesh("P1/a1/Hp/Text"), "80%");
    EXPECT_EQ(SpriteAt("P1/a1/Enemy/Icon"), "Monster/Sprites/Boss");
}

TEST_F(GveMapSceneTest, AReviveWhoseTimeHasPassedRunsAtOnceAndACountdownRunsItAtZero) {
    Enter();
    // Both stages arrive as reviving with 10 % health. The revive time of a1 lies 30 seconds back
    // and that of a2 two seconds ahead, so one answer covers the immediate path and the countdown.
    Activate(Stages({{"a1", {{"status", 4}, {"revive_time", Now() - 30}, {"hp_percent", 10}}},
                     {"a2", {{"status", 4}, {"revive_time", Now() + 2}, {"hp_percent", 10}}}}));
    const GveData& map = alliance->GveData["g1"];
    EXPECT_EQ(map.FindStage("a1")->GveStageStatus, GveStageStatus::Free) << "revived at once";
    // A local revive fills the health up to 100 % and does not keep the 10 % the server had sent.
    EXPECT_EQ(Mesh("P1/a1/Hp/Text"), "100%");
    EXPECT_FALSE(Shown("P1/a1/Revive"));
    ASSERT_TRUE(Shown("P1/a2/Revive"));
    EXPECT_TRUE(Gray("P1/a2/Icon"));
    // Two advances of one second bring the clock to a2's revive time; the frames after them let
    // the expired countdown run the revive and the marker redraw.
    Advance(1);
    Advance(1);
    h.StepFrames(3);
    EXPECT_EQ(map.FindStage("a2")->GveStageStatus, GveStageStatus::Free);
    EXPECT_FALSE(Shown("P1/a2/Revive"));
    EXPECT_TRUE(TakeRequests().empty()) << "the revive is local";
}

// The mirror is changed behind the view's back with a new value each time: 30, 20, 10, then 5. The
// percentage on the marker therefore tells which event caused the last redraw, and none of the
// events names a2 itself.
TEST_F(GveMapSceneTest, AnyLockAnswerFightEndOrPushRedrawsEveryMarkerAndAMissingRecordDrawsLocked) {
    Enter();
    Activate();
    GveData& map = alliance->GveData["g1"];
    // Changes in the mirror show on whichever event comes, whatever stage it names.
    map.FindStage("a2")->HpPercent = 30;
    MV::GveStageLockCommandReturn.Invoke("c1");
    h.StepFrames(2);
    EXPECT_EQ(Mesh("P1/a2/Hp/Text"), "30%");
    map.FindStage("a2")->HpPercent = 20;
    MV::GveFightEndEvent.Invoke("b1");
    h.StepFrames(2);
    EXPECT_EQ(Mesh("P1/a2/Hp/Text"), "20%");
    map.FindStage("a2")->HpPercent = 10;
    Push(Json::array({{{"id", "c2"}, {"status", 0}}}));
    EXPECT_EQ(Mesh("P1/a2/Hp/Text"), "10%");
    // The revive of another stage leaves this marker as it is.
    map.FindStage("a2")->HpPercent = 5;
    // The mirror already says 5 but the marker must keep "10%": the revive event is heard by the
    // stage it names, in contrast to the three events above.
    MV::GveStageReviveEvent.Invoke("a1");
    h.StepFrames(2);
    EXPECT_EQ(Mesh("P1/a2/Hp/Text"), "10%");

    // The window ended: the list is gone, and a later push draws every stage as locked.
    map.GveEnd();
    Push(Json::array(), Json{{"change_score", {{"p1", 11}}}});
    EXPECT_TRUE(Gray("P1/a2/Icon"));
    EXPECT_FALSE(Shown("P1/a2/Names"));
    EXPECT_FALSE(Shown("P1/a2/Hp"));
    MV::GveStageLockCommandReturn.Invoke("a2");
    h.StepFrames(2);
    EXPECT_FALSE(Shown("P1/a2/Hp"));
}

TEST_F(GveMapSceneTest, ATapOnAMarkerStopsTheCameraAndOpensTheStageDetail) {
    Enter();
    Activate();
    TapOnMap("P1/a2");
    ASSERT_TRUE(Open("GveStageDeatailView"));
    // The tap itself takes the camera away, so the map does not react to further taps while the
    // detail is open.
    EXPECT_FALSE(GveMapViewManager::CanClick());
    EXPECT_FALSE(touchCamera->Enabled());
    // The detail screen gets all four ids, from the map down to the stage; the province comes from
    // the marker's own field.
    auto ips = UiViewParam::ParamAs<GveStageDetailViewIps>(ui->Screen("GveStageDeatailView")->LastParam);
    ASSERT_NE(ips, nullptr);
    EXPECT_EQ(ips->GveId, "g1");
    EXPECT_EQ(ips->SeasonId, "s1");
    EXPECT_EQ(ips->ProvinceId, "p1");
    EXPECT_EQ(ips->StageId, "a2");
}

// Instance() must not hand out a destroyed component. After the scene is gone it returns null,
// CanClick answers false and SetCameraCanMove does nothing, until another manager exists.
TEST_F(GveMapSceneTest, InstanceReadsNoneOnceItsComponentIsGoneUntilTheNextExists) {
    Enter();
    scene->SetActive(true);
    h.StepFrames(2);
    EXPECT_EQ(GveMapViewManager::Instance(), manager);
    h.Engine().Destroy(scene);
    h.StepFrames(2);
    EXPECT_EQ(GveMapViewManager::Instance(), nullptr);
    EXPECT_FALSE(GveMapViewManager::CanClick());
    GveMapViewManager::SetCameraCanMove(true);  // no instance: nothing happens
    engine::Node* next = h.Engine().ActiveScene()->CreateRoot("Gve2");
    // Added to an active root, unlike in Enter, so the new manager becomes the instance within a
    // frame although it has no map root and no camera.
    auto* again = next->AddComponent<GveMapViewManager>();
    h.StepFrames(1);
    EXPECT_EQ(GveMapViewManager::Instance(), again);
}

// ---- Province rewards ----

struct RewardCase {
    const char* what;
    Json record;  // the player's province reward entries of p1 in g1
    // An empty object means that p1 has not fought, which blocks the button without changing the
    // state of the chest.
    Json scores;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
    const char* chest;   // the chest's state node
    const char* button;  // the button shown, or ""
    // Compared just when a button is named, so the value has no effect in the cases with an empty
    // button.
    bool clickable;
    // The collections left, as text: one free plus one repeat makes 2, so 0 taken shows "2", 1
    // taken "1" and 2 taken "0". An empty string skips the check.
    const char* remain;
};

TEST_F(GveMapSceneTest, TheRewardPopupShowsEachStateAndWhenTheButtonWorks) {
    // Status and number of collections work together. Status 1 with nothing taken offers Free;
    // with one taken it offers Buy; with both taken Buy stays visible but cannot be pressed.
    // Status 3 shows Free, disabled, with "0" left.
    const std::vector<RewardCase> cases = {
        {"not earned", Json::object(), Json{{"p1", 1}}, {"Lock"}, {"Collect", "End", "Free", "Buy"}, "Unaccepted",
         "", false, ""},
        {"first collection", Json{{"gve_province_reward_status", {{"p1", 1}}}}, Json{{"p1", 1}}, {"Collect"},
         {"Collect/FightTip", "Buy"}, "Accepted", "Free", true, "2"},
        {"not fought", Json{{"gve_province_reward_status", {{"p1", 1}}}}, Json::object(), {"Collect", "Collect/FightTip"},
         {"Buy"}, "Accepted", "Free", false, "2"},
        {"the repeat is priced",
         Json{{"gve_province_reward_status", {{"p1", 1}}}, {"gve_province_reward_times", {{"p1", 1}}}}, Json{{"p1", 1}},
         {"Collect", "Buy"}, {"Free"}, "Accepted", "Buy", true, "1"},
        {"every collection taken",
         Json{{"gve_province_reward_status", {{"p1", 1}}}, {"gve_province_reward_times", {{"p1", 2}}}}, Json{{"p1", 1}},
         {"Collect", "Buy"}, {"Free"}, "Accepted", "Buy", false, "0"},
        {"ended", Json{{"gve_province_reward_status", {{"p1", 2}}}}, Json{{"p1", 1}}, {"End"},
         {"Collect", "Free", "Buy"}, "Ended", "", false, ""},
        {"collected", Json{{"gve_province_reward_status", {{"p1", 3}}}}, Json{{"p1", 1}}, {"Collect", "Free"},
         {"Buy"}, "Collected", "Free", false, "0"},
    };
    Enter();
    GvePlayerData& record = *user->GetGvePlayerData("g1");
    GveData& map = alliance->GveData["g1"];
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The same record object is used for all the cases, so it is reset first; otherwise the
        // times set for "every collection taken" would leak into the cases after it.
        record.Init();
        if (c.record.contains("gve_province_reward_times"))
            record.SetGveProvinceRewardsTimes("g1", "p1", c.record["gve_province_reward_times"]["p1"].get<int32_t>());
        if (c.record.contains("gve_province_reward_status"))
            record.SetGveProvinceRewardsStatus(
                "p1", static_cast<ScheduledTaskStatus>(c.record["gve_province_reward_status"]["p1"].get<int32_t>()));
        map.MemberScore.clear();
        for (auto it = c.scores.begin(); it != c.scores.end(); ++it)
            map.MemberScore.insert_or_assign(it.key(), it.value().get<int32_t>());
        if (scene->ActiveSelf()) {
            scene->SetActive(false);
            h.StepFrames(2);
        }
        // The map is built anew after the record has been changed, so the chest's state below
        // comes from this case's record.
        Activate();
        EXPECT_TRUE(Shown(std::string("P1/Chest/") + c.chest));
        TapOnMap("P1/Chest");
        const std::string popup = std::string("Popup/") + GveProvinceRewardPopupView::Name + "/Frame/";
        ASSERT_TRUE(Active(std::string("Popup/") + GveProvinceRewardPopupView::Name));
        for (const std::string& part : c.shown) EXPECT_TRUE(Active(popup + part)) << part;
        for (const std::string& part : c.hidden) EXPECT_FALSE(Active(popup + part)) << part;
        if (*c.button) {
            EXPECT_EQ(Clickable(popup + c.button), c.clickable);
        }
        if (*c.remain) {
            EXPECT_EQ(TextAt(popup + "Collect/Remain"), c.remain);
        }
        // Closes the pop-up, so the next case opens it again from its own record instead of
        // finding the old one.
        ui->Manager().ClearUi(UiLayerEnum::Popup);
        h.StepFrames(2);
    }
}

TEST_F(GveMapSceneTest, TheFreeCollectSendsWithoutAGemCheckAndAShortPaidCollectOpensTheGemShortage) {
    // The player owns no gems at all. If the free collection checked the price first, its request
    // would not be sent.
    Enter(Json{{"gve_province_reward_status", {{"p1", 1}}}}, Json{{"p1", 1}}, 0);
    Activate();
    TapOnMap("P1/Chest");
    const std::string popup = std::string("Popup/") + GveProvinceRewardPopupView::Name + "/Frame/";
    server->Reply("get_province_reward", Json{{"yield_result", ""}});
    Tap(popup + "Free");
    SettleAll();
    EXPECT_EQ(TakeRequests(), Trace({R"(get_province_reward {"player_id":"p1","active_type":"0","province_id":"p1"})"}));
    EXPECT_FALSE(Open("CommonDialogue"));
    // The chest follows the record after the collection, and the pop-up now asks 30 gems of a player with none.
    EXPECT_EQ(user->GetGvePlayerData("g1")->GetGveProvinceRewardsTimes("p1"), 1);
    ASSERT_TRUE(Active(popup + "Buy"));
    Tap(popup + "Buy");
    h.StepFrames(3);
    EXPECT_TRUE(Open("CommonDialogue"));
    // The shortage is noticed before anything is sent, so the tap on Buy leaves no request behind.
    EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(GveMapSceneTest, ASuccessfulCollectionRedrawsEveryChest) {
    Enter(Json{{"gve_province_reward_status", {{"p1", 1}}}});
    Activate();
    ASSERT_TRUE(Shown("P1/Chest/Accepted"));
    ASSERT_TRUE(Shown("P2/Chest/Unaccepted"));
    GvePlayerData& record = *user->GetGvePlayerData("g1");
    // Both records are changed directly and the event carries no reward data, so the chests have
    // to read their states again. P2's change to Ended shows that the redraw is not limited to the
    // province collected.
    record.SetGveProvinceRewardsStatus("p1", ScheduledTaskStatus::Collected);
    record.SetGveProvinceRewardsStatus("p2", ScheduledTaskStatus::Ended);
    MV::GetProvinceRewardSuccess.Invoke(nullptr);
    h.StepFrames(2);
    EXPECT_TRUE(Shown("P1/Chest/Collected"));
    EXPECT_FALSE(Shown("P1/Chest/Accepted"));
    EXPECT_TRUE(Shown("P2/Chest/Ended"));
}

TEST_F(GveMapSceneTest, TheProvinceRewardModelViewPricesOnlyTheRepeats) {
    Enter(Json{{"gve_province_reward_times", {{"p2", 1}}}});
    GveProvinceRewardModelView model;
    model.SetData("g1", "s1", "p1");
    model.UpdateInternalData();
    // Nothing taken yet in p1, so the first collection costs nothing. In p2 one is recorded as
    // taken, which brings the price of 30 below even though that province is still locked.
    EXPECT_EQ(model.GemNeedNumber, 0);
    EXPECT_EQ(model.RewardStatus, ScheduledTaskStatus::Unaccepted);
    // One repeat from rewards_times plus the free collection makes 2.
    EXPECT_EQ(model.MaxBuyTimes, 2);
    EXPECT_TRUE(model.Unlock);
    EXPECT_TRUE(model.HaveFight);
    model.SetData("g1", "s1", "p2");
    model.UpdateInternalData();
    EXPECT_EQ(model.GemNeedNumber, 30);
    EXPECT_EQ(model.Desc, "p2_reward_desc");
    EXPECT_FALSE(model.Unlock);
}

// ---- The final reward point and the base camp ----

TEST_F(GveMapSceneTest, TheFinalRewardAsksAFightThenClaimsAndPlaysTheEndDramaOnceWithinTheWindow) {
    // Never fought: a toast, nothing sent.
    Enter(Json{{"gve_final_reward", 1}}, Json::object());
    Activate();
    ASSERT_TRUE(Shown("PF/Final/Accepted"));
    TapOnMap("PF/Final");
    EXPECT_EQ(tips, std::vector<std::string>({"Fight first"}));
    EXPECT_TRUE(TakeRequests().empty());

    // A tap on another scene object (the base camp, locked) never triggers the point.
    alliance->GveData["g1"].MemberScore.insert_or_assign("p1", 5);
    TapOnMap("Camp");
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_TRUE(log.Contains(GveBaseCampView::LockedWarning));

    // The reward and the cut-scene answers are both scripted ahead, since the second request goes
    // out as soon as the receive pop-up's action runs.
    server->Reply("get_gve_victory_reward", Json{{"yield_result", R"([["u", ["p-gem", 5]]])"}});
    server->Reply("save_gve_cutscene_state", Json::object());
    TapOnMap("PF/Final");
    SettleAll();
    // Just the claim has gone out at this point. The drama waits for the receive pop-up to close,
    // hence the check that it is not open yet.
    EXPECT_EQ(TakeRequests(), Trace({R"(get_gve_victory_reward {"player_id":"p1","active_type":"0"})"}));
    ASSERT_TRUE(Open("CommonReceivePopupView"));
    EXPECT_FALSE(Open("Drama"));
    auto receive = UiViewParam::ParamAs<CommonReceiveIps>(ui->Screen("CommonReceivePopupView")->LastParam);
    ASSERT_NE(receive, nullptr);
    ASSERT_TRUE(receive->AfterClosePopupAction);
    // The recording screen does not run the close action on its own, so the test calls it with the
    // data stored beside it, as the closing pop-up would.
    receive->AfterClosePopupAction(receive->AfterCloseData);
    SettleAll();
    EXPECT_EQ(TakeRequests(),
              Trace({R"(save_gve_cutscene_state {"player_id":"p1","active_type":"0","is_start":false})"}));
    ASSERT_TRUE(Open("Drama"));
    auto story = UiViewParam::ParamAs<StoryLineViewParam>(ui->Screen("Drama")->LastParam);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->StoryLineId, "drama_end");
}

TEST_F(GveMapSceneTest, AClaimAfterTheViewEndSendsTheClaimWithoutTheDramaAndTheStatesShowTheirToasts) {
    Enter(Json{{"gve_final_reward", 1}});
    Activate();
    // The window is moved after the map was built, so the reward point is still there to be tapped
    // while the viewing time has already run out. The claim goes through, and its close action
    // later finds no drama to play.
    alliance->GveData["g1"].ViewEndTime = Now() - 1;
    server->Reply("get_gve_victory_reward", Json{{"yield_result", R"([["u", ["p-gem", 5]]])"}});
    TapOnMap("PF/Final");
    SettleAll();
    EXPECT_EQ(TakeRequests().size(), 1u);
    auto receive = UiViewParam::ParamAs<CommonReceiveIps>(ui->Screen("CommonReceivePopupView")->LastParam);
    ASSERT_NE(receive, nullptr);
    receive->AfterClosePopupAction(receive->AfterCloseData);
    SettleAll();
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_FALSE(Open("Drama"));

    GvePlayerData& record = *user->GetGvePlayerData("g1");
    tips.clear();
    for (ScheduledTaskStatus status :
         {ScheduledTaskStatus::Collected, ScheduledTaskStatus::Ended, ScheduledTaskStatus::Unaccepted}) {
        // Set directly on the record without a redraw event, so the tap must read the current
        // status. Three taps give two toasts, because the unearned state stays silent.
        record.GveFinalRewards = status;
        TapOnMap("PF/Final");
    }
    EXPECT_EQ(tips, std::vector<std::string>({"Collected", "Too late"}));
    EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(GveMapSceneTest, AnUnlockedBaseCampClaimsTheVictoryRewardWhateverTheCamera) {
    Enter();
    Activate();
    // Unlocks the camp by hand; a locked one just logs its warning. Taking the camera away next
    // would silence a marker or a chest, but the camp has to send its claim all the same.
    At("Camp")->GetComponent<GveBaseCampView>()->SetData(true);
    GveMapViewManager::SetCameraCanMove(false);
    server->Reply("get_gve_victory_reward", Json{{"yield_result", ""}});
    TapOnMap("Camp");
    SettleAll();
    EXPECT_EQ(TakeRequests(), Trace({R"(get_gve_victory_reward {"player_id":"p1","active_type":"0"})"}));
}

// ---- The fight end model view ----

TEST_F(GveMapSceneTest, TheFightEndModelViewWaitsForTheAnswerAndPlaysOnlyAWonBossFight) {
    Enter();
    alliance->GveData["g1"].ChoiceGveSeasonId = "s1";
    GveStageFightEndModelView model;
    GveFightEndCommand::IsWin = true;
    // A null settlement stands for the time after the battle and before the server's answer. In
    // that time the outcome comes from IsWin, and ReturnBack stays false.
    GveFightEndCommand::FightSettlement = nullptr;
    model.UpdateInternalData();
    EXPECT_FALSE(model.ReturnBack);
    EXPECT_TRUE(model.Win) << "the battle's outcome shows before the answer";

    struct Case {
        const char* stage;
        bool win;
        // Both conditions are needed for the animation: a1 is won but is a Gate stage, b2 is the
        // boss but lost at first, and just the won b2 plays.
        bool play;
    } const cases[] = {{"a1", true, false}, {"b2", false, false}, {"b2", true, true}};
    for (const Case& c : cases) {
        auto settlement = std::make_shared<GveFightSettlement>();
        settlement->GveId = "g1";
        settlement->GveStageId = c.stage;
        settlement->Score = 7;
        settlement->IsWin = c.win;
        GveFightEndCommand::FightSettlement = settlement;
        model.UpdateInternalData();
        EXPECT_TRUE(model.ReturnBack) << c.stage;
        EXPECT_EQ(model.PlayAnimation, c.play) << c.stage << " " << c.win;
        EXPECT_EQ(model.GveSeasonId, "s1");
        // The settlement carries the stage and no province; the model finds it through the
        // season's provinces, a1 in p1 and b2 in p2.
        EXPECT_EQ(model.GveProvinceId, std::string(c.stage) == "a1" ? "p1" : "p2");
        EXPECT_EQ(model.Score, 7);
    }
    model.ClearData();
    EXPECT_FALSE(model.ReturnBack);
}

}  // namespace gve_map_scene_test
}  // namespace alliance_screens_test

namespace alliance_screens_test {
namespace gve_map_scene_test {

// ---- The development server's answers ----

TEST_F(GveMapSceneTest, TheDevelopmentServerAnswersTheSampleStagesAndProvinceRewards) {
    // The ids starting with "gve_" are those the development server answers for, and they differ
    // from the stages SetUp defines. The province must be claimable in the record, so its status
    // is 1.
    Enter(Json{{"gve_province_reward_status", {{"gve_p1", 1}}}});
    testsupport::GveMapAnswers::Serve(*server);
    // The command is executed directly and the scene stays inactive, so the answer is checked in
    // the alliance's data and not on a map.
    std::make_shared<GetGveStagesCommand>(Now(), alliance, "p1", "g1")->Execute();
    SettleAll();
    const GveData& map = alliance->GveData["g1"];
    ASSERT_NE(map.StageData, nullptr);
    ASSERT_EQ(map.StageData->size(), 3u);
    for (const char* id : {"gve_a1", "gve_a2", "gve_b1"}) {
        const GveStageData* stage = map.FindStage(id);
        ASSERT_NE(stage, nullptr) << id;
        EXPECT_EQ(stage->GveStageStatus, GveStageStatus::Free) << id;
        EXPECT_EQ(stage->HpPercent, 100) << id;
    }
    const int64_t before = user->GetResourceCountByResourceType(PlayerResourceEnum::Gem);
    std::make_shared<GetProvinceRewardCommand>(Now(), user, "g1", "gve_p1")->Execute();
    SettleAll();
    // The difference to the amount before is compared, so the check does not depend on the gems
    // Enter hands out.
    EXPECT_EQ(user->GetResourceCountByResourceType(PlayerResourceEnum::Gem), before + 20);
}

}  // namespace gve_map_scene_test
}  // namespace alliance_screens_test

namespace alliance_screens_test {
namespace gve_map_scene_test {

// ---- The fight's result screen ----

class GveFightEndViewTest : public GveMapSceneTest {
protected:
    // Adds the sample template of the result screen and the cell its rewards are drawn with. The
    // HUD is a recording screen here, so its opening and its parameters can be checked without the
    // real one.
    void SetUp() override {
        GveMapSceneTest::SetUp();
        for (const char* address : {"GVE/Templates/GveStageFightEndView", "Hud/Prefabs/HudYieldCell"})
            h.Content().Put(address,
                            testsupport::ReadTestFile(std::string("content/sample/catalogue/") + address + ".json"));
        h.Content().Put("Common/Sprites/CommonIconWorldEnergy", "sprite");
        ui->AddScreenTemplate("GveHudView");
    }
    // The map on display with the base camp in view and the season s1 chosen.
    void EnterMap() {
        Enter();
        // The fight end takes the season from the alliance's chosen season, which Enter leaves
        // unset; the result screen needs it to find the stage's province and the end drama.
        alliance->GveData["g1"].ChoiceGveSeasonId = "s1";
        Activate();
    }
    // The fight end of a co-op battle on the stage, answered with the score and 15 gems unless the development
    // server answers.
    void EndFight(const std::string& stage, bool win, int score, bool scripted = true) {
        // With scripted set to false no reply is queued, which leaves the fight end to the
        // handlers of the development server. The score argument has no effect then.
        if (scripted)
            server->Reply("gve_fight_end", Json{{"yield_result", R"([["u", ["p-gem", 15]]])"},
                                            {"active_type", "0"},
                                            {"score", score},
                                            {"stage", {{"id", stage}}}});
        // This local log is the battle's record and hides the fixture's own log within the method.
        auto log = std::make_shared<BattleLog>();
        log->FightType = static_cast<int32_t>(FightType::Gve);
        log->IsWin = win;
        log->StageId = stage;
        // Returns without waiting for the answer, so a test can open the result screen before or
        // after settling.
        std::make_shared<GveFightEndCommand>(Now(), user, log)->Execute();
    }
    void OpenResult() {
        ui->Manager().ShowUi(GveStageFightEndView::Name);
        h.StepFrames(3);
    }
    GveStageFightEndView* Result() { return Screen<GveStageFightEndView>(UiLayerEnum::Normal, GveStageFightEndView::Name); }
    // Result() is dereferenced, so the result screen must have been opened before this is called.
    engine::Node* Rewards() { return Result()->GetNode()->Find("Loot/Rewards"); }
};

// Opened before the answer, the screen keeps the mask up and the camera where it is; the answer moves the camera
// to the fought stage and shows the rewards with the score first.
TEST_F(GveFightEndViewTest, TheResultWaitsForTheAnswerThenShowsTheStageTheRewardsAndTheScoreFirst) {
    EnterMap();
    ASSERT_FLOAT_EQ(CameraAt().x, 2.0f);
    // The held answer keeps the settlement null while the screen opens, which is the waiting state
    // this test starts from.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "gve_fight_end"});
    EndFight("a1", true, 120);
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    OpenResult();
    EXPECT_TRUE(MaskShown());
    // Runs the time a camera move would need. The camera still standing at the camp (2, 1)
    // afterwards shows that none was started.
    FinishMove();
    EXPECT_FLOAT_EQ(CameraAt().x, 2.0f);
    EXPECT_FLOAT_EQ(CameraAt().y, 1.0f);
    EXPECT_FALSE(Rewards()->Find("Score")->ActiveSelf());

    server->ReleaseHeld();
    SettleAll();
    EXPECT_FALSE(MaskShown());
    FinishMove();
    EXPECT_FLOAT_EQ(CameraAt().x, -1.0f) << "a1 stands at (-1, 0)";
    EXPECT_FLOAT_EQ(CameraAt().y, 0.0f);
    // The reward cells are created over several frames, so the test runs until the first one is
    // there before it counts them.
    ASSERT_TRUE(h.RunUntil([&] { return !Result()->UiYield->YieldItems().empty(); }));
    EXPECT_EQ(Result()->UiYield->YieldItems().size(), 1u);
    // The score is no yield item: it is a node of its own that has to come first among the
    // children, ahead of the 15 gems.
    engine::Node* score = Rewards()->Children().front();
    EXPECT_EQ(score->Name(), "Score");
    EXPECT_TRUE(score->ActiveSelf());
    EXPECT_EQ(score->Find("Number")->GetComponent<engine::Text>()->text, "120");
    EXPECT_EQ(score->Find("Icon")->GetComponent<engine::Image>()->sprite.address, "Common/Sprites/CommonIconWorldEnergy");
}

// Closing: a won boss fight plays the season's end drama, marks the end cut-scene of the season's map and opens
// the HUD when the drama ends; a gate fight or a lost boss fight opens the HUD at once and sends nothing; a fight
// without score shows its rewards without the score.
TEST_F(GveFightEndViewTest, ClosingPlaysTheEndDramaOnlyAfterAWonBossFightAndThenOpensTheHud) {
    struct Case {
        const char* stage;
        bool win;
        int score;
        bool drama;
    } const cases[] = {{"a1", true, 0, false}, {"b2", false, 40, false}, {"b2", true, 90, true}};
    // One map serves all three cases, so each has to leave the screens closed for the next.
    EnterMap();
    server->Reply("save_gve_cutscene_state", Json::object());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stage) + (c.win ? " won" : " lost"));
        EndFight(c.stage, c.win, c.score);
        SettleAll();
        OpenResult();
        // Forgets the fight end request, so the trace after closing contains at most the cut-scene
        // mark.
        TakeRequests();
        // The a1 case has score 0 and so hides the score node; the other two show it with 40 and
        // 90, won or not.
        EXPECT_EQ(Rewards()->Find("Score")->ActiveSelf(), c.score > 0);
        Tap("Normal/GveStageFightEndView/Close");
        SettleAll();
        EXPECT_FALSE(Result()->GetNode()->ActiveInHierarchy());
        EXPECT_EQ(Open("Drama"), c.drama);
        EXPECT_EQ(Open("GveHudView"), !c.drama);
        if (c.drama) {
            EXPECT_EQ(TakeRequests(),
                      Trace({R"(save_gve_cutscene_state {"player_id":"p1","active_type":"0","is_start":false})"}));
            auto story = UiViewParam::ParamAs<StoryLineViewParam>(ui->Screen("Drama")->LastParam);
            ASSERT_NE(story, nullptr);
            EXPECT_EQ(story->StoryLineId, "drama_end");
            ASSERT_TRUE(story->OnCompleteCallback);
            // The recording Drama screen does not finish by itself, so its callback is called by
            // hand. It is this callback that opens the HUD, which was still closed right after the
            // result screen.
            story->OnCompleteCallback();
            h.StepFrames(2);
        } else {
            EXPECT_TRUE(TakeRequests().empty());
        }
        ASSERT_TRUE(Open("GveHudView"));
        // Reached by both ways of closing: directly, or through the drama's callback. The HUD gets
        // the map and the season in each case.
        auto hud = UiViewParam::ParamAs<GveHudViewIps>(ui->Screen("GveHudView")->LastParam);
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->GveId, "g1");
        EXPECT_EQ(hud->GveSeasonId, "s1");
        // Closes both screens, so that an open Drama or HUD in the next case must come from that
        // case.
        for (const char* screen : {"GveHudView", "Drama"}) ui->Manager().CloseUi(screen);
        h.StepFrames(2);
    }
}

TEST_F(GveFightEndViewTest, TheDevelopmentServerAnswersTheFightEnd) {
    EnterMap();
    testsupport::GveMapAnswers::Serve(*server);
    const int64_t before = user->GetResourceCountByResourceType(PlayerResourceEnum::Gem);
    // The win brings the development server's own score of 120 and 15 gems. The 0 passed here is
    // ignored, because nothing is scripted.
    EndFight("gve_a1", true, 0, false);
    SettleAll();
    ASSERT_NE(GveFightEndCommand::FightSettlement, nullptr);
    EXPECT_EQ(GveFightEndCommand::FightSettlement->GveStageId, "gve_a1");
    EXPECT_EQ(GveFightEndCommand::FightSettlement->Score, 120);
    // The stage and the score are checked along with the map id, which the settlement must carry
    // as the player's own "g1".
    EXPECT_EQ(GveFightEndCommand::FightSettlement->GveId, "g1");
    EXPECT_EQ(user->GetResourceCountByResourceType(PlayerResourceEnum::Gem), before + 15);
    EndFight("gve_a1", false, 0, false);
    SettleAll();
    ASSERT_NE(GveFightEndCommand::FightSettlement, nullptr);
    // The lost fight on the same stage replaces the settlement of the first: its score is 0 and no
    // longer 120.
    EXPECT_EQ(GveFightEndCommand::FightSettlement->Score, 0);
}

}  // namespace gve_map_scene_test
}  // namespace alliance_screens_test
