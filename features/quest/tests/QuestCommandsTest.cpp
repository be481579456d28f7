// The quest sets' automatic commands and the daily quest refresh, built through the command catalogue as the
// player state builds them.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/quest/QuestCommands.h"
#include "foundation/Utility.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "platform/engine/Clock.h"
#include "player/UserData.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using Used = GdsEnumHeroUsedType;

// Requests go to a transport that keeps their reply callbacks; local successes are recorded with their change
// information.
class QuestCommandsTest : public ::testing::Test {
protected:
    // Commands must be registered before a test builds one by name. The request method, the
    // success event, the server address and the clock are shared static state, so everything set
    // here is undone in TearDown.
    void SetUp() override {
        RegisterQuestCommands();
        AbstractUserCommand::ServerIp = "127.0.0.1";
        // The callback is stored and not called, so a request stays unanswered until a test
        // invokes its entry. Both vectors grow together, which gives a request and its callback
        // the same index.
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>& command,
                                                AbstractCommand::ResponseCallback callback) {
            sent.push_back(command->RequestData());
            callbacks.push_back(std::move(callback));
        };
        AbstractCommand::ExecuteSuccessEvent.Add(
            [this](AbstractCommand& command, Kind kind, const CommandChangeInfo& info) {
                // Change information that holds no string adds nothing to the entry. An empty
                // string still adds the separating space, so "quest_complete " with a trailing
                // space differs from a bare "quest_complete".
                auto id = info.As<std::string>();
                successes.push_back(command.Name().value_or("") + (kind == Kind::Response ? " reply" : "") +
                                    (id ? " " + *id : ""));
            });
        Foundation::Utility::SetClock(clock);
    }
    void TearDown() override {
        Foundation::Utility::SetClock(nullptr);
        // The handlers installed in SetUp capture this fixture, so they have to go before it is
        // destroyed.
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // The template arguments are spelled out so that the user is passed as its base type Data and
    // the time as int64_t, rather than as types deduced from the call.
    static void Run(std::string_view name, const std::shared_ptr<UserData>& user, int64_t time) {
        CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>(name, time, user)->Execute();
    }

    testsupport::PlayerDesignData data;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::vector<Json> sent;
    std::vector<AbstractCommand::ResponseCallback> callbacks;
    std::vector<std::string> successes;
};

}  // namespace

TEST_F(QuestCommandsTest, QuestCompleteRemovesTheNamedSetLocally) {
    auto user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 10,
        "quest_sets": {"q1": {"id": "q1"}, "q2": {"id": "q2"}}})");
    // Only "q1" matches a held set. The other two ids remove nothing, yet each still executes and
    // raises its success event.
    for (const char* id : {"q1", "", "unknown"})
        CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string>("quest_complete", 10, user, id)
            ->Execute();
    EXPECT_EQ(user->QuestSets->size(), 1u);
    EXPECT_TRUE(user->QuestSets->contains("q2"));
    EXPECT_EQ(successes, (std::vector<std::string>{"quest_complete q1", "quest_complete ", "quest_complete unknown"}))
        << "the change information is the id, the empty one too";
    EXPECT_TRUE(sent.empty()) << "never sent";
}

TEST_F(QuestCommandsTest, TheTrialsEndClearsItsMarksAndEmptiesItsTeamsWhenOneHoldsAHero) {
    struct Case {
        const char* specialTeams;
        bool cleared;  // "clear_special_teams" sent
    };
    // The three cases are no teams at all, a team whose only slot holds the empty hero id, and a
    // type with one filled team beside one without heroes. Only the last counts as holding a hero,
    // and it yields one request for type "5", not one per team.
    for (const Case& c : {Case{"null", false}, Case{R"({"5": {"0": {"id": "0", "heroes": {"0": ""}}}})", false},
                          Case{R"({"5": {"0": {"id": "0", "heroes": {"0": "1"}}, "1": {"id": "1"}}})", true}}) {
        // The fixture lives through all three cases, so earlier requests are dropped to keep index
        // 0 the current case's.
        sent.clear();
        // Hero "3" has a switch_id that names no held hero, so the clearing is also exercised
        // where that lookup finds nothing.
        auto user = UserData::GetUserDataFromJson(std::string(R"({"id": "p1", "update_time": 10, "heroes": {
                "1": {"id": "1", "switch_id": "2", "active_used": {"1": 50, "2": 60, "3": 70}},
                "2": {"id": "2", "active_used": {"1": 50}},
                "3": {"id": "3", "switch_id": "gone", "active_used": {"2": 60}}},
            "special_teams": )") + c.specialTeams +
                                                  "}");
        user->ToLQuestId = "tol";
        user->ToLStartTime = 5;
        user->ToLEndTime = 9;
        Run("tol_finish", user, 10);
        EXPECT_FALSE(user->ToLQuestId.has_value());
        // The times start as 5 and 9, a sum of 14, so one check covers the reset of both.
        EXPECT_EQ(user->ToLStartTime + user->ToLEndTime, 0);
        for (const char* id : {"1", "2", "3"}) {
            const HeroData& hero = *user->GetHeroDataByGuid(id);
            EXPECT_FALSE(hero.GetActiveUsed(Used::TavernOfLegendEasy) || hero.GetActiveUsed(Used::TavernOfLegendHard))
                << id;
        }
        EXPECT_TRUE(user->GetHeroDataByGuid("1")->GetActiveUsed(Used::AllianceWarAttack)) << "other marks stay";
        ASSERT_EQ(sent.size(), c.cleared ? 1u : 0u) << c.specialTeams;
        if (!c.cleared) continue;
        EXPECT_EQ(sent[0][0], "clear_special_teams");
        EXPECT_EQ(sent[0][1]["team_type"], "5");
        // No callback has been invoked here, so the team is emptied locally without waiting for a
        // reply. The team entry itself remains.
        EXPECT_TRUE(user->ToLTeams().at("0").Heroes.empty());
    }
}

namespace {

// A daily set in force whose record falls due at 5000.
class DailyQuestRefreshTest : public QuestCommandsTest {
protected:
    // The base SetUp comes first because it registers the commands and installs the clock. The
    // design rows are loaded before the player is built and its daily data initialised.
    void SetUp() override {
        QuestCommandsTest::SetUp();
        data.Add("Province", testsupport::ProvinceRow("d", {"d1"}));
        std::vector<std::vector<testsupport::Texts>> weeks(6, {{"d"}});
        data.Add("QuestSetsDaily", testsupport::DailyQuestSetRow("daily", 0, 4102444800, weeks));
        data.Load();
        // The clock takes milliseconds while the records count in seconds: this is second 4000, a
        // thousand before the record falls due.
        clock->SetUnixMillis(4000 * 1000);
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 4000, "cycle_refresh_time": {"1": 8000},
            "daily_quest_sets": {"daily": {"id": "daily", "next_refresh_time": 5000}}})");
        user->InitQuestSetDailyData();
    }
    // Wraps the members as a successful reply, an array of the command name and a body with status
    // 0. The index is the request's position in sending order, and at() throws if that request was
    // never made.
    void Reply(size_t index, const Json& members) {
        Json body = members;
        body["status"] = 0;
        callbacks.at(index)(Json::array({"get_daily_quest_set_info", body}).dump());
    }

    std::shared_ptr<UserData> user;
};

}  // namespace

TEST_F(DailyQuestRefreshTest, TheRecordIsAskedForOnceDueAndItsReplyReplacesIt) {
    user->CheckDailyQuestRefresh(5000);
    EXPECT_TRUE(sent.empty()) << "due only once the refresh time lies before the check";
    user->CheckDailyQuestRefresh(5001);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], "get_daily_quest_set_info");
    EXPECT_EQ(sent[0][1]["id"], "daily");
    EXPECT_TRUE(user->DailyQuestRefreshing);
    user->CheckDailyQuestRefresh(5002);
    EXPECT_EQ(sent.size(), 1u) << "in flight";

    // Successes recorded while the request went out are dropped, so the later emptiness check
    // speaks of the reply alone.
    successes.clear();
    Reply(0,
          Json{{"daily_quest_set", {{"id", "daily"}, {"next_refresh_time", 90000}, {"complete_stages", {{"d1", 1}}}}}});
    EXPECT_FALSE(user->DailyQuestRefreshing);
    EXPECT_EQ(user->CurrPlayerQuestSetDaily->NextRefreshTime, 90000);
    EXPECT_TRUE(user->CurrPlayerQuestSetDaily->CompleteStages->contains("d1"));
    EXPECT_TRUE(successes.empty()) << "the reply raises no success event of its own";
    // Second 6000 lies past the old due time of 5000 but before the new 90000, so silence here
    // shows that the replaced record is the one consulted.
    user->CheckDailyQuestRefresh(6000);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(DailyQuestRefreshTest, AForcedRefreshStartsAtOnceAndAFailedOneStaysInFlight) {
    user->SetForceRefreshDailyQuest();
    user->CheckDailyQuestRefresh(4001);
    ASSERT_EQ(sent.size(), 1u) << "forced although the refresh time lies ahead";
    // Starting the request uses up the force flag, so one call forces one refresh.
    EXPECT_FALSE(user->ForceRefreshDailyQuest);
    user->SetForceRefreshDailyQuest();
    EXPECT_FALSE(user->ForceRefreshDailyQuest) << "ignored while in flight";

    // A reply without the record is unreadable: nothing more is asked until the next load.
    callbacks.at(0)(R"(["get_daily_quest_set_info", {"status": 0}])");
    EXPECT_TRUE(user->DailyQuestRefreshing);
    // At 9000 the record due at 5000 is overdue, so only the in-flight mark holds the request
    // back.
    user->CheckDailyQuestRefresh(9000);
    EXPECT_EQ(sent.size(), 1u);
    // Initialising again drops the in-flight mark. The record still says 5000, so the next check
    // sends the second request.
    user->InitQuestSetDailyData();
    user->CheckDailyQuestRefresh(9000);
    EXPECT_EQ(sent.size(), 2u);

    // Without a daily set in force nothing is asked.
    auto none = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 4000})");
    none->InitQuestSetDailyData();
    // The check is both forced and late, and the count still stays at the two requests sent for
    // the other player.
    none->SetForceRefreshDailyQuest();
    none->CheckDailyQuestRefresh(9000);
    EXPECT_EQ(sent.size(), 2u);
}
