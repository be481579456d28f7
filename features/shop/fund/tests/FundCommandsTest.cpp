// The fund commands against the loopback game server: the local rule checks of both collections, the replies
// that mark a quest or a kingdom tier collected and grant the reward, the tier push, the purchase count through
// the response rows, and the fund status that every screen reads.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/shop/ShopCommands.h"
#include "features/shop/fund/FundCommands.h"
#include "features/shop/fund/tests/FundTestData.h"
#include "net/CommandCatalogue.h"
#include "net/ServerPushMessageListener.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/respond/PurchaseRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace fund_commands_test {
namespace {

using fund_test::FundRow;
using fund_test::Json;
using fund_test::Quest;
using respond_test::Kind;
using V = ViewRespondListener;

// Gives the tests a loopback server, registered shop and fund commands, two design funds and one
// player, and gathers command failures as text. A test calls Player to choose the starting data,
// runs commands against the shared user, then compares fields or the snapshot from State.
class FundCommandsTest : public respond_test::RespondServerFixture {
protected:
    // The base set-up comes first, since the rest works on its engine and server. The catalogue
    // and the routes are static, so both are cleared before registration to start from a known
    // content.
    void SetUp() override {
        RespondServerFixture::SetUp();
        CommandCatalogue::Clear();
        RegisterShopCommands();
        RegisterFundCommands();
        data.Add("Fund", FundRow("1", {{"q1", 1, 2, 10}, {"q2", 2, 4, 20}, {"q3", 3, 9, 30}}));
        // Fund "4" starts at time 5000, a boundary the status test reads from both sides with 4999
        // and 5000.
        data.Add("Fund", FundRow("4", {{"s1", 1, 2, 5}}, 2, 0, 0, 5000));
        data.Load();
        RespondRoutes::Clear();
        RegisterPurchaseRespondRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        h.Step();
        // Each failure becomes the command's name and its code, such as "collect_fund 904", so a
        // single comparison covers which command failed, why and how often.
        failure = AbstractCommand::ExecuteFailEvent.Subscribe([this](AbstractCommand& c, Kind, int32_t code) {
            failures.push_back(c.Name().value_or("?") + " " + std::to_string(code));
        });
    }
    void TearDown() override {
        // The subscription goes first because its handler writes into this fixture. The static
        // catalogue, routes and listener fields are then cleared so that nothing carries over into
        // the next test.
        failure.Reset();
        CommandCatalogue::Clear();
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        RespondServerFixture::TearDown();
    }
    // The player at level 5 owning fund "1" with its quests in the given states, and the kingdom tiers.
    void Player(const Json& quests, bool canCollect, const Json& tiers) {
        // Both gem channels start at zero, so the amounts checked later are exactly what the
        // replies granted.
        Json player{{"id", "p1"},
                    {"level", 5},
                    {"update_time", 1000},
                    {"kingdom_id", "k1"},
                    {"channel_gem", {{"free", 0}, {"android", 0}}}};
        // A null value leaves the player without any fund, while an empty object gives an owned
        // fund with no quests left. The refusal rows rely on this difference.
        if (!quests.is_null())
            player["funds"] = {{"1", {{"id", "1"}, {"fund_quests", quests}, {"is_can_collect", canCollect}}}};
        player["kingdom_fund_rewards"] = tiers;
        user = UserData::GetUserDataFromJson(player.dump());
        // The manager's instance and the fixture's user are the same object, so a change made
        // through either one is visible to the checks.
        UserDataUpdateManager::UserDataInstance = user;
    }
    // Writes the quest states, the collect flags, the tiers and the gem total as one text, so
    // comparing two snapshots shows whether a command changed any of them. A missing map and an
    // empty one give the same text.
    std::string State() const {
        Json funds = Json::object();
        if (user->PlayerFunds)
            for (const auto& [id, fund] : *user->PlayerFunds) {
                Json quests = Json::object();
                if (fund.FundQuests)
                    for (const auto& [q, s] : *fund.FundQuests) quests[q] = static_cast<int32_t>(s);
                funds[id] = {{"quests", quests}, {"can", fund.IsCanCollect}};
            }
        Json tiers = Json::object();
        if (user->kingdomFundRewards)
            for (const auto& [id, map] : *user->kingdomFundRewards)
                for (const auto& [i, s] : map) tiers[id][std::to_string(i)] = s;
        return Json{{"funds", funds}, {"tiers", tiers}, {"gems", user->GetGem()}}.dump();
    }

    testsupport::PlayerDesignData data;
    std::vector<std::string> failures;
    Event<AbstractCommand&, Kind, int32_t>::Subscription failure;
};

}  // namespace

// Runs each row on a new player. Code 0 means the local check lets the command through and one
// request reaches the server; another code means the command fails locally, with no request and an
// unchanged snapshot.
TEST_F(FundCommandsTest, TheCollectionsAreRefusedLocallyInTheirOrderAndARefusalSendsAndChangesNothing) {
    // The row holds a factory and not a command, because the command must be bound to the user
    // that Player creates afresh for that row.
    auto collect = [](const char* quest) {
        return [quest](std::shared_ptr<UserData> u) {
            return std::static_pointer_cast<AbstractCommand>(
                std::make_shared<CollectFundTaskCommand>(1000, u, "1", quest));
        };
    };
    auto tier = [](int32_t index) {
        return [index](std::shared_ptr<UserData> u) {
            return std::static_pointer_cast<AbstractCommand>(
                std::make_shared<CollectKingdomFundRewardCommand>(1000, u, "1", index));
        };
    };
    // Quest state 1 is Incomplete, 2 Unclaimed and 3 Claimed. For tiers the numbers differ: 0 is
    // collectable and 1 is collected, and a tier that was not reached has no entry.
    const Json quests = {{"q1", 3}, {"q2", 1}, {"q3", 2}};
    const Json tiers = {{"1", {{"0", 1}, {"1", 0}}}};
    struct Row {
        const char* what;
        Json quests;
        bool canCollect;
        std::function<std::shared_ptr<AbstractCommand>(std::shared_ptr<UserData>)> make;
        int32_t code;
    };
    // An Incomplete quest is not refused locally, but a Claimed or unknown one is, with the same
    // 904 as a fund that is missing or emptied. Tiers have separate codes: 2022 for collected and
    // 2021 for no entry in the fund's map.
    const std::vector<Row> rows = {
        {"a quest still Incomplete: the server decides", quests, true, collect("q2"), 0},
        {"an Unclaimed quest", quests, true, collect("q3"), 0},
        {"a Claimed quest", quests, true, collect("q1"), 904},
        {"a quest not in the fund", quests, true, collect("q9"), 904},
        {"a fund not owned", Json(), true, collect("q2"), 904},
        {"a fund collected in full", Json::object(), false, collect("q2"), 904},
        {"a tier at 0", quests, true, tier(1), 0},
        {"a collected tier", quests, true, tier(0), 2022},
        {"a tier not reached", quests, true, tier(2), 2021},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Player(row.quests, row.canCollect, tiers);
        failures.clear();
        const std::string before = State();
        // The server's request list keeps growing over the rows, so the checks compare against the
        // count taken here.
        const size_t sent = server.Requests().size();
        auto command = row.make(user);
        EXPECT_TRUE(command->NeedStash());
        if (row.code == 0) {
            Send(command);
            EXPECT_EQ(server.Requests().size(), sent + 1);
        } else {
            // The frames run after a direct Execute give a wrongly sent request time to show up
            // before the count is compared.
            command->Execute();
            h.StepFrames(3);
            EXPECT_EQ(server.Requests().size(), sent);
            EXPECT_EQ(failures, std::vector<std::string>{*command->Name() + " " + std::to_string(row.code)});
            EXPECT_EQ(State(), before);
        }
    }
    // Without the fund's map of tiers.
    Player(quests, true, Json::object());
    // With no map for the fund at all the code is 2020, distinct from the 2021 of a map that lacks
    // the tier.
    failures.clear();
    const std::string before = State();
    std::make_shared<CollectKingdomFundRewardCommand>(1000, user, "1", 0)->Execute();
    h.StepFrames(3);
    EXPECT_EQ(failures, std::vector<std::string>{"collect_kingdom_fund_reward 2020"});
    EXPECT_EQ(State(), before);
}

// With q1 and q2 already Claimed, collecting q3 leaves nothing to collect: the quest map is
// emptied and the collect flag drops. The fund's entry itself stays, which is why the status is
// PurchasedCollectAll and not that of a fund still for sale.
TEST_F(FundCommandsTest, CollectingTheLastQuestEmptiesTheFundAndTheRewardGoesToTheFreeChannel) {
    Player({{"q1", 3}, {"q2", 3}, {"q3", 2}}, true, Json::object());
    server.Reply("collect_fund", Json{{"yield_result", fund_test::ReplyGems(30)}});
    int rewardEvents = 0;
    auto heard = V::GetFundTaskRewardEvent.Subscribe([&] { ++rewardEvents; });
    Send(std::make_shared<CollectFundTaskCommand>(1000, user, "1", "q3"));
    h.StepFrames(2);
    // The parameters are compared as text, so the order of the keys counts as well as their
    // values.
    EXPECT_EQ(server.Requests().back().parameters.dump(),
              Json({{"time", 1000}, {"player_id", "p1"}, {"fund_id", "1"}, {"fund_task_id", "q3"}}).dump());
    EXPECT_TRUE(user->PlayerFunds->at("1").FundQuests->empty());
    EXPECT_FALSE(user->PlayerFunds->at("1").IsCanCollect);
    EXPECT_EQ(user->GetFundStatus(1000, "1"), FundStatus::PurchasedCollectAll);
    EXPECT_EQ(user->ChannelGem->Free, 30);
    EXPECT_EQ(user->ChannelGem->Android, 0);
    EXPECT_EQ(rewardEvents, 1);

    // A quest collected while others remain only turns Claimed.
    Player({{"q1", 2}, {"q2", 2}}, true, Json::object());
    // q1 goes from 2 to 3 while q2 stays at 2, so the map is kept and the status remains
    // PurchasedCanCollect.
    Send(std::make_shared<CollectFundTaskCommand>(1000, user, "1", "q1"));
    EXPECT_EQ(user->PlayerFunds->at("1").FundQuests->at("q1"), TaskState::Claimed);
    EXPECT_EQ(user->PlayerFunds->at("1").FundQuests->at("q2"), TaskState::Unclaimed);
    EXPECT_EQ(user->GetFundStatus(1000, "1"), FundStatus::PurchasedCanCollect);

    // A server failure changes nothing and still has the page redrawn.
    server.Reply("collect_fund", Json{{"status", 904}});
    // The snapshot is taken after q1 was claimed, so it is the state that the failed collection of
    // q2 must leave alone.
    const std::string before = State();
    Send(std::make_shared<CollectFundTaskCommand>(1000, user, "1", "q2"));
    h.StepFrames(2);
    EXPECT_EQ(State(), before);
    // The subscription has lived through three collections: the last quest, q1 and the failed q2.
    // Each raised the event once.
    EXPECT_EQ(rewardEvents, 3);
}

// Follows one tier through its life: the push creates it at 0 and lights the red point, the reply
// turns it to 1 and clears the red point, and a repeated push cannot bring it back to 0.
TEST_F(FundCommandsTest, APushedTierIsCollectableUntilItsReplyAndTheReplyCollectsItEvenWithoutTheMap) {
    Player(Json(), true, Json::object());
    engine::Node* listener = h.Engine().ActiveScene()->CreateRoot("Pushes");
    // The node is inactive while the component is added, so the connection field is already filled
    // when activation starts the listener.
    listener->SetActive(false);
    listener->AddComponent<ServerPushMessageListener>()->ConnectWebSocketField = network->Connection;
    listener->SetActive(true);
    server.Push("push_fund_reward", {{"fund_id", "1"}, {"count", 2}});
    // The push arrives over the connection at no fixed frame, so the test waits for its effect,
    // with ten seconds as the limit.
    ASSERT_TRUE(h.RunUntilExternal([&] { return user->GetKingdomFundRewardRed("1") == 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(user->kingdomFundRewards->at("1").at(2), 0);

    server.Reply("collect_kingdom_fund_reward", Json{{"yield_result", fund_test::ReplyGems(7)}});
    int collected = 0;
    auto heard = V::CollectKingdomFundRewardSuccessEvent.Subscribe([&] { ++collected; });
    Send(std::make_shared<CollectKingdomFundRewardCommand>(1000, user, "1", 2));
    h.StepFrames(2);
    EXPECT_EQ(server.Requests().back().parameters.dump(),
              Json({{"time", 1000}, {"player_id", "p1"}, {"id", "1"}, {"fund_index", 2}}).dump());
    EXPECT_EQ(user->kingdomFundRewards->at("1").at(2), 1);
    EXPECT_EQ(user->GetKingdomFundRewardRed("1"), 0);
    EXPECT_EQ(user->ChannelGem->Free, 7);
    EXPECT_EQ(collected, 1);

    // The same push again leaves the collected tier collected.
    server.Push("push_fund_reward", {{"fund_id", "1"}, {"count", 2}});
    h.StepFrames(5);
    EXPECT_EQ(user->kingdomFundRewards->at("1").at(2), 1);

    // A stashed collection answered after the local map went (a reload without it): the map and tier are made.
    user->kingdomFundRewards.reset();
    // The response is handed over directly, without Execute, whose local check would refuse with
    // 2020 now that the map is gone. The reply must create the map, the entry of fund "4" and its
    // tier 0, and add 3 gems to the 7 already there.
    CollectKingdomFundRewardCommand late(1000, user, "4", 0);
    const Json reply{{"yield_result", fund_test::ReplyGems(3)}};
    late.ResponseProcess(&reply);
    EXPECT_EQ(user->kingdomFundRewards->at("4").at(0), 1);
    EXPECT_EQ(user->ChannelGem->Free, 10);
}

// Follows two replies to their events. Fund "4" has not started at time 1000, yet its check is
// sent and answered, so the start time is not tested on the client before the request.
TEST_F(FundCommandsTest, TheConsentAndThePurchaseCountReachTheirEventsAndAnUnreadableCountFails) {
    Player(Json(), true, Json::object());
    std::vector<std::string> heard;
    auto consent = V::FundCheckSuccessEvent.Subscribe([&](const std::string& id) { heard.push_back("ok " + id); });
    auto count =
        V::GetCurrentPeopleNumEvent.Subscribe([&](int32_t n) { heard.push_back("count " + std::to_string(n)); });
    Send(std::make_shared<CheckChargeFundCommand>(1000, user, "4"));
    EXPECT_EQ(server.Requests().back().parameters.dump(),
              Json({{"time", 1000}, {"player_id", "p1"}, {"id", "4"}}).dump());
    server.Reply("get_fund_purchase_count", Json{{"count", 1234}});
    Send(std::make_shared<GetFundPurchaseCountCommand>(1000, user, "1"));
    EXPECT_EQ(server.Requests().back().parameters.dump(),
              Json({{"time", 1000}, {"player_id", "p1"}, {"fund_id", "1"}}).dump());
    h.StepFrames(2);
    // Both handlers write to one list, so the order of the events is checked along with their
    // contents.
    EXPECT_EQ(heard, (std::vector<std::string>{"ok 4", "count 1234"}));

    // A count that is text cannot be read as a number, so the command fails with -1 and the count
    // event stays silent: the list keeps its two entries.
    server.Reply("get_fund_purchase_count", Json{{"count", "many"}});
    failures.clear();
    Send(std::make_shared<GetFundPurchaseCountCommand>(1000, user, "1"));
    EXPECT_EQ(failures, std::vector<std::string>{"get_fund_purchase_count -1"});
    EXPECT_EQ(heard.size(), 2u);
}

// Builds commands from a name and stored parameters, as a stash would need. A wrong type or a
// missing key yields no command. The player id is absent from the stored parameters and comes from
// the user when the request is formed.
TEST_F(FundCommandsTest, TheCatalogueRebuildsTheStashedAndFactoryRowsFromTheirRequestKeys) {
    Player(Json(), true, Json::object());
    struct Case {
        const char* name;
        const char* parameters;
        const char* request;  // nullptr: refused
    };
    // The last index, 4294967296, is an integer but exceeds 32 bits; it must be refused, since
    // cutting it down would make it tier 0.
    for (const Case& c :
         {Case{"check_fund_status", R"({"time": 9, "id": "1"})", R"({"time":9,"player_id":"p1","id":"1"})"},
          Case{"check_fund_status", R"({"time": 9, "id": 1})", nullptr},
          Case{"collect_fund", R"({"time": 9, "fund_id": "1", "fund_task_id": "q1"})",
               R"({"time":9,"player_id":"p1","fund_id":"1","fund_task_id":"q1"})"},
          Case{"collect_fund", R"({"time": 9, "fund_id": "1"})", nullptr},
          Case{"collect_kingdom_fund_reward", R"({"time": 9, "id": "1", "fund_index": 3})",
               R"({"time":9,"player_id":"p1","id":"1","fund_index":3})"},
          Case{"collect_kingdom_fund_reward", R"({"time": 9, "id": "1", "fund_index": "3"})", nullptr},
          Case{"collect_kingdom_fund_reward", R"({"time": 9, "id": "1", "fund_index": 4294967296})", nullptr}}) {
        SCOPED_TRACE(std::string(c.name) + " " + c.parameters);
        auto command = CommandCatalogue::Build(c.name, 9, user, Json::parse(c.parameters));
        if (!c.request) {
            EXPECT_FALSE(command);
            continue;
        }
        ASSERT_TRUE(command);
        EXPECT_EQ(command->RequestData()[1].dump(), c.request);
    }
    EXPECT_TRUE(CommandCatalogue::Check(0, user).empty());
}

// Checks the order of the status rules: ownership wins over start time and level, then come the
// start and the view level, and last the level needed to buy.
TEST_F(FundCommandsTest, TheStatusHidesAFundBeforeItsStartAndNeverAnOwnedOne) {
    // Fund "9" is shown from level 4 and buyable from level 6, so levels 3, 5 and 6 give
    // Invisible, VisibleCanNotBuy and VisibleCanBuy. The design data was loaded in SetUp, so it is
    // loaded again to take in the new row.
    data.Add("Fund", FundRow("9", {{"n1", 1, 2, 5}}, 3, 4, 6));
    data.Load();
    struct Case {
        const char* what;
        const char* fund;
        int32_t level;
        int64_t now;
        bool owned;
        FundStatus status;
    };
    for (const Case& c : {Case{"before its start, conditions met", "4", 5, 4999, false, FundStatus::Invisible},
                          Case{"from its start", "4", 5, 5000, false, FundStatus::VisibleCanBuy},
                          Case{"owned before its start", "4", 5, 4999, true, FundStatus::PurchasedCanCollect},
                          Case{"below its view level", "9", 3, 1000, false, FundStatus::Invisible},
                          Case{"shown, not yet buyable", "9", 5, 1000, false, FundStatus::VisibleCanNotBuy},
                          Case{"buyable", "9", 6, 1000, false, FundStatus::VisibleCanBuy},
                          Case{"owned below its view level", "9", 3, 1000, true, FundStatus::PurchasedCanCollect},
                          Case{"no record", "7", 5, 1000, false, FundStatus::Invisible}}) {
        SCOPED_TRACE(c.what);
        Player(Json(), true, Json::object());
        // Player always creates level 5, so the case's level is set afterwards, and ownership is
        // then given through the same user method that records a purchase.
        user->Level = c.level;
        if (c.owned) user->WhenChargeFund(c.fund);
        EXPECT_EQ(user->GetFundStatus(c.now, c.fund), c.status);
    }
    // A fund id that is not a number, the empty one included, gives no type instead of a default
    // number.
    EXPECT_EQ(ParseFundType("1"), 1);
    EXPECT_EQ(ParseFundType("growth"), std::nullopt);
    EXPECT_EQ(ParseFundType(""), std::nullopt);
}

}  // namespace fund_commands_test
