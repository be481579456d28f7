// The lucky loot opening as the bag opens it: the openings chosen, "open_conditional_loot" sent, the loop
// animation held for a second of server time, the reveals of new heroes then troops one after another, the
// reward pop-up at the end, the skip, the description tips, and the refused and box cases.

#include <gtest/gtest.h>

#include "features/equipment/bag/BagPageItemCard.h"
#include "features/equipment/bag/tests/BagFixture.h"
#include "net/BagCommands.h"
#include "ui/dialogues/LuckyItemFloatViewParam.h"
#include "ui/widgets/FloatView.h"

namespace {

using namespace bag_test;

class LuckyLootTest : public BagFixture {
protected:
    void Tap(const std::string& control) { TapPopup(BagUseLuckyLoot::Name, control); }
    bool Shown(const std::string& control) {
        engine::Node* node = LuckyLoot()->GetNode()->Find(control);
        return node && node->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& control) {
        return LuckyLoot()->GetNode()->Find(control)->GetComponent<engine::Text>()->text;
    }
    // The reveal screen's parameter while it is open, as "<design id>/<status>".
    std::string Reveal() {
        if (!IsOpen(CollectHeroTroopShowView::Name)) return "";
        const auto* param =
            std::any_cast<CollectHeroTroopShowParam>(&Screen(CollectHeroTroopShowView::Name)->LastParam);
        return param ? param->first + "/" + std::to_string(static_cast<int32_t>(param->second)) : "?";
    }
    // Closes the open reveal as the reveal screen does: the close, then its close callback.
    void CloseReveal() {
        ui.Manager().CloseUi(CollectHeroTroopShowView::Name);
        h.StepFrames(2);
        CollectHeroTroopShowView::ViewCloseAction.Invoke();
        h.StepFrames(3);
    }
    void ReplyWith(Json heroes, Json troops) {
        server.Reply("open_conditional_loot",
                     Json{{"yield_result", R"([["u", ["p-gem", 5]]])"}, {"heroes", heroes}, {"troops", troops}});
    }
    // The filled state: counts and description shown, no loop, background close working.
    void ExpectFilled(const std::string& what) {
        EXPECT_TRUE(Shown("Bottom")) << what;
        EXPECT_TRUE(Shown("DescButton")) << what;
        EXPECT_TRUE(Shown("UseDesc")) << what;
        EXPECT_FALSE(Shown("Loop")) << what;
        EXPECT_TRUE(LuckyLoot()->BgCloseNode->interactable) << what;
        EXPECT_FALSE(LuckyLoot()->GetNode()->Find("Box")->GetComponent<engine::Animator>()->Enabled()) << what;
    }
};

TEST_F(LuckyLootTest, EveryPossibleOpeningIsChosenAtFirstAndTheCountButtonsStayWithinOneAndThatNumber) {
    Hold({{"frag", 7, 1}});
    BagUseLuckyLoot* loot = OpenLuckyLoot("frag", LuckyLootUseType::LuckyLoot, 7);
    ASSERT_TRUE(loot);
    EXPECT_EQ(TextOf("Bottom/Held"), "7");
    EXPECT_EQ(TextOf("Bottom/Openings"), "2") << "7 pieces of 3 each";
    EXPECT_EQ(TextOf("Bottom/Chosen"), "2");
    EXPECT_EQ(TextOf("Use/Label"), "Open all");
    EXPECT_EQ(TextOf("Name"), "Lucky shard");
    EXPECT_EQ(TextOf("UseDesc"), "Opens with 3 shards");
    EXPECT_TRUE(loot->UseButton->interactable);
    EXPECT_FALSE(Shown("Skip"));
    EXPECT_FALSE(Shown("Cast"));
    ASSERT_NE(loot->GetNode()->Find("Box/Standby (Copy)"), nullptr) << "the standby box";
    EXPECT_EQ(loot->GetNode()->Find("Box")->GetComponent<engine::Image>()->sprite.address, "Icons/frag");

    // Another opener's reveal closing, or another opening's reply, leaves the filled pop-up alone.
    CollectHeroTroopShowView::ViewCloseAction.Invoke();
    ViewRespondListener::BagItemLuckyLootSuccess.Invoke(std::make_shared<LuckyLootReturn>());
    h.StepFrames(3);
    EXPECT_TRUE(IsOpen(BagUseLuckyLoot::Name));
    EXPECT_FALSE(Shown("Skip"));

    const std::pair<const char*, const char*> taps[] = {{"Bottom/Remove", "1"},
                                                        {"Bottom/Remove", "1"},
                                                        {"Bottom/Add", "2"},
                                                        {"Bottom/Add", "2"},
                                                        {"Bottom/Remove", "1"}};
    for (const auto& [control, chosen] : taps) {
        Tap(control);
        EXPECT_EQ(TextOf("Bottom/Chosen"), chosen) << control;
    }
    EXPECT_EQ(TextOf("Use/Label"), "Open");
    EXPECT_TRUE(sounds.empty()) << "the count buttons play no sound";

    const size_t mark = Mark();
    Tap("Use");
    Answered(mark);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].name, "open_conditional_loot");
    EXPECT_EQ(Requests()[0].parameters["item_id"], "frag");
    EXPECT_EQ(Requests()[0].parameters["item_num"], 1);
    EXPECT_EQ(user->GetItemCountByItemId("frag"), 4);

    // Fewer pieces than one opening: the use button does not act.
    loot->CloseMethod();
    h.StepFrames(2);
    loot = OpenLuckyLoot("frag", LuckyLootUseType::LuckyLoot, 2);
    ASSERT_TRUE(loot);
    EXPECT_EQ(TextOf("Bottom/Openings"), "0");
    EXPECT_FALSE(loot->UseButton->interactable);
}

TEST_F(LuckyLootTest, TheLoopRunsASecondOfServerTimeThenHeroesAndTroopsAreRevealedInTurnAndTheRewardPopupEnds) {
    Hold({{"frag", 7, 1}});
    ReplyWith(Json{{"nh1", "hero_a"}, {"nh2", "hero_b"}}, Json{{"nt1", "troop_a"}});
    BagView* bag = OpenBag(PageType::FragmentItem);
    ASSERT_TRUE(bag);
    TapCard("frag", "Use");
    h.StepFrames(4);
    ASSERT_TRUE(LuckyLoot());

    const size_t mark = Mark();
    Tap("Use");
    EXPECT_TRUE(Shown("Loop"));
    EXPECT_NE(LuckyLoot()->GetNode()->Find("Loop/Opening (Copy)"), nullptr);
    EXPECT_FALSE(Shown("Bottom"));
    EXPECT_FALSE(Shown("DescButton"));
    EXPECT_FALSE(Shown("Desc"));
    EXPECT_FALSE(LuckyLoot()->BgCloseNode->interactable) << "no closing while the box opens";
    EXPECT_TRUE(LuckyLoot()->GetNode()->Find("Box")->GetComponent<engine::Animator>()->Enabled());

    Answered(mark);
    EXPECT_TRUE(Shown("Skip"));
    EXPECT_EQ(Requests()[0].parameters["item_num"], 2);
    // The bag heard the opening: its card shows the pieces left, and no reward pop-up of its own.
    ASSERT_TRUE(Card("frag"));
    EXPECT_EQ(Card("frag")->OwnNumText->text, "1");
    EXPECT_FALSE(IsOpen("CommonReceivePopupView"));

    // The reply came within the first second: the loop goes on until the server clock moves on.
    h.StepSeconds(2);
    EXPECT_TRUE(Shown("Loop"));
    EXPECT_FALSE(Shown("Cast"));
    EXPECT_EQ(Reveal(), "");
    UserDataUpdateManager::Time = 1001;
    h.StepFrames(2);
    EXPECT_TRUE(Shown("Cast"));
    EXPECT_NE(LuckyLoot()->GetNode()->Find("Cast/Opened (Copy)"), nullptr);
    h.StepSeconds(0.3);
    EXPECT_FALSE(Shown("Box"));
    EXPECT_FALSE(Shown("Loop"));
    EXPECT_FALSE(Shown("Name"));

    Texts reveals;
    for (int i = 0; i < 3; ++i) {
        reveals.push_back(Reveal());
        EXPECT_FALSE(IsOpen("CommonReceivePopupView")) << i;
        CloseReveal();
    }
    EXPECT_EQ(reveals, (Texts{"hero_a/5", "hero_b/5", "troop_a/2"}));
    EXPECT_EQ(Reveal(), "");
    EXPECT_FALSE(IsOpen(BagUseLuckyLoot::Name));
    EXPECT_TRUE(IsOpen("CommonReceivePopupView"));
    EXPECT_TRUE(IsOpen(BagView::Name));
}

TEST_F(LuckyLootTest, AReplyWithoutHeroesOrTroopsGoesFromTheOpenedBoxToTheRewardPopup) {
    Hold({{"frag", 3, 1}});
    ReplyWith(Json::object(), Json::object());
    ASSERT_TRUE(OpenLuckyLoot("frag", LuckyLootUseType::LuckyLoot, 3));
    const size_t mark = Mark();
    Tap("Use");
    UserDataUpdateManager::Time = 1002;
    Answered(mark);
    h.StepSeconds(0.5);
    EXPECT_FALSE(IsOpen(CollectHeroTroopShowView::Name));
    EXPECT_FALSE(IsOpen(BagUseLuckyLoot::Name));
    EXPECT_TRUE(IsOpen("CommonReceivePopupView"));
    EXPECT_EQ(user->GetGem(), 5);
}

TEST_F(LuckyLootTest, TheSkipBeforeTheWaitEndsStartsTheRevealAtOnce) {
    Hold({{"frag", 3, 1}});
    ReplyWith(Json{{"nh1", "hero_a"}}, Json::object());
    ASSERT_TRUE(OpenLuckyLoot("frag", LuckyLootUseType::LuckyLoot, 3));
    const size_t mark = Mark();
    Tap("Use");
    Answered(mark);
    ASSERT_FALSE(Shown("Cast"));
    Tap("Skip");
    EXPECT_TRUE(Shown("Cast")) << "without waiting for the server clock";
    h.StepSeconds(0.3);
    EXPECT_EQ(Reveal(), "hero_a/5");
    EXPECT_EQ(UserDataUpdateManager::Time, 1000);
    CloseReveal();
    EXPECT_TRUE(IsOpen("CommonReceivePopupView"));
}

TEST_F(LuckyLootTest, APreviewOpensTheLuckyItemFloatAndAnItemWithoutOneShowsItsNameAndUseAsATip) {
    Hold({{"frag", 3, 1}, {"bare", 2, 1}});
    ASSERT_TRUE(OpenLuckyLoot("frag", LuckyLootUseType::LuckyLoot, 3));
    Tap("DescTarget");
    EXPECT_EQ(UiLayer::GetUiNode("NormalFloatView"), nullptr) << "a preview: no plain tip";
    Tap("DescButton");
    ASSERT_TRUE(IsOpen("LuckyItemFloatView"));
    std::shared_ptr<LuckyItemFloatViewParam> param = ParamOf<LuckyItemFloatViewParam>("LuckyItemFloatView");
    ASSERT_TRUE(param);
    EXPECT_EQ(param->ItemId, "frag");
    EXPECT_FALSE(param->IsChoiceItem);
    EXPECT_EQ(param->Transform.Get(), nullptr);
    ui.Manager().CloseUi("LuckyItemFloatView");
    LuckyLoot()->CloseMethod();
    h.StepFrames(2);

    ASSERT_TRUE(OpenLuckyLoot("bare", LuckyLootUseType::LuckyLoot, 2));
    Tap("DescButton");
    EXPECT_FALSE(IsOpen("LuckyItemFloatView"));
    Tap("DescTarget");
    engine::Node* tip = UiLayer::GetUiNode("NormalFloatView");
    ASSERT_TRUE(tip && tip->ActiveInHierarchy());
    EXPECT_EQ(tip->GetComponent<FloatView>()->Name->text, "Plain box");
    EXPECT_EQ(tip->GetComponent<FloatView>()->Desc->text, "Opens with 2");
}

// A refused opening returns to the filled state instead of staying in the opening, locally and from the server.
TEST_F(LuckyLootTest, ARefusedOpeningReturnsThePopupToItsFilledState) {
    Hold({{"frag", 2, 1}});
    // The opener counted 7 pieces; the player holds 2: the command's own check refuses.
    ASSERT_TRUE(OpenLuckyLoot("frag", LuckyLootUseType::LuckyLoot, 7));
    Tap("Use");
    ExpectFilled("refused locally");
    h.StepFrames(5);
    EXPECT_TRUE(Requests().empty());

    user->AddItem("frag", 5);
    server.Reply("open_conditional_loot", Json{{"status", 3001}});
    const size_t mark = Mark();
    Tap("Use");
    Answered(mark);
    ExpectFilled("refused by the server");
    EXPECT_FALSE(Shown("Skip"));
    Tap("BgClose");
    EXPECT_FALSE(IsOpen(BagUseLuckyLoot::Name)) << "the background closes it again";
}

// A box reads no item record, allows one opening and closes after a refusal's notice.
TEST_F(LuckyLootTest, ABoxOpensOnceWithoutAnItemRecordAndARefusedBoxClosesAfterTheNotice) {
    Hold({});
    BagUseLuckyLoot* loot = OpenLuckyLoot("box1", LuckyLootUseType::AmBox, 0);
    ASSERT_TRUE(loot);
    EXPECT_EQ(TextOf("Name"), "Summon box");
    EXPECT_EQ(TextOf("Bottom/Openings"), "1");
    EXPECT_EQ(TextOf("Use/Label"), "Open");
    EXPECT_TRUE(loot->UseButton->interactable);
    {
        // The summon feature's box command is not registered here: the opening is logged and undone.
        testsupport::LogCapture log;
        Tap("Use");
        EXPECT_TRUE(log.Contains("open_summon_loot"));
        ExpectFilled("no box command");
    }
    ViewRespondListener::UseAmBoxFailEvent.Invoke("Not enough summons");
    h.StepFrames(2);
    EXPECT_EQ(shownTips, Texts{"Not enough summons"});
    EXPECT_FALSE(IsOpen(BagUseLuckyLoot::Name));
}

}  // namespace
