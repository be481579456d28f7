// The choice package commands against the loopback game server through the real response rows: the requests
// of the four sent commands, the opening and the self-pop-up count by reply, the claims in any order with
// their new units, and the lifecycle after an expiry or a full collection.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/shop/ShopCommands.h"
#include "features/shop/package/ChoicePackageCommands.h"
#include "features/shop/package/ChoicePackageRegistration.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/store/GdsManager.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/respond/PurchaseRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace choice_package_commands_test {
namespace {

using respond_test::Json;
using respond_test::Kind;
using testsupport::PlayerDesignData;
using V = ViewRespondListener;
using Names = std::vector<std::string>;
using namespace std::chrono_literals;

// The design start of the package and also the player's update time; the other times are mostly
// given as offsets from it.
constexpr int64_t kStart = 1000;

// Runs the commands against the loopback server, with one package "fixed" of one unit "u1" in the
// design data. Replies pass through the purchase respond rows to the listener's events, which are
// gathered in heard and claims.
class ChoicePackageCommandsTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        // The catalogue is emptied first, so it holds just the shop and choice package rows when
        // Make looks up a command.
        CommandCatalogue::Clear();
        RegisterShopCommands();
        RegisterChoicePackageCommands();
        data.AddHeroBasics();
        data.HeroSection();
        data.TroopSection();
        data.Add("Hero", PlayerDesignData::HeroRow("h1", 3, "1"));
        data.Add("Troop", PlayerDesignData::TroopRow("t1", 2, 1));
        // The three entries match the claim indexes "0", "1" and "2" used below.
        data.Add("ChoicePackageUnit", PlayerDesignData::ChoicePackageUnitRow("u1", "sku_u1", {0, 0, 60}));
        Json fixed = PlayerDesignData::ChoicePackageRow("fixed", {"u1"}, kStart, 600);
        // With this flag the package ends at the design start plus the duration, 1000 + 600 =
        // 1600, whenever it was opened.
        fixed["end_altogether"] = true;
        // The cool-down by which the pop-up test moves its clock each round.
        fixed["popup_cd"] = 100;
        data.Add("ChoicePackage", fixed);
        data.Load();
        RespondRoutes::Clear();
        RegisterPurchaseRespondRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        h.Step();
        // Both events write to one list with a prefix, so a test sees their kind and their order
        // together.
        opened = V::ChoiceOpenSuccess.Subscribe([this](const std::string& id) { heard.push_back("open " + id); });
        option = V::ChoicePackageOptionSuccess.Subscribe(
            [this](const std::string& id) { heard.push_back("option " + id); });
        results = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& c, Kind, const CommandChangeInfo& info) {
                // The event is raised for other commands too, with information of other types,
                // such as a plain package id. Only a claim's JSON is kept.
                if (c.Name() == std::string(GetChoicePackageRewardCommand::WireName) && info.As<Json>())
                    claims.push_back(*info.As<Json>());
            });
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 5, "update_time": 1000})");
        UserDataUpdateManager::UserDataInstance = user;
    }
    void TearDown() override {
        // The handlers capture this, so they are dropped before the shared tables are cleared.
        opened.Reset();
        option.Reset();
        results.Reset();
        CommandCatalogue::Clear();
        RespondRoutes::Clear();
        RespondServerFixture::TearDown();
    }
    template <class... Args>
    std::shared_ptr<AbstractCommand> Make(const char* name, int64_t time, Args... args) {
        // The argument types are part of the lookup, so callers write std::string("fixed") and
        // int32_t{1}; a bare literal would ask for a const char* signature.
        return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, Args...>(name, time, user, args...);
    }
    const ChoicePackage* Held(const std::string& id) const {
        // Null stands both for no package map at all and for a package that is not held.
        return user->ChoicePackages ? user->ChoicePackages->get(id) : nullptr;
    }
    // Runs the opening check at time and waits for what it sent to be answered.
    void OpeningCheck(int64_t time) {
        user->CheckOpenChoicePackage(time);
        // The frames give a request the time to go out. A check that sends nothing leaves no
        // request pending, so the wait ends at once.
        h.StepFrames(2);
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(2);
    }

    PlayerDesignData data;
    Names heard;
    std::vector<Json> claims;
    Event<const std::string&>::Subscription opened, option;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription results;
};

}  // namespace

TEST_F(ChoicePackageCommandsTest, TheSentCommandsCarryTheirKeysInOrderAndNoneIsStashedOrRefusedLocally) {
    struct Case {
        const char* name;
        std::shared_ptr<AbstractCommand> command;
        Json parameters;
    };
    // The player holds no package here, so the cases also show that the commands are sent without
    // one.
    const Case cases[] = {
        {"check_show_choice_package", Make("check_show_choice_package", 1100, std::string("fixed")),
         {{"time", 1100}, {"player_id", "p1"}, {"package_id", "fixed"}}},
        {"check_choice_package_popup", Make("check_choice_package_popup", 1100, std::string("fixed")),
         {{"time", 1100}, {"player_id", "p1"}, {"package_id", "fixed"}}},
        {"check_choice_package_status",
         Make("check_choice_package_status", 1100, std::string("fixed"), std::string("sku_u1"),
              std::string(CheckChoicePackageCommand::PopupEntrance)),
         {{"time", 1100}, {"player_id", "p1"}, {"package_id", "fixed"}, {"sku_id", "sku_u1"}, {"enterance", "popup"}}},
        {"claim_choice_package_rewards",
         Make("claim_choice_package_rewards", 1100, std::string("fixed"), std::string("2")),
         {{"time", 1100}, {"player_id", "p1"}, {"package_id", "fixed"}, {"index", "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.command);
        EXPECT_FALSE(c.command->NeedStash());
        EXPECT_FALSE(c.command->Auto());
        EXPECT_EQ(c.command->GetResultCode(), 0) << "no local rule, even for a package not held";
        Send(c.command);
        ASSERT_EQ(server.Requests().back().name, c.name);
        // Comparing the dumped text holds the keys to their order as well as their values.
        EXPECT_EQ(server.Requests().back().parameters.dump(), c.parameters.dump());
    }
    // The consent reports its product, which reaches the offers.
    Names consents;
    // Declared after consents, which its handler fills, so the subscription ends before the list
    // is destroyed.
    auto consent = V::ChoicePackageCheckSuccess.Subscribe([&](const std::string& sku) { consents.push_back(sku); });
    Send(Make("check_choice_package_status", 1100, std::string("fixed"), std::string("sku_u1"), std::string("popup")));
    h.StepFrames(2);
    EXPECT_EQ(consents, Names{"sku_u1"});

    // The expiry is automatic and never sent: it only drops the package.
    user->OpenChoicePackagePackage(1100, "fixed");
    // Counted after the package was opened, so an equal count at the end shows that the expiry
    // sent nothing.
    const size_t sent = server.Requests().size();
    auto expire = Make("choice_package_expire", 1200, std::string("fixed"));
    ASSERT_TRUE(expire);
    EXPECT_TRUE(expire->Auto());
    // Executed directly and not through Send, as there is no reply to wait for.
    expire->Execute();
    h.StepFrames(3);
    EXPECT_EQ(Held("fixed"), nullptr);
    EXPECT_EQ(server.Requests().size(), sent);
}

TEST_F(ChoicePackageCommandsTest, AnOpenedPackageEndsForEveryoneAtItsDesignEndAndPopsUpWithoutCapOneCoolDownApart) {
    // Opening 250 late tells the two ways to set the end apart: 1600 from the design start, 1850
    // from the opening time.
    OpeningCheck(kStart + 250);
    ASSERT_EQ(heard, Names{"open fixed"});
    ASSERT_NE(Held("fixed"), nullptr);
    EXPECT_EQ(Held("fixed")->StartTime, kStart);
    EXPECT_EQ(Held("fixed")->EndTime, kStart + 600) << "not the opening time + the duration";

    // PopupTimes 0: every cool-down allows one more, each counted by the pop-up's reply.
    int64_t at = kStart + 250;
    // The rounds run at 1250, 1350, 1450 and 1550, all before the end at 1600.
    for (int32_t shown = 1; shown <= 4; ++shown) {
        SCOPED_TRACE(shown);
        ASSERT_EQ(user->CheckChoicePackagePopup(at), Names{"fixed"});
        // The mark alone takes the package off the list, before the server has counted the pop-up.
        Make("cpu_popup_mark", at, std::string("fixed"), int32_t{1})->Execute();
        EXPECT_TRUE(user->CheckChoicePackagePopup(at).empty()) << "a marked package is not listed again";
        // The reply does three things: it counts the pop-up, stores its time for the cool-down and
        // clears the mark.
        Send(Make("check_choice_package_popup", at, std::string("fixed")));
        EXPECT_EQ(Held("fixed")->PopupTimes, shown);
        EXPECT_EQ(Held("fixed")->PopupTime, at);
        EXPECT_FALSE(Held("fixed")->IsPopupRre) << "the reply clears the mark";
        // 99 after the pop-up is still too early, while the next round, exactly 100 after it,
        // lists the package again.
        EXPECT_TRUE(user->CheckChoicePackagePopup(at + 99).empty()) << "inside the cool-down";
        at += 100;
    }
    // A package hidden until the next load is neither listed nor opened again.
    user->RemoveChoicePackageDictionary.insert("fixed");
    EXPECT_TRUE(user->CheckChoicePackagePopup(at).empty());
    // Emptied again so that the hidden set plays no part in the opening check below.
    user->RemoveChoicePackageDictionary.clear();

    // Expired: the same run of the design never opens again.
    Make("choice_package_expire", at, std::string("fixed"))->Execute();
    h.StepFrames(2);
    const size_t sent = server.Requests().size();
    OpeningCheck(at);
    EXPECT_EQ(server.Requests().size(), sent);
    EXPECT_EQ(Held("fixed"), nullptr);
}

TEST_F(ChoicePackageCommandsTest, RewardsAreClaimedInAnyOrderTheirUnitsAddedOnceAndTheLastClaimEndsThePackage) {
    OpeningCheck(kStart);
    ASSERT_NE(Held("fixed"), nullptr);
    // The purchase is entered straight into the player data, without a server round trip. The call
    // takes the unit's id and returns the id of the package that holds it.
    ASSERT_EQ(user->BuyChoicePackageSuccessBySku(kStart + 10, "u1"), "fixed");
    // Each claim pays 50 gems, given as JSON text inside a string. Only index "1" also brings a
    // hero and a troop, each as the new unit's id mapped to its design id.
    server.Reply("claim_choice_package_rewards", [](const testsupport::GameServer::Request& r) {
        Json reply{{"yield_result", R"([["u", ["p-gem", 50]]])"}};
        if (r.parameters.value("index", "") == "1") {
            reply["heroes"] = Json{{"hero_new", "h1"}};
            reply["troops"] = Json{{"troop_new", "t1"}};
        }
        return reply;
    });
    const int64_t gems = user->GetGem();
    // Drops the "open fixed" entry, so that only the claim's event is compared below.
    heard.clear();
    Send(Make("claim_choice_package_rewards", kStart + 10, std::string("fixed"), std::string("1")));
    ASSERT_NE(Held("fixed"), nullptr);
    // Index 1 is claimed before index 0, and only its own flag changes.
    EXPECT_TRUE(Held("fixed")->CollectDict->at("1"));
    EXPECT_FALSE(Held("fixed")->CollectDict->at("0"));
    EXPECT_EQ(user->GetGem(), gems + 50);
    EXPECT_EQ(user->GetAllHeroes().size(), 1u);
    EXPECT_NE(user->GetHeroDataByGuid("hero_new"), nullptr);
    EXPECT_EQ(user->GetAllTroops().size(), 1u) << "added once, under the server's id";
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].at("package_id"), "fixed");
    EXPECT_EQ(claims[0].at("index"), "1");
    // The gems from the reply come first, then one "h1" and one "t1" added from its new units.
    EXPECT_EQ(claims[0].at("yield").dump(), R"([["u",["p-gem",50]],["h",["h1",1]],["t",["t1",1]]])")
        << "the new units are listed among the shown rewards";
    EXPECT_EQ(heard, Names{"option fixed"});

    // This reply carries no units, so the hero count has to stay at 1.
    Send(Make("claim_choice_package_rewards", kStart + 20, std::string("fixed"), std::string("0")));
    ASSERT_NE(Held("fixed"), nullptr) << "reward 2 is still to collect";
    EXPECT_EQ(user->GetAllHeroes().size(), 1u);
    // The third reward is the last one open, so collecting it also removes the package from the
    // player data.
    Send(Make("claim_choice_package_rewards", kStart + 80, std::string("fixed"), std::string("2")));
    EXPECT_EQ(Held("fixed"), nullptr);
    // Three claims of 50 each.
    EXPECT_EQ(user->GetGem(), gems + 150);

    // Fully collected: not opened again while the design's start is unchanged.
    const size_t sent = server.Requests().size();
    // The package is no longer held, yet the check sends no request for it, still within its 600
    // of running time.
    OpeningCheck(kStart + 100);
    EXPECT_EQ(server.Requests().size(), sent);
}

TEST_F(ChoicePackageCommandsTest, ARefusedClaimLeavesTheRewardUncollected) {
    OpeningCheck(kStart);
    user->BuyChoicePackageSuccessBySku(kStart + 10, "u1");
    // The reply holds a status and no rewards, and the claim must then change nothing: reward 0
    // stays open, and neither event is heard.
    server.Reply("claim_choice_package_rewards", Json{{"status", 705}});
    // Clears the opening's entry, so that an empty list means the claim raised nothing.
    heard.clear();
    Send(Make("claim_choice_package_rewards", kStart + 10, std::string("fixed"), std::string("0")));
    EXPECT_FALSE(Held("fixed")->CollectDict->at("0"));
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(claims.empty());
}

}  // namespace choice_package_commands_test
