/*
 * Runs the two world boss commands by their catalogue names and checks the player state and the
 * success events they leave behind. Each test builds a player from JSON, creates a command through
 * CommandCatalogue, executes it and reads what the fixture's listener collected. The catalogue,
 * the event and the IsProcessing flags are static, so SetUp registers afresh and TearDown clears
 * them; otherwise one test's listeners and flags would reach the next.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/coop/CoopCommands.h"
#include "features/coop/worldboss/WorldBossChallengeTimesResetCommand.h"
#include "features/coop/worldboss/WorldBossStateCheckCommand.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

// Googletest builds a new fixture for each test, so the three vectors start empty and then gather
// every success of that test in execution order.
class CoopCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Emptied before the registration, so that ResetAll in the last test runs only what
        // registering the coop commands put there.
        StaticResetRegistry::Clear();
        RegisterCoopCommands();
        AbstractCommand::ExecuteSuccessEvent.Add(
            [this](AbstractCommand&, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
                kinds.push_back(kind);
                // The payload's type tells the commands apart: an int32_t is the new energy, a
                // bool is the outcome of the state check. A payload of neither type adds only its
                // kind.
                if (auto count = info.As<int32_t>()) counts.push_back(*count);
                if (auto moved = info.As<bool>()) results.push_back(*moved);
            });
    }
    void TearDown() override {
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        StaticResetRegistry::Clear();
        WorldBossChallengeTimesResetCommand::ResetStaticFields();
        WorldBossStateCheckCommand::ResetStaticFields();
    }

    // A player whose world boss lists the windows and takes the current one by InitWorldBossData.
    static std::shared_ptr<UserData> User(const std::string& windows) {
        auto user = UserData::GetUserDataFromJson(R"({"id": "p", "update_time": 100, "world_boss_energy": 2})");
        // The argument is the text of a JSON array spliced into the object, so "[]" gives a player
        // without windows.
        user->InitWorldBossData(
            Json::parse(R"({"kingdom_boss_unlock": true, "kingdom_boss_events": )" + windows + "}"));
        return user;
    }
    void Check(const std::shared_ptr<UserData>& user, int64_t time) {
        auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("world_boss_state_check", time, user);
        // A fatal assertion in a helper leaves only the helper; the test that called it goes on.
        ASSERT_NE(command, nullptr);
        // At the player's own clock, so the player state's producer does not run a check of its own first.
        user->NormalUpdate(time);
        command->Execute();
    }

    std::vector<AbstractCommand::CommandExecuteEnum> kinds;
    std::vector<int32_t> counts;
    std::vector<bool> results;
};

}  // namespace

TEST_F(CoopCommandsTest, FreeChallengesAddToTheWorldBossEnergy) {
    auto user = User("[]");
    // The player starts with 2: adding 3 gives 5, and adding -10 would give -5, which is held at
    // 0.
    for (const int32_t amount : {3, -10}) {
        auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, int32_t>(
            "world_boss_challenge_times_reset", 100, user, amount);
        ASSERT_NE(command, nullptr);
        command->Execute();
    }
    EXPECT_EQ(counts, (std::vector<int32_t>{5, 0})) << "never below 0";
    EXPECT_EQ(kinds, std::vector<AbstractCommand::CommandExecuteEnum>(
                         2, AbstractCommand::CommandExecuteEnum::LocalCheckSuccess))
        << "one success each, never sent";
}

TEST_F(CoopCommandsTest, AtTheViewEndTheNextWindowByViewStartBecomesCurrent) {
    // Listed out of order; the current window is the first (its view does not reach the second's fight start).
    auto user = User(R"([{"view_start_time": 100, "view_end_time": 200, "fight_start_time": 120},
        {"view_start_time": 400, "view_end_time": 500, "fight_start_time": 420},
        {"view_start_time": 250, "view_end_time": 350, "fight_start_time": 260}])");
    ASSERT_EQ(user->WorldBossStateData->ViewStartTime, 100);
    Check(user, 150);
    EXPECT_EQ(user->WorldBossStateData->ViewStartTime, 100) << "only at the view end";
    // The view end itself already counts as over. The next window is the one starting at 250,
    // though it is listed last.
    Check(user, 200);
    EXPECT_EQ(user->WorldBossStateData->ViewStartTime, 250);
    Check(user, 350);
    EXPECT_EQ(user->WorldBossStateData->ViewStartTime, 400);
    Check(user, 500);
    EXPECT_EQ(user->WorldBossStateData->ViewStartTime, 400) << "no later window: it stays";
    // The last true is from the check at 500, which left the window as it was, so true does not
    // mean that the window changed.
    EXPECT_EQ(results, (std::vector<bool>{false, true, true, true}));

    // InitWorldBossData is not called for this player.
    auto none = UserData::GetUserDataFromJson(R"({"id": "q", "update_time": 100})");
    Check(none, 100);
    EXPECT_EQ(results.back(), false) << "no world boss summary";
}

TEST_F(CoopCommandsTest, TheProcessingFlagsStartClearAndTheSoftReloadClearsThem) {
    EXPECT_FALSE(WorldBossChallengeTimesResetCommand::IsProcessing);
    EXPECT_FALSE(WorldBossStateCheckCommand::IsProcessing);
    // Set by hand to stand for commands caught halfway by a reload.
    WorldBossChallengeTimesResetCommand::IsProcessing = true;
    WorldBossStateCheckCommand::IsProcessing = true;
    StaticResetRegistry::ResetAll();
    EXPECT_FALSE(WorldBossChallengeTimesResetCommand::IsProcessing);
    EXPECT_FALSE(WorldBossStateCheckCommand::IsProcessing);
    for (const char* name : {"world_boss_challenge_times_reset", "world_boss_state_check"}) {
        const CommandRow* row = CommandCatalogue::Find(name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_TRUE(row->Automatic);
        EXPECT_FALSE(row->Stashed || row->Pushable);
    }
}
