// The activity-task commands against the loopback game server: their refusals, the mission claim's points and
// thresholds, the threshold claim, the creation over its placeholder, the reload, the progress push and the
// stash replay of the stashed ones.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/tasks/ActiveTaskCommands.h"
#include "features/tasks/MissionCollectCommand.h"
#include "features/tasks/tests/TaskFixture.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "net/ServerPushMessageListener.h"
#include "platform/engine/Node.h"
#include "player/records/TaskRecords.h"

namespace {

using namespace task_test;
using namespace std::chrono_literals;

// A reply's yield of three gems. The gem checks below count on the 3.
constexpr const char* kGem = R"([["u", ["p-gem", 3]]])";

// One entry of a task's multiple_final_rewards. Its place in that array, written as decimal text,
// is the key that multi_yields uses for it.
Json Threshold(int32_t points) {
    return Json{{"required_points", points}, {"rewards", Json::parse(R"([["r", 0, ["u", ["p-gem", 1]]]])")}};
}
// Builds a task's design row. The level goes into the unlock cost, so level 1 makes a task the
// test player can open and level 50 one that is refused; the thresholds keep the order given, even
// when it is not ascending.
Json TaskRow(const std::string& id, int32_t level, const std::vector<int32_t>& thresholds) {
    Json steps = Json::array();
    for (int32_t points : thresholds) steps.push_back(Threshold(points));
    return Json{{"id", id},
                {"name", id},
                {"display_name", "task_" + id},
                {"description", ""},
                {"unlock_cost", Json::array({Json::array({"b", Json::array({"p-level", level, -1})})})},
                {"mission_list", Json::array()},
                {"multiple_final_rewards", steps}};
}

// Task "1" with thresholds at 5, 10, 25, 40 and 15 points, the first already collected; its missions m1
// (Accepted, 30 points), m2 (Unaccepted), m3 (Ended), m4 (Collected). Task "3" has no thresholds; task "2" needs
// level 50; "9" is a placeholder.
class ActiveTaskCommandsTest : public TaskServerFixture {
protected:
    // The design rows are loaded before the player is made. Only m1 and m2 get a mission row; m3
    // and m4 exist just as statuses in the player's record, which is enough for claims that are
    // refused.
    void SetUp() override {
        TaskServerFixture::SetUp();
        data.Add("ActiveTask", TaskRow("1", 1, {5, 10, 25, 40, 15}));
        data.Add("ActiveTask", TaskRow("2", 50, {}));
        data.Add("ActiveTask", TaskRow("3", 1, {}));
        for (const auto& [id, point] : std::vector<std::pair<const char*, int>>{{"m1", 30}, {"m2", 5}})
            data.Add("ScheduledSubTask", Json{{"id", id},
                                              {"name", id},
                                              {"points", point},
                                              {"requirement", Json::parse(R"([["us", ["s1"]]])")},
                                              {"bp_points", Json::array()}});
        data.AddHeroBasics();
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("h5", 3, "0"));
        data.Load();
        Player(R"("active_tasks": {
            "1": {"id": "1", "next_refresh_time": 5000, "task_point": 0,
                  "tasks": {"m1": 1, "m2": 0, "m3": 2, "m4": 3}, "multi_yields": {"0": 3},
                  "player_progress": {"m1": 4}, "mission_index": 0},
            "3": {"id": "3", "task_point": 2, "tasks": {"m1": 1}}})");
        // A default-constructed record is what a creation leaves while it waits for its reply, so
        // this stands for a task whose creation has not been answered.
        user->ActiveTasks->insert_or_assign("9", ActiveTask{});
    }
    const ActiveTask& Task(const std::string& id) const { return user->ActiveTasks->at(id); }
    // Prints a missing map as "none" and an empty one as "{}", because the commands can leave
    // either and the tests tell them apart. Statuses appear as numbers: 0 Unaccepted, 1 Accepted,
    // 2 Ended, 3 Collected.
    static std::string Statuses(const OptDict<ScheduledTaskStatus>& map) { return map ? Json(*map).dump() : "none"; }
    // The holder stays inactive until the connection is set, so the listener does not start up
    // without one.
    void ListenToPushes() {
        engine::Node* holder = network->Root->CreateChild("Pushes");
        holder->SetActive(false);
        holder->AddComponent<ServerPushMessageListener>()->ConnectWebSocketField = network->Connection;
        holder->SetActive(true);
    }
};

}  // namespace

// Runs each refusal against the same player. A case passes when it reports exactly one failure
// with the expected code and leaves the player's data equal to the snapshot taken just before.
TEST_F(ActiveTaskCommandsTest, RefusedCommandsLeaveTheMirrorAsItWasAndSendNothing) {
    // The same cost as task "2" carries. The expected code is worked out by the rule check itself,
    // so the test does not fix a number for an unmet level.
    const Cost levelCost(Json::array({Json::array({"b", Json::array({"p-level", 50, -1})})}));
    const int32_t levelCode =
        AbstractUserCommand::GetCostResponseEnum(user.get(), levelCost, GdsEnumTaskType::None, false, 0);
    // A zero here would mean that the player meets level 50, and the unlock case below would then
    // prove nothing.
    ASSERT_NE(levelCode, 0);
    struct Case {
        const char* what;
        std::shared_ptr<AbstractCommand> command;
        int32_t code;
    };
    // The codes separate the reasons: 2200 when the task's key is already taken, even by a
    // placeholder; 2201 when there is no real task to act on; 2202 when the task does not list the
    // mission; 2203 when it is listed but not Accepted.
    const std::vector<Case> cases{
        {"creating over a placeholder", std::make_shared<CreateActiveTaskCommand>(1000, user, "9"), 2200},
        {"creating a held task", std::make_shared<CreateActiveTaskCommand>(1000, user, "1"), 2200},
        {"creating with an unmet unlock cost", std::make_shared<CreateActiveTaskCommand>(1000, user, "2"), levelCode},
        {"claiming an Ended mission", std::make_shared<ClaimActiveMissionRewardCommand>(1000, user, "1", "m3"), 2203},
        {"claiming an Unaccepted mission", std::make_shared<ClaimActiveMissionRewardCommand>(1000, user, "1", "m2"),
         2203},
        {"claiming a Collected mission", std::make_shared<ClaimActiveMissionRewardCommand>(1000, user, "1", "m4"),
         2203},
        {"claiming a mission the task does not list",
         std::make_shared<ClaimActiveMissionRewardCommand>(1000, user, "1", "m9"), 2202},
        {"claiming on an absent task", std::make_shared<ClaimActiveMissionRewardCommand>(1000, user, "5", "m1"), 2201},
        {"claiming on a placeholder", std::make_shared<ClaimActiveMissionRewardCommand>(1000, user, "9", "m1"), 2201},
        {"reloading an absent task", std::make_shared<RefreshActiveTaskCommand>(1000, user, "5"), 2201},
        {"an achievement package",
         std::make_shared<CreateAchievementPackageCommand>(1000, user, Dict<int64_t>{{"acp1", 2}}), 1903},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Json mirror = *user;
        // Emptied for each case, so the count of one below belongs to this command alone.
        failures.clear();
        c.command->Execute();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures.back().code, c.code);
        EXPECT_EQ(Json(*user), mirror);
    }
    // The next command sent is the first the server receives.
    server.Reply("refresh_activity_task", Json{{"activity_task", Json(Task("1"))}});
    // Sent last on purpose: had a refused command gone out earlier, the server would hold more
    // than one request.
    Run(std::make_shared<RefreshActiveTaskCommand>(1000, user, "9"));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].name, "refresh_activity_task") << "a placeholder can be reloaded";
    // The reply carries the record of task "1", yet it lands under "9": the reload stores what it
    // gets under the id it asked for.
    EXPECT_EQ(Task("9").Id, "1");
}

// Follows one claim through its two stages: the mission's status changes at Execute, while points,
// thresholds and gems wait for the reply.
TEST_F(ActiveTaskCommandsTest, AMissionClaimAddsItsPointsAndWalksTheThresholdsUpToTheFirstUnreached) {
    // Holding the reply leaves time to look at the state between sending and answer.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "claim_activity_mission_reward"});
    server.Reply("claim_activity_mission_reward", Json{{"yield_result", Json::parse(kGem)}});
    const int64_t gems = user->GetGem();
    auto claim = std::make_shared<ClaimActiveMissionRewardCommand>(1000, user, "1", "m1");
    claim->Execute();
    EXPECT_EQ(Task("1").Tasks->at("m1"), ScheduledTaskStatus::Collected) << "collected before the reply";
    // Still the starting value, since the 30 points are added only with the reply.
    EXPECT_EQ(Task("1").TaskPoint, 0);
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() == 1; }, 10s));
    // Compared as text, so the order of the fields is checked along with their values.
    EXPECT_EQ(server.Requests()[0].parameters.dump(), R"({"time":1000,"player_id":"p1","id":"1","mission_id":"m1"})");
    server.ReleaseHeld();
    UntilAnswered(1);

    const ActiveTask& task = Task("1");
    EXPECT_EQ(task.TaskPoint, 30);
    // 5 was collected and stays so; 10 and 25 are reached; the walk stops at 40 although 15 is below 30.
    EXPECT_EQ(Statuses(task.MultiYields), R"({"0":3,"1":1,"2":1})");
    EXPECT_EQ(Statuses(task.Tasks), R"({"m1":3,"m2":0,"m3":2,"m4":3})");
    // The reply's three gems and no more: reaching the thresholds at 10 and 25 marks them
    // claimable but does not pay their rewards.
    EXPECT_EQ(user->GetGem(), gems + 3) << "granted once";
    const Success* done = SuccessOf("claim_activity_mission_reward", Kind::Response);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->info.As<YieldResult>()->Items.size(), 1u) << "no instance maps: nothing more shown";

    // A task without thresholds only gains points.
    server.Reply("claim_activity_mission_reward", Json{{"yield_result", Json::parse(kGem)}});
    Run(std::make_shared<ClaimActiveMissionRewardCommand>(1000, user, "3", "m1"));
    // The record began with 2 points and m1 is worth 30. With no thresholds to walk, the map stays
    // missing rather than becoming empty.
    EXPECT_EQ(Task("3").TaskPoint, 32);
    EXPECT_EQ(Statuses(Task("3").MultiYields), "none");
}

// Claims the third threshold of task "1" and checks the early mark, the request, the granted hero
// and the items given for display.
TEST_F(ActiveTaskCommandsTest, AThresholdClaimSendsTheScoreAndTheIdAndShowsTheNewHero) {
    server.Reply("claim_activity_active_reward",
                 Json{{"yield_result", Json::parse(kGem)}, {"heroes", {{"hi1", "h5"}}}, {"troops", nullptr}});
    const size_t heroes = user->GetAllHeroes().size();
    // The arguments after the player are the score 2, the task id "1" and the threshold key "2".
    // The key only picks the local entry to mark; the request below carries the score and the task
    // id.
    auto claim = std::make_shared<ClaimActivityActiveReward>(1000, user, 2, "1", "2");
    claim->Execute();
    // Checked before the reply is awaited. The record had no entry for "2", so the claim adds one
    // as Collected.
    EXPECT_EQ(Task("1").MultiYields->at("2"), ScheduledTaskStatus::Collected);
    UntilAnswered(1);
    EXPECT_EQ(server.Requests()[0].parameters.dump(), R"({"time":1000,"player_id":"p1","active_score":2,"id":"1"})");
    EXPECT_EQ(Statuses(Task("1").MultiYields), R"({"0":3,"2":3})");
    // The reply maps the instance hi1 to the hero h5, whose design row was added in SetUp, and the
    // player gains that one hero.
    EXPECT_EQ(user->GetAllHeroes().size(), heroes + 1);
    const Success* done = SuccessOf("claim_activity_active_reward", Kind::Response);
    ASSERT_NE(done, nullptr);
    const auto& items = done->info.As<YieldResult>()->Items;
    ASSERT_EQ(items.size(), 2u) << "the gems, then the new hero";
    auto hero = std::dynamic_pointer_cast<YieldItemHero>(items[1]);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->BaseId.value_or(""), "h5");
    const CommandRow* row = CommandCatalogue::Find("claim_activity_active_reward");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->Stashed);
}

TEST_F(ActiveTaskCommandsTest, ACreationHoldsAPlaceholderUntilItsReplyAndTheReloadReplacesTheRecord) {
    // The fixture's placeholder has to go first, or the creation would be refused with 2200.
    user->ActiveTasks->erase("9");
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "create_active_task"});
    server.Reply("create_active_task",
                 Json::parse(R"({"active_task": {"id": "9", "task_point": 4, "tasks": {"m1": 0}}})"));
    std::make_shared<CreateActiveTaskCommand>(1000, user, "9")->Execute();
    ASSERT_TRUE(user->ActiveTasks->contains("9"));
    // The placeholder is in place as soon as Execute returns, and it is what blocks the second
    // creation below.
    EXPECT_TRUE(active_task::IsPlaceholder(Task("9")));
    failures.clear();
    std::make_shared<CreateActiveTaskCommand>(1000, user, "9")->Execute();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures.back().code, 2200) << "a second creation while the first is in flight";
    // One request in all, so the refused second creation was not sent.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() == 1; }, 10s));
    EXPECT_EQ(server.Requests()[0].parameters.dump(), R"({"time":1000,"player_id":"p1","id":"9"})");
    server.ReleaseHeld();
    UntilAnswered(1);
    EXPECT_EQ(Task("9").TaskPoint, 4);
    EXPECT_EQ(Statuses(Task("9").Tasks), R"({"m1":0})");

    // This reply leaves out tasks on purpose. A merge would keep the old statuses, while a full
    // replacement leaves none.
    server.Reply("refresh_activity_task", Json::parse(R"({"activity_task": {"id": "1", "task_point": 7}})"));
    Run(std::make_shared<RefreshActiveTaskCommand>(1000, user, "1"));
    EXPECT_EQ(server.Requests().back().parameters.dump(), R"({"time":1000,"player_id":"p1","id":"1"})");
    EXPECT_EQ(Task("1").TaskPoint, 7);
    EXPECT_EQ(Statuses(Task("1").Tasks), "none") << "replaced whole";
}

TEST_F(ActiveTaskCommandsTest, AProgressPushReplacesOnlyTheMissionStatusesOfAHeldTask) {
    ListenToPushes();
    // Taken before the push, to compare everything except the statuses afterwards.
    const Json before = Json(Task("1"));
    server.Push("push_activity_progress", Json::parse(R"({"task_id": "1", "tasks": {}})"));
    // The push reports its success as a local check and not as a response, because no request
    // stands behind it.
    ASSERT_TRUE(h.RunUntilExternal(
        [&] { return SuccessOf("push_activity_progress", Kind::LocalCheckSuccess) != nullptr; }, 10s));
    EXPECT_EQ(Statuses(Task("1").Tasks), "{}") << "an empty push leaves no statuses";
    Json rest = Json(Task("1")), kept = before;
    rest.erase("tasks");
    kept.erase("tasks");
    EXPECT_EQ(rest, kept) << "points, thresholds and progress stay";
    EXPECT_TRUE(server.Requests().empty()) << "a push sends nothing";

    const CommandRow* row = CommandCatalogue::Find("push_activity_progress");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Pushable && row->Automatic && row->Clock);
    // Absent tasks and placeholders change nothing.
    for (const char* id : {"5", "9"}) {
        SCOPED_TRACE(id);
        const Json mirror = *user;
        // Built by name as the listener would get it, with a time of 7 that must not be used: the
        // row's Clock flag puts the player's own UpdateTime on the command.
        auto built = AbstractUserCommand::GetCommandFromStringFunc(
            user, "push_activity_progress", Json{{"time", 7}, {"task_id", id}, {"tasks", {{"m1", 1}}}});
        ASSERT_TRUE(std::dynamic_pointer_cast<PushActiveTaskProgressCommand>(built));
        EXPECT_EQ(built->Time, user->UpdateTime);
        built->Execute();
        EXPECT_EQ(Json(*user), mirror);
    }
}

// A stashed command must survive the trip through its own request: RequestData gives the name and
// the parameters, and the catalogue builds an equal command from them. Nothing is executed here,
// so task "7" and mission "t1" need not exist.
TEST_F(ActiveTaskCommandsTest, TheStashReplayRebuildsTheStashedCommandsFromTheirRequests) {
    const std::vector<std::shared_ptr<AbstractCommand>> stashed{
        std::make_shared<CreateActiveTaskCommand>(900, user, "7"),
        std::make_shared<ClaimActiveMissionRewardCommand>(900, user, "1", "m1"),
        std::make_shared<MissionCollectCommand>(900, user, "t1"),
    };
    for (const auto& command : stashed) {
        SCOPED_TRACE(command->Name().value_or(""));
        EXPECT_TRUE(command->NeedStash());
        const Json request = command->RequestData();
        auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, request[0].get<std::string>(), request[1]);
        ASSERT_NE(rebuilt, nullptr);
        // Equal requests mean that the row's builder read back each field the command sends; a
        // field added to the request but not to the builder would show up here.
        EXPECT_EQ(rebuilt->RequestData(), request);
        // The time of issue is kept, unlike for a push, which takes the player's clock.
        EXPECT_EQ(rebuilt->Time, 900);
    }
    // These two rows are registered through AddIssued with false.
    for (const char* name : {"refresh_activity_task", "claim_activity_active_reward"}) {
        const CommandRow* row = CommandCatalogue::Find(name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_FALSE(row->Stashed) << name;
    }
}
