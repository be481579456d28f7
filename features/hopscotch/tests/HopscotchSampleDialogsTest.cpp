// The dice board dialogs on the sample templates, as the running client loads them: the parts each screen
// binds, the reward lists they fill through the sample reward cell, the cards' turn trigger, the purchase
// screen's item image, price icon and refresh countdown, and the ten-dice result's discount pop-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "features/hopscotch/HopscotchGetNormalDiceView.h"
#include "features/hopscotch/HopscotchTileInfoPopupView.h"
#include "features/hopscotch/HopscotchTrioPopupView.h"
#include "features/hopscotch/HopscotchViewLuckyDice.h"
#include "features/hopscotch/ThrowDiceReceivePopup.h"
#include "features/hopscotch/tests/HopscotchFixture.h"
#include "features/hopscotch/tests/HopscotchScreenFixture.h"
#include "foundation/Utility.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/anim/Animator.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/TestData.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYield.h"

namespace {

// Unix seconds at which the manual clock starts each test. The 64-bit type is needed because SetUp
// multiplies it by 1000 for SetUnixMillis, and 1,800,000,000,000 does not fit in 32 bits.
constexpr int64_t kSampleNow = 1'800'000'000;

// Serves the sample templates from disk to the screens of the base fixture and holds time on a
// manual clock, so that countdowns do not depend on how long a run takes.
class HopscotchSampleDialogsTest : public hopscotch_test::HopscotchScreenFixture {
protected:
    // The base goes first: it brings up the engine harness that Sample writes into and registers
    // the hopscotch screens before their template paths are asked for.
    void SetUp() override {
        HopscotchScreenFixture::SetUp();
        // Code that takes the time from Utility now sees this clock, which stands still until a
        // test sets it again.
        Foundation::Utility::SetClock(clock);
        clock->SetUnixMillis(kSampleNow * 1000);
        for (const char* screen :
             {HopscotchViewLuckyDice::Name, HopscotchTrioPopupView::Name, HopscotchTileInfoPopupView::Name,
              HopscotchRulePopupView::Name, HopscotchGetNormalDiceView::Name, ThrowDiceReceivePopup::Name})
            Sample(RegisteredViewPath(screen));
        Sample("Hud/Prefabs/HudYieldCell");
        // The tests compare sprite addresses, not pictures, so a placeholder text under each
        // address is enough.
        for (const char* sprite : {"Icons/Star", "Items/dice", "Common/Sprites/CommonIconAttr/AttrFood",
                                   "Common/Sprites/CommonIconAttr/AttrGem"})
            h.Content().Put(sprite, "sprite");
        // The sprites count from 1 and FaceImages from 0, so the address ending in 6 is the one
        // expected at FaceImages[5].
        for (int i = 1; i <= 6; ++i)
            h.Content().Put(std::string(HopscotchViewLuckyDice::FaceSpritePrefix) + std::to_string(i), "sprite");
        hopscotch_test::AddDesign(data);
        // The expected texts are built from these lines: a throw of 31 turns "Total {0}" into
        // "Total 31". The last two name the hero and gem cards.
        testsupport::LoadLanguage(
            {"hopscotch_tile_level=Level {0} ({1}/{2})\nhopscotch_tile_rewards_title=Level {0}\n"
             "action_hopscotch_10dice_total_point=Total {0}\nname_h5=Hero Five\nattr_gem=Gems"});
    }
    // Utility would keep the clock beyond this test, so it is taken out before the base is torn
    // down.
    void TearDown() override {
        Foundation::Utility::SetClock(nullptr);
        HopscotchScreenFixture::TearDown();
    }
    // The address is both the content key and the file's path below the catalogue folder, so
    // "Hud/Prefabs/HudYieldCell" is read from
    // content/sample/catalogue/Hud/Prefabs/HudYieldCell.json.
    void Sample(const std::string& address) {
        h.Content().Put(address, testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json"));
    }
    // An unbound text gives "(none)", which a failure message can tell from a bound but empty one.
    static std::string ShownText(const engine::Ref<engine::Text>& text) { return text ? text->text : "(none)"; }
    // Adds only the "Panel/" step; the base's Tap puts the canvas, layer and screen in front.
    // Part, Shown and Cells do not add it, so their paths spell it out.
    void TapAt(const std::string& screen, const std::string& path) { Tap(screen, "Panel/" + path); }
    // The texts of the reward cells the list at `path` holds.
    std::vector<std::string> Cells(const std::string& screen, const std::string& path) {
        // Holds the numbers in the order of the list's children, so a comparison also checks the
        // order of the rewards.
        std::vector<std::string> numbers;
        engine::Node* list = Part(screen, path);
        // A missing list gives one entry that matches no reward number, so it cannot pass for an
        // empty list.
        if (!list) return {"(no list)"};
        // A cell counts only when it has a Number node and is visible, so cells a reveal has not
        // reached yet are left out. A Number node must carry a Text, as it is read without a
        // check.
        for (engine::Node* cell : list->Children())
            if (engine::Node* number = cell->Find("Number"); number && cell->ActiveInHierarchy())
                numbers.push_back(number->GetComponent<engine::Text>()->text);
        return numbers;
    }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    testsupport::PlayerDesignData data;
};

// The text is a JSON list of rewards, each a kind followed by its id and amount: ["u", ["p-food",
// 40]] ends up as a cell reading "40".
std::shared_ptr<YieldResult> SampleYield(const char* text) { return std::make_shared<YieldResult>(text); }

}  // namespace

TEST_F(HopscotchSampleDialogsTest, TheSampleLuckyDiceRuleAndTileScreensBindTheirParts) {
    // Collects each point the dialog reports, so the comparison further down also fails if the
    // callback runs twice.
    std::vector<int32_t> points;
    Open(HopscotchViewLuckyDice::Name,
         std::make_shared<HopscotchViewLuckyDiceParam>([&](int32_t point) { points.push_back(point); }));
    HopscotchViewLuckyDice* lucky = Screen<HopscotchViewLuckyDice>(HopscotchViewLuckyDice::Name);
    ASSERT_NE(lucky, nullptr);
    ASSERT_EQ(lucky->FaceImages.size(), 6u);
    h.StepFrames(3);
    EXPECT_EQ(lucky->FaceImages[5]->sprite.address, "Hopscotch/Sprites/DiceNumber_06");
    // No face is picked yet, so Confirm must not be usable.
    EXPECT_FALSE(Interactable(HopscotchViewLuckyDice::Name, "Panel/Confirm"));
    // Face5 is the sixth face, counted from zero, so confirming it reports the point 6.
    TapAt(HopscotchViewLuckyDice::Name, "Faces/Face5");
    EXPECT_TRUE(Shown(HopscotchViewLuckyDice::Name, "Panel/Faces/Face5/Effect"));
    TapAt(HopscotchViewLuckyDice::Name, "Confirm");
    EXPECT_EQ(points, (std::vector<int32_t>{6}));
    EXPECT_FALSE(IsOpen(HopscotchViewLuckyDice::Name));

    Open(HopscotchRulePopupView::Name, std::any());
    TapAt(HopscotchRulePopupView::Name, "Close");
    h.StepFrames(2);
    EXPECT_FALSE(IsOpen(HopscotchRulePopupView::Name));

    // The tile of four levels: stars 2 and 4 show the star icon, the food level its reward cell.
    Open(HopscotchTileInfoPopupView::Name, HopscotchTileLevel{"h1", 3, 1});
    auto* tiles = Screen<HopscotchTileInfoPopupView>(HopscotchTileInfoPopupView::Name);
    ASSERT_NE(tiles, nullptr);
    h.StepFrames(4);
    // The language line "Level {0} ({1}/{2})" is filled with 2, 2 and 4, the last being the number
    // of levels listed.
    EXPECT_EQ(tiles->TipText->text, "Level 2 (2/4)");
    ASSERT_EQ(tiles->Items().size(), 4u);
    EXPECT_EQ(tiles->Items()[1]->NumberText->text, "4");
    EXPECT_EQ(tiles->Items()[1]->Icon->sprite.address, "Icons/Star");
    // A level shows either the star icon or reward cells; here the icon's own node is switched off
    // and the cell under Rewards carries the amount.
    EXPECT_FALSE(tiles->Items()[2]->Icon->GetNode()->ActiveSelf());
    engine::Node* food = tiles->Items()[2]->GetNode()->Find("Rewards");
    ASSERT_NE(food, nullptr);
    ASSERT_EQ(food->Children().size(), 1u) << "one reward cell for the level's food";
    EXPECT_EQ(food->Children()[0]->Find("Number")->GetComponent<engine::Text>()->text, "5");
    TapAt(HopscotchTileInfoPopupView::Name, "Close");
    h.StepFrames(2);
    EXPECT_FALSE(IsOpen(HopscotchTileInfoPopupView::Name));
}

TEST_F(HopscotchSampleDialogsTest, TheSampleCardsTurnWithTheirTriggerAndShowTheirRewardsAndNames) {
    auto throwData = std::make_shared<ThrowDiceData>();
    throwData->YieldResult = SampleYield(R"([["h", ["h5", 1]]])");
    // The picked card takes YieldResult and the other two take these in order. With Card1 picked,
    // Card0 gets the one food and Card2 the two gems.
    throwData->ExpiredYieldResult = {SampleYield(R"([["u", ["p-food", 1]]])"), SampleYield(R"([["u", ["p-gem", 2]]])")};
    const std::string trio = HopscotchTrioPopupView::Name;
    Open(trio, throwData);
    auto* view = Screen<HopscotchTrioPopupView>(trio);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->CardAnimators.size(), 3u);
    TapAt(trio, "Cards/Card1");
    TapAt(trio, "Confirm");
    // Looks through the whole trigger history of each animator, so a turn counts however many
    // frames ago it was set. The trigger name must match the string exactly as spelled here.
    auto turned = [&] {
        std::vector<bool> set;
        for (const auto& animator : view->CardAnimators) {
            const auto& history = animator->TriggerHistory();
            set.push_back(std::find(history.begin(), history.end(), "OverTrun") != history.end());
        }
        return set;
    };
    // Right after Confirm only the picked card has turned; the other two follow after a delay.
    EXPECT_EQ(turned(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(ShownText(view->CardNames[1]), "Hero Five") << "a hero result is named by the hero";
    EXPECT_TRUE(Shown(trio, "Panel/Cards/Card1/Name"));
    // Enough frames for the other two cards to turn. Close needs a second wait of the same length,
    // because it appears only after that.
    h.StepFrames(65);
    EXPECT_EQ(turned(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Cells(trio, "Panel/Cards/Card0/Rewards"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Cells(trio, "Panel/Cards/Card2/Rewards"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(ShownText(view->CardNames[2]), "Gems");
    EXPECT_FALSE(Shown(trio, "Panel/Cards/Card0/Name")) << "food has no name";
    h.StepFrames(65);
    // Asserted rather than expected, because the tap on the next line needs the button to be
    // there.
    ASSERT_TRUE(Shown(trio, "Panel/Close"));
    TapAt(trio, "Close");
    EXPECT_FALSE(IsOpen(trio));
}

TEST_F(HopscotchSampleDialogsTest, TheSamplePurchaseShowsTheDiceThePriceIconAndTheCountdownToTheRefresh) {
    const std::string buy = HopscotchGetNormalDiceView::Name;
    // Puts a fresh player in place and opens the dialog for it; only the number of purchases
    // already made differs between calls. The player must be set before Open, since the dialog
    // shows that player's dice and record.
    auto open = [&](int32_t bought) {
        hopscotch_test::Json record = hopscotch_test::Record("h1", 0, 4, bought);
        // One hour after the clock's fixed time, which is where the 3600 seconds expected of the
        // countdown come from.
        record["next_refresh_time"] = kSampleNow + 3600;
        user = UserData::GetUserDataFromJson(hopscotch_test::Holding(3, 0, 500, {{"h1", record}}).dump());
        UserDataUpdateManager::UserDataInstance = user;
        Open(buy, std::pair<std::string, BuyActiveItemEnum>("h1", BuyActiveItemEnum::Hopscotch));
        h.StepFrames(3);
        return Screen<HopscotchGetNormalDiceView>(buy);
    };
    HopscotchGetNormalDiceView* view = open(2);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ItemImage->sprite.address, "Items/dice");
    EXPECT_EQ(view->PriceIcon->sprite.address, "Common/Sprites/CommonIconAttr/AttrFood");
    EXPECT_EQ(ShownText(view->PriceText), "<color=white>30</color>");
    EXPECT_EQ(ShownText(view->OwnedText), "3");
    EXPECT_FALSE(Shown(buy, "Panel/Refresh"));
    // The first dialog has to be gone before the second open, or IsOpen would be true at once for
    // the old one.
    view->CloseMethod();
    h.StepFrames(2);

    // Every purchase of the period made: the countdown runs to the record's next refresh.
    view = open(6);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(buy, "Panel/Refresh"));
    ShowTimeText* countdown = view->RefreshTime.Get();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->Seconds(), 3600);
    EXPECT_TRUE(countdown->IsUpdate());
    // Moves time by two seconds and then lets the widget update. The check asks only that the
    // countdown fell, not for an exact 3598.
    clock->SetUnixMillis((kSampleNow + 2) * 1000);
    h.StepFrames(2);
    EXPECT_LT(countdown->Seconds(), 3600);
}

TEST_F(HopscotchSampleDialogsTest, TheSampleTenDiceResultRevealsItsRewardsAndOpensTheDiscountAFrameLater) {
    // The player's discount matches the first coupon of the result. Its cyp_id and end_time form
    // the seen mark's key, "cyp1_9000".
    user = UserData::GetUserDataFromJson(
        R"({"id": "p1", "level": 5, "update_time": 1000,
            "cycle_package_discount": {"id": "d", "cyp_id": "cyp1", "end_time": 9000}})");
    UserDataUpdateManager::UserDataInstance = user;
    ui->AddScreenTemplate("DiscountCouponPopup");
    auto throwData = std::make_shared<ThrowDiceData>();
    throwData->Step = 31;
    throwData->GainStarPoint = 4;
    // The coupons sit between ordinary rewards on purpose: they must not become cells, and of the
    // two only the first is offered.
    throwData->YieldResult =
        SampleYield(R"([["u", ["p-food", 40]], ["cpd", ["cyp1", 1]], ["u", ["p-gem", 6]], ["cpd", ["cyp2", 1]]])");
    const std::string ten = ThrowDiceReceivePopup::Name;
    // Shown directly and not through Open, which steps three more frames once the screen is up and
    // would run past the single frame checked here.
    ui->Manager().ShowUi(ten, std::make_shared<ThrowDiceReceivePopupIPs>(throwData, "Icons/Star"));
    ASSERT_TRUE(h.RunUntil([&] { return IsOpen(ten); }, 20));
    // The coupon's seen mark is written when the pop-up is asked for.
    EXPECT_FALSE(PlayerPrefsUtil::HasKey("cyp1_9000")) << "not in the frame the result opens";
    h.StepFrames(1);
    EXPECT_TRUE(PlayerPrefsUtil::HasKey("cyp1_9000")) << "asked for one frame later";
    // The request has been made; these frames let the pop-up itself come up.
    h.StepFrames(2);
    testsupport::TestScreen* coupon = ui->Screen("DiscountCouponPopup");
    ASSERT_NE(coupon, nullptr);
    auto shown = UiViewParam::ParamAs<YieldItemCyclePackageDiscount>(coupon->LastParam);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->CyclePackageId, std::optional<std::string>("cyp1")) << "the first coupon";

    auto* view = Screen<ThrowDiceReceivePopup>(ten);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ShownText(view->TitleText), "Total 31");
    EXPECT_EQ(ShownText(view->StarNumber), "4");
    EXPECT_TRUE(Shown(ten, "Panel/Skip"));
    EXPECT_FALSE(Shown(ten, "Panel/Close"));
    // The reveal shows the cells one by one and then swaps skip for close.
    ASSERT_TRUE(h.RunUntil([&] { return Shown(ten, "Panel/Close"); }, 300));
    EXPECT_FALSE(Shown(ten, "Panel/Skip"));
    // Four rewards went in and two cells come out, 40 food and 6 gems, in their original order and
    // without the coupons.
    EXPECT_EQ(Cells(ten, "Panel/Rewards/Root"), (std::vector<std::string>{"40", "6"}));
    TapAt(ten, "Close");
    EXPECT_FALSE(IsOpen(ten));
}
