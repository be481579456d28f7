// The automatic finish of the challenge events and of the event towers whose windows have passed.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/eventtower/EventTowerCommands.h"
#include "features/eventtower/EventTowerFinishCommand.h"
#include "features/challengeevent/ChallengeEventFinishAutoCommand.h"
#include "features/challengebattle/ChallengeBattleCommands.h"
#include "features/challengeevent/ChallengeEventCommands.h"
#include "features/towers/TowerCommands.h"
#include "features/traintower/TrainTowerCommands.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"

namespace {

using Texts = std::vector<std::string>;

// Runs the finish commands on players built from JSON. No request method is installed here, so the
// tests look at what the commands change in the player's own data.
class ModeFinishCommandsTest : public ::testing::Test {
protected:
    // The reset registry is emptied before the registrations, because they add entries to it and
    // leftovers from earlier code would otherwise remain.
    void SetUp() override {
        StaticResetRegistry::Clear();
        RegisterTowerCommands();
        RegisterChallengeEventCommands();
        RegisterChallengeBattleCommands();
        RegisterEventTowerCommands();
        RegisterTrainTowerCommands();
    }
    void TearDown() override {
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        StaticResetRegistry::Clear();
    }
    // Runs the catalogue's command of that name with the ids at the player's own time.
    static void Run(std::string_view name, const std::shared_ptr<UserData>& user, Texts ids) {
        auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, Texts>(name, 100, user, std::move(ids));
        // A fatal assertion leaves only this helper, not the calling test, but it keeps the null
        // command from being dereferenced.
        ASSERT_TRUE(command);
        EXPECT_TRUE(command->Auto());
        command->Execute();
    }
    template <class M>
    static Texts Keys(const M& map) {
        // Keys come in the map's own order; the tests here compare a single remaining key, so they
        // do not depend on it.
        Texts keys;
        for (const auto& [key, value] : map) keys.push_back(key);
        return keys;
    }
};

}  // namespace

TEST_F(ModeFinishCommandsTest, TheChallengeEventFinishDropsTheListedEventsStillHeld) {
    auto user = UserData::GetUserDataFromJson(
        R"({"id": "p1", "update_time": 100, "challenge_events": {"e1": {}, "e2": {}, "e3": {}}})");
    // "gone" is not held and must be passed over without disturbing the other two; the ids are
    // also given out of the record's order.
    Run(ChallengeEventFinishAutoCommand::WireName, user, {"e3", "gone", "e1"});
    EXPECT_EQ(Keys(*user->ChallengeEvents), Texts{"e2"});
}

TEST_F(ModeFinishCommandsTest, TheEventTowerFinishDropsTheTowersAndEmptiesEveryEventTowerTeam) {
    auto user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100,
        "event_towers": {"t1": {"base_id": "t1"}, "t2": {"base_id": "t2"}},
        "achievement_packages": {"a1": {"id": "a1"}},
        "special_teams": {
            "7": {"x": {"id": "x", "name": "X", "formation": "f1", "heroes": {"0": "h1"}, "troops": {"0": "r1"},
                        "items": {"0": "i1"}, "item_num": {"0": 2}},
                  "y": {"id": "y", "heroes": {"1": "h2"}}},
            "3": {"c": {"id": "c", "heroes": {"0": "h3"}}}}})");
    // Three cases in two sets: t1 is held and pending, t2 is held but not listed, and t3 is listed
    // but only pending.
    user->EventTowerCreateIds = {"t1", "t3"};
    Run(EventTowerFinishCommand::WireName, user, {"t1", "t3"});

    EXPECT_EQ(Keys(*user->EventTowerDataDict), Texts{"t2"});
    EXPECT_EQ(user->EventTowerCreateIds, StringSet{"t3"})
        << "a listed tower that is not held keeps its pending creation";
    // The package names neither tower, yet the whole collection is emptied.
    EXPECT_TRUE(user->AchievementPackages->empty());
    // The team itself must survive, as at() throws for a missing key; its contents go while its
    // name and formation stay.
    const TeamData& x = user->EventTowerTeams().at("x");
    EXPECT_TRUE(x.Heroes.empty() && x.Troops.empty() && x.Items.empty() && x.ItemNum.empty());
    EXPECT_EQ(x.TeamName, "X");
    EXPECT_EQ(x.Formation, "f1");
    EXPECT_TRUE(user->EventTowerTeams().at("y").Heroes.empty()) << "every event-tower team, whichever tower";
    // Team "c" is stored under "3", apart from the "7" group that holds "x" and "y".
    EXPECT_FALSE(user->ChallengeBattleTeams().at("c").Heroes.empty()) << "other kinds keep their teams";

    const CommandRow* row = CommandCatalogue::Find(EventTowerFinishCommand::WireName);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->Automatic);
    EXPECT_FALSE(row->Stashed || row->Pushable);
}
