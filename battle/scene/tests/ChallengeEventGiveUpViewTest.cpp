// The give-up page of a lost challenge-event fight, driven by taps over a UI built in code: its revive button by
// the next revive's cost, giving up by button or back key, the revive through the gem confirmation or the
// gem-shortage dialogue, and the revive command's local success.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/PveReviveConsumeGemCommand.h"
#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/tests/BattleSetupFixture.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/scene/ChallengeEventGiveUpView.h"
#include "foundation/I18N.h"
#include "net/AbstractCommand.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/BuildingParams.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using Json = nlohmann::json;

Json RefTo(const std::string& path) { return Json{{"ref", path}}; }

Json Control(const std::string& name, Json components, Json children, float y) {
    return Json{{"name", name},
                {"rect", {{"anchoredPosition", {0, y}}, {"sizeDelta", {300, 100}}}},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}

// A battle whose revives cost 20, 150 and then 151 gems, and the give-up page on a template with its give-up
// button and its revive cost button; the gem confirmation and the common dialogue are test screens.
class GiveUpPageTest : public battletest::BattleSetupFixture {
protected:
    void SetUp() override {
        ResetStatics();
        Settings.PveReviveGemCosts = {20, 150, 151};
        Load();
        Install(Param(4242));
        Hold(500);
        RegisterUiWidgetTypes();
        ChallengeEventGiveUpView::RegisterType();
        I18N::Dictionary()["ui_revive"] = "Revive";
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put("Common/Sprites/CommonIconAttr/AttrGem", "sprite");
        Json text = {{"type", "engine::Text"}};
        Json root = {
            {"name", ChallengeEventGiveUpView::Name},
            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
            {"components", Json::array({{{"type", "ChallengeEventGiveUpView"},
                                         {"fields",
                                          {{"GiveUpButton", RefTo("GiveUp#engine::Button")},
                                           {"ReviveButton", RefTo("Revive#CostButton")}}}}})},
            {"children",
             Json::array({Control("GiveUp", Json::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}}),
                                  Json::array(), -300),
                          Control("Revive",
                                  Json::array({{{"type", "engine::Image"}},
                                               {{"type", "engine::Button"}},
                                               {{"type", "CostButton"},
                                                {"fields",
                                                 {{"BuyBtn", RefTo("Revive#engine::Button")},
                                                  {"BtnText", RefTo("Revive/Label#engine::Text")},
                                                  {"CostResourceNum", RefTo("Revive/Num#engine::Text")}}}}}),
                                  Json::array({Control("Label", Json::array({text}), Json::array(), 0),
                                               Control("Num", Json::array({text}), Json::array(), 30)}),
                                  300)})}};
        h.Resources().Put(std::string(ScreenRegistry::Find(ChallengeEventGiveUpView::Name)->path),
                          Json{{"format", "template/1"}, {"root", root}}.dump());
        ui.AddScreenTemplate("BuildingConfirmCostGemView");
        ui.AddScreenTemplate("CommonDialogue");
        giveUp = ChallengeEventGiveUpView::GiveUpAction.Subscribe([this] { calls.push_back("give up"); });
        fightOn = BattleUiView::ContinueFight.Subscribe([this] { calls.push_back("continue"); });
        h.Step();
    }
    void TearDown() override {
        ResetStatics();
        I18N::Dictionary().clear();
        UserDataUpdateManager::UserDataInstance = nullptr;
        AnyDataChangeListener::EnterGameBefore = false;
        AssetBundleManager::ResetStaticFields();
    }
    static void ResetStatics() {
        ChallengeEventGiveUpView::ResetStaticFields();
        BattleUiView::ResetStaticFields();
        PveReviveConsumeGemCommand::ResetStaticFields();
    }
    void Hold(int64_t gems) {
        player =
            UserData::GetUserDataFromJson(Json{{"id", "p1"}, {"level", 5}, {"channel_gem", {{"free", gems}}}}.dump());
        UserDataUpdateManager::UserDataInstance = player;
    }
    // Opens the page at the battle's current revive count.
    ChallengeEventGiveUpView* Open() {
        ui.Manager().ShowUi(ChallengeEventGiveUpView::Name, {}, true, false, nullptr, nullptr, true);
        h.RunUntil([&] { return IsOpen(ChallengeEventGiveUpView::Name); }, 30);
        h.StepFrames(2);
        engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find(ChallengeEventGiveUpView::Name);
        return node ? node->GetComponent<ChallengeEventGiveUpView>() : nullptr;
    }
    bool IsOpen(const std::string& name) { return ui.Manager().CheckUiExistInStack(name); }
    static std::string Path(const std::string& control) {
        return std::string("UiCanvas/Popup/") + ChallengeEventGiveUpView::Name + "/" + control;
    }
    // The battle commands applied after the set-up.
    static std::vector<std::string> Applied() {
        std::vector<std::string> applied =
            AbstractBattleCommand::BattleData().EnsureCommandsRecorder().CommandStrings();
        if (!applied.empty()) applied.erase(applied.begin());
        return applied;
    }

    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    std::shared_ptr<UserData> player;
    std::vector<std::string> calls;
    Event<>::Subscription giveUp;
    Event<>::Subscription fightOn;
};

TEST_F(GiveUpPageTest, TheReviveButtonShowsForACostOfUpTo150Gems) {
    struct Case {
        int32_t reviveNumber;
        int32_t cost;
        bool shown;
    };
    for (const Case& c : {Case{0, 20, true}, Case{1, 150, true}, Case{2, 151, false}, Case{7, 151, false}}) {
        AbstractBattleCommand::BattleData().ReviveNumber = c.reviveNumber;
        ChallengeEventGiveUpView* page = Open();
        ASSERT_NE(page, nullptr) << c.reviveNumber;
        EXPECT_EQ(page->ModelView().NeedGems, c.cost) << c.reviveNumber;
        EXPECT_EQ(page->ReviveButton->GetNode()->ActiveSelf(), c.shown) << c.reviveNumber;
        EXPECT_EQ(page->ReviveButton->NeedNumber(), c.cost);
        EXPECT_EQ(page->ReviveButton->Resource(), PlayerResourceEnum::Gem);
        EXPECT_EQ(page->ReviveButton->BtnText->text, "Revive");
        page->CloseMethod();
        h.StepFrames(2);
    }
}

TEST_F(GiveUpPageTest, TheGiveUpButtonAndTheBackKeyBothGiveUpAndClose) {
    ASSERT_NE(Open(), nullptr);
    h.Tap(Path("GiveUp"));
    h.StepFrames(2);
    EXPECT_EQ(calls, std::vector<std::string>{"give up"});
    EXPECT_FALSE(IsOpen(ChallengeEventGiveUpView::Name));

    ASSERT_NE(Open(), nullptr);
    AnyDataChangeListener::EnterGameBefore = true;
    h.BackKey();
    h.StepFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"give up", "give up"}));
    EXPECT_FALSE(IsOpen(ChallengeEventGiveUpView::Name));
    EXPECT_TRUE(Applied().empty()) << "giving up is the gate view's to apply";
}

TEST_F(GiveUpPageTest, ARevivePaidFightsOnThroughTheGemConfirmationAndAShortfallOpensTheGemDialogue) {
    AbstractBattleCommand::BattleData().ReviveNumber = 1;
    ASSERT_NE(Open(), nullptr);
    h.Tap(Path("Revive"));
    h.RunUntil([&] { return IsOpen("BuildingConfirmCostGemView"); }, 30);
    EXPECT_EQ(calls, std::vector<std::string>{"continue"});
    ASSERT_NE(ui.Screen("BuildingConfirmCostGemView"), nullptr);
    auto param = std::dynamic_pointer_cast<ConfirmCostGemViewParam>(
        std::any_cast<std::shared_ptr<UiViewParam>>(ui.Screen("BuildingConfirmCostGemView")->LastParam));
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->UseView, UseView::OnFight);
    EXPECT_EQ(param->BuildingId, "");
    EXPECT_EQ(param->WantedType, WantedType::None);
    EXPECT_EQ(param->CostGem, 150);
    EXPECT_TRUE(IsOpen(ChallengeEventGiveUpView::Name)) << "the page stays beneath";
    ui.Manager().CloseUi("BuildingConfirmCostGemView");
    h.StepFrames(2);

    Hold(149);
    h.Tap(Path("Revive"));
    h.RunUntil([&] { return IsOpen("CommonDialogue"); }, 30);
    EXPECT_TRUE(IsOpen("CommonDialogue"));
    EXPECT_EQ(calls, std::vector<std::string>{"continue"}) << "no fighting on without the gems";
    EXPECT_TRUE(IsOpen(ChallengeEventGiveUpView::Name));
}

TEST_F(GiveUpPageTest, OnlyTheLocalSuccessOfReviveRevivesAndClosesThePage) {
    // Every hero has fallen after one revive; the battle's gem budget holds 20, short of the next 150.
    BattleData& battle = AbstractBattleCommand::BattleData();
    for (const auto& hero : AbstractBattleCommand::FightData().Heroes)
        if (hero) hero->SetHealth(0);
    battle.ReviveNumber = 1;
    battle.UserUseGemsNumberInLatestBattle = 20;
    ASSERT_NE(Open(), nullptr);
    std::vector<int32_t> failures;
    auto failed = AbstractCommand::ExecuteFailEvent.Subscribe(
        [&](AbstractCommand&, AbstractCommand::CommandExecuteEnum, int32_t code) { failures.push_back(code); });

    // Too few gems at the moment of the command: refused by its local check, nothing changes.
    Hold(100);
    PveReviveConsumeGemCommand::ReviveCount = 1;
    std::make_shared<PveReviveConsumeGemCommand>(1000, player)->Execute();
    h.StepFrames(2);
    EXPECT_EQ(failures, std::vector<int32_t>{PveReviveConsumeGemCommand::NotEnoughGemsCode});
    EXPECT_TRUE(IsOpen(ChallengeEventGiveUpView::Name)) << "the battle still waits for a decision";
    EXPECT_TRUE(Applied().empty());
    EXPECT_EQ(battle.UserUseGemsNumberInLatestBattle, 20);

    Hold(500);
    std::make_shared<PveReviveConsumeGemCommand>(1000, player)->Execute();
    h.StepFrames(2);
    EXPECT_EQ(failures, std::vector<int32_t>{PveReviveConsumeGemCommand::NotEnoughGemsCode}) << "the second passes";
    EXPECT_EQ(player->GetGem(), 350);
    // The cost joins the budget, so the revive can take it off again: the heroes are up and "R" is logged.
    EXPECT_EQ(Applied(), std::vector<std::string>{"R"});
    EXPECT_EQ(battle.UserUseGemsNumberInLatestBattle, 20);
    EXPECT_EQ(battle.ReviveNumber, 2);
    EXPECT_FALSE(IsOpen(ChallengeEventGiveUpView::Name));
}

}  // namespace
