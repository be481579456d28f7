// The ranked arena's pop-ups by taps on the engine harness against the loopback game server: the score change
// in its colours, the season inheritance with its band progress and reward, the fight purchase for gems of
// either energy kind with its gem shortage and refusal, the missions listed in mission order as cards, and
// the ranked records; and the one band progress rule beside them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "features/arena/ranked/RankArenaBands.h"
#include "features/arena/ranked/RankArenaBuyFightTimesPopupView.h"
#include "features/arena/ranked/RankArenaMissionItemView.h"
#include "features/arena/ranked/RankArenaMissionPopupView.h"
#include "features/arena/ranked/RankArenaRecordsPopupView.h"
#include "features/arena/ranked/RankArenaScoreChangePopupView.h"
#include "features/arena/ranked/RankArenaSeasonInheritPopupView.h"
#include "features/arena/ranked/tests/RankArenaScreensFixture.h"
#include "gamedata/records/arena/GdsArenaRank.h"
#include "platform/engine/Widgets.h"

namespace rank_arena_test {
namespace {

// Checks the pop-ups from the player's side: a test seeds the player, opens a screen by name with
// its parameter, then reads texts and sliders below the pop-up's node and taps its buttons. The
// harness, server, user and screen stack come from the base fixture and last for the whole test,
// so a table of cases has to seed or close between its rounds. Replies and faults are registered
// before the tap or opening that sends the request. Request counts are taken beforehand as well,
// so a test can tell one new request from none. The mission tests add a seeded task and a held
// refresh on top, while the band rule is checked as a plain function without the harness.
class RankArenaPopupsTest : public RankArenaScreensFixture {
protected:
    void SetUp() override {
        RankArenaScreensFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // seeding would run on a half-built harness.
        if (HasFatalFailure()) return;
        RankedPlayer();
    }
    std::string Text(const std::string& screen, const std::string& below) {
        return TextOf(PopupPath(screen, below));
    }
    bool Shown(const std::string& screen, const std::string& below) { return ShownAt(PopupPath(screen, below)); }
    // A missing node or slider reads as -1, so a wrong path fails the comparison instead of
    // dereferencing null.
    float SliderAt(const std::string& path) {
        engine::Node* node = At(path);
        auto* slider = node ? node->GetComponent<engine::Slider>() : nullptr;
        return slider ? slider->Value() : -1.0f;
    }
    // Ends one round of a case table: the frames after the clearing let the screens finish closing
    // before the next round opens the same name again.
    void CloseAll() {
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(3, 0.0);
    }
};

TEST(RankArenaBandsTest, TheBandProgressReadsTheBandsEndAndCapsTheRateOnlyWhenAsked) {
    struct Case {
        const char* what;
        int32_t min;
        int32_t max;
        int32_t score;
        bool capped;
        std::string range;
        float rate;
    };
    // The text ends at the band's maximum plus one, while the rate divides by maximum minus
    // minimum. For 1000 to 1999 with score 2100 the text is 2100/2000 and the rate 1100/999, cut
    // to 1 only when capped. The cap has no lower side: 1900 in 2000 to 2499 gives -100/499. A
    // maximum of -1 marks the open top band, which shows its own minimum as the end and counts as
    // full.
    const Case cases[] = {
        {"the open top band", 3000, -1, 3400, true, "3400/3000", 1.0f},
        {"a score above its band, capped", 1000, 1999, 2100, true, "2100/2000", 1.0f},
        {"a score above its band, uncapped", 1000, 1999, 2100, false, "2100/2000", 1100.0f / 999.0f},
        {"a score below its band keeps its sign", 2000, 2499, 1900, true, "1900/2500", -100.0f / 499.0f},
        {"a band of zero width is full", 500, 500, 500, false, "500/501", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GdsArenaRank band;
        band.RankScoreMin = c.min;
        band.RankScoreMax = c.max;
        const rank_arena_bands::Progress progress = rank_arena_bands::BandProgress(&band, c.score, c.capped);
        EXPECT_EQ(progress.Range, c.range);
        EXPECT_FLOAT_EQ(progress.Rate, c.rate);
        // The zero-width band is the case at stake: 500 minus 500 over 500 minus 500 would be NaN
        // if the rule divided without checking.
        EXPECT_TRUE(std::isfinite(progress.Rate));
    }
}

TEST_F(RankArenaPopupsTest, TheScoreChangeIsGreenFromOneUpAndRedOtherwise) {
    const std::string name = RankArenaScoreChangePopupView::Name;
    struct Case {
        int32_t from;
        int32_t to;
        std::string change;
    };
    // The three cases sit on both sides of the colour limit and on it: an unchanged score is drawn
    // in the loss colour and carries no plus sign.
    for (const Case& c : {Case{1200, 1260, "<color=#98FD79>(+60)</color>"},
                          Case{1200, 1180, "<color=#FF7D55>(-20)</color>"},
                          Case{1200, 1200, "<color=#FF7D55>(0)</color>"}}) {
        SCOPED_TRACE(c.change);
        OpenScreen(name, RankArenaScoreChangePopupView::ViewParam{c.from, c.to});
        EXPECT_EQ(Text(name, "Panel/Score"), std::to_string(c.to));
        EXPECT_EQ(Text(name, "Panel/ChangeScore"), c.change);
        CloseAll();
    }
}

TEST_F(RankArenaPopupsTest, TheInheritanceShowsBothSeasonsBandsProgressAndRewardOnTheInheritancePanel) {
    const std::string name = RankArenaSeasonInheritPopupView::Name;
    struct Case {
        const char* what;
        RankArenaSeasonInheritPopupView::ViewParam param;
        std::string lastRange;
        float lastRate;
        bool reward;
        std::string currentRange;
        float currentRate;
    };
    // Each parameter holds last rank, last score, current rank, current score. Rank 1 starts at
    // 3000 and is open, rank 2 runs from 2000 to 2499, rank 3 from 1000 to 1999. So 2600 in rank 2
    // would be 600/499 and is capped to 1, while 2100 in rank 2 is 100/499. Of these ranks only
    // rank 2 brings a reward.
    const Case cases[] = {
        {"from the top band, which has no reward", {"1", 3400, "2", 2100}, "3400/3000", 1.0f, false, "2100/2500",
         100.0f / 499.0f},
        {"above its band, capped, with the band's reward", {"2", 2600, "3", 1500}, "2600/2500", 1.0f, true,
         "1500/2000", 500.0f / 999.0f},
        {"a score above a middle band", {"3", 2100, "3", 1800}, "2100/2000", 1.0f, false, "1800/2000",
         800.0f / 999.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenScreen(name, c.param);
        EXPECT_FALSE(Shown(name, "Panel/LastSeason"));
        EXPECT_TRUE(Shown(name, "Panel/Inherit")) << "without a press of the open button";
        // The view is fetched while the pop-up is open, because after the confirm tap it is no
        // longer looked up in the stack; the last check reads its model through this same pointer.
        auto* view = dynamic_cast<RankArenaSeasonInheritPopupView*>(InStack(name));
        ASSERT_TRUE(view);
        // The last season's panel is filled though hidden; the open button shows it again.
        EXPECT_EQ(view->LastSeasonScoreRangeText->text, c.lastRange);
        EXPECT_FLOAT_EQ(view->LastSeasonScoreSlider->Value(), c.lastRate);
        EXPECT_EQ(view->LastSeasonRankNameText->text, c.param.LastSeasonRank == "1"   ? "King"
                                                      : c.param.LastSeasonRank == "2" ? "Master"
                                                                                      : "Diamond");
        EXPECT_EQ(view->ModelView().LastSeasonReward != nullptr, c.reward);
        EXPECT_EQ(Text(name, "Panel/Inherit/ScoreRange"), c.currentRange);
        EXPECT_FLOAT_EQ(SliderAt(PopupPath(name, "Panel/Inherit/ScoreSlider")), c.currentRate);
        TapPath(PopupPath(name, "Panel/Inherit/Confirm"));
        EXPECT_FALSE(IsOpen(name));
        EXPECT_FALSE(view->ModelView().DataReady()) << "closing drops the data";
    }
}

TEST_F(RankArenaPopupsTest, ThePurchaseShowsTheNextPriceAndBuysWithEnoughGemsOrOpensTheShortage) {
    const std::string name = RankArenaBuyFightTimesPopupView::Name;
    struct Case {
        const char* what;
        int32_t gems;
        bool bought;
    };
    // The two amounts lie either side of the limit: a price of 100 is met by exactly 100 gems, and
    // 99 is refused.
    for (const Case& c : {Case{"one gem short", 99, false}, Case{"gems equal to the price", 100, true}}) {
        SCOPED_TRACE(c.what);
        // Seeded again for each case, since a purchase changes gems, fights and the purchase
        // count. One purchase already made out of three gives the "Left 2/3" below, and that count
        // also selects the price of 100.
        RankedPlayer(Json{{"rank_arena_buy_times", 1}, {"rank_arena_fight_times", 0},
                          {"channel_gem", Json{{"free", c.gems}}}});
        // Taken before the opening, so the later comparisons also cover the opening itself: a
        // request sent merely by showing the pop-up would break the shortage case.
        const size_t before = server.Requests().size();
        OpenScreen(name, EnergyEnum::RankArena);
        EXPECT_EQ(Text(name, "Panel/Desc"), "Buy 5 fights for 100 gems");
        EXPECT_EQ(Text(name, "Panel/LeftTimes"), "Left 2/3");
        TapPath(PopupPath(name, "Panel/Confirm"));
        if (c.bought) {
            ASSERT_TRUE(RunFrozenUntilAnswered(before + 1));
            // The shortage case sends nothing, so a total of one over the whole test belongs to
            // this purchase.
            EXPECT_EQ(RequestsOf("buy_rank_arena_fight_times").size(), 1u);
            // From 0 fights the purchase adds 5, the purchase count goes from 1 to 2, and 100 gems
            // minus the price of 100 leaves 0.
            EXPECT_EQ(user->RankArenaFightTimes, 5);
            EXPECT_EQ(user->RankArenaBuyTimes, 2);
            EXPECT_EQ(user->GetGem(), 0);
            EXPECT_EQ(Tips(), Names{"tip Bought"});
            EXPECT_FALSE(IsOpen(name));
        } else {
            // The shortage is found on the client: a dialogue opens over the pop-up, and neither a
            // request nor a notice goes out.
            EXPECT_TRUE(IsOpen("CommonDialogue"));
            EXPECT_TRUE(IsOpen(name)) << "the pop-up stays";
            EXPECT_EQ(server.Requests().size(), before);
            EXPECT_EQ(user->RankArenaBuyTimes, 1);
            EXPECT_TRUE(Tips().empty());
        }
        CloseAll();
    }
}

TEST_F(RankArenaPopupsTest, WithNoPurchaseLeftThePriceIsNoneAndTheRefusalStillTellsAndCloses) {
    const std::string name = RankArenaBuyFightTimesPopupView::Name;
    // All three purchases are used, and 500 gems rule out a shortage as the reason for the
    // refusal. With no next price to look up, the description falls back to 0 gems.
    RankedPlayer(Json{{"rank_arena_buy_times", 3}, {"channel_gem", Json{{"free", 500}}}});
    const size_t before = server.Requests().size();
    OpenScreen(name, EnergyEnum::RankArena);
    EXPECT_EQ(Text(name, "Panel/Desc"), "Buy 5 fights for 0 gems");
    EXPECT_EQ(Text(name, "Panel/LeftTimes"), "Left 0/3");
    TapPath(PopupPath(name, "Panel/Confirm"));
    // The pop-up's own notice, after the response routing's for the refused command.
    ASSERT_FALSE(Tips().empty());
    EXPECT_EQ(Tips().back(), "tip No more purchases");
    EXPECT_FALSE(IsOpen(name));
    // Frames pass before the count is compared, so a request sent late would still be seen.
    h.StepFrames(3, 0.0);
    EXPECT_EQ(server.Requests().size(), before);
    EXPECT_EQ(user->GetGem(), 500);
}

TEST_F(RankArenaPopupsTest, TheTicketPurchaseReadsTheTrialTowerSettingsAndSendsTheTicketCommand) {
    const std::string name = RankArenaBuyFightTimesPopupView::Name;
    // Ten gems equal the ticket price exactly, and no ticket purchase has been made yet, hence 2
    // of 2 left.
    RankedPlayer(Json{{"channel_gem", Json{{"free", 10}}}, {"train_tower_ticket_buy_times", 0}});
    const size_t before = server.Requests().size();
    // The energy kind passed as the parameter is what switches the same pop-up to other texts,
    // price, limit and command.
    OpenScreen(name, EnergyEnum::TrainTowerTicket);
    EXPECT_EQ(Text(name, "Panel/Desc"), "Buy 3 tickets for 10 gems");
    EXPECT_EQ(Text(name, "Panel/LeftTimes"), "Tickets left 2/2");
    TapPath(PopupPath(name, "Panel/Confirm"));
    ASSERT_TRUE(RunFrozenUntilAnswered(before + 1));
    EXPECT_EQ(RequestsOf("buy_train_tower_ticket").size(), 1u);
    EXPECT_EQ(user->TrainTowerTicketBuyTimes, 1);
    EXPECT_FALSE(IsOpen(name));
}

// m1 collected, m2 and m4 ready, m3 (with a jump) and m5 under way; the battle pass "bp1" runs.
Json MissionTask() {
    // In "tasks" 3 stands for collected, 1 for ready and 0 for under way; "player_progress" holds
    // the raw counts, which may pass the target of 10, as m2 does with 12.
    return Json{{"id", "ram"},
                {"mission_index", 0},
                {"tasks", Json{{"m1", 3}, {"m2", 1}, {"m3", 0}, {"m4", 1}, {"m5", 0}}},
                {"player_progress", Json{{"m1", 10}, {"m2", 12}, {"m3", 4}, {"m4", 10}, {"m5", 0}}}};
}

class RankArenaMissionPopupTest : public RankArenaPopupsTest {
protected:
    void SetUp() override {
        RankArenaPopupsTest::SetUp();
        if (HasFatalFailure()) return;
        // Replaces the plain player seeded by the base SetUp. The pass start of 1000 has to lie at
        // or before the harness clock for the pass to count as running.
        RankedPlayer(Json{{"active_tasks", Json{{"ram", MissionTask()}}},
                          {"battle_pass", Json{{"bp1", Json{{"id", "bp1"}, {"start_time", 1000}, {"end_time", 5000}}}}}});
        // The refresh answers with the same task as the seeded one, so the reply ends the waiting
        // state without changing any mission.
        server.Reply("refresh_activity_task", Json{{"activity_task", MissionTask()}});
    }
    // Cards are found by the mission id at the end of their node name; an empty second argument
    // gives the card itself.
    std::string Card(const std::string& mission, const std::string& below = "") {
        return PopupPath(RankArenaMissionPopupView::Name,
                         "Panel/Missions/Content/ActiveTaskCard" + mission + (below.empty() ? "" : "/" + below));
    }
    RankArenaMissionItemView* CardView(const std::string& mission) {
        engine::Node* node = At(Card(mission));
        return node ? node->GetComponent<RankArenaMissionItemView>() : nullptr;
    }
    // Opens the pop-up with the refresh reply held, then lets it through.
    void OpenMissions() {
        // The fault counts requests of this command from the start, so the next one is the number
        // already sent plus one. It must be in place before the opening, which sends the refresh.
        server.AddFault({testsupport::GameServer::FaultKind::Hold,
                         static_cast<int32_t>(RequestsOf("refresh_activity_task").size()) + 1,
                         "refresh_activity_task"});
        OpenScreen(RankArenaMissionPopupView::Name, {});
        // While the reply is held the pop-up stays in its waiting state, which makes the checks on
        // the two panels below independent of timing.
        ASSERT_TRUE(RunFrozen([this] { return server.HeldCount() == 1; }));
        EXPECT_TRUE(Shown(RankArenaMissionPopupView::Name, "Panel/Wait"));
        EXPECT_FALSE(Shown(RankArenaMissionPopupView::Name, "Panel/Missions"));
        EXPECT_EQ(RequestsOf("refresh_activity_task").back().at("id"), "ram");
        server.ReleaseHeld();
        ASSERT_TRUE(RunFrozen([this] { return Shown(RankArenaMissionPopupView::Name, "Panel/Missions"); }));
        h.StepFrames(3, 0.0);
    }
};

TEST_F(RankArenaMissionPopupTest, TheMissionsAreListedReadyThenUnderWayThenCollectedEachByOrderAfterTheReply) {
    OpenMissions();
    EXPECT_FALSE(Shown(RankArenaMissionPopupView::Name, "Panel/Wait"));
    auto* view = dynamic_cast<RankArenaMissionPopupView*>(InStack(RankArenaMissionPopupView::Name));
    ASSERT_TRUE(view);
    // State comes first, then each mission's own order, not its id: m4 stands before m2 though
    // both are ready, then m3 and m5 under way, and the collected m1 last.
    EXPECT_EQ(view->ModelView().MissionIds, (std::vector<std::string>{"m4", "m2", "m3", "m5", "m1"}));

    // Ready: only the collect button.
    EXPECT_TRUE(ShownAt(Card("m2", "Collect")));
    for (const char* hidden : {"Go", "Under", "Mask", "Done"}) EXPECT_FALSE(ShownAt(Card("m2", hidden))) << hidden;
    // The text keeps the raw count of 12 while the slider is capped at full.
    EXPECT_EQ(TextOf(Card("m2", "Progress")), "Progress 12/10");
    EXPECT_FLOAT_EQ(SliderAt(Card("m2", "Slider")), 1.0f) << "capped";
    EXPECT_EQ(TextOf(Card("m2", "TaskPoint")), "4");
    // Under way: the go button with a jump, the un-collected node without.
    EXPECT_TRUE(ShownAt(Card("m3", "Go")));
    EXPECT_FALSE(ShownAt(Card("m3", "Under")));
    EXPECT_FALSE(ShownAt(Card("m5", "Go")));
    EXPECT_TRUE(ShownAt(Card("m5", "Under")));
    // Progress 4 of a target of 10.
    EXPECT_FLOAT_EQ(SliderAt(Card("m3", "Slider")), 0.4f);
    // Collected: the mask and the completed mark, no progress text.
    EXPECT_TRUE(ShownAt(Card("m1", "Mask")));
    EXPECT_TRUE(ShownAt(Card("m1", "Done")));
    EXPECT_EQ(TextOf(Card("m1", "Progress")), "");
    EXPECT_FALSE(ShownAt(Card("m1", "Collect")));
}

TEST_F(RankArenaMissionPopupTest, ACollectTurnsTheButtonInactiveAtOnceAndSendsTheClaim) {
    OpenMissions();
    server.Reply("claim_activity_mission_reward", Json::object());
    // The reply is held, so the inactive button is read before the answer redraws the card.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "claim_activity_mission_reward"});
    // Counted before the tap, so the wait further down ends with the answer to this one claim.
    const size_t before = server.Requests().size();
    TapPath(Card("m4", "Collect"));
    engine::Node* collect = At(Card("m4", "Collect"));
    ASSERT_TRUE(collect);
    EXPECT_FALSE(collect->GetComponent<engine::Button>()->interactable);
    ASSERT_TRUE(RunFrozen([this] { return server.HeldCount() == 1; }));
    server.ReleaseHeld();
    ASSERT_TRUE(RunFrozenUntilAnswered(before + 1));
    const std::vector<Json> claims = RequestsOf("claim_activity_mission_reward");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].at("id"), "ram");
    EXPECT_EQ(claims[0].at("mission_id"), "m4");
}

TEST_F(RankArenaMissionPopupTest, BattlePassPointsShowOnlyOnActivityCardsWithARunningPassAndAnEntryForIt) {
    OpenMissions();
    struct Case {
        const char* what;
        std::string mission;
        bool activity;
        int64_t passStart;
        bool shown;
    };
    // Each refused case differs from the first in a single condition, so a failure points at the
    // condition that was not checked.
    const Case cases[] = {
        {"an activity card with the running pass's entry", "m3", true, 1000, true},
        {"a card that is no activity card", "m3", false, 1000, false},
        {"a pass not yet running", "m3", true, 2000, false},
        {"a mission without an entry for the pass", "m5", true, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The start is written in every case because the third moves it to 2000, past the harness
        // clock, and the fourth needs the pass running again.
        user->BattlePassDataDic->at("bp1").StartTime = c.passStart;
        RankArenaMissionItemView* card = CardView(c.mission);
        ASSERT_TRUE(card);
        // Set ahead of SetData, so the card is redrawn with this case's flag.
        card->IsActivityTask = c.activity;
        card->SetData("ram", c.mission);
        h.StepFrames(2, 0.0);
        EXPECT_EQ(ShownAt(Card(c.mission, "BpPoint")), c.shown);
        if (c.shown) {
            EXPECT_EQ(TextOf(Card(c.mission, "BpPoint/Text")), "6");
        }
    }
}

TEST_F(RankArenaPopupsTest, TheRecordsListTheTwentyNewestRankedFightsOrTheEmptyMark) {
    const std::string name = RankArenaRecordsPopupView::Name;
    OpenScreen(name, RankArenaRecordsPopupView::ArenaKey("ra"));
    EXPECT_TRUE(Shown(name, "Panel/EmptyMark"));
    EXPECT_FALSE(Shown(name, "Panel/Records"));
    // The list is opened a second time below with other data, so the empty one must be gone first.
    CloseAll();

    Json records = Json::object();
    // Times run from 1001 to 1025, so r25 is the newest; keeping twenty of them cuts off r1 to r5
    // and leaves r6 as the last.
    for (int i = 1; i <= 25; ++i)
        records["r" + std::to_string(i)] =
            Json{{"id", "r" + std::to_string(i)}, {"arena_id", "1_ra"}, {"time", 1000 + i}, {"name", "n"}};
    // The newest record of all, but of another arena: if the filter let it through, it would stand
    // in front of r25.
    records["j1"] = Json{{"id", "j1"}, {"arena_id", "0_7"}, {"time", 5000}};
    RankedPlayer(Json{{"arena_records", records}});
    user->InitArenaRecords();
    OpenScreen(name, RankArenaRecordsPopupView::ArenaKey("ra"));
    EXPECT_FALSE(Shown(name, "Panel/EmptyMark"));
    EXPECT_TRUE(Shown(name, "Panel/Records"));
    auto* view = dynamic_cast<RankArenaRecordsPopupView*>(InStack(name));
    ASSERT_TRUE(view);
    const auto& listed = view->ModelView().ArenaRecords();
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 20u);
    EXPECT_EQ(listed->front()->Id, "r25");
    EXPECT_EQ(listed->back()->Id, "r6");
    engine::Node* content = At(PopupPath(name, "Panel/Records/Content"));
    ASSERT_TRUE(content);
    // Only the presence of rows is checked here; the exact number of listed records is held by the
    // size check on the model.
    EXPECT_GT(content->ChildCount(), 0u) << "record rows made";
}

}  // namespace
}  // namespace rank_arena_test
