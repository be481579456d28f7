// The event tower's fight end, chest claim and rank queries against the loopback game server: the requests they
// send, the settlement kept for the result screen, the records the replies change, and the stash rows that
// rebuild each of them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/FightSettlement.h"
#include "battle/flow/tests/FightServerFixture.h"
#include "features/eventtower/EventTowerCommands.h"
#include "features/eventtower/EventTowerFightEndCommand.h"
#include "features/eventtower/EventTowerQueryCommands.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/rules/Yield.h"
#include "net/records/CommonRankData.h"
#include "net/records/EventTowerRewardResponseData.h"
#include "player/records/ModeRecords.h"

namespace {

using namespace fight_test;

// The player holds tower "t1" at WinLevel 8 with its rank from an earlier reply and chest "0" ready; tower "t2"
// is not held.
class EventTowerCommandsTest : public FightServerFixture {
protected:
    // The order matters here. The registry is emptied before the commands register, so a reset
    // entry found later in a test was put there during that test's own run. The player must be
    // loaded before SetMyRankData, because Tower() looks "t1" up among the player's records. Rank
    // 3 and score 70 are starting values that no reply in these tests sends, so a later 3 and 70
    // means the rank was left alone.
    void SetUp() override {
        FightServerFixture::SetUp();
        StaticResetRegistry::Clear();
        RegisterEventTowerCommands();
        Connect();
        Player(R"("event_towers": {"t1": {"base_id": "t1", "win_level": 8, "box_claim_progress": {"0": 1},
            "view_end_time": 5000}})");
        Tower().SetMyRankData(3, 70);
    }
    // The command catalogue and the reset registry are shared by the whole process, so both are
    // emptied to keep this test's registrations out of the next one.
    void TearDown() override {
        FightServerFixture::TearDown();
        CommandCatalogue::Clear();
        StaticResetRegistry::Clear();
    }
    // The kept settlement is a static member and outlives the user and commands of a test, so this
    // reset is added to the ones of the base fixture.
    void ResetAll() override {
        FightServerFixture::ResetAll();
        EventTowerFightEndCommand::ResetStaticFields();
    }
    // Looks the record up on each call instead of keeping a reference, since a fight end's reply
    // replaces the record and the tests need to read the one held afterwards.
    EventTowerData& Tower() { return user->EventTowerDataDict->at("t1"); }
    // Builds the command by name through the catalogue, the way battle code reaches it without
    // naming its class. The argument types are spelled out so that 1000 travels as int64_t and the
    // user as its base type Data. The result can be null, so callers check it first.
    std::shared_ptr<AbstractCommand> FightEnd(bool won) {
        return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::shared_ptr<BattleLog>>(
            BattleFeatureHooks::EventTowerFightEndName, 1000, user, Log(FightType::EventTower, won, "t1"));
    }
    // Four different scores make a mix-up between two fields visible. The tower record carries no
    // rank, and the total score is left out, so both have to be accounted for by the client.
    static Json EndReply(bool won, int32_t winLevel) {
        return Json{{"yield_result", R"([["u", ["p-gem", 3]]])"},
                    {"is_win", won},
                    {"event_tower", {{"base_id", "t1"}, {"win_level", winLevel}, {"view_end_time", 5000}}},
                    {"event_tower_es", 1},
                    {"event_tower_hs", 2},
                    {"event_tower_ts", 3},
                    {"event_tower_ms", 4}};
    }
};

}  // namespace

// Runs a win and then a loss on the same player, so the second pass starts from what the first one
// left. After the win the held WinLevel is 9, yet the loss still expects StageIndex 8, so the
// floor is not simply the level held before the reply. Both cases fit the returned level, less one
// on a win: 9 - 1 = 8 and 8 - 0 = 8.
TEST_F(EventTowerCommandsTest, AFightEndKeepsTheFloorFoughtAndTheScoresAndReplacesTheRecord) {
    struct Case {
        bool won;
        int32_t returnedWinLevel;
        int32_t stageIndex;
    };
    // Adds up across the passes, because a lost fight grants its yield too: 3 gems after the win,
    // 6 after the loss.
    int32_t gems = 0;
    for (const Case& c : {Case{true, 9, 8}, Case{false, 8, 8}}) {
        SCOPED_TRACE(c.won);
        server.Reply("event_tower_fight_end", EndReply(c.won, c.returnedWinLevel));
        // Stands in for the settlement of an earlier fight, so that the null check after building
        // proves it was dropped and was not merely absent.
        EventTowerFightEndCommand::FightSettlement = std::make_shared<EventTowerFightSettlement>();
        CommonData::InBattle = true;
        auto end = FightEnd(c.won);
        ASSERT_TRUE(end);
        EXPECT_EQ(EventTowerFightEndCommand::FightSettlement, nullptr) << "cleared when the end is built";
        // Counted before Execute, so that before + 1 waits for this pass's request and not for one
        // already answered.
        const size_t before = server.Requests().size();
        end->Execute();
        EXPECT_FALSE(CommonData::InBattle) << "the local change ends the battle";
        UntilAnswered(before + 1);

        const auto request = server.Requests().back();
        EXPECT_EQ(request.name, "event_tower_fight_end");
        EXPECT_EQ(Keys(request.parameters), (std::vector<std::string>{"time", "player_id", "log"}));
        EXPECT_EQ(request.parameters["log"]["IsWin"], c.won);

        const auto settlement = EventTowerFightEndCommand::FightSettlement;
        ASSERT_TRUE(settlement);
        EXPECT_EQ(settlement->EventTowerId, "t1");
        EXPECT_EQ(settlement->StageIndex, c.stageIndex);
        EXPECT_EQ(settlement->IsWin, c.won);
        // The reply holds no total: TotalScore is the sum of the four parts, 1 + 2 + 3 + 4 = 10.
        EXPECT_EQ((std::vector<int32_t>{settlement->EnemyScore, settlement->HealthScore, settlement->TimeScore,
                                        settlement->MatchScore, settlement->TotalScore}),
                  (std::vector<int32_t>{1, 2, 3, 4, 10}));
        ASSERT_TRUE(settlement->FightAward);
        EXPECT_EQ(settlement->FightAward->Items.size(), 1u);
        gems += 3;
        EXPECT_EQ(user->GetGem(), gems);
        EXPECT_EQ(Tower().WinLevel, c.returnedWinLevel);
        EXPECT_FALSE(Tower().HasMyRankInfo) << "the replacing record carries no rank";
        const Success* reply = ResponseOf("event_tower_fight_end");
        ASSERT_TRUE(reply);
        // Compares pointers, not contents: the object raised with the success event is the very
        // one kept in the static member.
        EXPECT_EQ(reply->info.As<EventTowerFightSettlement>(), settlement);
        // Puts the rank back, so that the next pass again has a rank for the replacing record to
        // drop.
        Tower().SetMyRankData(3, 70);
    }

    // The soft reload's reset under the class's name clears the kept settlement.
    ASSERT_TRUE(EventTowerFightEndCommand::FightSettlement);
    const auto reset = StaticResetRegistry::Find("EventTowerFightEndCommand");
    ASSERT_TRUE(reset);
    reset();
    EXPECT_EQ(EventTowerFightEndCommand::FightSettlement, nullptr);
}

// The reply still carries 3 gems and win level 9, and lacks just one score. Gems at 0 and WinLevel
// at 8 therefore show that the scores are checked before anything is applied, so a partly readable
// reply cannot leave a half-changed player.
TEST_F(EventTowerCommandsTest, AReplyWithoutAScoreChangesNothing) {
    Json reply = EndReply(true, 9);
    reply.erase("event_tower_ms");
    server.Reply("event_tower_fight_end", reply);
    Run(FightEnd(true));
    EXPECT_EQ(EventTowerFightEndCommand::FightSettlement, nullptr);
    EXPECT_EQ(user->GetGem(), 0);
    EXPECT_EQ(Tower().WinLevel, 8);
    ASSERT_TRUE(FailureOf("event_tower_fight_end"));
    EXPECT_EQ(FailureOf("event_tower_fight_end")->kind, Kind::Response);
}

// Claims the same chest index for a held tower and for one that is not held. The reply names
// neither tower nor chest, so the id and index in the raised data come from the command itself.
TEST_F(EventTowerCommandsTest, AClaimGrantsMarksTheChestCollectedAndRaisesTheChest) {
    server.Reply("claim_event_tower", Json{{"yield_result", R"([["u", ["p-gem", 5]]])"}});
    for (const char* tower : {"t1", "t2"}) {
        SCOPED_TRACE(tower);
        const std::string before = user->ToString();
        Run(std::make_shared<ClaimEventTowerRewardCommand>(1000, user, tower, 2));
        const auto request = server.Requests().back();
        EXPECT_EQ(request.name, "claim_event_tower");
        // Comparing the dumped text also pins the order of the parameters, which a field by field
        // check would miss.
        EXPECT_EQ(request.parameters.dump(),
                  std::string(R"({"time":1000,"player_id":"p1","base_id":")") + tower + R"(","reward_index":2})");
        const Success* reply = ResponseOf("claim_event_tower");
        ASSERT_TRUE(reply);
        const auto chest = reply->info.As<EventTowerRewardResponseData>();
        ASSERT_TRUE(chest);
        EXPECT_EQ(chest->EventTowerId, tower);
        EXPECT_EQ(chest->RewardProgressIndex, 2);
        ASSERT_TRUE(chest->RewardYield);
        EXPECT_EQ(chest->RewardYield->Items.size(), 1u);
    }
    // The held tower's chest "2" is added as Collected, "0" stays ready; the tower not held gains no record.
    EXPECT_EQ(Tower().BoxStatus->at("0"), ScheduledTaskStatus::Accepted);
    // The request sends the index as the number 2, while the record keys its chests by text, hence
    // "2". The key was not in the record before the claim, so the claim has to insert it and not
    // just update it.
    EXPECT_EQ(Tower().BoxStatus->at("2"), ScheduledTaskStatus::Collected);
    EXPECT_FALSE(user->EventTowerDataDict->contains("t2"));
    // The grant does not depend on holding the tower: 5 gems for "t1" and 5 for "t2" make 10.
    EXPECT_EQ(user->GetGem(), 10) << "both replies grant";
}

// The tower that is not held goes first on purpose. Both passes get the same reply, so if "t1"
// came first its record would already read 1 and 90, and a stray write made for "t2" would go
// unnoticed.
TEST_F(EventTowerCommandsTest, TheRankQueriesKeepTheRankOnlyForAHeldTower) {
    server.Reply("get_event_tower_rank_list",
                 Json{{"my_score", 90},
                      {"my_rank", 1},
                      {"rank_list", Json::array({{{"id", "a"}, {"score", 99}}, {{"id", "p1"}, {"score", 90}}})}});
    server.Reply("get_event_tower_data", Json{{"score", 50}, {"rank_number", 6}});
    struct Case {
        const char* tower;
        int32_t rank;
        int32_t score;
    };
    for (const Case& c : {Case{"t2", 3, 70}, Case{"t1", 1, 90}}) {
        SCOPED_TRACE(c.tower);
        Run(std::make_shared<GetAllEventTowerRankInfoCommand>(1000, user, c.tower));
        EXPECT_EQ(server.Requests().back().parameters.dump(),
                  std::string(R"({"time":1000,"player_id":"p1","base_id":")") + c.tower + "\"}");
        const auto list = ResponseOf("get_event_tower_rank_list")->info.As<std::vector<CommonRankData>>();
        ASSERT_TRUE(list);
        ASSERT_EQ(list->size(), 2u);
        // Joining the two ids checks both rows and their order at once: "a" followed by "p1".
        EXPECT_EQ(((*list)[0].PlayerId + (*list)[1].PlayerId), "ap1");
        // The rows in the reply have no rank of their own. Rank is the position in the list
        // counted from 0, so the second row gets 1.
        EXPECT_EQ((*list)[0].Rank, 0);
        EXPECT_EQ((*list)[1].Rank, 1);
        EXPECT_EQ(Tower().MyRankNumber, c.rank);
        EXPECT_EQ(Tower().MyScore, c.score);
    }
    EXPECT_FALSE(user->EventTowerDataDict->contains("t2"));

    Run(std::make_shared<GetMyEventTowerRankInfoCommand>(1000, user, "t1"));
    // The query for the player's own rank raises the tower id as its data. The rank itself is read
    // from the record, which moves from 1 and 90 to 6 and 50.
    EXPECT_EQ(*ResponseOf("get_event_tower_data")->info.As<std::string>(), "t1");
    EXPECT_EQ(Tower().MyRankNumber, 6);
    EXPECT_EQ(Tower().MyScore, 50);

    // A list reply without "rank_list" raises an empty list.
    server.Reply("get_event_tower_rank_list", Json{{"my_score", 1}, {"my_rank", 2}});
    Run(std::make_shared<GetAllEventTowerRankInfoCommand>(1000, user, "t1"));
    const auto empty = ResponseOf("get_event_tower_rank_list")->info.As<std::vector<CommonRankData>>();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

// A request is an array of the command's name and its parameters. Rebuilding passes the stored
// time and parameters to the catalogue row's Build, and an equal RequestData means that nothing
// needed for sending was lost. None of the commands is executed here.
TEST_F(EventTowerCommandsTest, EveryStashedRequestRebuildsFromWhatItSent) {
    const std::vector<std::shared_ptr<AbstractCommand>> commands = {
        FightEnd(true),
        std::make_shared<ClaimEventTowerRewardCommand>(1000, user, "t1", 2),
        std::make_shared<GetMyEventTowerRankInfoCommand>(1000, user, "t1"),
        std::make_shared<GetAllEventTowerRankInfoCommand>(1000, user, "t1"),
    };
    for (const auto& command : commands) {
        ASSERT_TRUE(command);
        const Json request = command->RequestData();
        SCOPED_TRACE(request.dump());
        EXPECT_TRUE(command->NeedStash());
        const std::string name = request[0];
        const CommandRow* row = CommandCatalogue::Find(name);
        // All three are needed before the row is used: it exists, it is marked as stashed, and it
        // has a builder to call.
        ASSERT_TRUE(row && row->Stashed && row->Build);
        auto rebuilt = row->Build(request[1]["time"], user, request[1]);
        ASSERT_TRUE(rebuilt);
        EXPECT_EQ(rebuilt->RequestData(), request);
    }
    // A claim without its chest index, or a query without a text id, does not rebuild.
    EXPECT_FALSE(CommandCatalogue::Find("claim_event_tower")->Build(1000, user, Json{{"base_id", "t1"}}));
    EXPECT_FALSE(CommandCatalogue::Find("get_event_tower_data")->Build(1000, user, Json{{"base_id", 4}}));
    EXPECT_TRUE(CommandCatalogue::Check(1000, user).empty());
}
