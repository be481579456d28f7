/*
 * Exercises the three season event commands (add an event, change its phase, refresh an item's
 * counter) first one by one, then as the player-state tick proposes them, and last checks the
 * rebuild that follows loading. Every route goes through process-wide state: the command
 * catalogue, the commands' static success event and their static request method. Each test or
 * table case therefore registers the commands first, hooks the success event to record names,
 * counts requests to show that nothing goes out, and resets all of it at the end. Design rows are
 * loaded before the player is parsed.
 */
#include "features/events/seasonevent/SeasonEventAutoCommands.h"

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "features/events/EventCommands.h"
#include "gamedata/records/events/GdsSeasonEvent.h"
#include "gamedata/store/GdsManager.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;

// An event "se" whose fight window is [1000, 2000) with one item limited per hour, known to a player at 1200.
class SeasonEventAutoCommandsTest : public ::testing::Test {
protected:
    // The window is {500, 1000, 2000, 2500}: shown from 500, fighting from 1000 to 2000, gone at
    // 2500. The player's update time of 1200 falls inside the fight, which Opened() relies on.
    // Both handlers capture this, so TearDown has to drop them before the fixture dies.
    void SetUp() override {
        RegisterEventCommands();
        AbstractCommand::ExecuteSuccessEvent.Add(
            [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo& info) {
                // A command that reports change information gets a suffix, so comparing with the
                // bare name also proves that it carried none.
                successes.push_back(command.Name().value_or("") + (info.HasValue() ? " with information" : ""));
            });
        AbstractUserCommand::ServerIp = "127.0.0.1";
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>&,
                                                AbstractCommand::ResponseCallback) { ++requests; };
        Json row = testsupport::SeasonEventRow("se", {500, 1000, 2000, 2500});
        row["extra_limit"] = Json::array({testsupport::ItemLimitRow("i1", 5, 3600)});
        data.Add("SeasonEvent", row);
        data.Load();
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1200})");
    }
    // The success handler, the request method and the catalogue are static and would carry over
    // into the next test, which registers everything again in SetUp.
    void TearDown() override {
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // The result is dereferenced unchecked, so the player's clock must lie within a window of
    // "se", as 1200 does.
    SeasonEvent Opened() const {
        return *user->CheckAndGetSeasonEvent(*GdsManager::IdSeasonEventDictionary->Item("se"));
    }
    // The template arguments are spelled out so that the user goes in as a Data pointer and the
    // literal as a std::string instead of types deduced from the call. The command time is fixed
    // at 1300 whatever schedule is passed.
    void ChangeStatus(EventStatus status, EventTimeSchedule schedule) {
        CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string, EventStatus, EventTimeSchedule>(
            "season_event_status_change", 1300, user, "se", status, schedule)
            ->Execute();
    }

    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<std::string> successes;
    int requests = 0;
};

}  // namespace

TEST_F(SeasonEventAutoCommandsTest, AddingAnEventCreatesItsServerRecordLocally) {
    CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, SeasonEvent>("add_season_event", 1200, user, Opened())
        ->Execute();
    ASSERT_TRUE(user->SeasonEvents.contains("se"));
    const ItemLimitAndRefreshTime& limit = user->ServerSeasonEvents->at("se").ItemNumRefreshInfo->at("i1");
    // The first refresh is due one period after the fight start, 1000 + 3600 = 4600, and not one
    // period after the command's own time, which would give 4800.
    EXPECT_EQ(std::make_tuple(limit.Time, limit.Num, limit.CD), std::make_tuple(int64_t{4600}, 0, 3600));
    EXPECT_EQ(successes, (std::vector<std::string>{"add_season_event"}));
    EXPECT_EQ(requests, 0);
}

TEST_F(SeasonEventAutoCommandsTest, AStatusChangeStoresThePhaseAndTheEndRemovesBothRecords) {
    // Adds the event straight to the player state, without a command, so the three successes
    // counted at the end are the three status changes.
    user->AddSeasonEvent(Opened());
    EventTimeSchedule window;
    window.ViewTimeStart = 3000;
    window.FightTimeStart = 3100;
    // Phase and window are stored as the command gives them: a pre-end whose view starts at 3000
    // is accepted at time 1300, so nothing is recomputed from the clock here.
    ChangeStatus(EventStatus::InPreEnd, window);
    EXPECT_EQ(user->SeasonEvents.at("se").Status, EventStatus::InPreEnd);
    EXPECT_EQ(user->SeasonEvents.at("se").Schedule.FightTimeStart, 3100);
    EXPECT_TRUE(user->ServerSeasonEvents->contains("se"));

    ChangeStatus(EventStatus::End, EventTimeSchedule{});
    EXPECT_FALSE(user->SeasonEvents.contains("se"));
    EXPECT_FALSE(user->ServerSeasonEvents->contains("se"));
    // A status change for an event that is gone still executes with success; it just leaves the
    // player state as it was.
    ChangeStatus(EventStatus::InProgressing, window);
    EXPECT_FALSE(user->SeasonEvents.contains("se")) << "an event no longer known stays unknown";
    EXPECT_EQ(successes.size(), 3u);
    EXPECT_EQ(requests, 0);
}

TEST_F(SeasonEventAutoCommandsTest, AnItemLimitRefreshStartsTheNextPeriodFromTheOldOne) {
    user->AddSeasonEvent(Opened());
    // The reference stays in use after the commands, so they have to update this counter in place;
    // replacing the entry would leave it dangling.
    ItemLimitAndRefreshTime& limit = user->ServerSeasonEvents->at("se").ItemNumRefreshInfo->at("i1");
    limit.Num = 4;
    const ServerSeasonEvent& server = user->ServerSeasonEvents->at("se");
    // At the player's own clock, so the player state's producer does not refresh the limit first.
    user->NormalUpdate(5000);
    // The command does not test whether the counter is due: the first run moves 4600 to 8200,
    // already past 5000, and the second still moves it on to 11800. The unknown item succeeds as
    // well, but gains no counter.
    for (const char* item : {"i1", "i1", "unknown"})
        CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, ServerSeasonEvent, std::string>(
            "season_event_item_limit_refres", 5000, user, server, item)
            ->Execute();
    EXPECT_EQ(std::make_pair(limit.Time, limit.Num), std::make_pair(int64_t{4600 + 2 * 3600}, 0));
    EXPECT_EQ(user->ServerSeasonEvents->at("se").ItemNumRefreshInfo->size(), 1u);
    EXPECT_EQ(successes, (std::vector<std::string>(3, "season_event_item_limit_refres")));
    EXPECT_EQ(requests, 0);
}

namespace {

using Texts = std::vector<std::string>;

// One tick of the player state and what it must have executed, in order, with a check of the state after it.
struct TickStep {
    // Passed to the tick and also expected as the time of every command the tick executes. Steps
    // of a case share one player, so their times must ascend.
    int64_t time;
    // The complete list for this tick: an empty one demands that nothing ran, and a repeated name
    // means that the command ran more than once.
    Texts executed;
    // Left null where the executed names say enough; the loop tests it before calling.
    std::function<void(const UserData&)> check = nullptr;
};

struct TickCase {
    std::string name;
    // May be empty; the counters then come from the server records in the player JSON alone, and
    // the tick refreshes them without any design row.
    std::vector<Json> events;  // season event rows
    // Its update_time sets the player's starting clock and so decides on which tick an event is
    // first added.
    std::string player;        // player data JSON
    std::vector<TickStep> steps;
};

Json Window(int64_t viewStart, int64_t fightStart, int64_t fightEnd, int64_t viewEnd) {
    return {{"view_time_start", viewStart},
            {"fight_time_start", fightStart},
            {"fight_time_end", fightEnd},
            {"view_time_end", viewEnd}};
}

// Replaces the schedule the row was built with, so the four times given to SeasonEventRow no
// longer count.
Json WithWindows(Json row, const std::vector<Json>& windows) {
    row["schedule"] = windows;
    return row;
}

Json WithAreas(Json row, const Texts& areas) {
    row["op_area"] = areas;
    return row;
}

// Overwrites both lists; a case that needs just one passes an empty array for the other.
Json WithLimits(Json row, const Json& extra, const Json& special) {
    row["extra_limit"] = extra;
    row["extra_special_limit"] = special;
    return row;
}

std::tuple<int64_t, int64_t, int64_t, int64_t> Times(const EventTimeSchedule& s) {
    return {s.ViewTimeStart, s.FightTimeStart, s.FightTimeEnd, s.ViewTimeEnd};
}

// Bundles due time, used count and period for a single comparison. The lookups use at(), so a
// missing event or item throws and fails the test instead of inserting an empty counter.
std::tuple<int64_t, int32_t, int32_t> Counter(const UserData& user, const std::string& event, const std::string& item) {
    const ItemLimitAndRefreshTime& limit = user.ServerSeasonEvents->at(event).ItemNumRefreshInfo->at(item);
    return {limit.Time, limit.Num, limit.CD};
}

using T4 = std::tuple<int64_t, int64_t, int64_t, int64_t>;
using C3 = std::tuple<int64_t, int32_t, int32_t>;
// These strings are compared with the names the executed commands report, so they must match the
// registered ones letter for letter, the ending of kRefresh included.
constexpr const char* kAdd = "add_season_event";
constexpr const char* kPhase = "season_event_status_change";
constexpr const char* kRefresh = "season_event_item_limit_refres";

}  // namespace

// The player-state tick over a small design table: which of the three commands it proposes and executes, in
// which order, and what they leave in the player state. An event opens at the player data's own time, so it
// is added on the tick after the one that crossed its view start. Nothing is ever sent.
TEST(SeasonEventTickTest, TheTickAddsEventsChangesTheirPhaseAndRenewsTheirCounters) {
    // The zero times are placeholders that WithWindows replaces. Between the two windows, from
    // 1300 to 2000, the event has no window at all.
    const Json gap = WithWindows(testsupport::SeasonEventRow("gap", {0, 0, 0, 0}),
                                 {Window(1000, 1100, 1200, 1300), Window(2000, 2100, 2200, 2300)});
    const std::vector<TickCase> cases = {
        {"two windows with a gap",
         {gap},
         R"({"id": "p1", "update_time": 900})",
         {{1050, {}},
          {1051,
           {kAdd},
           [](const UserData& u) {
               EXPECT_EQ(u.SeasonEvents.at("gap").Status, EventStatus::InPreview);
               EXPECT_EQ(Times(u.SeasonEvents.at("gap").Schedule), T4(1000, 1100, 1200, 1300));
           }},
          {1100,
           {kPhase},
           [](const UserData& u) { EXPECT_EQ(u.SeasonEvents.at("gap").Status, EventStatus::InProgressing); }},
          {1500,
           {kPhase},
           [](const UserData& u) {
               // Time 1500 lies in the gap, so the event is kept but has neither phase nor window.
               // The tick at 1900 finds the same state and proposes nothing.
               EXPECT_EQ(u.SeasonEvents.at("gap").Status, EventStatus::NotBegin);
               EXPECT_EQ(Times(u.SeasonEvents.at("gap").Schedule), T4(0, 0, 0, 0));
           }},
          {1900, {}},
          {2000,
           {kPhase},
           [](const UserData& u) {
               // A window's start counts as inside it: at exactly 2000 the second window is taken
               // up, by a phase change on the kept record and not by a new add.
               EXPECT_EQ(u.SeasonEvents.at("gap").Status, EventStatus::InPreview);
               EXPECT_EQ(Times(u.SeasonEvents.at("gap").Schedule), T4(2000, 2100, 2200, 2300));
           }}}},
        {"the last window has passed",
         {testsupport::SeasonEventRow("past", {100, 200, 300, 400})},
         R"({"id": "p1", "update_time": 150})",
         {{151, {kAdd}},
          {500,
           {kPhase},
           [](const UserData& u) {
               // The tick jumps from the preview at 151 past the fight and the pre-end to 500. One
               // phase change covers the jump; the skipped phases are not replayed.
               ASSERT_TRUE(u.SeasonEvents.contains("past")) << "the record stays";
               EXPECT_EQ(u.SeasonEvents.at("past").Status, EventStatus::NotBegin);
               EXPECT_TRUE(u.ServerSeasonEvents->contains("past"));
           }},
          {501, {}},
          {5000, {}}}},
        {"a foreign operation area",
         {WithAreas(testsupport::SeasonEventRow("foreign", {1000, 1100, 1200, 1300}), {"eu"}),
          WithAreas(testsupport::SeasonEventRow("own", {1000, 1100, 1200, 1300}), {"eu", "na"})},
         R"({"id": "p1", "update_time": 1050, "kingdom_id": "k"})",
         {{1051,
           {kAdd},
           [](const UserData& u) {
               // The player's kingdom "k" gets the area "na" in the loop below. "foreign" lists
               // just "eu", while "own" lists both, and one matching area is enough.
               EXPECT_FALSE(u.SeasonEvents.contains("foreign"));
               EXPECT_TRUE(u.SeasonEvents.contains("own"));
           }},
          {1052, {}}}},
        {"a server record delivered for the event",
         {WithLimits(testsupport::SeasonEventRow("se", {1000, 1100, 1200, 1300}),
                     Json::array({testsupport::ItemLimitRow("i1", 5, 3600)}), Json::array())},
         R"({"id": "p1", "update_time": 1050, "season_events": {"se": {"id": "se",
              "item_num_next_refresh_time": {"i1": {"time": 5000, "num": 3, "cd": 100}}}}})",
         {{1051, {kAdd}, [](const UserData& u) { EXPECT_EQ(Counter(u, "se", "i1"), C3(5000, 3, 100)); }}}},
        {"an item in both limit lists",
         {WithLimits(testsupport::SeasonEventRow("se", {1000, 1100, 1200, 1300}),
                     Json::array({testsupport::ItemLimitRow("i1", 5, 100)}),
                     Json::array({testsupport::ItemLimitRow("i1", 9, 999), testsupport::ItemLimitRow("i2", 1, 50)}))},
         R"({"id": "p1", "update_time": 1050})",
         {{1051,
           {kAdd},
           [](const UserData& u) {
               EXPECT_EQ(u.ServerSeasonEvents->at("se").ItemNumRefreshInfo->size(), 2u);
               // The entry of extra_limit wins over the one in extra_special_limit: period 100 and
               // not 999, hence 1100 + 100 = 1200.
               EXPECT_EQ(Counter(u, "se", "i1"), C3(1200, 0, 100));
               // An item found in the special list alone gets its counter by the same rule, 1100 +
               // 50 = 1150.
               EXPECT_EQ(Counter(u, "se", "i2"), C3(1150, 0, 50));
           }}}},
        // A design error: the repeat is logged and skipped, and the event still gets its server record.
        {"an item limited twice",
         {WithLimits(testsupport::SeasonEventRow("se", {1000, 1100, 1200, 1300}),
                     Json::array({testsupport::ItemLimitRow("i1", 5, 100), testsupport::ItemLimitRow("i1", 9, 999)}),
                     Json::array())},
         R"({"id": "p1", "update_time": 1050})",
         {{1051, {kAdd}, [](const UserData& u) { EXPECT_EQ(Counter(u, "se", "i1"), C3(1200, 0, 100)); }},
          {1200, {kPhase, kRefresh}, [](const UserData& u) { EXPECT_EQ(Counter(u, "se", "i1"), C3(1300, 0, 100)); }}}},
        {"a counter 250 s late with a period of 100",
         {},
         R"({"id": "p1", "update_time": 900, "season_events": {"old": {"id": "old",
              "item_num_next_refresh_time": {"i1": {"time": 750, "num": 4, "cd": 100}}}}})",
         {{1000,
           {kRefresh, kRefresh, kRefresh},
           [](const UserData& u) { EXPECT_EQ(Counter(u, "old", "i1"), C3(1050, 0, 100)); }}}},
        {"a counter due exactly now",
         {},
         R"({"id": "p1", "update_time": 900, "season_events": {"old": {"id": "old",
              "item_num_next_refresh_time": {"i1": {"time": 1000, "num": 4, "cd": 100}}}}})",
         {{999, {}},
          {1000, {kRefresh}, [](const UserData& u) { EXPECT_EQ(Counter(u, "old", "i1"), C3(1100, 0, 100)); }}}},
        // A counter without a positive period would fall due again at once; it is left as it is.
        {"a counter without a period",
         {},
         R"({"id": "p1", "update_time": 900, "season_events": {"old": {"id": "old",
              "item_num_next_refresh_time": {"i1": {"time": 500, "num": 4, "cd": 0}}}}})",
         {{1000, {}, [](const UserData& u) { EXPECT_EQ(Counter(u, "old", "i1"), C3(500, 4, 0)); }}}},
    };

    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated for every case because the catalogue is cleared at the end of the loop body.
        RegisterEventCommands();
        Texts executed;
        std::vector<int64_t> times;
        int requests = 0;
        // The handler holds references to locals of this iteration, so the reset below must come
        // before they go out of scope.
        AbstractCommand::ExecuteSuccessEvent.Add([&executed, &times](AbstractCommand& command,
                                                                     AbstractCommand::CommandExecuteEnum,
                                                                     const CommandChangeInfo&) {
            executed.push_back(command.Name().value_or(""));
            times.push_back(command.Time);
        });
        AbstractUserCommand::ServerIp = "127.0.0.1";
        AbstractCommand::RequestMethod = [&requests](const std::shared_ptr<AbstractCommand>&,
                                                     AbstractCommand::ResponseCallback) { ++requests; };
        {
            // The inner block destroys the player and the design table while the command statics
            // are still set up; those are reset after it.
            testsupport::PlayerDesignData data;
            Json kingdom = testsupport::PlayerDesignData::KingdomRow("k", 0, 0);
            kingdom["op_area"] = "na";
            data.Add("Kingdom", kingdom);
            for (const Json& row : c.events) data.Add("SeasonEvent", row);
            data.Load();
            std::shared_ptr<UserData> user = UserData::GetUserDataFromJson(c.player);
            for (const TickStep& step : c.steps) {
                SCOPED_TRACE(step.time);
                // Cleared before each tick so that a step is compared with its own commands alone,
                // without those of earlier steps or of the player's creation.
                executed.clear();
                times.clear();
                user->Update(step.time);
                // Order counts: where a phase change and a refresh fall into one tick, the phase
                // change comes first.
                EXPECT_EQ(executed, step.executed);
                // Catching up does not backdate commands. A counter due at 750 with period 100 is
                // refreshed three times at 1000, through 850 and 950 to 1050, and all three carry
                // the time 1000.
                EXPECT_EQ(times, std::vector<int64_t>(step.executed.size(), step.time)) << "the tick time";
                if (step.check) step.check(*user);
            }
        }
        EXPECT_EQ(requests, 0);
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }
}

// Loading rebuilds the events from the design table at the player data's time: only events with an open
// window for the player's area, each with its server record kept when delivered and made otherwise.
TEST_F(SeasonEventAutoCommandsTest, LoadingRebuildsOnlyTheEventsOpenAtThePlayersTime) {
    // Has no design row, so the size of one checked below proves that the rebuild discards what
    // was there before.
    user->SeasonEvents.insert_or_assign("stale", SeasonEvent{"stale", {}, EventStatus::NotBegin, {}});
    user->InitSeasonEvent();
    ASSERT_EQ(user->SeasonEvents.size(), 1u);
    EXPECT_EQ(user->SeasonEvents.at("se").Status, EventStatus::InProgressing);
    EXPECT_EQ(Counter(*user, "se", "i1"), C3(4600, 0, 3600));

    // Moves the player's clock past the view end of 2500 without executing the phase change a tick
    // would bring, so the rebuild alone removes the event.
    user->NormalUpdate(2600);
    user->InitSeasonEvent();
    EXPECT_TRUE(user->SeasonEvents.empty()) << "the window has closed";
    EXPECT_TRUE(user->ServerSeasonEvents->contains("se")) << "the counters outlive the window";
}
