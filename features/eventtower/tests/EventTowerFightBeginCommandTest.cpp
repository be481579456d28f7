// The event tower's fight begin: its checks in order with the fight span's inclusive ends, the fighting team it
// marks, its request, and the reply that pays the lose cost and raises the seed with the tower id.

#include "features/eventtower/EventTowerFightBeginCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "net/CommonData.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;

// Works without a server: the tests call the steps of the command themselves and hand it the
// reply. Player and design data are built anew for each test.
class EventTowerFightBeginCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tower "t1" shows from 100 to 400 and fights from 110 to 390; a fight costs 2 trial-tower tickets.
        data.Add("EventTower", Json{{"id", "t1"},
                                    {"name", "t1"},
                                    {"schedule", Json::array({Json{{"view_time_start", 100},
                                                                   {"view_time_end", 400},
                                                                   {"fight_time_start", 110},
                                                                   {"fight_time_end", 390}}})},
                                    {"progress_chest", Json::array()},
                                    {"rank_rewards", Json::array()},
                                    {"player_requirements", Json::array()},
                                    {"lose_cost", Json::parse(R"([["c", ["p-train_tower_ticket", 2]]])")}});
        data.Add("EventTower", Json{{"id", "t2"},
                                    {"name", "t2"},
                                    {"schedule", Json::array()},
                                    {"progress_chest", Json::array()},
                                    {"rank_rewards", Json::array()}});
        data.Load();
        // The player has 3 tickets against a cost of 2, enough for one fight with 1 left over.
        // Only "t1" has a record and a team, and "t2" exists just in the design data.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 200, "train_tower_ticket": 3,
            "event_towers": {"t1": {"base_id": "t1", "win_level": 4}},
            "special_teams": {"7": {"t1": {"id": "t1", "heroes": {"0": "h1"}}}}})");
        // Both statics start cleared, so a team or battle flag seen later was set by the command
        // under test.
        CommonData::InBattleTeam = nullptr;
        CommonData::InBattle = false;
    }
    // The team pointer and the battle flag are static, so they would carry over into the next test
    // if they were not reset.
    void TearDown() override { CommonData::ResetStaticFields(); }

    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

// Times 109 and 391 lie within the view span of 100 to 400 and are still refused, so the fight
// span of 110 to 390 decides. Tower "t2" has an empty schedule, yet its code is the one for a
// missing id, so the player's record is checked before the span.
TEST_F(EventTowerFightBeginCommandTest, TheChecksRunInOrderAndBothEndsOfTheFightSpanAreInside) {
    struct Case {
        const char* tower;
        int64_t time;
        int32_t tickets;
        int32_t code;
    };
    const Case cases[] = {
        {"t1", 110, 3, 0},
        {"t1", 390, 3, 0},
        {"t1", 109, 3, EventTowerFightBeginCommand::EventTowerFightNotBegin},
        {"t1", 391, 3, EventTowerFightBeginCommand::EventTowerFightEnded},
        {"none", 200, 3, EventTowerFightBeginCommand::EventTowerIdNotFound},
        {"t2", 200, 3, EventTowerFightBeginCommand::EventTowerIdNotFound},  // no record of the player
        {"t1", 200, 1, 130},  // the lose cost is not met: the shortage code of trial-tower tickets
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tower) + " " + std::to_string(c.time));
        // The user is shared by all the cases, so the tickets are set anew on each pass. The
        // checks read them when GetResultCode is called.
        user->TrainTowerTicket = c.tickets;
        EventTowerFightBeginCommand command(c.time, user, c.tower, 4);
        EXPECT_EQ(command.GetResultCode(), c.code);
    }
}

// Follows one fight begin by hand in its running order: the request, the local change, then the
// reply. Tickets are compared after the last two steps to fix the moment of payment.
TEST_F(EventTowerFightBeginCommandTest, TheBeginMarksTheTowersTeamAndTheReplyPaysAndRaisesTheSeed) {
    auto command = std::make_shared<EventTowerFightBeginCommand>(200, user, "t1", 4);
    const Json request = command->RequestData();
    EXPECT_EQ(request[0], "event_tower_fight_begin");
    EXPECT_EQ(request[1]["base_id"], "t1");
    EXPECT_EQ(request[1]["level"], 4);

    CommandChangeInfo info;
    // The local change alone marks the team and the battle, before any reply is there. The team is
    // the one stored for "t1" in the player's special teams.
    command->ServerClientCommonUpdateData(info);
    ASSERT_NE(CommonData::InBattleTeam, nullptr);
    EXPECT_EQ(*CommonData::InBattleTeam->Heroes.get("0"), "h1");
    EXPECT_TRUE(CommonData::InBattle);
    EXPECT_EQ(user->TrainTowerTicket, 3) << "paid with the reply";

    std::shared_ptr<CommonFightBeginResponseData> seen;
    // Subscribed before the reply is processed, because the event is raised during
    // ResponseProcess. Keeping the shared pointer lets the data be checked after the callback has
    // returned.
    auto subscription = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [&](AbstractCommand&, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo& change) {
            seen = change.As<CommonFightBeginResponseData>();
        });
    // The reply holds nothing but the seed. The tower id in the raised data comes from the
    // command, and the cost from the tower's design row: 3 - 2 = 1 ticket left.
    const Json reply = {{"seed", 42}};
    command->ResponseProcess(&reply);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->Seed, 42);
    EXPECT_EQ(seen->SomeId, "t1");
    EXPECT_EQ(user->TrainTowerTicket, 1);
}

}  // namespace
