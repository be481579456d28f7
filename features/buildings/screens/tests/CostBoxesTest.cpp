// The cost rows on their templates: owned against needed for items and player resources, the colours of
// short and enough, and the stars a row shows or hides by its overload.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "features/buildings/screens/InsufficientMaterialsPopUpView.h"
#include "features/buildings/screens/tests/BuildingScreensFixture.h"
#include "features/buildings/widgets/CostItemBox.h"
#include "features/buildings/widgets/CostResourceBox.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "foundation/StaticResetRegistry.h"
#include "player/HeroData.h"
#include "startup/reload/ReloadManager.h"

namespace screenstest {
namespace {

// Builds cost rows from their templates, fills them with costs and compares the coloured counts
// with what the player holds. SetUp empties the template caches of both row classes before it
// stores the templates, so each test loads its own. Make runs a class's asynchronous template call
// and puts a copy of the result in the Popup layer, and Entry builds the cost entry to fill it
// with. A test makes its player before filling a row, because the row reads the holdings at that
// moment. Only the pop-up test also needs PutPopup, and ShownRows to count the rows the pop-up
// lists.
class CostBoxesTest : public BuildingScreensFixture {
protected:
    void SetUp() override {
        BuildingScreensFixture::SetUp();
        if (HasFatalFailure()) return;
        // A template cached by an earlier test would be handed out without a load, and the
        // templates stored below would never be read.
        CostItemBox::ResetStaticFields();
        CostResourceBox::ResetStaticFields();
        data.Add("Item", testsupport::ItemRow("ticket"));
        data.Load();
        // The address the food row's icon is expected to carry at the end of the first test.
        h.Content().Put("Common/Sprites/CommonIconAttr/AttrFood", "sprite");
        PutCostRowTemplates();
    }
    // Called by the test that opens the pop-up, before it does so. Items and Resources start as
    // empty nodes; the pop-up puts its rows under them when it is shown a cost.
    void PutPopup() {
        Json confirm = Control("Confirm",
                               {Type("engine::Image"), Type("engine::Button"),
                                Type("LabelButton", {{"Btn", Ref("Confirm#engine::Button")},
                                                     {"Label", Ref("Confirm/Label#engine::Text")}})},
                               0, -500, Json::array({Node("Label", Json::array({Text()}))}));
        Json root = Node(InsufficientMaterialsPopUpView::Name,
                         Json::array({Type(InsufficientMaterialsPopUpView::Name,
                                           {{"Title", Ref("Title#engine::Text")},
                                            {"SubTitle", Ref("SubTitle#engine::Text")},
                                            {"ItemContent", Ref("Items")},
                                            {"ResourceContent", Ref("Resources")},
                                            {"ConfirmButton", Ref("Confirm#LabelButton")},
                                            {"EmptyMaterialText", Ref("Empty#engine::Text")}})}),
                         {Node("Title", Json::array({Text()})), Node("SubTitle", Json::array({Text()})), Node("Items"),
                          Node("Resources"), confirm, Node("Empty", Json::array({Text()}))});
        h.Content().Put(std::string(ScreenRegistry::Find(InsufficientMaterialsPopUpView::Name)->path),
                        Template(root).dump());
    }
    // The shown rows under a node of the pop-up.
    size_t ShownRows(const std::string& parent) {
        // Null until the pop-up has been loaded, which then counts as zero rows. A wait for zero
        // rows therefore has to ask IsOpen as well.
        engine::Node* node = ui->Layer(UiLayerEnum::Popup)->Find(std::string(InsufficientMaterialsPopUpView::Name) + "/" + parent);
        size_t shown = 0;
        // Hidden children are skipped, because rows left from a longer cost may stay under the
        // parent, switched off.
        if (node)
            for (engine::Node* child : node->Children()) shown += child->ActiveSelf() ? 1 : 0;
        return shown;
    }
    template <class Box, class Async>
    Box* Make(Async async) {
        // The callback writes through a reference to this local, so the function must wait here
        // until it has run. After a timeout the result is null, which the callers check before
        // using it.
        Box* made = nullptr;
        async([&](Box* prototype) { made = ViewHelper::InstantiateTemplate(*prototype, ui->Layer(UiLayerEnum::Popup)); });
        EXPECT_TRUE(h.RunUntil([&] { return made != nullptr; }, 30));
        return made;
    }
    // Wraps the pair as ["c", [attr, amount]]. The letter before the dash picks the kind:
    // "i-ticket" gives an item, "p-food" a player resource and "h-H" a hero.
    static std::shared_ptr<CostItem> Entry(const std::string& attr, int64_t amount) {
        return CostItem::Create(Json::array({"c", Json::array({attr, amount})}));
    }
};

// Having exactly the needed amount counts as enough. Three ways of filling a row are covered: a
// cost entry, an item group and, on the other row class, a resource group.
TEST_F(CostBoxesTest, RowsColourTheOwnedCountShortBelowTheNeedAndEnoughFromIt) {
    NewPlayer();
    // The player starts without an item dictionary here; it has to be created before anything can
    // be put in it.
    user->ItemDictionary.emplace();
    auto ticket = std::make_shared<ItemData>();
    ticket->itemId = "ticket";
    ticket->itemNum = 3;
    user->ItemDictionary->insert_or_assign("ticket", ticket);
    CostItemBox* box = Make<CostItemBox>(&CostItemBox::CostItemBoxTemplateAsync);
    CostResourceBox* line = Make<CostResourceBox>(&CostResourceBox::CostResourceBoxTemplateAsync);
    ASSERT_TRUE(box && line);
    const auto own = [&] { return box->OwnText->text; };

    // An item row and a resource row in the same box use different colour pairs: #249324 and
    // #D01616 for items, #3FFF68 and #FF7D55 for resources. Three tickets against 3 take the first
    // colour, against 4 the second.
    struct Case {
        const char* attr;
        int64_t amount;
        std::string text;
        CostType kind;
    };
    // The player holds 3 tickets and 500 food.
    const std::vector<Case> cases = {
        {"i-ticket", 3, "<color=#249324>3</color>/3", CostType::Item},
        {"i-ticket", 4, "<color=#D01616>3</color>/4", CostType::Item},
        {"p-food", 500, "<color=#3FFF68>500</color>/500", CostType::Resource},
        {"p-food", 501, "<color=#FF7D55>500</color>/501", CostType::Resource},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attr) + " " + std::to_string(c.amount));
        // Switched on before every call, so finding the stars hidden afterwards is the work of
        // SetData.
        box->StarContent->SetActive(true);
        // The entry is a temporary that lives to the end of this statement, so the raw pointer is
        // good for the length of the call only.
        box->SetData(Entry(c.attr, c.amount).get(), "");
        EXPECT_EQ(own(), c.text);
        EXPECT_EQ(box->Kind(), c.kind);
        EXPECT_FALSE(box->StarContent->ActiveSelf()) << "the cost-item overload hides the stars first";
        EXPECT_TRUE(box->ItemContent->ActiveSelf());
        EXPECT_FALSE(box->HeroContent->ActiveSelf());
    }
    // The item overload keeps the stars as they were.
    box->StarContent->SetActive(true);
    ItemNumberGroup group;
    group.ItemId = "ticket";
    group.ItemNumber = 2;
    // Owning 3 against a need of 2, so the count takes the colour for enough.
    box->SetData(group);
    EXPECT_EQ(own(), "<color=#249324>3</color>/2");
    EXPECT_TRUE(box->StarContent->ActiveSelf());

    // This row prints the needed number, not the owned one, yet its colour still depends on the
    // 500 food held. It uses the colour pair that the box uses for items.
    for (const auto& [amount, text] : std::vector<std::pair<int32_t, std::string>>{
             {500, "x <color=#249324>500</color>"}, {501, "x <color=#D01616>501</color>"}}) {
        ResourceNumberGroup resource;
        resource.ResourceType = PlayerResourceEnum::Food;
        resource.ResourceNumber = amount;
        line->SetData(resource);
        EXPECT_EQ(line->NeedText->text, text);
    }
    h.StepFrames(2);
    EXPECT_EQ(line->ResourceIcon->sprite.address, "Common/Sprites/CommonIconAttr/AttrFood");
}

// Fills both caches, runs the registered reset and checks that both are empty, then loads one of
// them again.
TEST_F(CostBoxesTest, TheSoftReloadDropsBothCachedTemplatesAndTheNextRowLoadsItsTemplateAgain) {
    // The breakthrough row gets a copy of the ordinary row's template under its own path. The
    // layout does not matter here, only that there is something to load and cache. The read relies
    // on SetUp having stored the ordinary one.
    h.Content().PutBytes(CostItemBox::BreakthroughPath, *h.Content().Read(CostItemBox::Path));
    NewPlayer();
    ASSERT_NE(Make<CostItemBox>(&CostItemBox::CostItemBoxTemplateAsync), nullptr);
    ASSERT_NE(Make<CostItemBox>(&CostItemBox::CostItemBreakThroughBoxTemplateAsync), nullptr);
    EXPECT_NE(CostItemBox::CachedTemplate(), nullptr);
    EXPECT_NE(CostItemBox::CachedBreakThroughTemplate(), nullptr);

    // The reset the soft reload runs under the class's name.
    const auto& reloadList = ReloadManager::ResetList();
    // The class must appear under the same name in the reload list and in the registry: the first
    // says that it is reset, the second supplies the function.
    ASSERT_NE(std::find(reloadList.begin(), reloadList.end(), "CostItemBox"), reloadList.end());
    const std::function<void()> reset = StaticResetRegistry::Find("CostItemBox");
    // Calling an empty std::function would throw, so the test stops here if no reset was found.
    ASSERT_TRUE(reset);
    reset();
    EXPECT_EQ(CostItemBox::CachedTemplate(), nullptr);
    EXPECT_EQ(CostItemBox::CachedBreakThroughTemplate(), nullptr);

    // A breakthrough row made afterwards loads its template again and keeps it.
    EXPECT_NE(Make<CostItemBox>(&CostItemBox::CostItemBreakThroughBoxTemplateAsync), nullptr);
    EXPECT_NE(CostItemBox::CachedBreakThroughTemplate(), nullptr);
    // The two caches are filled independently: loading the breakthrough template leaves the
    // ordinary one empty.
    EXPECT_EQ(CostItemBox::CachedTemplate(), nullptr);
}

// Ownership of a hero is counted by base id, leaving out locked heroes and the one named in the
// second argument of SetData.
TEST_F(CostBoxesTest, AHeroRowCountsOnlyTheHeroesThatMayBeConsumedAndShowsTheStars) {
    data.Add("Hero", testsupport::PlayerDesignData::HeroRow("H", 3, "0"));
    // The load in SetUp ran before this row was added, so the data is loaded once more.
    data.Load();
    NewPlayer();
    user->HeroDictionary.emplace();
    // Four heroes share the base id H and "other" has H2. With "growing" excluded only free1 and
    // free2 remain, which gives 2; without the exclusion it is 3.
    for (const auto& [id, locked] : std::vector<std::pair<std::string, bool>>{
             {"free1", false}, {"free2", false}, {"locked", true}, {"growing", false}, {"other", false}}) {
        auto hero = std::make_shared<HeroData>();
        hero->BaseId = id == "other" ? "H2" : "H";
        hero->IsLock = locked;
        user->HeroDictionary->insert_or_assign(id, hero);
    }
    CostItemBox* box = Make<CostItemBox>(&CostItemBox::CostItemBoxTemplateAsync);
    ASSERT_NE(box, nullptr);
    // Hidden first, so that SetData has to switch the stars on.
    box->StarContent->SetActive(false);
    // "growing" is a key of the hero dictionary, not a base id; it singles out one hero among
    // those sharing H.
    box->SetData(Entry("h-H", 2).get(), "growing");
    EXPECT_EQ(box->OwnText->text, "<color=#3FFF68>2</color>/2") << "neither the locked nor the growing hero counts";
    EXPECT_EQ(box->Kind(), CostType::Hero);
    EXPECT_FALSE(box->ItemContent->ActiveSelf());
    EXPECT_TRUE(box->HeroContent->ActiveSelf());
    EXPECT_TRUE(box->StarContent->ActiveSelf());
    size_t shownStars = 0;
    // Only active stars are counted; their number matches the 3 given in the hero's row.
    for (const engine::NodeRef& star : box->Star) shownStars += star->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shownStars, 3u);
    box->SetData(Entry("h-H", 4).get(), "");
    EXPECT_EQ(box->OwnText->text, "<color=#FF7D55>3</color>/4") << "without a growing hero that one counts too";
}

// Shows a cost of three entries, then one of a single entry in the same pop-up, and counts the
// active rows each time.
TEST_F(CostBoxesTest, ThePopUpListsEveryEntryOfTheCostAndHidesTheRowsOfALongerEarlierCost) {
    NewPlayer();
    PutPopup();
    I18N::Dictionary()["no_materials_needed"] = "nothing else";
    const char* popup = InsufficientMaterialsPopUpView::Name;
    ViewHelper::ShowInsufficientMaterialsView(
        std::make_shared<Cost>(Json::parse(R"([["c", ["p-food", 600]], ["c", ["p-iron", 10]], ["c", ["i-ticket", 2]]])")));
    // The rows come from templates that load over several frames, so the wait asks for the item
    // row and not just for the open pop-up.
    ASSERT_TRUE(h.RunUntil([&] { return IsOpen(popup) && ShownRows("Items") == 1; }, 30));
    EXPECT_EQ(ShownRows("Resources"), 2u) << "enough iron is listed too";
    EXPECT_FALSE(Shown(popup, "Empty"));
    EXPECT_EQ(TextAt(popup, "Confirm/Label"), "~ui_confirm");

    // Closed and shown again with less: the item rows must fall from 1 to 0 and the resource rows
    // from 2 to 1.
    ui->Manager().CloseUi(popup);
    h.StepFrames(2);
    ViewHelper::ShowInsufficientMaterialsView(std::make_shared<Cost>(Json::parse(R"([["c", ["p-food", 600]]])")));
    ASSERT_TRUE(h.RunUntil([&] { return IsOpen(popup) && ShownRows("Items") == 0; }, 30));
    EXPECT_EQ(ShownRows("Resources"), 1u);
    EXPECT_TRUE(Shown(popup, "Empty")) << "no items: resources do not count";
    EXPECT_EQ(TextAt(popup, "Empty"), "nothing else");

    h.Tap(Path(popup, "Confirm"));
    h.StepFrames(2);
    EXPECT_FALSE(IsOpen(popup));
}

}  // namespace
}  // namespace screenstest
