// The one-time package commands against the loopback game server over the real websocket transport: the gem
// deal purchase's local refusals, its payment only with the reply (also for gems spent meanwhile), the sell-out
// of the last purchase, the pop-up count, the consent check and the package it keeps for a refusal, the server's
// push of a package (also of one already held), the expiry, and the catalogue rows that rebuild them.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/shop/ShopCommands.h"
#include "features/shop/package/OneTimePackageCommands.h"
#include "features/shop/package/OneTimePackageRegistration.h"
#include "gamedata/store/GdsManager.h"
#include "net/CommandCatalogue.h"
#include "net/ServerPushMessageListener.h"
#include "player/UserData.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace otp_commands_test {
namespace {

using respond_test::Json;
using respond_test::Kind;
using testsupport::GameServer;
using testsupport::PlayerDesignData;
using namespace std::chrono_literals;

// Package "otp" (1000 s from 0) sells product "a" and the gem deals "gd" (10 gems) and "free" (no price).
Json Player(int32_t gems, int32_t dealLeft = 2, int32_t skuLeft = 1) {
    // The record ends at 5000, so the commands at 1000 and 1500 fall inside it and the expiry at
    // 6000 falls after it. The free deal starts with 0 purchases left, which leaves only product
    // "a" and deal "gd" to decide whether the package is sold out.
    Json player = Json::parse(R"({"id": "p1", "update_time": 1000})");
    player["channel_gem"] = Json{{"free", gems}};
    // Indexing a missing key creates it, so this one assignment builds both the one_time_packages
    // object and its "otp" entry.
    player["one_time_packages"]["otp"] = Json{{"id", "otp"},
                                              {"start_time", 0},
                                              {"end_time", 5000},
                                              {"popup_time", 0},
                                              {"popup_times", 2},
                                              {"sku_remain_purchase_times", {{"a", skuLeft}}},
                                              {"gem_deal_times", {{"gd", dealLeft}, {"free", 0}}}};
    return player;
}

// Sets up the command catalogue, the design tables and listeners on the two command events, so a
// test can compare what was sent, what was announced and what changed in the player. Much of that
// state is static and outlives a test, so whatever SetUp or a test body puts there has to be
// undone in TearDown.
class OneTimePackageCommandsTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        // Rows left by an earlier registration would mix with the ones added here, and the last
        // test runs CommandCatalogue::Check over the whole catalogue.
        CommandCatalogue::Clear();
        RegisterShopCommands();
        RegisterOneTimePackageCommands();
        data.Add("GemDeal", PlayerDesignData::GemDealRow("gd", 100, 2));
        Json free = PlayerDesignData::GemDealRow("free", 100, 1);
        // An empty price list is what makes a deal free. The row has to be edited before data.Add
        // receives it.
        free["price"] = Json::array();
        data.Add("GemDeal", free);
        data.Load();
        Json row = PlayerDesignData::OneTimePackageRow("otp", 0, 1000);
        row["sku_sets"] = Json::array({Json{{"sku", "a"}, {"stock", 1}}});
        row["gem_deal_sets"] = Json::array({"gd", "free"});
        PlayerDesignData::AddOneTimePackage(row);
        // Both handlers capture this and write into the vectors below, so the subscriptions are
        // kept as members and released in TearDown before the fixture goes away.
        heardSuccess = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
                successes.push_back({c.Name().value_or("?"), kind, info});
            });
        heardFailure = AbstractCommand::ExecuteFailEvent.Subscribe([this](AbstractCommand& c, Kind, int32_t code) {
            failures.push_back(c.Name().value_or("?") + " " + std::to_string(code));
        });
    }
    void TearDown() override {
        // The listeners go first, so nothing done in the rest of the teardown is still recorded
        // into this fixture.
        heardSuccess.Reset();
        heardFailure.Reset();
        OtpChargeCheckCommand::ResetStaticFields();
        // The hook is a static function pointer. Left set, it would let a later test pass its
        // check without having installed anything.
        RespondFeatureHooks::OtpChargeCheckPackageId = nullptr;
        GdsManager::IdOneTimePackageDictionary.clear();
        CommandCatalogue::Clear();
        RespondServerFixture::TearDown();
    }
    void Use(const Json& json) {
        // The player goes through the same JSON reader as real data and is installed twice: as the
        // fixture's user, which the tests hand to the commands, and as the global instance. Each
        // call replaces the whole player, so nothing earned or spent earlier carries over.
        user = UserData::GetUserDataFromJson(json.dump());
        UserDataUpdateManager::UserDataInstance = user;
    }
    // The player's packages and buy counts as the server would store them.
    Json Offers() const {
        // Parentheses matter here: brace initialisation could wrap the converted player in a
        // one-element array. A key absent from the player gives null, not an empty object, so
        // Offers also tells "no packages left" from "no package map at all".
        const Json all(*user);
        return Json{{"packages", all.value("one_time_packages", Json())},
                    {"counts", all.value("otp_buy_count", Json())}};
    }
    // Executes the command with its reply held, checks the mirror is unchanged, then lets the reply through.
    void HeldThenReleased(const std::shared_ptr<AbstractCommand>& command, const char* name, int32_t nth) {
        // The fault must be in place before Execute. nth counts the requests of this name since
        // the test began, starting at 1, so a test that has already sent one passes 2.
        server.AddFault({GameServer::FaultKind::Hold, nth, name});
        const Json before = Json(*user);
        command->Execute();
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on with
        // its own checks.
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
        // Comparing the whole serialised player catches an early change in any serialised field,
        // not just in the gems or the deal count.
        EXPECT_EQ(Json(*user), before) << name << " changes nothing before its reply";
        server.ReleaseHeld();
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(2);
    }

    // The event passes the command by reference, so the name is copied out and no pointer to the
    // command is kept.
    struct Heard {
        std::string name;
        Kind kind;
        CommandChangeInfo info;
    };
    testsupport::PlayerDesignData data;
    std::vector<Heard> successes;
    std::vector<std::string> failures;
    Event<AbstractCommand&, Kind, const CommandChangeInfo&>::Subscription heardSuccess;
    Event<AbstractCommand&, Kind, int32_t>::Subscription heardFailure;
};

TEST_F(OneTimePackageCommandsTest, AGemDealIsRefusedLocallyWithoutADealOrGemsAndPaidOnlyWithTheReply) {
    // One row per outcome. The deal costs 10 gems: with 9 the command fails locally with code 103,
    // with 12 it is sent and leaves 12 - 10 = 2 gems and one of the two purchases. An empty and an
    // unknown deal id share code 100.
    struct Case {
        const char* what;
        const char* deal;
        int32_t gems;
        const char* failure;  // the local refusal, none when sent
        int32_t gemsAfter;
        int32_t dealLeft;
    };
    // Counts only the cases that reach the server, because the held request is picked by its
    // number among the buy_otp_item requests. Refused cases must not advance it.
    int32_t sent = 0;
    for (const Case& c :
         {Case{"no gem deal", "", 50, "buy_otp_item 100", 50, 2},
          Case{"a deal the tables lack", "gone", 50, "buy_otp_item 100", 50, 2},
          Case{"too few gems", "gd", 9, "buy_otp_item 103", 9, 2}, Case{"enough gems", "gd", 12, nullptr, 2, 1}}) {
        SCOPED_TRACE(c.what);
        // A fresh player per case keeps one case's payment from deciding the next one's gem check.
        Use(Player(c.gems));
        failures.clear();
        // The server's request list grows over the whole loop, so "nothing is sent" is checked as
        // an unchanged count, not as an empty list.
        const size_t before = server.Requests().size();
        auto command = std::make_shared<BuyOtpItemCommand>(1000, user, "otp", c.deal, "popup");
        if (c.failure) {
            command->Execute();
            // The frames give a wrongly sent request time to go out before the count is compared.
            h.StepFrames(3);
            EXPECT_EQ(failures, std::vector<std::string>{c.failure});
            EXPECT_EQ(server.Requests().size(), before) << "nothing is sent";
        } else {
            HeldThenReleased(command, "buy_otp_item", ++sent);
            EXPECT_TRUE(failures.empty());
            // The dumps are compared so that a missing or additional parameter fails, and so does
            // a number of another kind: Json equality would accept 1000.0 for 1000.
            EXPECT_EQ(server.Requests().back().parameters.dump(), Json({{"time", 1000},
                                                                        {"player_id", "p1"},
                                                                        {"package_id", "otp"},
                                                                        {"gem_deal_id", c.deal},
                                                                        {"enterance", "popup"}})
                                                                      .dump());
        }
        EXPECT_EQ(user->GetGem(), c.gemsAfter);
        EXPECT_EQ(user->GetPackageGemDealRemainTimes("otp", "gd"), c.dealLeft);
    }
}

TEST_F(OneTimePackageCommandsTest, ARefusedReplyTakesNoGemsAndTheLastPurchaseSellsThePackageOut) {
    // One "gd" purchase is left and no "a", and the free deal is at 0 as well, so the next
    // accepted purchase is the last one the package has.
    Use(Player(30, 1, 0));
    // A non-zero status in the reply is the refusal. The code reaches the failure event unchanged,
    // and neither gems nor the deal count move.
    server.Reply("buy_otp_item", Json{{"status", 7}});
    Send(std::make_shared<BuyOtpItemCommand>(1000, user, "otp", "gd", "click"));
    EXPECT_EQ(failures, std::vector<std::string>{"buy_otp_item 7"});
    EXPECT_EQ(user->GetGem(), 30);
    EXPECT_EQ(user->GetPackageGemDealRemainTimes("otp", "gd"), 1);

    server.Reply("buy_otp_item", Json{{"yield_result", Json::parse(R"([["u", ["p-food", 40]]])")}});
    // Drops what the refused attempt announced, so the search below can only find events of the
    // second purchase.
    successes.clear();
    Send(std::make_shared<BuyOtpItemCommand>(1000, user, "otp", "gd", "click"));
    // 30 gems less the price of 10. The 40 food come from the yield in the reply, not from the
    // design table.
    EXPECT_EQ(user->GetGem(), 20);
    EXPECT_EQ(user->Food, 40);
    EXPECT_EQ(Offers(), Json({{"packages", Json::object()}, {"counts", {{"otp", 1}}}}))
        << "the last purchase left removes the record at once and counts the sell-out";
    // A command can announce success at more than one stage, so the search asks for the Response
    // kind, the one that carries the reply's data.
    const auto reply = std::find_if(successes.begin(), successes.end(), [](const Heard& heard) {
        return heard.name == "buy_otp_item" && heard.kind == Kind::Response;
    });
    ASSERT_NE(reply, successes.end());
    // As gives null when the information holds another type, so the check that follows also proves
    // that a Json was handed on.
    const std::shared_ptr<Json> handed = reply->info.As<Json>();
    ASSERT_TRUE(handed);
    EXPECT_EQ((*handed)["package_id"], "otp");
    EXPECT_EQ((*handed)["gem_deal_id"], "gd");
    EXPECT_EQ((*handed)["yield"].size(), 1u);
}

TEST_F(OneTimePackageCommandsTest, AReplyForGemsSpentElsewhereMeanwhileLeavesNoGemsAndOneLogLine) {
    // Exactly the price, so the local check passes. Spending 6 while the reply is held leaves 4,
    // too few for the 10 the reply then takes, and the balance has to stop at 0 instead of
    // reaching -6.
    Use(Player(10));
    server.AddFault({GameServer::FaultKind::Hold, 1, "buy_otp_item"});
    std::make_shared<BuyOtpItemCommand>(1000, user, "otp", "gd", "popup")->Execute();
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    user->ConsumeGem(6, PlatformType::Android);
    // Capturing starts after the gems were spent and before the reply is released, so the single
    // warning counted below belongs to the reply.
    testsupport::LogCapture log;
    server.ReleaseHeld();
    ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
    h.StepFrames(2);
    EXPECT_EQ(user->GetGem(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "buy_otp_item otp-gd"));
    // The server accepted the purchase, so it counts as made (2 becomes 1) although the gems fell
    // short, and no failure is announced.
    EXPECT_EQ(user->GetPackageGemDealRemainTimes("otp", "gd"), 1);
    EXPECT_TRUE(failures.empty());
}

TEST_F(OneTimePackageCommandsTest, ThePopUpCheckCountsOnlyAnAcceptedPopUpAndTheConsentNamesItsProduct) {
    Use(Player(0));
    // The mark is set by hand so that both outcomes show: a refused check leaves it, an accepted
    // one clears it.
    user->OneTimePackages->get("otp")->IsPopupRre = true;
    server.Reply("check_otp_popup", Json{{"status", 3}});
    Send(std::make_shared<OneTimePackagePopupViewCommand>(1500, user, "otp"));
    EXPECT_EQ(user->OneTimePackages->get("otp")->PopupTimes, 2) << "a refused check counts nothing";
    EXPECT_TRUE(user->OneTimePackages->get("otp")->IsPopupRre);

    server.Reply("check_otp_popup", Json::object());
    // The refused check was the first request of this name, so the one to hold is the second.
    HeldThenReleased(std::make_shared<OneTimePackagePopupViewCommand>(1500, user, "otp"), "check_otp_popup", 2);
    const OneTimePackage& package = *user->OneTimePackages->get("otp");
    // One more than the 2 the player started with. The time recorded is the 1500 given to the
    // command.
    EXPECT_EQ(package.PopupTimes, 3);
    EXPECT_EQ(package.PopupTime, 1500);
    EXPECT_FALSE(package.IsPopupRre);
    // This request names the package otp_id, while the purchase and the consent check send
    // package_id.
    EXPECT_EQ(server.Requests().back().parameters.value("otp_id", ""), "otp");

    RegisterOneTimePackageScreens();
    successes.clear();
    HeldThenReleased(std::make_shared<OtpChargeCheckCommand>(1500, user, "otp", "a", "click"), "check_package_status",
                     1);
    EXPECT_EQ(
        server.Requests().back().parameters.dump(),
        Json({{"time", 1500}, {"player_id", "p1"}, {"package_id", "otp"}, {"sku_id", "a"}, {"enterance", "click"}})
            .dump());
    ASSERT_FALSE(successes.empty());
    // The last event announced has to carry the product id, since that is how a listener learns
    // which product the consent was for.
    ASSERT_TRUE(successes.back().info.As<std::string>());
    EXPECT_EQ(*successes.back().info.As<std::string>(), "a");
    // Building the command is enough to change the package the hook reports. This temporary is
    // never executed and is destroyed at the end of the statement, yet the id outlives it, because
    // it is kept statically and not in the command.
    OtpChargeCheckCommand(1500, user, "other", "b", "popup");
    ASSERT_TRUE(RespondFeatureHooks::OtpChargeCheckPackageId);
    EXPECT_EQ(RespondFeatureHooks::OtpChargeCheckPackageId(), "other") << "the package of the check last sent";
}

TEST_F(OneTimePackageCommandsTest, APushAddsThePackageOrReplacesAHeldOneAndAnUnreadableOneChangesNothing) {
    Use(Player(0));
    engine::Node* node = h.Engine().ActiveScene()->CreateRoot("Listener");
    // The node stays inactive until the component has its connection, so the listener is never
    // active without one.
    node->SetActive(false);
    node->AddComponent<ServerPushMessageListener>()->ConnectWebSocketField = network->Connection;
    node->SetActive(true);
    // Differs from the held record in its times, its pop-up count and its gem deals, so replacing
    // the record can be told from merging into it: a merge would keep the two old deals.
    const Json pushed{{"id", "otp"},
                      {"start_time", 900},
                      {"end_time", 1900},
                      {"popup_time", 0},
                      {"popup_times", 0},
                      {"sku_remain_purchase_times", {{"a", 1}}},
                      {"gem_deal_times", Json::object()}};
    struct Case {
        const char* what;
        Json push;
        Json packages;
        std::vector<std::string> opened;  // the change information handed on
        bool logged;
    };
    // The expectation starts from the player's own serialised packages, so only the added entry
    // can make a difference.
    Json added = Json(*user)["one_time_packages"];
    Json fresh = pushed;
    fresh["id"] = "new";
    added["new"] = fresh;
    const Json replaced{{"otp", pushed}};
    // The cases build on each other, as the player is not replaced between them. The second still
    // expects "new" from the first, and the third expects exactly what the second left. Its
    // numeric id is what makes that package unreadable.
    for (const Case& c : {Case{"a new package", Json{{"package", fresh}}, added, {"new"}, false},
                          Case{"a package already held",
                               Json{{"package", pushed}},
                               Json{{"otp", pushed}, {"new", fresh}},
                               {"otp"},
                               false},
                          Case{"an unreadable package",
                               Json{{"package", {{"id", 5}}}},
                               Json{{"otp", pushed}, {"new", fresh}},
                               {},
                               true}}) {
        SCOPED_TRACE(c.what);
        successes.clear();
        testsupport::LogCapture log;
        user->UpdateTime = 1234;
        server.Push("push_one_time_package", c.push);
        // The unreadable push raises a success event too, only without a package id, so waiting
        // for an event works for all three cases.
        ASSERT_TRUE(h.RunUntilExternal([&] { return !successes.empty(); }, 10s));
        h.StepFrames(2);
        Json held = Json(*user)["one_time_packages"];
        EXPECT_EQ(held, c.packages);
        std::vector<std::string> opened;
        for (const Heard& heard : successes) {
            EXPECT_EQ(heard.name, "push_one_time_package");
            // A pushed command has no reply of its own, so its success is the local one and not
            // Kind::Response.
            EXPECT_EQ(heard.kind, Kind::LocalCheckSuccess);
            if (auto id = heard.info.As<std::string>()) opened.push_back(*id);
        }
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "push_one_time_package"), c.logged);
    }
}

TEST_F(OneTimePackageCommandsTest, TheExpiryDropsTheEndedPackageAndTheRowsRebuildTheirCommands) {
    Use(Player(0));
    successes.clear();
    // The argument types are spelled out so that the user goes in as a Data pointer and the id as
    // a std::string, not as the types the compiler would deduce. The time of 6000 lies past the
    // record's end of 5000.
    auto expire =
        CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string>("otp_expire", 6000, user, "otp");
    ASSERT_TRUE(expire);
    EXPECT_TRUE(expire->Auto());
    const size_t before = server.Requests().size();
    expire->Execute();
    // Frames pass before the request count is compared, so a late send would still be noticed.
    h.StepFrames(3);
    EXPECT_FALSE(user->OneTimePackages->contains("otp"));
    EXPECT_EQ(server.Requests().size(), before) << "never sent";
    ASSERT_EQ(successes.size(), 1u);
    EXPECT_EQ(*successes[0].info.As<std::string>(), "otp");

    const CommandRow* buy = CommandCatalogue::Find("buy_otp_item");
    ASSERT_NE(buy, nullptr);
    EXPECT_TRUE(buy->Stashed);
    // Rebuilds the purchase from its stored parameters alone. Time and player are passed
    // separately and are not part of them.
    const auto rebuilt =
        buy->Build(1000, user, Json{{"package_id", "otp"}, {"gem_deal_id", "gd"}, {"enterance", "click"}});
    const auto* command = dynamic_cast<const BuyOtpItemCommand*>(rebuilt.get());
    ASSERT_NE(command, nullptr);
    // Joining the three fields checks them together and also catches two of them being swapped.
    EXPECT_EQ(command->PackageId + command->GemDealId + command->Enterance, "otpgdclick");
    // A parameter of the wrong type, here a number for the deal id, yields no command at all, so
    // callers of Build have to expect null.
    EXPECT_EQ(buy->Build(1000, user, Json{{"package_id", "otp"}, {"gem_deal_id", 3}, {"enterance", "click"}}), nullptr);
    for (const char* name : {"check_otp_popup", "check_package_status"}) {
        const CommandRow* row = CommandCatalogue::Find(name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_FALSE(row->Stashed) << name;
    }
    const CommandRow* push = CommandCatalogue::Find("push_one_time_package");
    ASSERT_NE(push, nullptr);
    EXPECT_TRUE(push->Pushable && push->Automatic && push->Clock);
    EXPECT_TRUE(CommandCatalogue::Check(1000, user).empty());
}

}  // namespace
}  // namespace otp_commands_test
