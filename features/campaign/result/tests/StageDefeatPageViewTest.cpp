// The defeat page on the engine harness against the loopback game server: the revive's price and colour by
// the battle's revive count and the gems held, the revive through the gem confirmation and the revive
// command's local success, giving up with the fight-failed command and the reply it waits for, and where each
// button leads afterwards.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/PveFightCommand.h"
#include "battle/flow/PveReviveConsumeGemCommand.h"
#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/units/Attacker.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/scene/BattleSceneView.h"
#include "features/campaign/preview/tests/PreviewFixture.h"
#include "features/campaign/result/StageDefeatPageView.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/history/HistoryStageItemModelView.h"
#include "gamedata/records/events/GdsWanted.h"
#include "gamedata/settings/BattleSetting.h"
#include "net/CommonData.h"
#include "net/records/TeamData.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "testsupport/SettingRecords.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/BuildingParams.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/params/HeroParams.h"
#include "ui/respond/BattleRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace stage_defeat_page_view_test {

namespace {

using namespace preview_test;
using namespace std::chrono_literals;
using Texts = std::vector<std::string>;

Json Ref(const std::string& path) { return Json{{"ref", path}}; }
Json ButtonNode(const std::string& name, float x, float y) {
    return Json{{"name", name},
                {"rect", {{"anchoredPosition", {x, y}}, {"sizeDelta", {100, 60}}}},
                {"components", Json::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}})}};
}

std::string PageTemplate() {
    Json fields = {{"GiveUpButton", Ref("GiveUp#engine::Button")},
                   {"GoLevelupHeroButton", Ref("LevelUp#engine::Button")},
                   {"GoBreakThroughButton", Ref("BreakThrough#engine::Button")},
                   {"GoSummonButton", Ref("Summon#engine::Button")},
                   {"ReviveButton", Ref("Revive#engine::Button")},
                   {"NeedGems", Ref("Revive/Cost#engine::Text")},
                   {"ReFightButton", Ref("ReFight#engine::Button")}};
    Json revive = ButtonNode("Revive", 0, 300);
    revive["children"] = Json::array(
        {{{"name", "Cost"},
          {"components", Json::array({{{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}})}}});
    Json children = Json::array({ButtonNode("GiveUp", -400, -600), ButtonNode("LevelUp", -200, -600),
                                 ButtonNode("BreakThrough", 0, -600), ButtonNode("Summon", 200, -600),
                                 ButtonNode("ReFight", 400, -600), revive});
    return Json{{"format", "template/1"},
                {"root",
                 {{"name", StageDefeatPageView::Name},
                  {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                  {"components", Json::array({{{"type", "StageDefeatPageView"}, {"fields", fields}}})},
                  {"children", children}}}}
        .dump();
}

// A lost campaign fight of an empty battle whose revives cost 50, 100 and then 200 gems, a player holding
// gems on the loopback server, and the response routing that hears the fight-failed reply.
class StageDefeatPageViewTest : public PreviewFixture {
protected:
    void SetUp() override {
        PreviewFixture::SetUp();
        ResetStatics();
        data.Setting.BattleSetting = std::make_shared<BattleSetting>();
        testsupport::SetBasicBattleSettings(*data.Setting.BattleSetting);
        data.Setting.BattleSetting->PveReviveGemCosts = {50, 100, 200};
        data.AddEquipmentBasics();  // the battle log reads the equipment unlock
        data.Load();
        AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
        AbstractBattleCommand::FightData().FightType = FightType::Pve;
        AbstractBattleCommand::FightData().StageId = "s1";
        AbstractBattleCommand::FightData().ModesDataId = "me";
        AbstractBattleCommand::FightData().WaveCount = 2;  // the first of two waves, no hero standing: lost

        RegisterUiWidgetTypes();
        ui = std::make_unique<testsupport::UiFixture>(h);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put(std::string(ScreenRegistry::Find(StageDefeatPageView::Name)->path), PageTemplate());
        for (const char* screen :
             {"EditTeamPage", "QuestStageListView", "DailyQuestStageListView", "BookView", "BattleUiPage",
              "HeroListPage", "HeroDetailPage", "SummonView", "BuildingConfirmCostGemView", "CommonDialogue"})
            ui->AddScreenTemplate(screen);
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        InstallViewHelperHooks();
        RespondRoutes::Clear();
        RegisterBattleRespondRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        mask = ui->Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
        ui->Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
        Hold(500);
        CommonData::LastChallengeStageId = "s1";
        EditTeamPageModelView::ModesDataId = "me";
        SceneController::AfterSceneChangeEvent.Add(
            [this] { Record("scene " + std::to_string(static_cast<int>(SceneController::CurrentSceneState))); });
        continueFight = BattleUiView::ContinueFight.Subscribe([this] { Record("continue"); });
        h.Step();
    }
    void TearDown() override {
        SceneController::AfterSceneChangeEvent.Clear();
        RespondRoutes::Clear();
        continueFight.Reset();
        ResetStatics();
        ui.reset();
        AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
        AssetBundleManager::ResetStaticFields();
        PreviewFixture::TearDown();
    }
    static void ResetStatics() {
        Attacker::ResetStaticFields();
        BattleUiView::ResetStaticFields();
        BattleSceneView::ResetStaticFields();
        PveReviveConsumeGemCommand::ResetStaticFields();
        PveFightCommand::ResetStaticFields();
        CommonData::ResetStaticFields();
        EditTeamPageModelView::ResetStaticFields();
        HistoryStageItemModelView::ResetStaticFields();
        ViewRespondListener::ResetStaticFields();
    }
    void Hold(int64_t gems) { Player(R"("channel_gem": {"free": )" + std::to_string(gems) + "}"); }
    void Record(std::string entry) { events.push_back(std::move(entry)); }
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    StageDefeatPageView* Open(std::any param = std::pair{false, false}) {
        ui->Manager().ShowUi(StageDefeatPageView::Name, std::move(param));
        h.RunUntil([&] { return IsOpen(StageDefeatPageView::Name); }, 10);
        h.StepFrames(2);
        engine::Node* layer = ui->Layer(UiLayerEnum::Normal);
        engine::Node* node = layer ? layer->Find(StageDefeatPageView::Name) : nullptr;
        return node ? node->GetComponent<StageDefeatPageView>() : nullptr;
    }
    void Tap(const std::string& control) {
        h.Tap(std::string("UiCanvas/Normal/") + StageDefeatPageView::Name + "/" + control);
        h.Step();
    }
    bool IsOpen(const std::string& screen) { return ui->Manager().CheckUiExistInStack(screen); }
    void Close(const std::string& screen) {
        ui->Manager().CloseUi(screen);
        h.StepFrames(2);
    }
    bool Masked() { return mask->ActiveSelf(); }
    // The battle commands applied to the running battle.
    static Texts Applied() { return AbstractBattleCommand::BattleData().EnsureCommandsRecorder().CommandStrings(); }
    // Gives up by tapping the control and lets the reply arrive.
    void GiveUpBy(const std::string& control) {
        const size_t before = server.Requests().size();
        Tap(control);
        UntilAnswered(before + 1);
        h.StepFrames(3);
    }

    std::unique_ptr<testsupport::UiFixture> ui;
    engine::Node* mask = nullptr;
    std::vector<std::string> events;
    Event<>::Subscription continueFight;
};

TEST_F(StageDefeatPageViewTest, TheReviveCostRisesWithEachReviveAndIsGreenOnlyWhenTheGemsCoverIt) {
    struct Case {
        int32_t revives;
        int64_t gems;
        const char* cost;
        bool green;
        bool shown;
    };
    for (const Case& c :
         {Case{0, 50, "50", true, true}, Case{0, 49, "50", false, true}, Case{1, 500, "100", true, true},
          Case{2, 500, "200", true, false}, Case{5, 500, "200", true, false}}) {
        SCOPED_TRACE(std::to_string(c.revives) + " revives, " + std::to_string(c.gems) + " gems");
        Hold(c.gems);
        AbstractBattleCommand::BattleData().ReviveNumber = c.revives;
        StageDefeatPageView* page = Open();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->NeedGems->text, c.cost);
        EXPECT_EQ(page->NeedGems->color, c.green ? (engine::Color{0, 1, 0, 1}) : (engine::Color{1, 0, 0, 1}));
        EXPECT_EQ(page->ReviveButton->GetNode()->ActiveSelf(), c.shown);
        page->CloseMethod();
        h.StepFrames(2);
    }
}

TEST_F(StageDefeatPageViewTest, AReviveGoesThroughTheGemConfirmationAndItsLocalSuccessFightsOn) {
    Hold(50);
    ASSERT_NE(Open(), nullptr);
    Tap("Revive");
    h.StepFrames(3);
    EXPECT_EQ(Take(), Texts{"continue"});
    ASSERT_TRUE(IsOpen("BuildingConfirmCostGemView")) << "exactly the cost is enough";
    auto param = UiViewParam::ParamAs<ConfirmCostGemViewParam>(ui->Screen("BuildingConfirmCostGemView")->LastParam);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->UseView, UseView::OnFight);
    EXPECT_EQ(param->BuildingId, "");
    EXPECT_EQ(param->WantedType, WantedType::None);
    EXPECT_EQ(param->CostGem, 50);
    ui->Manager().CloseUi("BuildingConfirmCostGemView");
    h.StepFrames(2);

    Hold(49);
    Tap("Revive");
    h.StepFrames(3);
    EXPECT_EQ(Take(), Texts{"continue"});
    EXPECT_TRUE(IsOpen("CommonDialogue")) << "the gem shortage";
    EXPECT_FALSE(IsOpen("BuildingConfirmCostGemView"));
    ui->Manager().CloseUi("CommonDialogue");
    h.StepFrames(2);

    // What the confirmation executes: its local success reopens the battle and revives, the reply is not awaited.
    Hold(500);
    BattleData& battle = AbstractBattleCommand::BattleData();
    const size_t before = server.Requests().size();
    std::make_shared<PveReviveConsumeGemCommand>(1000, user)->Execute();
    h.StepFrames(3);
    EXPECT_TRUE(IsOpen("BattleUiPage"));
    EXPECT_FALSE(IsOpen(StageDefeatPageView::Name));
    // The cost went into the budget first, so the revive could take it out again.
    EXPECT_EQ(battle.UserUseGemsNumberInLatestBattle, 0);
    EXPECT_EQ(battle.ReviveNumber, 1);
    EXPECT_EQ(Applied(), Texts{"R"});
    UntilAnswered(before + 1);
    EXPECT_EQ(server.Requests().back().name, "revive");

    // The second revive of the battle costs the next price.
    ASSERT_NE(Open(), nullptr);
    Tap("Revive");
    h.StepFrames(3);
    param = UiViewParam::ParamAs<ConfirmCostGemViewParam>(ui->Screen("BuildingConfirmCostGemView")->LastParam);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->CostGem, 100);
}

TEST_F(StageDefeatPageViewTest, GivingUpWaitsBehindTheMaskForTheReplyThenLeavesByKind) {
    // The campaign stage, held at the server until looked at.
    server.AddFault(testsupport::GameServer::Fault(testsupport::GameServer::FaultKind::Hold, 1, "fight_failed"));
    ASSERT_NE(Open(), nullptr);
    Tap("GiveUp");
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() >= 1; }, 10s));
    h.StepFrames(3);
    EXPECT_TRUE(Masked());
    EXPECT_TRUE(IsOpen(StageDefeatPageView::Name)) << "waiting for the reply";
    ASSERT_EQ(server.Requests().back().name, "fight_failed");
    EXPECT_EQ(server.Requests().back().parameters["log"]["StageId"], "s1");
    EXPECT_EQ(Take(), Texts{});
    EXPECT_EQ(server.ReleaseHeld(), 1u);
    ASSERT_TRUE(h.RunUntilExternal([&] { return !IsOpen(StageDefeatPageView::Name); }, 10s));
    EXPECT_FALSE(Masked());
    EXPECT_EQ(Take(), Texts{"scene 1"}) << "the map";

    struct Case {
        const char* what;
        std::any param;
        EditTeamPageModeEnum mode;
        Texts scenes;
        const char* screen;
    };
    const Case cases[] = {
        {"quest", std::pair{true, false}, EditTeamPageModeEnum::QuestTeam, {"scene 0"}, "QuestStageListView"},
        {"daily quest", std::pair{true, true}, EditTeamPageModeEnum::QuestTeam, {"scene 0"}, "DailyQuestStageListView"},
        {"quest, from-quest flag alone", true, EditTeamPageModeEnum::QuestTeam, {"scene 0"}, "QuestStageListView"},
        {"history", std::pair{false, false}, EditTeamPageModeEnum::HistoryTeam, {"scene 1", "scene 0"}, "BookView"},
    };
    HistoryStageItemModelView::SelectProvinceIndex = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditTeamPageModelView::EditTeamPageModeEnum = c.mode;
        ASSERT_NE(Open(c.param), nullptr);
        GiveUpBy("GiveUp");
        EXPECT_FALSE(IsOpen(StageDefeatPageView::Name));
        EXPECT_EQ(Take(), c.scenes);
        EXPECT_TRUE(IsOpen(c.screen));
        ui->Manager().PopUi(c.screen, UiLayerEnum::Normal);
        h.StepFrames(2);
    }
    const std::any& book = ui->Screen("BookView")->LastParam;
    ASSERT_NE(std::any_cast<int32_t>(&book), nullptr);
    EXPECT_EQ(std::any_cast<int32_t>(book), 2);
}

TEST_F(StageDefeatPageViewTest, BackKeysWhileTheReplyIsAwaitedGiveTheFightUpOnce) {
    server.AddFault(testsupport::GameServer::Fault(testsupport::GameServer::FaultKind::Hold, 1, "fight_failed"));
    ASSERT_NE(Open(), nullptr);
    AnyDataChangeListener::EnterGameBefore = true;  // the back key acts only in the game
    const size_t before = server.Requests().size();
    h.BackKey();
    h.StepFrames(2);
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() >= 1; }, 10s));
    h.BackKey();
    h.StepFrames(2);
    Tap("Summon");  // lands on the mask
    h.BackKey();
    h.StepFrames(5);
    EXPECT_TRUE(Masked());
    EXPECT_TRUE(IsOpen(StageDefeatPageView::Name));
    EXPECT_EQ(server.Requests().size(), before + 1);
    EXPECT_EQ(server.ReleaseHeld(), 1u);
    ASSERT_TRUE(h.RunUntilExternal([&] { return !IsOpen(StageDefeatPageView::Name); }, 10s));
    h.StepFrames(5);
    EXPECT_EQ(server.Requests().size(), before + 1) << "one \"fight_failed\" for one lost fight";
    EXPECT_EQ(server.Requests().back().name, "fight_failed");
    EXPECT_EQ(Take(), Texts{"scene 1"}) << "the page leaves once, for the map";
    EXPECT_FALSE(IsOpen("SummonView"));
    EXPECT_FALSE(Masked());
}

TEST_F(StageDefeatPageViewTest, TheOtherButtonsGiveUpAndThenOpenWhatTheyName) {
    auto team = std::make_shared<TeamData>();
    team->Heroes.insert_or_assign("3", "h3");
    team->Heroes.insert_or_assign("x", "hx");
    team->Heroes.insert_or_assign("1", "h1");
    team->Heroes.insert_or_assign("10", "h10");
    CommonData::InBattleTeam = team;

    ASSERT_NE(Open(), nullptr);
    GiveUpBy("BreakThrough");
    ASSERT_TRUE(IsOpen("HeroDetailPage"));
    auto detail = UiViewParam::ParamAs<HeroDetailPageViewIps>(ui->Screen("HeroDetailPage")->LastParam);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->HeroId, "h1") << "positions compare as numbers; a position that is none is skipped";
    Close("HeroDetailPage");

    ASSERT_NE(Open(), nullptr);
    GiveUpBy("LevelUp");
    ASSERT_TRUE(IsOpen("HeroListPage"));
    const auto* kind = std::any_cast<HeroListPageType>(&ui->Screen("HeroListPage")->LastParam);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(*kind, HeroListPageType::Hero);
    Close("HeroListPage");

    ASSERT_NE(Open(), nullptr);
    GiveUpBy("Summon");
    EXPECT_TRUE(IsOpen("SummonView"));
    Close("SummonView");

    // Fight again reopens the team editor for the lost stage once the reply is in.
    ASSERT_NE(Open(), nullptr);
    GiveUpBy("ReFight");
    ASSERT_TRUE(IsOpen("EditTeamPage"));
    auto editor = UiViewParam::ParamAs<EditTeamPageParam>(ui->Screen("EditTeamPage")->LastParam);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->StageId, "s1");
    EXPECT_EQ(editor->ModesDataId, "me");
    EXPECT_EQ(editor->TeamId, "0");
    Close("EditTeamPage");

    // An empty team opens no detail page.
    CommonData::InBattleTeam = std::make_shared<TeamData>();
    ASSERT_NE(Open(), nullptr);
    GiveUpBy("BreakThrough");
    EXPECT_FALSE(IsOpen("HeroDetailPage"));
    EXPECT_FALSE(IsOpen(StageDefeatPageView::Name));
}

TEST_F(StageDefeatPageViewTest, ARefusedReplyStillLeavesAndAReplayFromALogAddressSendsNothing) {
    server.Reply("fight_failed", Json{{"status", 1234}});
    ASSERT_NE(Open(), nullptr);
    GiveUpBy("GiveUp");
    EXPECT_FALSE(IsOpen(StageDefeatPageView::Name));
    EXPECT_FALSE(Masked());
    EXPECT_EQ(Take(), Texts{"scene 1"});

    BattleSceneView::BattleLogUrl = "https://logs/1";
    ASSERT_NE(Open(), nullptr);
    const size_t before = server.Requests().size();
    AnyDataChangeListener::EnterGameBefore = true;  // the back key acts only in the game
    h.BackKey();
    h.StepFrames(5);
    EXPECT_EQ(server.Requests().size(), before);
    EXPECT_TRUE(Masked()) << "the mask shows all the same";
    EXPECT_TRUE(IsOpen(StageDefeatPageView::Name));
}

}  // namespace

}  // namespace stage_defeat_page_view_test
