// The enchanting material selection opened by name on the engine harness: the candidates its grid lists by the
// step's star, picks made by tapping cards with the limit and its tip, the marks the cards take from the picks,
// and the confirm that sends "equipment_unlock_enchants" and closes.

#include "features/equipment/screens/EquipmentEnchantingSelectPopupView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/equipment/EquipmentCommands.h"
#include "features/equipment/EquipmentWidgetsRegistration.h"
#include "features/equipment/model/EquipmentFilterManager.h"
#include "features/equipment/widgets/EquipmentCardStandard.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace equipment_enchanting_select_popup_view_test {

namespace {

using dialoguetest::Json;
using dialoguetest::Ref;
using Kind = AbstractCommand::CommandExecuteEnum;
using Texts = std::vector<std::string>;
using testsupport::PlayerDesignData;

// Adds a size to the shared Node helper. Sizes matter in this template because the grid lays out
// real cells and the tests tap at screen positions.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array(),
          std::pair<float, float> size = {100, 60}) {
    Json node = dialoguetest::Node(name, std::move(components), std::move(children));
    node["rect"]["sizeDelta"] = {size.first, size.second};
    return node;
}

std::string PopupTemplate() {
    const std::string grid = "Grid";
    // Paths are written from the pop-up's root, so the fields of a cell have to include the grid's
    // name as well as the cell's own.
    const std::string card = grid + "/EquipmentCardStandard";
    const std::pair<float, float> cell{200, 250};
    Json button = Json::array({Json{{"type", "engine::Image"}}, Json{{"type", "engine::Button"}}});
    // The button is on the child "Tap" and not on the card itself. TapCard looks that child up by
    // name, and SelectedImage is the node whose active state tells whether a card is marked.
    Json cardCell = Node("EquipmentCardStandard",
                         Json::array({Json{{"type", "EquipmentCardStandard"},
                                           {"fields",
                                            {{"ClickButton", Ref(card + "/Tap#engine::Button")},
                                             {"SelectedImage", Ref(card + "/Selected")},
                                             {"LockMask", Ref(card + "/Lock")}}}}}),
                         Json::array({Node("Selected"), Node("Lock"), Node("Tap", button)}), cell);
    Json titleCell =
        Node("EquipCardTitle",
             Json::array({Json{{"type", "EquipmentFilterTitleBarPanel"},
                               {"fields", {{"TitleText", Ref(grid + "/EquipCardTitle/Title#engine::Text")}}}}}),
             Json::array({dialoguetest::Text("Title")}), cell);
    // Besides cards the grid uses a title cell and two empty fillers, so not every item in it is a
    // card and an index in the grid is not an index among the pieces.
    Json cells = Json::array({cardCell, titleCell, Node("EquipCardEmptyStart", Json::array(), Json::array(), cell),
                              Node("EquipCardEmptyEnd", Json::array(), Json::array(), cell)});
    Json templates = Json::array();
    Json children = Json::array({Node("Content", Json::array(), Json::array(), {1080, 1920})});
    // Each cell is entered as an item template and also kept as a child of the grid, switched off
    // so that the pattern itself does not appear among the items. The reference matters: "active"
    // is set on the cell before it is copied into the children.
    for (Json& c : cells) {
        templates.push_back(Ref(grid + "/" + c["name"].get<std::string>()));
        c["active"] = false;
        children.push_back(c);
    }
    Json view =
        Node("Grid",
             Json::array({Json{{"type", "engine::Image"}},
                          Json{{"type", "engine::ScrollRect"},
                               {"fields", {{"content", Ref(grid + "/Content")}, {"horizontal", false}}}},
                          Json{{"type", "engine::LoopStaggeredGridView"}, {"fields", {{"itemTemplates", templates}}}}}),
             children, {1080, 1500});
    Json exchange =
        Node("Exchange",
             Json::array(
                 {Json{{"type", "engine::Image"}}, Json{{"type", "engine::Button"}},
                  Json{{"type", "LabelButton"},
                       {"fields", {{"Btn", Ref("Exchange#engine::Button")}, {"Bg", Ref("Exchange#engine::Image")}}}}}));
    // Measured from a shared centre, the grid of height 1500 reaches 750 down, and this button of
    // height 60 runs from 820 to 880. It stays clear of the cards and inside the root, whose lower
    // edge is at 960.
    exchange["rect"]["anchoredPosition"] = {0, -850};
    Json fields = {{"NoEquipments", Ref("None")},
                   {"EquipmentStaggeredGridView", Ref("Grid#engine::LoopStaggeredGridView")},
                   {"NotSelectNoticeObject", Ref("Notice")},
                   {"ExchangeButton", Ref("Exchange#LabelButton")},
                   {"SelectText", Ref("Count#engine::Text")},
                   {"CloseButtons", Json::array()}};
    // Named by the screen's own constant, which the tests also use to find the node and to build
    // the tap path.
    Json root =
        Node(EquipmentEnchantingSelectPopupView::Name,
             Json::array({Json{{"type", "EquipmentEnchantingSelectPopupView"}, {"fields", fields}}}),
             Json::array({view, exchange, Node("None"), Node("Notice"), dialoguetest::Text("Count")}), {1080, 1920});
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

// The basics' 5-star pieces w5, h5a, a5 and s5; "x3" has 3 stars and "y4" 4. e1 receives the line; e4 is locked
// and e7 worn, so neither can be picked.
class EquipmentEnchantingSelectPopupViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        // Must follow the catalogue's Clear, or the confirm would have no command to send.
        RegisterEquipmentCommands();
        // The component registry outlives a test, so the widgets are registered only when an
        // earlier test has not done so.
        if (!engine::ComponentRegistry::Instance().Find(EquipmentEnchantingSelectPopupView::Name))
            RegisterEquipmentWidgets();
        data.AddHeroBasics();
        data.AddEquipmentBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("red", 5, "0", 3));
        // These two rows give the 3-star and 4-star filters one piece each. No piece of 2 stars is
        // owned, which the empty-list check relies on.
        data.Add("Equipment", PlayerDesignData::EquipmentRow("x3", 3, 3));
        data.Add("Equipment", PlayerDesignData::EquipmentRow("y4", 4, 4));
        data.Load();
        testsupport::LoadLanguage(
            {"ui_need_no_more_equip_enchant=Enough picked\n"
             "ui_need_more_equip_enchant=Pick more\nsuit=Iron\nui_in_bulk=Loose\n"});
        // The same size as the template's root, as the cards are tapped at screen coordinates.
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put("icon", "sprite");
        h.Content().Put(std::string(ScreenRegistry::Find(EquipmentEnchantingSelectPopupView::Name)->path),
                        PopupTemplate());
        // e1 and e7 share the base w5, so leaving out the receiving piece has to go by its own id
        // and not by its design.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 30,
            "heroes": {"hero1": {"id": "hero1", "base_id": "red", "level": 1, "ascension_level": 1, "skill_level": 1}},
            "equipments": {
                "e1": {"id": "e1", "base_id": "w5", "level": 1},
                "e2": {"id": "e2", "base_id": "a5", "level": 1},
                "e3": {"id": "e3", "base_id": "s5", "level": 1},
                "e4": {"id": "e4", "base_id": "h5a", "level": 1, "lock": true},
                "e5": {"id": "e5", "base_id": "x3", "level": 1},
                "e6": {"id": "e6", "base_id": "y4", "level": 1},
                "e7": {"id": "e7", "base_id": "w5", "level": 1, "hero_id": "hero1"}}})");
        user->InitEquipments();
        UserDataUpdateManager::UserDataInstance = user;
        // Appears as "time" in the request text that the confirm test compares.
        UserDataUpdateManager::Time = 100;
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { trace.push_back("tip " + text); });
        // Records the whole request, command name included, at the local check only, so one
        // confirm gives one entry.
        sent = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& command, Kind kind, const CommandChangeInfo&) {
                if (kind == Kind::LocalCheckSuccess) trace.push_back(command.RequestData().dump());
            });
    }
    void TearDown() override {
        // The cards, the pop-up and the filter manager keep static state, and the last test shows
        // that a pick reaches cards outside the pop-up. Without these resets a pick or filter
        // could carry over into the next test.
        EquipmentCardStandard::ResetStaticFields();
        EquipmentEnchantingSelectPopupView::ResetStaticFields();
        EquipmentFilterManager::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        testsupport::LoadLanguage({});
        AssetBundleManager::ResetStaticFields();
    }

    // e1 is the receiving piece each time; only the star and the number of picks needed vary.
    // Returns null when the pop-up is not on the layer.
    EquipmentEnchantingSelectPopupView* Open(EquipmentStarFilterEnum star, int32_t needNum) {
        auto param = std::make_shared<EquipmentEnchantingParam>();
        param->SelectedEquipmentId = "e1";
        param->StarFilterEnum = star;
        param->NeedNum = needNum;
        ui.Manager().ShowUi(EquipmentEnchantingSelectPopupView::Name, std::shared_ptr<UiViewParam>(param));
        h.StepFrames(4);
        engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find(EquipmentEnchantingSelectPopupView::Name);
        return node ? node->GetComponent<EquipmentEnchantingSelectPopupView>() : nullptr;
    }
    // The shown cards: id and whether it is marked.
    Texts Cards(EquipmentEnchantingSelectPopupView* view) {
        // Walks all the grid's indices. An index that is not shown gives no node, and title and
        // filler cells have no card component, so both are skipped. A marked card gets a "*", as
        // in "e2*".
        Texts cards;
        engine::LoopStaggeredGridView* grid = view->EquipmentStaggeredGridView.Get();
        for (int i = 0; i < grid->ItemTotalCount(); ++i)
            if (engine::Node* item = grid->ShownItemByIndex(i))
                if (auto* card = item->GetComponent<EquipmentCardStandard>())
                    cards.push_back(card->Id() + (card->SelectedImage->ActiveSelf() ? "*" : ""));
        return cards;
    }
    // Taps through the screen and not through the card's handler, so the button has to be
    // reachable where it is drawn. Only a card that is shown can be tapped.
    void TapCard(EquipmentEnchantingSelectPopupView* view, const std::string& id) {
        engine::LoopStaggeredGridView* grid = view->EquipmentStaggeredGridView.Get();
        for (int i = 0; i < grid->ItemTotalCount(); ++i)
            if (engine::Node* item = grid->ShownItemByIndex(i))
                if (auto* card = item->GetComponent<EquipmentCardStandard>(); card && card->Id() == id) {
                    h.TapAt(engine::RectTransformUtility::ScreenCentre(*item->Find("Tap")));
                    h.StepFrames(2);
                    return;
                }
        // Marks the test as failed but does not stop it, so the checks after the call still run.
        ADD_FAILURE() << "no card shows " << id;
    }
    // Without arguments Open only asks whether the pop-up is on the stack; it opens nothing.
    bool Open() { return ui.Manager().CheckUiExistInStack(EquipmentEnchantingSelectPopupView::Name); }

    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    Texts trace;
    Event<const std::string&, bool>::Subscription tips;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription sent;
};

TEST_F(EquipmentEnchantingSelectPopupViewTest, TheGridListsThePiecesOfTheStepsStarWithoutTheReceivingPiece) {
    struct Case {
        EquipmentStarFilterEnum star;
        Texts cards;
    };
    // The 5-star suit pieces with the free ones first, never e1; the 3- and 4-star pieces by their own star.
    const Case cases[] = {
        {EquipmentStarFilterEnum::Five, {"e2", "e3", "e4", "e7"}},
        {EquipmentStarFilterEnum::Three, {"e5"}},
        {EquipmentStarFilterEnum::Four, {"e6"}},
    };
    for (const Case& c : cases) {
        EquipmentEnchantingSelectPopupView* view = Open(c.star, 2);
        ASSERT_TRUE(view);
        EXPECT_EQ(Cards(view), c.cards) << static_cast<int>(c.star);
        EXPECT_FALSE(view->NoEquipments->ActiveSelf());
        EXPECT_TRUE(view->NotSelectNoticeObject->ActiveSelf());
        // The text reads picks made over picks needed, and the needed number is shown as given
        // even where, as for 3 stars, only one piece is listed.
        EXPECT_EQ(view->SelectText->text, "0/2");
        // Closes the pop-up so that the next star opens it with a new parameter.
        view->CloseMethod();
        h.StepFrames(2);
    }
    EquipmentEnchantingSelectPopupView* view = Open(EquipmentStarFilterEnum::Two, 1);
    ASSERT_TRUE(view);
    EXPECT_TRUE(Cards(view).empty());
    // The fillers alone do not count as content, so the empty notice appears.
    EXPECT_TRUE(view->NoEquipments->ActiveSelf()) << "only fillers: nothing to pick";
}

TEST_F(EquipmentEnchantingSelectPopupViewTest, PicksStopAtTheNeededNumberAndConfirmSendsThemAndCloses) {
    EquipmentEnchantingSelectPopupView* view = Open(EquipmentStarFilterEnum::Five, 1);
    ASSERT_TRUE(view);
    // Calls the handler directly with no pick made. The tip is the only entry, so nothing was
    // sent.
    view->OnExchangeButtonClick();
    EXPECT_EQ(trace, (Texts{"tip Pick more"}));
    trace.clear();

    TapCard(view, "e4");
    // Neither of these taps brings up a tip: the trace compared further down holds only the one
    // from the tap on e3.
    TapCard(view, "e7");
    EXPECT_TRUE(view->SelectIdList().empty()) << "locked and worn pieces cannot be picked";
    // Fills the single place, so the count reads 1/1 and the notice about nothing being picked
    // goes away.
    TapCard(view, "e2");
    EXPECT_EQ(view->SelectIdList(), (Texts{"e2"}));
    EXPECT_EQ(view->SelectText->text, "1/1");
    EXPECT_FALSE(view->NotSelectNoticeObject->ActiveSelf());
    // One pick over the limit: it is refused with a tip, and the earlier pick is kept instead of
    // being replaced.
    TapCard(view, "e3");
    EXPECT_EQ(trace, (Texts{"tip Enough picked"}));
    EXPECT_EQ(view->SelectIdList(), (Texts{"e2"}));
    EXPECT_EQ(view->SelectText->text, "1/1");
    Texts marks = Cards(view);
    // Sorted so that the check covers only the marks and not the order of the cards in the grid.
    std::sort(marks.begin(), marks.end());
    EXPECT_EQ(marks, (Texts{"e2*", "e3", "e4", "e7"})) << "the refused card drops its mark";
    // Removing the pick allows another.
    TapCard(view, "e2");
    EXPECT_TRUE(view->SelectIdList().empty());
    TapCard(view, "e3");
    EXPECT_EQ(view->SelectIdList(), (Texts{"e3"}));

    // Drops the tip from the refused pick, so that the request has to be the only entry after the
    // confirm.
    trace.clear();
    h.Tap(std::string("UiCanvas/Popup/") + EquipmentEnchantingSelectPopupView::Name + "/Exchange");
    h.StepFrames(3);
    // The pick goes out as the piece to consume and e1 as the piece that receives the line. e2,
    // picked and then removed, must not appear. The text is compared whole, so the order of the
    // keys counts.
    EXPECT_EQ(trace, (Texts{R"(["equipment_unlock_enchants",{"time":100,"player_id":"p1","consume_ids":["e3"],)"
                            R"("equipment_id":"e1"}])"}));
    EXPECT_FALSE(Open());
    // A stricter check than the one on the stack: the node itself has to be gone from the layer.
    EXPECT_FALSE(ui.Layer(UiLayerEnum::Popup)->Find(EquipmentEnchantingSelectPopupView::Name))
        << "the pop-up is disposed of at once";
}

TEST_F(EquipmentEnchantingSelectPopupViewTest, ClosingTakesEveryCardsMarkOff) {
    // A card elsewhere, of any role, follows the pick list.
    engine::Node* root = h.Engine().CreateScene("Other")->CreateRoot("Other");
    // The root is switched off while the card is built, so its SelectedImage is set before the
    // card first becomes active.
    root->SetActive(false);
    auto* other = root->AddComponent<EquipmentCardStandard>();
    other->SelectedImage = root->CreateChild("Selected");
    root->SetActive(true);
    // Shows the same piece as the card tapped below but in another role and outside the grid, so
    // only the shared pick list can link the two.
    other->SetData("e2", EquipmentCardType::HeroListPage);
    h.StepFrames(2);

    // Two picks are needed and one is made, so the pop-up is closed with an unfinished selection.
    EquipmentEnchantingSelectPopupView* view = Open(EquipmentStarFilterEnum::Five, 2);
    ASSERT_TRUE(view);
    TapCard(view, "e2");
    EXPECT_TRUE(other->SelectedImage->ActiveSelf());
    view->CloseMethod();
    h.StepFrames(2);
    // Closing empties the picks for the card outside as well; otherwise it would stay marked for a
    // selection that no longer exists.
    EXPECT_FALSE(other->SelectedImage->ActiveSelf());
    // The trace would hold tips too, so closing early neither sends the pick nor complains about
    // the missing one.
    EXPECT_TRUE(trace.empty()) << "nothing is sent";
}

}  // namespace

}  // namespace equipment_enchanting_select_popup_view_test
