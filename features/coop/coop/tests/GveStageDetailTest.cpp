// The co-op stage detail on the engine harness over the co-op scene's manager: the sample templates of the detail,
// its hero card and its two pop-ups at their registered addresses, the lock, release, records, purchase and
// fight-begin commands against the loopback game server (requests recorded in order, replies scripted, some held
// back), taps by path, the back key and the manual clock, and recording screens for the team editor and the
// battle page.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "battle/board/GateView.h"
#include "battle/flow/GveFightCommands.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/scene/BattleSceneView.h"
#include "features/alliance/screens/tests/AllianceScreensFixture.h"
#include "features/coop/CoopCommands.h"
#include "features/coop/coop/GveBattleRecordViews.h"
#include "features/coop/coop/GveMapRegistration.h"
#include "features/coop/coop/GveMapViewManager.h"
#include "features/coop/coop/GveStageDetailView.h"
#include "features/coop/coop/GveStageDetailWidgets.h"
#include "features/coop/coop/RecoveryGveEnergyCheckPopupView.h"
#include "features/coop/coop/tests/CoopMapRows.h"
#include "features/coop/coop/tests/CoopMapScene.h"
#include "foundation/I18N.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/PagedScrollRect.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "startup/loading/LoadingItemBase.h"
#include "foundation/ResourceUnit.h"
#include "foundation/Utility.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/FloatTips.h"
#include "testsupport/GameServer.h"
#include "testsupport/StageRows.h"
#include "testsupport/GveMapAnswers.h"
#include "testsupport/TestData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/WarCoopBossRoutes.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"
#include "ui/widgets/UiEffectHelper.h"

namespace alliance_screens_test {
namespace gve_stage_detail_test {

namespace {

using MV = ModelViewRespondListener;
using Status = GveStageStatus;
constexpr const char* kDetail = "GveStageDeatailView";
constexpr const char* kContent = "Frame/Content/";

std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

Json Gems(int gems) { return Json::array({Json::array({"c", Json::array({"p-gem", gems})})}); }

// Two waves: "boss" and "imp" at 600 of 1000 and 0 of 0, then a monster the table lacks.
const std::string kMonsters = R"([["f1", ["boss", "imp"], [3, 4]], ["f1", ["ghost"], [1]]])";
const std::string kRemain = R"([["f1", [600, 0]], ["f1", [5]]])";
const std::string kTotal = R"([["f1", [1000, 0]], ["f1", [5]]])";

class GveStageDetailTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The paged lists' static page event may still hold a handler that an earlier test's list left behind.
        SpecialScrollRect::ResetStaticFields();
        RegisterCoopCommands();
        RegisterGveMapTypes();
        RegisterWarCoopBossRoutes();
        Json g1 = coop_rows::Mode("g1", "0", Json::array({coop_rows::Chapter("c1", {"s1"})}));
        g1["daily_fights_price"] = Json::array({Gems(10), Gems(40)});
        g1["get_max"] = 3;  // the third purchase has no price: free
        g1["daily_fights_price_times"] = 2;
        data.Add("GVE", g1);
        data.Add("GVESeason", coop_rows::Season("s1", "", {"p1", "p2"}));
        data.Add("GVEProvince", coop_rows::Province("p1", {"a1", "a2"}, Json::array()));
        data.Add("GVEProvince", coop_rows::Province("p2", {"b1"}, Json::parse(R"([["a2"]])")));
        Json cb1 = testsupport::ChallengeBattleRow(
            "cb1", Json::parse(R"([{"stage_skill": "sk_other", "stage_skill_type": 1},
                                   {"stage_skill": "sk_buff", "stage_skill_type": 0}])"));
        cb1["boss_skill_lv"] = 6;
        data.Add("ChallengeBattle", cb1);
        data.Add("ChallengeBattle", testsupport::ChallengeBattleRow("cb0", Json::array()));
        data.Add("Skill", Json{{"id", "sk_buff"}, {"name", "sk_buff"}, {"display_name", "buff_name"},
                               {"icon_path", "Skill/Sprites/Buff"}, {"description", "buff_desc"},
                               {"variable_count", 0}, {"variable_formula", Json::array()}, {"max_level", 1},
                               {"skill_effects", Json::array()}});
        Json boss = testsupport::MonsterRow("boss", ElementEnum::Green, 3);
        boss["avatar"] = "Monster/Sprites/Boss";
        boss["display_name"] = "boss_name";
        data.Add("Monster", boss);
        Json imp = testsupport::MonsterRow("imp", ElementEnum::Green, 1);
        imp["avatar"] = "Monster/Sprites/Imp";
        data.Add("Monster", imp);
        data.Add("BattleView", testsupport::BattleLayoutRow("v1", {}));
        for (const char* formation : {"f1", "form_boss"})
            data.Add("EnemyFormation", Json{{"id", formation}, {"name", formation}, {"pos_list", Json::array()},
                                            {"pos_dic", Json::object()}});
        data.AddHeroBasics();
        data.AddHeroDisplayBasics();
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("red", 4, "0", 3));
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("blue", 5, "0", 2));
        // The equipment system opens at level 5.
        data.Add("EquipmentSetting", Json::parse(R"({"id": "0", "name": "equipment", "power": "Level * 10",
            "hero_power_calculation": "SumEquipmentPower", "max_level": "Star", "disintegration_yield": "1",
            "success_rate": "10000", "refresh_equipment_effect_cost": {}, "equipment_take_off_consume": {},
            "lv_up_cost": "Level", "lv_up_cost_item": "stone", "lv_up_rate_display": [], "rare_equipment": 4,
            "success_gold_cost": "Cost", "unlock_cost": [["b", ["p-level", 5, -1]]]})"));
        I18N::AddPlainSource(
            "name_a1=Stage A1\nname_a2=Stage A2\nname_b1=Stage B1\nui_gve_unlock_score_info=Needs {0}\n"
            "ui_gve_preview_wave=Wave {0}/{1} of {2}\nbuff_name=Fury\nbuff_desc=Enemies rage\nboss_name=Boss\n"
            "gve_energy_not_enough=No energy\nui_defense_team_empty_title=Empty team\nui_now=now\nui_ago= ago\n"
            "ui_buy_gve_energy_info=Restores {0}\nbuy_gve_energy_success=Bought\n",
            I18N::Dictionary());
        for (const char* address : {"GVE/Templates/GveStageDeatailView", "GVE/Prefabs/GveHeroCard",
                                    "GVE/Templates/GveBattleRecordPopupView",
                                    "GVE/Templates/RecoveryGveEnergyCheckPopupView"})
            h.Content().Put(address, testsupport::ReadTestFile(std::string("content/sample/catalogue/") + address +
                                                               ".json"));
        for (const char* name : {"EditTeamPage", "BattleUiPage", "CommonDialogue"}) ui->AddScreenTemplate(name);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put(UiEffectHelper::UiGrayMaterialPath, R"({"name": "UiGray"})");
        h.Content().Put(UiEffectHelper::SpriteDefaultMaterialPath, R"({"name": "SpriteDefault"})");
        for (const char* sprite : {"Monster/Sprites/Boss", "Monster/Sprites/Imp", "Skill/Sprites/Buff"})
            h.Content().Put(sprite, "sprite");
        engine::Scene* battle = h.Engine().CreateScene("Battle");
        battle->CreateRoot("GateView")->AddComponent<GateView>();
        fightData_ = BattleSceneView::SetFightDataAction.Subscribe(
            [this](const std::string& id, FightType type, const CommandChangeInfo& info, const std::string& view) {
                auto reply = info.As<GveFightBeginCommand::ResponseData>();
                fights.push_back(id + " " + std::to_string(static_cast<int>(type)) + " seed " +
                                 (reply ? std::to_string(reply->Seed) : "none") + " " + view);
            });
    }
    void TearDown() override {
        fightData_.Reset();
        GveMapViewManager::ResetStaticFields();
        GveHeroCardView::ResetStaticFields();
        SpecialScrollRect::ResetStaticFields();
        BattleSceneView::ResetStaticFields();
        GateView::ResetStaticFields();
        GateView::ResetResourceStaticFields();
        BattleViewEventListener::BattleHasStart = false;
        SceneController::ResetStaticFields();
        MV::ResetStaticFields();
        UserData::GveFightTimesChangeEvent.Clear();
        ScreensFixture::TearDown();
    }

    // The player "p1" (level `level`, energy, gems and purchases given) with the heroes h1 (red, 4 stars, grow
    // star 45) and h2 (blue), the co-op team "0" of the slots given; the alliance "a7" holding map g1 whose
    // window runs around now, with a1 and a2 free and b1 in the province p2 still locked; the scene's manager
    // with its camera controllers, the camera stopped as a marker tap leaves it.
    void Enter(Json slots = Json{{"0", "h1"}, {"2", "h2"}}, int energy = 3, int gems = 25, int bought = 0,
               int level = 10) {
        // a1 fought on cb1 (a boss skill level and a stage buff), a2 (waiting for a2Score points) and b1 on cb0.
        for (const auto& [id, score, cb] : std::vector<std::tuple<std::string, int, std::string>>{
                 {"a1", 0, "cb1"}, {"a2", a2Score, "cb0"}, {"b1", 0, "cb0"}})
            data.Add("GVEStage", Json{{"id", id}, {"stage_display_name", "name_" + id}, {"stage_type", 1},
                                      {"stage_cost", score}, {"ref_cb", cb}, {"team_power", 777}});
        Start(Json{{"alliance_id", "a7"},
                   {"level", level},
                   {"channel_gem", {{"free", gems}}},
                   {"normal_gve_energy", energy},
                   {"heroes",
                    {{"h1", {{"id", "h1"}, {"base_id", "red"}, {"level", 7}, {"grow_star", h1Grow}}},
                     {"h2", {{"id", "h2"}, {"base_id", "blue"}, {"level", 3}, {"grow_star", h2Grow}}}}},
                   {"special_teams", {{"4", {{"0", {{"id", "0"}, {"heroes", std::move(slots)}}}}}}},
                   {"gve_player_datas", {{"g1", {{"gve_buy_times", bought}}}}}});
        user->NormalGveId = "g1";
        user->NormalGveTeamId = "0";
        user->ActivityGveTeamId = "1";
        Fetch(ShowReply({{"p1", Member("p1")}}, {{"p1", "0"}}));
        Listen();
        GveData& map = alliance->GveData["g1"];
        map.ViewStartTime = Now() - 200;
        map.FightStartTime = Now() - 100;
        map.FightEndTime = Now() + 100;
        map.ViewEndTime = Now() + 200;
        map.NextTime = Now() + 1000;
        map.MemberScore.insert_or_assign("p1", 10);
        map.StageData = std::make_shared<GveData::StageMap>();
        for (const char* id : {"a1", "a2", "b1"}) {
            GveStageData stage;
            stage.GveStageId = id;
            map.StageData->insert_or_assign(id, stage);
        }
        GveMapViewManager::GveId = "g1";
        GveMapViewManager::GveSeasonId = "s1";
        touchCamera = coop_scene::AddMapManager(h.Engine())->TouchCamera.Get();
        h.Step();
        GveMapViewManager::SetCameraCanMove(false);
    }
    // The lock answer: the stage in that state, held by that member, with the two waves.
    static Json LockReply(const std::string& stage, Status status, const std::string& holder = "p1",
                          Json extra = Json::object()) {
        Json record = {{"id", stage},
                       {"status", static_cast<int>(status)},
                       {"player_id", holder},
                       {"nickname", "name_" + holder},
                       {"level", 12},
                       {"avatar", ""},
                       {"monsters", kMonsters},
                       {"monster_hps", kRemain},
                       {"total_monster_hps", kTotal},
                       {"battle_view_id", "v1"},
                       {"base_id", "cb1"},
                       {"score", 120},
                       {"contribution", 30}};
        for (auto it = extra.begin(); it != extra.end(); ++it) record[it.key()] = it.value();
        return Json{{"stage", record}};
    }
    // Opens the detail of a stage of p1 (b1: of p2) and answers its lock.
    void OpenDetail(const std::string& stage = "a1", Json reply = Json()) {
        server->Reply("gve_stage_lock", reply.is_null() ? LockReply(stage, Status::Selection) : reply);
        ui->Manager().ShowUi(kDetail,
                             std::make_shared<GveStageDetailViewIps>("g1", "s1", stage == "b1" ? "p2" : "p1", stage));
        SettleAll();
        // The marker's tap stops the map camera while the detail is open.
        GveMapViewManager::SetCameraCanMove(false);
    }
    GveStageDetailView* Detail() { return Screen<GveStageDetailView>(UiLayerEnum::Popup, kDetail); }
    bool DetailOpen() { return Detail() && Detail()->GetNode()->ActiveInHierarchy(); }
    engine::Node* D(const std::string& path) {
        engine::Node* root = ui->Layer(UiLayerEnum::Popup)->Find(kDetail);
        return root ? root->Find(path) : nullptr;
    }
    engine::Node* C(const std::string& path) { return D(kContent + path); }
    static bool Shown(const engine::Node* node) { return node && node->ActiveInHierarchy(); }
    static std::string TextOf(const engine::Node* node) {
        const engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(no text)";
    }
    void TapAt(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        h.Tap(node->Path());
        h.StepFrames(2);
    }
    // The panels that show, among the state panels.
    std::vector<std::string> Panels() {
        std::vector<std::string> shown;
        for (const char* panel : {"Wait", "Content"})
            if (Shown(D(std::string("Frame/") + panel))) shown.push_back(panel);
        for (const char* panel : {"TeamMask", "MyselfLock", "Fighting", "OtherLock", "Revive", "Killed",
                                  "ScoreNotEnough", "Lock", "Settlement"})
            if (Shown(C(panel))) shown.push_back(panel);
        return shown;
    }
    // The wire names sent since the last call.
    std::vector<std::string> Sent() {
        std::vector<std::string> names;
        for (const std::string& request : TakeRequests()) names.push_back(request.substr(0, request.find(' ')));
        return names;
    }
    std::vector<Json> SentOf(const std::string& name) {
        std::vector<Json> sent;
        for (const auto& request : server->Requests())
            if (request.name == name) sent.push_back(request.parameters);
        return sent;
    }
    // The next request of that name waits for ReleaseHeld.
    void HoldNext(const std::string& name) {
        server->AddFault({testsupport::GameServer::FaultKind::Hold, static_cast<int32_t>(SentOf(name).size() + 1), name});
    }
    // A hero card under the content, by slot.
    engine::Node* Card(int slot) {
        engine::Node* heroes = C("Heroes");
        std::vector<engine::Node*> cards;
        if (heroes)
            for (engine::Node* child : heroes->Children())
                if (child->ActiveSelf()) cards.push_back(child);
        return slot < static_cast<int>(cards.size()) ? cards[slot] : nullptr;
    }
    // The monster cards of the wave rows, in order.
    std::vector<engine::Node*> MonsterCards() {
        std::vector<engine::Node*> cards;
        engine::Node* rows = C("Waves/Content");
        if (!rows) return cards;
        for (engine::Node* row : rows->Children()) {
            if (!row->ActiveSelf()) continue;
            for (engine::Node* card : row->Find("Cards")->Children())
                if (card->ActiveSelf()) cards.push_back(card);
        }
        return cards;
    }
    std::string SpriteOf(engine::Node* node) {
        const engine::Image* image = node ? node->GetComponent<engine::Image>() : nullptr;
        return image ? image->sprite.address : "(no image)";
    }

    int a2Score = 0;
    int h1Grow = 41;
    int h2Grow = 53;
    engine::TouchCameraController* touchCamera = nullptr;
    std::vector<std::string> fights;
    Event<const std::string&, FightType, const CommandChangeInfo&, const std::string&>::Subscription fightData_;
};

}  // namespace

// The lock goes out on opening and the screen waits until the answer for its own stage; another stage's answer
// changes nothing; a revive of this stage or a fresh stage list locks again and waits; an energy change only
// redraws.
TEST_F(GveStageDetailTest, TheDetailLocksItsStageAndWaitsForThatStagesAnswer) {
    Enter();
    server->Reply("gve_stage_lock", LockReply("a1", Status::Selection));
    HoldNext("gve_stage_lock");
    ui->Manager().ShowUi(kDetail, std::make_shared<GveStageDetailViewIps>("g1", "s1", "p1", "a1"));
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    h.StepFrames(2);
    EXPECT_EQ(TakeRequests(),
              Trace({R"(gve_stage_lock {"player_id":"p1","alliance_id":"a7","active_type":"0","stage_id":"a1"})"}));
    EXPECT_EQ(Panels(), (std::vector<std::string>{"Wait"}));
    MV::GveStageLockCommandReturn.Invoke("a2");
    h.StepFrames(2);
    EXPECT_EQ(Panels(), (std::vector<std::string>{"Wait"})) << "another stage's answer";
    server->ReleaseHeld();
    SettleAll();
    EXPECT_EQ(Panels(), (std::vector<std::string>{"Content", "MyselfLock"}));
    EXPECT_EQ(TextOf(D("Frame/Name")), "Stage A1");

    for (auto again : std::vector<std::function<void()>>{[] { MV::GveStageReviveEvent.Invoke("a1"); },
                                                         [] { MV::GetGveMapEvent.Invoke(); }}) {
        HoldNext("gve_stage_lock");
        again();
        ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
        h.StepFrames(2);
        EXPECT_EQ(Sent(), (std::vector<std::string>{"gve_stage_lock"}));
        EXPECT_EQ(Panels(), (std::vector<std::string>{"Wait"}));
        server->ReleaseHeld();
        SettleAll();
        EXPECT_EQ(Panels(), (std::vector<std::string>{"Content", "MyselfLock"}));
    }
    MV::GveStageReviveEvent.Invoke("a2");
    user->NormalGveEnergy = 0;
    UserData::GveFightTimesChangeEvent.Invoke();
    SettleAll();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(TextOf(C("Energy")), "0");
    EXPECT_EQ(C("MyselfLock/Attack/Label")->GetComponent<engine::Text>()->color, (engine::Color{1, 0, 0, 1}));
}

// After a window end the map has no stage list: the detail stays waiting instead of drawing a stage it lacks.
TEST_F(GveStageDetailTest, WithoutTheStageListTheDetailKeepsWaiting) {
    Enter();
    alliance->GveData["g1"].StageData = nullptr;
    OpenDetail();
    EXPECT_EQ(Panels(), (std::vector<std::string>{"Wait"}));
    EXPECT_FALSE(Detail()->ModelView().GetLockCommandCallBack);
}

// The redraw by stage state once the answer is in.
struct StateCase {
    const char* name;
    std::string stage;
    Status status;
    std::string holder;
    int energy;
    int score;  // the alliance's total
    bool ended;
    std::vector<std::string> panels;
};

class GveStageStateTest : public GveStageDetailTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(GveStageStateTest, EachStageStateShowsItsPanel) {
    const StateCase& c = GetParam();
    a2Score = 50;
    Enter(Json{{"0", "h1"}}, c.energy);
    GveData& map = alliance->GveData["g1"];
    map.MemberScore.insert_or_assign("p1", c.score);
    if (c.ended) map.FightEndTime = Now();
    OpenDetail(c.stage, LockReply(c.stage, c.status, c.holder, Json{{"revive_time", Now() + 90}}));
    EXPECT_EQ(Panels(), c.panels);
    if (c.stage == "a2") {
        EXPECT_EQ(TextOf(C("ScoreNotEnough/Text")), "Needs 50");
    }
    if (c.panels.back() == "MyselfLock") {
        EXPECT_EQ(C("MyselfLock/Attack/Label")->GetComponent<engine::Text>()->color,
                  c.energy < 1 ? (engine::Color{1, 0, 0, 1}) : (engine::Color{0, 1, 0, 1}));
        EXPECT_TRUE(C("MyselfLock/Attack")->GetComponent<engine::Button>()->interactable);
    }
    for (const char* panel : {"OtherLock", "Fighting", "Killed"})
        if (c.panels.back() == panel) {
            EXPECT_EQ(TextOf(C(std::string(panel) + "/Name")), "name_p9");
        }
    if (c.status == Status::Revive && !c.ended) {
        const std::string full = TextOf(C("Revive/Countdown"));
        Advance(30);
        EXPECT_NE(TextOf(C("Revive/Countdown")), full) << "the countdown runs";
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, GveStageStateTest,
    ::testing::Values(
        StateCase{"WindowOver", "a1", Status::Fighting, "p9", 3, 10, true, {"Content", "TeamMask", "Settlement"}},
        StateCase{"FreeInALockedProvince", "b1", Status::Free, "", 3, 10000, false, {"Content", "TeamMask", "Lock"}},
        StateCase{"FreeBelowItsScore", "a2", Status::Free, "", 3, 10, false, {"Content", "TeamMask", "ScoreNotEnough"}},
        StateCase{"FreeAndOpen", "a1", Status::Free, "", 3, 10, false, {"Content", "MyselfLock"}},
        StateCase{"OwnSelection", "a1", Status::Selection, "p1", 3, 10, false, {"Content", "MyselfLock"}},
        StateCase{"OwnSelectionWithoutEnergy", "a1", Status::Selection, "p1", 0, 10, false, {"Content", "MyselfLock"}},
        StateCase{"AnothersSelection", "a1", Status::Selection, "p9", 3, 10, false, {"Content", "TeamMask", "OtherLock"}},
        StateCase{"Fighting", "a1", Status::Fighting, "p9", 3, 10, false, {"Content", "TeamMask", "Fighting"}},
        StateCase{"Killed", "a1", Status::Killed, "p9", 3, 10, false, {"Content", "TeamMask", "Killed"}},
        StateCase{"Reviving", "a1", Status::Revive, "p9", 3, 10, false, {"Content", "TeamMask", "Revive"}}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// The team's slots: five cards in slot order, empty where the slot is; a hero the player no longer holds is an
// empty slot that the power and the battle's heroes leave out; with no hero at all the attack cannot be pressed.
TEST_F(GveStageDetailTest, TheTeamShowsFiveSlotsAndItsPower) {
    h1Grow = h2Grow = 0;  // the grow-star steps the test design prices
    Enter(Json{{"0", "h1"}, {"1", "gone"}, {"2", "h2"}});
    OpenDetail();
    GveStageDetailModelView& model = Detail()->ModelView();
    EXPECT_EQ(model.HeroIds, (std::vector<std::optional<std::string>>{"h1", std::nullopt, "h2", std::nullopt,
                                                                       std::nullopt}));
    EXPECT_EQ(model.HeroBaseIdList, (std::vector<std::string>{"red", "blue"}));
    EXPECT_TRUE(model.TeamReady);
    EXPECT_EQ(TextOf(C("TeamPower")), std::to_string(model.TeamPower));
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(Shown(Card(slot) ? Card(slot)->Find("Info") : nullptr), slot == 0 || slot == 2) << slot;
    EXPECT_EQ(Card(5), nullptr);
}

TEST_F(GveStageDetailTest, ATeamWithoutHeroesShowsFiveEmptySlotsAndCannotFight) {
    Enter(Json::object());
    OpenDetail();
    EXPECT_EQ(Detail()->ModelView().HeroIds.size(), 5u);
    EXPECT_FALSE(Detail()->ModelView().TeamReady);
    EXPECT_EQ(TextOf(C("TeamPower")), "0");
    EXPECT_FALSE(C("MyselfLock/Attack")->GetComponent<engine::Button>()->interactable);
    for (int slot = 0; slot < 5; ++slot) {
        ASSERT_NE(Card(slot), nullptr);
        EXPECT_FALSE(Shown(Card(slot)->Find("Info")));
        EXPECT_FALSE(Shown(Card(slot)->Find("Equipment")));
    }
}

// Only the close button and the back key give the stage back, and only the player's own selection.
struct LeaveCase {
    const char* name;
    Status status;
    std::string holder;
    bool back;
    bool released;
};

class GveStageLeaveTest : public GveStageDetailTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(GveStageLeaveTest, LeavingReleasesOnlyThePlayersOwnSelection) {
    const LeaveCase& c = GetParam();
    Enter();
    OpenDetail("a1", LockReply("a1", c.status, c.holder));
    TakeRequests();
    EXPECT_FALSE(touchCamera->Enabled());
    if (c.back)
        h.BackKey();
    else
        TapAt(D("Frame/Close"));
    SettleAll();
    EXPECT_FALSE(DetailOpen());
    EXPECT_TRUE(touchCamera->Enabled()) << "the map camera moves again";
    EXPECT_EQ(Sent(), c.released ? std::vector<std::string>{"unlock_gve_stage"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Leaving, GveStageLeaveTest,
                         ::testing::Values(LeaveCase{"OwnSelectionByClose", Status::Selection, "p1", false, true},
                                           LeaveCase{"OwnSelectionByBackKey", Status::Selection, "p1", true, true},
                                           LeaveCase{"Free", Status::Free, "", false, false},
                                           LeaveCase{"Fighting", Status::Fighting, "p1", true, false},
                                           LeaveCase{"Killed", Status::Killed, "p1", false, false},
                                           LeaveCase{"Reviving", Status::Revive, "p1", false, false},
                                           LeaveCase{"AnothersSelection", Status::Selection, "p9", true, false}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// The editor detour from the button or a hero card keeps the stage; closing the editor reopens the same stage,
// which locks again and waits for the answer.
TEST_F(GveStageDetailTest, TheTeamEditorDetourKeepsTheStageAndReturnsToIt) {
    Enter();
    for (const bool fromCard : {false, true}) {
        SCOPED_TRACE(fromCard ? "card" : "button");
        OpenDetail();
        TakeRequests();
        TapAt(fromCard ? Card(0) : C("EditTeam"));
        h.StepFrames(2);
        ASSERT_TRUE(Open("EditTeamPage"));
        EXPECT_FALSE(DetailOpen());
        auto param = UiViewParam::ParamAs<EditTeamPageParam>(ui->Screen("EditTeamPage")->LastParam);
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(param->Mode, EditTeamPageModeEnum::GveTeam);
        EXPECT_EQ(param->TeamId, "0");
        EXPECT_EQ(param->GveId, std::optional<std::string>("g1"));
        SettleAll();
        EXPECT_TRUE(Sent().empty()) << "no release";

        HoldNext("gve_stage_lock");
        h.Tap(ui->ClosePath("EditTeamPage"));
        ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
        h.StepFrames(3);
        ASSERT_TRUE(DetailOpen());
        EXPECT_EQ(Detail()->ViewIps().StageId, "a1");
        EXPECT_EQ(Panels(), (std::vector<std::string>{"Wait"}));
        EXPECT_EQ(Sent(), (std::vector<std::string>{"gve_stage_lock"}));
        server->ReleaseHeld();
        SettleAll();
        EXPECT_EQ(Panels(), (std::vector<std::string>{"Content", "MyselfLock"}));
        Detail()->CloseMethod();
        h.StepFrames(2);
    }
}

// The attack refuses on the client without energy or heroes: the energy pop-up while purchases are left, else a
// tip; an empty co-op team a tip of its own. Nothing is sent.
struct RefusalCase {
    const char* name;
    int energy;
    int bought;
    bool heroes;
    std::string tip;  // empty: the energy pop-up opens
};

class GveStageRefusalTest : public GveStageDetailTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(GveStageRefusalTest, TheAttackRefusesWithoutEnergyOrHeroes) {
    const RefusalCase& c = GetParam();
    Enter(c.heroes ? Json{{"0", "h1"}} : Json::object(), c.energy, 25, c.bought);
    OpenDetail();
    TakeRequests();
    // The button of an empty team cannot be pressed; its click still reaches the check.
    Detail()->AttackButtonClick();
    SettleAll();
    EXPECT_EQ(tips, c.tip.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tip});
    auto* popup = Screen<RecoveryGveEnergyCheckPopupView>(UiLayerEnum::Popup, RecoveryGveEnergyCheckPopupView::Name);
    EXPECT_EQ(popup != nullptr && popup->GetNode()->ActiveInHierarchy(), c.tip.empty());
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(Detail()->FightRunning());
}

INSTANTIATE_TEST_SUITE_P(Refusals, GveStageRefusalTest,
                         ::testing::Values(RefusalCase{"NoEnergyPurchasesLeft", 0, 0, true, ""},
                                           RefusalCase{"NoEnergyNoPurchases", 0, 3, true, "No energy"},
                                           RefusalCase{"EmptyTeam", 2, 0, false, "Empty team"}),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The fight start: the mask, the battle's resources, the begin, the wait for its answer, the battle page, the
// Battle scene with the co-op fight, then once the battle has started the mask goes, the camera target is none
// and the detail closes without a release. A second press restarts the routine.
TEST_F(GveStageDetailTest, TheFightStartBeginsTheCoopBattleAndClosesWithoutARelease) {
    Enter();
    OpenDetail();
    TakeRequests();
    server->Reply("gve_fight_begin", Json{{"seed", 9}, {"stage", LockReply("a1", Status::Fighting)["stage"]}});
    HoldNext("gve_fight_begin");
    TapAt(C("MyselfLock/Attack"));
    EXPECT_TRUE(MaskShown());
    EXPECT_TRUE(Detail()->FightRunning());
    EXPECT_FALSE(C("MyselfLock/Attack")->GetComponent<engine::Button>()->interactable);
    // A second press while it runs starts it again: still one begin.
    Detail()->AttackButtonClick();
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    h.StepFrames(3);
    const std::vector<Json> begins = SentOf("gve_fight_begin");
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(Keys(begins[0]), (std::vector<std::string>{"time", "player_id", "stage_id", "active_type"}));
    EXPECT_EQ(begins[0]["stage_id"], "a1");
    EXPECT_EQ(begins[0]["active_type"], "0");
    h.BackKey();
    h.StepFrames(2);
    EXPECT_TRUE(DetailOpen()) << "the back key is forbidden while the fight starts";
    EXPECT_FALSE(Open("BattleUiPage"));

    server->ReleaseHeld();
    SettleAll();
    EXPECT_TRUE(ui->Manager().CheckUiExistInStack("BattleUiPage"));
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Battle);
    EXPECT_EQ(fights, (std::vector<std::string>{"a1 12 seed 9 v1"}));
    EXPECT_TRUE(MaskShown()) << "until the battle has started";
    EXPECT_TRUE(DetailOpen());

    BattleViewEventListener::BattleHasStart = true;
    SettleAll();
    EXPECT_FALSE(MaskShown());
    EXPECT_FALSE(DetailOpen());
    EXPECT_EQ(GveMapViewManager::CameraMoveToTarget, CameraMoveToTarget::Null);
    EXPECT_EQ(SentOf("unlock_gve_stage").size(), 0u);
}

// The enemy rows: the waves' monsters with their remaining health out of their total, the wave tip following
// the list's page, and the stage buff in its panel and float.
TEST_F(GveStageDetailTest, TheWavesTheirTipAndTheStageBuffShow) {
    Enter();
    OpenDetail();
    GveStageDetailModelView& model = Detail()->ModelView();
    EXPECT_EQ(model.MonsterList, (std::vector<std::string>{"boss", "imp", "ghost"}));
    EXPECT_EQ(model.EnemySkillLevel, 6);
    EXPECT_EQ(model.StageSkillId, "sk_buff");
    EXPECT_EQ(TextOf(C("WaveTip")), "Wave 1/1 of 2");
    EXPECT_EQ(TextOf(C("EnemyPower")), "777");
    EXPECT_EQ(TextOf(C("Score")), "120");
    SpecialScrollRect::MoveToNextIndexEvent.Invoke(Detail()->ScrollRect.Get(), 1, true);
    EXPECT_EQ(TextOf(C("WaveTip")), "Wave 2/2 of 2");
    SpecialScrollRect::MoveToNextIndexEvent.Invoke(nullptr, 0, true);
    EXPECT_EQ(TextOf(C("WaveTip")), "Wave 2/2 of 2") << "another list's page";

    EXPECT_TRUE(Shown(C("Buff")));
    EXPECT_EQ(TextOf(C("Buff/Name")), "Fury");
    h.StepFrames(2);
    EXPECT_EQ(SpriteOf(C("Buff/Icon")), "Skill/Sprites/Buff");

    // The wave rows: boss at 600 of 1000, imp dead at 0 of 0, the missing monster without image or data.
    h.StepFrames(3);
    const std::vector<engine::Node*> cards = MonsterCards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(TextOf(cards[0]->Find("HpText")), "600");
    EXPECT_FLOAT_EQ(cards[0]->Find("Hp")->GetComponent<engine::Image>()->fillAmount, 0.6f);
    EXPECT_FALSE(Shown(cards[0]->Find("Dead")));
    EXPECT_EQ(TextOf(cards[0]->Find("Name")), "Boss");
    EXPECT_FLOAT_EQ(cards[1]->Find("Hp")->GetComponent<engine::Image>()->fillAmount, 0.0f) << "a total of 0";
    EXPECT_TRUE(Shown(cards[1]->Find("Dead")));
    EXPECT_EQ(cards[1]->Find("Monster")->GetComponent<engine::Image>()->material->name, "UiGray");
    EXPECT_EQ(SpriteOf(cards[2]->Find("Monster")), "");
    EXPECT_EQ(TextOf(cards[2]->Find("HpText")), "");
}

TEST_F(GveStageDetailTest, WithoutAStageBuffThePanelHides) {
    Enter();
    OpenDetail("a2", LockReply("a2", Status::Selection));
    EXPECT_FALSE(Shown(C("Buff")));
    EXPECT_EQ(Detail()->ModelView().StageSkillId, "");
}

// The tips: a press on an enemy card describes that monster with its active skill at the stage's boss skill
// level; a press on the stage buff names the buff with its description at level 1. The team power shows only
// with the content, so no placeholder ever reads before the slots are known.
TEST_F(GveStageDetailTest, TheEnemyAndBuffTipsDescribeTheirMonsterAndSkill) {
    testsupport::PutFloatTipTemplates(h);
    h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
    LoadingItemBase::AllCompleteEvent.Invoke();  // the tips load once loading ends
    Json rage = testsupport::SkillRow("sk_rage", std::vector<std::string>{});
    rage["display_name"] = "rage_name";
    rage["description"] = "rage_desc";
    rage["variable_count"] = 1;
    rage["variable_formula"] = Json::array({"SkillLevel * 10"});
    data.Add("Skill", rage);
    Json rager = testsupport::MonsterRow("rager", ElementEnum::Red, 1);
    rager["display_name"] = "rager_name";
    rager["active_skill"] = "sk_rage";
    data.Add("Monster", rager);
    data.Add("HeroAttributes", Json{{"id", "attr_monster"},
                                    {"name", "attr_monster"},
                                    {"attr_formulas", Json::array({Json::array({"80 + level * 5", "40 + level", "800"})})}});
    I18N::AddPlainSource("rager_name=Rager\nrage_name=Rage\nrage_desc=Deals {0}\n", I18N::Dictionary());
    Enter();
    HoldNext("gve_stage_lock");
    server->Reply("gve_stage_lock",
                  LockReply("a1", Status::Selection, "p1",
                            Json{{"monsters", R"([["f1", ["rager", "boss"], [3, 4]]])"},
                                 {"monster_hps", R"([["f1", [5, 5]]])"},
                                 {"total_monster_hps", R"([["f1", [5, 5]]])"}}));
    ui->Manager().ShowUi(kDetail, std::make_shared<GveStageDetailViewIps>("g1", "s1", "p1", "a1"));
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    h.StepFrames(2);
    EXPECT_FALSE(Shown(C("TeamPower"))) << "waiting: the content and its power are hidden";
    server->ReleaseHeld();
    SettleAll();
    EXPECT_TRUE(Shown(C("TeamPower")));
    EXPECT_NE(TextOf(C("TeamPower")), "???");
    h.StepSeconds(0.3);  // the cards' fade-in

    auto tip = [](const std::string& panel) -> std::pair<std::string, std::string> {
        engine::Node* node = UiLayer::GetUiNode(panel);
        if (!node || !node->ActiveInHierarchy()) return {"(hidden)", ""};
        auto* view = node->GetComponent<FloatView>();
        return {view->Name->text, view->Desc->GetNode()->ActiveSelf() ? view->Desc->text : "(no desc)"};
    };
    const std::vector<engine::Node*> cards = MonsterCards();
    ASSERT_EQ(cards.size(), 2u);
    TapAt(cards[0]->Find("Details"));
    EXPECT_EQ(tip("MonsterFloatView"), (std::pair<std::string, std::string>{"Rager", "Rage\nDeals 60"}))
        << "cb1's boss skill level 6";
    TapAt(C("Buff/Icon"));
    EXPECT_EQ(tip("NormalFloatView"), (std::pair<std::string, std::string>{"Fury", "Enemies rage"}));
}

// A killed stage shows every enemy dead; sprites that must load fade the card in over 0.2 s, cached ones show at
// once, and a sprite that fails to load does not keep the card hidden.
TEST_F(GveStageDetailTest, EnemyCardsFadeInOnlyWhenTheirSpritesLoadAndNeverStayHidden) {
    Enter();
    h.Hold("Monster/Sprites/Boss");
    h.Fail("Monster/Sprites/Imp");
    OpenDetail("a1", LockReply("a1", Status::Killed, "p9"));
    h.StepFrames(3);
    std::vector<engine::Node*> cards = MonsterCards();
    ASSERT_EQ(cards.size(), 3u);
    auto alpha = [](engine::Node* card) { return card->GetComponent<engine::CanvasGroup>()->alpha; };
    EXPECT_EQ(alpha(cards[0]), 0.0f) << "the boss's sprite still loads";
    EXPECT_TRUE(Shown(cards[1]->Find("Dead"))) << "a failed sprite counts as done";
    h.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(alpha(cards[1]), 1.0f);
    EXPECT_EQ(alpha(cards[0]), 0.0f);
    EXPECT_EQ(TextOf(cards[0]->Find("HpText")), "") << "filled once loaded";
    h.Unhold("Monster/Sprites/Boss");
    h.StepFrames(2);
    EXPECT_EQ(TextOf(cards[0]->Find("HpText")), "0") << "a killed stage's enemies are dead";
    EXPECT_LT(alpha(cards[0]), 1.0f);
    h.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(alpha(cards[0]), 1.0f);

    // Opened again with the boss's sprite kept loaded: the card shows at once without a fade.
    ResourceUnit<engine::Sprite> kept("Monster/Sprites/Boss", nullptr, AssetBundleManager::UnloadEnum::NotAuto);
    kept.Load();
    h.StepFrames(2);
    ASSERT_TRUE(kept.Loaded);
    Detail()->CloseMethod();
    h.StepFrames(2);
    OpenDetail("a1", LockReply("a1", Status::Selection));
    cards = MonsterCards();
    ASSERT_FALSE(cards.empty());
    EXPECT_FLOAT_EQ(alpha(cards[0]), 1.0f);
    EXPECT_EQ(SpriteOf(cards[0]->Find("Monster")), "Monster/Sprites/Boss");
}

// The hero cards: the equipment lock below the unlock level, else the equipment power; the grow-star hero's
// frames reach its ceiling and its lit stars its grow star.
class GveHeroCardTest : public GveStageDetailTest, public ::testing::WithParamInterface<int> {
protected:
    std::string Stars(int slot, const char* part) {
        std::string shown;
        for (int i = 0; i < 5; ++i)
            shown += Shown(Card(slot)->Find("Info/Stars/S" + std::to_string(i) + "/" + part)) ? "1" : "0";
        return shown;
    }
};

TEST_P(GveHeroCardTest, HeroCardsShowTheirStarsAndTheEquipmentLockOrPower) {
    const int level = GetParam();
    Enter(Json{{"0", "h1"}, {"1", "h2"}}, 3, 25, 0, level);
    OpenDetail();
    h.StepFrames(3);
    ASSERT_NE(Card(1), nullptr);
    EXPECT_EQ(Shown(Card(0)->Find("Equipment/Lock")), level < 5);
    EXPECT_EQ(Shown(Card(0)->Find("Equipment/Unlock")), level >= 5);
    if (level >= 5) {
        EXPECT_EQ(TextOf(Card(0)->Find("Equipment/Unlock/Power")), "0");
    }
    EXPECT_EQ(TextOf(Card(0)->Find("Info/Level")), "7");
    // 4 stars, grow star 41: the ceiling 42 frames four, four lit.
    EXPECT_EQ(Stars(0, "Frame"), "11110");
    EXPECT_EQ(Stars(0, "Lit"), "11110");
    // 5 stars, grow star 53: the ceiling 60 frames every slot, five lit.
    EXPECT_EQ(Stars(1, "Frame"), "11111");
    EXPECT_EQ(Stars(1, "Lit"), "11111");
}

INSTANTIATE_TEST_SUITE_P(PlayerLevels, GveHeroCardTest, ::testing::Values(4, 10));

// The records pop-up asks on every opening and lists the reply's records in order with their age, the boss and
// the recorded team; no records shows the empty note.
TEST_F(GveStageDetailTest, TheRecordsPopupListsEachOpeningsReply) {
    Enter();
    OpenDetail();
    alliance->GveData["g1"].FindStage("a1")->MonsterId = "boss";
    Json team = {{"teams", {{"heroes", {{"0", "x1"}, {"2", "x2"}}}}},
                 {"heroes",
                  {{"x1", {{"id", "x1"}, {"base_id", "red"}, {"level", 2}}},
                   {"x2", {{"id", "x2"}, {"base_id", "blue"}, {"level", 3}}}}},
                 {"troops", Json::object()},
                 {"equipments", Json::object()}};
    auto record = [&](const std::string& name, int64_t age) {
        return Json{{"stage_id", "a1"}, {"player_id", "p" + name}, {"time", Now() - age}, {"is_win", false},
                    {"damage", 500},    {"show_team", team.dump()},  {"kill_num", 2},         {"id", "r" + name},
                    {"avatar", ""},     {"nickname", name},          {"level", 9}};
    };
    server->Reply("get_gve_stage_record", Json{{"records", Json::array({record("Ann", 60), record("Bob", 61)})}});
    TakeRequests();
    TapAt(C("Record"));
    SettleAll();
    EXPECT_EQ(TakeRequests(), Trace({R"(get_gve_stage_record {"player_id":"p1","active_type":"0","stage_id":"a1"})"}));
    engine::Node* popup = ui->Layer(UiLayerEnum::Popup)->Find(GveBattleRecordPopupView::Name);
    ASSERT_NE(popup, nullptr);
    std::vector<engine::Node*> rows;
    for (engine::Node* row : popup->Find("Frame/List/Content")->Children())
        if (row->ActiveSelf()) rows.push_back(row);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(Shown(popup->Find("Frame/NoRecord")));
    EXPECT_EQ(TextOf(rows[0]->Find("Name")), "Ann");
    EXPECT_EQ(TextOf(rows[0]->Find("Title")), "now");
    EXPECT_EQ(TextOf(rows[1]->Find("Title")), Foundation::Utility::SecondsFormat(61, 1) + " ago");
    EXPECT_EQ(TextOf(rows[1]->Find("Damage")), "500");
    EXPECT_EQ(TextOf(rows[1]->Find("Kills")), "2");
    h.StepFrames(2);
    EXPECT_EQ(SpriteOf(rows[0]->Find("Enemy")), "Monster/Sprites/Boss");
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(Shown(rows[0]->Find("Team/S" + std::to_string(slot) + "/Hero")), slot == 0 || slot == 2) << slot;

    // Opened again: asked again; no records this time.
    Screen<GveBattleRecordPopupView>(UiLayerEnum::Popup, GveBattleRecordPopupView::Name)->CloseMethod();
    h.StepFrames(2);
    server->Reply("get_gve_stage_record", Json{{"records", Json::array()}});
    TapAt(C("Record"));
    SettleAll();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"get_gve_stage_record"}));
    EXPECT_TRUE(Shown(popup->Find("Frame/NoRecord")));
    for (engine::Node* row : popup->Find("Frame/List/Content")->Children()) EXPECT_FALSE(row->ActiveSelf());
}

// The energy pop-up: one purchase's energy, the purchases left and the next price; the purchase goes out and the
// pop-up closes at once; a short price opens the gem dialogue and sends nothing; all purchases used, the button
// cannot be pressed; past the price list the price reads 0 and the purchase is sent.
struct EnergyCase {
    const char* name;
    int bought;
    int gems;
    std::string left;
    std::string price;
    bool clickable;
    bool sent;
};

class GveEnergyPopupTest : public GveStageDetailTest, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(GveEnergyPopupTest, TheEnergyPopupBuysWhilePurchasesAndGemsLast) {
    const EnergyCase& c = GetParam();
    Enter(Json{{"0", "h1"}}, 0, c.gems, c.bought);
    OpenDetail();
    TapAt(C("Buy"));
    h.StepFrames(2);
    auto* popup = Screen<RecoveryGveEnergyCheckPopupView>(UiLayerEnum::Popup, RecoveryGveEnergyCheckPopupView::Name);
    ASSERT_NE(popup, nullptr);
    engine::Node* root = popup->GetNode();
    EXPECT_EQ(TextOf(root->Find("Frame/Desc")), "Restores 2");
    EXPECT_EQ(TextOf(root->Find("Frame/Left")), c.left);
    EXPECT_EQ(TextOf(root->Find("Frame/Price")), c.price);
    EXPECT_EQ(root->Find("Frame/Buy")->GetComponent<engine::Button>()->interactable, c.clickable);
    TakeRequests();
    server->Reply("buy_gve_fight_times", Json{{"gve_energy", 2}, {"gve_buy_times", c.bought + 1}});
    if (c.clickable) TapAt(root->Find("Frame/Buy"));
    SettleAll();
    EXPECT_EQ(Sent(), c.sent ? std::vector<std::string>{"buy_gve_fight_times"} : std::vector<std::string>{});
    EXPECT_EQ(root->ActiveInHierarchy(), !c.sent);
    EXPECT_EQ(Open("CommonDialogue"), c.clickable && !c.sent) << "the gem dialogue";
    if (c.sent) {
        EXPECT_EQ(TextOf(C("Energy")), "2") << "the detail redraws on the energy change";
    }
}

INSTANTIATE_TEST_SUITE_P(Purchases, GveEnergyPopupTest,
                         ::testing::Values(EnergyCase{"First", 0, 25, "3", "10", true, true},
                                           EnergyCase{"ShortOfGems", 1, 25, "2", "40", true, false},
                                           EnergyCase{"PastThePriceList", 2, 0, "1", "0", true, true},
                                           EnergyCase{"AllUsed", 3, 25, "0", "0", false, false}),
                         [](const ::testing::TestParamInfo<EnergyCase>& info) { return std::string(info.param.name); });

// The development server answers the detail's commands for a sample stage.
TEST_F(GveStageDetailTest, TheDevelopmentServerLocksTheSampleStageForTheAskingPlayer) {
    Enter();
    testsupport::GveMapAnswers::Serve(*server);
    ui->Manager().ShowUi(kDetail, std::make_shared<GveStageDetailViewIps>("g1", "s1", "p1", "a1"));
    SettleAll();
    EXPECT_EQ(Panels(), (std::vector<std::string>{"Content", "MyselfLock"}));
    EXPECT_EQ(Detail()->ModelView().GveStageData->PlayerId, "p1");
    EXPECT_EQ(Detail()->ModelView().MonsterList, (std::vector<std::string>{"mon_slime"}));
    TapAt(D("Frame/Close"));
    SettleAll();
    EXPECT_EQ(SentOf("unlock_gve_stage").size(), 1u);
}

}  // namespace gve_stage_detail_test

}  // namespace alliance_screens_test
