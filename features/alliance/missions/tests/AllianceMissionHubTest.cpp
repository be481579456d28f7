// The mission hub and its activity page inside the hall, against the loopback game server: the tabs refused
// outside the task period, the key bar and texts around the key score, the chest button through the
// activity, the chest window and after it, the member ranking of current members, the world rank, and the
// countdown of a player outside the activity.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/alliance/missions/tests/AllianceMissionFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"

namespace alliance_mission_test {
namespace {

// Drives the hub by taps and a stepped clock and checks its texts, active nodes, tips and request
// names. The setup prepares two chests and a key score of 1000 but joins no player, because each
// test passes its own activity times, points and mission record to the opening helper. That helper
// joins, scripts the info reply, opens the hall and drops the requests sent so far, so later
// request checks see only what the test caused. Tests that loop over cases close all views after
// each one, so the next case opens the hub anew.
class HubTest : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        Chests({100, 300});
        // Has to be added before Join, which loads the design data; every test joins later,
        // through OpenActivity.
        data.Add("AllianceMissionSetting", SettingRow(1000));
    }
    static Json Mission(int32_t boxState = 0, const std::string& group = "g1") {
        return Json{{"id", "m1"}, {"chest_group_id", group}, {"box_state", boxState}};
    }
    void OpenActivity(const Json& activity, int32_t points, Json mission = Mission(), Json player = Json::object(),
                      int32_t rank = 0) {
        // The order matters: the player must exist and the info reply must be scripted before
        // OpenHub, which settles the hub's first fetch.
        Join(std::move(mission), std::move(player));
        ReplyInfo(activity, points, rank);
        ASSERT_NE(OpenHub(), nullptr);
        ASSERT_TRUE(Active(kActivity));
        TakeRequests();
    }
    std::string At(const std::string& child) const { return std::string(kActivity) + child; }
};

// The period includes neither a future start nor its own end: with an end offset of 0 the clock
// stands exactly on the end and the tabs are already refused. All four cases lie between view
// start (-6000) and view end (8000), so only the task period decides.
TEST_F(HubTest, TheTaskAndChestTabsOpenOnlyInsideTheTaskPeriod) {
    struct Case {
        const char* name;
        int64_t start, end;
        bool opens;
    };
    for (const Case& c : {Case{"before the start", 10, 5000, false},
                          Case{"running", -10, 5000, true}, Case{"at the end", -5000, 0, false},
                          Case{"after the end", -5000, -10, false}}) {
        SCOPED_TRACE(c.name);
        OpenActivity(Activity(-6000, c.start, c.end, 8000, 20000, 0), 0);
        ReplyTasks(Mission());
        for (int tab : {1, 2}) {
            // Tips gather across taps, so they are emptied to compare this tap's tip alone.
            tips.clear();
            Tap(std::string(kHub) + "Tabs/Tab" + std::to_string(tab));
            SettleAll();
            EXPECT_EQ(tips, c.opens ? Trace{} : Trace{"~event_not_start"});
            // A refused tap leaves the activity page showing; an accepted one replaces it with the
            // page of the tab.
            EXPECT_EQ(Active(kActivity), !c.opens);
            EXPECT_EQ(Active(tab == 1 ? kTasks : kBoxes), c.opens);
            Tap(std::string(kHub) + "Tabs/Tab0");
            SettleAll();
        }
        // Holds after the refused cases too, so it does not depend on a tab having opened.
        EXPECT_EQ(engine::Engine::CurrentSettings()->GetString("AllianceMissionActivityNew"), "1");
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
}

// The bar is the score over the key score, capped at full: 400/1000 gives 0.4, while 1500/1000
// stays at 1. The total still shows the uncapped 1500. The 300 points equal the requirement of
// "c2", so reaching a requirement exactly is enough for that chest.
TEST_F(HubTest, DuringTheActivityTheKeyCountsAsObtainedAtExactlyTheKeyScore) {
    struct Case {
        int32_t score;
        float bar;
        const char* keyText;
        const char* label;
        bool keyMark, pointsIcon;
    };
    for (const Case& c : {Case{400, 0.4f, "400/1000", "~ui_event_ended_cd", false, true},
                          Case{1000, 1.0f, "~already_get_key", "~ui_chest_ended_time", true, false},
                          Case{1500, 1.0f, "~already_get_key", "~ui_chest_ended_time", true, false}}) {
        SCOPED_TRACE(c.score);
        OpenActivity(Activity(-100, -50, 3, 8000, 20000, c.score), 300);
        EXPECT_FLOAT_EQ(SliderAt(At("Key")), c.bar);
        EXPECT_EQ(TextAt(At("Total")), std::to_string(c.score));
        EXPECT_EQ(TextAt(At("KeyText")), c.keyText);
        EXPECT_EQ(TextAt(At("Label")), c.label);
        EXPECT_EQ(Active(At("KeyMark")), c.keyMark);
        EXPECT_EQ(Active(At("PointsIcon")), c.pointsIcon);
        EXPECT_EQ(TextAt(At("ChestName")), "~chest_c2") << "the player's chest level during the activity";
        EXPECT_EQ(TextAt(At("MemberCount")), "2/30");
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
}

// One button, three behaviours: before the end it opens the chest page, in the chest window it
// sends the claim, and once the chest is collected it only shows a tip. The score of 1000 meets
// the key score exactly, and the end lies 3 seconds ahead so that ticking crosses it.
TEST_F(HubTest, TheChestButtonLeadsToTheChestPageDuringTheActivityAndOpensTheChestInItsWindow) {
    OpenActivity(Activity(-100, -50, 3, 8000, 20000, 1000), 150);
    Tap(At("ChestButton"));
    EXPECT_TRUE(Active(kBoxes));
    EXPECT_FALSE(Active(kActivity));
    Tap(std::string(kHub) + "Tabs/Tab0");
    SettleAll();
    TakeRequests();

    // The task period ends: the tips are drawn again for the chest window.
    Tick(3);
    EXPECT_EQ(TextAt(At("KeyText")), "~dianjilingqubaoxiang");
    EXPECT_TRUE(Active(At("ReadyMark")));
    EXPECT_EQ(TextAt(At("Label")), "~baoxiangshengyushijian");
    Tick(1);

    server->Reply("claim_alliance_mission_box", Json{{"yield_result", Json::parse(R"([["u", ["p-gem", 5]]])")},
                                                     {"heroes", Json::object()},
                                                     {"troops", Json::object()},
                                                     {"equipments", Json::object()}});
    // Holding the claim keeps the request pending, so the input mask can be seen before the reply
    // takes it away.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "claim_alliance_mission_box"});
    Tap(At("ChestButton"));
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    EXPECT_TRUE(MaskShown());
    // The same activity seen 4 seconds later (3 + 1 ticked): each offset drops by 4, for example
    // the end from 3 to -1, so the absolute times stay as they were. It is scripted before the
    // release because the page reloads right after the claim.
    ReplyInfo(Activity(-104, -54, -1, 7996, 19996, 1000), 150);
    server->ReleaseHeld();
    // Two requests are awaited: the claim and the info fetch that follows it.
    Settle(seenRequests + 2);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(Names(), (Trace{"claim_alliance_mission_box", "get_alliance_mission_info"}));
    // The scripted info reply holds only the activity, points and rank, so the collected state
    // comes from the claim.
    EXPECT_EQ(user->AllianceMissionData->BoxState, ScheduledTaskStatus::Collected);
    EXPECT_EQ(TextAt(At("KeyText")), "~ninyilingqubaoxiang") << "the reloaded page after the opening";
    EXPECT_EQ(TextAt(At("Label")), "~ui_seasonevent_start_cd");
    tips.clear();
    Tap(At("ChestButton"));
    EXPECT_EQ(tips, Trace{"~ui_cannot_open_box"});
}

// The activity ended 100 seconds before the start time and the player joined 50 seconds before it,
// so they joined 50 seconds too late. Neither the full key score, the 150 points nor the open
// chest window (until 500) changes that. The texts are those shown after a chest has been opened.
TEST_F(HubTest, APlayerWhoJoinedAfterTheEndCannotOpenTheChest) {
    OpenActivity(Activity(-9000, -8000, -100, 500, 600, 1000), 150, Mission(),
                 {{"join_alliance_time", alliance_screens_test::Start - 50}});
    EXPECT_EQ(TextAt(At("KeyText")), "~ninyilingqubaoxiang");
    EXPECT_EQ(TextAt(At("ChestName")), "~chest_c1") << "the first chest's";
    EXPECT_EQ(TextAt(At("Label")), "~ui_seasonevent_start_cd");
    Tap(At("ChestButton"));
    EXPECT_EQ(tips, Trace{"~ui_cannot_open_box"});
    // The refusal is decided on the client: the tap sends no claim.
    EXPECT_EQ(Names(), Trace{});

    // After the window the countdown runs to the next activity and then fetches it.
    Tick(600);
    // The 600 seconds pass the view end at 500 and stop on the next start at 600. The single fetch
    // expected below shows that the view end triggers none of its own.
    SettleAll();
    EXPECT_EQ(Names(), Trace{"get_alliance_mission_info"});
}

// Member "p9" has the highest score, 200, but is not in the fetched member list, so the rows start
// with "p2" at 80. The world rank arrives counted from zero and is shown plus one, so 4 becomes
// "5"; a negative rank shows no text.
TEST_F(HubTest, TheMembersAreRankedByTheirPointsWithoutThoseWhoLeft) {
    struct Case {
        int32_t rank;
        const char* shown;
    };
    for (const Case& c : {Case{0, "1"}, Case{4, "5"}, Case{-1, ""}}) {
        SCOPED_TRACE(c.rank);
        OpenActivity(Activity(-100, -50, 3000, 8000, 20000, 300, {{"p1", 50}, {"p2", 80}, {"p9", 200}}), 50,
                     Mission(), Json::object(), c.rank);
        EXPECT_EQ(RowTexts(At("Members"), "Name"), (std::vector<std::string>{"n-p2", "n-p1"}));
        EXPECT_EQ(RowTexts(At("Members"), "Data"), (std::vector<std::string>{"80", "50"}));
        EXPECT_EQ(TextAt(At("Own/Name")), "n-p1");
        EXPECT_EQ(TextAt(At("Own/Data")), "50");
        EXPECT_EQ(TextAt(At("WorldRank")), c.shown);
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
}

TEST_F(HubTest, APlayerOutsideTheActivityCountsDownToTwoSecondsAfterTheirStartThenFetches) {
    Json outside = Mission(0, "");
    // An absolute server time, unlike the offsets that Activity takes.
    outside["next_start_time"] = Now() + 10;
    OpenActivity(Activity(-100, -50, 3000, 8000, 20000, 0), 0, outside);
    EXPECT_TRUE(Active(At("NotIn")));
    ReplyTasks(outside);
    // At 11 seconds the start (10) has passed but the two-second margin has not, so nothing may be
    // sent yet. The next second reaches 12 and sends the task refresh first, then the info fetch.
    Tick(11);
    SettleAll();
    EXPECT_EQ(Names(), Trace{});
    Tick(1);
    SettleAll();
    EXPECT_EQ(Names(), (Trace{"refresh_alliance_task", "get_alliance_mission_info"}));
}

}  // namespace
}  // namespace alliance_mission_test
