// The dice board's commands against the loopback game server over the real websocket transport: the requests
// with the dice or price taken before the reply, the piece positions and the purchase prices as tables, and
// the replies mirrored into the player's record through the real response rows.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/hopscotch/HopscotchCommands.h"
#include "features/hopscotch/tests/HopscotchFixture.h"
#include "gamedata/records/events/GdsHopscotch.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "net/records/RecordJson.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"
#include "ui/respond/EventRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace {

using hopscotch_test::Holding;
using hopscotch_test::Json;
using hopscotch_test::Record;
using respond_test::Kind;
using testsupport::GameServer;
using V = ViewRespondListener;
using namespace std::chrono_literals;

// Sends the dice board's commands to a loopback game server and checks what is paid before the
// reply, what the request carries and what the reply changes. The fixture registers commands and
// reply routes, loads the design tables and writes the events it listens to into failures, trace
// and thrown. A test installs a record with Player, sets the server's reply, then builds and runs
// a command; the reply comes back through the routes into that same record. Commands take the
// record as an argument, so Player must come before building one.
constexpr int64_t kNow = 1000;

class HopscotchCommandsTest : public respond_test::RespondServerFixture {
protected:
    // The base fixture starts first, because h is used here. Catalogue and routes are static, so
    // they are cleared before being filled, lest entries from another test remain. The listener
    // must be in the scene before a reply arrives.
    void SetUp() override {
        RespondServerFixture::SetUp();
        CommandCatalogue::Clear();
        RegisterHopscotchCommands();
        hopscotch_test::AddDesign(data);
        RespondRoutes::Clear();
        RegisterEventRespondRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        heardFailure = AbstractCommand::ExecuteFailEvent.Subscribe([this](AbstractCommand& c, Kind, int32_t code) {
            failures.push_back(c.Name().value_or("?") + " " + std::to_string(code));
        });
        // Single and ten-dice results land in the same list; only the trace word tells which event
        // brought them.
        heardThrow = V::ThrowDiceHopscotchSuccessEvent.Subscribe([this](const std::shared_ptr<ThrowDiceData>& d) {
            trace.push_back("Throw");
            thrown.push_back(d);
        });
        heardMulti = V::ThrowMultiDiceHopscotchSuccessEvent.Subscribe([this](const std::shared_ptr<ThrowDiceData>& d) {
            trace.push_back("Multi");
            thrown.push_back(d);
        });
        heardRed = V::RefreshTabButtonRed.Subscribe([this] { trace.push_back("Red"); });
        heardCreate = V::CreateHopscotchSuccessEvent.Subscribe([this] { trace.push_back("Created"); });
        heardCollect = V::CollectHopscotchSuccessEvent.Subscribe([this] { trace.push_back("Collected"); });
        heardBuy = V::BuyActiveItemEvent.Subscribe([this](const std::shared_ptr<YieldResult>& r) {
            trace.push_back("Bought " + std::to_string(r ? r->Items.size() : 0));
        });
        h.Step();
    }
    // The lambdas capture this while the events are static, so every subscription must go before
    // the fixture does. The base fixture, which holds the engine and server, is torn down last.
    void TearDown() override {
        heardFailure.Reset();
        heardThrow.Reset();
        heardMulti.Reset();
        heardRed.Reset();
        heardCreate.Reset();
        heardCollect.Reset();
        heardBuy.Reset();
        RespondRoutes::Clear();
        V::ResetStaticFields();
        CommandCatalogue::Clear();
        RespondServerFixture::TearDown();
    }
    // Installs the parsed record both as the fixture's user and as the global instance, so the
    // object a reply changes is the one the test reads.
    void Player(const Json& json) {
        user = UserData::GetUserDataFromJson(json.dump());
        UserDataUpdateManager::UserDataInstance = user;
    }
    // Waits until one more request than before has been answered, then steps three frames so the
    // reply's handlers have run. A command that sends nothing fails the wait. ASSERT_TRUE leaves
    // only this helper, and the calling test goes on.
    void Run(const std::shared_ptr<AbstractCommand>& command) {
        const size_t before = server.Requests().size();
        command->Execute();
        ASSERT_TRUE(network->UntilAnswered(server, before + 1));
        h.StepFrames(3);
    }
    // The argument types are spelled out so that user goes in as shared_ptr<Data> and the id as
    // std::string, whatever their types at the call.
    std::shared_ptr<AbstractCommand> Throw(const char* id, bool lucky, int32_t point) {
        return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string, bool, int32_t>(
            "throw_dice", kNow, user, std::string(id), lucky, point);
    }
    std::shared_ptr<AbstractCommand> Multi(const char* id, int32_t count) {
        return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string, int32_t>(
            "throw_multi_dice", kNow, user, std::string(id), count);
    }
    std::shared_ptr<AbstractCommand> Buy(const char* id, int32_t number) {
        return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string, BuyActiveItemEnum, int32_t,
                                        std::string>("buy_active_item", kNow, user, std::string("dice"),
                                                     BuyActiveItemEnum::Hopscotch, number, std::string(id));
    }
    // The pointer leads into the player's dictionary and is null when there is none. Look it up
    // again after a command, since a reply may replace the record, as create does.
    const HopscotchData* Board(const char* id) const {
        return user->HopscotchDictionary ? user->HopscotchDictionary->get(id) : nullptr;
    }
    static std::vector<std::string> ItemsOf(const Yield& yield) {
        std::vector<std::string> items;
        for (const auto& item : yield.Items)
            items.push_back(item->Type.value_or("?") + " " + std::to_string(item->Value));
        return items;
    }

    testsupport::PlayerDesignData data;
    std::vector<std::string> failures;
    std::vector<std::string> trace;
    std::vector<std::shared_ptr<ThrowDiceData>> thrown;
    Event<AbstractCommand&, Kind, int32_t>::Subscription heardFailure;
    // Subscribe(nullptr) stands inside decltype and is never evaluated: it names the
    // subscription's type and subscribes nothing.
    decltype(V::ThrowDiceHopscotchSuccessEvent.Subscribe(nullptr)) heardThrow;
    decltype(V::ThrowMultiDiceHopscotchSuccessEvent.Subscribe(nullptr)) heardMulti;
    decltype(V::RefreshTabButtonRed.Subscribe(nullptr)) heardRed;
    decltype(V::CreateHopscotchSuccessEvent.Subscribe(nullptr)) heardCreate;
    decltype(V::CollectHopscotchSuccessEvent.Subscribe(nullptr)) heardCollect;
    decltype(V::BuyActiveItemEvent.Subscribe(nullptr)) heardBuy;
};

}  // namespace

// Each case starts from 12 dice, 3 lucky dice and 100 food, and the server holds its reply, which
// separates the command's own change from the reply's. Throws take their dice at once; create,
// collect and purchase leave both counts alone, as bought dice come only with the reply.
TEST_F(HopscotchCommandsTest, EachRequestCarriesItsKeysInOrderAndTakesItsDiceBeforeTheReply) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<AbstractCommand>()> build;
        const char* request;  // the parameters after "time" and "player_id"
        int32_t dice;         // held when the request reaches the server (12 before)
        int32_t lucky;        // (3 before)
    };
    const std::vector<Case> cases{
        {"lucky throw", [&] { return Throw("h1", true, 4); }, R"("id":"h1","is_lucky_dice":true,"point":4)", 12, 2},
        {"normal throw sends no point", [&] { return Throw("h1", false, 4); },
         R"("id":"h1","is_lucky_dice":false,"point":0)", 11, 3},
        {"ten dice", [&] { return Multi("h1", 10); }, R"("id":"h1","count":10)", 2, 3},
        {"ten dice whatever the count", [&] { return Multi("h1", 3); }, R"("id":"h1","count":3)", 2, 3},
        {"create",
         [&] {
             return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string>("create_hopscotch", kNow,
                                                                                          user, std::string("h1"));
         },
         R"("id":"h1")", 12, 3},
        {"collect",
         [&] {
             return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string, int32_t>(
                 "collect_hopscotch", kNow, user, std::string("h1"), 2);
         },
         R"("id":"h1","index":2)", 12, 3},
        {"purchase", [&] { return Buy("h1", 2); }, R"("item_id":"dice","active_type":0,"num":2,"active_id":"h1")", 12,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player(Holding(12, 3, 100));
        failures.clear();
        std::shared_ptr<AbstractCommand> command = c.build();
        ASSERT_NE(command, nullptr);
        EXPECT_FALSE(command->NeedStash());
        EXPECT_FALSE(command->Auto());
        const size_t sent = server.Requests().size();
        // A hold names the nth request of its kind, counted from 1 over the whole test. The second
        // throw_dice case finds one earlier request of that name, so ofName becomes 2; a fixed 1
        // would miss it.
        int32_t ofName = 1;
        for (const auto& request : server.Requests()) ofName += request.name == *command->Name() ? 1 : 0;
        server.AddFault(GameServer::Fault(GameServer::FaultKind::Hold, ofName, *command->Name()));
        command->Execute();
        EXPECT_EQ(user->GetItemCountByItemId("dice"), c.dice) << "taken at once";
        EXPECT_EQ(user->GetItemCountByItemId("lucky"), c.lucky);
        // One held reply means the request has reached the server, so the last entry of Requests()
        // is this case's own.
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
        EXPECT_EQ(server.Requests().back().name, *command->Name());
        // Comparing the dumped text instead of JSON values pins the order of the keys too.
        EXPECT_EQ(server.Requests().back().parameters.dump(),
                  std::string(R"({"time":1000,"player_id":"p1",)") + c.request + "}");
        server.ReleaseHeld();
        ASSERT_TRUE(network->UntilAnswered(server, sent + 1));
        // failures.front() is evaluated only when the check fails, and then the list isn't empty.
        EXPECT_TRUE(failures.empty()) << failures.front();
    }

    // A throw on an event the design table lacks is answered as failed, with nothing taken or sent.
    Player(Holding(12, 3, 100));
    const Json before = Json(*user);
    const size_t sent = server.Requests().size();
    failures.clear();
    Throw("ghost", false, 0)->Execute();
    h.StepFrames(3);
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(server.Requests().size(), sent);
    EXPECT_EQ(Json(*user), before);
}

// A single throw adds the step and takes the ring size off once if the sum reaches it: 7 + 2 = 9
// gives 0, 7 + 12 = 19 gives 10. Ten dice reduce the step first: 20 mod 9 is 2, and 4 + 2 gives 6.
// The ring is the 9 levels already held, even if the reply lists only one.
TEST_F(HopscotchCommandsTest, ThePieceMovesRoundTheRingByTheLevelsHeldBeforeTheReply) {
    struct Case {
        const char* name;
        Json records;  // the player's records before
        bool ten;
        int32_t step;
        Json levels;  // the reply's "card_levels"
        int32_t index;
    };
    const Json nine = {{"h1", Record("h1", 7, 9)}};
    // Without a record the first step lands on tile 0, so the index is step - 1: a throw of 3
    // gives 2. Ten dice then wrap by the reply's own levels: step 8 on 3 tiles is 7 mod 3, which
    // is 1. With no tiles there is no remainder to take, and step 5 gives 4.
    const std::vector<Case> cases{
        {"2 from 7 of 9", nine, false, 2, {{"0", 1}}, 0},
        {"1 from 7 of 9", nine, false, 1, {{"8", 1}}, 8},
        // One subtraction, no modulo: a step past a whole ring is not reduced.
        {"12 from 7 of 9", nine, false, 12, Json::object(), 10},
        {"ten dice, 20 from 4 of 9", {{"h1", Record("h1", 4, 9)}}, true, 20, Json::object(), 6},
        {"ten dice, 27 from 7 of 9", nine, true, 27, Json::object(), 7},
        {"first throw of 3", Json::object(), false, 3, {{"2", 1}}, 2},
        {"ten dice, first, 1", Json::object(), true, 1, {{"0", 0}, {"1", 0}, {"2", 0}}, 0},
        {"ten dice, first, 7 on 3 tiles", Json::object(), true, 7, {{"0", 0}, {"1", 0}, {"2", 0}}, 0},
        {"ten dice, first, 8 on 3 tiles", Json::object(), true, 8, {{"0", 0}, {"1", 0}, {"2", 0}}, 1},
        // The remainder keeps the sign of step - 1.
        {"ten dice, first, 0 on 3 tiles", Json::object(), true, 0, {{"0", 0}, {"1", 0}, {"2", 0}}, -1},
        {"ten dice, first, no tiles", Json::object(), true, 5, Json::object(), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player(Holding(20, 1, 0, c.records));
        server.Reply(
            c.ten ? "throw_multi_dice" : "throw_dice",
            Json{{"step", c.step}, {"card_levels", c.levels}, {"star_point", 1}, {"multi_rewards", Json::object()}});
        Run(c.ten ? Multi("h1", 10) : Throw("h1", false, 0));
        ASSERT_NE(Board("h1"), nullptr);
        EXPECT_EQ(Board("h1")->CurrentIndex, c.index);
    }
    EXPECT_TRUE(failures.empty());
}

// Yields come as an array or as a string holding one, and both must read the same; the expired
// list mixes them. The hero under "heroes" is added to the player and also joins the result as "h
// 1", so the hero count guards against adding it twice.
TEST_F(HopscotchCommandsTest, AThrowReplyMergesTheTileLevelsAddsEachUnitOnceAndHandsOnItsResult) {
    Json record = Record("h1", 0, 3);
    // Unequal starting levels tell a merge from a replacement: the reply names only tile 2, and
    // tiles 0 and 1 must keep 2 and 1.
    record["card_levels"] = {{"0", 2}, {"1", 1}, {"2", 0}};
    Player(Holding(5, 0, 0, {{"h1", record}}));
    server.Reply("throw_dice", Json::parse(R"({"step": 2, "card_levels": {"2": 3}, "star_point": 9,
        "multi_rewards": {"0": 1, "1": 2}, "yield_result": "[[\"u\", [\"p-food\", 7]]]", "heroes": {"hi1": "h5"},
        "expired_yield_result": [[["u", ["p-food", 1]]], "[[\"u\", [\"p-food\", 2]], [\"u\", [\"p-food\", 3]]]"]})"));
    Run(Throw("h1", false, 0));
    const HopscotchData* board = Board("h1");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->CurrentIndex, 2);
    EXPECT_EQ(*board->CardLevelDictionary, (Dict<int32_t>{{"0", 2}, {"1", 1}, {"2", 3}})) << "only tile 2 rose";
    EXPECT_EQ(*board->MultiRewardDictionary, (Dict<int32_t>{{"0", 1}, {"1", 2}})) << "the prize states replaced";
    EXPECT_EQ(board->StarPoint, 9);
    EXPECT_EQ(user->Food, 7) << "the rewards gained once";
    ASSERT_TRUE(user->HeroDictionary);
    EXPECT_EQ(user->HeroDictionary->size(), 1u) << "the hero added by the command, not again by the gain";
    EXPECT_EQ(user->HeroDictionary->at("hi1")->BaseId, "h5");
    EXPECT_EQ(trace, (std::vector<std::string>{"Red", "Throw"}));
    ASSERT_EQ(thrown.size(), 1u);
    const ThrowDiceData& data = *thrown[0];
    EXPECT_EQ(data.Step, 2);
    EXPECT_EQ(data.GainStarPoint, 0) << "a single throw gains no star points of its own";
    ASSERT_NE(data.YieldResult, nullptr);
    EXPECT_EQ(ItemsOf(*data.YieldResult), (std::vector<std::string>{"u 7", "h 1"}));
    ASSERT_EQ(data.ExpiredYieldResult.size(), 2u);
    EXPECT_EQ(ItemsOf(*data.ExpiredYieldResult[0]), (std::vector<std::string>{"u 1"}));
    EXPECT_EQ(ItemsOf(*data.ExpiredYieldResult[1]), (std::vector<std::string>{"u 2", "u 3"}));

    // Ten dice keep the star points gained and carry no expired results.
    server.Reply("throw_multi_dice", Json::parse(R"({"step": 14, "card_levels": {}, "star_point": 20,
        "multi_rewards": {}, "gain_star_point": 11, "yield_result": [["u", ["p-food", 4]]]})"));
    // From tile 2, 14 mod 3 is 2, and 2 + 2 = 4 wraps once to 1. The empty level list leaves the
    // tiles as they were, and 4 food join the 7 gained before.
    Run(Multi("h1", 10));
    ASSERT_EQ(thrown.size(), 2u);
    EXPECT_EQ(thrown[1]->GainStarPoint, 11);
    EXPECT_EQ(thrown[1]->Step, 14);
    EXPECT_TRUE(thrown[1]->ExpiredYieldResult.empty());
    EXPECT_EQ(Board("h1")->CurrentIndex, 1) << "14 mod 3 from tile 2";
    EXPECT_EQ(*Board("h1")->CardLevelDictionary, (Dict<int32_t>{{"0", 2}, {"1", 1}, {"2", 3}}));
    EXPECT_EQ(user->Food, 11);
    EXPECT_TRUE(failures.empty());
}

// Holding the reply opens a gap between request and answer in which the design table disappears.
// The command must notice that before it changes anything, or the reply's food, stars or levels
// would be left in the record.
TEST_F(HopscotchCommandsTest, AThrowReplyForAnEventGoneFromTheDesignTableChangesNothing) {
    Player(Holding(5, 0, 0, {{"h1", Record("h1", 1, 3)}}));
    server.Reply("throw_dice", Json::parse(R"({"step": 1, "card_levels": {"2": 4}, "star_point": 9,
        "yield_result": [["u", ["p-food", 7]]]})"));
    server.AddFault(GameServer::Fault(GameServer::FaultKind::Hold, 1, "throw_dice"));
    const size_t sent = server.Requests().size();
    Throw("h1", false, 0)->Execute();
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    // Taken after the request has gone out, so the die already paid is part of the snapshot and
    // stays paid.
    const Json before = Json(*user);
    // A reload drops the table while the throw is on its way.
    GdsManager::IdHopscotchDictionary.reset();
    server.ReleaseHeld();
    ASSERT_TRUE(network->UntilAnswered(server, sent + 1));
    h.StepFrames(3);
    EXPECT_EQ(failures, (std::vector<std::string>{"throw_dice -1"}));
    EXPECT_EQ(Json(*user), before) << "never half applied";
    EXPECT_TRUE(thrown.empty());
}

TEST_F(HopscotchCommandsTest, CreateReplacesTheRecordAndCollectUpdatesOrAddsOne) {
    Player(Holding(0, 0, 0, {{"h1", Record("h1", 4, 9, 5)}}));
    server.Reply("create_hopscotch", Json::parse(R"({"hopscotch": {"id": "h1", "card_levels": {"0": 1},
        "current_index": -1, "next_refresh_time": 7200}})"));
    Run(std::make_shared<CreateHopscotchCommand>(kNow, user, "h1"));
    ASSERT_NE(Board("h1"), nullptr);
    // Comparing the whole record shows that fields the reply leaves out fall back to defaults: the
    // 5 purchases held before become 0.
    EXPECT_EQ(Json(*Board("h1")), Json::parse(R"({"id": "h1", "multi_rewards": {}, "card_levels": {"0": 1},
        "current_index": -1, "current_star_yield_level": 0, "star_point": 0, "item_buy_times": 0,
        "next_refresh_time": 7200})"))
        << "replaced whole";

    const Json collect = Json::parse(R"({"remain_star_point": 4, "current_star_yield_level": 1,
        "multi_rewards": {"0": 1}, "yield_result": [["u", ["p-food", 6]]]})");
    server.Reply("collect_hopscotch", collect);
    Run(std::make_shared<CollectHopscotchCommand>(kNow, user, "h1", 0));
    EXPECT_EQ(Board("h1")->StarPoint, 4);
    EXPECT_EQ(Board("h1")->CurrentStarYieldLevel, 1);
    EXPECT_EQ(*Board("h1")->MultiRewardDictionary, (Dict<int32_t>{{"0", 1}}));
    EXPECT_EQ(*Board("h1")->CardLevelDictionary, (Dict<int32_t>{{"0", 1}})) << "the tiles untouched";
    EXPECT_EQ(user->Food, 6);

    // An event without a record gets one holding the star points and prize states only.
    Run(std::make_shared<CollectHopscotchCommand>(kNow, user, "bare", 0));
    ASSERT_NE(Board("bare"), nullptr);
    EXPECT_EQ(Board("bare")->StarPoint, 4);
    EXPECT_EQ(Board("bare")->CurrentStarYieldLevel, 0);
    EXPECT_EQ(*Board("bare")->MultiRewardDictionary, (Dict<int32_t>{{"0", 1}}));
    EXPECT_TRUE(Board("bare")->CardLevelDictionary->empty());
    EXPECT_EQ(user->Food, 12);
    EXPECT_EQ(trace, (std::vector<std::string>{"Created", "Red", "Collected", "Red", "Collected"}));
    EXPECT_TRUE(failures.empty());
}

// The ladder of h1 is 10, 20, 30, 40. Each die pays the place given by the number bought before
// it, and past the end the last price repeats: after 6, three more cost 40 each. The command
// changes food and count itself, so a refusal gives nothing back.
TEST_F(HopscotchCommandsTest, APurchasePaysEachDieItsPlaceOnTheLadderAndKeepsThePriceWhenRefused) {
    struct Case {
        const char* id;
        int32_t bought;  // ItemBuyTimes before
        int32_t number;
        int32_t price;  // the price shown and paid
    };
    const std::vector<Case> cases{
        {"h1", 0, 2, 30},                      // 10 + 20
        {"h1", 2, 2, 70},                      // 30 + 40
        {"h1", 6, 3, 120},                     // the last price three times
        {"h1", 3, 1, 40},                      // the last place exactly
        {"h1", 0, 0, 0},   {"bare", 0, 3, 0},  // an empty ladder prices nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.bought) + " + " + std::to_string(c.number));
        EXPECT_EQ(Hopscotch::DicePrice(*GdsManager::IdHopscotchDictionary->Item(c.id), c.bought, c.number), c.price);
        Player(Holding(0, 0, 500, {{c.id, Record(c.id, 0, 3, c.bought)}}));
        server.Reply("buy_active_item", Json{{"yield_result", Json::parse(R"([["u", ["i-dice", 1]]])")}});
        trace.clear();
        Run(Buy(c.id, c.number));
        EXPECT_EQ(user->Food, 500 - c.price);
        EXPECT_EQ(Board(c.id)->ItemBuyTimes, c.bought + c.number);
        EXPECT_EQ(user->GetItemCountByItemId("dice"), 1) << "the reply's dice gained";
        // The 1 counts items in the result, not dice, and doesn't follow the number bought.
        EXPECT_EQ(trace, (std::vector<std::string>{"Bought 1"}));
    }

    // The server refuses: the price and the count stay as the local change left them.
    Player(Holding(0, 0, 500, {{"h1", Record("h1", 0, 3, 1)}}));
    server.Reply("buy_active_item", Json{{"status", 7}});
    failures.clear();
    // With one die bought before, two more cost 20 + 30 = 50 and the count goes from 1 to 3. The
    // reply's status 7 becomes the failure code.
    Run(Buy("h1", 2));
    EXPECT_EQ(failures, (std::vector<std::string>{"buy_active_item 7"}));
    EXPECT_EQ(user->Food, 450);
    EXPECT_EQ(Board("h1")->ItemBuyTimes, 3);
    EXPECT_EQ(user->GetItemCountByItemId("dice"), 0);
}
