// The decompose screen and its quick-select pop-up opened by name on the engine harness: the grid of every
// piece with its shades, picks by tapping cards, the merged preview, quick select with its review, and the
// decompose requests as the loopback game server receives them.

#include "features/equipment/decompose/EquipmentDecomposeListView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/equipment/EquipmentCommands.h"
#include "features/equipment/EquipmentWidgetsRegistration.h"
#include "features/equipment/decompose/EquipmentDecomposeItemCard.h"
#include "features/equipment/decompose/QuickSelectEquipmentPopupView.h"
#include "features/equipment/tests/EquipmentScreenServer.h"
#include "features/hero_growth/growth/HeroGrowthScreensRegistration.h"
#include "features/hero_growth/growth/SingleHeroDecomposePopupView.h"
#include "features/heroes/roster/HeroCompareUtils.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/rules/Yield.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace equipment_decompose_list_view_test {

namespace {

using dialoguetest::Json;
using OJson = nlohmann::ordered_json;
using dialoguetest::Ref;
using Texts = std::vector<std::string>;
using testsupport::PlayerDesignData;

// Takes the node by value and returns the changed copy, so a call can be wrapped round a node
// expression inside a larger template without touching the original.
Json Sized(Json node, std::pair<float, float> size) {
    node["rect"]["sizeDelta"] = {size.first, size.second};
    return node;
}

// A recycling grid at grid whose one cell template "EquipmentCardStandard" carries the decompose card.
Json Grid(const std::string& grid) {
    // The trailing slash lets child names be appended directly: for grid "Grid", cell + "Mask"
    // gives "Grid/EquipmentCardStandard/Mask". It has to be cut off again where the cell itself is
    // referenced.
    const std::string cell = grid + "/EquipmentCardStandard/";
    // Each field of the card is wired to a child of the cell by path, so these names must match
    // the nodes built for the cell below. The wearer's name lies under "Used" and therefore
    // disappears together with that panel.
    Json card = Json{{"type", "EquipmentDecomposeItemCard"},
                     {"fields",
                      {{"ClickButton", Ref(cell + "Tap#engine::Button")},
                       {"SelectPanel", Ref(cell + "Select")},
                       {"MaskPanel", Ref(cell + "Mask")},
                       {"UsedHeroPanel", Ref(cell + "Used")},
                       {"UsedHeroText", Ref(cell + "Used/Name#engine::Text")}}}};
    // A cell is 200 by 250 in a grid of 1000 by 1200, so five cells fit across if packed without
    // gaps and the seven pieces of the fixture need two rows. That matters because Cards and
    // TapCard see just the cells the grid currently shows.
    Json cellNode =
        Sized(dialoguetest::Node(
                  "EquipmentCardStandard", Json::array({card}),
                  Json::array({dialoguetest::Node("Select"), dialoguetest::Node("Mask"),
                               dialoguetest::Node("Used", Json::array(), Json::array({dialoguetest::Text("Name")})),
                               dialoguetest::Button("Tap", {0, 0})})),
              {200, 250});
    // The template is itself a node under the grid. It starts inactive so that it does not stand
    // there as an extra card beside the ones made from it.
    cellNode["active"] = false;
    // Image, ScrollRect and LoopGridView share one node, which is why a single
    // "Grid#engine::LoopGridView" reference reaches the grid from the screen templates. The substr
    // drops the trailing slash of the cell path, leaving "Grid/EquipmentCardStandard".
    return Sized(
        dialoguetest::Node(
            grid,
            Json::array({Json{{"type", "engine::Image"}},
                         Json{{"type", "engine::ScrollRect"},
                              {"fields", {{"content", Ref(grid + "/Content")}, {"horizontal", false}}}},
                         Json{{"type", "engine::LoopGridView"},
                              {"fields", {{"itemTemplates", Json::array({Ref(cell.substr(0, cell.size() - 1))})}}}}}),
            Json::array({Sized(dialoguetest::Node("Content"), {1000, 1200}), cellNode})),
        {1000, 1200});
}

// The field names must match the members of EquipmentDecomposeListView, and each path must match a
// node in the array below. "Quick/Label" is the text inside the quick-select button, whose wording
// the tests read. CloseButtons is empty, so this template offers no control for closing the
// screen.
std::string ScreenTemplate() {
    Json fields = {{"EquipmentLoopGrid", Ref("Grid#engine::LoopGridView")},
                   {"DecomposeButton", Ref("Decompose#engine::Button")},
                   {"NoSelectPanel", Ref("NoSelect")},
                   {"QuickSelectButton", Ref("Quick#engine::Button")},
                   {"QuickSelectText", Ref("Quick/Label#engine::Text")},
                   {"CloseButtons", Json::array()}};
    return dialoguetest::TemplateText(
        EquipmentDecomposeListView::Name, "EquipmentDecomposeListView", fields,
        Json::array({Grid("Grid"), dialoguetest::Button("Decompose", {300, -850}),
                     dialoguetest::Button("Quick", {-300, -850}), dialoguetest::Node("NoSelect")}));
}

// Uses the same Grid builder as the screen, so Cards and TapCard work on the review's grid as
// well. With CloseButtons empty, the tests close the review through CloseMethod or
// ConfirmButtonClick.
std::string PopupTemplate() {
    Json fields = {{"ConfirmButton", Ref("Confirm#engine::Button")},
                   {"SelectHeroNum", Ref("Count#engine::Text")},
                   {"EquipLoopGrid", Ref("Grid#engine::LoopGridView")},
                   {"CloseButtons", Json::array()}};
    return dialoguetest::TemplateText(
        QuickSelectEquipmentPopupView::Name, "QuickSelectEquipmentPopupView", fields,
        Json::array({Grid("Grid"), dialoguetest::Button("Confirm", {0, -850}), dialoguetest::Text("Count")}));
}

// The screen name and the component type are the same string here, hence the name is passed twice,
// unlike the two templates above, which give the type as a literal.
std::string ConfirmTemplate() {
    Json fields = {{"PreviewText", Ref("Preview#engine::Text")},
                   {"Title", Ref("Title#engine::Text")},
                   {"Tips", Ref("Tips#engine::Text")},
                   {"ConfirmButton", Ref("Confirm#engine::Button")},
                   {"CloseButtons", Json::array()}};
    return dialoguetest::TemplateText(
        SingleHeroDecomposePopupView::Name, SingleHeroDecomposePopupView::Name, fields,
        Json::array({dialoguetest::Text("Preview"), dialoguetest::Text("Title"), dialoguetest::Text("Tips"),
                     dialoguetest::Button("Confirm", {0, -300})}));
}

// Rare from 4 stars. "a" (1 star) and "b" (2 stars) at level 1 are quick-selected; "c" (2 stars) is at level 2;
// "d" is locked and "e" worn; "f" has 3 stars and "g" 4. One stone per star comes back at level 1, two for
// "c".
class EquipmentDecomposeListViewTest : public ::testing::Test {
protected:
    // The order counts: static state is cleared first, then types and commands are registered,
    // then design data and templates are put in place, and the user and the connection come last.
    // A test can open a screen by name as soon as this returns.
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        // Emptied here and filled again by RegisterEquipmentCommands below, so every test starts
        // from the same set of commands whatever ran before it.
        CommandCatalogue::Clear();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterEquipmentCommands();
        // Unlike the command catalogue, the component registry is not cleared between tests. The
        // lookup keeps the second and later tests in the same process from registering the same
        // widgets again.
        if (!engine::ComponentRegistry::Instance().Find(EquipmentDecomposeListView::Name)) RegisterEquipmentWidgets();
        if (!engine::ComponentRegistry::Instance().Find(SingleHeroDecomposePopupView::Name))
            RegisterHeroGrowthScreens();
        // All rows are added before the single Load, and the user built further down refers to
        // them by base_id, so new rows belong between these two points.
        data.AddHeroBasics();
        data.AddEquipmentBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("red", 5, "0", 3));
        data.Add("Item", testsupport::ItemRow("stone"));
        // One row for each star count from 1 to 4. Pieces "b", "c" and "d" all use "t2", so they
        // differ from each other just by level and lock.
        data.Add("Equipment", PlayerDesignData::EquipmentRow("o1", 1, 1));
        data.Add("Equipment", PlayerDesignData::EquipmentRow("t2", 2, 2));
        data.Add("Equipment", PlayerDesignData::EquipmentRow("r3", 3, 3));
        data.Add("Equipment", PlayerDesignData::EquipmentRow("f4", 4, 4));
        data.Load();
        // The wordings are chosen to tell states apart: "Quick" against "Cancel quick" shows
        // whether a quick select is in force, and "{0} of {1}" turns picked and shown counts into
        // texts such as "2 of 3". TearDown loads an empty list to remove them.
        testsupport::LoadLanguage(
            {"ui_quick_select=Quick\nui_cancel_quick_select=Cancel quick\n"
             "ui_decompose_equipment_confirm={0} of {1}\nname_red=Red\n"});
        // The grids are 1000 wide and the buttons sit at a height of -850, so the screen must be
        // large enough for taps to land on them; 1080 by 1920 leaves room for both.
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put("icon", "sprite");
        // Each template is stored under the path that the ScreenRegistry holds for the screen's
        // name, so that opening the screen by name finds it.
        h.Content().Put(std::string(ScreenRegistry::Find(EquipmentDecomposeListView::Name)->path), ScreenTemplate());
        h.Content().Put(std::string(ScreenRegistry::Find(QuickSelectEquipmentPopupView::Name)->path), PopupTemplate());
        h.Content().Put(std::string(ScreenRegistry::Find(SingleHeroDecomposePopupView::Name)->path), ConfirmTemplate());
        // The mask node sits beside the layers, so it is reached through the parent of the Base
        // layer. It starts switched off, which lets the tests read its ActiveSelf as "a request is
        // being waited for".
        mask = ui.Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
        ui.Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
        mask->SetActive(false);
        // Piece "e" is worn because its hero_id names hero1, and "d" carries the lock. The
        // update_time of 100 equals the Time set below, so the user data and the clock agree.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 30, "update_time": 100,
            "heroes": {"hero1": {"id": "hero1", "base_id": "red", "level": 1, "ascension_level": 1, "skill_level": 1}},
            "equipments": {
                "a": {"id": "a", "base_id": "o1", "level": 1},
                "b": {"id": "b", "base_id": "t2", "level": 1},
                "c": {"id": "c", "base_id": "t2", "level": 2},
                "d": {"id": "d", "base_id": "t2", "level": 1, "lock": true},
                "e": {"id": "e", "base_id": "o1", "level": 1, "hero_id": "hero1"},
                "f": {"id": "f", "base_id": "r3", "level": 1},
                "g": {"id": "g", "base_id": "f4", "level": 1}}})");
        user->InitEquipments();
        // The screens and commands take the player from this static pointer. The fixture keeps a
        // share of the same object, so a test can look at what a reply changed, or alter a piece
        // behind the screen's back.
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = 100;
        net.Connect();
    }
    // The views, the respond events, the user manager and the language table are static and
    // outlive the fixture, so whatever a test left in them is removed here before the next one
    // starts. HeroCompareUtils is not in this list; the test that sets it resets it itself.
    void TearDown() override {
        EquipmentDecomposeListView::ResetStaticFields();
        EquipmentDecomposeItemCard::ResetStaticFields();
        QuickSelectEquipmentPopupView::ResetStaticFields();
        ViewRespondListener::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        testsupport::LoadLanguage({});
        AssetBundleManager::ResetStaticFields();
    }

    // Opens the screen by name and steps four frames so that it is loaded and its grid filled
    // before anything is read. Gives null when the node is not found on the Normal layer, which is
    // why callers assert the result first.
    EquipmentDecomposeListView* Screen() {
        ui.Manager().ShowUi(EquipmentDecomposeListView::Name);
        h.StepFrames(4);
        engine::Node* node = ui.Layer(UiLayerEnum::Normal)->Find(EquipmentDecomposeListView::Name);
        return node ? node->GetComponent<EquipmentDecomposeListView>() : nullptr;
    }
    // A closed pop-up may still have its node on the layer, so one that is inactive counts as
    // closed and gives null. Fetch the pointer again after each opening instead of keeping an old
    // one.
    QuickSelectEquipmentPopupView* Popup() {
        engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find(QuickSelectEquipmentPopupView::Name);
        auto* view = node && node->ActiveInHierarchy() ? node->GetComponent<QuickSelectEquipmentPopupView>() : nullptr;
        return view;
    }
    // The cards of a grid: id, "*" when ticked, "#" when shaded.
    static Texts Cards(engine::LoopGridView* grid) {
        Texts cards;
        // A recycling grid has no node for an index that is out of view, so such indexes are
        // skipped rather than listed. A null grid yields an empty list. A ticked free piece reads
        // "c*" and a shaded one "d#".
        for (int i = 0; grid && i < grid->ItemTotalCount(); ++i)
            if (engine::Node* item = grid->ShownItemByIndex(i))
                if (auto* card = item->GetComponent<EquipmentDecomposeItemCard>())
                    cards.push_back(card->Id() + (card->SelectPanel->ActiveSelf() ? "*" : "") +
                                    (card->MaskPanel->ActiveSelf() ? "#" : ""));
        return cards;
    }
    // Finds the card by id and not by index, because the pieces shown change as the tests go on.
    // The tap goes through the engine's input at the centre of the card's button, so a card that
    // refuses input is tested as a player would meet it.
    void TapCard(engine::LoopGridView* grid, const std::string& id) {
        for (int i = 0; i < grid->ItemTotalCount(); ++i)
            if (engine::Node* item = grid->ShownItemByIndex(i))
                if (auto* card = item->GetComponent<EquipmentDecomposeItemCard>(); card && card->Id() == id) {
                    h.TapAt(engine::RectTransformUtility::ScreenCentre(*item->Find("Tap")));
                    h.StepFrames(2);
                    return;
                }
        // Reached when no shown card has the id. The failure is recorded without ending the test,
        // so later checks still run and may fail as a consequence.
        ADD_FAILURE() << "no card shows " << id;
    }
    // Works for controls of the screen itself, since the path is fixed to the Normal layer.
    // Controls of a pop-up need a path through the Popup layer.
    void Tap(const std::string& control) {
        h.Tap(std::string("UiCanvas/Normal/") + EquipmentDecomposeListView::Name + "/" + control);
        h.StepFrames(2);
    }
    // Adds up the "stone" amounts of the merged preview and gives 0 when there is none. With "c"
    // and "a" picked that is 2 + 1 = 3.
    static int32_t Stones(const EquipmentDecomposeListView& view) {
        int32_t stones = 0;
        if (view.Preview())
            for (const auto& [id, amount] : view.Preview()->GetYieldItems()) stones += id == "stone" ? amount : 0;
        return stones;
    }
    bool Interactable(const engine::Ref<engine::Button>& button) { return button->interactable; }
    // Lists every request since the connection was made, oldest first, as the command name and its
    // ids, for example: equipment_destroy ["a","b"]. A request without ids reads as an empty array
    // instead of failing.
    Texts Sent() {
        Texts names;
        for (const auto& request : net.server->Requests())
            names.push_back(request.name + " " + request.parameters.value("equipment_ids", OJson::array()).dump());
        return names;
    }

    // Must stay the first member: the UI fixture and the server are built on the harness, and
    // members are destroyed in reverse order, so both are gone before it is.
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    equipmenttest::ScreenServer net{h};
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    engine::Node* mask = nullptr;
};

}  // namespace

// Covers the list as first opened, then picking and unpicking by hand. No decompose is pressed, so
// the server must have received nothing by the end.
TEST_F(EquipmentDecomposeListViewTest, EveryPieceIsListedWornAndLockedOnesShadedAndOnlyFreePiecesCanBePicked) {
    EquipmentDecomposeListView* view = Screen();
    ASSERT_TRUE(view);
    engine::LoopGridView* grid = view->EquipmentLoopGrid.Get();
    // Free pieces first (unlocked before locked, higher star, then higher power), the worn one last.
    EXPECT_EQ(Cards(grid), (Texts{"g", "f", "c", "b", "a", "d#", "e#"}));
    EXPECT_EQ(view->CanSelectEquipmentIdList(), (Texts{"a", "b"})) << "not c: level 2";
    // Index 6 is the last of the seven cards, the worn "e"; index 0, checked further down for
    // comparison, is "g", which nobody wears.
    auto* worn = grid->ShownItemByIndex(6)->GetComponent<EquipmentDecomposeItemCard>();
    EXPECT_TRUE(worn->UsedHeroPanel->ActiveSelf());
    EXPECT_EQ(worn->UsedHeroText->text, "Red");
    EXPECT_FALSE(worn->ClickButton->interactable);
    EXPECT_FALSE(grid->ShownItemByIndex(0)->GetComponent<EquipmentDecomposeItemCard>()->UsedHeroPanel->ActiveSelf());
    EXPECT_TRUE(view->QuickSelectButton->GetNode()->ActiveSelf());
    EXPECT_EQ(view->QuickSelectText->text, "Quick");
    EXPECT_TRUE(view->NoSelectPanel->ActiveSelf());
    EXPECT_FALSE(Interactable(view->DecomposeButton));

    TapCard(grid, "d");
    TapCard(grid, "e");
    EXPECT_TRUE(view->EquipmentDecomposeIds().empty()) << "shaded pieces cannot be picked";
    // "c" is picked before "a" on purpose: the id list keeps the order of picking, while the cards
    // stay in the grid's own sort order and merely gain their ticks.
    TapCard(grid, "c");
    TapCard(grid, "a");
    EXPECT_EQ(view->EquipmentDecomposeIds(), (Texts{"c", "a"}));
    EXPECT_EQ(Cards(grid), (Texts{"g", "f", "c*", "b", "a*", "d#", "e#"}));
    EXPECT_FALSE(view->NoSelectPanel->ActiveSelf());
    EXPECT_TRUE(Interactable(view->DecomposeButton));
    ASSERT_TRUE(view->Preview());
    EXPECT_EQ(view->Preview()->Items.size(), 1u) << "the stones of both pieces merged into one item";
    EXPECT_EQ(Stones(*view), 3);
    // A second tap on a card takes the pick back. Once the last one is gone the preview is null,
    // not an empty yield, and the button is disabled again.
    TapCard(grid, "c");
    TapCard(grid, "a");
    EXPECT_TRUE(view->NoSelectPanel->ActiveSelf());
    EXPECT_FALSE(view->Preview());
    EXPECT_FALSE(Interactable(view->DecomposeButton));
    EXPECT_TRUE(net.server->Requests().empty());
}

// Follows one screen through three rounds: quick select with a hand-picked piece already there,
// cancelling it, and a review in which every piece is dropped.
TEST_F(EquipmentDecomposeListViewTest, QuickSelectOpensItsReviewWhoseTogglesTheScreenFollows) {
    EquipmentDecomposeListView* view = Screen();
    ASSERT_TRUE(view);
    engine::LoopGridView* grid = view->EquipmentLoopGrid.Get();
    // "c" is at level 2, so quick select would not choose it. Picking it first shows that quick
    // select adds "a" and "b" behind the existing picks instead of replacing them.
    TapCard(grid, "c");
    Tap("Quick");
    h.StepFrames(3);
    EXPECT_EQ(view->EquipmentDecomposeIds(), (Texts{"c", "a", "b"}));
    EXPECT_EQ(view->QuickSelectText->text, "Cancel quick");
    QuickSelectEquipmentPopupView* popup = Popup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->EquipmentIdList(), (Texts{"c", "a", "b"}));
    EXPECT_EQ(popup->SelectHeroNum->text, "3 of 3");
    // The review lists the pieces in the order of the selection, not in the sort order of the
    // screen, where "b" stands before "a".
    EXPECT_EQ(Cards(popup->EquipLoopGrid.Get()), (Texts{"c*", "a*", "b*"}));

    // Dropping a piece in the review drops it on the screen too; the count reads picked, then shown.
    TapCard(popup->EquipLoopGrid.Get(), "a");
    // The dropped piece leaves the selection but stays listed in the review, which is why the
    // count falls to "2 of 3" and not to "2 of 2".
    EXPECT_EQ(popup->SelectEquipmentList(), (Texts{"c", "b"}));
    EXPECT_EQ(popup->SelectHeroNum->text, "2 of 3");
    EXPECT_EQ(view->EquipmentDecomposeIds(), (Texts{"c", "b"}));
    EXPECT_EQ(Cards(grid), (Texts{"g", "f", "c*", "b*", "a", "d#", "e#"}));

    // Closed without confirming: the selection and the label stay, and the next press empties everything.
    popup->CloseMethod();
    h.StepFrames(2);
    EXPECT_FALSE(Popup());
    EXPECT_EQ(view->QuickSelectText->text, "Cancel quick");
    // While the label reads "Cancel quick", a press clears the selection and opens no review. The
    // same button therefore has two effects, and the label tells which one comes next.
    Tap("Quick");
    EXPECT_TRUE(view->EquipmentDecomposeIds().empty()) << "the piece picked by hand goes too";
    EXPECT_EQ(view->QuickSelectText->text, "Quick");
    EXPECT_FALSE(Popup());

    // Confirming after dropping every piece only closes the review.
    Tap("Quick");
    h.StepFrames(3);
    // The pointer is fetched anew because the earlier review was closed. The count is 2 this time,
    // since "c" was cleared with the rest and quick select brings just "a" and "b".
    popup = Popup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->SelectHeroNum->text, "2 of 2");
    TapCard(popup->EquipLoopGrid.Get(), "a");
    TapCard(popup->EquipLoopGrid.Get(), "b");
    EXPECT_EQ(popup->SelectHeroNum->text, "0 of 2");
    EXPECT_FALSE(Interactable(popup->ConfirmButton));
    // With nothing picked the button is disabled and a tap would not reach its handler, so the
    // handler is called directly to cover the empty selection.
    popup->ConfirmButtonClick();
    h.StepFrames(3);
    EXPECT_FALSE(Popup());
    EXPECT_TRUE(net.server->Requests().empty());
    EXPECT_TRUE(view->EquipmentDecomposeIds().empty());
}

// Runs the branches in turn on one screen: low pieces, a middle piece that the server refuses, one
// refused locally, and a selection with a rare piece. The request counts build on each other, so a
// step added in between shifts the numbers after it.
TEST_F(EquipmentDecomposeListViewTest, LowPiecesGoAtOnceAndRarePiecesAfterTheConfirmationOfOnlyTheRareOnes) {
    EquipmentDecomposeListView* view = Screen();
    ASSERT_TRUE(view);
    engine::LoopGridView* grid = view->EquipmentLoopGrid.Get();

    // At most 2 stars: no confirmation and no waiting mask; the reply removes the pieces from the grid.
    net.server->Reply("equipment_destroy", OJson{{"yield_result", R"([["u", ["p-gem", 3]]])"}});
    // The reply is queued before the press, so it is ready when the request arrives.
    TapCard(grid, "a");
    TapCard(grid, "b");
    Tap("Decompose");
    EXPECT_FALSE(mask->ActiveSelf());
    // The count covers the whole test, not the last press: 1 here, then 2 after the refusal and 3
    // after the confirmed decompose. It is asserted because what follows reads the effects of the
    // reply.
    ASSERT_TRUE(net.network->UntilAnswered(*net.server, 1));
    h.StepFrames(3);
    EXPECT_EQ(Sent(), (Texts{R"(equipment_destroy ["a","b"])"}));
    // What the response listener raises after a decompose reply.
    ViewRespondListener::EquipmentDecomposeSuccess.Invoke();
    h.StepFrames(2);
    EXPECT_EQ(Cards(view->EquipmentLoopGrid.Get()), (Texts{"g", "f", "c", "d#", "e#"}));
    // Both level 1 pieces of up to 2 stars are gone. "c" is at level 2, "d" locked, "e" worn, and
    // "f" and "g" have too many stars, so no candidate remains and the button is hidden.
    EXPECT_FALSE(view->QuickSelectButton->GetNode()->ActiveSelf()) << "nothing left to quick-select";

    // A 3-star piece below the rare star: the waiting mask, and sent at once. A refusal takes the mask down.
    net.server->Reply("equipment_destroy", OJson{{"status", 7}});
    TapCard(grid, "f");
    // Pressed without stepping a frame, so the reply cannot have come yet.
    view->DecomposeButtonClick();
    EXPECT_TRUE(mask->ActiveSelf());
    ASSERT_TRUE(net.network->UntilAnswered(*net.server, 2));
    h.StepFrames(2);
    // The refused request did go out, so it counts as the second one; the local refusal below must
    // leave the total at 2.
    EXPECT_EQ(Sent().back(), R"(equipment_destroy ["f"])");
    EXPECT_FALSE(mask->ActiveSelf());
    // A refusal leaves the player's data as it was: "f" is still owned and still stands at index 1
    // of the grid, behind "g".
    EXPECT_TRUE(user->GetEquipment("f"));
    EXPECT_FALSE(Cards(grid)[1].ends_with("*")) << "the sent selection no longer shows its ticks";

    // Locked since it was picked: the local check refuses it, nothing goes out and the mask goes again.
    TapCard(grid, "f");
    // The lock is set on the data directly, with no event raised, so the screen still holds "f" as
    // picked when the button handler runs.
    user->GetEquipment("f")->LockStatus = true;
    view->DecomposeButtonClick();
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_EQ(Sent().size(), 2u);
    user->GetEquipment("f")->LockStatus = false;
    // The flag was changed by hand, so the views are told to read the data again before "f" is
    // tapped once more.
    ModelViewBase::ForcePostDataChangeEvent.Invoke();
    h.StepFrames(2);

    // A rare piece asks first, and the confirmation lists only the rare pieces.
    net.server->Reply("equipment_destroy", OJson{{"yield_result", R"([["u", ["p-gem", 7]]])"}});
    // "f" has 3 stars and "g" 4, so the selection mixes a piece that needs no confirmation with
    // one that does.
    TapCard(grid, "f");
    TapCard(grid, "g");
    Tap("Decompose");
    h.StepFrames(3);
    engine::Node* confirm = ui.Layer(UiLayerEnum::Popup)->Find(SingleHeroDecomposePopupView::Name);
    ASSERT_TRUE(confirm && confirm->ActiveInHierarchy());
    auto* popup = confirm->GetComponent<SingleHeroDecomposePopupView>();
    ASSERT_TRUE(popup->Preview());
    ASSERT_EQ(popup->Preview()->Items.size(), 1u);
    EXPECT_EQ(Sent().size(), 2u) << "nothing is sent before the confirmation";
    // The confirmation lives on the Popup layer, so the Tap helper of the fixture does not reach
    // it and the full path is given.
    h.Tap(std::string("UiCanvas/Popup/") + SingleHeroDecomposePopupView::Name + "/Confirm");
    ASSERT_TRUE(net.network->UntilAnswered(*net.server, 3));
    h.StepFrames(3);
    // The confirmation was about the rare piece, but the whole selection travels in a single
    // request once it is given.
    EXPECT_EQ(Sent().back(), R"(equipment_destroy ["f","g"])");
    EXPECT_FALSE(user->GetEquipment("f") || user->GetEquipment("g"));
    EXPECT_TRUE(view->EquipmentDecomposeIds().empty());
}

// The worn pieces sort by their wearers' places in the player's teams (a piece of a hero in a team after the
// others), whatever teams another screen sorted by last: the team editor leaves its own teams behind, which go
// when it closes.
TEST_F(EquipmentDecomposeListViewTest, WornPiecesSortByThePlayersTeamsNotThoseAScreenSortedByLast) {
    // Replaces the user of SetUp: hero1 stands in team "1" and wears "e", hero2 is in no team and
    // wears "h", and nobody wears "a". The two worn pieces share base and level, so the teams are
    // what sets them apart.
    user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 30, "update_time": 100,
        "heroes": {"hero1": {"id": "hero1", "base_id": "red", "level": 1, "ascension_level": 1, "skill_level": 1},
                   "hero2": {"id": "hero2", "base_id": "red", "level": 1, "ascension_level": 1, "skill_level": 1}},
        "teams": {"1": {"id": "1", "heroes": {"0": "hero1"}}},
        "equipments": {
            "a": {"id": "a", "base_id": "o1", "level": 1},
            "e": {"id": "e", "base_id": "o1", "level": 1, "hero_id": "hero1"},
            "h": {"id": "h", "base_id": "o1", "level": 1, "hero_id": "hero2"}}})");
    user->InitEquipments();
    // Has to happen before Screen() is called, since the screen reads the player from here when it
    // opens.
    UserDataUpdateManager::UserDataInstance = user;
    // What the editor left: its own teams, holding the other hero.
    Dict<TeamData> editorTeams;
    // These teams are the opposite of the player's: they hold hero2 and not hero1. Sorting by them
    // would put "h" last and give a, e, h instead of the expected a, h, e.
    editorTeams.insert_or_assign("1", TeamData());
    editorTeams.at("1").Heroes.insert_or_assign("0", "hero2");
    HeroCompareUtils::HeroSortTeam = &editorTeams;
    EquipmentDecomposeListView* view = Screen();
    ASSERT_TRUE(view);
    EXPECT_EQ(Cards(view->EquipmentLoopGrid.Get()), (Texts{"a", "h#", "e#"})) << "the first hero is in a team";
    // Opening the screen has pointed the shared sort team at the player's own teams, so the local
    // dictionary above is no longer referred to.
    EXPECT_EQ(HeroCompareUtils::HeroSortTeam, &*user->Teams);
    // The static pointer refers to teams owned by this test's user, and TearDown does not clear
    // it, so it is reset here.
    HeroCompareUtils::ResetStaticFields();
}

}  // namespace equipment_decompose_list_view_test
