// The quest commands against the loopback game server: the seen flag and its rebuild from the stash, the end of
// the trial of legends on the player-state tick, and the daily refresh answered by the server.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/quest/ChangePlayerQuestFlagCommand.h"
#include "features/quest/QuestCommands.h"
#include "foundation/StaticResetRegistry.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "player/UserData.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using Names = std::vector<std::string>;
using Used = GdsEnumHeroUsedType;

// Each test drives the real command path against a game server on the loopback network. It loads a
// player with User(), lets a command or a tick run, waits with UntilAnswered() and then checks two
// sides: the local player and the requests the server recorded. The success events land in
// successes in the order they are raised.
class QuestServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterQuestCommands();
        AbstractUserCommand::ServerIp = "127.0.0.1";
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        // Held in an optional so that it is built here, after the address and the key above are
        // set, and not together with the fixture's other members.
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
        success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& command, Kind kind, const CommandChangeInfo&) {
                // The suffix keeps the two steps of one command apart: the local step is recorded
                // under the plain name, the server's answer as the name with " reply".
                successes.push_back(command.Name().value_or("") + (kind == Kind::Response ? " reply" : ""));
            });
    }
    void TearDown() override {
        // The callback captures this fixture, so it is dropped before anything else is torn down.
        success_.Reset();
        testsupport::LoopbackNetwork::ResetStatics();
        UserDataUpdateManager::UserDataInstance.reset();
        ConnectionSettings::ResetStaticFields();
        CommandCatalogue::Clear();
        UserData::ResetStaticFields();
    }

    // The members are spliced in straight after update_time, so a non-empty text must begin with a
    // comma. The player is also installed as the shared instance, which TearDown releases again.
    std::shared_ptr<UserData> User(const std::string& members) {
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100)" + members + "}");
        UserDataUpdateManager::UserDataInstance = user;
        return user;
    }
    // The count n runs from the start of the test, not from the last wait, so a second request is
    // awaited with 2. A failed assertion here leaves only this helper; the calling test goes on.
    void UntilAnswered(size_t n) { ASSERT_TRUE(network->UntilAnswered(server, n)) << n; }
    Names Received() const {
        Names names;
        for (const auto& request : server.Requests()) names.push_back(request.name);
        return names;
    }

    testsupport::EngineHarness h;
    testsupport::GameServer server;
    std::optional<testsupport::LoopbackNetwork> network;
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    Names successes;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
};

}  // namespace

TEST_F(QuestServerTest, TheSeenFlagClearsHeldSetsSendsEveryIdAndRebuildsFromItsStash) {
    User(R"(, "quest_sets": {"qs1": {"id": "qs1", "is_new": true}, "qs2": {"id": "qs2", "is_new": true}})");
    auto command = std::make_shared<ChangePlayerQuestFlagCommand>(100, user, Names{"qs1", "zz"});
    EXPECT_TRUE(command->NeedStash());
    command->Execute();
    // Read before the network is run, so the flag was cleared by the local step and not by the
    // reply.
    EXPECT_FALSE(user->QuestSets->at("qs1").IsNew);
    EXPECT_TRUE(user->QuestSets->at("qs2").IsNew) << "not named";
    UntilAnswered(1);
    ASSERT_EQ(Received(), Names{"set_player_quest_flag"});
    const Json sent = server.Requests()[0].parameters;
    EXPECT_EQ(sent["player_quest_ids"], Json::array({"qs1", "zz"})) << "unknown ids are sent too, in order";
    EXPECT_EQ(sent["player_id"], "p1");
    EXPECT_EQ(successes, (Names{"set_player_quest_flag", "set_player_quest_flag reply"}));

    // The stash replay rebuilds it from its request, time included; a request without a list of texts is refused.
    Json stashed = command->RequestData()[1];
    // Element 1 of the request data is the parameter object; the user, the command name and that
    // object are enough to build the command anew.
    std::shared_ptr<AbstractCommand> rebuilt =
        AbstractUserCommand::GetCommandFromStringFunc(user, "set_player_quest_flag", stashed, nullptr);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->Time, 100);
    EXPECT_EQ(rebuilt->RequestData(), command->RequestData());
    // The list is missing, holds a number among its texts, or is a bare text. One wrong element
    // refuses the whole request: ["qs1", 3] does not become a command for qs1 alone.
    for (const char* bad : {R"({"time": 100})", R"({"time": 100, "player_quest_ids": ["qs1", 3]})",
                            R"({"time": 100, "player_quest_ids": "qs1"})"})
        EXPECT_FALSE(CommandCatalogue::Build("set_player_quest_flag", 100, user, Json::parse(bad))) << bad;
    EXPECT_TRUE(CommandCatalogue::Check(100, user).empty());
}

TEST_F(QuestServerTest, TheTrialEndsOnTheFirstTickAfterItsEndAndClearsItsTeamsAtTheServer) {
    // Hero 1 carries two used marks and names hero 2 as its switch partner, hero 2 carries one
    // mark, and team type "5" has one team with a hero in it, so the clearing has something to
    // remove in each place.
    User(R"(, "heroes": {
            "1": {"id": "1", "switch_id": "2", "active_used": {"1": 50, "2": 60}},
            "2": {"id": "2", "active_used": {"2": 60}}},
        "special_teams": {"5": {"0": {"id": "0", "heroes": {"0": "1"}}}})");
    user->ToLQuestId = "tol";
    user->ToLStartTime = 50;
    user->ToLEndTime = 0;
    user->Update(500);
    EXPECT_EQ(user->ToLQuestId, "tol") << "no end set: never due";

    user->ToLEndTime = 1000;
    user->Update(1000);
    EXPECT_EQ(user->ToLQuestId, "tol") << "not at the end itself";
    // The comparison is strict: with the end at 1000 the tick at 1000 does nothing and the one at
    // 1001 ends the trial.
    user->Update(1001);
    EXPECT_FALSE(user->HasToLQuest());
    // Start and end stood at 50 and 1000, so one sum of zero covers the reset of both.
    EXPECT_EQ(user->ToLStartTime + user->ToLEndTime, 0);
    for (const char* id : {"1", "2"}) {
        const HeroData& hero = *user->GetHeroDataByGuid(id);
        EXPECT_FALSE(hero.GetActiveUsed(Used::TavernOfLegendEasy) || hero.GetActiveUsed(Used::TavernOfLegendHard))
            << id;
    }
    UntilAnswered(1);
    ASSERT_EQ(Received(), Names{"clear_special_teams"});
    EXPECT_EQ(server.Requests()[0].parameters["team_type"], "5");
    // Only the hero list is emptied; the team record stays, or at("0") would throw.
    EXPECT_TRUE(user->ToLTeams().at("0").Heroes.empty());
    // Counted by name because clear_special_teams raises success events too. One entry is expected
    // although Update() ran three times.
    EXPECT_EQ(std::count(successes.begin(), successes.end(), "tol_finish"), 1);
}

TEST_F(QuestServerTest, TwoDailyFightsBeforeTheRefreshAskOnceAndTheReplyRebuildsTheDay) {
    data.Add("Province", testsupport::ProvinceRow("d", {"d1"}));
    // All six entries name the same province, so the quest of the day is "d" whichever entry the
    // date selects.
    std::vector<std::vector<testsupport::Texts>> weeks(6, {{"d"}});
    data.Add("QuestSetsDaily", testsupport::DailyQuestSetRow("daily", 0, 4102444800, weeks));
    data.Load();
    User(R"(, "cycle_refresh_time": {"1": 8000},
        "daily_quest_sets": {"daily": {"id": "daily", "next_refresh_time": 90000}})");
    user->InitQuestSetDailyData();
    // The answer is scripted before the request leaves. Its 95000 differs from the held 90000, so
    // the later check can tell that the value came from the reply.
    server.Reply(
        "get_daily_quest_set_info",
        Json{{"daily_quest_set", {{"id", "daily"}, {"next_refresh_time", 95000}, {"complete_stages", {{"d1", 1}}}}}});

    // What the routing does when each daily fight ends.
    user->SetForceRefreshDailyQuest();
    user->SetForceRefreshDailyQuest();
    user->CheckDailyQuestRefresh(200);
    // The network has not run since the check at 200, so the first request is still unanswered
    // here, and no second one may follow it.
    user->CheckDailyQuestRefresh(201);
    UntilAnswered(1);
    ASSERT_EQ(Received(), Names{"get_daily_quest_set_info"});
    EXPECT_EQ(server.Requests()[0].parameters["id"], "daily");
    EXPECT_FALSE(user->DailyQuestRefreshing);
    EXPECT_EQ(user->CurrPlayerQuestSetDaily->NextRefreshTime, 95000);
    EXPECT_TRUE(user->CurrPlayerQuestSetDaily->CompleteStages->contains("d1"));
    EXPECT_EQ(successes, Names{"get_daily_quest_set_info"}) << "the local step only; the reply raises none";
    // The forced refresh is used up and 300 lies well before the new refresh time of 95000.
    user->CheckDailyQuestRefresh(300);
    EXPECT_EQ(server.Requests().size(), 1u) << "nothing due any more";

    // A refusal keeps the refresh in flight: nothing more is asked until the next load.
    server.Reply("get_daily_quest_set_info", Json{{"status", 9}});
    user->SetForceRefreshDailyQuest();
    user->CheckDailyQuestRefresh(400);
    UntilAnswered(2);
    EXPECT_TRUE(user->DailyQuestRefreshing);
    EXPECT_EQ(user->CurrPlayerQuestSetDaily->NextRefreshTime, 95000);
    // By time alone a refresh would be due, as 100000 is past 95000; the one still in flight holds
    // it back, and the request count stays at 2.
    user->CheckDailyQuestRefresh(100000);
    EXPECT_EQ(server.Requests().size(), 2u);
}
