/*
 * Exercises the life of a one-time package in the player state: opening, hiding at load, pop-ups,
 * timed tabs, purchases, selling out and expiry. Opening copies the stocks from the design record
 * into the held package, and purchases then count those copies down. When the last stock is gone
 * the package is removed, its buy count rises and the sell-out command runs, which the fixture
 * records in a list. The buy count and the dictionary of hidden packages later decide whether a
 * design may open again. Design rows have to be added before a package opens, since an unknown id
 * gets no stocks or end time. The last test reaches the same state through the charge routing.
 */
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/shop/ShopCommands.h"
#include "features/shop/package/OneTimePackageSellOutAutoCommand.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "player/ChargeItemRouting.h"
#include "player/UserData.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

// Takes a list of pairs rather than a map, so order and repeated products survive into the row;
// the sequence and duplicate tests need both.
Json Skus(const std::vector<std::pair<std::string, int32_t>>& skus) {
    Json sets = Json::array();
    for (const auto& [sku, stock] : skus) sets.push_back(Json{{"sku", sku}, {"stock", stock}});
    return sets;
}

// The countdown runs from the package's start, so TabRow(50, 50, "t2") sells from second 50 up to
// second 100. The tab has one product with a stock of 1.
Json TabRow(int32_t countdown, int32_t duration, const std::string& sku) {
    return Json{{"start_countdown", countdown},
                {"duration", duration},
                {"sku_sets", Skus({{sku, 1}})},
                {"gemdeal_sets", Json::array()}};
}

class OneTimePackagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 2 is the stock that opening copies for "gd1".
        data.Add("GemDeal", PlayerDesignData::GemDealRow("gd1", 100, 2));
        data.Add("Kingdom", PlayerDesignData::KingdomRow("k1", 1000, 1));
        data.Load();
        RegisterShopCommands();
        // The handler captures the fixture, so it must not be called once the test object is gone;
        // TearDown resets the static command state for that reason.
        AbstractCommand::ExecuteSuccessEvent.Add(
            [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo& info) {
                // Other commands raise the same event, so the type is tested first, and the change
                // info is dereferenced only if it holds a string.
                if (dynamic_cast<OneTimePackageSellOutAutoCommand*>(&command) && info.As<std::string>())
                    soldOut.push_back(*info.As<std::string>());
            });
        // Level 5 and group "g1" are what the open conditions below are measured against.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100, "level": 5,
            "player_group": {"g1": "1"}})");
    }
    void TearDown() override {
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // A package of two products (stocks 1 and 2) and the gem deal gd1 (stock 2), lasting 100 s from time 0.
    static Json Plain(const std::string& id) {
        Json row = PlayerDesignData::OneTimePackageRow(id, 0, 100);
        row["sku_sets"] = Skus({{"a", 1}, {"b", 2}});
        row["gem_deal_sets"] = Json::array({"gd1"});
        return row;
    }
    void Hold(const std::string& id, int64_t start) { user->OpenOneTimePackage(id, start); }
    // Gives null both when the player has no package list and when the id is not in it. The
    // pointer refers into the player's dictionary, so ask again after a step that may remove the
    // package.
    const OneTimePackage* Held(const std::string& id) const {
        return user->OneTimePackages ? user->OneTimePackages->get(id) : nullptr;
    }

    // Members are destroyed in reverse order, so the design data outlasts the user declared after
    // it.
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<std::string> soldOut;  // the packages "otp_sell_out" ran for
};

}  // namespace

TEST_F(OneTimePackagesTest, OpeningSeedsEveryStockAndAnEndAltogetherDesignKeepsItsStart) {
    Json tabbed = Plain("tabbed");
    // The tabs run from 0 to 50 and from 50 to 100 seconds after the start, so a package opened at
    // 40 closes at 140.
    tabbed["scheduled_sku_sets"] = Json::array({TabRow(0, 50, "t1"), TabRow(50, 50, "t2")});
    // Covers both special cases of a tab's gem deals: one the package already lists and one with
    // no design record.
    tabbed["scheduled_sku_sets"][1]["gemdeal_sets"] = Json::array({"gd1", "gd-missing"});
    PlayerDesignData::AddOneTimePackage(tabbed);
    Json fixed = Plain("fixed");
    fixed["end_altogether"] = true;
    fixed["start_time"] = 1000;
    PlayerDesignData::AddOneTimePackage(fixed);

    Hold("tabbed", 40);
    const OneTimePackage& held = *Held("tabbed");
    EXPECT_EQ(held.StartTime, 40);
    EXPECT_EQ(held.EndTime, 40 + 100) << "a tab package lasts until its last tab closes";
    // Package products and tab products share one dictionary keyed by product, so a product has a
    // single stock wherever it is listed.
    EXPECT_EQ(*held.SkuRemainPurchaseTimes, (Dict<int32_t>{{"a", 1}, {"b", 2}, {"t1", 1}, {"t2", 1}}));
    EXPECT_EQ(*held.GemDealRemainPurchaseTimes, (Dict<int32_t>{{"gd1", 2}, {"gd-missing", 0}}))
        << "a gem deal repeated in a tab keeps the package's stock; one without a record has none";

    // Opened late, the fixed design still ends at its own start + duration, and cannot open from then on.
    Hold("fixed", 1090);
    EXPECT_EQ(Held("fixed")->StartTime, 1000);
    EXPECT_EQ(Held("fixed")->EndTime, 1100);
    // A held package is refused whatever the time, so it has to go before the time limits can be
    // tested.
    user->OneTimePackages->erase("fixed");
    const GdsOneTimePackage* design = GdsManager::IdOneTimePackageDictionary.at("fixed").get();
    // The opening window includes its start and excludes its end: 1000 up to 1099 for a start of
    // 1000 and a duration of 100.
    EXPECT_TRUE(user->CheckOneTimePackageRequirements(1099, design));
    EXPECT_FALSE(user->CheckOneTimePackageRequirements(1100, design));
    EXPECT_FALSE(user->CheckOneTimePackageRequirements(999, design)) << "not before its start";

    // Opening a held package again changes nothing.
    user->OneTimePackages->at("tabbed").PopupTimes = 3;
    // Had this opened the package afresh, the start would be 60 and the pop-up count back at 0.
    Hold("tabbed", 60);
    EXPECT_EQ(Held("tabbed")->StartTime, 40);
    EXPECT_EQ(Held("tabbed")->PopupTimes, 3);
    // No design record: only the id.
    Hold("unknown", 60);
    EXPECT_EQ(Held("unknown")->EndTime, 0);
    // The stock dictionary is absent here, not empty, so code reading it has to test for a value
    // first.
    EXPECT_FALSE(Held("unknown")->SkuRemainPurchaseTimes.has_value());
}

TEST_F(OneTimePackagesTest, AProductListedTwiceKeepsItsFirstStockAndIsLoggedOnce) {
    Json row = Plain("twice");
    // The stock of 5 for the second "a" is dropped, not added to the first 1.
    row["sku_sets"] = Skus({{"a", 1}, {"a", 5}, {"b", 2}});
    // Repeats "b" in a tab with a stock of 1; the package's own 2 stays.
    row["scheduled_sku_sets"] = Json::array({TabRow(0, 100, "b")});
    PlayerDesignData::AddOneTimePackage(row);
    // The capture has to exist before the package opens, as the warning is logged during opening.
    testsupport::LogCapture log;
    Hold("twice", 0);
    EXPECT_EQ(*Held("twice")->SkuRemainPurchaseTimes, (Dict<int32_t>{{"a", 1}, {"b", 2}}));
    // Two products are repeated, "a" within the package and "b" in the tab, yet a single warning
    // results.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"twice\""));
}

TEST_F(OneTimePackagesTest, TheLoadHidesEndedUnknownEmptyTabAndExcludedPackagesButKeepsThem) {
    // The load time is 100 and an end time equal to it counts as ended, so "ends-now" is hidden
    // while "ends-later", ending at 101, is not.
    PlayerDesignData::AddOneTimePackage(Plain("ends-now"));
    PlayerDesignData::AddOneTimePackage(Plain("ends-later"));
    Json other = Plain("other-group");
    other["ab_group"] = "g2";
    PlayerDesignData::AddOneTimePackage(other);
    Json excluded = Plain("excluded");
    // The player is in "g1", which the row both asks for and excludes; the exclusion wins.
    excluded["ab_group"] = "g1";
    excluded["not_in_group"] = Json::array({"g1"});
    PlayerDesignData::AddOneTimePackage(excluded);
    Json tabs = Plain("tabs-sold");
    // The tab is still running at 100, so this package is hidden for its stock of 0 and not for
    // its time.
    tabs["scheduled_sku_sets"] = Json::array({TabRow(0, 500, "t1")});
    PlayerDesignData::AddOneTimePackage(tabs);
    auto loaded = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100, "player_group": {"g1": "1"},
        "one_time_packages": {
            "ends-now": {"id": "ends-now", "end_time": 100},
            "ends-later": {"id": "ends-later", "end_time": 101},
            "no-design": {"id": "no-design", "end_time": 500},
            "other-group": {"id": "other-group", "end_time": 500},
            "excluded": {"id": "excluded", "end_time": 500},
            "tabs-sold": {"id": "tabs-sold", "end_time": 500, "sku_remain_purchase_times": {"t1": 0}}}})");
    // An entry from before the load, which must vanish: the dictionary is rebuilt, not added to.
    loaded->RemoveOtpDictionary.insert_or_assign("stale", 0);
    loaded->InitOneTimePackage();

    std::vector<std::string> hidden;
    for (const auto& [id, value] : loaded->RemoveOtpDictionary) hidden.push_back(id);
    // The hidden ids come in the order of the stored packages, and neither "stale" nor
    // "ends-later" is among them.
    EXPECT_EQ(hidden, (std::vector<std::string>{"ends-now", "no-design", "other-group", "excluded", "tabs-sold"}));
    EXPECT_EQ(loaded->OneTimePackages->size(), 6u) << "hidden packages stay held";
    ASSERT_TRUE(loaded->OneTimePackageBuyCount.has_value()) << "created empty";
    // A hidden package never opens again before the next load, and its tabs sell nothing.
    EXPECT_FALSE(
        loaded->CheckOneTimePackageRequirements(0, GdsManager::IdOneTimePackageDictionary.at("ends-now").get()));
    // The hidden package answers 0 for its tab's stock.
    EXPECT_EQ(loaded->GetTabOtpRemainTimes("tabs-sold", 0), 0);
}

TEST_F(OneTimePackagesTest, EachOpenConditionRefusesOnItsOwn) {
    Json row = Plain("p");
    row["player_requirements"] = Json::parse(R"([["b", ["p-level", 5, -1]]])");
    PlayerDesignData::AddOneTimePackage(row);
    // The unchanged row passes at time 10, so each refusal below comes from the one change its
    // case makes.
    EXPECT_TRUE(user->CheckOneTimePackageRequirements(10, GdsManager::IdOneTimePackageDictionary.at("p").get()));

    struct Case {
        const char* what;
        std::function<void(UserData&, Json&)> change;
    };
    // A case without a change function stands for the missing record: the loop then passes a null
    // design.
    const std::vector<Case> cases = {
        {"no design record", nullptr},
        {"hidden since the load", [](UserData& u, Json&) { u.RemoveOtpDictionary.insert_or_assign("p", 0); }},
        {"sold out or ended once, not repeatable",
         [](UserData& u, Json&) {
             // The count is 0 and still refuses: for a design that is not repeatable, the presence
             // of the key matters, not its value.
             u.OneTimePackageBuyCount.emplace(Dict<int32_t>{{"p", 0}});
         }},
        {"held", [](UserData& u, Json&) { u.OpenOneTimePackage("p", 0); }},
        {"another group", [](UserData&, Json& r) { r["ab_group"] = "g2"; }},
        {"an excluded group, even with its group key",
         [](UserData&, Json& r) {
             r["ab_group"] = "g1";
             r["not_in_group"] = Json::array({"g1"});
         }},
        {"protected in the kingdom's protection",
         [](UserData& u, Json& r) {
             // The baseline has neither the flag nor a kingdom, so this case has to set both for
             // the protection to apply.
             r["protected"] = 1;
             u.KingdomId = "k1";
         }},
        {"the requirement unmet", [](UserData& u, Json&) { u.Level = 4; }},
    };
    for (const Case& c : cases) {
        // A new player per case keeps one case's change from refusing the next.
        auto fresh = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 0, "level": 5,
            "player_group": {"g1": "1"}})");
        // Works on a copy, so `row` stays the baseline for later cases and for the repeatable
        // check below.
        Json changed = row;
        // Calling an empty std::function throws, hence the test. The change runs before the new
        // record is added, so the "held" case opens "p" from the record of the previous round,
        // which equals the baseline row.
        if (c.change) c.change(*fresh, changed);
        PlayerDesignData::AddOneTimePackage(changed);
        // Looked up after the add, so the pointer belongs to the record this case just stored.
        const GdsOneTimePackage* candidate = GdsManager::IdOneTimePackageDictionary.at("p").get();
        EXPECT_FALSE(fresh->CheckOneTimePackageRequirements(10, c.change ? candidate : nullptr)) << c.what;
    }
    // A repeatable design opens again after selling out.
    Json repeatable = row;
    repeatable["repeatable"] = 1;
    PlayerDesignData::AddOneTimePackage(repeatable);
    // The same kind of entry that refused "p" above; with the repeatable flag set it no longer
    // does.
    user->OneTimePackageBuyCount.emplace(Dict<int32_t>{{"p", 1}});
    EXPECT_TRUE(user->CheckOneTimePackageRequirements(10, GdsManager::IdOneTimePackageDictionary.at("p").get()));
}

TEST_F(OneTimePackagesTest, PopUpsWaitForTheCoolDownStopAtTheLimitAndAtTheEnd) {
    Json unlimited = Plain("unlimited");
    // Only the cool-down is set, so the pop-up count may grow without a limit.
    unlimited["popup_cd"] = 30;
    PlayerDesignData::AddOneTimePackage(unlimited);
    Json twice = Plain("twice");
    twice["popup_times"] = 2;
    PlayerDesignData::AddOneTimePackage(twice);
    Hold("unlimited", 1000);
    Hold("twice", 0);

    std::vector<bool> shown;
    // The cool-down runs from the last shown pop-up and its end is included: after 1000, 1029 is
    // one second early and 1030 is allowed, then 1060 again.
    for (int64_t t : {1000, 1010, 1029, 1030, 1060}) {
        const bool pops = user->OtpPackageCheckPopup(t, "unlimited");
        shown.push_back(pops);
        // The check alone does not count a pop-up; this call records the time and raises the
        // count, so it must follow a positive check and not a refused one.
        if (pops) user->OneTimePackagePopupView(t, "unlimited");
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true, true}));
    EXPECT_EQ(Held("unlimited")->PopupTimes, 3) << "no limit";
    // The last showing was at 1060, so 1099 is past the cool-down and still one second before the
    // end at 1100.
    EXPECT_TRUE(user->OtpPackageCheckPopup(1099, "unlimited"));
    EXPECT_FALSE(user->OtpPackageCheckPopup(1100, "unlimited")) << "never once the end is reached";

    user->OneTimePackages->at("twice").IsPopupRre = true;
    user->OneTimePackagePopupView(5, "twice");
    EXPECT_FALSE(Held("twice")->IsPopupRre) << "the shown pop-up clears the pending mark";
    // One of two showings is used, and one second after the first the next is allowed, as this row
    // sets no cool-down.
    EXPECT_TRUE(user->OtpPackageCheckPopup(6, "twice"));
    user->OneTimePackagePopupView(6, "twice");
    EXPECT_FALSE(user->OtpPackageCheckPopup(7, "twice")) << "the limit of 2 is reached";
    EXPECT_FALSE(user->OtpPackageCheckPopup(7, "not-held"));
}

TEST_F(OneTimePackagesTest, TabsStartAndEndOnTheirOwnCountdowns) {
    Json row = Plain("tabs");
    // Opened at 1000, the tabs run from 1000 to 1100, 1050 to 1150 and 1120 to 1220, so the second
    // and third overlap.
    row["scheduled_sku_sets"] = Json::array({TabRow(0, 100, "t1"), TabRow(50, 100, "t2"), TabRow(120, 100, "t3")});
    PlayerDesignData::AddOneTimePackage(row);
    Hold("tabs", 1000);
    // At 1110 the first tab has ended, the second runs and the third starts in 10 s.
    EXPECT_EQ(user->GetTabOtpIndex(1110, "tabs"), 1);
    EXPECT_EQ(user->GetTabOtpStartTime(1110, "tabs", 2), 10);
    EXPECT_EQ(user->GetTabOtpStartTime(1110, "tabs", 1), 0) << "started";
    // The second tab ends at 1000 + 50 + 100 = 1150, which leaves 40 seconds at 1110.
    EXPECT_EQ(user->GetTabOtpRemainTime(1110, "tabs", 1), 40);
    // The time left is not cut at 0: the first tab ended at 1100, ten seconds earlier.
    EXPECT_EQ(user->GetTabPackageLastTime(1110, "tabs", 0), -10);
    // When several tabs run, the one with the highest index is returned.
    EXPECT_EQ(user->GetTabOtpIndex(1120, "tabs"), 2) << "the third starts while the second still runs";
    EXPECT_EQ(user->GetTabOtpIndex(999, "tabs"), -1) << "before the package starts no tab runs";
    EXPECT_EQ(user->GetTabOtpIndex(1000, "not-held"), -1);
    // A package not held reports a start that is never reached, while a tab index past the end
    // reports 0, the same value as a started tab. Callers can't tell those last two apart by the
    // result.
    EXPECT_EQ(user->GetTabOtpStartTime(1000, "not-held", 0), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(user->GetTabOtpStartTime(1000, "tabs", 3), 0) << "past the last tab";

    EXPECT_EQ(user->GetTabOtpRemainTimes("tabs", 1), 1);
    // Sells the second tab's single unit, so that from here on the status depends on the third
    // tab.
    user->BuyOtpSuccessBySku("tabs", "t2");
    EXPECT_EQ(user->GetTabOtpRemainTimes("tabs", 1), 0);
    // The status holds while a tab is still to come or a running tab sells.
    EXPECT_TRUE(user->CheckTabPackageStatus(1110, "tabs")) << "the third is still to come";
    EXPECT_TRUE(user->CheckTabPackageStatus(1130, "tabs")) << "the third runs with a purchase left";
    user->BuyOtpSuccessBySku("tabs", "t3");
    // The package's own products "a" and "b" still have stock, but the status of a tab package
    // looks at its tabs.
    EXPECT_FALSE(user->CheckTabPackageStatus(1130, "tabs"));
    EXPECT_FALSE(user->CheckTabPackageStatus(1130, "not-held"));
}

TEST_F(OneTimePackagesTest, TheLastPurchaseSellsThePackageOutOnce) {
    Json row = Plain("p");
    row["repeatable"] = 1;
    PlayerDesignData::AddOneTimePackage(row);
    Hold("p", 100);
    // Three purchases against a stock of 2, so the last one tests the lower bound.
    user->BuyOtpSuccessByGemDeal("p", "gd1");
    user->BuyOtpSuccessByGemDeal("p", "gd1");
    user->BuyOtpSuccessByGemDeal("p", "gd1");
    EXPECT_EQ(user->GetPackageGemDealRemainTimes("p", "gd1"), 0) << "a gem deal never goes below 0";
    EXPECT_EQ(user->BuyOtpSuccessBySku("p", "a"), "p");
    // The second purchase takes "a" from 0 to -1. The package can still sell out later, so a stock
    // below 0 counts as used up just like 0.
    EXPECT_EQ(user->BuyOtpSuccessBySku("p", "a"), "p");
    EXPECT_EQ(user->GetOneTimePackagesRemainTimes("p", "a"), -1) << "a product goes below 0";
    EXPECT_EQ(user->BuyOtpSuccessBySku("p", "not-listed"), "p") << "the package answers for any product";
    user->BuyOtpSuccessBySku("p", "b");
    // One "b" is left at this point, and neither the negative "a" nor the unlisted product has
    // triggered the sell-out.
    EXPECT_TRUE(soldOut.empty());
    // The purchase that empties the package removes it during the call, yet still returns its id.
    EXPECT_EQ(user->BuyOtpSuccessBySku("p", "b"), "p");
    EXPECT_EQ(soldOut, (std::vector<std::string>{"p"}));
    EXPECT_EQ(Held("p"), nullptr);
    EXPECT_EQ(user->GetOneTimePackageBuyCount("p"), 1);
    EXPECT_EQ(user->BuyOtpSuccessBySku("p", "b"), std::nullopt) << "no longer held";

    // Opened again and sold out again.
    Hold("p", 100);
    for (const char* sku : {"a", "b", "b"}) user->BuyOtpSuccessBySku("p", sku);
    // This time the gem deal goes last, so the sell-out is reached from the gem deal side and not
    // from a product.
    user->BuyOtpSuccessByGemDeal("p", "gd1");
    user->BuyOtpSuccessByGemDeal("p", "gd1");
    EXPECT_EQ(soldOut.size(), 2u);
    EXPECT_EQ(user->GetOneTimePackageBuyCount("p"), 2);
}

TEST_F(OneTimePackagesTest, ASequenceUnlocksOneProductAfterThePreviousOneAndFreeClaimsFollowIt) {
    Json row = Plain("seq");
    row["is_in_sequence"] = true;
    // The order of the list is the order of unlocking: "B" waits for "A" and "C" waits for "B".
    row["sku_sets"] = Skus({{"A", 1}, {"B", 1}, {"C", 1}});
    PlayerDesignData::AddOneTimePackage(row);
    PlayerDesignData::AddSku("A", false);
    PlayerDesignData::AddSku("B", false);
    // The flag marks "C" as the free product that the free-claim checks look for.
    PlayerDesignData::AddSku("C", true);
    Hold("seq", 0);
    EXPECT_FALSE(user->GetOneTimePackageLimitSku("seq", "A")) << "the first has none before it";
    EXPECT_TRUE(user->GetOneTimePackageLimitSku("seq", "B"));
    EXPECT_FALSE(user->GetOneTimePackageCanFree(10, "seq")) << "the free product is still locked";
    user->BuyOtpSuccessBySku("seq", "A");
    EXPECT_FALSE(user->GetOneTimePackageLimitSku("seq", "B"));
    // "B" is open but has not been bought yet, so "C" stays locked.
    EXPECT_TRUE(user->GetOneTimePackageLimitSku("seq", "C"));
    EXPECT_TRUE(user->GetOneTimePackageLimitSku("seq", "X")) << "an unlisted product follows C, which still sells";
    user->BuyOtpSuccessBySku("seq", "B");
    EXPECT_TRUE(user->GetOneTimePackageCanFree(10, "seq"));

    // Outside a sequence only the free product's own stock counts; in a tab package the running tabs' first
    // products.
    Json plain = Plain("plain");
    plain["sku_sets"] = Skus({{"C", 1}});
    PlayerDesignData::AddOneTimePackage(plain);
    Hold("plain", 0);
    EXPECT_TRUE(user->GetOneTimePackageCanFree(10, "plain"));
    Json tabs = Plain("tabs");
    // The free product sells until second 50 and the paid one from second 60, so at 10 and at 70
    // exactly one tab runs.
    tabs["scheduled_sku_sets"] = Json::array({TabRow(0, 50, "C"), TabRow(60, 50, "A")});
    PlayerDesignData::AddOneTimePackage(tabs);
    Hold("tabs", 0);
    EXPECT_TRUE(user->GetOneTimePackageCanFree(10, "tabs"));
    EXPECT_FALSE(user->GetOneTimePackageCanFree(70, "tabs")) << "the tab with the free product has ended";
}

TEST_F(OneTimePackagesTest, AchievementPackagesAndExpiryCountWithoutSellingOut) {
    user->AchievementPackages.emplace();
    AchievementPackage chest;
    chest.Id = "ach";
    // A stock of 1, so the second purchase below goes to -1 and, unlike a one-time package, the
    // entry stays held.
    chest.SkuRemainPurchaseTimes = Dict<int32_t>{{"s", 1}};
    user->AchievementPackages->emplace("ach", chest);
    EXPECT_EQ(user->BuyAchievementPackageSuccessBySku("ach", "s"), "ach");
    EXPECT_EQ(user->BuyAchievementPackageSuccessBySku("ach", "s"), "ach");
    EXPECT_EQ(user->AchievementPackages->at("ach").SkuRemainPurchaseTimes->at("s"), -1);
    EXPECT_EQ(user->BuyAchievementPackageSuccessBySku("other", "s"), std::nullopt);
    EXPECT_TRUE(soldOut.empty());

    PlayerDesignData::AddOneTimePackage(Plain("p"));
    Hold("p", 100);
    // Opened at 100 with a duration of 100, the package ends at 200.
    EXPECT_EQ(user->GetOneTimePackageRemainTime(150, "p"), 50);
    user->OneTimePackageExpire(199, "p");
    EXPECT_NE(Held("p"), nullptr) << "a second left";
    user->OneTimePackageExpire(200, "p");
    EXPECT_EQ(Held("p"), nullptr);
    // The zero entry is what keeps a design that is not repeatable from opening a second time.
    EXPECT_EQ(user->OneTimePackageBuyCount->at("p"), 0) << "ended, not sold out";
    user->OneTimePackageBuyCount->at("p") = 3;
    // The package is already gone here, and a second expiry must not reset the count.
    user->OneTimePackageExpire(200, "p");
    EXPECT_EQ(user->OneTimePackageBuyCount->at("p"), 3) << "a count already there stays";
}

TEST_F(OneTimePackagesTest, EveryKindOfPurchaseReachesItsOfferAndNamesTheChargeItem) {
    data.Add("Fund", Json::parse(R"({"id": "f1", "name": "f1", "sku": "fund_f1",
        "quests": [{"id": "q1", "requirement": [], "rewards": []}]})"));
    data.Load();
    Json row = Plain("otp");
    PlayerDesignData::AddOneTimePackage(row);
    Hold("otp", 100);
    PlayerDesignData::AddCyclePackage("cy", "0", 2);
    user->CyclePackages.emplace(Dict<CyclePackage>{{"cy", CyclePackage{}}});
    user->AchievementPackages.emplace(Dict<AchievementPackage>{{"ach", AchievementPackage{}}});
    // Creates the list but leaves it empty, so the route for "unit" is found while no package can
    // take the purchase; the type is reported with an empty id.
    user->ChoicePackages.emplace();  // no package offers the unit
    // Registered first on purpose: the routing has to pass over a package the player doesn't hold
    // and settle on "otp".
    GdsManager::AddSkuId("a", ChargeItemType::OneTimePackage, "not-held");
    GdsManager::AddSkuId("a", ChargeItemType::OneTimePackage, "otp");
    GdsManager::AddSkuId("item", ChargeItemType::StoreItem, "shop1");
    GdsManager::AddSkuId("pass", ChargeItemType::Pass, "pass1");
    GdsManager::AddSkuId("toad", ChargeItemType::Toad, "lv2");
    GdsManager::AddSkuId("fund", ChargeItemType::Fund, "f1");
    // A second fund for the same product; the routing stops at the first id, so "f2" gets no
    // record.
    GdsManager::AddSkuId("fund", ChargeItemType::Fund, "f2");
    GdsManager::AddSkuId("unit", ChargeItemType::ChoicePackage, "u1");
    GdsManager::AddSkuId("off", ChargeItemType::CyclePackage, "cy");
    GdsManager::AddSkuId("bp", ChargeItemType::BattlePass, "bp1");
    GdsManager::AddSkuId("chest", ChargeItemType::AchievementPackage, "ach");

    struct Case {
        const char* sku;
        ChargeItemType type;
        const char* chargeItemId;
    };
    for (const Case& c :
         {Case{"a", ChargeItemType::OneTimePackage, "otp"}, Case{"item", ChargeItemType::StoreItem, "shop1"},
          Case{"pass", ChargeItemType::Pass, "pass1"}, Case{"toad", ChargeItemType::Toad, "lv2"},
          Case{"fund", ChargeItemType::Fund, "f1"}, Case{"unit", ChargeItemType::ChoicePackage, ""},
          Case{"off", ChargeItemType::CyclePackage, "cy"}, Case{"bp", ChargeItemType::BattlePass, ""},
          Case{"chest", ChargeItemType::AchievementPackage, "ach"}, Case{"unregistered", ChargeItemType::UnKnow, ""}}) {
        // Settling also applies the purchase to the player, so the checks after the loop rely on
        // each product being settled once.
        const ChargeSettlement settled = ChargeItemRouting::Settle(*user, 100, c.sku);
        EXPECT_EQ(settled.Type, c.type) << c.sku;
        EXPECT_EQ(settled.ChargeItemId, c.chargeItemId) << c.sku;
    }
    EXPECT_EQ(user->GetOneTimePackagesRemainTimes("otp", "a"), 0) << "the held package took the purchase";
    EXPECT_EQ(user->CyclePackages->at("cy").BuyTimes, 1);
    EXPECT_TRUE(user->ChargeSkuIds->contains("item")) << "the store item's first-purchase bonus is used";
    EXPECT_EQ(user->PlayerFunds->at("f1").FundQuests->at("q1"), TaskState::Incomplete) << "the first fund id";
    EXPECT_FALSE(user->PlayerFunds->contains("f2"));
    EXPECT_EQ(user->ToadStatus, ToadStatus::OpeningNotFull) << "a toad level bought";
    EXPECT_EQ(ChargeItemRouting::Routes().size(), 9u) << "one row per kind of offer";
    // Compares addresses, so Find has to return the entry of the table itself and not a copy.
    for (const ChargeRoute& route : ChargeItemRouting::Routes())
        EXPECT_EQ(ChargeItemRouting::Find(route.Type), &route) << static_cast<int>(route.Type);
}
