/*
 * Runs the shop's package and fund commands against a player built from JSON, with no real server.
 * SetUp loads the tables, fills the command catalogue and hooks the commands' static events, so
 * each test can read the player's state, the outcomes in heard and the requests in sent. Some
 * commands finish locally and must send nothing; others wait for a reply, which the tests hand to
 * ResponseProcess themselves. TearDown resets the statics, since the catalogue and the events
 * outlive the fixture.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/shop/ShopCommands.h"
#include "features/shop/fund/PushFundRewardCommand.h"
#include "features/shop/package/GetCyclePackageRefreshCommand.h"
#include "features/shop/package/OneTimePackageSellOutAutoCommand.h"
#include "features/shop/package/OpenChoicePackageCommand.h"
#include "features/shop/package/OpenOneTimePackageCommand.h"
#include "features/shop/package/OtpPopupMarkAutoCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using testsupport::PlayerDesignData;

struct Heard {
    Kind kind;
    std::string info;  // the change information's text, or the failure code
};

class ShopCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.Add("ChoicePackageUnit", PlayerDesignData::ChoicePackageUnitRow("u1", "sku_u1", {0}));
        data.Add("ChoicePackage", PlayerDesignData::ChoicePackageRow("cp", {"u1"}, 50, 600));
        data.Add("Pass", PlayerDesignData::PassRow("slot", "p-extra_build_slot", 1));
        data.Add("Pass", PlayerDesignData::PassRow("food", "p-max_food", 50));
        data.Add("ChannelSetting", Json::parse(R"({"id": "0", "name": "channel",
            "basic_pass": {"basic_card_list": [], "expire_reminder_cd": 100}})"));
        data.Load();
        // The second argument is the cycle type: day belongs to type 0 and week to type 1, which
        // lets a refresh of one type be told from a refresh of the other.
        PlayerDesignData::AddCyclePackage("day", "0", 1);
        PlayerDesignData::AddCyclePackage("week", "1", 1);
        RegisterShopCommands();
        // The handlers capture the fixture but sit on static events, so they must be gone before
        // it is destroyed; TearDown resets them.
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand&, Kind kind, const CommandChangeInfo& info) {
            // A dash stands for a success whose change information is not a string. A failure is
            // stored as its code, so the text -1 is a failure and not a missing text.
            heard.push_back({kind, info.As<std::string>() ? *info.As<std::string>() : "-"});
        });
        AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand&, Kind kind, int32_t code) {
            heard.push_back({kind, std::to_string(code)});
        });
        AbstractCommand::RequestSendOutEvent.Add([this](AbstractCommand& command) { sent.push_back(&command); });
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100,
            "one_time_packages": {"otp": {"id": "otp"}, "other": {"id": "other"}},
            "cycle_packages": {"day": {"current_purchased_times": 1}, "week": {"current_purchased_times": 1}}})");
    }
    void TearDown() override {
        AbstractUserCommand::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<Heard> heard;
    // Plain pointers that may dangle once a command is gone, so tests may look at their number
    // only.
    std::vector<AbstractCommand*> sent;
};

}  // namespace

TEST_F(ShopCommandsTest, TheCatalogueBuildsThePlayerStatesOneIdCommands) {
    struct Case {
        const char* name;
        bool automatic;
    };
    for (const Case& c : {Case{"otp_sell_out", true}, Case{"check_show_choice_package", false},
                          Case{"refresh_cycle_package", false}, Case{"check_show_otp", false}}) {
        const CommandRow* row = CommandCatalogue::Find(c.name);
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->Automatic, c.automatic) << c.name;
        EXPECT_FALSE(row->Stashed) << c.name;
        EXPECT_FALSE(row->Pushable) << c.name;
        // The template arguments are spelled out so that the literals are passed as int64_t and
        // std::string. The player holds no package called x: building a command does not depend on
        // holding one.
        auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string>(c.name, 100, user, "x");
        ASSERT_NE(command, nullptr) << c.name;
        EXPECT_EQ(command->Auto(), c.automatic) << c.name;
        EXPECT_FALSE(command->NeedStash()) << c.name;
    }
    // Compared as text, so the order of the keys counts too: ordered_json keeps them as inserted,
    // the common ones first.
    EXPECT_EQ(OpenChoicePackageCommand(7, user, "cp").RequestData().dump(),
              R"(["check_show_choice_package",{"time":7,"player_id":"p1","package_id":"cp"}])");
    EXPECT_EQ(OpenOneTimePackageCommand(7, user, "otp").RequestData().dump(),
              R"(["check_show_otp",{"time":7,"player_id":"p1","otp_id":"otp"}])");
    EXPECT_EQ(GetCyclePackageRefreshCommand(7, user, "1").RequestData().dump(),
              R"(["refresh_cycle_package",{"time":7,"player_id":"p1","cycle_type":"1"}])");
    EXPECT_TRUE(CommandCatalogue::Check(100, user).empty());
}

TEST_F(ShopCommandsTest, ThePopUpMarkIsSetAndClearedLocallyAndReportsThePackageOnlyWhenSet) {
    // Returns void, as ASSERT_NE needs; a failed assertion leaves only the lambda, not the test.
    auto mark = [&](const std::string& id, bool value) {
        auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string, bool>(
            "otp_popup_mark", 100, user, id, value);
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(command->Auto());
        command->Execute();
    };
    mark("otp", true);
    EXPECT_TRUE(user->OneTimePackages->at("otp").IsPopupRre);
    EXPECT_FALSE(user->OneTimePackages->at("other").IsPopupRre);
    mark("otp", false);
    EXPECT_FALSE(user->OneTimePackages->at("otp").IsPopupRre);
    // A package the player lacks is still reported by its id but must not be created by the mark.
    mark("not_held", true);
    EXPECT_FALSE(user->OneTimePackages->contains("not_held"));
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].info, "otp");
    EXPECT_EQ(heard[1].info, "-") << "clearing reports no package";
    EXPECT_EQ(heard[2].info, "not_held");
    EXPECT_TRUE(sent.empty());
}

TEST_F(ShopCommandsTest, TheChoicePackageMarkFollowsItsNumberAndLeavesAPackageNotHeldAlone) {
    user = UserData::GetUserDataFromJson(
        R"({"id": "p1", "update_time": 100, "choice_packages": {"cp": {"id": "cp"}, "other": {"id": "other"}}})");
    auto mark = [&](const std::string& id, int32_t value) {
        auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string, int32_t>(
            "cpu_popup_mark", 100, user, id, value);
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(command->Auto());
        command->Execute();
    };
    mark("cp", 1);
    EXPECT_TRUE(user->ChoicePackages->at("cp").IsPopupRre);
    EXPECT_FALSE(user->ChoicePackages->at("other").IsPopupRre);
    mark("cp", 0);
    EXPECT_FALSE(user->ChoicePackages->at("cp").IsPopupRre);
    mark("not_held", 1);
    EXPECT_FALSE(user->ChoicePackages->contains("not_held"));
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].info, "cp");
    EXPECT_EQ(heard[1].info, "-") << "clearing reports no package";
    EXPECT_TRUE(sent.empty());
}

TEST_F(ShopCommandsTest, SellingOutDropsThePackageAndCountsItWithoutSending) {
    std::make_shared<OneTimePackageSellOutAutoCommand>(100, user, "otp")->Execute();
    EXPECT_FALSE(user->OneTimePackages->contains("otp"));
    EXPECT_TRUE(user->OneTimePackages->contains("other"));
    EXPECT_EQ(user->OneTimePackageBuyCount->at("otp"), 1) << "the count map is created";
    // The package is already gone, yet the count still rises: counting does not depend on holding
    // it.
    std::make_shared<OneTimePackageSellOutAutoCommand>(100, user, "otp")->Execute();
    EXPECT_EQ(user->OneTimePackageBuyCount->at("otp"), 2);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].kind, Kind::LocalCheckSuccess);
    EXPECT_EQ(heard[0].info, "otp");
    EXPECT_TRUE(sent.empty());
}

TEST_F(ShopCommandsTest, AnAcceptedOpeningOpensTheChoicePackageAtTheCommandsTime) {
    user->InitChoicePackage();
    AbstractUserCommand::ServerIp = "203.0.113.1";  // answered by hand below
    auto refused = std::make_shared<OpenChoicePackageCommand>(120, user, "cp");
    refused->Execute();
    // Status 2 is a refusal, so the player must be left without the package.
    refused->ResponseProcess(std::string_view(R"(["check_show_choice_package",{"status":2}])"));
    EXPECT_FALSE(user->ChoicePackages->contains("cp"));

    auto accepted = std::make_shared<OpenChoicePackageCommand>(130, user, "cp");
    accepted->Execute();
    EXPECT_FALSE(user->ChoicePackages->contains("cp")) << "nothing opens before the reply";
    accepted->ResponseProcess(std::string_view(R"(["check_show_choice_package",{"status":0}])"));
    // 130 is the accepted command's time; the refused one was built with 120 and the player's
    // update time is 100, so a mix-up would show.
    EXPECT_EQ(user->ChoicePackages->at("cp").StartTime, 130);
    EXPECT_EQ(user->ChoicePackagesTriggerDict->at("cp"), 50);
    EXPECT_EQ(sent.size(), 2u);
    // Two outcomes for each command, one on Execute and one on the reply. Indexes 1 and 3 are
    // therefore the replies: a Server failure for the refused opening and a Response for the
    // accepted one.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[1].kind, Kind::Server);
    EXPECT_EQ(heard[3].kind, Kind::Response);
    EXPECT_EQ(heard[3].info, "cp");
}

TEST_F(ShopCommandsTest, ARefreshHoldsItsTypeForAnHourAndItsReplyResetsTheType) {
    AbstractUserCommand::ServerIp = "203.0.113.1";
    auto refresh = std::make_shared<GetCyclePackageRefreshCommand>(200, user, "0");
    refresh->Execute();
    // Execute itself sets the hold, 200 + 3600 = 3800, before a reply exists; the purchase count
    // waits for the reply.
    EXPECT_EQ(user->CyclePackagesRefreshTime->at("0"), 200 + 3600);
    EXPECT_EQ(user->CyclePackages->at("day").BuyTimes, 1);

    // A reply without its refresh time is reported and changes nothing.
    for (const char* bad : {R"(["refresh_cycle_package",{"status":0}])",
                            R"(["refresh_cycle_package",{"status":0,"refresh_time":"soon"}])"})
        refresh->ResponseProcess(std::string_view(bad));
    // Both replies say status 0 but lack a usable refresh time (absent, then text), so the hold of
    // 3800 stands.
    EXPECT_EQ(user->CyclePackagesRefreshTime->at("0"), 200 + 3600);
    refresh->ResponseProcess(std::string_view(R"(["refresh_cycle_package",{"status":0,"refresh_time":86400}])"));
    EXPECT_EQ(user->CyclePackagesRefreshTime->at("0"), 86400);
    EXPECT_EQ(user->CyclePackages->at("day").BuyTimes, 0);
    EXPECT_EQ(user->CyclePackages->at("week").BuyTimes, 1);
    // One outcome for Execute, two for the faulty replies and one for the good one.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[1].kind, Kind::Server);
    EXPECT_EQ(heard[1].info, "-1");
    EXPECT_EQ(heard[3].kind, Kind::Response);
    EXPECT_EQ(heard[3].info, "0");
}

TEST_F(ShopCommandsTest, AKingdomFundTierPushedAgainAfterItsCollectionStaysCollected) {
    const CommandRow* row = CommandCatalogue::Find("push_fund_reward");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Pushable && row->Automatic && row->Clock);
    struct Push {
        const char* object;
        const char* tiers;  // the fund's map afterwards
    };
    user->kingdomFundRewards.reset();
    // The cases run in order on one player, so tiers is the state built up so far. A new count
    // adds a tier at 0 and a repeated one changes nothing; with a count given as text or no fund
    // id, the command is still built and run, without effect.
    for (const Push& p :
         {Push{R"({"fund_id": "f", "count": 1})", R"({"1":0})"},
          Push{R"({"fund_id": "f", "count": 2})", R"({"1":0,"2":0})"},
          Push{R"({"fund_id": "f", "count": 1})", R"({"1":0,"2":0})"},
          Push{R"({"fund_id": "f", "count": "3"})", R"({"1":0,"2":0})"}, Push{R"({"count": 3})", R"({"1":0,"2":0})"}}) {
        auto push = AbstractUserCommand::GetCommandFromStringFunc(user, "push_fund_reward", Json::parse(p.object));
        ASSERT_TRUE(push) << p.object;
        push->Execute();
        EXPECT_EQ(Json(*user->kingdomFundRewards->get("f")).dump(), p.tiers) << p.object;
    }
    // Marks tier 1 as collected, so that a push which wrote 0 again would show.
    user->kingdomFundRewards->at("f").at(1) = 1;
    PushFundRewardCommand(100, user, Json::parse(R"({"fund_id": "f", "count": 1})")).Execute();
    EXPECT_EQ(user->kingdomFundRewards->at("f").at(1), 1);
    // Tier 2 is the one still at 0; tier 1 no longer counts.
    EXPECT_EQ(user->GetKingdomFundRewardRed("f"), 1);
    EXPECT_TRUE(sent.empty());
}
