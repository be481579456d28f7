/*
 * Checks how a player's cycle packages are loaded, refreshed, sold, counted as free and discounted
 * by a coupon. The fixture fills the design data, then builds a user from JSON whose purchase
 * counts the tests change directly before asking the user for a decision. Refresh requests are
 * observed through the static success event of the commands, which writes their cycle types to a
 * list in the fixture. Time is passed in or set as the user's update time, so no test waits on a
 * clock.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/shop/package/GetCyclePackageRefreshCommand.h"
#include "features/shop/ShopCommands.h"
#include "net/AbstractCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using testsupport::PlayerDesignData;

class CyclePackagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.Load();
        // The arguments are package id, cycle type, stock and, for "closed", availability. Type
        // "0" holds the two day packages, type "1" holds "week" and "closed".
        PlayerDesignData::AddCyclePackage("day", "0", 2);
        PlayerDesignData::AddCyclePackage("day-free", "0", 1);
        PlayerDesignData::AddCyclePackage("week", "1", 1);
        PlayerDesignData::AddCyclePackage("closed", "1", 5, false);
        PlayerDesignData::AddSku("sku_day-free", true);
        PlayerDesignData::AddSku("sku_week", true);
        RegisterShopCommands();
        // A server address without a transport: the refresh requests stay unanswered.
        AbstractUserCommand::ServerIp = "203.0.113.1";
        // The handler captures the fixture and sits in a static event, so it must be gone before
        // the fixture is destroyed.
        AbstractCommand::ExecuteSuccessEvent.Add(
            [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo&) {
                if (auto* refresh = dynamic_cast<GetCyclePackageRefreshCommand*>(&command))
                    requested.push_back(refresh->CycleType);
            });
        // "week" starts with its stock of 1 used up, and "retired" has no design row, so the load
        // has something to drop.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100, "cycle_packages": {
            "day": {"current_purchased_times": 0}, "day-free": {"current_purchased_times": 0},
            "week": {"current_purchased_times": 1}, "closed": {"current_purchased_times": 0},
            "retired": {"current_purchased_times": 3}}})");
    }
    void TearDown() override {
        AbstractUserCommand::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    void Coupon(const std::string& packageId, int32_t count, int64_t endTime) {
        user->CyclePackageDiscount = std::make_shared<CycleDiscount>();
        user->CyclePackageDiscount->CypId = packageId;
        user->CyclePackageDiscount->Count = count;
        user->CyclePackageDiscount->EndTime = endTime;
    }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<std::string> requested;  // cycle types asked for
};

}  // namespace

TEST_F(CyclePackagesTest, TheLoadDropsPackagesWithoutDesignAndARefreshResetsOneType) {
    // Of the five packages in the JSON, "retired" is gone after this call; the other four keep
    // their order.
    user->InitCyclePackages();
    std::vector<std::string> held;
    for (const auto& [id, package] : *user->CyclePackages) held.push_back(id);
    EXPECT_EQ(held, (std::vector<std::string>{"day", "day-free", "week", "closed"}));

    user->CyclePackages->at("day").BuyTimes = 2;
    user->RefreshCyclePackages(90000, "0");
    EXPECT_EQ(user->CyclePackages->at("day").BuyTimes, 0);
    EXPECT_EQ(user->CyclePackages->at("week").BuyTimes, 1) << "another type keeps its purchases";
    EXPECT_EQ(user->CyclePackagesRefreshTime->at("0"), 90000);
}

TEST_F(CyclePackagesTest, ADueTypeIsAskedForOnceAnHourWhileItsReplyIsOut) {
    // Type "2" is overdue at 499, "0" and "1" fall due one second apart, and a time of 0 keeps "9"
    // from falling due.
    user->CyclePackagesRefreshTime.emplace(Dict<int64_t>{{"1", 501}, {"0", 500}, {"9", 0}, {"2", 400}});
    user->CheckCyclePackageRefresh(499);
    EXPECT_EQ(requested, (std::vector<std::string>{"2"}));
    // Asking moves the type's time on by an hour, 499 + 3600 = 4099, which holds back a repeat
    // until then if no reply arrives.
    EXPECT_EQ(user->CyclePackagesRefreshTime->at("2"), 499 + 3600);
    requested.clear();
    user->CheckCyclePackageRefresh(500);
    EXPECT_EQ(requested, (std::vector<std::string>{"0"})) << "due exactly at its refresh time; type 9 never";
    // The list describes the latest check: "2", asked for at 499, is no longer in it.
    EXPECT_EQ(user->_cyclePackagesRefreshCheckList, (std::vector<std::string>{"0"}));
    requested.clear();
    // "1" is asked for at 501 and put off to 4101, "0" waits until 4100, and "2" is still one
    // second early at 4098.
    for (int64_t t : {501, 502, 4098}) user->CheckCyclePackageRefresh(t);
    EXPECT_EQ(requested, (std::vector<std::string>{"1"})) << "no second request for a type within the hour";
    user->CheckCyclePackageRefresh(4099);
    EXPECT_EQ(requested, (std::vector<std::string>{"1", "2"}));
}

TEST_F(CyclePackagesTest, TheCouponAllowsOnePurchaseBeyondTheStock) {
    user->CyclePackages->at("day").BuyTimes = 2;
    EXPECT_FALSE(user->CheckCyclePackageCanCharge("day")) << "the stock of 2 is bought";
    Coupon("week", 1, 1000);
    EXPECT_FALSE(user->CheckCyclePackageCanCharge("day")) << "the coupon names another package";
    Coupon("day", 0, 0);
    EXPECT_TRUE(user->CheckCyclePackageCanCharge("day")) << "the coupon's count and end are tested elsewhere";
    // A successful charge returns the package id and raises the count from 2 to 3, which uses up
    // the stock of 2 and the coupon's extra purchase.
    EXPECT_EQ(user->WhenCyclePackageChargeSuccess("day"), "day");
    EXPECT_FALSE(user->CheckCyclePackageCanCharge("day")) << "3 bought";
    EXPECT_EQ(user->WhenCyclePackageChargeSuccess("retired-never-held"), std::nullopt);

    // The coupon matches this package, so the refusals at 5 and at 0 purchases both come from its
    // availability.
    Coupon("closed", 1, 1000);
    user->CyclePackages->at("closed").BuyTimes = 5;
    EXPECT_FALSE(user->CheckCyclePackageCanCharge("closed")) << "an unavailable package, coupon or not";
    user->CyclePackages->at("closed").BuyTimes = 0;
    EXPECT_FALSE(user->CheckCyclePackageCanCharge("closed"));
    EXPECT_FALSE(user->CheckCyclePackageCanCharge("not-held"));
}

TEST_F(CyclePackagesTest, FreePacksCountWhileTheyCanBeClaimed) {
    // "day-free" has a stock of 1 and no purchase, so it counts; "day" shares the type but has no
    // free SKU row.
    EXPECT_EQ(user->GetCyclePackageFreeSku("0"), 1);
    EXPECT_EQ(user->GetCyclePackageFreeSku("1"), 0) << "the weekly free pack is used up";
    EXPECT_EQ(user->GetAllCyclePackageSkuFree(), 1);
    user->CyclePackages->at("week").BuyTimes = 0;
    EXPECT_EQ(user->GetAllCyclePackageSkuFree(), 2);
}

TEST_F(CyclePackagesTest, ACouponRunsForItsPackagesTypeUntilItsEnd) {
    EXPECT_FALSE(user->GetAllCyclePackageDiscount(""));
    Coupon("week", 1, 200);
    struct Case {
        int64_t now;
        const char* type;
        bool running;
    };
    // An empty type asks about any type. "week" belongs to type "1", so "0" is refused, and the
    // end is exclusive: the coupon runs at 199 and not at 200.
    for (const Case& c : {Case{100, "", true}, Case{100, "1", true}, Case{100, "0", false}, Case{199, "", true},
                          Case{200, "", false}}) {
        user->UpdateTime = c.now;
        EXPECT_EQ(user->GetAllCyclePackageDiscount(c.type), c.running) << c.now << " '" << c.type << "'";
    }
    user->UpdateTime = 100;
    Coupon("week", 0, 200);
    EXPECT_FALSE(user->GetAllCyclePackageDiscount("")) << "no coupon left";
    Coupon("", 1, 200);
    EXPECT_FALSE(user->GetAllCyclePackageDiscount(""));
}
