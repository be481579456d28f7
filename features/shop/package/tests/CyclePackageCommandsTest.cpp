// The cycle package commands against the loopback game server over the real websocket transport: the consent
// check refused locally by stock, coupon and availability, its reply through the real response rows, and the
// period refresh of the due types.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/shop/ShopCommands.h"
#include "features/shop/package/CheckCyclePackageCommand.h"
#include "features/shop/package/CyclePackageRegistration.h"
#include "player/UserData.h"
#include "testsupport/CyclePackageAnswers.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/respond/PurchaseRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace cycle_package_commands_test {
namespace {

using respond_test::Json;
using respond_test::Kind;
using testsupport::PlayerDesignData;
using V = ViewRespondListener;
using namespace std::chrono_literals;

// The fixture registers the real commands and respond routes, then records what comes out of them:
// failures as "name code" and consents as package ids. Tests call Player first, because the
// commands and checks work on the user it creates.
class CyclePackageCommandsTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        CommandCatalogue::Clear();
        RegisterShopCommands();
        RegisterCyclePackageCommands();
        data.Load();
        RespondRoutes::Clear();
        RegisterPurchaseRespondRoutes();
        // The listener that raises CyclePackageCheckSuccess is a component, so it needs a node in
        // the active scene. It gets one step before any command is sent.
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        h.Step();
        // The arguments are id, cycle type, stock and, last, availability. "closed" shares type
        // "0" with "day", so a daily refresh concerns both of them.
        PlayerDesignData::AddCyclePackage("day", "0", 3);
        PlayerDesignData::AddCyclePackage("week", "1", 3);
        PlayerDesignData::AddCyclePackage("closed", "0", 3, false);
        // The event is static and reports any failing command, so the name is kept beside the
        // code. A command without a name is recorded as "?".
        heardFailure = AbstractCommand::ExecuteFailEvent.Subscribe([this](AbstractCommand& c, Kind, int32_t code) {
            failures.push_back(c.Name().value_or("?") + " " + std::to_string(code));
        });
        consent = V::CyclePackageCheckSuccess.Subscribe([this](const std::string& id) { consents.push_back(id); });
    }
    void TearDown() override {
        // Both handlers write into this fixture's vectors, so they are dropped before the fixture
        // is destroyed.
        heardFailure.Reset();
        consent.Reset();
        CommandCatalogue::Clear();
        RespondRoutes::Clear();
        RespondServerFixture::TearDown();
    }
    // The same count goes to "day" and "closed", while "week" gets none. A null couponFor leaves
    // the coupon out of the player's data altogether.
    void Player(int32_t dayBought, const char* couponFor) {
        Json player = Json::parse(R"({"id": "p1", "update_time": 1000, "cycle_packages": {"day": {}, "week": {},
            "closed": {}}})");
        player["cycle_packages"]["day"]["current_purchased_times"] = dayBought;
        player["cycle_packages"]["closed"]["current_purchased_times"] = dayBought;
        if (couponFor)
            player["cycle_package_discount"] =
                Json{{"id", "c"}, {"cyp_id", couponFor}, {"count", 1}, {"end_time", 5000}};
        user = UserData::GetUserDataFromJson(player.dump());
        UserDataUpdateManager::UserDataInstance = user;
    }

    PlayerDesignData data;
    std::vector<std::string> failures;
    std::vector<std::string> consents;
    Event<AbstractCommand&, Kind, int32_t>::Subscription heardFailure;
    Event<const std::string&>::Subscription consent;
};

}  // namespace

TEST_F(CyclePackageCommandsTest, TheConsentIsAskedOnlyForAPackageThatCanBeBoughtAndReportsItsId) {
    struct Case {
        const char* what;
        const char* id;
        int32_t bought;
        const char* couponFor;
        bool sent;
    };
    // With a stock of 3, two bought passes on stock alone. Three bought passes only with a coupon
    // naming that same package, and four is refused even with it. A coupon does not help an
    // unavailable package, and "month" is refused because the player has no entry for it.
    for (const Case& c : {Case{"stock left", "day", 2, nullptr, true}, Case{"stock used", "day", 3, nullptr, false},
                          Case{"stock used, a coupon for it", "day", 3, "day", true},
                          Case{"stock used, a coupon for another", "day", 3, "week", false},
                          Case{"one beyond the stock, a coupon for it", "day", 4, "day", false},
                          Case{"unavailable, a coupon for it", "closed", 3, "closed", false},
                          Case{"unavailable with stock left", "closed", 0, nullptr, false},
                          Case{"not held", "month", 0, nullptr, false}}) {
        SCOPED_TRACE(c.what);
        Player(c.bought, c.couponFor);
        failures.clear();
        consents.clear();
        // The server's request list grows over the whole loop, so each case compares with the
        // count before it.
        const size_t before = server.Requests().size();
        // The template arguments are spelled out because user must go in as a shared_ptr<Data> and
        // the id as a std::string.
        auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string>("check_cycle_package",
                                                                                             1000, user, c.id);
        ASSERT_TRUE(command);
        EXPECT_FALSE(command->NeedStash());
        if (c.sent) {
            Send(command);
            h.StepFrames(2);
            ASSERT_EQ(server.Requests().size(), before + 1);
            // Comparing the whole dump makes an extra parameter fail as well as a missing or wrong
            // one.
            EXPECT_EQ(server.Requests().back().parameters.dump(),
                      Json({{"time", 1000}, {"player_id", "p1"}, {"id", c.id}}).dump());
            EXPECT_EQ(consents, std::vector<std::string>{c.id});
            EXPECT_TRUE(failures.empty());
        } else {
            command->Execute();
            // No reply marks the end of a local refusal, so a few frames pass to let a request
            // show itself if one had been made.
            h.StepFrames(3);
            EXPECT_EQ(server.Requests().size(), before);
            EXPECT_EQ(failures, std::vector<std::string>{"check_cycle_package 2001"});
            EXPECT_TRUE(consents.empty());
        }
        // The player has no "month" entry and at() would throw, so that case looks at "day", which
        // was also given a count of 0.
        EXPECT_EQ(user->CyclePackages->at(c.id == std::string("month") ? "day" : c.id).BuyTimes, c.bought)
            << "the check changes nothing";
    }
}

TEST_F(CyclePackageCommandsTest, EachDueTypeIsRefreshedOnceAndAnUnknownKeyNever) {
    Player(2, nullptr);
    // Player gives "week" no purchases, so it gets some here; otherwise the reset to 0 below would
    // prove nothing.
    user->CyclePackages->at("week").BuyTimes = 2;
    // At time 1000 type "0" is overdue and type "1" is due exactly now, which counts as due. Type
    // "2" lies ahead. "x" is long past but is no known type, so its 0 must survive.
    user->CyclePackagesRefreshTime.emplace(Dict<int64_t>{{"0", 900}, {"x", 0}, {"1", 1000}, {"2", 2000}});
    // The two types get different times, so a reply stored under the wrong key would show.
    server.Reply("refresh_cycle_package", [](const testsupport::GameServer::Request& r) {
        return Json{{"refresh_time", r.parameters.value("cycle_type", "") == "0" ? 90000 : 95000}};
    });
    user->CheckCyclePackageRefresh(1000);
    // The provisional time is an hour after the request. Another check within that hour would not
    // find the type due and ask twice.
    EXPECT_EQ(user->CyclePackagesRefreshTime->at("0"), 1000 + 3600) << "moved ahead while the reply is out";
    // The requests are awaited first, since a pending count of 0 could also hold before anything
    // was sent.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() == 2; }, 10s));
    ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
    h.StepFrames(2);
    std::vector<std::string> types;
    for (const auto& request : server.Requests())
        types.push_back(request.name + " " + request.parameters.value("cycle_type", ""));
    EXPECT_EQ(types, (std::vector<std::string>{"refresh_cycle_package 0", "refresh_cycle_package 1"}));
    EXPECT_EQ(user->CyclePackagesRefreshTime->at("0"), 90000);
    EXPECT_EQ(user->CyclePackagesRefreshTime->at("1"), 95000);
    EXPECT_EQ(user->CyclePackagesRefreshTime->at("x"), 0);
    EXPECT_EQ(user->CyclePackages->at("day").BuyTimes, 0);
    EXPECT_EQ(user->CyclePackages->at("week").BuyTimes, 0);
    // "closed" is of type "0", so it is reset along with "day" although it cannot be bought.
    EXPECT_EQ(user->CyclePackages->at("closed").BuyTimes, 0);
}

TEST_F(CyclePackageCommandsTest, TheDevelopmentServerPutsEachDueTypesNextRefreshAPeriodAfterTheRequest) {
    Player(2, nullptr);
    user->CyclePackagesRefreshTime.emplace(Dict<int64_t>{{"0", 900}, {"1", 1000}, {"2", 5000}});
    testsupport::CyclePackageAnswers::Serve(server);
    user->CheckCyclePackageRefresh(1000);
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() == 2; }, 10s));
    ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
    h.StepFrames(2);
    // One day after the request time of 1000, not after the old due time of 900: 87400 rather than
    // 87300.
    EXPECT_EQ(user->CyclePackagesRefreshTime->at("0"), 1000 + 86400);
    EXPECT_EQ(user->CyclePackagesRefreshTime->at("1"), 1000 + 7 * 86400);
    EXPECT_EQ(user->CyclePackagesRefreshTime->at("2"), 5000) << "not due";
    EXPECT_EQ(failures, std::vector<std::string>{});
}

}  // namespace cycle_package_commands_test
