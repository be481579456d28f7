// The troop level-up on the loopback game server: its rules in their order over a small barrack, the food and
// troops taken at once, the reply's troop record replacing the target's, and the replay of an unanswered one
// from the stash.

#include "features/hero_growth/commands/TroopLevelUpCommand.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "features/hero_growth/commands/tests/GrowthServerFixture.h"
#include "net/LoginManager.h"
#include "net/UserDataUpdateManager.h"
#include "player/TroopData.h"

namespace growth_tests {
namespace troop_level_up_command_test {

namespace {

using testsupport::PlayerDesignData;
using Ids = std::vector<std::string>;

// The time given to every command here. The replay test moves the clock to Now + 50, which makes a
// kept time (1000) differ from a fresh one (1050).
constexpr int64_t Now = 1000;

// One troop record as it stands in the player's JSON. Only "t" is given experience (40) in the
// set-up, so finding 40 in a StartExp proves it was read from the target.
Json Troop(const std::string& id, const std::string& baseId, int32_t level, int32_t exp = 0) {
    return Json{{"id", id}, {"base_id", baseId}, {"level", level}, {"exp", exp}};
}

// Troops of element 1 ("fire", 3 stars, and "fire2") and element 2 ("water"). At most 2 troops per level-up,
// each costing 4 food at every level; every star reaches level 30.
class TroopLevelUpCommandTest : public GrowthServerFixture {
protected:
    // The design rows are loaded before the player is put in, and the player is built once and
    // kept, so that a test can put the same starting state in again.
    void SetUp() override {
        GrowthServerFixture::SetUp();
        Gds::Troop& section = data.TroopSection();
        section.LevelupCostMaxTroop = 2;
        // Thirty-one entries give the indexes 0 to 30, so level 30 has an entry of its own. The
        // key "3" below matches the three stars of the rows added after it. The 4 is the food for
        // one consumed troop: two troops cost 8.
        Array2Of<int32_t> levels(31);
        for (auto& level : levels) level = std::vector<int32_t>{100, 4, 10};
        section._levelupData.insert_or_assign("3", levels);
        data.Add("Troop", PlayerDesignData::TroopRow("fire", 3, 1));
        data.Add("Troop", PlayerDesignData::TroopRow("fire2", 3, 1));
        data.Add("Troop", PlayerDesignData::TroopRow("water", 3, 2));
        data.Load();
        Json troops = Json::object();
        // Each id names the part its troop plays in the rule cases. "member" gets its part from
        // the team at the end of the player, "locked" and "pre" from the flags set after this
        // loop.
        for (const Json& troop : {Troop("t", "fire", 3, 40), Troop("top", "fire", 30), Troop("f1", "fire2", 1),
                                  Troop("f2", "fire2", 1), Troop("f3", "fire2", 1), Troop("w1", "water", 1),
                                  Troop("member", "fire2", 1), Troop("locked", "fire2", 1), Troop("pre", "fire2", 1)})
            troops[troop["id"].get<std::string>()] = troop;
        troops["locked"]["is_lock"] = true;
        troops["pre"]["is_pre"] = true;
        player = Json{{"id", "p1"},
                      {"update_time", Now},
                      {"food", 100},
                      {"troops", troops},
                      {"teams", Json::parse(R"({"0": {"id": "0", "troops": {"0": "member"}}})")}};
        UsePlayer(player);
    }

    // Builds a new command on each call, for the user of the moment, so a call after UsePlayer
    // works on the fresh state.
    std::shared_ptr<TroopLevelUpCommand> LevelUp(const std::string& target, Ids consumed) {
        return std::make_shared<TroopLevelUpCommand>(Now, user, target, std::move(consumed));
    }

    // The player as the server keeps it.
    Json player;
};

// All cases share one user and only the food is set again for each. "f1" and "f2" are consumed by
// several cases, so a check that removed them would make later cases fail.
TEST_F(TroopLevelUpCommandTest, RulesAnswerInTheirOrderAndNeverChangeTheMirror) {
    struct Case {
        const char* what;
        const char* target;
        Ids consumed;
        int32_t code;
        int32_t food = 100;
    };
    // Some rows break two rules at once to pin the order. "gone" with three consumed troops is
    // both too many and not held, and 215 must win over 216. Consumed troops are judged one by
    // one: "w1" before "t" gives 220, "t" before "w1" gives 218. The cost is 4 times the consumed
    // count, so 8 food passes for two troops, 7 gives 101, and 0 is enough for none.
    const Case cases[] = {
        {"exactly the most troops", "t", {"f1", "f2"}, 0},
        {"one more, before every other test", "gone", {"f1", "f2", "f3"}, 215},
        {"target not held", "gone", {}, 216},
        {"a consumed troop marked pre", "t", {"pre"}, 216},
        {"a consumed troop not held", "t", {"f1", "gone"}, 216},
        {"at the highest level, nothing consumed", "top", {}, 217},
        {"food just enough", "t", {"f1", "f2"}, 0, 8},
        {"food short by one", "t", {"f1", "f2"}, 101, 7},
        {"another element first, the target second", "t", {"w1", "t"}, 220},
        {"the target first", "t", {"t", "w1"}, 218},
        {"a team member of the same element", "t", {"member"}, 219},
        {"a locked troop", "t", {"locked"}, 0},
        {"nothing consumed", "t", {}, 0, 0},
    };
    // The food is set before the command is built, so each case starts from its own amount,
    // whatever the one before it had.
    for (const Case& c : cases) {
        user->Food = c.food;
        ExpectCode(LevelUp(c.target, c.consumed), c.code, c.what);
    }
}

TEST_F(TroopLevelUpCommandTest, TheLevelUpPaysAtOnceAndTheReplyReplacesTheTroopRecord) {
    server->Reply("troop_level_up", Json{{"troop", Troop("t", "fire", 5, 10)}});
    // Holding the old record keeps it alive after the dictionary drops it. The new record
    // therefore can't take the same address, and the comparison of pointers below is reliable.
    const std::shared_ptr<TroopData> old = user->TroopDictionary->at("t");
    auto command = LevelUp("t", {"f1", "locked"});
    command->Execute();
    // Checked before the request is looked for: the local success comes from Execute itself and
    // carries no info, unlike the reply's success further down.
    ASSERT_EQ(successes.size(), 1u);
    EXPECT_EQ(successes[0].kind, Kind::LocalCheckSuccess);
    EXPECT_FALSE(successes[0].info.HasValue());
    // 100 food less 2 troops at 4 each leaves 92. "locked" is consumed like "f1", since the lock
    // doesn't stop a level-up.
    EXPECT_EQ(user->Food, 92);
    EXPECT_EQ(user->GetTroopDataById("f1"), nullptr);
    EXPECT_EQ(user->GetTroopDataById("locked"), nullptr);
    EXPECT_EQ(old->Level, 3) << "the level waits for the reply";

    const auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].parameters,
              Json::parse(R"({"time": 1000, "player_id": "p1", "target_id": "t", "consume_ids": ["f1", "locked"]})"));
    ASSERT_TRUE(Until([&] { return !SuccessesOf(Kind::Response).empty(); }));
    // The extra frames give a second success event time to show up, which the count of exactly one
    // below would catch.
    h.StepFrames(2);
    const std::shared_ptr<TroopData> replaced = user->TroopDictionary->at("t");
    EXPECT_NE(replaced, old) << "a new record replaces the old one";
    EXPECT_EQ(replaced->Level, 5);
    const auto responses = SuccessesOf(Kind::Response);
    ASSERT_EQ(responses.size(), 1u) << "one success event of the reply, carrying the record";
    auto param = responses[0]->info.As<TroopLevelUpParam>();
    // Compares pointers: the event must carry the command's own Param object, not an equal one.
    ASSERT_EQ(param, command->Param);
    // Level 3 and experience 40 are the target's values from before the level-up, although its
    // record already holds the reply's level 5.
    EXPECT_EQ(std::tie(param->LevelUpTroopId, param->StartLevel, param->StartExp), std::make_tuple("t", 3, 40));
    // The list holds base ids, not troop ids: "f1" and "locked" are both "fire2", so the same name
    // stands twice.
    EXPECT_EQ(param->CostTroopIdList, (Ids{"fire2", "fire2"}));
    EXPECT_TRUE(failures.empty());
}

TEST_F(TroopLevelUpCommandTest, AnEmptyLevelUpRemovesNothingAndAReplyWithoutATroopChangesNothing) {
    server->Reply("troop_level_up", Json::object());
    // The troop count is taken before Execute, so that a removal done at once would show.
    const std::string troops = Json(user->TroopDictionary->size()).dump();
    LevelUp("t", {})->Execute();
    EXPECT_EQ(user->Food, 100);
    EXPECT_EQ(Json(user->TroopDictionary->size()).dump(), troops);
    ASSERT_TRUE(Until([&] { return !failures.empty(); }));
    // A reply that lacks the "troop" record counts as a server failure with code -1, not as a
    // success that changes nothing.
    EXPECT_EQ(failures, (std::vector<Failure>{{"troop_level_up", Kind::Server, -1}}));
    EXPECT_EQ(user->TroopDictionary->at("t")->Level, 3);
    EXPECT_TRUE(SuccessesOf(Kind::Response).empty());
}

TEST_F(TroopLevelUpCommandTest, AnUnansweredLevelUpIsRebuiltFromTheStashWithItsKeysAndTimeAtTheNextLogin) {
    // The fault must be in place before Execute, so that the level-up goes out and stays
    // unanswered, which is the state in which NeedStash holds.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "troop_level_up"});
    auto command = LevelUp("t", {"f1", "f2"});
    command->Execute();
    ASSERT_TRUE(command->NeedStash());
    ASSERT_EQ(Received(1).size(), 1u);

    // The next login: the server never took the level-up, so its copy of the player is the one before it.
    UsePlayer(player);
    // With the clock at 1050, a replay that took the current time would differ from the first
    // request, which carries 1000.
    UserDataUpdateManager::Time = Now + 50;
    // Drops the events of the first attempt, so that successes[0] below belongs to the replay.
    Clear();
    LoginManager::SendStashCommand(Now + 50);
    // Both sends are counted here, the first at index 0 and the replay at index 1.
    const auto requests = Received(2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].name, "troop_level_up");
    EXPECT_EQ(requests[1].parameters, requests[0].parameters) << "the keys and the time of the first send";
    EXPECT_EQ(requests[1].parameters.at("time"), Now);
    // Replayed through its rules and local change on the fresh state.
    EXPECT_EQ(user->Food, 92);
    EXPECT_EQ(user->GetTroopDataById("f1"), nullptr);
    EXPECT_EQ(user->GetTroopDataById("f2"), nullptr);
    ASSERT_FALSE(successes.empty());
    EXPECT_EQ(successes[0].name, "troop_level_up");

    // A stash line without its consumed ids builds nothing.
    EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(
        user, "troop_level_up", Json::parse(R"({"time": 1000, "target_id": "t", "consume_ids": "f1"})")));
    // A missing list is refused just like the string that stands in place of a list above.
    EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "troop_level_up",
                                                               Json::parse(R"({"time": 1000, "target_id": "t"})")));
}

}  // namespace

}  // namespace troop_level_up_command_test

}  // namespace growth_tests
