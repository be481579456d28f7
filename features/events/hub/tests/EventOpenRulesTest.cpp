// The open rules and the order shared by the event hub's tabs and the HUD's entries, over design rows and a
// player built in the test: the tab list's collection steps and sort, each kind's rule at its edges, and ids
// that are not numbers.

#include "features/events/hub/EventOpenRules.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/events/hub/ScheduledTaskModelView.h"
#include "features/events/hub/tests/EventHubFixture.h"
#include "net/UserDataUpdateManager.h"
#include "testsupport/LogCapture.h"

namespace eventhub_test {
namespace {

using EventOpenRules::OpenEvent;

// Keeps the given order and any repeats, so comparing the result with a list of names checks the
// sequence and the number of tabs, not just which events are present.
Names Keys(const std::vector<OpenEvent>& events) {
    Names keys;
    for (const OpenEvent& event : events) keys.push_back(EventOpenRules::Key(event.Type, event.Id));
    return keys;
}

class EventOpenRulesTest : public EventHubFixture {};

TEST_F(EventOpenRulesTest, TabsAreCollectedStepByStepThenSortedByTheirOrderKeys) {
    data.Add("ScheduledTask", ScheduledRow("s10", 10, "2"));
    data.Add("ScheduledTask", ScheduledRow("sneg", -5));
    data.Add("EventDraw", DrawRow("7"));
    data.Add("SeasonEvent", SeasonRow("se"));
    data.Add("Hopscotch", HopscotchRow("h"));
    data.Add("Sign", SignRow("1"));
    data.Add("Sign", SignRow("499"));
    data.Add("ExchangeShop", ExchangeShopRow("2", ""));    // tied to s10 and free-standing: two tabs
    data.Add("ExchangeShop", ExchangeShopRow("9", "s10"));  // tied to s10 only through its own field: none
    data.Add("ArmsRace", ArmsRaceRow("1"));
    // Follows the last Add because only rows added by then are loaded. The season event below has
    // to wait for it in turn, since it is written into the player that Hold creates.
    Hold(Json{{"schedule_tasks", {{"s10", HeldEvent("s10", kNow - 50)}, {"sneg", HeldEvent("sneg", kNow - 50)}}},
              {"daily_bonus", {{"1", HeldSign("1", 1)}, {"499", HeldSign("499", 1)}}}});
    SeasonEvent seasonEvent;
    seasonEvent.Id = "se";
    user->SeasonEvents.emplace("se", seasonEvent);

    const std::vector<OpenEvent> collected = EventOpenRules::Collect(*user, kNow);
    // Collection goes kind by kind without sorting: s10 with order 10 still stands before sneg
    // with order -5. Shop 2 appears twice, once through s10 and once for itself, and the duplicate
    // is kept.
    EXPECT_EQ(Keys(collected),
              (Names{"ScheduledTask-s10", "ScheduledTask-sneg", "EventDraw-7", "SeasonEvent-se", "Hopscotch-h", "Sign-1",
                     "Sign-499", "ExchangeShop-2", "ExchangeShop-2", "ArmsRace-1"}));

    // The tab model sorts the same events by order key: -5, 0, 10, 500, 999, 1501, 1999, 2001
    // twice, then 2501. The two events whose place changes are s10 and the draw, which has key 0.
    ScheduledTaskModelView model;
    model.UpdateInternalData();
    Names tabs;
    for (const TabButtonData& tab : model.ViewInfos) tabs.push_back(EventOpenRules::Key(tab.EventType, tab.Id));
    EXPECT_EQ(tabs, (Names{"ScheduledTask-sneg", "EventDraw-7", "ScheduledTask-s10", "SeasonEvent-se", "Hopscotch-h",
                           "Sign-1", "Sign-499", "ExchangeShop-2", "ExchangeShop-2", "ArmsRace-1"}));
}

TEST_F(EventOpenRulesTest, OrderKeysByKind) {
    data.Add("ScheduledTask", ScheduledRow("s10", 10));
    Hold();
    struct Case {
        EventType type;
        const char* id;
        int32_t order;
    };
    // A scheduled event takes its order from its design row, which is why s10 is the one row
    // added. Sign adds 1500 to its numeric id, so 3 gives 1503 and 499 gives 1999, still below
    // shop 2 at 2001. A kind outside the listed ones gets 2499 whatever its id.
    const Case cases[] = {
        {EventType::ScheduledTask, "s10", 10}, {EventType::EventDraw, "7", 0},     {EventType::SeasonEvent, "se", 500},
        {EventType::Hopscotch, "h", 999},      {EventType::Sign, "3", 1503},      {EventType::Sign, "499", 1999},
        {EventType::ExchangeShop, "2", 2001},  {EventType::ArmsRace, "1", 2501},  {static_cast<EventType>(9), "x", 2499},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventOpenRules::GetOrder(c.type, c.id), c.order) << EventOpenRules::Key(c.type, c.id);
}

TEST_F(EventOpenRulesTest, AnIdThatIsNoNumberSortsAfterTheNumericOnesAndIsLoggedOnce) {
    testsupport::LogCapture log;
    // The set remembers what was already logged. Both sorts and the later GetOrder call share it,
    // so the bad id adds a single line however often its key is asked for.
    StringSet logged;
    std::vector<OpenEvent> events{{EventType::Sign, "spring"}, {EventType::Sign, "1"}, {EventType::ArmsRace, "1"}};
    EventOpenRules::SortByOrder(events, &logged);
    EventOpenRules::SortByOrder(events, &logged);
    // The keys are 1501 for Sign-1 and 2501 for ArmsRace-1, while "spring" gets the largest int32
    // and so goes behind every numeric id of any kind.
    EXPECT_EQ(Keys(events), (Names{"Sign-1", "ArmsRace-1", "Sign-spring"}));
    EXPECT_EQ(EventOpenRules::GetOrder(EventType::Sign, "spring", &logged), std::numeric_limits<int32_t>::max());
    int lines = 0;
    for (const auto& entry : log.Entries()) lines += entry.text.find("Sign-spring") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    // Shop ids are added to 1999: 1999 + 2147483000 is 2147484999, which is above the int32
    // maximum and comes out as -2147482297 after subtracting 2^32.
    EXPECT_EQ(EventOpenRules::GetOrder(EventType::ExchangeShop, "2147483000"), -2147482297) << "the sum wraps";
}

TEST_F(EventOpenRulesTest, EachKindOpensOnlyInsideItsRule) {
    Json north = DrawRow("north");
    // The player's kingdom answers to "eu", so a draw limited to "north" stays closed and the one
    // limited to "eu" opens.
    north["op_area"] = Json::array({"north"});
    data.Add("EventDraw", north);
    Json here = DrawRow("here");
    here["op_area"] = Json::array({"eu"});
    data.Add("EventDraw", here);
    // A draw closes by this rule when it is both switched off in its row and marked expired for
    // the player. Either one alone leaves it open, as off_running and expired_not_off show.
    data.Add("EventDraw", DrawRow("off_expired", true));
    data.Add("EventDraw", DrawRow("off_running", true));
    data.Add("EventDraw", DrawRow("expired_not_off"));
    Json over = DrawRow("over");
    // The fight ends this very second and already counts as over, although the wider view window
    // would run for another 100 s.
    over["event_time"] = Json::array({Window(kNow - 100, kNow)});
    data.Add("EventDraw", over);
    Json board = HopscotchRow("h_edge");
    board["time_schedule"] = Window(kNow, kNow + 10);  // starts this second: open
    data.Add("Hopscotch", board);
    Json late = HopscotchRow("h_over");
    late["time_schedule"] = Window(kNow - 10, kNow - 1);
    data.Add("Hopscotch", late);
    data.Add("Sign", SignRow("open"));
    data.Add("Sign", SignRow("done"));
    // These rows end altogether, so the times in the player's record count. With duration 0 they
    // do not: "forever" is open although its record starts 5 s from now.
    data.Add("Sign", SignRow("window", true, 86400));
    data.Add("Sign", SignRow("window_start", true, 86400));
    data.Add("Sign", SignRow("window_end", true, 86400));
    data.Add("Sign", SignRow("forever", true, 0));
    Hold(Json{{"expire_draws", {{"off_expired", true}, {"off_running", false}, {"expired_not_off", true}}},
              {"daily_bonus",
               {{"open", HeldSign("open", 1)},
                {"done", HeldSign("done", 2)},
                {"window", HeldSign("window", 1, kNow - 1, kNow + 1)},
                {"window_start", HeldSign("window_start", 1, kNow, kNow + 10)},
                {"window_end", HeldSign("window_end", 1, kNow - 10, kNow)},
                {"forever", HeldSign("forever", 1, kNow + 5, kNow + 10)},
                {"no_record", HeldSign("no_record", 1)}}}});

    Names draws = EventOpenRules::OpenEventDraws(*user, kNow);
    // The order of the returned ids is not part of the rule under test, so they are sorted before
    // comparing.
    std::ranges::sort(draws);
    EXPECT_EQ(draws, (Names{"expired_not_off", "here", "off_running"}));
    EXPECT_EQ(EventOpenRules::OpenHopscotches(*user, kNow), (Names{"h_edge"}));
    Names signs = EventOpenRules::OpenSigns(*user, kNow);
    std::ranges::sort(signs);
    // "done" fails by its status 2, window_start and window_end by lying exactly on a bound, and
    // no_record because it has a player record but no design row.
    EXPECT_EQ(signs, (Names{"forever", "open", "window"})) << "strictly between its start and end, while collectable";
}

}  // namespace
}  // namespace eventhub_test
