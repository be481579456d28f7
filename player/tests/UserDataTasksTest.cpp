/*
 * Follows tasks through the lists of a player state: Unlocked while the prerequisite is unclaimed,
 * then Incomplete, Unclaimed and Claimed. InitTaskData builds the lists from the design rows and
 * the server's reported states, TaskProgressChange moves running tasks that reach their target,
 * and FinishTask claims a task and judges its followers. Each completion is announced through the
 * static Taskcomplete event. Tests that count announcements must therefore choose whether to
 * subscribe before or after InitTaskData, which can raise the event itself.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

// A task whose goal is an attribute ("level", "chat_times") reaching target; prerequisite "" means none.
Json TaskRow(const std::string& id, const std::string& prerequisite, const std::string& attribute, int64_t target,
             int32_t order = 0) {
    // The prerequisite becomes a single begin condition of kind "m", and an empty array lets the
    // task start at once.
    Json begin = prerequisite.empty() ? Json::array() : Json::array({Json::array({"m", Json::array({prerequisite})})});
    return Json{{"id", id},
                {"name", id},
                {"order", order},
                {"begin_cost", begin},
                {"end_cost", Json::array({Json::array({"b", Json::array({attribute, target})})})},
                {"reward", Json::array()}};
}

std::vector<std::string> TaskIds(std::span<std::shared_ptr<TaskData>> list) {
    std::vector<std::string> ids;
    for (const auto& task : list) ids.push_back(task->Id);
    return ids;
}

class UserDataTasksTest : public ::testing::Test {
protected:
    // Taskcomplete is static and its handler captures this fixture, so it must be dropped before
    // the fixture is destroyed.
    void TearDown() override { UserData::ResetStaticFields(); }

    void Load(const std::vector<Json>& rows) {
        for (const Json& row : rows) data.Add("Mission", row);
        data.Load();
    }
    // Besides the id, the handler records how many tasks the Incomplete list holds at the moment
    // of the event. It reads the player through the fixture, so user must be set before anything
    // raises the event.
    void HearCompletions() {
        UserData::Taskcomplete.Add([this](const std::string& id) {
            completed.push_back(id);
            incompleteAtRaise.push_back(user->GetTaskDictionary(TaskState::Incomplete).size());
        });
    }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<std::string> completed;
    std::vector<size_t> incompleteAtRaise;
};

}  // namespace

TEST_F(UserDataTasksTest, LoadTakesOverSettledStatesAndJudgesEveryOtherTask) {
    // At level 7 "met" reaches its target of 5 during the load. "follower" stays Unlocked even
    // though 3 chats exceed its target of 1, because "met" is still Unclaimed and a prerequisite
    // counts once it is claimed.
    Load({TaskRow("met", "", "level", 5), TaskRow("follower", "met", "chat_times", 1),
          TaskRow("reported_unclaimed", "", "level", 100), TaskRow("reported_claimed", "", "level", 1),
          TaskRow("reported_incomplete", "", "level", 100), TaskRow("after_follower", "follower", "level", 1)});
    // The numbers are reported states: 1 is Incomplete, 2 Unclaimed and 3 Claimed. They stand even
    // where the level disagrees, as for "reported_unclaimed", whose target of 100 is far from met.
    user = UserData::GetUserDataFromJson(R"({"level": 7, "chat_times": 3, "missions": {
        "reported_unclaimed": 2, "reported_claimed": 3, "reported_incomplete": 1}})");
    // The handler is added before the load here, because the completion of "met" is raised inside
    // InitTaskData.
    HearCompletions();
    user->InitTaskData();

    EXPECT_EQ(TaskIds(user->GetTaskDictionary(TaskState::Unlocked)),
              (std::vector<std::string>{"follower", "after_follower"}));
    EXPECT_EQ(TaskIds(user->GetTaskDictionary(TaskState::Incomplete)), (std::vector<std::string>{"reported_incomplete"}));
    EXPECT_EQ(TaskIds(user->GetTaskDictionary(TaskState::Unclaimed)),
              (std::vector<std::string>{"reported_unclaimed", "met"}))
        << "the reported task sits there once; the met one joins it in the same load";
    EXPECT_EQ(TaskIds(user->GetTaskDictionary(TaskState::Claimed)), (std::vector<std::string>{"reported_claimed"}));
    EXPECT_TRUE(user->GetTaskDictionary(TaskState::PlacedTop).empty());
    EXPECT_EQ(completed, (std::vector<std::string>{"met"})) << "reported tasks are not judged again";

    const auto& unclaimed = user->GetTaskDictionary(TaskState::Unclaimed);
    // "met" has level 7 against a target of 5 and shows 5. "reported_unclaimed" shows 0, as a
    // settled task is never judged and so gets no progress, while the running task shows its real
    // 7 of 100.
    EXPECT_EQ(unclaimed[1]->Progress, 5) << "progress is held at the target";
    EXPECT_EQ(unclaimed[0]->Progress, 0);
    EXPECT_EQ(user->GetTaskDictionary(TaskState::Incomplete)[0]->Progress, 7);
    // Every task has one record in the list of its state, which _task and the rule view name too.
    for (const auto& [state, list] : user->_taskDictionary)
        for (const auto& task : list) {
            EXPECT_EQ(task->State, state) << task->Id;
            EXPECT_EQ(user->GetTaskState(task->Id), static_cast<int32_t>(state)) << task->Id;
        }
    // An unknown id reads as Unlocked instead of throwing, so this answer does not prove that a
    // task exists.
    EXPECT_EQ(user->GetTaskState("no_such_task"), static_cast<int32_t>(TaskState::Unlocked));

    // A second call on the same player state only recomputes progress.
    user->Missions->insert_or_assign("follower", TaskState::Claimed);
    user->Level = 200;
    user->InitTaskData();
    EXPECT_EQ(user->GetTaskState("follower"), static_cast<int32_t>(TaskState::Unlocked));
    EXPECT_EQ(TaskIds(user->GetTaskDictionary(TaskState::Incomplete)), std::vector<std::string>{});
    EXPECT_EQ(completed, (std::vector<std::string>{"met", "reported_incomplete"}));
}

TEST_F(UserDataTasksTest, ClaimingATaskJudgesItsFollowersAtOnce) {
    Load({TaskRow("first", "", "level", 5), TaskRow("second", "first", "chat_times", 1),
          TaskRow("third", "second", "level", 1)});
    user = UserData::GetUserDataFromJson(R"({"level": 7, "chat_times": 3})");
    user->InitTaskData();
    // Subscribing after the load keeps the completion of "first" out of the recorded list.
    HearCompletions();

    // Claiming "first" frees "second", whose single chat is already covered by 3, so it is
    // completed and announced within this call. "third" keeps waiting, because "second" is
    // Unclaimed and not yet Claimed.
    user->FinishTask("first");
    EXPECT_EQ(user->GetTaskState("first"), static_cast<int32_t>(TaskState::Claimed));
    EXPECT_EQ(TaskIds(user->GetTaskDictionary(TaskState::Unclaimed)), (std::vector<std::string>{"second"}))
        << "the follower's condition was met: straight to Unclaimed";
    EXPECT_EQ(completed, (std::vector<std::string>{"second"}));
    EXPECT_EQ(TaskIds(user->GetTaskDictionary(TaskState::Unlocked)), (std::vector<std::string>{"third"}));
    EXPECT_TRUE(user->GetTaskDictionary(TaskState::Incomplete).empty());

    user->FinishTask("unknown");  // held by no list: nothing
    EXPECT_EQ(TaskIds(user->GetTaskDictionary(TaskState::Claimed)), (std::vector<std::string>{"first"}));

    // A claim the server settles while the client still counts the task running leaves it in one list.
    user->Level = 0;
    user->FinishTask("second");
    ASSERT_EQ(TaskIds(user->GetTaskDictionary(TaskState::Incomplete)), (std::vector<std::string>{"third"}));
    user->FinishTask("third");
    EXPECT_EQ(TaskIds(user->GetTaskDictionary(TaskState::Claimed)), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_TRUE(user->GetTaskDictionary(TaskState::Incomplete).empty());
    // Level 9 now meets the goal of "third". Had a stale entry stayed in the Incomplete list, this
    // pass would announce it.
    user->Level = 9;
    user->TaskProgressChange();
    EXPECT_EQ(completed, (std::vector<std::string>{"second"})) << "a claimed task is never completed again";
}

TEST_F(UserDataTasksTest, TasksReachingTheirTargetsInOnePassLeaveTheRunningListAfterIt) {
    Load({TaskRow("x", "", "chat_times", 2), TaskRow("y", "", "chat_times", 3), TaskRow("z", "", "chat_times", 9)});
    user = UserData::GetUserDataFromJson(R"({"chat_times": 0})");
    user->TaskProgressChange();  // before the lists exist: nothing
    user->InitTaskData();
    HearCompletions();
    // One value drives all three tasks: 5 chats reach the targets 2 and 3 but not 9.
    user->ChatTimes = 5;
    user->TaskProgressChange();

    EXPECT_EQ(completed, (std::vector<std::string>{"x", "y"}));
    // Both events see all three tasks still in the Incomplete list, so a completed task is removed
    // after the pass and not during it. A handler must not expect the announced task to have left
    // that list.
    EXPECT_EQ(incompleteAtRaise, (std::vector<size_t>{3, 3}));
    EXPECT_EQ(TaskIds(user->GetTaskDictionary(TaskState::Incomplete)), (std::vector<std::string>{"z"}));
    const auto unclaimed = user->GetTaskDictionary(TaskState::Unclaimed);
    ASSERT_EQ(TaskIds(unclaimed), (std::vector<std::string>{"x", "y"}));
    // Finished tasks show their targets, 2 and 3, while "z" shows the full count of 5.
    EXPECT_EQ(unclaimed[0]->Progress, 2);
    EXPECT_EQ(unclaimed[1]->Progress, 3);
    EXPECT_EQ(user->GetTaskDictionary(TaskState::Incomplete)[0]->Progress, 5);
}

TEST_F(UserDataTasksTest, ListsSortByOrderThenIdByCodePoint) {
    // The order field decides first, so "b" with 0 leads and "8" with 2 is last. "9" and "10" tie
    // at 1 and compare as text, where "10" comes first because "1" sorts before "9".
    Load({TaskRow("9", "", "level", 99, 1), TaskRow("10", "", "level", 99, 1), TaskRow("8", "", "level", 99, 2),
          TaskRow("b", "", "level", 99, 0)});
    user = UserData::GetUserDataFromJson(R"({"level": 1})");
    user->InitTaskData();
    auto running = user->GetTaskDictionary(TaskState::Incomplete);
    // The returned list is a view and not a copy, so sorting it rearranges the lists inside the
    // player state.
    std::ranges::sort(running, [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
    EXPECT_EQ(TaskIds(user->GetTaskDictionary(TaskState::Incomplete)), (std::vector<std::string>{"b", "10", "9", "8"}))
        << "the player state's own list is sorted";
    EXPECT_EQ(TaskData("9").CompareTo(TaskData("9")), 0);
}

TEST_F(UserDataTasksTest, ATaskWithoutADesignRecordIsTheTablesError) {
    Load({TaskRow("known", "", "level", 1)});
    user = UserData::GetUserDataFromJson(R"({"level": 1})");
    user->InitTaskData();
    // The message is part of the expectation, which EXPECT_THROW alone would not compare.
    try {
        user->Judge(std::make_shared<TaskData>("ghost"));
        FAIL() << "no error";
    } catch (const KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "not found data with Id:ghost");
    }
    // Comparing needs each task's design order, so an id without a design row cannot be sorted
    // either.
    EXPECT_THROW(TaskData("ghost").CompareTo(TaskData("known")), KeyNotFoundException);
}
