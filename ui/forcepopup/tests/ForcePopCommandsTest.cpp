// The forced pop-up commands on the real command pipeline: the push as the push listener builds and runs it,
// the delete request as the loopback game server receives it, and the local lucky-loot clearing.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/ServerPushMessageListener.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/ConnectionSettings.h"
#include "player/HeroData.h"
#include "player/ItemData.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/forcepopup/ForcePopCommands.h"

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using testsupport::PlayerDesignData;

// Together these give the expected end of a granted discount: 5000 + 7200 = 12200.
constexpr int64_t UpdateTime = 5000;
constexpr int64_t DiscountDuration = 7200;

// Runs commands against a player built from JSON and design data, and records each local success
// with its change information, so a test can check the player, the order of commands and the
// record passed on.
class ForcePopCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        RegisterForcePopCommands();
        data.HeroSection();
        data.TroopSection();
        data.AddHeroBasics();
        // hero_a and troop_a are the base ids that the pushed records refer to; a pushed hero or
        // troop is looked up later by its own id, such as h_new.
        data.Add("Hero", PlayerDesignData::HeroRow("hero_a", 3, "1"));
        data.Add("Troop", PlayerDesignData::TroopRow("troop_a", 2, 1));
        data.Add("CyclePackageDiscountSetting", Json{{"id", "1"}, {"name", "1"}, {"duration", DiscountDuration}});
        data.Load();
        NewPlayer(R"({})");
        // The event is static while the handler captures this, so the handler must not outlive the
        // fixture.
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
            // Other kinds of success are skipped, so an entry in successes stands for a passed
            // local check and lastInfo belongs to the latest of them.
            if (kind != Kind::LocalCheckSuccess) return;
            successes.push_back(*c.Name());
            lastInfo = info;
        });
    }
    void TearDown() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::ResetStaticFields();
    }

    // Starts over with a new player of 100 food and 10 iron. The members of extra are merged last
    // and replace those of the same name. The user field and the global instance point to the same
    // object, so commands and checks see one player.
    void NewPlayer(const std::string& extra) {
        Json player = Json::parse(R"({"id": "p1", "food": 100, "iron": 10})");
        player["update_time"] = UpdateTime;
        player.update(Json::parse(extra));
        user = UserData::GetUserDataFromJson(player.dump());
        UserDataUpdateManager::UserDataInstance = user;
    }

    // The push built by the player factory and executed, as the push listener does.
    void Push(const Json& object) {
        auto command = AbstractUserCommand::GetCommandFromStringFunc(user, "push_force_pop", object);
        ASSERT_TRUE(command);
        EXPECT_TRUE(command->Auto());
        EXPECT_EQ(command->Time, UpdateTime) << "stamped with the player's update time";
        command->Execute();
    }

    // The type and the reward part are independent, so a test can pair a type with a part that
    // does not belong to it. A null part leaves the rewards out. Record(0, "titan", r) wraps type
    // 0, empty heroes and troops and a titan part holding r in "force_pop".
    static Json Record(int type, const char* part, const Json& rewards, const Json& heroes = Json::object(),
                       const Json& troops = Json::object()) {
        Json record{{"type", type}, {"heroes", heroes}, {"troops", troops}};
        if (part) record[part] = Json{{"yield_result", rewards}};
        return Json{{"force_pop", record}};
    }

    testsupport::EngineHarness h;
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<std::string> successes;
    CommandChangeInfo lastInfo;
};

// Worth 50 food, 30 iron and one cyp_9: a new player goes from 100 to 150 food and from 10 to 40
// iron if the rewards are granted.
const Json Rewards = Json::parse(R"([["u", ["p-food", 50]], ["cpd", ["cyp_9", 1]], ["u", ["p-iron", 30]]])");

// Runs both granting types through the same rewards. The food and iron are added as usual, while
// the "cpd" entry ends up as the player's cycle package discount.
TEST_F(ForcePopCommandsTest, ATitanOrWarResultGrantsItsRewardsButTurnsTheDiscountIntoTheCyclePackage) {
    struct Case {
        const char* name;
        int type;
        const char* part;
        const char* held;  // the player's discount before the push
        int32_t count;
    };
    // The count carries on across packages: no discount gives 1, and a held count of 2 for cyp_1
    // gives 3, now under cyp_9.
    for (const Case& c : {Case{"titan, no discount yet", 0, "titan", "{}", 1},
                          Case{"war, a discount of another package", 2, "alliance_war",
                               R"({"cycle_package_discount": {"cyp_id": "cyp_1", "count": 2, "end_time": 9}})", 3}}) {
        // A new player for each case keeps the amounts from adding up, so both cases expect 150
        // food and 40 iron.
        NewPlayer(c.held);
        successes.clear();
        Push(Record(c.type, c.part, Rewards));
        EXPECT_EQ(user->Food, 150) << c.name;
        EXPECT_EQ(user->Iron, 40) << c.name;
        ASSERT_TRUE(user->CyclePackageDiscount) << c.name;
        EXPECT_EQ(user->CyclePackageDiscount->CypId, "cyp_9") << c.name;
        EXPECT_EQ(user->CyclePackageDiscount->Count, c.count) << c.name;
        // The end is counted from the player's update time, 12200 in both cases; the held end of 9
        // is not extended.
        EXPECT_EQ(user->CyclePackageDiscount->EndTime, UpdateTime + DiscountDuration) << c.name;
        ASSERT_TRUE(user->ForcePopDic && user->ForcePopDic->contains(c.type)) << c.name;
        EXPECT_EQ(successes, std::vector<std::string>{"push_force_pop"}) << c.name;
        const auto info = lastInfo.As<ForcePop>();
        ASSERT_TRUE(info) << c.name << ": the record is the change information";
        EXPECT_EQ(static_cast<int>(info->Type), c.type) << c.name;
    }
}

// Pushes two records of type 1 in turn. The first shows what is granted and what is not, the
// second that the player keeps one record per type.
TEST_F(ForcePopCommandsTest, OtherRecordsGrantNothingButAddTheirHeroesAndTroopsAndTheNewerOfOneTypeStays) {
    // A Pvp record that carries a titan part: only Titan and AllianceWar records grant.
    Push(Record(1, "titan", Rewards, Json{{"h_new", "hero_a"}}, Json{{"t_new", "troop_a"}}));
    EXPECT_EQ(user->Food, 100);
    EXPECT_FALSE(user->CyclePackageDiscount);
    const HeroData* hero = user->GetHeroDataByGuid("h_new");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->BaseId, "hero_a");
    const TroopData* troop = user->GetTroopDataById("t_new");
    ASSERT_TRUE(troop);
    EXPECT_EQ(troop->BaseId, "troop_a");

    // Carries no reward part and another hero, so the kept record can be told from the first one
    // by its heroes.
    Push(Record(1, nullptr, Json(), Json{{"h_second", "hero_a"}}));
    ASSERT_TRUE(user->ForcePopDic);
    ASSERT_EQ(user->ForcePopDic->size(), 1u);
    const ForcePop& kept = user->ForcePopDic->at(1);
    ASSERT_TRUE(kept.Heroes);
    EXPECT_TRUE(kept.Heroes->contains("h_second")) << "the second push replaced the first";
    EXPECT_FALSE(kept.Heroes->contains("h_new"));
    // Replacing the record does not take back what the earlier push added to the player.
    EXPECT_TRUE(user->GetHeroDataByGuid("h_new")) << "heroes stay with the player";
}

TEST_F(ForcePopCommandsTest, APushWhoseRecordDoesNotReadFailsBeforeAnythingChanges) {
    // In turn: no record, a number in place of the record, a text in place of the type, and heroes
    // given as a list. The last one has a readable titan reward of 50 food, so unchanged food
    // shows that the whole record is read before anything is granted.
    for (const char* object : {R"({})", R"({"force_pop": 5})", R"({"force_pop": {"type": "titan"}})",
                               R"({"force_pop": {"type": 0, "titan": {"yield_result": [["u", ["p-food", 50]]]},
                                                 "heroes": ["h_new"]}})"}) {
        auto command = AbstractUserCommand::GetCommandFromStringFunc(user, "push_force_pop", Json::parse(object));
        ASSERT_TRUE(command) << object << ": the catalogue still builds the push";
        EXPECT_THROW(command->Execute(), std::exception) << object << ": the listener drops it with the error";
        EXPECT_EQ(user->Food, 100) << object;
        // Both a missing dictionary and an empty one count as unchanged.
        EXPECT_FALSE(user->ForcePopDic && !user->ForcePopDic->empty()) << object;
        EXPECT_FALSE(user->GetHeroDataByGuid("h_new")) << object;
    }
    EXPECT_TRUE(successes.empty());
}

// Sends one readable and one unreadable push over the loopback connection, so the listener, not
// the test, builds and runs the commands.
TEST_F(ForcePopCommandsTest, TheServersPushReachesThePlayerAndAnUnreadableOneIsDroppedWithItsError) {
    testsupport::LogCapture log;
    ConnectionSettings::Set({testsupport::GameServer::TestKey});
    testsupport::GameServer server(testsupport::GameServer::WakingHarness(h));
    testsupport::LoopbackNetwork network(h, false);
    ASSERT_TRUE(network.Connect(server));
    engine::Node* holder = network.Root->CreateChild("Listener");
    // The holder stays inactive until the connection and the command names are set, so the
    // listener is first enabled with both in place.
    holder->SetActive(false);
    auto* listener = holder->AddComponent<ServerPushMessageListener>();
    listener->ConnectWebSocketField = network.Connection;
    listener->ListenUserCommandNames = {"push_force_pop"};
    holder->SetActive(true);
    // Pushes, then a marker that the test hears itself, so the push before it has been handled.
    auto pushAndSettle = [&](const Json& members) {
        server.Push("push_force_pop", members);
        bool marked = false;
        const EventToken token = network.Connection->On("marker", [&](const std::string&) { marked = true; });
        server.Push("marker");
        ASSERT_TRUE(h.RunUntilExternal([&] { return marked; }, 10s));
        // The handler refers to the local flag, so it must not stay registered once that flag is
        // gone.
        network.Connection->Off("marker", token);
    };

    pushAndSettle(Record(0, "titan", Json::parse(R"([["u", ["p-food", 50]]])")));
    EXPECT_EQ(user->Food, 150);
    ASSERT_TRUE(user->ForcePopDic && user->ForcePopDic->contains(0));
    // The war part is a number, so reading the record fails: no record of type 2 appears and
    // successes still holds just the first push.
    pushAndSettle(Json{{"force_pop", Json{{"type", 2}, {"alliance_war", 7}}}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "push_force_pop failed and is dropped"));
    EXPECT_FALSE(user->ForcePopDic->contains(2));
    EXPECT_EQ(successes, std::vector<std::string>{"push_force_pop"});
    // Disables the listener while its connection and the server still exist; both are destroyed
    // when the test ends.
    holder->SetActive(false);
}

// Checks the two halves of a delete separately: the record leaves the player during Execute, and
// the request then arrives at the server.
TEST_F(ForcePopCommandsTest, TheDeleteGoesToTheServerWithItsIdAndRemovesOnlyAHeldNumber) {
    ConnectionSettings::Set({testsupport::GameServer::TestKey});
    testsupport::GameServer server(testsupport::GameServer::WakingHarness(h));
    testsupport::LoopbackNetwork network(h, true);
    ASSERT_TRUE(network.Connect(server));
    Push(Record(0, nullptr, Json()));
    Push(Record(2, nullptr, Json()));

    struct Case {
        const char* id;
        std::vector<int32_t> left;
    };
    size_t expectedRequests = 0;
    // The cases share one player, so the order matters. Starting from records 0 and 2, "2" leaves
    // 0, "two" is no number and "5" is not held, so both change nothing, and "0" empties the
    // dictionary.
    for (const Case& c : {Case{"2", {0}}, Case{"two", {0}}, Case{"5", {0}}, Case{"0", {}}}) {
        // A builder is found by its argument types, so the player is passed as a shared_ptr to
        // Data and the id as a std::string.
        auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string>(
            "delete_force_pop", UpdateTime, std::shared_ptr<Data>(user), std::string(c.id));
        ASSERT_TRUE(command);
        EXPECT_FALSE(command->NeedStash());
        command->Execute();
        // Read before any frame is stepped, so the removal cannot depend on the server's answer.
        std::vector<int32_t> left;
        for (const auto& [type, record] : *user->ForcePopDic) left.push_back(type);
        EXPECT_EQ(left, c.left) << c.id;

        // Each case adds one request, including those that removed nothing.
        ++expectedRequests;
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() >= expectedRequests; }, 10s)) << c.id;
        const auto request = server.Requests().back();
        EXPECT_EQ(request.name, "delete_force_pop");
        // The id travels as the text it was given, so even "two" reaches the server unchanged.
        EXPECT_EQ(request.parameters, (Json{{"time", UpdateTime}, {"player_id", "p1"}, {"id", c.id}})) << c.id;
    }
}

TEST_F(ForcePopCommandsTest, TheLuckyLootClearingIsLocalAndForgetsOnlyWhatItNames) {
    // Captures by reference, so it uses the player that NewPlayer creates below.
    auto loot = [&](const std::string& itemId) {
        auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string>(
            "popop_lucky_loot", UpdateTime, std::shared_ptr<Data>(user), itemId);
        ASSERT_TRUE(command);
        EXPECT_TRUE(command->Auto());
        command->Execute();
    };
    NewPlayer(R"({"items": {"i1": {"id": "i1", "num": 2}, "i2": {"id": "i2", "num": 1}}})");
    std::vector<std::string> sent;
    AbstractUserCommand::ServerIp = "127.0.0.1";
    // With an address set and the request method replaced by a recorder, a command that tried to
    // reach the server would show up in sent.
    AbstractCommand::RequestMethod = [&](const std::shared_ptr<AbstractCommand>& c, AbstractCommand::ResponseCallback) {
        sent.push_back(*c->Name());
    };
    for (const char* id : {"i1", "i2"}) user->ItemDictionary->at(id)->gainLuckyItem = true;
    user->NeedSearchItemDic = true;

    loot("i1");
    EXPECT_FALSE(user->ItemDictionary->at("i1")->gainLuckyItem);
    EXPECT_TRUE(user->ItemDictionary->at("i2")->gainLuckyItem) << "another item keeps its flag";
    // The search flag belongs to the player, not to one item, and is cleared although i2 is still
    // flagged.
    EXPECT_FALSE(user->NeedSearchItemDic);

    user->NeedSearchItemDic = true;
    loot("gone");
    EXPECT_FALSE(user->NeedSearchItemDic) << "an item no longer held clears the search flag only";
    EXPECT_EQ(user->ItemDictionary->size(), 2u);
    // Looking up an unknown id must not insert an empty item under it.
    EXPECT_FALSE(user->ItemDictionary->contains("gone"));
    EXPECT_TRUE(sent.empty()) << "never sent";
    // Clearing an item that is not held counts as a success as well.
    EXPECT_EQ(successes, (std::vector<std::string>{"popop_lucky_loot", "popop_lucky_loot"}));
}

}  // namespace
