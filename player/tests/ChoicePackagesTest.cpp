/*
 * Checks the life of a choice package in the player's data: it opens when its design's run, area
 * and group allow, takes the purchase of one unit, releases that unit's rewards over time, and is
 * removed after the last one. The fixture builds four package designs and a player, and a static
 * command event reports which packages were opened. The tests pass the time in as a plain number,
 * so both sides of a boundary can be checked without waiting.
 */
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/shop/package/OpenChoicePackageCommand.h"
#include "features/shop/ShopCommands.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "player/ChargeItemRouting.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

// Unit u1 has three rewards, due 0, 60 and 120 after the purchase, and u2 has one. The designs
// "open" and "fixed" both start at 1000 and last 600, but only "fixed" sets end_altogether. The
// player's kingdom lies in "eu", so "asia" fails on its area, while "europe" passes on area and
// fails on its group.
class ChoicePackagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Json kingdom = PlayerDesignData::KingdomRow("k1", 0, 0);
        kingdom["op_area"] = "eu";
        data.Add("Kingdom", kingdom);
        data.Add("ChoicePackageUnit", PlayerDesignData::ChoicePackageUnitRow("u1", "sku_u1", {0, 60, 120}));
        data.Add("ChoicePackageUnit", PlayerDesignData::ChoicePackageUnitRow("u2", "sku_u2", {0}));
        Json open = PlayerDesignData::ChoicePackageRow("open", {"u1", "u2"}, 1000, 600);
        open["popup_cd"] = 100;
        data.Add("ChoicePackage", open);
        Json fixed = PlayerDesignData::ChoicePackageRow("fixed", {"u1"}, 1000, 600);
        fixed["end_altogether"] = 1;
        data.Add("ChoicePackage", fixed);
        Json asia = PlayerDesignData::ChoicePackageRow("asia", {"u2"}, 0, 600);
        asia["op_area"] = Json::array({"asia"});
        data.Add("ChoicePackage", asia);
        Json europe = PlayerDesignData::ChoicePackageRow("europe", {"u1"}, 0, 600);
        europe["op_area"] = Json::array({"asia", "eu"});
        europe["ab_group"] = "g2";
        data.Add("ChoicePackage", europe);
        data.Load();
        RegisterShopCommands();
        AbstractCommand::ExecuteSuccessEvent.Add(
            [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
                // The event reports commands of other types and other kinds of execution too, so
                // both are checked before the info is read as a package id.
                if (dynamic_cast<OpenChoicePackageCommand*>(&command) &&
                    kind == AbstractCommand::CommandExecuteEnum::Response)
                    opened.push_back(*info.As<std::string>());
            });
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1100, "kingdom_id": "k1"})");
        user->InitChoicePackage();
    }
    // The event handler captures this fixture and the catalogue is filled in each SetUp, so the
    // static state is reset before the next test builds its own.
    void TearDown() override {
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // Gives null both when the player has no package map and when the id is not in it, so a test
    // can check removal without touching the map.
    const ChoicePackage* Held(const std::string& id) const {
        return user->ChoicePackages ? user->ChoicePackages->get(id) : nullptr;
    }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<std::string> opened;  // packages whose "check_show_choice_package" was answered
};

}  // namespace

TEST_F(ChoicePackagesTest, TheLoadHidesEndedUnknownCollectedAndExcludedPackagesButKeepsThem) {
    // The end time itself counts as ended: at 5000 "open" (5000) is hidden and "fixed" (5001) is
    // not. "asia" ended long ago but stays visible, because it was bought and reward 0 is still
    // uncollected. Hiding only adds the id to a set, so all five packages remain in the map.
    auto loaded = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 5000, "choice_packages": {
        "open": {"id": "open", "end_time": 5000},
        "fixed": {"id": "fixed", "end_time": 5001},
        "asia": {"id": "asia", "end_time": 10, "choice_unit": "u2", "buy_time": 5, "collect_reward": {"0": false}},
        "gone": {"id": "gone", "end_time": 9000},
        "europe": {"id": "europe", "end_time": 9000}}})");
    loaded->InitChoicePackage();
    EXPECT_EQ(loaded->RemoveChoicePackageDictionary, (StringSet{"open", "gone", "europe"}))
        << "ended unbought, no design record, outside the design's group";
    EXPECT_EQ(loaded->ChoicePackages->size(), 5u);
    ASSERT_TRUE(loaded->ChoicePackagesTriggerDict.has_value());

    // Unit u2 has a single reward, so this one flag completes the package. The hidden set is
    // worked out in InitChoicePackage, hence the second call.
    loaded->ChoicePackages->at("asia").CollectDict->at("0") = true;
    loaded->InitChoicePackage();
    EXPECT_TRUE(loaded->RemoveChoicePackageDictionary.contains("asia")) << "bought and every reward collected";
    EXPECT_FALSE(loaded->RemoveChoicePackageDictionary.contains("fixed"));
    EXPECT_EQ(loaded->CheckChoicePackagePopup(5000), (std::vector<std::string>{"fixed"}))
        << "hidden packages never pop up";
}

TEST_F(ChoicePackagesTest, APackageOpensOncePerRunOfItsDesignAndOnlyInItsAreas) {
    user->CheckOpenChoicePackage(1100);
    EXPECT_EQ(opened, (std::vector<std::string>{"open", "fixed"}))
        << "the area of asia is not the kingdom's; europe's group is not the player's";
    // A design without end_altogether counts from the moment of opening: 1100 + 600 = 1700.
    // "fixed" counts from its own start instead: 1000 + 600 = 1600.
    EXPECT_EQ(Held("open")->StartTime, 1100);
    EXPECT_EQ(Held("open")->EndTime, 1700);
    EXPECT_EQ(Held("fixed")->StartTime, 1000) << "a design ending for everyone keeps its start";
    EXPECT_EQ(Held("fixed")->EndTime, 1600);
    // The record holds the design's start, not the time of opening. It identifies the run, and it
    // outlives the package, which is what blocks a second opening below.
    EXPECT_EQ(user->ChoicePackagesTriggerDict->at("open"), 1000);
    EXPECT_EQ(user->GetChoicePackageLastTime(1500, "fixed"), 100);
    EXPECT_EQ(user->GetChoicePackageLastTime(1700, "fixed"), 0);

    // Expired and removed: the same run does not open again.
    user->ChoicePackageExpire("open");
    user->ChoicePackageExpire("fixed");
    opened.clear();
    user->CheckOpenChoicePackage(1200);
    EXPECT_TRUE(opened.empty());
    // A new run of the design opens again.
    Json rerun = PlayerDesignData::ChoicePackageRow("open", {"u1", "u2"}, 1150, 600);
    // The start moves from 1000 to 1150, so it no longer matches the recorded run and the package
    // may open at 1200.
    data.Add("ChoicePackage", rerun);
    data.Load();
    user->CheckOpenChoicePackage(1200);
    EXPECT_EQ(opened, (std::vector<std::string>{"open"}));

    // A design ending for everyone refuses from its end on.
    user->ChoicePackagesTriggerDict->erase("fixed");
    // With the run's record erased above, only the time window decides. It includes the start,
    // 1000, and excludes the end, 1600.
    const GdsChoicePackage* fixed = GdsManager::IdChoicePackageDictionary->Item("fixed");
    EXPECT_TRUE(user->CheckChoiceRequirements(1599, fixed));
    EXPECT_FALSE(user->CheckChoiceRequirements(1600, fixed));
    EXPECT_FALSE(user->CheckChoiceRequirements(999, fixed)) << "not before its start";
}

TEST_F(ChoicePackagesTest, ABoughtUnitReleasesItsRewardsOnTheirIntervals) {
    user->OpenChoicePackagePackage(1100, "open");
    user->OpenChoicePackagePackage(1100, "fixed");
    // Both list u1: only the first held package records the purchase.
    EXPECT_EQ(user->BuyChoicePackageSuccessBySku(1200, "u1"), "open");
    EXPECT_EQ(user->GetChoicePackageStatus("open"), "u1");
    EXPECT_EQ(user->GetChoicePackageStatus("fixed"), "");
    EXPECT_EQ(user->BuyChoicePackageSuccessBySku(1200, "u9"), std::nullopt);

    // Rewards fall due at 1200, 1260 and 1320, counted from the purchase and not from the opening.
    // This reference is read only while the package is held; the later checks call Held again
    // because collecting can remove it.
    const ChoicePackage& bought = *Held("open");
    EXPECT_EQ(bought.GetCanCollectNumber(), 3);
    EXPECT_EQ(bought.GetCanCollectNumberByTimeCheck(1200), 1);
    EXPECT_EQ(bought.GetCanCollectNumberByTimeCheck(1320), 3);
    std::vector<int32_t> remaining;
    for (int32_t i = 0; i < 3; ++i) remaining.push_back(user->GetChoicePackageRewardToStartRemainTime(1200, "open", i));
    EXPECT_EQ(remaining, (std::vector<int32_t>{0, 60, 120}));
    // An unknown package reports the largest wait, so a caller comparing times never takes its
    // reward as due.
    EXPECT_EQ(user->GetChoicePackageRewardToStartRemainTime(1200, "none", 0), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(user->ChoicePackageCheckPopup(1200, "open")) << "a reward is due inside the window";

    user->GetChoicePackageReward("open", "0");
    // Reward 0 is collected and reward 1 falls due at 1260, so the popup stays quiet until exactly
    // then.
    EXPECT_FALSE(user->ChoicePackageCheckPopup(1200, "open")) << "bought, nothing due";
    EXPECT_TRUE(user->ChoicePackageCheckPopup(1260, "open"));
    user->GetChoicePackageReward("open", "2");  // out of order
    EXPECT_NE(Held("open"), nullptr);
    user->GetChoicePackageReward("open", "1");
    EXPECT_EQ(Held("open"), nullptr) << "the last reward removes the package";

    // The store purchase of a unit answers with the package that took it.
    GdsManager::AddSkuId("sku_u1", ChargeItemType::ChoicePackage, "u1");
    // "open" is gone by now, which leaves "fixed" as the only held package listing u1.
    EXPECT_EQ(ChargeItemRouting::Settle(*user, 1300, "sku_u1").ChargeItemId, "fixed");
}

TEST_F(ChoicePackagesTest, PopUpsSkipPendingAndHiddenPackagesAndCountWhenShown) {
    user->OpenChoicePackagePackage(1100, "open");
    user->OpenChoicePackagePackage(1100, "fixed");
    EXPECT_EQ(user->CheckChoicePackagePopup(1100), (std::vector<std::string>{"open", "fixed"}));
    // A pending popup keeps only its own package out of the list; "open" is still offered.
    user->ChoicePackages->at("fixed").IsPopupRre = true;
    EXPECT_EQ(user->CheckChoicePackagePopup(1100), (std::vector<std::string>{"open"}));
    user->ChoicePackagePopupView(1150, "open");
    EXPECT_EQ(Held("open")->PopupTimes, 1);
    // The popup_cd of 100 runs from the view at 1150, so 1250 is the first time it may show again.
    // At 1700 the cool-down is long over, but the window, 1100 + 600, has closed.
    EXPECT_FALSE(user->ChoicePackageCheckPopup(1249, "open")) << "inside the cool-down";
    EXPECT_TRUE(user->ChoicePackageCheckPopup(1250, "open"));
    EXPECT_FALSE(user->ChoicePackageCheckPopup(1700, "open")) << "the window has ended";
    user->RemoveChoicePackageDictionary.insert("open");
    // At 1300 "open" is past its cool-down and inside its window, so only the hidden set holds it
    // back, while "fixed" is still pending.
    EXPECT_TRUE(user->CheckChoicePackagePopup(1300).empty());
}
