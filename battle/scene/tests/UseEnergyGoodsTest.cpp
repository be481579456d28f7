// The energy item offer tapped as a person would: its preview by the item's first use reward, the count
// buttons within the held count, the item use sent to the server and the tip and close on its success.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/scene/tests/BattlePopupsFixture.h"
#include "testsupport/LogCapture.h"

namespace use_energy_goods_test {

namespace {

using popuptest::BattlePopupsFixture;
using Json = nlohmann::ordered_json;
using UseEnergyGoodsTest = BattlePopupsFixture;

constexpr const char* kScreen = UseEnergyGoods::Name;

TEST_F(UseEnergyGoodsTest, ThePreviewFollowsTheFirstUseRewardAndIsNotCapped) {
    struct Case {
        const char* item;
        int32_t worldEnergy;
        int32_t maxWorldEnergy;
        PlayerResourceEnum kind;
        int32_t perItem;
        const char* preview;  // after opening with one item to use
        const char* icon;     // the energy icon's address
    };
    const Case cases[] = {
        {"1072", 50, 100, PlayerResourceEnum::WorldEnergy, 20, "70/100", "Common/Sprites/CommonIconWorldEnergy"},
        // 5000 of 10000 on a maximum of 75: 37.5, cut to 37.
        {"1075", 10, 75, PlayerResourceEnum::WorldEnergy, 37, "47/75", "Common/Sprites/CommonIconWorldEnergy"},
        {"1076", 50, 100, PlayerResourceEnum::TitanEnergy, 5, "6/10", "Common/Sprites/CommonIconTitanEnergy"},
    };
    for (const Case& c : cases) {
        Hold(c.worldEnergy, c.maxWorldEnergy, Json{{c.item, 4}});
        h.Content().Put(c.icon, "sprite");
        UseEnergyGoods* view = Open<UseEnergyGoods>(kScreen, std::string(c.item));
        ASSERT_NE(view, nullptr) << c.item;
        EXPECT_EQ(view->Kind(), c.kind) << c.item;
        EXPECT_EQ(view->PerItem(), c.perItem) << c.item;
        EXPECT_EQ(view->NumText->text, c.preview) << c.item;
        EXPECT_EQ(view->EnergyGoodsNum->text, "4") << c.item;
        EXPECT_EQ(view->UseNum->text, "1") << c.item;
        EXPECT_EQ(view->ButtonText->text, "Use");
        EXPECT_TRUE(view->UseButton->interactable);
        h.RunUntil([&] { return !view->EnergyImage->sprite.address.empty(); }, 30);
        EXPECT_EQ(view->EnergyImage->sprite.address, c.icon) << c.item;
        view->CloseMethod();
        h.StepFrames(2);
    }
    // 3 items of 20 on 50 of 100: 110 over 100.
    Hold(50, 100, Json{{"1072", 3}});
    UseEnergyGoods* view = Open<UseEnergyGoods>(kScreen, std::string("1072"));
    ASSERT_NE(view, nullptr);
    Tap(kScreen, "Add");
    Tap(kScreen, "Add");
    EXPECT_EQ(view->NumText->text, "110/100");
    EXPECT_EQ(view->DescriptionText->text, "Refills 20");
}

TEST_F(UseEnergyGoodsTest, AddStopsAtTheHeldCountAndRemoveAtOne) {
    Hold(50, 100, Json{{"1072", 3}});
    UseEnergyGoods* view = Open<UseEnergyGoods>(kScreen, std::string("1072"));
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->RemoveButton->interactable) << "one item is the least";
    std::vector<std::string> counts;
    for (int i = 0; i < 3; ++i) {
        Tap(kScreen, "Add");
        counts.push_back(view->UseNum->text);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"2", "3", "3"}));
    EXPECT_FALSE(view->AddButton->interactable);
    // Pressed past its end, add still holds at the held count.
    view->AddButtonClick();
    EXPECT_EQ(view->UseCount(), 3);
    EXPECT_EQ(view->NumText->text, "110/100");
    counts.clear();
    for (int i = 0; i < 3; ++i) {
        Tap(kScreen, "Remove");
        counts.push_back(view->UseNum->text);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"2", "1", "1"}));
    view->RemoveButtonClick();
    EXPECT_EQ(view->UseCount(), 1);
    EXPECT_TRUE(view->AddButton->interactable);
    EXPECT_FALSE(view->RemoveButton->interactable);
    EXPECT_EQ(view->NumText->text, "70/100");

    // Reopened, the count starts at one again.
    Tap(kScreen, "Add");
    view->CloseMethod();
    h.StepFrames(2);
    view = Open<UseEnergyGoods>(kScreen, std::string("1072"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->UseNum->text, "1");
}

TEST_F(UseEnergyGoodsTest, UseSendsTheItemUseUnderTheMaskAndItsSuccessTipsAndCloses) {
    Hold(50, 100, Json{{"1072", 3}});
    ASSERT_NE(Open<UseEnergyGoods>(kScreen, std::string("1072")), nullptr);
    Tap(kScreen, "Add");
    Tap(kScreen, "Use");
    EXPECT_TRUE(MaskShown());
    UntilAnswered(1);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].name, "use_item");
    EXPECT_EQ(Sent()[0].parameters["item_id"], "1072");
    EXPECT_EQ(Sent()[0].parameters["item_num"], 2);
    EXPECT_TRUE(IsOpen(kScreen)) << "the screen waits for the success";

    // The response listener's item-use success.
    ViewRespondListener::BagItemUsedSuccessEvent.Invoke(nullptr);
    h.StepFrames(2);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(shownTips, std::vector<std::string>{"+40 world energy"});
    EXPECT_FALSE(IsOpen(kScreen));
}

// An attribute no player resource has: no preview, no tip, and still closed on the item-use success.
TEST_F(UseEnergyGoodsTest, AnItemOfAnUnknownAttributeShowsNoPreviewAndNoTip) {
    testsupport::LogCapture log;
    Hold(50, 100, Json{{"gold", 2}});
    UseEnergyGoods* view = Open<UseEnergyGoods>(kScreen, std::string("gold"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Kind(), PlayerResourceEnum::None);
    EXPECT_EQ(view->NumText->text, "");
    EXPECT_EQ(view->UseNum->text, "1");
    Tap(kScreen, "Add");
    EXPECT_EQ(view->UseNum->text, "2") << "the count buttons still work";
    EXPECT_EQ(view->NumText->text, "");
    EXPECT_TRUE(log.Contains("gold_bars"));

    ViewRespondListener::BagItemUsedSuccessEvent.Invoke(nullptr);
    h.StepFrames(2);
    EXPECT_TRUE(shownTips.empty());
    EXPECT_FALSE(IsOpen(kScreen));

    // A parameter that is not a text changes nothing.
    view = Open<UseEnergyGoods>(kScreen, 1072);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ItemId(), "gold");
}

}  // namespace

}  // namespace use_energy_goods_test
