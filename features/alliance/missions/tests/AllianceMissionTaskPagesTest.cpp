// The hub's task and chest pages inside the hall, driven by taps against the loopback game server: the daily
// rows in number order with their progress and buttons, the super task by status, a claim and its refetch,
// the refresh countdowns, the stored page time behind the task mark, the paid refresh through the real gem
// confirmation, and the chest bar and chest rows around the chest requirements.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/alliance/missions/tests/AllianceMissionFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"

namespace alliance_mission_test {
namespace {

// Each test fills the tables in SetUp, adds chests and settings, and opens the hub through
// OpenTasks. Later changes follow one pattern: queue a new server reply with ReplyTasks, then call
// Redraw.
class TaskPagesTest : public MissionFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, as the rows below go into the data it sets up. The second
        // argument of a row is its points, the third its target; the targets of 0 on "2" and "s1"
        // exercise the floor of 1.
        MissionFixture::SetUp();
        data.Add("ScheduledSubTask", TaskRow("2", 5, 0));
        data.Add("ScheduledSubTask", TaskRow("9", 6, 3));
        data.Add("ScheduledSubTask", TaskRow("10", 7, 3));
        data.Add("ScheduledSubTask", TaskRow("s1", 40, 0));
        data.Add("ScheduledSubTask", TaskRow("s2", 40, 5, false));
    }
    // Daily "10" Accepted with 3 done, "9" Unaccepted with 1, "2" Collected without a progress entry; the
    // super task and its state as given; the refreshes in 50 s (daily) and 80 s (super).
    Json Mission(const std::string& super = "s1", int32_t superStatus = 0, int32_t refreshTimes = 0) const {
        // The inner brace pairs that start with a string become JSON objects keyed by task id. The
        // ids are given as 10, 9, 2, so neither this order nor text order ("10", "2", "9") matches
        // the number order the page must show.
        return Json{{"id", "m1"},
                    {"daily_tasks", {{"10", 1}, {"9", 0}, {"2", 3}}},
                    {"daily_task_progress", {{"10", 3}, {"9", 1}}},
                    {"daily_next_refresh_time", Now() + 50},
                    {"super_tasks", {{super, superStatus}}},
                    {"super_task_progress", {{super, 1}}},
                    {"super_next_refresh_time", Now() + 80},
                    {"chest_group_id", "g1"},
                    {"box_state", 0},
                    {"refresh_times", refreshTimes}};
    }
    // The hub opened during the activity with the player's points, then the task tab.
    void OpenTasks(const Json& mission, int32_t points = 0, int64_t gems = 0) {
        // The replies are queued before the hub opens, because opening it already sends the
        // requests they answer.
        Join(mission, {{"channel_gem", {{"free", gems}}}});
        ReplyInfo(Activity(-100, -50, 5000, 8000, 20000, 0), points);
        ReplyTasks(mission);
        ASSERT_NE(OpenHub(), nullptr);
        Tap(std::string(kHub) + "Tabs/Tab1");
        SettleAll();
        ASSERT_TRUE(Active(kTasks));
        // The requests of the opening are dropped here, so a test that compares traces sees only
        // what its own taps and ticks send.
        TakeRequests();
    }
    // Draws the page again without a tap and lets the traffic this starts settle. A test that
    // wants other server state must queue it with ReplyTasks first; the requests of the redraw are
    // discarded, so they cannot be checked afterwards.
    void Redraw() {
        Hub()->TaskPage->SetData();
        SettleAll();
        TakeRequests();
    }
    std::string Rows() const { return std::string(kTasks) + "Rows"; }
    // Gives one flag for each path, in the order asked, so a single comparison covers a whole
    // group of buttons and a failure prints all of them together.
    std::vector<bool> Shown(const std::vector<std::string>& paths) {
        std::vector<bool> shown;
        for (const std::string& path : paths) shown.push_back(Active(std::string(kTasks) + path));
        return shown;
    }
};

// Covers the three daily statuses side by side: 0 offers Go, 1 offers Collect, 3 shows Collected.
// Exactly one of the three nodes is active in each row.
TEST_F(TaskPagesTest, DailyRowsAreListedByTaskNumberWithTheirProgressPointsAndButtons) {
    Chests({100});
    data.Add("AllianceMissionSetting", SettingRow(1000));
    Json mission = Mission();
    // Task 77 is in the mission but has no ScheduledSubTask row, so it must be missing from every
    // list below while the other rows still appear.
    mission["daily_tasks"]["77"] = 0;
    OpenTasks(mission);
    EXPECT_EQ(RowTexts(Rows(), "Name"), (std::vector<std::string>{"~task_2", "~task_9", "~task_10"}));
    EXPECT_EQ(RowTexts(Rows(), "Desc"),
              (std::vector<std::string>{"~newbie_task_desc_2", "~newbie_task_desc_9", "~newbie_task_desc_10"}));
    EXPECT_EQ(RowTexts(Rows(), "ProgressText"), (std::vector<std::string>{"0/1", "1/3", "3/3"}))
        << "a target of 0 counts over 1; a missing progress entry counts 0";
    EXPECT_EQ(RowTexts(Rows(), "Points"), (std::vector<std::string>{"5", "6", "7"}));
    EXPECT_EQ(Shown({"Rows/Task2/Collected", "Rows/Task2/Collect", "Rows/Task2/Go"}),
              (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Shown({"Rows/Task9/Collected", "Rows/Task9/Collect", "Rows/Task9/Go"}),
              (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Shown({"Rows/Task10/Collected", "Rows/Task10/Collect", "Rows/Task10/Go"}),
              (std::vector<bool>{false, true, false}));
    // Task 9 has 1 of 3 done, so its slider stands at a third, in agreement with its "1/3" text.
    EXPECT_FLOAT_EQ(SliderAt(Rows() + "/Task9/Progress"), 1.0f / 3.0f);
    size_t missing = 0;
    // The comparison adds 0 or 1 for each log entry. Exactly 1 is expected, so a silent skip fails
    // the test just as a repeated report does.
    for (const auto& entry : log.Entries()) missing += entry.text.find("no task record 77") != std::string::npos;
    EXPECT_EQ(missing, 1u) << "a task without a record is left out with one error";

    // Every refresh builds the rows anew.
    Json fewer = Mission();
    // Task 9 was open with a Go button before and is now the only task, with status 3. The single
    // name proves that the rows of 2 and 10 are gone, and the Collected node that the new status
    // is drawn.
    fewer["daily_tasks"] = {{"9", 3}};
    ReplyTasks(fewer);
    Redraw();
    EXPECT_EQ(RowTexts(Rows(), "Name"), (std::vector<std::string>{"~task_9"}));
    EXPECT_TRUE(Active(Rows() + "/Task9/Collected"));
}

TEST_F(TaskPagesTest, TheSuperTaskShowsItsProgressOverAtLeastOneAndItsButtonsByStatus) {
    Chests({100});
    data.Add("AllianceMissionSetting", SettingRow(1000));
    OpenTasks(Mission());
    EXPECT_EQ(TextAt(std::string(kTasks) + "SuperDesc"), "~newbie_task_desc_s1");
    EXPECT_EQ(TextAt(std::string(kTasks) + "SuperPoints"), "40");
    EXPECT_EQ(TextAt(std::string(kTasks) + "SuperProgressText"), "1/1") << "a target of 0";
    // Progress is 1 and the target 0 is raised to 1, so the bar is 1 / 1 and full; dividing by the
    // raw target would give no usable value.
    EXPECT_FLOAT_EQ(SliderAt(std::string(kTasks) + "SuperProgress"), 1.0f);
    // One line for each status, with the buttons it must leave visible.
    struct Case {
        const char* task;
        int32_t status;
        bool go, collect;
    };
    // "s1" and "s2" both appear with status 0: the false in the row of "s2" is what takes its Go
    // button away. Status 1 alone offers Collect; 2 and 3 show neither button.
    for (const Case& c : {Case{"s1", 0, true, false}, Case{"s2", 0, false, false}, Case{"s1", 1, false, true},
                          Case{"s1", 2, false, false}, Case{"s1", 3, false, false}}) {
        SCOPED_TRACE(std::string(c.task) + " " + std::to_string(c.status));
        ReplyTasks(Mission(c.task, c.status));
        Redraw();
        EXPECT_EQ(Shown({"SuperGo", "SuperCollect"}), (std::vector<bool>{c.go, c.collect}));
        // The progress is 1 in every case, so only the target differs: 0 raised to 1 for "s1", 5
        // for "s2".
        EXPECT_EQ(TextAt(std::string(kTasks) + "SuperProgressText"), std::string(c.task) == "s2" ? "1/5" : "1/1");
    }
}

TEST_F(TaskPagesTest, AClaimWaitsBehindTheMaskAndItsReplyRefetchesAndRedrawsTheTasks) {
    Chests({100});
    data.Add("AllianceMissionSetting", SettingRow(1000));
    OpenTasks(Mission("s1", 1));
    // The two scores differ on purpose: the player's own points must take new_score (30), and
    // new_total_score (90) in that place would fail the check below.
    server->Reply("claim_alliance_daily_task",
                  Json{{"yield_result", Json::parse(R"([["u", ["p-gem", 5]]])")}, {"new_total_score", 90},
                       {"new_score", 30}});
    // Holding the reply keeps the claim in flight, so the mask can be observed; otherwise the
    // answer could arrive before the check.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "claim_alliance_daily_task"});
    Tap(Rows() + "/Task10/Collect");
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(TakeRequests(), (Trace{R"(claim_alliance_daily_task {"player_id":"p1","mission_id":"10"})"}));

    // The refetch follows directly on the claim's reply, so its answer, with task 10 now at status
    // 3, has to be queued before the held reply is released. The super task keeps status 1, which
    // leaves its Collect button up for the second half.
    Json claimed = Mission("s1", 1);
    claimed["daily_tasks"]["10"] = 3;
    ReplyTasks(claimed);
    server->ReleaseHeld();
    // Waits for one request more than those already seen: the refetch that the claim's reply sets
    // off.
    Settle(seenRequests + 1);
    EXPECT_FALSE(MaskShown());
    // OpenTasks gave the player 0 gems, so 5 is the reward granted exactly once.
    EXPECT_EQ(user->GetGem(), 5) << "the routing grants the reward";
    EXPECT_EQ(alliance->PlayerAllianceMissionPoint, 30);
    EXPECT_EQ(TakeRequests(), (Trace{R"(refresh_alliance_task {"player_id":"p1","by_self":false})"}));
    EXPECT_TRUE(Active(Rows() + "/Task10/Collected"));

    Tap(std::string(kTasks) + "SuperCollect");
    SettleAll();
    const Trace sent = TakeRequests();
    // Only the first request is compared, since a claim may be followed by others. The ASSERT
    // guards the index: sent[0] on an empty trace would be undefined.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], R"(claim_alliance_super_task {"player_id":"p1","mission_id":"s1"})");
}

TEST_F(TaskPagesTest, EachRefreshCountdownRefetchesAtItsEndAndATimeAlreadyPastFetchesNothing) {
    Chests({100});
    data.Add("AllianceMissionSetting", SettingRow(1000));
    // Taken before Mission() reads the clock and before any frames pass, so the two ends lie at
    // opened + 50 and opened + 80 however long the opening takes.
    const int64_t opened = Now();
    OpenTasks(Mission());
    // The replies take frames of their own, so each end is looked for within a few seconds of its time; each
    // second waits for what it sent to be answered, so a loaded machine cannot move the count.
    const auto fetchedAt = [&](int64_t most) -> int64_t {
        // Advances second by second and stops at the first one that sent a request, giving the
        // time since opened; -1 means that nothing was sent within the given number of steps.
        // Requests left from before would end it at once, so TakeRequests must run between two
        // calls.
        for (int64_t i = 0; i < most; ++i) {
            Tick(1);
            SettleAll();
            if (!Names().empty()) return Now() - opened;
        }
        return -1;
    };
    const int64_t daily = fetchedAt(60);
    EXPECT_GE(daily, 50);
    EXPECT_LE(daily, 56) << "the daily refresh";
    SettleAll();
    TakeRequests();
    // The daily time is over by now, so a page that refetched for a past time would send at once
    // and fall short of the lower bound. Some 50 to 56 s have gone by, so 40 more steps reach the
    // super end at 80.
    const int64_t super = fetchedAt(40);
    EXPECT_GE(super, 78);
    EXPECT_LE(super, 95) << "the super refresh";
    SettleAll();
    TakeRequests();
    EXPECT_EQ(fetchedAt(5), -1) << "both times now lie in the past";
}

TEST_F(TaskPagesTest, EachDrawStoresThePageTimeAndTheHubsTaskMarkFollowsIt) {
    Chests({100});
    data.Add("AllianceMissionSetting", SettingRow(1000));
    // Nothing here can be claimed: the super task and the only daily task both have status 0. The
    // mark seen on opening can therefore come only from the stored page time.
    Json idle = Mission("s1", 0);
    idle["daily_tasks"] = {{"9", 0}};
    // The steps of OpenTasks are written out because the mark has to be checked between opening
    // the hub and tapping the task tab; that tap draws the page and clears the mark.
    Join(idle);
    ReplyInfo(Activity(-100, -50, 5000, 8000, 20000, 0), 0);
    ReplyTasks(idle);
    ASSERT_NE(OpenHub(), nullptr);
    EXPECT_TRUE(Active(std::string(kHub) + "TaskRed")) << "the page not drawn today";
    Tap(std::string(kHub) + "Tabs/Tab1");
    SettleAll();
    EXPECT_EQ(engine::Engine::CurrentSettings()->GetString("AllianceMissionTaskTime"), std::to_string(Now()));
    EXPECT_FALSE(Active(std::string(kHub) + "TaskRed"));
    EXPECT_TRUE(Active(std::string(kHub) + "Marks/Mark1"));
    EXPECT_FALSE(Active(std::string(kHub) + "Marks/Mark0"));

    Json done = idle;
    done["daily_tasks"]["9"] = 1;
    ReplyTasks(done);
    // Moves the clock on, so the time stored by the first draw no longer equals Now() and the
    // check below passes only if the second draw stores its own.
    Tick(3);
    Redraw();
    EXPECT_EQ(engine::Engine::CurrentSettings()->GetString("AllianceMissionTaskTime"), std::to_string(Now()));
    // The page was drawn just now, so the stored time no longer raises the mark; the daily task at
    // status 1 does.
    EXPECT_TRUE(Active(std::string(kHub) + "TaskRed")) << "a task to claim";
}

TEST_F(TaskPagesTest, APaidRefreshIsPricedByTheRefreshCountAndConfirmedThroughTheGemConfirmation) {
    Chests({100});
    // The refresh count picks the price from this list, and counts beyond its end stay on the last
    // entry: 0 costs 10, while 2 and 5 both cost 20.
    data.Add("AllianceMissionSetting", SettingRow(1000, {10, 20}));
    struct Case {
        int32_t refreshTimes;
        int64_t gems;
        const char* price;
        bool sent;
    };
    // The last case has the same price as the second but only 15 gems, so it must end in the
    // shortage dialogue with nothing sent and nothing taken.
    for (const Case& c : {Case{0, 50, "10", true}, Case{2, 50, "20", true}, Case{5, 50, "20", true},
                          Case{2, 15, "20", false}}) {
        SCOPED_TRACE(std::to_string(c.refreshTimes) + " refreshes, " + std::to_string(c.gems) + " gems");
        OpenTasks(Mission("s1", 0, c.refreshTimes), 0, c.gems);
        ASSERT_TRUE(Active(std::string(kTasks) + "Refresh"));
        Tap(std::string(kTasks) + "Refresh");
        ASSERT_TRUE(h.RunUntil([&] { return Active("Popup/BuildingConfirmCostGemView"); }));
        h.StepFrames(2);
        EXPECT_EQ(TextAt("Popup/BuildingConfirmCostGemView/Confirm/Label"), c.price);
        EXPECT_EQ(TextAt("Popup/BuildingConfirmCostGemView/Title"), "~ui_claim");
        // The reply carries the raised count, so the RefreshTimes check shows that the player's
        // data follows the server's answer.
        Json after = Mission("s1", 0, c.refreshTimes + 1);
        ReplyTasks(after);
        Tap("Popup/BuildingConfirmCostGemView/Confirm");
        SettleAll();
        const int64_t price = std::stoll(c.price);
        if (c.sent) {
            // by_self is true for a paid refresh; the refetch after a claim sends false.
            EXPECT_EQ(TakeRequests(), (Trace{R"(refresh_alliance_task {"player_id":"p1","by_self":true})"}));
            // With 50 gems the first case ends at 40 and the next two at 30; a second deduction
            // would leave 30 and 10.
            EXPECT_EQ(user->GetGem(), c.gems - price) << "taken once";
            EXPECT_EQ(user->AllianceMissionData->RefreshTimes, c.refreshTimes + 1);
            EXPECT_FALSE(Open("CommonDialogue"));
        } else {
            EXPECT_EQ(TakeRequests(), Trace{});
            EXPECT_EQ(user->GetGem(), c.gems);
            EXPECT_TRUE(Open("CommonDialogue")) << "the gem shortage";
        }
        EXPECT_FALSE(Active("Popup/BuildingConfirmCostGemView"));
        // Closes every view, so the next case opens a new hub with its own gems and refresh count.
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
}

TEST_F(TaskPagesTest, ARefreshOfferWithoutPricesHidesItsButtonWithOneError) {
    Chests({100});
    Json setting = SettingRow(1000);
    // The offer is switched on but SettingRow was given no prices, so the page has nothing to
    // charge and must not show a button.
    setting["bounty_refresh"] = true;
    data.Add("AllianceMissionSetting", setting);
    OpenTasks(Mission());
    EXPECT_FALSE(Active(std::string(kTasks) + "Refresh"));
    size_t errors = 0;
    for (const auto& entry : log.Entries()) errors += entry.text.find("paid refresh has no price") != std::string::npos;
    EXPECT_EQ(errors, 1u);
}

TEST_F(TaskPagesTest, TheChestBarMeasuresThePointsTowardTheNextChest) {
    Chests({100, 300, 600});
    data.Add("AllianceMissionSetting", SettingRow(1000));
    OpenTasks(Mission());
    // The bar covers only the span between the last chest reached and the next one. With 200
    // points that is (200 - 100) / (300 - 100) = 0.5, with 100 points left to go. The marker is at
    // (bar - 0.5) * 200.
    struct Case {
        int32_t points;
        float bar;
        const char* toNext;
        bool lastTip;
        float marker;  // x on a bar 200 wide
    };
    // 100 points stand exactly on a requirement: that chest counts as reached, so the bar starts
    // again at 0 and 200 remain to the next. At 600 no chest is left, so the bar is full and the
    // other tip appears.
    for (const Case& c : {Case{0, 0.0f, "100", false, -100}, Case{50, 0.5f, "50", false, 0},
                          Case{100, 0.0f, "200", false, -100}, Case{200, 0.5f, "100", false, 0},
                          Case{600, 1.0f, "", true, 100}}) {
        SCOPED_TRACE(c.points);
        alliance->PlayerAllianceMissionPoint = c.points;
        // Clears what the last draw wrote, so each number must come from this draw and the empty
        // text at 600 cannot be confused with a leftover from the case of 200 points.
        Find(std::string(kTasks) + "ToNext")->GetComponent<engine::Text>()->text.clear();
        Redraw();
        EXPECT_FLOAT_EQ(SliderAt(std::string(kTasks) + "ChestBar"), c.bar);
        EXPECT_EQ(TextAt(std::string(kTasks) + "ToNext"), c.toNext);
        EXPECT_EQ(TextAt(std::string(kTasks) + "Points"), std::to_string(c.points));
        EXPECT_EQ(Active(std::string(kTasks) + "Tip1"), c.lastTip);
        // The two tips exclude each other: exactly one is active in each case.
        EXPECT_NE(Active(std::string(kTasks) + "Tip0"), c.lastTip);
        EXPECT_FLOAT_EQ(Find(std::string(kTasks) + "ChestBar/Marker")->Rect().anchoredPosition.x, c.marker);
    }
}

TEST_F(TaskPagesTest, AZeroSpanBetweenChestsReadsAsAFullBarAndAMissingGroupHidesTheBar) {
    // Out of order: the second and third chests share a requirement, so the level stops between them.
    Chests({300, 100, 100});
    data.Add("AllianceMissionSetting", SettingRow(1000));
    OpenTasks(Mission(), 150);
    // The points past the second chest are 150 - 100 = 50, but the span is 100 - 100 = 0. The page
    // must answer 1 here instead of dividing.
    EXPECT_FLOAT_EQ(SliderAt(std::string(kTasks) + "ChestBar"), 1.0f);

    Json elsewhere = Mission();
    // No chest was set up under "g9", so the bar and both chest pictures have nothing to show.
    elsewhere["chest_group_id"] = "g9";
    ReplyTasks(elsewhere);
    Redraw();
    EXPECT_FALSE(Active(std::string(kTasks) + "ChestBar"));
    EXPECT_FALSE(Active(std::string(kTasks) + "CurrentChest"));
    EXPECT_FALSE(Active(std::string(kTasks) + "NextChest"));
}

class ChestPageTest : public MissionFixture {
protected:
    // Adds the setting row itself, so a test only sets its chests beforehand. No task reply is
    // queued, as this page draws from the activity information and the chest table.
    void OpenChests(int32_t points) {
        data.Add("AllianceMissionSetting", SettingRow(1000));
        Join(Json{{"id", "m1"}, {"chest_group_id", "g1"}});
        ReplyInfo(Activity(-100, -50, 20, 8000, 20000, 0), points);
        ASSERT_NE(OpenHub(), nullptr);
        Tap(std::string(kHub) + "Tabs/Tab2");
        h.StepFrames(2);
        ASSERT_TRUE(Active(kBoxes));
        TakeRequests();
    }
    std::string Row(const std::string& id, const std::string& child) const {
        return std::string(kBoxes) + "Rows/Chest" + id + "/" + child;
    }
};

TEST_F(ChestPageTest, TheRowsMarkTheSegmentThePlayerStandsInAndOnlyTheLastRowOnceEveryChestIsReached) {
    Chests({100, 300, 600});
    // Each row's segment runs from its own requirement to that of the next row. 450 lies between
    // 300 and 600, so the second row shows (450 - 300) / (600 - 300) = 0.5 and carries the marker,
    // while the first segment is already full.
    OpenChests(450);
    EXPECT_EQ(RowTexts(std::string(kBoxes) + "Rows", "Name"),
              (std::vector<std::string>{"~chest_c1", "~chest_c2", "~chest_c3"}));
    EXPECT_EQ(RowTexts(std::string(kBoxes) + "Rows", "Requirement"), (std::vector<std::string>{"100", "300", "600"}));
    EXPECT_EQ(RowTexts(std::string(kBoxes) + "Rows", "Points"), (std::vector<std::string>{"450", "450", "450"}));
    EXPECT_FLOAT_EQ(SliderAt(Row("c1", "Segment")), 1.0f);
    EXPECT_FALSE(Active(Row("c1", "Marker")));
    EXPECT_FLOAT_EQ(SliderAt(Row("c2", "Segment")), 0.5f) << "between the second chest and the last";
    EXPECT_TRUE(Active(Row("c2", "Marker")));
    EXPECT_FALSE(Active(Row("c3", "Segment"))) << "the last chest has no segment";

    // Exactly the last requirement: every segment is full and the marker moves to the row that has
    // none.
    alliance->PlayerAllianceMissionPoint = 600;
    Hub()->BoxPage->SetData();
    h.StepFrames(2);
    EXPECT_FALSE(Active(Row("c1", "Marker")));
    EXPECT_FALSE(Active(Row("c2", "Marker")));
    EXPECT_FLOAT_EQ(SliderAt(Row("c2", "Segment")), 1.0f);
    EXPECT_TRUE(Active(Row("c3", "Marker"))) << "the marker sits on the last row";
    // The same x that the marker of the task page has on a full bar.
    EXPECT_FLOAT_EQ(Find(Row("c3", "Marker"))->Rect().anchoredPosition.x, 100.0f);

    // The activity countdown ends: the expired panel shows and the countdown runs on to the next activity.
    // The times are set from now, as the replies above took frames of their own.
    alliance->AllianceMissionData->EndTime = Now() + 5;
    alliance->AllianceMissionData->NextTime = Now() + 100;
    // Switched off by hand, so finding the panel active later proves that the countdown turned it
    // on.
    Find(std::string(kBoxes) + "Expired")->SetActive(false);
    Hub()->BoxPage->SetData();
    h.StepFrames(2);
    EXPECT_EQ(TextAt(std::string(kBoxes) + "Label"), "~ui_event_ended_cd");
    // Four of the five seconds pass and the panel must still be hidden; the next tick reaches
    // EndTime. Both sides are checked, so an end that comes a second early fails too.
    Tick(4);
    EXPECT_FALSE(Active(std::string(kBoxes) + "Expired"));
    Tick(1);
    EXPECT_TRUE(Active(std::string(kBoxes) + "Expired"));
    EXPECT_EQ(TextAt(std::string(kBoxes) + "Label"), "~ui_seasonevent_start_cd");
    // OpenChests emptied the trace, so this covers both redraws and the end of the countdown.
    EXPECT_EQ(Names(), Trace{}) << "the chest page sends nothing";
}

// The only chest is also the last one, and with 0 points it is not reached, so the row shows
// neither a segment nor a marker.
TEST_F(ChestPageTest, ASingleChestHasNoSegment) {
    Chests({100});
    OpenChests(0);
    EXPECT_FALSE(Active(Row("c1", "Segment")));
    EXPECT_FALSE(Active(Row("c1", "Marker")));
}

TEST_F(ChestPageTest, AZeroSpanBetweenTwoChestsReadsAsAFullSegment) {
    Chests({300, 100, 100});
    OpenChests(150);
    // The second row spans from 100 to 100, and (150 - 100) / 0 must read as full. The marker
    // stays on this row, as the first requirement of 300 is not met.
    EXPECT_FLOAT_EQ(SliderAt(Row("c2", "Segment")), 1.0f);
    EXPECT_TRUE(Active(Row("c2", "Marker")));
}

}  // namespace
}  // namespace alliance_mission_test
