// The battle pass's purchase pop-ups on the engine harness: the paid-track chooser with its prices, its refusal
// once the track is bought and its hand-over to the upgrade pop-up; the upgrade pop-up's panels and close; the
// buy-one-level pop-up's price, its gem confirmation or gem shortage, and the purchase it sends.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "features/analytics/tests/DataLogTestAccess.h"
#include "features/buildings/BuildingConfirmCostGemView.h"
#include "features/shop/billing/ChargeManager.h"
#include "features/welfare/battlepass/BattlePassPurchaseViews.h"
#include "features/welfare/battlepass/BattlePassView.h"
#include "features/welfare/battlepass/tests/BattlePassScreenFixture.h"
#include "foundation/I18N.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "net/ChargeManagerEvents.h"
#include "net/PlatformAsync.h"
#include "platform/engine/Node.h"
#include "platform/native/AndroidHelper.h"
#include "ui/params/BuildingParams.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using namespace battle_pass_test;

// The store's manager over the native stand-in; the tier products stay unreported until the test answers the
// product query.
class BattlePassPurchaseViewsTest : public BattlePassScreenFixture {
protected:
    void SetUp() override {
        BattlePassScreenFixture::SetUp();
        platform::AndroidHelper::Reset();
        // A store id is this package name, a dot and the tier's id, so bp_low is sold as
        // pawnline.test.bp_low. StoreReports and the expected purchases spell the prefix out and
        // have to change with it.
        PlatformAsync::packageName = "pawnline.test";
        DataLogManagerTestAccess::Reset();
        ChargeManager::CreateChargeManager("p1", "");
        // Calls made while the manager was created are dropped, so Purchases() lists only what a
        // test sets off itself.
        platform::AndroidHelper::ClearCalls();
    }
    // The manager, its events, the callbacks and the package name are static and outlive the test
    // object, so they are put back by hand. The product table is emptied too, because StoreReports
    // fills it and a later test would find both tiers there.
    void TearDown() override {
        ChargeManager::ResetStaticFields();
        ChargeManager::Instance.reset();
        ChargeManagerEvents::ResetStaticFields();
        PlatformAsync::NativeCallbacks.clear();
        PlatformAsync::packageName.clear();
        platform::AndroidHelper::Reset();
        DataLogManagerTestAccess::Reset();
        BattlePassScreenFixture::TearDown();
        GdsManager::IdSkuDictionary.clear();
    }
    testsupport::TestScreen* Confirmation() { return ui->Screen("BuildingConfirmCostGemView"); }
    // The two tiers in the product table, and the store's answer to the product query with both.
    static void StoreReports() {
        // insert_or_assign replaces an entry already held under the id, so both tiers end with
        // these values whatever the table held before.
        for (const char* sku : {"bp_low", "bp_high"})
            GdsManager::IdSkuDictionary.insert_or_assign(
                sku,
                std::make_shared<GdsSku>(Json{{"id", sku}, {"name", sku}, {"price", 5}, {"output", Json::array()}}));
        const Json details{{"pawnline.test.bp_low", {{"price", "$4.99"}, {"title", "low"}, {"description", "low"}}},
                           {"pawnline.test.bp_high", {{"price", "$9.99"}, {"title", "high"}, {"description", "high"}}}};
        // The answer enters through the registered native callback as JSON text, with the products
        // keyed by store id and not by tier id.
        PlatformAsync::NativeCallbacks.at("androidProductDetails")(Json{{"status", 15}, {"details", details}}.dump());
        platform::AndroidHelper::ClearCalls();
    }
    // The store ids of the purchases started at the native side.
    static std::vector<std::string> Purchases() {
        // A call without an argument is read as an empty object and adds an empty string, so even
        // a purchase without a product id makes the list non-empty and fails a test that expects
        // none.
        std::vector<std::string> bought;
        for (const auto& call : platform::AndroidHelper::Calls())
            if (call.method == "androidPurchase")
                bought.push_back(Json::parse(call.argument.value_or("{}")).value("sku", ""));
        return bought;
    }
};

}  // namespace

// The last argument of Record, 1, is the status that marks the track as bought. The prices still
// show in that state, but a tap on either tier only raises a tip.
TEST_F(BattlePassPurchaseViewsTest, TheChooserPricesBothTiersAndStartsNoPurchaseOnceTheTrackIsBought) {
    // Levels of 100 from index 3 on: 40 + 250 points from level 3 reach level 5.
    Season(std::vector<Level>(7), Record(3, 40, "{}", "{}", 1), 0, 10);
    auto* chooser = Open<GetHighBattlePassView>("GetHighBattlePassView", std::string("s1"));
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->ModelView().CanArriveLevel, 5);
    // The 250 points are SeasonRow's default highRank. With the 40 already gathered they make 290,
    // which fills two levels and leaves 90.
    EXPECT_EQ(chooser->ModelView().GainPoint, 250);
    const std::string waiting = I18N::GetString("waiting_for_store");
    EXPECT_EQ(chooser->LowPriceText.Get()->text, waiting) << "the store has not reported the products";
    EXPECT_EQ(chooser->HighPriceText.Get()->text, waiting);
    StoreReports();
    // The chooser is closed and opened anew so that the prices are read from a fresh opening. The
    // frames in between let the close finish, and the pointer is taken again because the first one
    // belongs to the closed screen.
    ui->Manager().CloseUi("GetHighBattlePassView");
    h.StepFrames(2);
    chooser = Open<GetHighBattlePassView>("GetHighBattlePassView", std::string("s1"));
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->LowPriceText.Get()->text, "$4.99") << "the store's own price texts";
    EXPECT_EQ(chooser->HighPriceText.Get()->text, "$9.99");
    for (const char* button : {"Low", "High"}) {
        h.Tap(std::string("UiCanvas/Popup/GetHighBattlePassView/") + button);
        h.StepFrames(2);
    }
    EXPECT_EQ(tipTexts, (std::vector<std::string>{"ui_activated", "ui_activated"}));
    // StoreReports cleared the recorded calls, so an empty list here covers both taps.
    EXPECT_TRUE(Purchases().empty());
}

// The whole path of a low tier purchase: chooser, native purchase, settlement, upgrade pop-up,
// close, refresh. The track is opened first because it is the screen that the close asks to
// refresh.
TEST_F(BattlePassPurchaseViewsTest, APaidTierSettledOpensTheUpgradePopUpWhoseCloseAsksTheTrackToRefresh) {
    Season(std::vector<Level>(5), Record(1, 0, "{}", "{}"));
    ReplyWithTheRecord();
    StoreReports();
    Open<BattlePassView>("BattlePassView", std::string("s1"));
    UntilAnswered(1);
    auto* chooser = Open<GetHighBattlePassView>("GetHighBattlePassView", std::string("s1"));
    ASSERT_NE(chooser, nullptr);
    h.Tap("UiCanvas/Popup/GetHighBattlePassView/Low");
    h.StepFrames(2);
    EXPECT_EQ(Purchases(), (std::vector<std::string>{"pawnline.test.bp_low"})) << "the low tier, no item id";
    ViewRespondListener::GetHighBattlePassSuccess.Invoke(std::make_shared<Yield>());
    h.StepFrames(3);
    EXPECT_FALSE(IsOpen("GetHighBattlePassView"));
    ASSERT_TRUE(IsOpen("BattlePassUpgradePopupView"));
    engine::Node* popup = ui->Layer(UiLayerEnum::Popup)->Find("BattlePassUpgradePopupView");
    EXPECT_TRUE(popup->Find("Low")->ActiveSelf()) << "the low tier's panel";
    EXPECT_FALSE(popup->Find("High")->ActiveSelf()) << "without level or points";

    int raised = 0;
    auto heard = BattlePassUpgradePopupView::BattlePassGetHigh.Subscribe([&] { ++raised; });
    // The count is taken before the tap so that the wait ends on a request caused by the close and
    // not on the one sent when the track opened.
    const size_t before = server.Requests().size();
    h.Tap("UiCanvas/Popup/BattlePassUpgradePopupView/Close");
    UntilAnswered(before + 1);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(IsOpen("CommonReceivePopupView")) << "no rewards, no reward pop-up";
    EXPECT_EQ(server.Requests().back().name, "refresh_battle_pass");
}

// The pop-up is opened directly with its parameter, so no purchase is needed. The expected texts
// come from the patterns "level {0}" and "points {0}" that the fixture loads, filled with 4 and
// 250.
TEST_F(BattlePassPurchaseViewsTest, TheUpgradePopUpOfTheHighTierTellsTheLevelAndPoints) {
    Season(std::vector<Level>(5), Record(1, 0, "{}", "{}"));
    auto rewards = std::make_shared<Yield>(Json::parse(R"([["r", 0, ["u", ["p-gem", 5]]]])"));
    Open<BattlePassUpgradePopupView>("BattlePassUpgradePopupView",
                                     BattlePassUpgradePopupView::Param{true, 4, 250, rewards});
    engine::Node* popup = ui->Layer(UiLayerEnum::Popup)->Find("BattlePassUpgradePopupView");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->Find("Low")->ActiveSelf());
    EXPECT_TRUE(popup->Find("High")->ActiveSelf());
    EXPECT_EQ(popup->Find("High/Level")->GetComponent<engine::Text>()->text, "level 4");
    EXPECT_EQ(popup->Find("High/Points")->GetComponent<engine::Text>()->text, "points 250");
}

// The missing 65 points cost 7 gems at 10 points per gem, since 6.5 is rounded up. Seven gems are
// just enough, six fall short by 1, and a bpValue of 0 charges one gem per point, so 65.
TEST_F(BattlePassPurchaseViewsTest, OneLevelIsPricedInGemsAndConfirmedOrSentToTheGemShortage) {
    struct Case {
        int32_t bpValue, gems;
        int32_t price, needGem;
        bool confirms;
    };
    // 100 points needed with 35 gathered.
    for (const Case& c : {Case{10, 7, 7, 0, true}, Case{10, 6, 7, 1, false}, Case{0, 65, 65, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.bpValue) + " per gem, " + std::to_string(c.gems) + " gems");
        // Each case loads its own season under the same id "s1", so the design data of the case
        // before is dropped first.
        GdsManager::ResetStaticFields();
        Season(std::vector<Level>(5), Record(2, 35, "{}", "{}"), c.gems, c.bpValue);
        auto* popup = Open<GainBattlePassLevelView>("GainBattlePassLevelView", std::string("s1"));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->ModelView().CurrentNeedGemNum, c.price);
        EXPECT_EQ(popup->ModelView().NeedGem, c.needGem);
        EXPECT_EQ(popup->CurrendNeedGem.Get()->text, std::to_string(c.price));
        h.Tap("UiCanvas/Popup/GainBattlePassLevelView/Confirm");
        h.StepFrames(3);
        EXPECT_EQ(IsOpen("BuildingConfirmCostGemView"), c.confirms);
        EXPECT_EQ(IsOpen("CommonDialogue"), !c.confirms) << "the gem shortage";
        // The confirmation's parameter exists only when that pop-up was opened; in the shortage
        // case there is nothing to read.
        if (c.confirms) {
            auto param = UiViewParam::ParamAs<ConfirmCostGemViewParam>(Confirmation()->LastParam);
            ASSERT_NE(param, nullptr);
            EXPECT_EQ(param->UseView, UseView::BpLevel);
            EXPECT_EQ(param->CostGem, c.price);
        }
        EXPECT_TRUE(server.Requests().empty()) << "nothing is sent before the confirmation";
        // Only one of the first two screens was opened in this case. Closing all three lets the
        // IsOpen checks of the next case start with none of them left over.
        for (const char* screen : {"BuildingConfirmCostGemView", "CommonDialogue", "GainBattlePassLevelView"})
            ui->Manager().CloseUi(screen);
        h.StepFrames(2);
    }
}

// The player starts with 10 gems and the level costs 7, so 3 remain. The gem check stands before
// UntilAnswered on purpose: after it, the test could no longer tell an early deduction from one
// made on the reply.
TEST_F(BattlePassPurchaseViewsTest, TheConfirmedPriceIsSpentAndSentAndThePopUpCloses) {
    Season(std::vector<Level>(5), Record(2, 35, "{}", "{}"), 10);
    server.Reply("buy_battle_pass_level", Json::parse(R"({"current_battle_pass_level": 3,
        "current_battle_pass_point": 0, "free_reward_status": {"2": 1}, "payed_reward_status": {"2": 1}})"));
    Open<GainBattlePassLevelView>("GainBattlePassLevelView", std::string("s1"));
    // The confirmation pop-up is only a test screen here, so its event is raised directly in place
    // of a tap on it.
    BuildingConfirmCostGemView::IsConfirmBpLevel.Invoke();
    EXPECT_EQ(user->ChannelGem->Free, 3) << "spent before the request goes out";
    UntilAnswered(1);
    EXPECT_EQ(server.Requests().back().name, "buy_battle_pass_level");
    // The request names the time, the player and the season, but neither the level nor the price.
    EXPECT_EQ(server.Requests().back().parameters.dump(), R"({"time":1000,"player_id":"p1","battle_pass_id":"s1"})");
    EXPECT_FALSE(IsOpen("GainBattlePassLevelView"));
    // The new level is the one in the server's reply, which moves the record from 2 to 3.
    EXPECT_EQ(user->BattlePassDataDic->get("s1")->BattlePassLevel, 3);
}
