// The gem deal commands against the loopback game server over the real websocket transport: the price check, the
// reply's purchase count, payment and grants, a price spent elsewhere before the reply, the flag commands on
// current and rotated deals, and the stash rebuilds.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/shop/gemdeal/GemDealCommands.h"
#include "features/shop/gemdeal/GemDealRegistration.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "player/UserData.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace gem_deal_commands_test {
namespace {

using respond_test::Json;
using respond_test::Kind;
using testsupport::GameServer;
using testsupport::PlayerDesignData;
using namespace std::chrono_literals;

// Set "s1" runs "d1" (10 gems, stock 3) then "d2"; set "s2" runs the free deal "free".
Json DealPlayer(int32_t gems, const std::string& current = "d1", int32_t remain = 2) {
    // Both sets start held and unseen, so either flag command has something to clear. "s1" is
    // added apart because its current deal and purchases left vary by test, while "s2" stays the
    // same.
    Json player = Json::parse(R"({"id": "p1", "update_time": 1000, "gem_deal_sets": {
        "s2": {"id": "s2", "gem_deal_id": "free", "start_time": 0, "remain_purchase_times": 1,
               "hold_icon_state": true, "is_hint": false}}})");
    player["gem_deal_sets"]["s1"] = Json{{"id", "s1"},
                                         {"gem_deal_id", current},
                                         {"start_time", 0},
                                         {"remain_purchase_times", remain},
                                         {"hold_icon_state", true},
                                         {"is_hint", false}};
    player["channel_gem"] = Json{{"free", gems}};
    return player;
}

// Drives commands through the real network and keeps what they announce: replies with their change
// information, and failures as "name code" strings. Both lists grow until a test clears them.
class GemDealCommandsTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        // The catalogue is static, so it is emptied before registering and again in TearDown. Each
        // test then starts with the gem deal commands alone.
        CommandCatalogue::Clear();
        RegisterGemDealCommands();
        data.Add("GemDeal", PlayerDesignData::GemDealRow("d1", 100, 3));
        data.Add("GemDeal", PlayerDesignData::GemDealRow("d2", 100, 3));
        // An empty price list is what makes this deal free; its other fields stay those of an
        // ordinary row.
        Json free = PlayerDesignData::GemDealRow("free", 100, 1);
        free["price"] = Json::array();
        data.Add("GemDeal", free);
        data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("s1", {"d1", "d2"}, 10, false));
        data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("s2", {"free"}, 10, false));
        // Hero "h5" and troop "t3" exist for the replies that grant them by base id.
        data.AddHeroBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("h5", 3, "0"));
        data.Add("Troop", PlayerDesignData::TroopRow("t3", 2, 3));
        // The load follows the last added row and comes before a test builds its player from JSON.
        data.Load();
        // The success event carries a kind, and only responses are kept. One answered command
        // therefore adds one entry here.
        heardSuccess = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
                if (kind == Kind::Response) replies.push_back({c.Name().value_or("?"), info});
            });
        heardFailure = AbstractCommand::ExecuteFailEvent.Subscribe([this](AbstractCommand& c, Kind, int32_t code) {
            failures.push_back(c.Name().value_or("?") + " " + std::to_string(code));
        });
    }
    void TearDown() override {
        // The handlers capture this fixture, so they are dropped before it is torn down.
        heardSuccess.Reset();
        heardFailure.Reset();
        CommandCatalogue::Clear();
        RespondServerFixture::TearDown();
    }
    // The test and the global instance share one player object, so a change made through either is
    // visible in the assertions on user.
    void Player(const Json& json) {
        user = UserData::GetUserDataFromJson(json.dump());
        UserDataUpdateManager::UserDataInstance = user;
    }
    // The id must name one of the player's sets, since the lookup is dereferenced without a check.
    const GemDealSet& Set(const char* id) const { return *user->GemDealSets->get(id); }

    struct Reply {
        std::string name;
        CommandChangeInfo info;
    };
    PlayerDesignData data;
    std::vector<Reply> replies;
    std::vector<std::string> failures;
    Event<AbstractCommand&, Kind, const CommandChangeInfo&>::Subscription heardSuccess;
    Event<AbstractCommand&, Kind, int32_t>::Subscription heardFailure;
};

}  // namespace

// With a price of 10, 12 gems stay 12 while the reply is held and become 2 after it. 9 gems fail
// before any request leaves, and the free deal goes out with a balance of 0.
TEST_F(GemDealCommandsTest, ThePriceIsCheckedLocallyAndPaidOnlyWithTheReply) {
    struct Case {
        const char* what;
        const char* set;
        const char* deal;
        int32_t gems;
        bool sent;
        int32_t gemsBeforeReply;
        int32_t gemsAfter;
    };
    int32_t buys = 0;  // the faults count the buys the server receives
    for (const Case& c :
         {Case{"enough gems", "s1", "d1", 12, true, 12, 2}, Case{"too few gems", "s1", "d1", 9, false, 9, 9},
          Case{"a free deal with none", "s2", "free", 0, true, 0, 0}}) {
        SCOPED_TRACE(c.what);
        Player(DealPlayer(c.gems));
        replies.clear();
        failures.clear();
        // The fault is addressed by the ordinal of the buy the server receives. The first case
        // holds buy 1; the refused case sends nothing and must not advance the count, so the free
        // deal holds buy 2.
        if (c.sent) server.AddFault({GameServer::FaultKind::Hold, ++buys, "buy_gem_deal"});
        const size_t before = server.Requests().size();
        auto command = std::make_shared<BuyGemDealCommand>(1000, user, c.set, c.deal);
        command->Execute();
        // A local refusal still reports through the failure event, with a code other than 0, and
        // the server's request count stays where it was.
        if (!c.sent) {
            h.StepFrames(3);
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_NE(failures[0], "buy_gem_deal 0");
            EXPECT_EQ(server.Requests().size(), before);
            EXPECT_EQ(user->GetGem(), c.gemsAfter);
            continue;
        }
        // Once the server holds the request, the command has been sent but cannot have been
        // answered, which is the moment to read the unpaid balance.
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
        // The dumped strings are compared, so the order of the parameters is checked along with
        // their values.
        EXPECT_EQ(
            server.Requests().back().parameters.dump(),
            Json({{"time", 1000}, {"player_id", "p1"}, {"gem_deal_set_id", c.set}, {"gem_deal_id", c.deal}}).dump());
        EXPECT_EQ(user->GetGem(), c.gemsBeforeReply) << "nothing is paid before the reply";
        server.ReleaseHeld();
        // An empty pending list means the reply has arrived; the two frames after it let its
        // effects run before the balance is read.
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(2);
        EXPECT_EQ(user->GetGem(), c.gemsAfter);
        EXPECT_TRUE(failures.empty());
    }
}

// The set starts with 2 purchases left and 20 gems. A reply for the current deal leaves 1 purchase
// and 10 gems. If the set has moved on to "d2", the price and the rewards still apply, but the new
// deal keeps its 2 purchases.
TEST_F(GemDealCommandsTest, TheReplyCountsAPurchaseOnlyOfTheCurrentDealAndGrantsItsRewardsHeroesAndTroops) {
    struct Case {
        const char* what;
        const char* current;  // the set's deal when the reply arrives
        Json reply;
        int32_t remainAfter;
        int32_t gemsAfter;
        size_t heroes;
        size_t troops;
        std::vector<std::string> shown;  // the kinds of the change information's items
    };
    const Json food = Json{{"yield_result", R"([["u", ["p-food", 50]]])"}};
    Json twoHeroes = food;
    // Two new ids share one base hero, so the player gains two separate heroes and the change
    // information lists "h5" twice, not once with a count.
    twoHeroes["heroes"] = Json{{"n1", "h5"}, {"n2", "h5"}};
    twoHeroes["troops"] = Json{{"n3", "t3"}};
    const std::vector<Case> cases{
        {"yield only", "d1", food, 1, 10, 0, 0, {"reward"}},
        {"two heroes and a troop", "d1", twoHeroes, 1, 10, 2, 1, {"reward", "hero h5", "hero h5", "troop t3"}},
        {"the deal rotated meanwhile", "d2", food, 2, 10, 0, 0, {"reward"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player(DealPlayer(20, c.current));
        replies.clear();
        // Each case builds a new player, so the starting food is read again per case.
        const int64_t food0 = user->Food;
        server.Reply("buy_gem_deal", c.reply);
        Send(std::make_shared<BuyGemDealCommand>(1000, user, "s1", "d1"));
        EXPECT_EQ(Set("s1").RemainPurchaseTimes, c.remainAfter);
        EXPECT_EQ(user->GetGem(), c.gemsAfter) << "the price is paid once";
        EXPECT_EQ(user->Food, food0 + 50);
        // The hero and troop dictionaries may be null when nothing was granted, and null counts as
        // zero here.
        EXPECT_EQ(user->HeroDictionary ? user->HeroDictionary->size() : 0u, c.heroes);
        if (c.heroes) {
            EXPECT_EQ(user->HeroDictionary->at("n2")->BaseId, "h5");
        }
        EXPECT_EQ(user->TroopDictionary ? user->TroopDictionary->size() : 0u, c.troops);
        ASSERT_EQ(replies.size(), 1u);
        auto result = replies[0].info.As<YieldResult>();
        ASSERT_TRUE(result);
        std::vector<std::string> shown;
        // The items are sorted by their dynamic type, and the whole list is compared. This fixes
        // the order too: yield first, then heroes, then troops.
        for (const auto& item : result->Items) {
            if (const auto* hero = dynamic_cast<const YieldItemHero*>(item.get()))
                shown.push_back("hero " + hero->BaseId.value_or(""));
            else if (const auto* troop = dynamic_cast<const YieldItemTroop*>(item.get()))
                shown.push_back("troop " + troop->BaseId.value_or(""));
            else
                shown.push_back("reward");
        }
        EXPECT_EQ(shown, c.shown);
    }
}

// The local check passes with 10 gems for a price of 10. Spending 6 during the wait leaves 4, so
// the reply takes those 4 and the balance stops at 0, never below. The purchase still counts, from
// 2 to 1, and is reported as a success.
TEST_F(GemDealCommandsTest, AReplyForGemsSpentElsewhereMeanwhileSpendsWhatIsHeldAndLogsIt) {
    Player(DealPlayer(10));
    server.AddFault({GameServer::FaultKind::Hold, 1, "buy_gem_deal"});
    auto command = std::make_shared<BuyGemDealCommand>(1000, user, "s1", "d1");
    command->Execute();
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    user->ConsumeGem(6, PlatformType::Android);
    // Capturing starts after the gems are spent elsewhere and before the reply is released, so the
    // single warning belongs to the reply.
    testsupport::LogCapture log;
    server.ReleaseHeld();
    ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
    h.StepFrames(2);
    EXPECT_EQ(user->GetGem(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "buy_gem_deal s1-d1"));
    EXPECT_EQ(Set("s1").RemainPurchaseTimes, 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(failures.empty());
}

// A set's flag changes only if the deal named for it is the one it is running, so an old map
// cannot clear the flag of a deal that has since rotated in.
TEST_F(GemDealCommandsTest, TheFlagCommandsClearOnlySetsStillRunningTheNamedDealAtOnce) {
    Player(DealPlayer(0));
    Dict<std::string> ids;
    ids.insert_or_assign("s1", std::string("d2"));  // s1 runs d1: a map built before a rotation
    ids.insert_or_assign("s2", std::string("free"));
    server.AddFault({GameServer::FaultKind::Hold, 1, "set_gem_deal_hold"});
    std::make_shared<SetGemDealHoldCommand>(1000, user, ids)->Execute();
    // No frame has run since Execute, so these flags show the command's immediate local effect.
    EXPECT_TRUE(Set("s1").HoldIconState);
    EXPECT_FALSE(Set("s2").HoldIconState) << "cleared before the reply";
    EXPECT_FALSE(Set("s2").IsRedPoint);
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    server.ReleaseHeld();
    ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));

    // The map now names the running deal of both sets, so the hint applies to both.
    ids.insert_or_assign("s1", std::string("d1"));
    auto hint = std::make_shared<GemDealRedPointCommand>(1000, user, ids);
    // Unlike the purchase, whose NeedStash is true, the hint is not kept for a later resend.
    EXPECT_FALSE(hint->NeedStash());
    Send(hint);
    // Sending the hint turns IsRedPoint from false to true, so true marks a set already seen, not
    // one whose point is lit.
    EXPECT_TRUE(Set("s1").IsRedPoint);
    EXPECT_TRUE(Set("s2").IsRedPoint);
    EXPECT_TRUE(Set("s1").HoldIconState) << "the hint leaves the hold alone";
    EXPECT_EQ(Received(), (std::vector<std::string>{"set_gem_deal_hold", "set_gem_deal_set_hint"}));
    // The ids travel as one map from set to deal, in the order they were inserted.
    EXPECT_EQ(server.Requests()[1].parameters["gem_deal_ids"].dump(), R"({"s1":"d1","s2":"free"})");
    EXPECT_EQ(replies.size(), 2u);
}

// A rebuilt command must produce the same request as a fresh one. A null result is how a request
// of the wrong shape is turned down.
TEST_F(GemDealCommandsTest, TheStashedCommandsRebuildFromTheirRequestsAndRefuseOtherShapes) {
    Player(DealPlayer(20));
    // The stored parameters lack a player id; the rebuilt request takes "p1" from the player
    // passed in and keeps the stored time, 7.
    auto buy = AbstractUserCommand::GetCommandFromStringFunc(
        user, "buy_gem_deal", Json::parse(R"({"time": 7, "gem_deal_set_id": "s1", "gem_deal_id": "d1"})"));
    ASSERT_TRUE(buy);
    EXPECT_TRUE(buy->NeedStash());
    EXPECT_EQ(buy->Time, 7);
    EXPECT_EQ(buy->RequestData().dump(),
              R"(["buy_gem_deal",{"time":7,"player_id":"p1","gem_deal_set_id":"s1","gem_deal_id":"d1"}])");
    auto hold = AbstractUserCommand::GetCommandFromStringFunc(
        user, "set_gem_deal_hold", Json::parse(R"({"time": 8, "gem_deal_ids": {"s1": "d1"}})"));
    ASSERT_TRUE(hold);
    EXPECT_EQ(hold->RequestData().dump(),
              R"(["set_gem_deal_hold",{"time":8,"player_id":"p1","gem_deal_ids":{"s1":"d1"}}])");
    // In turn: no deal id, a deal without a design row, a number as the set id, no map, a number
    // as a deal id inside the map, and an array in place of the map.
    for (const auto& [name, parameters] : std::vector<std::pair<const char*, const char*>>{
             {"buy_gem_deal", R"({"time": 7, "gem_deal_set_id": "s1"})"},
             {"buy_gem_deal", R"({"time": 7, "gem_deal_set_id": "s1", "gem_deal_id": "gone"})"},
             {"buy_gem_deal", R"({"time": 7, "gem_deal_set_id": 1, "gem_deal_id": "d1"})"},
             {"set_gem_deal_hold", R"({"time": 8})"},
             {"set_gem_deal_hold", R"({"time": 8, "gem_deal_ids": {"s1": 3}})"},
             {"set_gem_deal_hold", R"({"time": 8, "gem_deal_ids": ["s1"]})"}})
        EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, name, Json::parse(parameters)))
            << name << " " << parameters;
}

}  // namespace gem_deal_commands_test
