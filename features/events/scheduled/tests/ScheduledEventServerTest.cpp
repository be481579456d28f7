// The scheduled-event commands against the loopback game server over the real websocket transport: each
// command's request, stash and automatic flags, rule check, local change and reply change as one table; the
// progress push through the real push factory; the stash round trip of the cumulative-recharge refresh; the
// claims through the real response rows to the reward pop-up; and one event's mission period closed by the
// player state's regular update.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/events/EventCommands.h"
#include "features/events/scheduled/ScheduledTaskCommands.h"
#include "foundation/Utility.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "net/NetworkManager.h"
#include "net/ServerPushMessageListener.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/UiLayer.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/EventRespondReactions.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace {

using respond_test::Json;
using respond_test::Kind;
using S = ScheduledTaskStatus;
using V = ViewRespondListener;
using Names = std::vector<std::string>;
using testsupport::GameServer;

// Clock of the player and of the commands built here, in seconds. It equals the update_time of the
// players below, so a request sent at this clock shows "time":1000.
constexpr int64_t kNow = 1000;
// A yield of 5 food. The players start with none, so a single grant leaves 5 and a second one
// would show as 10.
constexpr const char* kFood = R"([["u", ["p-food", 5]]])";

// "fixed": a Fixed event (2 food a point) of two tabs of a day, the first with the columns [m1, m2] and [m3],
// the second with [m4, m5]. "multi": a Multiple event of one tab [m1, m2, m3] with steps at 30, 60 and 90
// points. "week" and "idle": Fixed events of seven daily tabs. The missions give 10, 20, 40, 5 and 0 points.
// "a1" and "a2": cumulative-recharge rewards shown around the clock 1000. "h5": a hero.
void AddDesign(testsupport::PlayerDesignData& data) {
    // Each caller fills either the fixed list or the steps and passes the other empty, which is
    // what sets a Fixed event apart from a Multiple one here. With unlock_interval at 86400
    // seconds, one tab stands for one day.
    const auto event = [](const std::string& id, const Json& tabs, const Json& fixed, const Json& steps) {
        return Json{{"id", id},
                    {"name", id},
                    {"unlock_interval", 86400},
                    {"final_period", 0},
                    {"expire_period", 86400},
                    {"not_in_group", Json::array()},
                    {"op_area", Json::array()},
                    {"fixed_final_rewards", fixed},
                    {"multiple_final_rewards", steps},
                    {"schedules", tabs}};
    };
    const Json food = Json::parse(R"([[0, 0, ["u", ["p-food", 2]]]])");
    data.Add("ScheduledTask", event("fixed", Json::parse(R"([{"tabs": [{"tasks": ["m1", "m2"]}, {"tasks": ["m3"]}]},
                                            {"tabs": [{"tasks": ["m4", "m5"]}]}])"),
                                    food, Json::array()));
    data.Add("ScheduledTask",
             event("multi", Json::parse(R"([{"tabs": [{"tasks": ["m1", "m2", "m3"]}]}])"), Json::array(),
                   Json::parse(R"([{"required_points": 30}, {"required_points": 60}, {"required_points": 90}])")));
    Json week = Json::array();
    // The seven tabs all list m1, so the event has a single mission, yet its length still follows
    // the tabs: 7 * 86400 = 604800 seconds.
    for (int i = 0; i < 7; ++i) week.push_back(Json{{"tabs", Json::array({Json{{"tasks", {"m1"}}}})}});
    for (const char* id : {"week", "idle"}) data.Add("ScheduledTask", event(id, week, food, Json::array()));
    const std::vector<std::pair<const char*, int>> points{{"m1", 10}, {"m2", 20}, {"m3", 40}, {"m4", 5}, {"m5", 0}};
    for (const auto& [id, point] : points)
        data.Add("ScheduledSubTask", Json{{"id", id},
                                          {"name", id},
                                          {"points", point},
                                          {"requirement", Json::parse(R"([["us", ["s1"]]])")},
                                          {"bp_points", Json::array()}});
    for (const char* id : {"a1", "a2"})
        data.Add("AccrueReward", Json{{"id", id},
                                      {"name", id},
                                      {"gem_point_count", {300, 680}},
                                      {"event_time", {{"view_time_start", 0}, {"view_time_end", 5000}}}});
    data.AddHeroBasics();
    data.Add("Hero", testsupport::PlayerDesignData::HeroRow("h5", 3, "0"));
    data.Load();
}

// Every record with all its members, so the whole player's JSON shows each change.
constexpr const char* kPlayer = R"({"id": "p1", "update_time": 1000, "food": 0,
    "schedule_tasks": {
        "fixed": {"id": "fixed", "start_time": 1000, "task_point": 10,
                  "tasks": {"m1": 1, "m2": 3, "m3": 0, "m4": 2, "m5": 1},
                  "multi_yields": {}, "player_progress": {"m1": 1, "m2": 1, "m3": 0, "m4": 0, "m5": 1},
                  "final_yield_state": 1, "expired": false},
        "multi": {"id": "multi", "start_time": 1000, "task_point": 20, "tasks": {"m1": 3, "m2": 3, "m3": 1},
                  "multi_yields": {"0": 0, "1": 0, "2": 0}, "player_progress": {"m1": 1, "m2": 1, "m3": 1},
                  "final_yield_state": 0, "expired": false}},
    "accrue_charges": {"a1": {"id": "a1", "current": 300, "next_refresh_time": 4000, "task_status": {"300": 1}}}})";

// Gives each test a fresh catalogue of event commands, the design rows and a loaded player, and
// records what the commands raise. Tests queue replies on the server, execute a command, wait with
// UntilAnswered and then compare the player's JSON, successes and failures.
class ScheduledEventServerTest : public respond_test::RespondServerFixture {
protected:
    // The base comes first, as the rest builds on it. The catalogue is emptied before the event
    // commands are registered, so rows of an earlier test cannot remain, and the design rows are
    // loaded before the player is read.
    void SetUp() override {
        RespondServerFixture::SetUp();
        CommandCatalogue::Clear();
        RegisterEventCommands();
        AddDesign(data);
        Player();
        heardSuccess = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
                successes.push_back({c.Name().value_or(""), kind, info});
            });
        heardFailure = AbstractCommand::ExecuteFailEvent.Subscribe([this](AbstractCommand& c, Kind kind, int32_t code) {
            // A failure is kept as "name kind code": "show_accrue_reward 2 -1" is kind 2 with code
            // -1.
            failures.push_back(c.Name().value_or("") + " " + std::to_string(static_cast<int>(kind)) + " " +
                               std::to_string(code));
        });
    }
    // The subscriptions go first because their handlers capture this fixture. The clock is cleared
    // before the base is torn down, since one test points it at the harness's own clock without
    // owning it.
    void TearDown() override {
        heardSuccess.Reset();
        heardFailure.Reset();
        CommandCatalogue::Clear();
        Foundation::Utility::SetClock(nullptr);
        UserDataUpdateManager::ResetStaticFields();
        RespondServerFixture::TearDown();
    }

    // Replaces the whole player and the static instance the update manager works on, and puts its
    // time back to kNow. A reference taken from Record before this call belongs to the former
    // player, so fetch it again afterwards.
    void Player(const char* json = kPlayer) {
        user = UserData::GetUserDataFromJson(json);
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = kNow;
    }
    ScheduledTaskData& Record(const std::string& id) { return user->ScheduledTask->at(id); }
    // The requests the server received since the last call, as "name parameters".
    Names Received() {
        Names list;
        const auto requests = server.Requests();
        for (size_t i = seen; i < requests.size(); ++i)
            list.push_back(requests[i].name + " " + requests[i].parameters.dump());
        // Moves on to the size of the copy that was read, not to the server's present count, so a
        // request arriving in between is listed by the next call.
        seen = requests.size();
        return list;
    }
    // Runs frames until n requests have been answered and handled.
    void UntilAnswered(size_t n) { ASSERT_TRUE(network->UntilAnswered(server, n)) << n; }
    // When ReadLines gives no value the result is an empty list, so a test for "nothing stashed"
    // holds whether the file is absent or has no lines.
    Names StashLines() const {
        return engine::Files::ReadLines(h.DataFolder() / std::string(NetworkManager::StashCommandFileName))
            .value_or(Names{});
    }

    // One raised success, kept by value so that it can be examined after the command that raised
    // it is gone.
    struct Success {
        std::string name;
        Kind kind;
        CommandChangeInfo info;
    };
    testsupport::PlayerDesignData data;
    std::vector<Success> successes;
    Names failures;
    // Index of the first request Received has not listed yet. Tests that count with
    // server.Requests().size() do not move it.
    size_t seen = 0;
    Event<AbstractCommand&, Kind, const CommandChangeInfo&>::Subscription heardSuccess;
    Event<AbstractCommand&, Kind, int32_t>::Subscription heardFailure;
};

// Runs one table through the same steps: load the player, hold the reply at the server, compare
// the player after the local change, release the reply and compare again. Comparing the whole JSON
// also catches a change to a field the row does not mention.
TEST_F(ScheduledEventServerTest, EachCommandSendsItsKeysChangesThePlayerBeforeAndAfterItsReplyAsItsRowSays) {
    using Edit = std::function<void(Json&)>;
    struct Case {
        const char* name;
        std::function<std::shared_ptr<AbstractCommand>()> build;
        // A raw piece of JSON text, as it must stand in the request. An empty string means that
        // the request carries nothing beyond the two common keys, which is different from null.
        const char* parameters;  // after "time" and "player_id"; null: never sent
        bool stashed;
        bool automatic;
        Edit local;  // the player's JSON after the local change; null: unchanged
        Json reply;
        Edit replied;  // the player's JSON after the reply, from the one after the local change
    };
    // Returns a builder instead of a command. The arguments are copied, but user is read through
    // this when the builder runs, so the command gets the player loaded for its own case. The
    // argument types choose the Create signature, hence std::string("new") and int32_t{0} rather
    // than plain literals.
    const auto issued = [this](const char* name, auto... args) {
        return [=, this] {
            return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, decltype(args)...>(name, kNow, user,
                                                                                               args...);
        };
    };
    // Returns a reference into the given JSON, so an assignment through it edits the expected
    // player itself.
    const auto tasks = [](Json& p, const char* id) -> Json& { return p["schedule_tasks"][id]; };
    const Json newRecord = Json::parse(R"({"id": "new", "start_time": 1200, "task_point": 0, "tasks": {"m1": 0},
        "multi_yields": {}, "player_progress": {"m1": 0}, "final_yield_state": 0, "expired": false})");
    const Json a2 = Json::parse(R"({"id": "a2", "current": 10, "next_refresh_time": 4500, "task_status": {"680": 0}})");
    const std::vector<Case> cases{
        {"create_schedule", issued("create_schedule", std::string("new")), R"("id":"new")", false, false, nullptr,
         Json{{"schedule_task", newRecord}}, [&](Json& p) { p["schedule_tasks"]["new"] = newRecord; }},
        {"refresh_schedule_progress", issued("refresh_schedule_progress", std::string("fixed")),
         R"("schedule_id":"fixed")", false, false, nullptr,
         Json{{"player_progress", {{"m1", 4}}}, {"tasks", {{"m1", 1}, {"m3", 1}}}},
         [&](Json& p) {
             // Both maps are replaced, not merged: the reply names m1 and m3, so m2, m4 and m5
             // disappear from the statuses, and the progress keeps m1 alone.
             tasks(p, "fixed")["tasks"] = Json{{"m1", 1}, {"m3", 1}};
             tasks(p, "fixed")["player_progress"] = Json{{"m1", 4}};
         }},
        // 20 + 40 points pass the steps at 30 and 60 at once; the one at 90 waits.
        {"claim_schedule_mission_reward",
         issued("claim_schedule_mission_reward", std::string("multi"), std::string("m3")),
         R"("id":"multi","mission_id":"m3")", false, false, [&](Json& p) { tasks(p, "multi")["tasks"]["m3"] = 3; },
         Json{{"yield_result", kFood}},
         [&](Json& p) {
             // The reply carries the yield alone; the points and the steps are worked out on the
             // client from the mission's design row.
             tasks(p, "multi")["task_point"] = 60;
             tasks(p, "multi")["multi_yields"] = Json{{"0", 1}, {"1", 1}, {"2", 0}};
             p["food"] = 5;
         }},
        {"claim_schedule_active_reward", issued("claim_schedule_active_reward", std::string("multi"), int32_t{0}),
         R"("id":"multi","active_score":0)", false, false, nullptr, Json{{"yield_result", kFood}},
         [&](Json& p) {
             // The number sent is the key of the step in multi_yields, not its points: 0 selects
             // "0", the step at 30.
             tasks(p, "multi")["multi_yields"]["0"] = 3;
             p["food"] = 5;
         }},
        {"claim_schedule_final_reward", issued("claim_schedule_final_reward", std::string("fixed")), R"("id":"fixed")",
         false, false, nullptr, Json{{"yield_result", kFood}},
         [&](Json& p) {
             // Missions waiting to be collected are closed together with the final reward: m1 and
             // m5 go from 1 to 3. m2 was 3 already, while m3 at 0 and m4 at 2 keep their status.
             tasks(p, "fixed")["tasks"] = Json{{"m1", 3}, {"m2", 3}, {"m3", 0}, {"m4", 2}, {"m5", 3}};
             tasks(p, "fixed")["final_yield_state"] = 3;
             p["food"] = 5;
         }},
        {"unregister_schedule_task", issued("unregister_schedule_task", std::string("multi")),
         R"("schedule_id":"multi")", false, false, nullptr, Json{{"tasks", {{"m3", 2}}}},
         [&](Json& p) {
             // The statuses are replaced by the reply's map, so m1 and m2 are gone. The final
             // reward goes from 0 to 1 although the reply says nothing about it; the points and
             // the steps stay.
             tasks(p, "multi")["tasks"] = Json{{"m3", 2}};
             tasks(p, "multi")["final_yield_state"] = 1;
         }},
        {"clear_schedule_final_rewards", issued("clear_schedule_final_rewards", std::string("fixed")),
         R"("schedule_id":"fixed")", false, false, nullptr, Json::object(),
         [&](Json& p) {
             // Ends with the same statuses as the final claim, from an empty reply and without a
             // yield: food stays 0, and the record is marked expired but kept.
             tasks(p, "fixed")["tasks"] = Json{{"m1", 3}, {"m2", 3}, {"m3", 0}, {"m4", 2}, {"m5", 3}};
             tasks(p, "fixed")["final_yield_state"] = 3;
             tasks(p, "fixed")["expired"] = true;
         }},
        // The whole map is replaced: "a1" is gone.
        {"show_accrue_reward",
         [this] { return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("show_accrue_reward", kNow, user); },
         "", true, false, nullptr, Json{{"accrue_rewards", {{"a2", a2}}}},
         [&](Json& p) {
             p["accrue_charges"] = Json{{"a2", a2}};
         }},
        {"push_schedule_progress",
         [this] {
             // Built from JSON parameters, in the way a push arrives, while the other rows pass
             // typed arguments to Create.
             return CommandCatalogue::Build("push_schedule_progress", kNow, user,
                                            Json::parse(R"({"schedule_id": "multi", "tasks": {"m1": 1}})"));
         },
         nullptr, false, true,
         [&](Json& p) {
             // For a push the replacement is the local change itself. No answer follows, which is
             // why this row has an empty reply and no edit for it.
             tasks(p, "multi")["tasks"] = Json{{"m1", 1}};
         },
         Json::object(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same player, so a change made by one row cannot hide or cause
        // a mismatch in the next.
        Player();
        successes.clear();
        server.Reply(c.name, c.reply);
        const CommandRow* row = CommandCatalogue::Find(c.name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Stashed, c.stashed);
        EXPECT_EQ(row->Automatic, c.automatic);
        std::shared_ptr<AbstractCommand> command = c.build();
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->Name(), c.name);
        EXPECT_EQ(command->NeedStash(), c.stashed);
        EXPECT_EQ(command->Auto(), c.automatic);
        EXPECT_EQ(command->GetResultCode(), 0);

        // Held at the server, so the local change is seen alone.
        server.AddFault(GameServer::Fault(GameServer::FaultKind::Hold, 1, c.name));
        // Taken before Execute and carried through the case: the local edit is applied to it first
        // and the reply's edit on top. For the mission claim, m3 is therefore still 3 when the
        // points become 60.
        Json expected = Json(*user);
        if (c.local) c.local(expected);
        const size_t before = server.Requests().size();
        command->Execute();
        // No frame has run since Execute, so the local change has to be made within that call.
        EXPECT_EQ(Json(*user), expected) << "the local change";
        if (!c.parameters) {
            // A few frames give a wrongly sent request the chance to show up before the count is
            // compared.
            h.StepFrames(3);
            EXPECT_EQ(server.Requests().size(), before) << "never sent";
            ASSERT_EQ(successes.size(), 1u);
            EXPECT_EQ(successes[0].kind, Kind::LocalCheckSuccess);
            EXPECT_FALSE(successes[0].info.HasValue());
            // Leaves before the reply steps: replied is null for this row and must not be called.
            continue;
        }
        // The request must have reached the server before its parameters and the stash file are
        // read. The wait ends after ten seconds, so a lost request fails the case instead of
        // hanging it.
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(10)));
        // Compared as text, so the order of the keys counts as well. The first row gives
        // {"time":1000,"player_id":"p1","id":"new"}; with an empty piece the comma is left out
        // too.
        EXPECT_EQ(server.Requests().back().parameters.dump(),
                  std::string(R"({"time":1000,"player_id":"p1")") + (*c.parameters ? "," : "") + c.parameters + "}");
        // Read while the reply is held: a stashed command has exactly one line in the file now,
        // and the line must be gone once the answer has been handled.
        EXPECT_EQ(StashLines().size(), c.stashed ? 1u : 0u) << "in the stash file while unanswered";
        EXPECT_EQ(server.ReleaseHeld(), 1u);
        // The count covers all requests since the test began, not those of this case, hence the
        // number before it plus one.
        UntilAnswered(before + 1);
        c.replied(expected);
        EXPECT_EQ(Json(*user), expected) << "the reply's change";
        EXPECT_TRUE(StashLines().empty());
        EXPECT_TRUE(failures.empty());
    }
}

// Covers the edges of the table above: steps that must not be reopened, missions for which the
// claim does nothing, and replies naming an event that is not held.
TEST_F(ScheduledEventServerTest, ClaimsReadOnlyTheHeldDesignedAndPresentMissionAndRepliesForOtherEventsChangeNothing) {
    // A claim whose reply lifts the points past steps already collected or lapsed leaves them as they were.
    Player(R"({"id": "p1", "update_time": 1000, "schedule_tasks": {"multi": {"id": "multi", "task_point": 20,
        "tasks": {"m3": 1}, "multi_yields": {"0": 3, "1": 2, "2": 0}}}})");
    server.Reply("claim_schedule_mission_reward", Json::object());
    const size_t before = server.Requests().size();
    std::make_shared<ScheduledTaskGetMissionRewardCommand>(kNow, user, "multi", "m3")->Execute();
    UntilAnswered(before + 1);
    EXPECT_EQ(Record("multi").TaskPoint, 60);
    // Only an Unaccepted step may be opened by points. 20 + 40 = 60 reaches the steps at 30 and
    // 60, but "0" stays Collected (3) and "1" stays Ended (2); "2" needs 90 and stays Unaccepted
    // (0).
    EXPECT_EQ(*Record("multi").MultiYields, (Dict<S>{{"0", S::Collected}, {"1", S::Ended}, {"2", S::Unaccepted}}));

    // No local change for a mission without a design record, one the event does not list, or an event not held.
    struct Case {
        const char* event;
        const char* mission;
    };
    // "ghost" has no row at all, m4 has a row but belongs to "fixed", and "gone" is missing from
    // the player. Each one stops the claim at a different check.
    for (const Case& c : {Case{"multi", "ghost"}, Case{"multi", "m4"}, Case{"gone", "m1"}}) {
        Player(
            R"({"id": "p1", "update_time": 1000, "schedule_tasks": {"multi": {"id": "multi", "tasks": {"m1": 1}}}})");
        const Json mirror = Json(*user);
        auto command = std::make_shared<ScheduledTaskGetMissionRewardCommand>(kNow, user, c.event, c.mission);
        CommandChangeInfo info;
        // Called directly instead of through Execute, so the change is tested alone and no request
        // goes out.
        command->ServerClientCommonUpdateData(info);
        EXPECT_EQ(Json(*user), mirror) << c.event << " " << c.mission;
    }

    // Replies for an event the player no longer holds: the refresh still reports, unregister and clear do not.
    Player();
    server.Reply("refresh_schedule_progress", Json{{"player_progress", {{"m1", 4}}}, {"tasks", {{"m1", 1}}}});
    server.Reply("unregister_schedule_task", Json{{"tasks", {{"m1", 2}}}});
    server.Reply("clear_schedule_final_rewards", Json::object());
    const Json mirror = Json(*user);
    for (const char* name : {"refresh_schedule_progress", "unregister_schedule_task", "clear_schedule_final_rewards"}) {
        successes.clear();
        const size_t sent = server.Requests().size();
        CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string>(name, kNow, user, std::string("gone"))
            ->Execute();
        UntilAnswered(sent + 1);
        EXPECT_EQ(Json(*user), mirror) << name;
        size_t replies = 0;
        // Counts successes of kind Response alone, so that one raised by the local check is not
        // taken for the reply.
        for (const Success& s : successes) replies += s.kind == Kind::Response ? 1 : 0;
        EXPECT_EQ(replies, std::string(name) == "refresh_schedule_progress" ? 1u : 0u) << name;
    }
    // A reply for an event that is not held is ignored, not reported as a failure.
    EXPECT_TRUE(failures.empty());
}

// Sends pushes through the server and a real listener. A good push is awaited by its success, a
// malformed one by its error line, since a dropped push raises no success to wait for.
TEST_F(ScheduledEventServerTest, AProgressPushReplacesTheHeldEventsStatusesAtThePlayersClockAndAMalformedOneIsDropped) {
    testsupport::LogCapture log;
    // The player's push listener on the test's connection.
    engine::Node* holder = network->Root->CreateChild("Listener");
    // The node stays inactive until the listener has its connection, so the component is not
    // enabled with that field still unset.
    holder->SetActive(false);
    holder->AddComponent<ServerPushMessageListener>()->ConnectWebSocketField = network->Connection;
    holder->SetActive(true);
    // Differs both from kNow and from the time 7 inside the push below, so the time of the built
    // command shows which clock was used.
    user->UpdateTime = 1500;
    UserDataUpdateManager::Time = 1500;
    const size_t before = server.Requests().size();
    successes.clear();
    server.Push("push_schedule_progress", Json::parse(R"({"schedule_id": "fixed", "tasks": {"m1": 3, "m9": 2}})"));
    ASSERT_TRUE(h.RunUntilExternal([&] { return !successes.empty(); }, std::chrono::seconds(10)));
    // The push names m1 and m9, so m2 to m5 are gone. m9 is kept although no design row has that
    // id: the statuses are taken as sent, without a look at the design.
    EXPECT_EQ(*Record("fixed").Tasks, (Dict<S>{{"m1", S::Collected}, {"m9", S::Ended}}));
    EXPECT_EQ(successes[0].name, "push_schedule_progress");
    EXPECT_EQ(successes[0].kind, Kind::LocalCheckSuccess);
    EXPECT_FALSE(successes[0].info.HasValue());

    // Built at the player's clock, whatever the push's own time.
    auto built = AbstractUserCommand::GetCommandFromStringFunc(
        user, "push_schedule_progress", Json::parse(R"({"time": 7, "schedule_id": "fixed", "tasks": {}})"));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->Time, 1500);
    EXPECT_TRUE(CommandCatalogue::Check(1500, user).empty());

    // An event not held, and pushes of the wrong shape, change nothing.
    const Json mirror = Json(*user);
    struct Case {
        const char* push;
        const char* logged;  // null: accepted, but for no held event
    };
    // The first case is well formed and raises its success even though no held event matches. The
    // others fail on a number as id, a list in place of the map, and a text as status.
    for (const Case& c : {Case{R"({"schedule_id": "gone", "tasks": {"m1": 3}})", nullptr},
                          Case{R"({"schedule_id": 5, "tasks": {"m1": 3}})", "\"schedule_id\" is not a text"},
                          Case{R"({"schedule_id": "fixed", "tasks": [3]})", "\"tasks\""},
                          Case{R"({"schedule_id": "fixed", "tasks": {"m1": "done"}})", "\"tasks\""}}) {
        // The log and the successes are emptied before each push, otherwise an earlier "dropped"
        // line or success would end the wait at once.
        log.Clear();
        successes.clear();
        server.Push("push_schedule_progress", Json::parse(c.push));
        if (c.logged) {
            ASSERT_TRUE(h.RunUntilExternal([&] { return log.Contains(engine::LogLevel::Error, "dropped"); },
                                           std::chrono::seconds(10)))
                << c.push;
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.push;
            EXPECT_TRUE(successes.empty()) << c.push;
        } else {
            ASSERT_TRUE(h.RunUntilExternal([&] { return !successes.empty(); }, std::chrono::seconds(10))) << c.push;
        }
        EXPECT_EQ(Json(*user), mirror) << c.push;
    }
    EXPECT_EQ(server.Requests().size(), before) << "a push sends nothing";
}

// Follows the refresh from its stash line back to an equal command, then checks two replies that
// must leave the map alone: one without rewards, which succeeds, and one with an unreadable
// record, which fails.
TEST_F(ScheduledEventServerTest, TheStashedAccrueRefreshIsRebuiltFromItsLineAndAReplyWithoutRewardsKeepsTheMap) {
    // The hold keeps the command unanswered, and the line is in the stash file only for that long.
    server.AddFault(GameServer::Fault(GameServer::FaultKind::Hold, 1, "show_accrue_reward"));
    server.Reply("show_accrue_reward", Json::object());
    auto command = std::make_shared<ScheduledTaskGetAccrueRewardCommand>(kNow, user);
    command->Execute();
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(10)));
    const Names lines = StashLines();
    ASSERT_EQ(lines.size(), 1u);
    // Parsing without exceptions turns a bad line into a discarded value, so the assertion below
    // can fail and print the line instead of the test ending in a throw.
    const Json stashed = Json::parse(lines[0], nullptr, false);
    ASSERT_TRUE(stashed.is_object() && stashed.value("Content", "").size() > 0) << lines[0];
    // Content is a text that holds JSON again, so it is parsed a second time. The inner value is
    // an array with the command's name first and its parameters second.
    const Json line = Json::parse(stashed["Content"].get<std::string>(), nullptr, false);
    ASSERT_TRUE(line.is_array() && line.size() >= 2) << lines[0];
    ASSERT_EQ(line[0], "show_accrue_reward") << lines[0];
    auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, "show_accrue_reward", line[1]);
    ASSERT_NE(std::dynamic_pointer_cast<ScheduledTaskGetAccrueRewardCommand>(rebuilt), nullptr);
    EXPECT_EQ(rebuilt->Time, kNow);
    // Equal request data means that a resent command asks for the same thing, at its first time
    // and not at the time of rebuilding.
    EXPECT_EQ(rebuilt->RequestData(), command->RequestData());
    // Parameters that are an array instead of an object build no command at all.
    EXPECT_EQ(CommandCatalogue::Build("show_accrue_reward", kNow, user, Json::array()), nullptr);

    const Json mirror = Json(*user);
    EXPECT_EQ(server.ReleaseHeld(), 1u);
    // The held request is the first one of this test, so one answer is enough; the second refresh
    // below waits for two.
    UntilAnswered(1);
    EXPECT_EQ(Json(*user), mirror) << "no rewards object, no change";
    EXPECT_TRUE(StashLines().empty());
    ASSERT_FALSE(successes.empty());
    EXPECT_EQ(successes.back().kind, Kind::Response);
    EXPECT_FALSE(successes.back().info.HasValue());

    // A rewards object whose record does not read fails the reply and keeps the map.
    server.Reply("show_accrue_reward", Json{{"accrue_rewards", {{"a2", {{"current", "many"}}}}}});
    std::make_shared<ScheduledTaskGetAccrueRewardCommand>(kNow, user)->Execute();
    UntilAnswered(2);
    EXPECT_EQ(Json(*user), mirror);
    // The list holds this single entry, which also shows that the earlier reply without rewards
    // was not counted as a failure.
    EXPECT_EQ(failures, Names{"show_accrue_reward 2 -1"});
}

// The claims' replies through the real response rows: the reward pop-up lists the granted items and the hero,
// which is added once.
class ScheduledEventRowsTest : public ScheduledEventServerTest {
protected:
    // Adds what the reply needs to reach the screen: the real routes, a template for the reward
    // pop-up, the mask and a live ViewRespondListener. The handlers that fill trace are added
    // before the listener is created, and one frame runs before a test sends anything.
    void SetUp() override {
        ScheduledEventServerTest::SetUp();
        RespondRoutes::Clear();
        RegisterEventRespondRoutes();
        ui.AddScreenTemplate("CommonReceivePopupView");
        engine::Node* mask = ui.Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
        ui.Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
        V::RefreshScheduledTaskView.Add([this](const std::string& id) { trace.push_back("Refresh " + id); });
        V::ClearScheduledTask.Add([this](const std::string& id) { trace.push_back("Clear " + id); });
        V::GetScheduledTaskMission.Add([this](const std::string& id, const std::string& mission) {
            trace.push_back("Mission " + id + " " + mission);
        });
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        AnyDataChangeListener::EnterGameBefore = true;
        h.Step();
    }
    // The static events hold handlers that capture this fixture, so they are reset here, before
    // the next test can raise them.
    void TearDown() override {
        RespondRoutes::Clear();
        V::ResetStaticFields();
        ModelViewRespondListener::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        ScheduledEventServerTest::TearDown();
    }
    // The items of the reward pop-up as "type value", a hero as "h base value"; empty when it is not open.
    Names Shown() {
        // The frames let a pop-up that was just asked for open before the stack is examined.
        h.StepFrames(2);
        Names items;
        if (!ui.Manager().CheckUiExistInStack("CommonReceivePopupView")) return items;
        // The reward pop-up's parameter is the reward itself.
        const auto* yield = std::any_cast<std::shared_ptr<Yield>>(&ui.Screen("CommonReceivePopupView")->LastParam);
        // A parameter of another type or an empty pointer counts as no items, so the comparison
        // fails in the test and not by a crash here.
        if (!yield || !*yield) return items;
        for (const auto& item : (*yield)->Items) {
            const auto* hero = dynamic_cast<const YieldItemHero*>(item.get());
            // The hero's design id goes between type and value: "h h5 1" is a hero with base h5
            // and value 1, while food reads "u 5".
            items.push_back(item->Type.value_or("?") + (hero ? " " + hero->BaseId.value_or("") : "") + " " +
                            std::to_string(item->Value));
        }
        return items;
    }

    // Built on the base's harness and destroyed before it, as members of a derived class go first.
    testsupport::UiFixture ui{h};
    Names trace;
};

// The same reply is sent to three claims. The step and the final reward open the pop-up, while the
// mission claim hands over to the task card; in each case the player must gain the hero exactly
// once.
TEST_F(ScheduledEventRowsTest, AClaimWithAHeroGrantsTheItemsOnceAddsTheHeroAndShowsBoth) {
    // The heroes map goes from the player's own hero id to the design id, so "hi1" becomes a hero
    // with base "h5". A null troops entry must not make the reply fail.
    const Json reply{{"yield_result", kFood}, {"heroes", {{"hi1", "h5"}}}, {"troops", nullptr}};
    struct Case {
        const char* what;
        std::function<std::shared_ptr<AbstractCommand>()> build;
        const char* name;
        Names trace;
    };
    const std::vector<Case> cases{
        {"a step",
         [this] { return std::make_shared<ScheduledTaskGetActiveRewardCommand>(kNow, user, "multi", 1); },
         "claim_schedule_active_reward",
         {"Refresh multi"}},
        {"the final reward",
         [this] { return std::make_shared<ScheduledTaskGetFinalRewardCommand>(kNow, user, "fixed"); },
         "claim_schedule_final_reward",
         {"Refresh fixed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player();
        // Closes the pop-up left by the previous case, which Shown would otherwise take for the
        // new one.
        ui.Manager().ClearAllNormalAndPopUpView();
        trace.clear();
        server.Reply(c.name, reply);
        const size_t sent = server.Requests().size();
        c.build()->Execute();
        UntilAnswered(sent + 1);
        h.StepFrames(3);
        EXPECT_EQ(trace, c.trace);
        // The yield's own items come first and the hero is appended to them for display.
        EXPECT_EQ(Shown(), (Names{"u 5", "h h5 1"}));
        // Food goes from 0 to 5. A second grant, for instance while the pop-up is filled, would
        // make it 10.
        EXPECT_EQ(user->Food, 5) << "granted once";
        ASSERT_EQ(user->GetAllHeroes().size(), 1u) << "the hero is added once, the shown item is not granted";
        EXPECT_EQ(user->GetAllHeroes()[0]->Id, "hi1");
        EXPECT_EQ(user->GetAllHeroes()[0]->BaseId, "h5");
    }

    // The mission claim hands the event and mission to the task card, which shows the rewards itself.
    Player();
    ui.Manager().ClearAllNormalAndPopUpView();
    trace.clear();
    server.Reply("claim_schedule_mission_reward", reply);
    const size_t sent = server.Requests().size();
    std::make_shared<ScheduledTaskGetMissionRewardCommand>(kNow, user, "multi", "m3")->Execute();
    UntilAnswered(sent + 1);
    h.StepFrames(3);
    EXPECT_EQ(trace, Names{"Mission multi m3"});
    // No pop-up may open on this path, or the player would see the same rewards twice; the hero
    // has been added all the same.
    EXPECT_EQ(Shown(), Names{});
    EXPECT_EQ(user->GetAllHeroes().size(), 1u);

    // A hero the tables lack refuses the whole reply: nothing granted, the event as it was.
    Player();
    // Taken before Execute, which is valid because the final claim makes no local change that a
    // refused reply would leave behind.
    const Json mirror = Json(*user);
    failures.clear();
    server.Reply("claim_schedule_final_reward", Json{{"yield_result", kFood}, {"heroes", {{"hi2", "nobody"}}}});
    const size_t more = server.Requests().size();
    std::make_shared<ScheduledTaskGetFinalRewardCommand>(kNow, user, "fixed")->Execute();
    UntilAnswered(more + 1);
    // The 5 food in the same reply is withheld too, so the heroes have to be checked before
    // anything is granted.
    EXPECT_EQ(Json(*user), mirror);
    EXPECT_EQ(failures, Names{"claim_schedule_final_reward 2 -1"});
}

// Shows which replies reach the views. A refresh is announced even for an event that is not held,
// while unregister and clear are announced for a held one alone.
TEST_F(ScheduledEventRowsTest, RepliesForAnEventHeldOrNotRaiseTheirEventsOnlyWhereTheRowsSay) {
    server.Reply("refresh_schedule_progress", Json{{"player_progress", {{"m1", 4}}}, {"tasks", {{"m1", 1}}}});
    server.Reply("unregister_schedule_task", Json{{"tasks", {{"m1", 2}}}});
    server.Reply("clear_schedule_final_rewards", Json::object());
    struct Case {
        const char* name;
        const char* event;
        Names trace;
    };
    // The player is not reloaded between cases, so the order matters: "multi" is unregistered
    // first and cleared last, and its expired mark is checked after the loop.
    const Case cases[] = {
        {"refresh_schedule_progress", "gone", {"Refresh gone"}},
        {"unregister_schedule_task", "gone", {}},
        {"clear_schedule_final_rewards", "gone", {}},
        {"unregister_schedule_task", "multi", {"Refresh multi"}},
        {"clear_schedule_final_rewards", "multi", {"Clear multi"}},
    };
    for (const Case& c : cases) {
        trace.clear();
        const size_t sent = server.Requests().size();
        CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string>(c.name, kNow, user, std::string(c.event))
            ->Execute();
        UntilAnswered(sent + 1);
        h.StepFrames(3);
        EXPECT_EQ(trace, c.trace) << c.name << " " << c.event;
    }
    EXPECT_TRUE(Record("multi").Expired);
    // The refresh for "gone" raised its event but must not have created a record for it.
    EXPECT_FALSE(user->ScheduledTask->contains("gone"));
}

// Moves the clock past the end of the missions and watches what the regular update sends. It goes
// through a refused request, an accepted one and a reload, with "idle" beside "week" to show what
// the points decide.
TEST_F(ScheduledEventServerTest, AWeekLongEventIsUnregisteredOnceAtTheEndOfItsMissionsAndThenOffersItsFinalReward) {
    // Seven daily tabs and no final period: the missions end at S + 604800. "idle" is the same event without
    // points.
    const int64_t end = 1000 + 604800;
    Player(R"({"id": "p1", "update_time": 1000, "schedule_tasks": {
        "week": {"id": "week", "start_time": 1000, "task_point": 10, "tasks": {"m1": 3}},
        "idle": {"id": "idle", "start_time": 1000, "task_point": 0, "tasks": {"m1": 0}}}})");
    // The period ends at 1000 + 604800 = 605800. One second earlier 1 second remains, and at the
    // end itself the remaining time is 0, so that second is already outside.
    EXPECT_EQ(user->GetScheduledTaskRemainTime(end - 1, "week"), 1);
    EXPECT_EQ(user->GetScheduledTaskRemainTime(end, "week"), 0);
    // The player state's regular update at a server time.
    Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
    // With no difference between server and local time, the server time equals the harness clock
    // set below.
    Foundation::Utility::SetLocalServerDeltaTime(0);
    const auto TickAt = [this](int64_t time) {
        // The clock takes milliseconds and the events count in seconds: 605800 becomes 605800000.
        h.Clock().SetUnixMillis(time * 1000);
        UserDataUpdateManager::Tick();
    };
    const auto unregister = [](const char* id, int64_t time) {
        return "unregister_schedule_task {\"time\":" + std::to_string(time) +
               ",\"player_id\":\"p1\",\"schedule_id\":\"" + id + "\"}";
    };

    // A refused request keeps its id in flight, so the check does not repeat it.
    server.Reply("unregister_schedule_task", Json{{"status", 7}});
    TickAt(end - 1);
    h.StepFrames(3);
    EXPECT_EQ(Received(), Names{});
    TickAt(end);
    // Ticks again at the same time, before the answers are awaited: each event must still have
    // been asked for once, which gives two requests and not four.
    TickAt(end);
    UntilAnswered(2);
    EXPECT_EQ(Received(), (Names{unregister("week", end), unregister("idle", end)}));
    // The kind is 2 as for a reply that does not read, but the code is the status sent by the
    // server, here 7.
    EXPECT_EQ(failures, (Names{"unregister_schedule_task 2 7", "unregister_schedule_task 2 7"}));
    EXPECT_TRUE(user->RemoveScheduledTask.contains("week"));
    TickAt(end + 1);
    h.StepFrames(3);
    EXPECT_EQ(Received(), Names{});
    // The event has points, yet a refused request does not open its final reward.
    EXPECT_FALSE(user->CanGetFinalYield(end + 1, "week"));

    // Once the sets are rebuilt (as a new login does) the check asks again; the reply opens the final reward of
    // the event with points only.
    user->RemoveScheduledTask.clear();
    server.Reply("unregister_schedule_task", Json{{"tasks", {{"m1", 3}}}});
    TickAt(end + 2);
    // Answers are counted from the start of the test: the two refused ones and these two make
    // four.
    UntilAnswered(4);
    EXPECT_EQ(Received(), (Names{unregister("week", end + 2), unregister("idle", end + 2)}));
    // A successful reply takes the id out of the set again, unlike the refusal above, which left
    // it there.
    EXPECT_TRUE(user->RemoveScheduledTask.empty());
    for (const char* id : {"week", "idle"}) {
        // Both events get the Accepted state, even the one without points. The points are weighed
        // later, in CanGetFinalYield, so the state alone does not mean that the reward can be
        // claimed.
        EXPECT_EQ(Record(id).FinalYieldState, S::Accepted) << id;
        EXPECT_TRUE(Record(id).ChallengeEnd) << id;
    }
    EXPECT_TRUE(user->CanGetFinalYield(end + 3, "week"));
    EXPECT_FALSE(user->CanGetFinalYield(end + 3, "idle")) << "no points, no final reward";
    // The ids are no longer in flight, so it is the closed period that keeps this tick from asking
    // again.
    TickAt(end + 3);
    h.StepFrames(3);
    EXPECT_EQ(Received(), Names{});

    // After a reload ChallengeEnd is false: a lapsed mission tells the check the period is closed already.
    Player(R"({"id": "p1", "update_time": 1000, "schedule_tasks": {
        "week": {"id": "week", "start_time": 1000, "task_point": 10, "tasks": {"m1": 2}},
        "idle": {"id": "idle", "start_time": 1000, "task_point": 0, "tasks": {"m1": 3}}}})");
    TickAt(end + 4);
    UntilAnswered(5);
    // "week" has m1 at 2, a lapsed mission, and is left alone. "idle" has m1 at 3, which says
    // nothing about the period, so it is asked for once more.
    EXPECT_EQ(Received(), Names{unregister("idle", end + 4)});
}

}  // namespace
