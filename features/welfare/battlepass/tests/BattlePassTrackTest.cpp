// The reward track on the engine harness against the loopback game server: it waits for the season's record,
// shows the collect-all and buy-track buttons by the record, scrolls to the first open level, shows the last
// level full, runs its countdowns to the end of the display, and keeps its list where it was after a claim.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/welfare/battlepass/BattlePassProgressItem.h"
#include "features/welfare/battlepass/BattlePassView.h"
#include "features/welfare/battlepass/tests/BattlePassScreenFixture.h"
#include "features/welfare/hub/WharfView.h"
#include "foundation/Utility.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "testsupport/LogCapture.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using namespace battle_pass_test;

// Opens the track as a registered screen and gives the tests short ways to ask what is visible.
// Show needs the season to be built first and returns after the record's reply has been answered
// and drawn.
class BattlePassTrackTest : public BattlePassScreenFixture {
protected:
    // The request count is taken before opening, so Show can be called several times in one test
    // and still waits for its own refresh and not an earlier one.
    BattlePassView* Show() {
        ReplyWithTheRecord();
        const size_t before = server.Requests().size();
        BattlePassView* view = Open<BattlePassView>("BattlePassView", std::string("s1"));
        UntilAnswered(before + 1);
        h.StepFrames(2);
        return view;
    }
    // A reference that is not bound counts as not shown. Only the node's own active flag is read,
    // so a hidden parent makes no difference to the result.
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button.Get() && button.Get()->GetNode()->ActiveSelf();
    }
    static bool Shown(const engine::NodeRef& node) { return node.Get() && node.Get()->ActiveSelf(); }
    // The index is zero-based, so index 1 is the level 2 card. The result is null when the list
    // has no item on show for that index, so callers check it before use.
    BattlePassProgressItem* Card(BattlePassView& view, int index) {
        engine::Node* node = view.LoopListView.Get()->ShownItemByIndex(index);
        return node ? node->GetComponent<BattlePassProgressItem>() : nullptr;
    }
};

}  // namespace

TEST_F(BattlePassTrackTest, TheButtonsFollowTheRecordAndTheListStartsOneBeforeTheFirstOpenLevel) {
    struct Case {
        const char* what;
        const char* free;
        const char* paid;
        int32_t status;
        bool buyShown, collectShown;
        int32_t canCollect;
    };
    // The buy button follows the status alone, while collect-all needs both a bought paid track
    // and something claimable on either track. The first two rows both have a free reward
    // claimable and differ in which button that leads to.
    const Case cases[] = {
        {"not bought, a free reward claimable", R"({"0": 2, "1": 1})", R"({"0": 1})", 0, true, false, 0},
        {"bought, a free reward claimable", R"({"0": 2, "1": 1})", R"({"0": 2})", 1, false, true, 0},
        {"bought, only a paid reward claimable", R"({"0": 2, "1": 2})", R"({"0": 2, "1": 1})", 1, false, true, 0},
        {"bought, nothing claimable", R"({"0": 2, "1": 0})", R"({"0": 2, "1": 0})", 1, false, false, 0},
        {"everything collected", R"({"0": 2, "1": 2, "2": 2, "3": 2, "4": 2})",
         R"({"0": 2, "1": 2, "2": 2, "3": 2, "4": 2})", 1, false, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Season(std::vector<Level>(5), Record(2, 30, c.free, c.paid, c.status));
        BattlePassView* view = Show();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(server.Requests().back().name, "refresh_battle_pass");
        EXPECT_EQ(Shown(view->GetBattlePassButton), c.buyShown);
        EXPECT_EQ(Shown(view->GetAllRewardButton), c.collectShown);
        EXPECT_EQ(view->ModelView().CurrentCanCollectIndex, c.canCollect);
        // The list starts at item max(0, index - 1): after everything is collected item N - 2 is at its top.
        engine::Node* top = view->LoopListView.Get()->ShownItemByIndex(std::max(0, c.canCollect - 1));
        ASSERT_NE(top, nullptr);
        // Items lie at negative y below the content's top and the content moves up by a positive
        // y, so the two are equal when the item is at the top of the visible area. For the last
        // row this is item max(0, 4 - 1) = 3; for index 0 it is item max(0, -1) = 0.
        EXPECT_FLOAT_EQ(-top->Rect().anchoredPosition.y,
                        view->ScrollArea.Get()->content.Get()->Rect().anchoredPosition.y);
        // The view is closed, with two frames to finish, so that the next row opens it again by
        // name on its own record.
        ui->Manager().CloseUi("BattlePassView");
        h.StepFrames(2);
    }
}

TEST_F(BattlePassTrackTest, ALevelInProgressShowsItsPointsAndTheLastLevelIsFull) {
    // Level 2 of 5 with 30 points: level index 2 needs 100, index 3 needs 80.
    Season({{100}, {100}, {100}, {80}, {60}}, Record(2, 30, "{}", "{}"));
    BattlePassView* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->LevelText.Get()->text, "2");
    // 30 of the 100 points needed at index 2 fill 0.3 of the bar.
    EXPECT_FLOAT_EQ(view->ExpSlider.Get()->Value(), 0.3f);
    EXPECT_EQ(view->ExpNumberText.Get()->text, "30/100");
    ASSERT_NE(Card(*view, 2), nullptr);
    ASSERT_NE(Card(*view, 3), nullptr);
    // Each card shows the points still missing up to its level, added up over the levels between:
    // 100 - 30 = 70 for index 2, then 70 + 80 = 150 for index 3.
    EXPECT_EQ(Card(*view, 2)->NeedPoints(), 70);
    EXPECT_EQ(Card(*view, 3)->NeedPoints(), 150);
    EXPECT_TRUE(Shown(view->GetLevelNode)) << "the buy-one-level widget sits on the level in progress";
    EXPECT_FLOAT_EQ(view->GetLevelNode.Get()->Rect().LocalPosition().y,
                    Card(*view, 2)->GetNode()->Rect().LocalPosition().y);
    h.Tap("UiCanvas/Normal/BattlePassView/List/Content/GetLevel/Buy");
    h.StepFrames(3);
    EXPECT_TRUE(IsOpen("GainBattlePassLevelView"));
    // No tip appears while there is a level left to buy, unlike at the last level.
    EXPECT_TRUE(tipTexts.empty());
}

TEST_F(BattlePassTrackTest, AtTheLastLevelTheBarIsFullAndBuyingALevelOnlyTellsTheMaximum) {
    // Level 3 of 3 has no level after it to measure progress against, so the bar is full although
    // the record holds 0 points.
    Season(std::vector<Level>(3), Record(3, 0, "{}", "{}"));
    BattlePassView* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->ExpSlider.Get()->Value(), 1.0f);
    EXPECT_EQ(view->ExpNumberText.Get()->text, "barrack_troop_max_level_info");
    EXPECT_FALSE(Shown(view->GetLevelNode));
    // The hidden widget's button, pressed anyway, opens nothing.
    view->GetLevelButton.Get()->onClick.Invoke();
    h.StepFrames(3);
    EXPECT_EQ(tipTexts, (std::vector<std::string>{"ui_max"}));
    EXPECT_FALSE(IsOpen("GainBattlePassLevelView"));
}

TEST_F(BattlePassTrackTest, TheImportantLevelTipNeverShowsTheFirstLevel) {
    std::vector<Level> levels(5);
    levels[0].important = true;
    levels[3].important = true;
    // Level 1's free reward is claimable: the list starts at its top.
    Season(levels, Record(1, 0, R"({"0": 1})", "{}"));
    BattlePassView* view = Show();
    ASSERT_NE(view, nullptr);
    // The search starts at the given index and includes it: from 0 it finds index 0 itself, from 1
    // it passes on to 3, and from 4 it finds nothing. The second argument says whether the list is
    // at its bottom end.
    view->UpdateSpecialTip(0, false);
    EXPECT_EQ(view->SpecialIndex(), 0);
    EXPECT_FALSE(Shown(view->SpecialRewardTip)) << "the first level is where the list starts";
    view->UpdateSpecialTip(1, false);
    EXPECT_EQ(view->SpecialIndex(), 3);
    EXPECT_TRUE(Shown(view->SpecialRewardTip));
    // The tip shows the level's number, which is its index plus one: 3 + 1 = 4.
    EXPECT_EQ(view->SpecialRewardLevel.Get()->text, "4");
    view->UpdateSpecialTip(1, true);
    EXPECT_FALSE(Shown(view->SpecialRewardTip)) << "hidden at the list's bottom end";
    view->UpdateSpecialTip(4, false);
    EXPECT_FALSE(Shown(view->SpecialRewardTip)) << "no important level ahead";
}

TEST_F(BattlePassTrackTest, AfterTheActivePhaseBothCountdownsRunToTheDisplaysEndAndCloseTheView) {
    // Now (1000) is past the active phase (900) and before the display's end (1004).
    Season(std::vector<Level>(3), Record(1, 0, "{}", "{}", 0, 900, 1004));
    int closes = 0;
    // The event is static on the view class, so the test can count closes without taking any part
    // in the view's own handling.
    auto heard = BattlePassView::CloseViewEvent.Subscribe([&] { ++closes; });
    // The countdowns tick on the client's clock, here one second a frame.
    auto clock = std::make_shared<engine::ManualClock>();
    // The clock takes milliseconds while the season's times are in seconds. It has to be installed
    // before Show, so that the countdowns start from the same 1000 that the record is measured
    // against.
    clock->SetUnixMillis(Now * 1000);
    Foundation::Utility::SetClock(clock);
    BattlePassView* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->TimeTextDesc.Get()->text, "battlepass_start_in");
    EXPECT_TRUE(Shown(view->ShowEndTip));
    auto tick = [&](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // The clock moves before the frame runs, so each frame sees the new second.
            clock->SetUnixMillis(clock->UnixMillis() + 1000);
            h.Step();
        }
    };
    // Three seconds bring the clock to 1003, one short of the end at 1004.
    tick(3);
    EXPECT_EQ(closes, 0);
    // Two more bring it to 1005, past the end. The count must be exactly 2, so each of the two
    // countdowns has fired once and not again on the later frame.
    tick(2);
    EXPECT_EQ(closes, 2) << "the countdown and the end notice both end the display";
    // The clock is set through a static call, so without this the manual clock would stay in use
    // for the tests that run after this one.
    Foundation::Utility::SetClock(nullptr);
}

TEST_F(BattlePassTrackTest, AClaimOrALevelPurchaseRedrawsWithoutMovingTheListAndTheHubsCloseForgetsTheReply) {
    Season(std::vector<Level>(8), Record(5, 0, R"({"0": 2, "1": 1, "5": 0})", "{}"));
    BattlePassView* view = Show();
    ASSERT_NE(view, nullptr);
    engine::Node* content = view->ScrollArea.Get()->content.Get();
    // The list is moved by hand away from where it opened, so a redraw that put it back at its
    // starting place would change this value.
    content->Rect().anchoredPosition.y = 100;
    h.StepFrames(2);
    // The claim's reply turns reward 1 from claimable (1) to collected (2), and the card's
    // collected mark below depends on that.
    server.Reply("claim_battle_pass_reward",
                 Json::parse(R"({"free_reward_status": {"0": 2, "1": 2, "5": 0}, "payed_reward_status": {}})"));
    ASSERT_NE(Card(*view, 1), nullptr) << "the level 2 card is shown";
    const size_t before = server.Requests().size();
    Card(*view, 1)->CollectButtonForFree.Get()->onClick.Invoke();
    UntilAnswered(before + 1);
    h.StepFrames(2);
    // Type 0 goes with the free track's button, and the reward index is sent as a string, like the
    // keys of the status maps.
    EXPECT_EQ(
        server.Requests().back().parameters.dump(),
        R"({"time":1000,"player_id":"p1","type":0,"reward_index":"1","battle_pass_id":"s1","quick_collect":false})");
    // The card is looked up again because the redraw may have put a different item at this index.
    EXPECT_TRUE(Shown(Card(*view, 1)->CollectedForFree));
    EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, 100) << "a claim keeps the list where it was";

    ViewRespondListener::GainBattlePassLevelEventSuccess.Invoke();
    h.StepFrames(2);
    EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, 100) << "so does a level purchase";

    WharfView::CloseBattlePassView.Invoke();
    EXPECT_FALSE(view->ModelView().DataReady()) << "a later showing waits for a new reply";
}

TEST_F(BattlePassTrackTest, TheTipPreviewsTheNextImportantLevelAndItsJumpScrollsTheListThere) {
    std::vector<Level> levels(8);
    levels[3].important = true;
    // Level 1's free reward is claimable: the list starts at its top.
    Season(levels, Record(1, 0, R"({"0": 1})", "{}"));
    BattlePassView* view = Show();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Shown(view->SpecialRewardTip)) << "the list's top shows level 1; level 4 is ahead";
    EXPECT_EQ(view->SpecialRewardLevel.Get()->text, "4");
    engine::Node* content = view->ScrollArea.Get()->content.Get();
    EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, 0);
    // Cards of 200 from the snap row 0 to row 3, less the buy widget's 100: 700, over 1.4 s.
    h.Tap("UiCanvas/Normal/BattlePassView/Tip/Skip");
    // The first 30 frames end within the 1.4 s scroll and the next 90 carry on past its end.
    // Checking both points tells a gradual scroll from an immediate jump.
    h.StepFrames(30);
    EXPECT_GT(content->Rect().anchoredPosition.y, 0);
    EXPECT_LT(content->Rect().anchoredPosition.y, 700) << "still moving";
    h.StepFrames(90);
    EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, 700);
}

// A season the server holds but the design tables lack (a client whose tables are behind the server's) opens an
// empty track; the missing row is no error on every redraw.
TEST_F(BattlePassTrackTest, ASeasonTheTablesLackOpensAnEmptyTrack) {
    // The capture starts before the tables are loaded, so the final count of errors covers
    // loading, opening and every redraw in between.
    testsupport::LogCapture log;
    data.Add("BattlePass", SeasonRow(std::vector<Level>(3), 10));
    data.Load();
    std::string record = Record(1, 0, R"({"0": 1})", R"({"0": 1})");
    // The record names its season inside itself as well as by its key in the player data, so both
    // have to say s9. The 4 is the length of the quoted id, quotes included.
    record.replace(record.find("\"s1\""), 4, "\"s9\"");
    Player(R"("battle_pass": {"s9": )" + record + "}");
    ServeTheSeason("s9");
    // The reply and the opening are written out here because Show always opens season s1.
    server.Reply("refresh_battle_pass", [served = servedSeason](const testsupport::GameServer::Request&) {
        return Json{{"battle_pass", served.Get()}};
    });
    const size_t before = server.Requests().size();
    BattlePassView* view = Open<BattlePassView>("BattlePassView", std::string("s9"));
    UntilAnswered(before + 1);
    h.StepFrames(2);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(server.Requests().back().name, "refresh_battle_pass");
    EXPECT_TRUE(IsOpen("BattlePassView"));
    // With no design row there are no levels to list, so even the first index has no item, while
    // the view itself stays open.
    EXPECT_EQ(view->LoopListView.Get()->ShownItemByIndex(0), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}
