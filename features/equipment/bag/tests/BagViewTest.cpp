// The bag driven as a player would: opened by name with its page, page and sub-page buttons and item cards
// tapped by path, frames stepped, and the lists, red points, opened screens, sounds and requests asserted.

#include <gtest/gtest.h>

#include <algorithm>

#include "features/equipment/bag/BagPageItemCard.h"
#include "features/equipment/bag/ItemCommonConditionChecker.h"
#include "features/equipment/bag/tests/BagFixture.h"
#include "gamedata/settings/BuildingEnum.h"
#include "platform/engine/ui/ScrollRect.h"
#include "player/BuildingData.h"
#include "player/ItemData.h"
#include "ui/params/MallViewIps.h"
#include "ui/widgets/FloatView.h"

namespace {

using namespace bag_test;
using BagViewTest = BagFixture;

engine::Button* ButtonAt(engine::Node* bag, const std::string& path) {
    engine::Node* node = bag->Find(path);
    return node ? node->GetComponent<engine::Button>() : nullptr;
}

// Which shown page buttons (then sub-page buttons) are the selected one, i.e. not clickable.
Texts Selected(BagView* bag) {
    Texts selected;
    for (const char* path : {"Page0", "Page1", "Page2", "Page3", "SubToggle/Sub0", "SubToggle/Sub1"})
        if (engine::Button* button = ButtonAt(bag->GetNode(), path);
            button && button->GetNode()->ActiveInHierarchy() && !button->interactable)
            selected.push_back(path);
    return selected;
}

TEST_F(BagViewTest, PagesAndSubPagesListTheirItemsAndTheSubPageIsKeptWhileTheBagIsOpen) {
    Hold({{"b1", 2, 1}, {"b2", 1, 1}, {"asc", 3, 1}, {"ing", 0, 1}, {"frag", 7, 1}, {"food", 5, 1}});
    BagView* bag = OpenBag();
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->ModelView().CurrentPageType(), PageType::BattleItem) << "the HUD's parameter opens page 1";
    EXPECT_EQ(Shown(bag), (Texts{"b2", "b1"})) << "ordered by the record's Order";
    EXPECT_EQ(Selected(bag), Texts{"Page0"});
    EXPECT_EQ(bag->GetNode()->Find("Page0/Label")->GetComponent<engine::Text>()->color, bag->SelectColor);
    EXPECT_EQ(bag->GetNode()->Find("Page1/Label")->GetComponent<engine::Text>()->color, bag->NormalColor);
    EXPECT_FALSE(bag->SubToggleNode.Get()->ActiveSelf());
    EXPECT_TRUE(bag->BottomBtnNode.Get()->ActiveSelf());
    EXPECT_TRUE(bag->RightButton->GetNode()->ActiveSelf());
    EXPECT_FALSE(bag->LeftButton->GetNode()->ActiveSelf()) << "no free forge";
    EXPECT_FALSE(bag->EmptyNode.Get()->ActiveSelf());
    EXPECT_EQ(bag->GetNodeByIndex(0, ""), nullptr) << "the guide finds no entry in the bag";

    struct Step {
        const char* tap;
        PageType page;
        PageType subPage;
        Texts shown;
        Texts selected;
    };
    const Step steps[] = {
        {"Page1", PageType::MaterialItem, PageType::AscensionItem, {"asc"}, {"Page1", "SubToggle/Sub0"}},
        // A count of 0 leaves the sub-page: only the empty notice remains.
        {"SubToggle/Sub1", PageType::MaterialItem, PageType::CraftingItem, {}, {"Page1", "SubToggle/Sub1"}},
        {"Page2", PageType::FragmentItem, PageType::CraftingItem, {"frag"}, {"Page2"}},
        {"Page3", PageType::GeneralItem, PageType::CraftingItem, {"food"}, {"Page3"}},
        {"Page1", PageType::MaterialItem, PageType::CraftingItem, {}, {"Page1", "SubToggle/Sub1"}},
    };
    for (const Step& step : steps) {
        sounds.clear();
        TapBag(step.tap);
        EXPECT_EQ(bag->ModelView().CurrentPageType(), step.page) << step.tap;
        EXPECT_EQ(bag->ModelView().CurrentSubPageType(), step.subPage) << step.tap;
        EXPECT_EQ(Shown(bag), step.shown) << step.tap;
        EXPECT_EQ(Selected(bag), step.selected) << step.tap;
        EXPECT_EQ(bag->EmptyNode.Get()->ActiveSelf(), step.shown.empty()) << step.tap;
        EXPECT_EQ(bag->SubToggleNode.Get()->ActiveSelf(), step.page == PageType::MaterialItem) << step.tap;
        EXPECT_FALSE(bag->BottomBtnNode.Get()->ActiveSelf()) << step.tap;
        EXPECT_EQ(sounds, Texts{"NormalButtonClick"}) << step.tap;
    }

    // Closed and opened again, page 2 starts on its first sub-page.
    bag->CloseMethod();
    h.StepFrames(2);
    EXPECT_EQ(bag->ModelView().CurrentPageType(), PageType::None);
    bag = OpenBag(PageType::FragmentItem);
    ASSERT_TRUE(bag);
    EXPECT_EQ(Shown(bag), Texts{"frag"});
    TapBag("Page1");
    EXPECT_EQ(Shown(bag), Texts{"asc"});
}

TEST_F(BagViewTest, ReselectingTheShownPageKeepsTheScrollUntilTheNextFillReturnsItToTheStart) {
    std::vector<std::tuple<std::string, int32_t, int32_t>> items;
    for (int i = 0; i < 40; ++i) items.emplace_back("s" + std::to_string(100 + i), 1, 1);
    Hold(items);
    BagView* bag = OpenBag();
    ASSERT_TRUE(bag);
    engine::ScrollRect* scroll = bag->ItemLoopGrid->GetNode()->GetComponent<engine::ScrollRect>();
    ASSERT_EQ(bag->ItemLoopGrid->ItemTotalCount(), 40);
    scroll->SetVerticalNormalizedPosition(0);
    h.StepFrames(2);
    ASSERT_LT(scroll->VerticalNormalizedPosition(), 0.01f);

    // A refill without a reset request keeps the place.
    bag->ModelView().OnItemUsed();
    h.StepFrames(2);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.01f);

    // The shown page again: no redraw, the scroll stays ...
    bag->SelectPage(0);
    h.StepFrames(2);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.01f);
    // ... and the next fill starts at the top.
    bag->ModelView().OnItemUsed();
    h.StepFrames(2);
    EXPECT_GT(scroll->VerticalNormalizedPosition(), 0.99f);
}

TEST_F(BagViewTest, PageRedPointsCountNewItemsAndReadyLuckyLootShowsAPointWithoutANumber) {
    // New: b1, asc and food (flag -1 and a record that takes part); frag and bare are ready lucky loot.
    Hold({{"b1", 2, -1}, {"b2", 1, 1}, {"asc", 3, -1}, {"ing", 4, 1}, {"frag", 7, 1}, {"food", 5, -1}, {"bare", 2, 1}});
    BagView* bag = OpenBag();
    ASSERT_TRUE(bag);
    struct Expect {
        size_t page;
        bool shown;
        bool numberShown;
        const char* number;
    };
    const Expect expected[] = {
        {0, true, true, "1"},   // battle: b1
        {1, true, true, "1"},   // materials: asc
        {2, true, false, "0"},  // fragments: only the ready frag
        {3, true, true, "1"},   // general: food, and the ready bare
        {4, true, true, "1"},   // ascension: asc
        {5, false, true, "0"},  // crafting: nothing new
    };
    for (const Expect& e : expected) {
        EXPECT_EQ(bag->RedPoints[e.page].Get()->ActiveSelf(), e.shown) << e.page;
        EXPECT_EQ(bag->RedPointTexts[e.page]->GetNode()->ActiveSelf(), e.numberShown) << e.page;
        EXPECT_EQ(bag->RedPointTexts[e.page]->text, e.number) << e.page;
    }

    // The cards: the new badge on a new item, the lucky point on ready lucky loot that is not new.
    auto card = [&](const std::string& id) { return Card(id); };
    ASSERT_TRUE(card("b1"));
    EXPECT_TRUE(card("b1")->NewNode.Get()->ActiveSelf());
    EXPECT_EQ(card("b1")->NewNumText->text, "+1");
    EXPECT_FALSE(card("b2")->NewNode.Get()->ActiveSelf());
    EXPECT_EQ(card("b1")->OwnNumText->text, "2");
    EXPECT_EQ(card("b1")->Animator->TriggerHistory(), (Texts{"Preparing", "Show"})) << "around the icon load";
    EXPECT_EQ(card("b1")->IconImage->sprite.address, "Icons/b1");
    TapBag("Page2");
    h.StepFrames(2);  // the recycled card draws once the new icon has loaded
    ASSERT_TRUE(card("frag"));
    EXPECT_EQ(card("frag")->OwnNumText->text, "7");
    EXPECT_TRUE(card("frag")->LuckyRedPoint.Get()->ActiveSelf());
    EXPECT_FALSE(card("frag")->NewNode.Get()->ActiveSelf());
}

TEST_F(BagViewTest, ClosingMarksTheNewItemsSeenOnTheServerAndWithoutNewItemsSendsNothing) {
    Hold({{"b1", 2, -1}, {"b2", 1, 1}, {"asc", 3, -1}});
    BagView* bag = OpenBag();
    ASSERT_TRUE(bag);
    const size_t mark = Mark();
    bag->CloseMethod();
    Answered(mark);
    std::vector<testsupport::GameServer::Request> requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "change_flag");
    Json parameters = requests[0].parameters;
    Texts ids = parameters["ids"].get<Texts>();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (Texts{"asc", "b1"}));
    parameters.erase("ids");
    EXPECT_EQ(parameters, Json::parse(R"({"time": 1000, "player_id": "p1", "flag": 1, "type": "0", "is_all": false})"));
    EXPECT_EQ(user->ItemDictionary->at("b1")->flag, 1);
    EXPECT_EQ(user->ItemDictionary->at("asc")->flag, 1);

    // Nothing new is left: the next close sends nothing.
    bag = OpenBag();
    ASSERT_TRUE(bag);
    EXPECT_FALSE(bag->RedPoints[0].Get()->ActiveSelf());
    bag->CloseMethod();
    h.StepFrames(10);
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_FALSE(IsOpen(BagView::Name));
}

TEST_F(BagViewTest, TheBottomButtonsOpenTheMallAndTheFreeForgesCraftingList) {
    Hold({{"b1", 1, 1}}, Json{{"21", testsupport::BuildingJson("21", BuildingEnum::Forge, 2)},
                              {"22", testsupport::BuildingJson("22", BuildingEnum::Forge, 1)}});
    BagView* bag = OpenBag();
    ASSERT_TRUE(bag);
    ASSERT_TRUE(bag->LeftButton->GetNode()->ActiveSelf()) << "a free forge";

    TapBag("Bottom/Right");
    EXPECT_EQ(sounds, Texts{"NormalButtonClick"});
    ASSERT_TRUE(IsOpen("MallView"));
    ASSERT_TRUE(ParamOf<MallViewIps>("MallView"));
    EXPECT_EQ(ParamOf<MallViewIps>("MallView")->MallPage, MallPage::CyclePackage);
    ui.Manager().CloseUi("MallView");
    h.StepFrames(2);

    // Both forges busy since the bag was drawn: the error sound and the debug line, nothing opens.
    for (const char* id : {"21", "22"}) user->Buildings->at(id)->SetBuildingState(GdsEnumBuildingState::Crafting);
    {
        testsupport::LogCapture log;
        sounds.clear();
        TapBag("Bottom/Left");
        EXPECT_EQ(sounds, Texts{"ErrorButtonClick"});
        EXPECT_TRUE(log.Contains(BagView::NoForgeLog));
        EXPECT_FALSE(IsOpen("ResearchListPageView"));
    }
    user->Buildings->at("22")->SetBuildingState(GdsEnumBuildingState::Idle);
    sounds.clear();
    TapBag("Bottom/Left");
    EXPECT_EQ(sounds, Texts{"NormalButtonClick"});
    ASSERT_TRUE(IsOpen("ResearchListPageView"));
    const std::any& param = Screen("ResearchListPageView")->LastParam;
    ASSERT_EQ(param.type(), typeid(std::string));
    EXPECT_EQ(std::any_cast<std::string>(param), "22");
}

TEST_F(BagViewTest, AnItemCardOpensWhatItsTypeUsesAndAnUnusableItemShowsItsFloatTip) {
    Hold({{"b1", 2, 1}, {"b2", 1, 1}, {"frag", 7, 1}, {"choice", 1, 1}, {"1072", 3, 1}});
    BagView* bag = OpenBag();
    ASSERT_TRUE(bag);
    EXPECT_FALSE(ShownCard("b2")->Find("Use")->ActiveSelf()) << "not usable: no use button";

    // A card that cannot be used shows the item tip beside it.
    TapCard("b2");
    engine::Node* tip = UiLayer::GetUiNode("ItemFloatView");
    ASSERT_TRUE(tip && tip->ActiveInHierarchy());
    EXPECT_EQ(tip->GetComponent<FloatView>()->Name->text, "Old map");
    tip->SetActive(false);
    // A usable one does not.
    TapCard("b1");
    EXPECT_FALSE(tip->ActiveInHierarchy());

    TapCard("b1", "Use");
    ASSERT_TRUE(UsePopup());
    EXPECT_EQ(UsePopup()->ItemId(), "b1");
    UsePopup()->GetNode()->SetActive(false);

    TapBag("Page3");
    TapCard("choice", "Use");
    ASSERT_TRUE(IsOpen("ChoiceItemDetailsView"));
    EXPECT_EQ(std::any_cast<std::string>(Screen("ChoiceItemDetailsView")->LastParam), "choice");
    ui.Manager().CloseUi("ChoiceItemDetailsView");
    h.StepFrames(2);
    // An energy item goes to the energy goods screen, never to the item use pop-up.
    TapCard("1072", "Use");
    EXPECT_TRUE(IsOpen("UseEnergyGoodsView"));
    EXPECT_FALSE(UsePopup());
    ui.Manager().CloseUi("UseEnergyGoodsView");
    h.StepFrames(2);

    TapBag("Page2");
    TapCard("frag", "Use");
    h.StepFrames(4);
    BagUseLuckyLoot* loot = LuckyLoot();
    ASSERT_TRUE(loot && IsOpen(BagUseLuckyLoot::Name));
    EXPECT_EQ(loot->OwnNum(), 2) << "7 pieces of 3 each";
}

TEST_F(BagViewTest, UseResultsRefreshTheBagAndOnlyNonEnergyRewardsOpenTheRewardPopup) {
    // Only the energy item at first.
    Hold({{"stamina", 3, 1}});
    server.Reply("use_item", [](const testsupport::GameServer::Request& request) {
        const bool energy = request.parameters["item_id"] == "stamina";
        return Json{{"yield_result", energy ? R"([["u", ["p-world_energy", 5]]])" : R"([["u", ["p-gem", 10]]])"}};
    });
    BagView* bag = OpenBag(PageType::GeneralItem);
    ASSERT_TRUE(bag);
    auto held = [&](const std::string& id) { return Card(id) ? Card(id)->OwnNumText->text : ""; };

    size_t mark = Mark();
    TapCard("stamina", "Use");
    TapPopup(UseItemConfirmationPopupView::Name, "Use");
    EXPECT_FALSE(UsePopup()) << "hidden once sent";
    Answered(mark);
    EXPECT_EQ(held("stamina"), "2");
    EXPECT_FALSE(IsOpen("CommonReceivePopupView")) << "one energy entry: no reward pop-up";

    // The next fill hands the card that showed 3 the same record again: it shows the count now held.
    user->AddItem("gems", 2);
    bag->ModelView().OnItemUsed();
    h.StepFrames(3);
    EXPECT_EQ(held("stamina"), "2");
    mark = Mark();
    TapCard("gems", "Use");
    TapPopup(UseItemConfirmationPopupView::Name, "Use");
    Answered(mark);
    EXPECT_EQ(held("gems"), "1");
    EXPECT_TRUE(IsOpen("CommonReceivePopupView"));
    EXPECT_EQ(user->GetGem(), 10);
}

// The bag adds and removes only its own handler: screens over it keep theirs, also after it closes.
TEST_F(BagViewTest, TheBagLeavesTheOtherItemUseHandlersInPlace) {
    Hold({{"b1", 2, 1}});
    int others = 0;
    auto other =
        ViewRespondListener::BagItemUsedSuccessEvent.Subscribe([&](const std::shared_ptr<Yield>&) { ++others; });
    BagView* bag = OpenBag();
    ASSERT_TRUE(bag);
    maskNode->SetActive(true);
    ViewRespondListener::BagItemUsedSuccessEvent.Invoke(nullptr);
    EXPECT_EQ(others, 1);
    EXPECT_FALSE(MaskShown()) << "the bag heard it too";
    bag->CloseMethod();
    h.StepFrames(2);
    ViewRespondListener::BagItemUsedSuccessEvent.Invoke(nullptr);
    EXPECT_EQ(others, 2);
    EXPECT_EQ(ViewRespondListener::BagItemUsedSuccessEvent.Count(), 1u);
}

TEST_F(BagViewTest, AnItemIsAvailableToATeamWhileTheBagHoldsAnEntryOfItEvenAtCountZero) {
    Hold({{"b1", 0, 1}, {"b2", 3, 1}});
    EXPECT_TRUE(ItemCommonConditionChecker::ItemAvailable(*user, "b1"));
    EXPECT_TRUE(ItemCommonConditionChecker::ItemAvailable(*user, "b2"));
    EXPECT_FALSE(ItemCommonConditionChecker::ItemAvailable(*user, "asc"));
}

}  // namespace
