/*
 * Drives the periodic checks of a player's scheduled events and asserts which commands they send
 * and what the replies change in the player. The fixture takes the place of the transport: it
 * records each request with its callback, and a test answers it later through Reply or leaves it
 * in flight. Sent drains the recorded requests while the callbacks stay, so a Reply index counts
 * from the start of the test. A test adds its design rows and sets protection before it calls
 * Load.
 */
#include "features/events/scheduled/ScheduledTaskCommands.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/events/EventCommands.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using S = ScheduledTaskStatus;
using testsupport::PlayerDesignData;

// An event of three tabs of 100 s, a final period of 300 s and an expiry of 400 s (duration 600, remain time
// 1000), thresholds 50 and 100; the tests set what they look at.
Json EventRow(const std::string& id) {
    Json row = Json::parse(R"({"name": "event", "unlock_interval": 100, "final_period": 300, "expire_period": 400,
        "not_in_group": [], "op_area": [], "fixed_final_rewards": [],
        "multiple_final_rewards": [{"required_points": 50}, {"required_points": 100}]})");
    row["id"] = id;
    row["schedules"] = Json::array();
    // The number of schedules sets the mission length, 3 * 100 + 300 = 600, so another tab here
    // would move the end times that the tests rely on. All three tabs hold the same mission m1.
    for (int i = 0; i < 3; ++i) row["schedules"].push_back(Json{{"tabs", Json::array({Json{{"tasks", {"m1"}}}})}});
    return row;
}

// The requests handed to the transport, with their reply callbacks.
class ScheduledTaskCommandsTest : public ::testing::Test {
protected:
    // The hooks are static and their lambdas capture this fixture, so TearDown has to reset them;
    // otherwise a command run in a later test would write into a destroyed object.
    void SetUp() override {
        RegisterEventCommands();
        AbstractUserCommand::ServerIp = "127.0.0.1";
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>& command,
                                                AbstractCommand::ResponseCallback callback) {
            sent.push_back(command->RequestData());
            callbacks.push_back(std::move(callback));
        };
        AbstractCommand::ExecuteSuccessEvent.Add(
            [this](AbstractCommand& command, Kind kind, const CommandChangeInfo& info) {
                if (kind != Kind::Response) return;
                auto id = info.As<std::string>();
                // A response event that carries no string is listed with "-" instead of being
                // dropped, so it still breaks an expectation of an empty list.
                responses.push_back(command.Name().value_or("") + " " + (id ? *id : "-"));
            });
        AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand&, Kind kind, int32_t code) {
            // Failures of other kinds are not recorded, so an empty list speaks for Kind::Server
            // alone.
            if (kind == Kind::Server) fails.push_back(code);
        });
    }
    void TearDown() override {
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // Puts the player into kingdom k1, whose op_area "eu" is what the area rules of the rows are
    // matched against. Other player texts must name k1 too, as it is the one kingdom added here.
    void Load(const char* player = R"({"kingdom_id": "k1"})") {
        Json kingdom = PlayerDesignData::KingdomRow("k1", protection, protection > 0 ? 1 : 0);
        kingdom["op_area"] = "eu";
        data.Add("Kingdom", kingdom);
        data.Load();
        user = UserData::GetUserDataFromJson(player);
    }
    // "name id" of each request since the last call.
    std::vector<std::string> Sent() {
        std::vector<std::string> list;
        for (const Json& request : sent) {
            const Json& parameters = request[1];
            // An id wins over a schedule_id, and "?" marks a request that has neither.
            list.push_back(request[0].get<std::string>() + " " +
                           parameters.value("id", parameters.value("schedule_id", std::string("?"))));
        }
        sent.clear();
        return list;
    }
    // Answers one recorded request with a success. The status is written last, so a status inside
    // members is overwritten, and at() throws if no request with that index was made.
    void Reply(size_t index, const Json& members) {
        Json body = members;
        body["status"] = 0;
        callbacks.at(index)(Json::array({"reply", body}).dump());
    }

    PlayerDesignData data;
    int32_t protection = 0;  // seconds of the kingdom's protected period from its creation
    std::shared_ptr<UserData> user;
    std::vector<Json> sent;
    std::vector<AbstractCommand::ResponseCallback> callbacks;
    std::vector<std::string> responses;
    std::vector<int32_t> fails;
};

}  // namespace

TEST_F(ScheduledTaskCommandsTest, AFixedEventIsCreatedInsideItsWindowOnce) {
    Json fixed = EventRow("fixed");
    fixed["start_time_fixed"] = 1;
    fixed["start_time"] = 1000;
    data.Add("ScheduledTask", fixed);
    Load();
    // The window is half open: 1000 is the first second inside it and 1000 + 600 = 1600 the first
    // one after it.
    for (int64_t time : {999, 1600}) {
        user->CheckScheduledTask(time);
        EXPECT_EQ(Sent(), std::vector<std::string>{}) << time;
    }
    // Commands carry the check's time, so the checks move forward only.
    for (int64_t time : {1000, 1599}) {
        // Without dropping the in-flight mark, the check at 1599 would send nothing. The two
        // creations take callbacks 0 and 1.
        user->SendCommandScheduledTask.clear();
        user->CheckScheduledTask(time);
        EXPECT_EQ(Sent(), (std::vector<std::string>{"create_schedule fixed"})) << time;
    }
    user->CheckScheduledTask(1599);
    EXPECT_EQ(Sent(), std::vector<std::string>{}) << "the creation is in flight";

    // Answers the creation sent at 1599. The record in the reply becomes the held event, its
    // status 0 reads as Unaccepted, and the in-flight mark goes.
    Reply(1, Json{{"schedule_task", {{"id", "fixed"}, {"start_time", 1000}, {"tasks", {{"m1", 0}}}}}});
    EXPECT_EQ(responses, (std::vector<std::string>{"create_schedule fixed"}));
    EXPECT_FALSE(user->SendCommandScheduledTask.contains("fixed"));
    EXPECT_EQ(user->ScheduledTask->at("fixed").Tasks->at("m1"), S::Unaccepted);
    user->CheckScheduledTask(1599);
    EXPECT_EQ(Sent(), std::vector<std::string>{}) << "held";

    // A reply without the record is unreadable: the creation stays in flight.
    user->ScheduledTask->clear();
    user->CheckScheduledTask(1599);
    ASSERT_EQ(Sent().size(), 1u);
    Reply(2, Json::object());
    EXPECT_EQ(fails, (std::vector<int32_t>{-1}));
    EXPECT_TRUE(user->SendCommandScheduledTask.contains("fixed"));
    EXPECT_TRUE(user->ScheduledTask->empty());
}

TEST_F(ScheduledTaskCommandsTest, AreasGroupsRequirementsAndProtectionDecideWhoIsOffered) {
    const auto add = [this](const std::string& id, const Json& patch) {
        Json row = EventRow(id);
        // update replaces whole top-level members, so a patched op_area takes the place of the
        // empty list from EventRow.
        row.update(patch);
        data.Add("ScheduledTask", row);
    };
    add("anywhere", Json::object());  // no fixed start: created whenever it is checked
    add("here", {{"op_area", {"us", "eu"}}});
    add("elsewhere", {{"op_area", {"us"}}});
    add("g1_not_g2", {{"ab_group", "g1"}, {"not_in_group", {"g2"}}});
    add("protected", {{"protected", 1}});
    // Parsed from text because a brace list of pairs that start with a string would become a Json
    // object instead of an array.
    add("needs_level", {{"requirements", Json::parse(R"([["b", ["p-level", 10, -1]]])")}});
    protection = 1000;
    Load(R"({"kingdom_id": "k1", "kingdom_create_time": 0, "level": 1, "player_group": {"g1": "g1"}})");
    // At 500 three rows are held back: elsewhere by its area, protected by the 1000 s counted from
    // the kingdom's creation at 0, and needs_level by the player's level of 1 against 10.
    user->CheckScheduledTask(500);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"create_schedule anywhere", "create_schedule here",
                                                "create_schedule g1_not_g2"}));
    // The first three creations are still unanswered and are not repeated. Second 1000 already
    // lies outside the protected period.
    user->CheckScheduledTask(1000);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"create_schedule protected"})) << "the protected period is over";

    struct Case {
        Json groups;
        bool admitted;
    };
    // Groups are matched by key, not by value: g1 with the value "a" is admitted. Holding g2 shuts
    // the player out even with g1, and holding neither is not enough, since ab_group asks for g1.
    for (const Case& c : {Case{{{"g1", "a"}}, true}, Case{{{"g1", "a"}, {"g2", "b"}}, false},
                          Case{Json::object(), false}, Case{{{"g2", "b"}}, false}}) {
        user->PlayerGroup = c.groups.get<Dict<std::string>>();
        EXPECT_EQ(user->CheckScheduledTaskAbGroup("g1_not_g2"), c.admitted) << c.groups.dump();
        EXPECT_TRUE(user->CheckScheduledTaskAbGroup("anywhere"));
    }
    EXPECT_FALSE(user->CheckScheduledTaskAbGroup("no_record"));
}

TEST_F(ScheduledTaskCommandsTest, AnEventIsUnregisteredAtTheEndOfItsMissionsAndClearedAtTheEndOfItsExpiry) {
    data.Add("ScheduledTask", EventRow("e"));
    // With a start of 1000 the missions end at 1600 and the expiry at 2000. The 80 points reach
    // the threshold of 50 but not that of 100.
    Load(R"({"kingdom_id": "k1", "schedule_tasks": {"e": {"id": "e", "start_time": 1000, "task_point": 80,
        "tasks": {"m1": 1}, "multi_yields": {"0": 1, "1": 0, "2": 3}}}})");
    ScheduledTaskData& event = user->ScheduledTask->at("e");
    user->CheckScheduledTaskExpire(1599);
    EXPECT_EQ(Sent(), std::vector<std::string>{});
    user->CheckScheduledTaskExpire(1600);
    // The second check shows that a request in flight is not sent again.
    user->CheckScheduledTaskExpire(1601);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"unregister_schedule_task e"}));
    EXPECT_TRUE(user->GetShowScheduledTask().empty()) << "not shown while the request is in flight";

    // The reply brings the final mission statuses, so m2, which was not held before, is added. It
    // also closes the mission period and opens the final yield.
    Reply(0, Json{{"tasks", {{"m1", 1}, {"m2", 0}}}});
    EXPECT_EQ(responses, (std::vector<std::string>{"unregister_schedule_task e"}));
    EXPECT_TRUE(event.ChallengeEnd);
    EXPECT_EQ(event.FinalYieldState, S::Accepted);
    EXPECT_EQ(event.Tasks->size(), 2u);
    EXPECT_TRUE(user->CanGetFinalYield(1700, "e"));
    user->CheckScheduledTaskExpire(1700);
    EXPECT_EQ(Sent(), std::vector<std::string>{}) << "the mission period is closed";

    user->CheckScheduledTaskExpire(2000);
    user->CheckScheduledTaskExpire(2001);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"clear_schedule_final_rewards e"}));
    Reply(1, Json::object());
    EXPECT_TRUE(event.Expired);
    EXPECT_FALSE(user->RemoveScheduledTask.contains("e"));
    EXPECT_EQ(event.FinalYieldState, S::Collected);
    EXPECT_EQ(event.Tasks->at("m1"), S::Collected);
    // Clearing settles each step by its old status: step 0 held 1 and is Collected, step 1 held 0
    // and is Ended, and step 2 held 3 and is Collected.
    EXPECT_EQ(*event.MultiYields, (Dict<S>{{"0", S::Collected}, {"1", S::Ended}, {"2", S::Collected}}));
    user->CheckScheduledTaskExpire(3000);
    EXPECT_EQ(Sent(), std::vector<std::string>{}) << "expired";
    EXPECT_TRUE(user->GetShowScheduledTask().empty());
}

TEST_F(ScheduledTaskCommandsTest, ARepliedEventNoLongerHeldOrAlreadyClosedIsLeftAlone) {
    data.Add("ScheduledTask", EventRow("e"));
    data.Add("ScheduledTask", EventRow("closed"));
    // After a reload ChallengeEnd is false; an Ended mission tells that the server closed the period.
    Load(R"({"kingdom_id": "k1", "schedule_tasks": {"e": {"id": "e", "start_time": 1000},
        "closed": {"id": "closed", "start_time": 1000, "tasks": {"m1": 2}}}})");
    user->CheckScheduledTaskExpire(1600);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"unregister_schedule_task e"}));
    // Executed directly, because the check does not send a clear before 2000. Callback 0 now
    // belongs to the unregister and callback 1 to the clear.
    std::make_shared<ScheduledTaskClearCommand>(1600, user, "e")->Execute();
    ASSERT_EQ(callbacks.size(), 2u);
    user->ScheduledTask->erase("e");
    Reply(0, Json{{"tasks", {{"m1", 1}}}});
    Reply(1, Json::object());
    EXPECT_TRUE(responses.empty()) << "no event for an event no longer held";
    // The mark of the clear stays, unlike after a reply that still finds its event.
    EXPECT_TRUE(user->RemoveScheduledTask.contains("e"));

    EXPECT_EQ(Sent(), (std::vector<std::string>{"clear_schedule_final_rewards e"}));
    const Json request = ScheduledTaskUnregisterCommand(5, user, "x").RequestData();
    // The dump also fixes the order of the members, which ordered_json keeps as inserted. The
    // player text names no player id, hence the empty string.
    EXPECT_EQ(request.dump(), R"(["unregister_schedule_task",{"time":5,"player_id":"","schedule_id":"x"}])");
    EXPECT_FALSE(ScheduledTaskCreateCommand(5, user, "x").NeedStash());
}
