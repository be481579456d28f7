/*
 * Follows a timed event with missions, point thresholds and a final reward through the player
 * record, and the clean-up of accumulated purchases. The fixture loads one event design and a user
 * who is partway through it, and the tests then change or query that state. Collecting a mission
 * adds points, points open thresholds, and the final reward also closes accepted missions. Queries
 * that depend on time take it as an argument, so each boundary can be tested exactly.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using S = ScheduledTaskStatus;
using testsupport::PlayerDesignData;

// Event "e": start 1000, two tabs of 100 s (columns [m1, m2] and [m3] in tab 0, [m4] in tab 1), final
// period 300, expiry 400 (duration 500, remain time 900), thresholds 50 and 100.
class UserDataScheduledTasksTest : public ::testing::Test {
protected:
    // The two tabs end at 1200, the final period at 1500 and the expiry period at 1900. The time
    // checks in the tests come from these sums.
    void SetUp() override {
        Json event = Json::parse(R"({"id": "e", "name": "e", "start_time_fixed": 1, "start_time": 1000,
            "unlock_interval": 100, "final_period": 300, "expire_period": 400, "not_in_group": [], "op_area": [],
            "fixed_final_rewards": [], "multiple_final_rewards": [{"required_points": 50}, {"required_points": 100}],
            "schedules": [{"tabs": [{"tasks": ["m1", "m2"]}, {"tasks": ["m3"]}]}, {"tabs": [{"tasks": ["m4"]}]}]})");
        data.Add("ScheduledTask", event);
        for (const char* id : {"m1", "m2", "m3", "m4"})
            data.Add("ScheduledSubTask", Json{{"id", id},
                                              {"name", id},
                                              {"points", 30},
                                              {"requirement", Json::parse(R"([["us", ["s1"]]])")},
                                              {"bp_points", Json::array()}});
        // The two view windows overlap from 150 to 200, so one time can keep either purchase, both
        // or none.
        for (const auto& [id, start, end] :
             std::vector<std::tuple<std::string, int, int>>{{"a1", 100, 200}, {"a2", 150, 300}})
            data.Add(
                "AccrueReward",
                Json{{"id", id}, {"name", id}, {"event_time", {{"view_time_start", start}, {"view_time_end", end}}}});
        data.Load();
        LoadUser();
    }
    // Kept apart from SetUp so that a test can go back to the starting state. With 70 points the
    // user is one 30-point mission short of the second threshold. The purchase "gone" has no
    // design row.
    void LoadUser() {
        user = UserData::GetUserDataFromJson(R"({"schedule_tasks": {"e": {"id": "e", "start_time": 1000,
            "task_point": 70, "tasks": {"m1": 1, "m2": 0, "m3": 1, "m4": 1},
            "multi_yields": {"0": 0, "1": 0}, "final_yield_state": 1}},
            "accrue_charges": {"a1": {"id": "a1"}, "a2": {"id": "a2"}, "gone": {"id": "gone"}}})");
    }

    // Looks the record up on each call, so it also gives the right one after OpenScheduledTask has
    // replaced it.
    ScheduledTaskData& Event() { return user->ScheduledTask->at("e"); }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

}  // namespace

TEST_F(UserDataScheduledTasksTest, CollectingAMissionAddsItsPointsAndUnlocksReachedThresholds) {
    user->GetScheduledTaskMissionReward("e", "m1");
    // 70 + 30 gives 100, which meets the thresholds of 50 and 100. Reaching the exact number is
    // enough.
    EXPECT_EQ(Event().TaskPoint, 100);
    EXPECT_EQ(Event().Tasks->at("m1"), S::Collected);
    EXPECT_EQ(user->GetMultiYield("e", 0), S::Accepted);
    EXPECT_EQ(user->GetMultiYield("e", 1), S::Accepted);

    // Nothing for a mission without a record, one the event does not list, or an event not held.
    Event().Tasks->erase("m2");
    for (const auto& [event, mission] :
         std::vector<std::pair<std::string, std::string>>{{"e", "unknown"}, {"e", "m2"}, {"other", "m3"}})
        user->GetScheduledTaskMissionReward(event, mission);
    EXPECT_EQ(Event().TaskPoint, 100);

    // A collected threshold stays collected.
    user->GetScheduledTaskActiveReward("e", 0);
    // The points still reach the threshold, so this update would turn it back to Accepted if it
    // did not leave collected ones alone.
    user->UpdateScheduledTaskMultipleStatus("e");
    EXPECT_EQ(user->GetMultiYield("e", 0), S::Collected);
    EXPECT_EQ(user->GetMultiYield("e", 7), S::Ended) << "a threshold the event does not list";
    EXPECT_EQ(user->GetMultiYield("other", 0), S::Ended) << "an event not held";

    user->GetScheduledTaskFinalReward("e");
    EXPECT_EQ(Event().FinalYieldState, S::Collected);
    // Taking the final reward also collects the missions that were still accepted.
    EXPECT_EQ(Event().Tasks->at("m3"), S::Collected);
    EXPECT_EQ(Event().Tasks->at("m4"), S::Collected);
}

TEST_F(UserDataScheduledTasksTest, TheScreensQueriesCountTimesAndDoneMissions) {
    EXPECT_EQ(user->GetScheduledTaskStatus("e", "m1"), S::Accepted);
    EXPECT_EQ(user->GetScheduledTaskStatus("e", "absent"), S::Unaccepted);
    EXPECT_EQ(user->GetScheduledTaskStatus("other", "m1"), S::Unaccepted);
    // Counts down to the end of the duration, 1000 + 500 - 1200, and stays at 0 afterwards.
    EXPECT_EQ(user->GetScheduledTaskRemainTime(1200, "e"), 300);
    EXPECT_EQ(user->GetScheduledTaskRemainTime(1600, "e"), 0);
    // Counts down to the end of the expiry period instead: 1000 + 900 - 1600.
    EXPECT_EQ(user->GetScheduledTaskEndTime(1600, "e"), 300);
    EXPECT_EQ(user->GetScheduledTaskEndTime(2000, "e"), 0);
    EXPECT_EQ(user->GetScheduledTaskTabStartTime("e", 1), 1100);
    EXPECT_EQ(user->GetScheduledTaskTabStartTime("other", 1), 0);
    // The first column holds "m1", which is done, and "m2", which is not. A column that does not
    // exist counts 0.
    EXPECT_EQ(user->GetScheduledTaskFinishNumberByColumn("e", 0, 0), 1);
    EXPECT_EQ(user->GetScheduledTaskFinishNumberByColumn("e", 0, 5), 0);
    EXPECT_EQ(user->GetScheduledTaskFinishNumberByDay("e", 0), 2);
    EXPECT_EQ(user->GetScheduledTaskFinishNumberByAll(1099, "e"), 2) << "the second tab has not started";
    EXPECT_EQ(user->GetScheduledTaskFinishNumberByAll(1100, "e"), 3);

    // The final reward is claimable in the expiry period with points and the state Accepted.
    EXPECT_FALSE(user->CanGetFinalYield(1499, "e"));
    // The start of the period belongs to it and the end does not: 1500 is accepted, 1900 is
    // refused.
    EXPECT_TRUE(user->CanGetFinalYield(1500, "e"));
    EXPECT_FALSE(user->CanGetFinalYield(1900, "e"));
    Event().TaskPoint = 0;
    EXPECT_FALSE(user->CanGetFinalYield(1500, "e"));
    EXPECT_FALSE(user->CanGetFinalYield(1500, "other"));
}

TEST_F(UserDataScheduledTasksTest, HeldRecordsAreReplacedAndShownUntilTheyLeave) {
    ScheduledTaskData created;
    created.Id = "e";
    created.StartTime = 5;
    // Marks a request for this event as under way. OpenScheduledTask must clear the mark as well
    // as store the record.
    user->SendCommandScheduledTask.insert("e");
    user->OpenScheduledTask("e", created);
    EXPECT_EQ(Event().StartTime, 5);
    EXPECT_FALSE(user->SendCommandScheduledTask.contains("e"));

    // The replacing record was given only an id and a start time, so the progress and the mission
    // state seen below come from this call.
    user->UpdatePlayerProgress("e", Dict<int32_t>{{"m1", 4}}, Dict<S>{{"m1", S::Accepted}});
    EXPECT_EQ(Event().PlayerProgress->at("m1"), 4);
    EXPECT_EQ(Event().Tasks->at("m1"), S::Accepted);

    ASSERT_EQ(user->GetShowScheduledTask().size(), 1u);
    user->RemoveScheduledTask.insert("e");
    EXPECT_TRUE(user->GetShowScheduledTask().empty()) << "in flight";
    // Takes the event out of the in-flight set. The expired check that follows needs this, as the
    // event would otherwise be hidden for the first reason.
    user->ScheduledTaskCommandCallBack("e");
    Event().Expired = true;
    EXPECT_TRUE(user->GetShowScheduledTask().empty()) << "expired";
    Event().Expired = false;
    // The user now holds two events, but only "e" has a design to show.
    user->ScheduledTask->insert_or_assign("no_record", created);
    EXPECT_EQ(user->GetShowScheduledTask().size(), 1u) << "an event without a design record is not shown";
}

TEST_F(UserDataScheduledTasksTest, AccumulatedPurchasesStayWhileTheirViewWindowHolds) {
    struct Case {
        int64_t time;
        std::vector<std::string> kept;
    };
    // Both ends of a window count: "a1" is kept at 100 and at 200 but not at 201, and "a2" is
    // dropped at 100 because its window opens at 150. "gone" is dropped in each case.
    for (const Case& c : {Case{100, {"a1"}}, Case{200, {"a1", "a2"}}, Case{201, {"a2"}}, Case{301, {}}}) {
        // CheckAccrueTask removes entries from the user, so each case needs the full set again.
        LoadUser();
        user->CheckAccrueTask(c.time);
        std::vector<std::string> kept;
        for (const auto& [id, charge] : *user->AccrueCharges) kept.push_back(id);
        EXPECT_EQ(kept, c.kept) << c.time;
    }
    user->AccrueCharges.reset();
    user->CheckAccrueTask(150);  // none: nothing to do
    EXPECT_FALSE(user->AccrueCharges.has_value());
}
