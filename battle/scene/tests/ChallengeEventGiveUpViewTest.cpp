// The give-up page of a lost challenge-event fight, driven by taps over a UI built in code: its revive button by
// the next revive's cost, giving up by button or back key, the revive through the gem confirmation or the
// gem-shortage dialogue, and the revive command's local success.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/scene/tests/GiveUpPageFixture.h"

namespace {

using GiveUpPageTest = giveuptest::GiveUpPageFixture;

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
