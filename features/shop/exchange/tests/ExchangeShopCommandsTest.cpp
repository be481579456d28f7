// The exchange shops' commands against the loopback game server over the real websocket transport: the exchange
// check with its local payment as one table, the exchange reply with its units and hand-over through the real
// response rows, the stash rebuild, the fetch and the paid refresh, and the jade exchange.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/shop/exchange/ExchangeShopCommands.h"
#include "gamedata/rules/Cost.h"
#include "player/UserData.h"
#include "player/records/OfferRecords.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/respond/PurchaseRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace {

using respond_test::Json;
using respond_test::Kind;
using testsupport::GameServer;
using V = ViewRespondListener;
using namespace std::chrono_literals;

// The time given to each command. It comes back as "time" in the expected request texts, and
// equals the player's update_time.
constexpr int64_t kExchangeNow = 1000;

// Shop "s1": slot 1 sells "g1" (10 potions for 2 coins) with 2 exchanges left, slot 2 "g1" with 1 left, slot 3
// "g2" (a potion for 3 food) sold out.
Json ExchangePlayer(int32_t coins, int32_t food = 0) {
    Json player = Json::parse(R"({"id": "p1", "update_time": 1000, "exchange_shops": {"s1": {"id": "s1",
        "cycle_refresh_time": 500, "shop_items": {"1": 2, "2": 1, "3": 0}, "order_ids": {"1": "g1", "2": "g1",
        "3": "g2"}, "refresh_times": 1}}, "channel_jade": {"free": 10, "google": 3},
        "channel_gem": {"free": 1, "google": 2}})");
    player["food"] = food;
    // With no coins the player has no "items" entry at all, so a case with 0 coins also covers a
    // player without an item list.
    if (coins > 0) player["items"] = Json{{"coin", Json{{"id", "coin"}, {"num", coins}}}};
    return player;
}

// Gives each test a player, a small set of design rows and a loopback server, and collects the
// failures the commands raise. A test sets the player first, since a command is created for the
// current user, then executes the command and compares the user's record with the requests the
// server received.
class ExchangeShopCommandsTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        // The catalogue is shared by the whole process, so it is emptied before the commands are
        // registered and again in TearDown; no other test's commands can be created here, nor
        // these elsewhere.
        CommandCatalogue::Clear();
        RegisterExchangeShopCommands();
        // Builds a goods row from its price and its goods, both given as JSON text; the other
        // columns are the same for each row.
        const auto shopItem = [](const char* id, const char* price, const char* goods) {
            return Json{{"id", id},
                        {"name", id},
                        {"display_name", std::string("shop_") + id},
                        {"icon", ""},
                        {"type", 1},
                        {"desc", ""},
                        {"order", 1},
                        {"is_exchange_item", true},
                        {"input", Json::parse(price)},
                        {"output", Json::parse(goods)},
                        {"discount_display", ""}};
        };
        data.Add("ShopItem", shopItem("g1", R"([["c", ["i-coin", 2]]])", R"([[0, 0, ["u", ["i-potion", 10]]]])"));
        data.Add("ShopItem", shopItem("g2", R"([["c", ["p-food", 3]]])", R"([[0, 0, ["u", ["i-potion", 1]]]])"));
        data.Add("Item", testsupport::ItemRow("coin"));
        data.Add("Item", testsupport::ItemRow("potion"));
        data.AddHeroBasics();
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("h5", 3, "0"));
        data.Add("Troop", testsupport::PlayerDesignData::TroopRow("t3", 2, 3));
        // Loaded only after the last row has been added.
        data.Load();
        heardSuccess = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
                if (kind == Kind::Response) replies.push_back({c.Name().value_or("?"), info});
            });
        // A failure of either kind, local or from the reply, is kept as the command's name and
        // code, such as "exchange_item 120".
        heardFailure = AbstractCommand::ExecuteFailEvent.Subscribe([this](AbstractCommand& c, Kind, int32_t code) {
            failures.push_back(c.Name().value_or("?") + " " + std::to_string(code));
        });
    }
    void TearDown() override {
        // The handlers capture this fixture, so they are unsubscribed before the rest is torn
        // down.
        heardSuccess.Reset();
        heardFailure.Reset();
        CommandCatalogue::Clear();
        RespondServerFixture::TearDown();
    }
    void Player(const Json& json) {
        // The local user and the global instance are the same object, so a change made through
        // either one is seen by the checks.
        user = UserData::GetUserDataFromJson(json.dump());
        UserDataUpdateManager::UserDataInstance = user;
    }
    // The argument types are spelled out so that the literals travel as std::string and the
    // numbers as int32_t, in the order time, player, shop, goods, slot, count.
    std::shared_ptr<AbstractCommand> Exchange(const char* item, int32_t index, int32_t num) {
        return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string, std::string, int32_t, int32_t>(
            "exchange_item", kExchangeNow, user, std::string("s1"), std::string(item), index, num);
    }
    // Executes the command and, when it was sent, runs until its reply is handled.
    void Run(const std::shared_ptr<AbstractCommand>& command) {
        const size_t before = server.Requests().size();
        command->Execute();
        // A refused command sends nothing, so there is no reply to wait for. The list must be
        // empty on entry: a failure left from an earlier run would end this one before its reply
        // is handled, which is why looping tests clear it for each case.
        if (!failures.empty()) {
            h.StepFrames(3);
            return;
        }
        // Waits for one answer more than there were requests before, so earlier traffic does not
        // satisfy it.
        ASSERT_TRUE(network->UntilAnswered(server, before + 1));
        h.StepFrames(3);
    }
    int32_t Left(int32_t index) const { return ExchangeShop::ExchangesLeft(*user, "s1", index); }

    struct Reply {
        std::string name;
        CommandChangeInfo info;
    };
    testsupport::PlayerDesignData data;
    std::vector<Reply> replies;
    std::vector<std::string> failures;
    Event<AbstractCommand&, Kind, const CommandChangeInfo&>::Subscription heardSuccess;
    Event<AbstractCommand&, Kind, int32_t>::Subscription heardFailure;
};

}  // namespace

// Runs each case on a fresh player and checks the payment between Execute and the reply. With "g1"
// at 2 coins, two exchanges out of 5 coins leave 1, while two out of 3 coins are refused and leave
// all 3. A refused case must leave coins, food, slot and request count untouched.
TEST_F(ExchangeShopCommandsTest, AnExchangeOutsideTheSlotsExchangesLeftOrItsPriceIsRefusedWithNothingPaidOrSent) {
    struct Case {
        const char* what;
        const char* item;
        int32_t index;
        int32_t num;
        int32_t coins;
        int32_t code;       // 0: passes and is sent
        int32_t coinsLeft;  // after the local payment
    };
    const std::vector<Case> cases{
        {"both left, paid for both", "g1", 1, 2, 5, 0, 1},
        {"one of two", "g1", 1, 1, 2, 0, 0},
        {"a count of 0", "g1", 1, 0, 5, 120, 5},
        {"a negative count", "g1", 1, -1, 5, 120, 5},
        {"more than are left", "g1", 1, 3, 9, 120, 9},
        {"sold out", "g2", 3, 1, 9, 120, 9},
        {"no such slot", "g1", 7, 1, 9, 120, 9},
        // The cost check's own code for an item count short.
        {"too few coins for the count", "g1", 1, 2, 3, 120, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case holds 9 food, enough for the 3 that "g2" costs, so the sold-out case can only
        // fail on its empty slot and not on its price.
        Player(ExchangePlayer(c.coins, 9));
        failures.clear();
        const size_t sent = server.Requests().size();
        // Held at the server, so that the local payment is seen before the reply.
        int32_t ofName = 1;
        // The fault is aimed at the n-th request of this name, and the server's list grows over
        // the loop. The first case that is sent is therefore held as number 1 and the second as
        // number 2.
        for (const auto& request : server.Requests()) ofName += request.name == "exchange_item" ? 1 : 0;
        server.AddFault(GameServer::Fault(GameServer::FaultKind::Hold, ofName, "exchange_item"));
        auto command = Exchange(c.item, c.index, c.num);
        ASSERT_TRUE(command);
        EXPECT_TRUE(command->NeedStash());
        // Executed directly and not through Run, which would wait for a reply that is being held
        // back.
        command->Execute();
        EXPECT_EQ(user->GetItemCountByItemId("coin"), c.coinsLeft);
        EXPECT_EQ(user->Food, 9);
        if (c.code != 0) {
            EXPECT_EQ(failures, (std::vector<std::string>{"exchange_item " + std::to_string(c.code)}));
            // A few frames pass before counting, so that a request queued by mistake would have
            // had time to go out.
            h.StepFrames(3);
            EXPECT_EQ(server.Requests().size(), sent) << "nothing sent";
            EXPECT_EQ(Left(1), 2);
            continue;
        }
        EXPECT_TRUE(failures.empty());
        // A held count of 1 shows that the request has arrived while its reply is still
        // outstanding.
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
        // Compared as text, so the order of the parameters is checked along with their values.
        EXPECT_EQ(server.Requests().back().parameters.dump(),
                  R"({"time":1000,"player_id":"p1","shop_id":"s1","index":1,"item_id":"g1","num":)" +
                      std::to_string(c.num) + "}");
        server.ReleaseHeld();
        ASSERT_TRUE(network->UntilAnswered(server, sent + 1));
        h.StepFrames(2);
        EXPECT_EQ(Left(1), 2 - c.num) << "the reply lowers the slot by the count";
    }
}

// Follows one exchange from the reply to the page event: the slot's last exchange is used, the
// units join the player's dictionaries and the listener passes on the combined rewards. It then
// tries the same slot again.
TEST_F(ExchangeShopCommandsTest, TheLastExchangeEmptiesTheSlotAddsTheUnitsAndHandsOnTheRewardsWithTheSlotIndex) {
    RespondRoutes::Clear();
    RegisterPurchaseRespondRoutes();
    // The listener must be in the scene and have had a step before the command runs, as it raises
    // the event that the test subscribes to.
    h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
    h.Step();
    std::vector<Json> heard;
    auto success = V::ExchangeShopEventSuccess.Subscribe([&](const Json& map) { heard.push_back(map); });

    Player(ExchangePlayer(2));
    // Units come beside the yield result, as a map from the new unit's id to its base id, so two
    // heroes of the same base stay two entries.
    server.Reply("exchange_item", Json{{"yield_result", R"([["u", ["i-potion", 10]]])"},
                                       {"heroes", {{"hi1", "h5"}, {"hi2", "h5"}}},
                                       {"troops", {{"ti1", "t3"}}}});
    Run(Exchange("g1", 2, 1));
    ASSERT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(Left(2), 0);
    EXPECT_EQ(user->GetItemCountByItemId("coin"), 0);
    EXPECT_EQ(user->GetItemCountByItemId("potion"), 10) << "the rewards gained once";
    ASSERT_TRUE(user->HeroDictionary && user->TroopDictionary);
    EXPECT_EQ(user->HeroDictionary->size(), 2u);
    EXPECT_EQ(user->HeroDictionary->at("hi2")->BaseId, "h5");
    EXPECT_EQ(user->TroopDictionary->at("ti1")->BaseId, "t3");
    ASSERT_EQ(heard.size(), 1u);
    // Each unit is appended to the yield as its own entry of 1, so the two "h5" heroes are not
    // merged into a count of 2. Under "item_id" the event carries the slot index, 2, and not the
    // goods id "g1".
    EXPECT_EQ(heard[0], Json::parse(R"({"yield": [["u", ["i-potion", 10]], ["h", ["h5", 1]], ["h", ["h5", 1]],
        ["t", ["t3", 1]]], "shop_id": "s1", "item_id": 2})"));

    // The slot is empty now: a further exchange is refused locally and sends nothing.
    const size_t sent = server.Requests().size();
    // The player is written to JSON and read back, so the emptied slot also has to survive that
    // round trip. The 2 coins added next cover the price, which leaves the empty slot as the only
    // ground for refusal.
    Player(Json(*user));
    user->AddItem("coin", 2);
    Run(Exchange("g1", 2, 1));
    EXPECT_EQ(failures, (std::vector<std::string>{"exchange_item 120"}));
    EXPECT_EQ(server.Requests().size(), sent);
    EXPECT_EQ(user->GetItemCountByItemId("coin"), 2);
    EXPECT_EQ(heard.size(), 1u);
    success.Reset();
    RespondRoutes::Clear();
    V::ResetStaticFields();
}

// Rebuilding and checking are separate steps. A well-formed request gives a command even when its
// count is too high, and the result code then reports it: 2 of the 2 left gives 0, 3 gives 120. A
// malformed request gives no command at all.
TEST_F(ExchangeShopCommandsTest, AStashedExchangeIsRebuiltFromItsRequestAndItsCountCheckedAgain) {
    Player(ExchangePlayer(9));
    // The second element of the request data holds the parameters, the part from which the command
    // is rebuilt.
    const Json request = Exchange("g1", 1, 2)->RequestData()[1];
    auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, "exchange_item", request);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->Time, 1000);
    EXPECT_EQ(rebuilt->RequestData()[1], request);
    EXPECT_EQ(rebuilt->GetResultCode(), 0);

    Json tooMany = request;
    tooMany["num"] = 3;
    auto refused = AbstractUserCommand::GetCommandFromStringFunc(user, "exchange_item", tooMany);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->GetResultCode(), 120);

    // In turn: the count is missing, the shop id is a number, the slot index is a string, and the
    // count exceeds the int32_t maximum of 2147483647.
    for (const char* broken : {R"({"time": 1, "shop_id": "s1", "item_id": "g1", "index": 1})",
                               R"({"time": 1, "shop_id": 4, "item_id": "g1", "index": 1, "num": 1})",
                               R"({"time": 1, "shop_id": "s1", "item_id": "g1", "index": "1", "num": 1})",
                               R"({"time": 1, "shop_id": "s1", "item_id": "g1", "index": 1, "num": 9999999999})"})
        EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "exchange_item", Json::parse(broken)))
            << broken;
}

// Sends the same command as a free fetch, as a paid refresh and as one the server refuses. Success
// and refusal events go into one trace, so an extra or wrong event shows up as well as a missing
// one.
TEST_F(ExchangeShopCommandsTest, AFetchPaysNothingAPaidRefreshPaysOnceAndEitherStoresTheServersRecord) {
    RespondRoutes::Clear();
    RegisterPurchaseRespondRoutes();
    h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
    h.Step();
    std::vector<std::string> trace;
    auto refreshed = V::ExchangeShopRefreshEventSuccess.Subscribe([&](const std::shared_ptr<ExchangeShopData>& shop) {
        trace.push_back("refreshed " + shop->Id + " " + std::to_string(shop->RefreshTimes));
    });
    auto refused = V::ExchangeShopRefreshEventFail.Subscribe([&](const std::string& text) { trace.push_back(text); });
    // Holds slot 1 only, while the player starts with three slots; a merge instead of a
    // replacement would leave slots 2 and 3 behind and fail the comparison.
    const Json record = Json::parse(R"({"id": "s1", "cycle_refresh_time": 4600, "shop_items": {"1": 5},
        "is_refresh": true, "order_ids": {"1": "g2"}, "refresh_times": 2})");
    // The cost is null for a fetch; only a refresh by the player brings a price.
    const auto refresh = [&](bool bySelf, std::shared_ptr<Cost> cost) {
        return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string, bool, std::shared_ptr<Cost>>(
            "refresh_exchange_shop", kExchangeNow, user, std::string("s1"), bySelf, std::move(cost));
    };

    Player(ExchangePlayer(0));
    server.Reply("refresh_exchange_shop", Json{{"shop_data", record}});
    auto fetch = refresh(false, nullptr);
    EXPECT_FALSE(fetch->NeedStash());
    Run(fetch);
    EXPECT_EQ(server.Requests().back().parameters.dump(),
              R"({"time":1000,"player_id":"p1","shop_id":"s1","by_self":false})");
    // One free gem and two paid ones make the 3 held at the start.
    EXPECT_EQ(user->GetGem(), 3) << "a fetch pays nothing";
    EXPECT_EQ(Json(user->ExchangeShopDictionary->at("s1")), record) << "replaced whole";
    EXPECT_EQ(trace, (std::vector<std::string>{"refreshed s1 2"}));

    // A paid refresh pays its price once, for a new shop record too.
    Player(ExchangePlayer(0));
    // With the dictionary emptied, the reply has to create the shop's record instead of
    // overwriting one. The reply set for the fetch answers this request too, hence the refresh
    // count of 2 again, and the price of 2 out of 3 gems leaves 1.
    user->ExchangeShopDictionary->clear();
    Run(refresh(true, std::make_shared<Cost>(Json::parse(R"([["c", ["p-gem", 2]]])"))));
    EXPECT_EQ(server.Requests().back().parameters["by_self"], true);
    EXPECT_EQ(user->GetGem(), 1);
    EXPECT_EQ(user->ExchangeShopDictionary->at("s1").RefreshTimes, 2);

    // A refusal by the server keeps the record and hands on the error text.
    server.Reply("refresh_exchange_shop", Json{{"status", 130}});
    trace.clear();
    Run(refresh(false, nullptr));
    ASSERT_EQ(trace.size(), 1u);
    // The error text itself is not pinned down, only that the single event heard was not a
    // success.
    EXPECT_EQ(trace[0].rfind("refreshed", 0), std::string::npos) << trace[0];
    EXPECT_EQ(user->ExchangeShopDictionary->at("s1").RefreshTimes, 2);
    refreshed.Reset();
    refused.Reset();
    RespondRoutes::Clear();
    V::ResetStaticFields();
}

// Each case starts from the same wallets and states what must remain. Changing 5 jade takes the 3
// paid and 2 of the 10 free, leaving 0 and 8, and raises the paid gems from 2 to 7. The limit is
// the total of 13: that amount empties both parts, while 14, 0 and a negative amount are refused
// with 1300.
TEST_F(ExchangeShopCommandsTest, JadeBecomesAsManyPaidGemsTheWalletsPaidPartSpentFirst) {
    struct Case {
        int32_t jade;
        int32_t code;
        int32_t paidJade, freeJade, paidGems;
    };
    // 3 paid and 10 free jade, 2 paid gems held.
    for (const Case& c : {Case{5, 0, 0, 8, 7}, Case{2, 0, 1, 10, 4}, Case{13, 0, 0, 0, 15}, Case{0, 1300, 3, 10, 2},
                          Case{-4, 1300, 3, 10, 2}, Case{14, 1300, 3, 10, 2}}) {
        SCOPED_TRACE(c.jade);
        Player(ExchangePlayer(0));
        // Needed before Run, which takes any failure already listed as a refusal of the current
        // command.
        failures.clear();
        const size_t sent = server.Requests().size();
        auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, int32_t>("jade_to_gem", kExchangeNow,
                                                                                         user, c.jade);
        EXPECT_FALSE(command->NeedStash());
        Run(command);
        // The Android field is what the player's JSON calls "google", the channel also named in
        // the request.
        EXPECT_EQ(user->ChannelJade->Android, c.paidJade);
        EXPECT_EQ(user->ChannelJade->Free, c.freeJade);
        EXPECT_EQ(user->ChannelGem->Android, c.paidGems);
        // The free gem is checked in each case because the exchange adds to the paid part only,
        // even when free jade was spent.
        EXPECT_EQ(user->ChannelGem->Free, 1);
        if (c.code) {
            EXPECT_EQ(failures, (std::vector<std::string>{"jade_to_gem 1300"}));
            EXPECT_EQ(server.Requests().size(), sent);
        } else {
            EXPECT_TRUE(failures.empty());
            EXPECT_EQ(server.Requests().back().parameters.dump(),
                      R"({"time":1000,"player_id":"p1","jade":)" + std::to_string(c.jade) + R"(,"channel":"google"})");
        }
    }
}
