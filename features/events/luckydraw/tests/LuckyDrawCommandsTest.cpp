// The lucky draw's commands against the loopback game server over the real websocket transport: the draw and
// refresh checks with their local changes as one table, the draw, refresh and show replies through the real
// response rows, and the prize push through the real push factory.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/events/luckydraw/LuckyDrawCommands.h"
#include "features/events/luckydraw/tests/LuckyDrawFixture.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/settings/BuildingEnum.h"
#include "net/ServerPushMessageListener.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LuckyDrawAnswers.h"
#include "ui/respond/EventRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace lucky_draw_commands_test {

namespace {

using luckydraw_test::Json;
using respond_test::Kind;
using testsupport::GameServer;
using V = ViewRespondListener;
using namespace std::chrono_literals;

// Goes into the commands as their time and comes back as "time":1000 in the expected request texts
// below, so a new value means editing those strings too. It also equals the "update_time" that
// Holding gives the player.
constexpr int64_t kNow = 1000;

// Records what commands announce through the static success and failure events, so a test can
// check an outcome without asking the command itself. The design rows come from AddDesign; the
// stored draw state and the player are set by the test through State and Player.
class LuckyDrawCommandsTest : public respond_test::RespondServerFixture {
protected:
    // The base fixture comes first because the later steps use what it provides. The catalogue is
    // emptied before the registration so that entries left by another test cannot mix with the
    // lucky draw's own.
    void SetUp() override {
        RespondServerFixture::SetUp();
        CommandCatalogue::Clear();
        RegisterLuckyDrawCommands();
        luckydraw_test::AddDesign(data);
        // The event is static and outlives the test object, while the handler captures this. The
        // subscription is therefore kept in a member and reset in TearDown; a handler left behind
        // would write into a destroyed fixture.
        heardSuccess = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
                // The info arrives by reference, and the list stores it by value so that it can
                // still be read after the event has returned.
                successes.push_back({c.Name().value_or("?"), kind, info});
            });
        // Name and code are joined into one string, such as "draw 2100", so that one comparison
        // checks both and also the number of failures.
        heardFailure = AbstractCommand::ExecuteFailEvent.Subscribe([this](AbstractCommand& c, Kind, int32_t code) {
            failures.push_back(c.Name().value_or("?") + " " + std::to_string(code));
        });
    }
    // Handlers go first, so nothing is recorded while the rest is taken down. The catalogue and
    // the draw states are static and would otherwise carry over into the next test.
    void TearDown() override {
        heardSuccess.Reset();
        heardFailure.Reset();
        CommandCatalogue::Clear();
        CommonData::EventDrawData.clear();
        RespondServerFixture::TearDown();
    }
    // Replaces the player in both places, the member handed to commands and the global instance,
    // so that both point at the same object. Call it before building a command, because a command
    // built earlier was given the previous player.
    void Player(const Json& json) {
        user = UserData::GetUserDataFromJson(json.dump());
        UserDataUpdateManager::UserDataInstance = user;
    }
    // n is a running total for the server and not a number of new replies, so callers pass the
    // request count taken beforehand plus one. The fatal assertion leaves just this helper; the
    // calling test goes on after a timeout.
    void UntilAnswered(size_t n) { ASSERT_TRUE(network->UntilAnswered(server, n)) << n; }

    // The kind is kept because one pushed message yields two successes under the same name, told
    // apart by kind alone.
    struct Success {
        std::string name;
        Kind kind;
        CommandChangeInfo info;
    };
    testsupport::PlayerDesignData data;
    std::vector<Success> successes;
    std::vector<std::string> failures;
    Event<AbstractCommand&, Kind, const CommandChangeInfo&>::Subscription heardSuccess;
    Event<AbstractCommand&, Kind, int32_t>::Subscription heardFailure;
};

// The two lucky values are percentages, 100 meaning no further cut. drawn maps the size of a draw,
// as a string key, to how often it was made: {"1": 5} stands for five single draws and selects the
// price tier.
Json DrawState(const char* id, int32_t lucky, int32_t luckyTen, Json drawn, int32_t gemRefreshes = 0) {
    return Json{{"base_id", id},           {"bot_id", "pot"},
                {"lucky_discount", lucky}, {"lucky_ten_discount", luckyTen},
                {"draw_times", drawn},     {"use_gem_self_refresh_times", gemRefreshes}};
}

}  // namespace

// The raw product of 3 and 0.5 is 1.5 and costs 1. For 1 x 0.1 and 7 x 0.0 the floor would be 0
// and is lifted to 1, whereas an amount of 0 stays free.
TEST(LuckyDrawAmount, AnAmountCostsTheFloorOfItsDiscountAtLeastOneOfAPositiveAmount) {
    struct Case {
        int32_t amount;
        float factor;
        int32_t cost;
    };
    // The case 10 x 0.7 guards the float arithmetic: 0.7f is stored slightly below 0.7, so
    // flooring the exact product would give 6. The expected 7 needs the product rounded to single
    // precision first.
    for (const Case& c : {Case{3, 0.5f, 1}, Case{1, 0.1f, 1}, Case{7, 0.0f, 1}, Case{0, 0.8f, 0}, Case{30, 0.4f, 12},
                          Case{10, 0.7f, 7}, Case{5, 1.0f, 5}})
        EXPECT_EQ(LuckyDraw::DiscountedAmount(c.amount, c.factor), c.cost) << c.amount << " x " << c.factor;
}

// An accepted row is checked in two stages, first the local change while the server holds the
// request, then the request itself. A refused row ends after the first stage with an unchanged
// player and an unchanged request count.
TEST_F(LuckyDrawCommandsTest, TheDrawAndRefreshChecksPayTheirPriceAtOnceOrRefuseWithNothingTakenOrSent) {
    // A null request marks a row as refused and selects the branch in the loop. code is compared
    // for refused rows and after for accepted ones, so each of them is a filler in the other kind
    // of row.
    struct Case {
        const char* name;
        Json state;   // stored before the command is built; null: none
        Json player;  // the player's stocks
        // Building is deferred because the row's player does not exist yet when the table is
        // filled.
        std::function<std::shared_ptr<AbstractCommand>()> build;
        int32_t code;
        Json after;                 // the stocks after the local change (the player unchanged when refused)
        const char* request;        // the parameters after "time" and "player_id"; null when refused
        const char* log = nullptr;  // a warning the check writes
    };
    using luckydraw_test::Holding;
    // The arguments are copied into the inner lambda, but user is read through this when that
    // lambda runs. The command thus gets the player set for its row and not the one present while
    // the table was built.
    const auto draw = [this](const char* id, int32_t times, int32_t index) {
        return [=, this] {
            return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string, int32_t, int32_t>(
                "draw", kNow, user, std::string(id), times, index);
        };
    };
    // The flags follow the request's order, "is_self" then "use_item": (true, true) pays with a
    // coupon, (true, false) with the listed resource price, and (false, false) is the system
    // refresh, which costs nothing.
    const auto refresh = [this](const char* id, bool self, bool item) {
        return [=, this] {
            return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string, bool, bool>(
                "refresh_event_draw", kNow, user, std::string(id), self, item);
        };
    };
    // No draws yet, so the first tier applies. The lucky 100 leaves the single draw at the base
    // 0.8, while the ten-draw's 50 halves its own base discount.
    const Json first = DrawState("d", 100, 50, Json::object());
    // Among the refusals, 2100 covers a shortage in either draw size and a single draw whose price
    // cannot be found; 2101 is a ten-draw without a usable price. Refreshes refuse with 100 for a
    // missing coupon, price or state and with 101 for a resource shortage.
    const std::vector<Case> cases{
        // First single draw: tier 0 at the first discount, 0.8: 2 tickets cost 1, 3 food cost 2.
        {"single, first, tickets", first, Holding(1, 0, 0, 0), draw("d", 1, 0), 0, Holding(0, 0, 0, 0),
         R"("draw_id":"d","times":1,"cost_index":0)"},
        {"single, first, food", first, Holding(0, 0, 0, 2), draw("d", 1, 1), 0, Holding(0, 0, 0, 0),
         R"("draw_id":"d","times":1,"cost_index":1)"},
        {"single, first, too little food", first, Holding(9, 0, 0, 1), draw("d", 1, 1), 2100, nullptr, nullptr},
        {"single, first, no ticket", first, Holding(0, 0, 0, 9), draw("d", 1, 0), 2100, nullptr, nullptr},
        // Five draws: the last tier at full price; its last alternative has no resource, so keys are tested.
        {"single, last tier, key", DrawState("d", 100, 100, {{"1", 5}}), Holding(0, 1, 0, 0), draw("d", 1, 1), 0,
         Holding(0, 0, 0, 0), R"("draw_id":"d","times":1,"cost_index":1)"},
        {"single, last tier, no key though food", DrawState("d", 100, 100, {{"1", 5}}), Holding(9, 0, 0, 99),
         draw("d", 1, 1), 2100, nullptr, nullptr},
        // A lucky percent of 0 still costs 1 of a positive amount.
        {"single, lucky 0", DrawState("d", 0, 100, Json::object()), Holding(1, 0, 0, 0), draw("d", 1, 0), 0,
         Holding(0, 0, 0, 0), R"("draw_id":"d","times":1,"cost_index":0)"},
        {"single, lucky 0, nothing held", DrawState("d", 0, 100, Json::object()), Holding(0, 0, 0, 0), draw("d", 1, 0),
         2100, nullptr, nullptr},
        // Lucky 90 of base 75: 0.675 of 100 tickets passes with 67 held and takes 67, never one more.
        {"single, 0.675, exactly enough", DrawState("cut", 90, 100, Json::object()), Holding(67, 0, 0, 0),
         draw("cut", 1, 0), 0, Holding(0, 0, 0, 0), R"("draw_id":"cut","times":1,"cost_index":0)"},
        {"single, 0.675, one more held", DrawState("cut", 90, 100, Json::object()), Holding(68, 0, 0, 0),
         draw("cut", 1, 0), 0, Holding(1, 0, 0, 0), R"("draw_id":"cut","times":1,"cost_index":0)"},
        {"single, 0.675, one short", DrawState("cut", 90, 100, Json::object()), Holding(66, 0, 0, 0), draw("cut", 1, 0),
         2100, nullptr, nullptr},
        // First ten-draw: 0.5 x 0.8 = 0.4, 30 food cost 12.
        {"ten, first, food", first, Holding(0, 0, 0, 12), draw("d", 10, 1), 0, Holding(0, 0, 0, 0),
         R"("draw_id":"d","times":10,"cost_index":1)"},
        {"ten, first, food short", first, Holding(0, 0, 0, 11), draw("d", 10, 1), 2100, nullptr, nullptr},
        {"ten, second tier without alternatives", DrawState("d", 100, 100, {{"10", 1}}), Holding(99, 9, 9, 999),
         draw("d", 10, 0), 2101, nullptr, nullptr},
        {"ten, no ten-draw prices", DrawState("plain", 100, 100, Json::object()), Holding(99, 9, 9, 999),
         draw("plain", 10, 0), 2101, nullptr, nullptr},
        // Outside the design lists: refused before any lookup, with a log line.
        {"ten, no ten-draw prices but a count", DrawState("plain", 100, 100, {{"10", 3}}), Holding(99, 9, 9, 999),
         draw("plain", 10, 0), 2101, nullptr, nullptr},
        {"single, a tier without alternatives", DrawState("plain", 100, 100, Json::object()), Holding(99, 9, 9, 999),
         draw("plain", 1, 0), 2100, nullptr, nullptr, "no alternative 0"},
        {"single, a stale index", first, Holding(99, 9, 9, 999), draw("d", 1, 2), 2100, nullptr, nullptr,
         "no alternative 2"},
        {"ten, a stale index", first, Holding(99, 9, 9, 999), draw("d", 10, 5), 2101, nullptr, nullptr,
         "no alternative 5"},
        {"single, no stored state", nullptr, Holding(99, 9, 9, 999), draw("d", 1, 0), 2100, nullptr, nullptr,
         "no stored state"},
        // Refreshes: one coupon; the price at the resource refreshes done, the last one past the list.
        {"coupon, none held", first, Holding(9, 9, 0, 99), refresh("d", true, true), 100, nullptr, nullptr},
        {"coupon", first, Holding(0, 0, 2, 0), refresh("d", true, true), 0, Holding(0, 0, 1, 0),
         R"("draw_id":"d","is_self":true,"use_item":true)"},
        {"coupon, a draw without one", DrawState("plain", 100, 100, Json::object()), Holding(0, 0, 2, 0),
         refresh("plain", true, true), 100, nullptr, nullptr},
        {"resource, first", first, Holding(0, 0, 0, 12), refresh("d", true, false), 0, Holding(0, 0, 0, 7),
         R"("draw_id":"d","is_self":true,"use_item":false)"},
        {"resource, past the list", DrawState("d", 100, 100, Json::object(), 4), Holding(0, 0, 0, 12),
         refresh("d", true, false), 0, Holding(0, 0, 0, 2), R"("draw_id":"d","is_self":true,"use_item":false)"},
        {"resource, a negative count", DrawState("d", 100, 100, Json::object(), -3), Holding(0, 0, 0, 12),
         refresh("d", true, false), 0, Holding(0, 0, 0, 7), R"("draw_id":"d","is_self":true,"use_item":false)"},
        // The general cost check's code for a resource short.
        {"resource, too little", first, Holding(0, 0, 0, 4), refresh("d", true, false), 101, nullptr, nullptr},
        {"resource, no prices", DrawState("plain", 100, 100, Json::object()), Holding(0, 0, 0, 99),
         refresh("plain", true, false), 100, nullptr, nullptr, "has no refresh price"},
        {"resource, no stored state", nullptr, Holding(0, 0, 0, 99), refresh("d", true, false), 100, nullptr, nullptr,
         "has no refresh price"},
        {"system", first, Holding(0, 0, 1, 5), refresh("d", false, false), 0, Holding(0, 0, 1, 5),
         R"("draw_id":"d","is_self":false,"use_item":false)"},
    };
    // Filled during the whole table but emptied at the start of a row; its content is compared
    // once, after the loop.
    std::vector<std::pair<PlayerResourceEnum, int32_t>> missing;
    // Declared after the list it captures by reference, so at the end of the test the subscription
    // is destroyed while the list still exists.
    auto heardMissing = AbstractUserCommand::NotEnoughResourceAction.Subscribe(
        [&](PlayerResourceEnum kind, int32_t amount, GdsEnumTaskType) { missing.emplace_back(kind, amount); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one static map, so the state of the previous row has to go. Without this
        // the rows with a null state would find a stored draw and no longer test its absence.
        CommonData::EventDrawData.clear();
        if (!c.state.is_null()) luckydraw_test::State(c.state);
        Player(c.player);
        successes.clear();
        failures.clear();
        missing.clear();
        // Opened anew for the row and before the command is built, so a warning from an earlier
        // row cannot satisfy this one.
        testsupport::LogCapture logs;
        std::shared_ptr<AbstractCommand> command = c.build();
        ASSERT_NE(command, nullptr);
        EXPECT_FALSE(command->NeedStash());
        // Taken after building and before executing, so the later comparison shows what Execute
        // changed and nothing else.
        const Json before = Json(*user);
        const size_t sent = server.Requests().size();
        // Held at the server, so that the local change is seen before the reply.
        int32_t ofName = 1;
        // The fault picks a request by its position among those of the same name, and the server's
        // list grows over the whole table. After two accepted draws the next one is number 3. A
        // refused row sends nothing, so the next row of that name arms the same number again.
        for (const auto& request : server.Requests()) ofName += request.name == *command->Name() ? 1 : 0;
        server.AddFault(GameServer::Fault(GameServer::FaultKind::Hold, ofName, *command->Name()));
        command->Execute();
        if (c.log) {
            EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, c.log));
        }
        if (!c.request) {
            EXPECT_EQ(failures, (std::vector<std::string>{*command->Name() + " " + std::to_string(c.code)}));
            EXPECT_EQ(Json(*user), before) << "nothing taken";
            // A few frames give a wrongly queued request time to reach the server; comparing the
            // count at once could pass too early.
            h.StepFrames(3);
            EXPECT_EQ(server.Requests().size(), sent) << "nothing sent";
            continue;
        }
        // The streamed message is evaluated just when the expectation fails, that is when the list
        // has an entry, so front() is never called on an empty vector.
        EXPECT_TRUE(failures.empty()) << failures.front();
        EXPECT_EQ(Json(*user)["food"], c.after["food"]) << "the price is taken at once";
        // Holding leaves out items with a count of 0, so an item spent completely has no entry in
        // the expected stocks. The fallback object supplies the 0 to compare with.
        for (const char* item : {"ticket", "key", "coupon"})
            EXPECT_EQ(user->GetItemCountByItemId(item), c.after["items"].value(item, Json{{"num", 0}})["num"]) << item;
        // Waits for the request to arrive and be held. The stock checks above therefore ran before
        // any reply could have altered the player.
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
        EXPECT_EQ(server.Requests().back().name, *command->Name());
        // Comparing the complete text also checks the order of the parameters and catches an
        // additional one.
        EXPECT_EQ(server.Requests().back().parameters.dump(),
                  std::string(R"({"time":1000,"player_id":"p1",)") + c.request + "}");
        // The release has to precede the wait, since a held request is not answered. Waiting here
        // also keeps a late reply from reaching the player of the next row.
        server.ReleaseHeld();
        UntilAnswered(sent + 1);
    }
    // The resource refresh that fell short reported the missing food.
    CommonData::EventDrawData.clear();
    luckydraw_test::State(first);
    Player(luckydraw_test::Holding(0, 0, 0, 4));
    // The check is called directly, without Execute, so the report comes from the check itself.
    // The first refresh price is 5 food and 4 are held, which leaves 1 missing. The list is not
    // emptied again after the loop, so this relies on the last row reporting no shortage.
    RefreshEventDrawCommand(kNow, user, "d", true, false).GetResultCode();
    EXPECT_EQ(missing, (std::vector<std::pair<PlayerResourceEnum, int32_t>>{{PlayerResourceEnum::Food, 1}}));
}

namespace {

// The replies through the real response rows to the lucky draw screen's events.
class LuckyDrawRowsTest : public LuckyDrawCommandsTest {
protected:
    // Builds the path from a reply to the screen: the routes first, then the handlers on the
    // listener's static events, and last the listener component in the active scene.
    void SetUp() override {
        LuckyDrawCommandsTest::SetUp();
        RespondRoutes::Clear();
        RegisterEventRespondRoutes();
        draws = V::DrawSuccessEvent.Subscribe([this](const std::shared_ptr<DrawResult>& r) { drawn.push_back(r); });
        refreshed = V::RefreshEventDrawSuccessEvent.Subscribe(
            [this](const std::string& id) { trace.push_back("Refreshed " + id); });
        // Records are traced before their total, so the total is the last entry of a show reply
        // and an empty list still leaves "Records 0".
        shown =
            V::EventDrawRecordsSuccess.Subscribe([this](const std::vector<std::shared_ptr<EventDrawRecordsData>>& r) {
                for (const auto& record : r) trace.push_back("Record " + record->NickName);
                trace.push_back("Records " + std::to_string(r.size()));
            });
        pushed = V::PushEventDrawRecordSuccessEvent.Subscribe([this](const std::shared_ptr<EventDrawRecordsData>& r) {
            trace.push_back("Pushed " + r->NickName + " " + r->DisplayName);
        });
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        // Gives the new listener one frame before a test runs its first command.
        h.Step();
    }
    // The handlers and static fields are cleared before the base teardown, in the reverse
    // direction of SetUp, as the base class provides the scene and server they depend on.
    void TearDown() override {
        draws.Reset();
        refreshed.Reset();
        shown.Reset();
        pushed.Reset();
        RespondRoutes::Clear();
        V::ResetStaticFields();
        LuckyDrawCommandsTest::TearDown();
    }
    // Meant for commands that send a request, since it waits for one more answer than before. The
    // frames afterwards let the answer pass through the response rows and the listener, so drawn
    // and trace are filled when it returns.
    void Run(const std::shared_ptr<AbstractCommand>& command) {
        const size_t before = server.Requests().size();
        command->Execute();
        UntilAnswered(before + 1);
        h.StepFrames(3);
    }
    // A state as stored: every member, the absent ones at their defaults.
    static Json Whole(const Json& state) {
        // Uses the same reader as State. A short state such as one with just "base_id" and
        // "bot_id" then gains the same defaults as the stored object, and the two can be compared
        // as complete JSON.
        EventDraw draw;
        record_json::ReadChecked(state, draw);
        return Json(draw);
    }
    // Reduces a yield to type and amount, such as "u 7", in its original order. The ids are not
    // part of the text, so tests check those elsewhere.
    static Json ItemsOf(const Yield& yield) {
        Json items = Json::array();
        for (const auto& item : yield.Items)
            items.push_back(item->Type.value_or("?") + " " + std::to_string(item->Value));
        return items;
    }

    std::vector<std::shared_ptr<DrawResult>> drawn;
    std::vector<std::string> trace;
    Event<const std::shared_ptr<DrawResult>&>::Subscription draws;
    // The operand of decltype is not evaluated: this takes the type of the subscription without
    // subscribing anything.
    decltype(V::RefreshEventDrawSuccessEvent.Subscribe(nullptr)) refreshed;
    decltype(V::EventDrawRecordsSuccess.Subscribe(nullptr)) shown;
    decltype(V::PushEventDrawRecordSuccessEvent.Subscribe(nullptr)) pushed;
};

}  // namespace

TEST_F(LuckyDrawRowsTest, ADrawReplyAddsEachUnitOnceGainsTheRewardsOnceAndMarksAnEmptiedClosingDrawExhausted) {
    // The draw "d" closes when emptied and its jackpot "pot" has three cells. The reply below
    // reports cells 0, 1 and 2 as won, which meets both conditions for marking it exhausted.
    luckydraw_test::State(DrawState("d", 100, 100, Json::object()));
    Player(luckydraw_test::Holding(5, 0, 0, 0));
    const Json state = Json::parse(R"({"base_id": "d", "bot_id": "pot", "gain_items": {"0": true, "1": true,
        "2": true}, "draw_times": {"1": 1}, "lucky_discount": 100, "lucky_ten_discount": 100})");
    // "yield_result" is a string that itself contains JSON, unlike the other members, so it has to
    // be parsed a second time on the way in.
    server.Reply("draw", Json{{"yield_result", R"([["u", ["p-food", 7]]])"},
                              {"heroes", {{"hi1", "h5"}}},
                              {"troops", {{"ti1", "t3"}}},
                              {"equipments", {{"ei1", "e2"}}},
                              {"indexes", {2, 0}},
                              {"event_draw", state}});
    Run(std::make_shared<DrawCommand>(kNow, user, "d", 1, 0));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->Index, (std::vector<int32_t>{2, 0}));
    ASSERT_NE(drawn[0]->YieldResult, nullptr);
    // The units from the three maps are appended to the yield after the resources, one entry of
    // amount 1 for each, so the screen receives all rewards in one list.
    EXPECT_EQ(ItemsOf(*drawn[0]->YieldResult), Json::parse(R"(["u 7", "h 1", "t 1", "e 1"])"));
    // The player starts with no food, so applying the rewards twice would show 14.
    EXPECT_EQ(user->Food, 7) << "the rewards gained once";
    // The first tier asks 2 tickets at 0.8, which is 1.6 and costs 1, leaving 4 of the 5.
    EXPECT_EQ(user->GetItemCountByItemId("ticket"), 4);
    ASSERT_TRUE(user->HeroDictionary && user->TroopDictionary && user->Equipments);
    // Size and content are both checked: a unit added from its map and again from the yield would
    // leave a second entry beside the one keyed by its own id.
    EXPECT_EQ(user->HeroDictionary->size(), 1u);
    EXPECT_EQ(user->HeroDictionary->at("hi1")->BaseId, "h5");
    EXPECT_EQ(user->TroopDictionary->size(), 1u);
    EXPECT_EQ(user->TroopDictionary->at("ti1")->BaseId, "t3");
    EXPECT_EQ(user->Equipments->size(), 1u);
    EXPECT_EQ(user->Equipments->at("ei1")->BaseId, "e2");
    EXPECT_EQ(Json(*CommonData::EventDrawData.at("d")), Whole(state)) << "the stored state replaced whole";
    ASSERT_TRUE(user->ExpireDrawDictionary);
    EXPECT_EQ(*user->ExpireDrawDictionary, (Dict<bool>{{"d", true}}));

    // A reply without "event_draw" keeps the stored state; two of three cells won do not exhaust the draw,
    // nor does a state naming no jackpot row.
    struct Case {
        const char* what;
        Json reply;
        Json stored;
    };
    // Leaves cell 2 out, so the same jackpot is not yet empty. The other state names a jackpot
    // that has no design row, which makes its number of cells unknown.
    const Json partial = Json::parse(R"({"base_id": "d", "bot_id": "pot", "gain_items": {"0": true, "1": true}})");
    const Json ghost = Json::parse(R"({"base_id": "d", "bot_id": "ghost", "gain_items": {"0": true}})");
    for (const Case& c : {Case{"no state", Json{{"indexes", {1}}}, DrawState("d", 100, 100, Json::object())},
                          Case{"two of three", Json{{"event_draw", partial}}, partial},
                          Case{"no jackpot", Json{{"event_draw", ghost}}, ghost}}) {
        SCOPED_TRACE(c.what);
        CommonData::EventDrawData.clear();
        luckydraw_test::State(DrawState("d", 100, 100, Json::object()));
        // A new player for the row drops the exhausted mark set by the first part of the test,
        // which would otherwise fail the check below.
        Player(luckydraw_test::Holding(5, 0, 0, 0));
        testsupport::LogCapture logs;
        server.Reply("draw", c.reply);
        Run(std::make_shared<DrawCommand>(kNow, user, "d", 1, 0));
        EXPECT_EQ(Json(*CommonData::EventDrawData.at("d")), Whole(c.stored));
        // A dictionary never created and one created but empty both mean that no draw was marked.
        EXPECT_TRUE(!user->ExpireDrawDictionary || user->ExpireDrawDictionary->empty());
        // Checks both directions: the warning has to appear for the unknown jackpot and has to
        // stay away in the other two cases.
        EXPECT_EQ(logs.Contains(engine::LogLevel::Warning, "names no jackpot \"ghost\""), c.stored == ghost);
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(LuckyDrawRowsTest, RefreshAndShowRepliesStoreTheStateAndHandOnTheDrawIdAndTheRecords) {
    luckydraw_test::State(DrawState("d", 100, 100, Json::object()));
    Player(luckydraw_test::Holding(0, 0, 0, 0));
    // Names a different jackpot than the stored state, so the check on BotId can tell a replaced
    // state from the old one.
    const Json refreshedState = Json::parse(R"({"base_id": "d", "bot_id": "none", "self_refresh_times": 1})");
    server.Reply("refresh_event_draw", Json{{"event_draw", refreshedState}});
    // A system refresh takes no price, which is why a player with empty stocks can run it.
    Run(std::make_shared<RefreshEventDrawCommand>(kNow, user, "d", false, false));
    EXPECT_EQ(CommonData::EventDrawData.at("d")->BotId, "none");
    EXPECT_EQ(CommonData::EventDrawData.at("d")->SelfRefreshTimes, 1);

    // The second record leaves out several members and must still be handed on. "other" has no row
    // in the design data, so storing its state must not depend on one.
    server.Reply("show_event_draw",
                 Json::parse(R"({"event_draw": {"base_id": "other", "bot_id": "pot"}, "next_refresh_time": 4321,
                     "remain_charge_times": 3, "records": [{"time": 900, "nickname": "ann", "display_name": "x",
                     "count": 2, "is_rare": true}, {"time": 950, "nickname": "bob"}]})"));
    Run(std::make_shared<ShowEventDrawCommand>(kNow, user, "other"));
    // This command sends the draw under "id", whereas draw and refresh use "draw_id".
    EXPECT_EQ(server.Requests().back().parameters.dump(), R"({"time":1000,"player_id":"p1","id":"other"})");
    EXPECT_EQ(CommonData::EventDrawData.size(), 2u) << "added beside the state of the other draw";
    EXPECT_EQ(CommonData::EventDrawData.at("other")->BotId, "pot");
    EXPECT_EQ(CommonData::EventDrawNextRefreshTime, 4321);
    EXPECT_EQ(CommonData::EventDrawRemainChargeTimes, 3);
    EXPECT_EQ(trace, (std::vector<std::string>{"Refreshed d", "Record ann", "Record bob", "Records 2"}));
    EXPECT_TRUE(failures.empty());
}

TEST_F(LuckyDrawRowsTest, APushedRecordReachesTheScreenThroughTheLocalCheckRouteWithNoRequest) {
    Player(luckydraw_test::Holding(0, 0, 0, 0));
    // The node stays inactive until the connection is assigned, so the listener first becomes
    // active with the connection in place.
    engine::Node* holder = network->Root->CreateChild("Listener");
    holder->SetActive(false);
    holder->AddComponent<ServerPushMessageListener>()->ConnectWebSocketField = network->Connection;
    holder->SetActive(true);
    // The player and the request count are captured before the push, to show afterwards that it
    // changed neither.
    const Json mirror = Json(*user);
    const size_t before = server.Requests().size();
    server.Push("push_event_draw_record",
                Json::parse(R"({"event_draw_record": {"time": 990, "nickname": "cy", "display_name": "gem_box",
                    "count": 1, "is_rare": true}})"));
    // A push is not an answer to a request, so Run and its answer count do not apply; the wait
    // ends when the screen's event has written to the trace.
    ASSERT_TRUE(h.RunUntilExternal([&] { return !trace.empty(); }, 10s));
    // The extra frames would bring out a second delivery or a stray request before the checks.
    h.StepFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"Pushed cy gem_box"}));
    std::vector<std::string> kinds;
    for (const auto& s : successes) kinds.push_back(s.name + " " + std::to_string(static_cast<int>(s.kind)));
    EXPECT_EQ(kinds, (std::vector<std::string>{"push_event_draw_record 1", "push_event_draw_record 0"}))
        << "a reply's success with the record, then the local check's";
    EXPECT_EQ(server.Requests().size(), before) << "a push sends nothing";
    EXPECT_EQ(Json(*user), mirror);

    // A push without a record builds and hands nothing on.
    successes.clear();
    trace.clear();
    // Built straight from an empty object, without the socket, to reach the case of a missing
    // record. It still has to yield a command, and executing it gives a single success instead of
    // the two above.
    auto command = CommandCatalogue::Build("push_event_draw_record", kNow, user, Json::object());
    ASSERT_NE(command, nullptr);
    command->Execute();
    h.StepFrames(3);
    ASSERT_EQ(successes.size(), 1u);
    // The empty info is the reason no "Pushed" entry follows: there is no record to hand to the
    // screen.
    EXPECT_FALSE(successes[0].info.HasValue());
    EXPECT_TRUE(trace.empty());
}

TEST_F(LuckyDrawRowsTest, TheRecordReadUnderTheEmptyNameHandsOnItsRecordsAndScores) {
    Player(luckydraw_test::Holding(0, 0, 0, 0));
    std::vector<std::shared_ptr<ReadEventDrawRecordData>> read;
    // Declared after the list it fills by reference, so it is destroyed before that list.
    auto heard = V::ReadEventDrawRecordsSuccessEvent.Subscribe(
        [&](const std::shared_ptr<ReadEventDrawRecordData>& r) { read.push_back(r); });
    server.Reply("", Json::parse(R"({"records": [{"nickname": "dee"}], "min_score": 3, "max_score": 9})"));
    // The range asked for, 1 to 5, differs from the scores 3 and 9 in the reply, so the checks
    // below can tell the answer's values from an echo of the request.
    Run(std::make_shared<ReadEventDrawRecordsCommand>(kNow, user, "d", 1, 5));
    EXPECT_EQ(server.Requests().back().name, "");
    EXPECT_EQ(server.Requests().back().parameters.dump(),
              R"({"time":1000,"player_id":"p1","draw_id":"d","min_score":1,"max_score":5})");
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(read[0]->EventDrawRecordsData.size(), 1u);
    EXPECT_EQ(read[0]->EventDrawRecordsData[0].NickName, "dee");
    EXPECT_EQ(read[0]->MinScore, 3);
    EXPECT_EQ(read[0]->MaxScore, 9);
}

TEST_F(LuckyDrawRowsTest, TheDevelopmentServerWinsTheNextCellsOfItsPlateAndARefreshEmptiesIt) {
    // Replaces hand-written replies with shared answers that remember the plate, so the test can
    // follow several commands in a row.
    testsupport::LuckyDrawAnswers::Serve(server);
    Player(luckydraw_test::Holding(10, 0, 0, 0));
    // The show has to come first: it stores the state of "d", and a draw without a stored state is
    // refused before anything is sent.
    Run(std::make_shared<ShowEventDrawCommand>(kNow, user, "d"));
    ASSERT_TRUE(CommonData::EventDrawData.contains("d"));
    EXPECT_EQ(CommonData::EventDrawData.at("d")->BotId, testsupport::LuckyDrawAnswers::JackPotId);
    EXPECT_EQ(trace.back(), "Records 2");
    // A single draw of "d" asks at most 4 tickets before discounts, so the 10 held cover both
    // draws.
    Run(std::make_shared<DrawCommand>(kNow, user, "d", LuckyDraw::Single, 0));
    Run(std::make_shared<DrawCommand>(kNow, user, "d", LuckyDraw::Single, 0));
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0]->Index, (std::vector<int32_t>{0}));
    EXPECT_EQ(drawn[1]->Index, (std::vector<int32_t>{1}));
    // Taken from the map after the second reply, so it is the state with both wins: two gained
    // cells and two single draws counted.
    const std::shared_ptr<EventDraw> state = CommonData::EventDrawData.at("d");
    EXPECT_EQ(state->GainItems.size(), 2u);
    EXPECT_EQ(state->DrawTimesDictionary.at(LuckyDraw::Single), 2);
    Run(std::make_shared<RefreshEventDrawCommand>(kNow, user, "d", false, false));
    // Looks the draw up again instead of using the pointer above, so it checks whatever the
    // refresh reply left stored.
    EXPECT_TRUE(CommonData::EventDrawData.at("d")->GainItems.empty());
    EXPECT_EQ(trace.back(), "Refreshed d");
}

}  // namespace lucky_draw_commands_test
