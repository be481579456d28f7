// The wear pop-up opened by name on the engine harness: its header for an empty and a worn part, the candidates
// of the part in its grid with the worn piece left out, selection and the confirm label, the grid filled once per
// opening, the wear through the shared routine closing it, the attribute detail, the guide query and the hero
// swipe; and the equipment float target and the crowded-bag tip.

#include "features/equipment/slots/EquipmentWearPopupView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "features/equipment/EquipmentCommands.h"
#include "features/equipment/EquipmentWidgetsRegistration.h"
#include "features/equipment/filter/EquipmentFilterTitleBarPanel.h"
#include "features/equipment/model/EquipmentFilterManager.h"
#include "features/equipment/screens/EquipmentTipPopupView.h"
#include "features/equipment/slots/EquipmentSlotPosition.h"
#include "features/equipment/widgets/EquipmentCardStandard.h"
#include "features/equipment/widgets/EquipmentFloatTarget.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/EquipmentData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/EquipmentParams.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/LabelButton.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace equipment_wear_popup_view_test {

namespace {

using dialoguetest::Json;
using dialoguetest::Ref;
using Kind = AbstractCommand::CommandExecuteEnum;
using Texts = std::vector<std::string>;
using testsupport::PlayerDesignData;

// The position goes to the shared helper, while the size is written into the finished rect
// afterwards, replacing whatever size the helper gave it. Without a size a node is 100 by 60.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array(),
          std::pair<float, float> size = {100, 60}, std::pair<float, float> at = {0, 0}) {
    Json node = dialoguetest::Node(name, std::move(components), std::move(children), at);
    node["rect"]["sizeDelta"] = {size.first, size.second};
    return node;
}

// Returned by value, so a caller may append to its own copy, as PopupTemplate does when it adds a
// LabelButton to the confirm button.
Json ButtonComponents() { return Json::array({Json{{"type", "engine::Image"}}, Json{{"type", "engine::Button"}}}); }

// Builds the pop-up as template JSON. A reference is a node path below the root, with "#type"
// added when a component on that node is meant: "Slot/Empty" is the node,
// "Slot/Empty#engine::Image" its image. Renaming a node therefore means changing each path through
// it, including the paths the tests tap.
std::string PopupTemplate() {
    const std::string grid = "Grid";
    const std::string card = grid + "/EquipmentCardStandard";
    const std::pair<float, float> cell{200, 250};
    // The three child nodes back the card's three fields. TapCard also looks up "Tap" by name, so
    // that child must keep its name and its button.
    Json cardCell = Node("EquipmentCardStandard",
                         Json::array({Json{{"type", "EquipmentCardStandard"},
                                           {"fields",
                                            {{"ClickButton", Ref(card + "/Tap#engine::Button")},
                                             {"SelectedImage", Ref(card + "/Selected")},
                                             {"LockMask", Ref(card + "/Lock")}}}}}),
                         Json::array({Node("Selected"), Node("Lock"), Node("Tap", ButtonComponents())}), cell);
    // This cell carries a title panel and the two padding cells carry no component of their own,
    // which is how the Grid helper tells "title" from "pad".
    Json titleCell =
        Node("EquipCardTitle",
             Json::array({Json{{"type", "EquipmentFilterTitleBarPanel"},
                               {"fields", {{"TitleText", Ref(grid + "/EquipCardTitle/Title#engine::Text")}}}}}),
             Json::array({dialoguetest::Text("Title")}), cell);
    Json cells = Json::array({cardCell, titleCell, Node("EquipCardEmptyStart", Json::array(), Json::array(), cell),
                              Node("EquipCardEmptyEnd", Json::array(), Json::array(), cell)});
    Json templates = Json::array();
    Json children = Json::array({Node("Content", Json::array(), Json::array(), {1080, 1920})});
    // Each cell is entered twice: as a reference in the grid's itemTemplates and as a child of the
    // grid node, where that reference leads. It is switched off before the copy is pushed, since
    // changing c afterwards would leave the pushed child active. Content stays active because it
    // is not one of the cells.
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
             children, {1080, 1200});
    // The LabelButton sits on the Exchange node itself, and its Btn and Bg point to the button and
    // image beside it. Bg is the image whose material the Confirm helper reads.
    Json buttonWithLabel = ButtonComponents();
    buttonWithLabel.push_back(Json{{"type", "LabelButton"},
                                   {"fields",
                                    {{"Btn", Ref("Exchange#engine::Button")},
                                     {"Label", Ref("Exchange/Label#engine::Text")},
                                     {"Bg", Ref("Exchange#engine::Image")}}}});
    // The confirm button is placed 850 off the middle, further than half of the grid's height of
    // 1200, so that a tap on it does not land on a card. Slot and Detail use the same distance on
    // the other side.
    Json exchange = Node("Exchange", buttonWithLabel, Json::array({dialoguetest::Text("Label")}), {100, 60}, {0, -850});
    Json slot = Node("Slot",
                     Json::array({Json{{"type", "EquipmentSlotPosition"},
                                       {"fields",
                                        {{"EmptyPanel", Ref("Slot/Empty")},
                                         {"PartIconImage", Ref("Slot/Empty#engine::Image")},
                                         {"EquipmentPanel", Ref("Slot/Piece")}}}}}),
                     Json::array({Node("Empty", Json::array({Json{{"type", "engine::Image"}}})), Node("Piece")}),
                     {100, 60}, {0, 850});
    // CloseButtons is left empty, so the tests close the pop-up through the UI manager or by a
    // wear event, not by a close button.
    Json fields = {{"PowerPanel", Ref("Power")},
                   {"PowerText", Ref("Power/Value#engine::Text")},
                   {"EquipmentSlotPosition", Ref("Slot#EquipmentSlotPosition")},
                   {"AttributeDetailButton", Ref("Detail#engine::Button")},
                   {"NameText", Ref("Name#engine::Text")},
                   {"NoEquipments", Ref("None")},
                   {"EquipmentStaggeredGridView", Ref("Grid#engine::LoopStaggeredGridView")},
                   {"NotSelectNoticeObject", Ref("Notice")},
                   {"ExchangeButton", Ref("Exchange#LabelButton")},
                   {"CloseButtons", Json::array()}};
    // The root takes the screen's registered name, which Open searches for in the pop-up layer and
    // which forms part of the tapped paths.
    Json root = Node(
        EquipmentWearPopupView::Name, Json::array({Json{{"type", "EquipmentWearPopupView"}, {"fields", fields}}}),
        Json::array({view, exchange, slot, Node("Power", Json::array(), Json::array({dialoguetest::Text("Value")})),
                     Node("Detail", ButtonComponents(), Json::array(), {100, 60}, {400, 850}),
                     dialoguetest::Text("Name"), Node("None"), Node("Notice")}),
        {1080, 1920});
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

// The tip needs a text for the count and one button, which the last test taps under the path "Go".
std::string TipTemplate() {
    Json fields = {{"EquipmentNumberText", Ref("Count#engine::Text")},
                   {"ToDecomposeButton", Ref("Go#engine::Button")},
                   {"CloseButtons", Json::array()}};
    return dialoguetest::TemplateText(
        EquipmentTipPopupView::Name, "EquipmentTipPopupView", fields,
        Json::array({dialoguetest::Text("Count"), dialoguetest::Button("Go", {0, -300})}));
}

// Weapons "w3" and shoes "s3" of 3 stars, below the rare star 4, outside any suit. hero1 wears wA, hero2 wB;
// wC and the shoes sA, sB lie in the bag.
class EquipmentWearPopupViewTest : public ::testing::Test {
protected:
    // Static state is cleared before anything is registered, so leftovers of an earlier test
    // cannot leak in. Design rows are added before Load, and templates and sprites are stored
    // before a test opens a screen.
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterEquipmentCommands();
        // TearDown does not unregister component types, so the lookup keeps the widgets from being
        // registered a second time when the next test runs in the same process.
        if (!engine::ComponentRegistry::Instance().Find(EquipmentWearPopupView::Name)) RegisterEquipmentWidgets();
        InstallViewHelperHooks();
        data.AddHeroBasics();
        data.AddEquipmentBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("red", 5, "0", 3));
        data.Add("Equipment", PlayerDesignData::EquipmentRow("w3", 1, 3));
        data.Add("Equipment", PlayerDesignData::EquipmentRow("s3", 4, 3));
        data.Load();
        // The tests compare against these short texts: "Equip" and "Change" on the confirm button,
        // "Nothing on" for an empty part and "Blade" as the name of w3.
        testsupport::LoadLanguage(
            {"ui_equip=Equip\nui_change_equip=Change\nui_equip_none=Nothing on\nw3=Blade\n"
             "ui_in_bulk=Loose\nsuit=Iron\n"});
        // The same size as the template's root, 1080 by 1920.
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        for (const char* sprite :
             {"icon", "Hero/Equipment/Sprites/EquipmentPartBoots", "Hero/Equipment/Sprites/EquipmentPartWeapon",
              "Hero/Equipment/Sprites/EquipmentPartHelmet"})
            h.Content().Put(sprite, "sprite");
        h.Content().Put("Common/Materials/UiGray", R"({"name": "UiGray"})");
        h.Content().Put(std::string(ScreenRegistry::Find(EquipmentWearPopupView::Name)->path), PopupTemplate());
        h.Content().Put(std::string(ScreenRegistry::Find(EquipmentTipPopupView::Name)->path), TipTemplate());
        // These two screens are merely opened from the ones under test. The tests look at the
        // stack and the passed parameter, so a plain template is enough.
        for (const char* screen : {"HeroEquipmentFloatView", "EquipmentDecomposeListView"})
            ui.AddScreenTemplate(screen);
        // hero_id decides who wears a piece; hero3 wears nothing. The levels matter for the
        // expected order: sB at level 2 comes before sA at level 1, and wA at level 4 before wB
        // and wC, which share level 1.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 30,
            "heroes": {"hero1": {"id": "hero1", "base_id": "red", "level": 1, "ascension_level": 1, "skill_level": 1},
                       "hero2": {"id": "hero2", "base_id": "red", "level": 1, "ascension_level": 1, "skill_level": 1},
                       "hero3": {"id": "hero3", "base_id": "red", "level": 1, "ascension_level": 1, "skill_level": 1}},
            "equipments": {
                "wA": {"id": "wA", "base_id": "w3", "level": 4, "hero_id": "hero1"},
                "wB": {"id": "wB", "base_id": "w3", "level": 1, "hero_id": "hero2"},
                "wC": {"id": "wC", "base_id": "w3", "level": 1},
                "sA": {"id": "sA", "base_id": "s3", "level": 1},
                "sB": {"id": "sB", "base_id": "s3", "level": 2}}})");
        user->InitEquipments();
        // The parameter that opens the pop-up carries a part and two ids but no player, so the
        // player has to be in place here before Open is called.
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = 100;
        // Both subscriptions write into one trace, so a test can check the order of swipe changes
        // and sent commands together. A false from the event is noted as "hold", a true as
        // "slide".
        slider = EquipmentWearPopupView::ControlHeroDetailSliderEvent.Subscribe(
            [this](bool allowed) { trace.push_back(allowed ? "slide" : "hold"); });
        sent = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& command, Kind kind, const CommandChangeInfo&) {
                // The event reports several kinds for a command. Filtering on the local check
                // records the request at that one stage, so a later success of another kind adds
                // no second entry.
                if (kind == Kind::LocalCheckSuccess) trace.push_back(command.RequestData().dump());
            });
    }
    // Runs before the fixture's members are destroyed, so the user, the harness and the
    // subscriptions still exist while the static state is reset.
    void TearDown() override {
        EquipmentCardStandard::ResetStaticFields();
        EquipmentWearPopupView::ResetStaticFields();
        EquipmentFilterManager::ResetStaticFields();
        ViewRespondListener::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        testsupport::LoadLanguage({});
        AssetBundleManager::ResetStaticFields();
    }

    // Opens the pop-up and steps four frames so that it can appear and fill its grid. The result
    // is null when the node is missing or inactive, which is why callers assert on it before using
    // it.
    EquipmentWearPopupView* Open(EquipmentPartType part, const std::string& hero, const std::string& worn) {
        ui.Manager().ShowUi(EquipmentWearPopupView::Name, EquipmentPartWearInfo{part, hero, worn});
        h.StepFrames(4);
        engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find(EquipmentWearPopupView::Name);
        return node && node->ActiveSelf() ? node->GetComponent<EquipmentWearPopupView>() : nullptr;
    }
    // The grid's shown items: card ids, "title" and "pad".
    static Texts Grid(EquipmentWearPopupView* view) {
        Texts items;
        engine::LoopStaggeredGridView* grid = view->EquipmentStaggeredGridView.Get();
        // Runs over the total count, but an index without a shown item yields null and is skipped.
        // The result therefore describes what is on display, in grid order, and can be shorter
        // than the total.
        for (int i = 0; i < grid->ItemTotalCount(); ++i)
            if (engine::Node* item = grid->ShownItemByIndex(i)) {
                if (auto* card = item->GetComponent<EquipmentCardStandard>())
                    items.push_back(card->Id());
                else
                    items.push_back(item->GetComponent<EquipmentFilterTitleBarPanel>() ? "title" : "pad");
            }
        return items;
    }
    // Filters by the marker words, so a piece with the id "title" or "pad" would be lost; the ids
    // of the fixture avoid both.
    static Texts Cards(EquipmentWearPopupView* view) {
        Texts cards;
        for (const std::string& item : Grid(view))
            if (item != "title" && item != "pad") cards.push_back(item);
        return cards;
    }
    // Sends a tap to the screen position of the card's button instead of calling a handler, so the
    // input path is tested as well. A card that is not shown is reported as a failure, but the
    // test runs on.
    void TapCard(EquipmentWearPopupView* view, const std::string& id) {
        engine::LoopStaggeredGridView* grid = view->EquipmentStaggeredGridView.Get();
        for (int i = 0; i < grid->ItemTotalCount(); ++i)
            if (engine::Node* item = grid->ShownItemByIndex(i))
                if (auto* card = item->GetComponent<EquipmentCardStandard>(); card && card->Id() == id) {
                    h.TapAt(engine::RectTransformUtility::ScreenCentre(*item->Find("Tap")));
                    h.StepFrames(2);
                    return;
                }
        ADD_FAILURE() << "no card shows " << id;
    }
    // The confirm label, with "(grey)" while greyed, then "notice" while the nothing-selected notice shows.
    static std::string Confirm(EquipmentWearPopupView* view) {
        // A material on the background counts as greyed. So "Change (grey) notice" means nothing
        // is ready to confirm, and a bare "Equip" means a loose piece is selected for an empty
        // part. "Change" appears when the part already holds a piece or when another hero wears
        // the selected one.
        LabelButton* button = view->ExchangeButton.Get();
        return button->Text() + (button->Bg->material ? " (grey)" : "") +
               (view->NotSelectNoticeObject->ActiveSelf() ? " notice" : "");
    }

    // Order matters: ui is built on h and so follows it. Members are destroyed in reverse, which
    // releases the two subscriptions before the trace their handlers write to.
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    Texts trace;
    Event<bool>::Subscription slider;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription sent;
};

}  // namespace

TEST_F(EquipmentWearPopupViewTest, AnEmptyPartShowsItsIconAndListsOnlyThePiecesOfThatPart) {
    EquipmentWearPopupView* view = Open(EquipmentPartType::Shoes, "hero1", "");
    ASSERT_TRUE(view);
    // Opening forbids the hero swipe exactly once; a second "hold" would fail here.
    EXPECT_EQ(trace, Texts{"hold"});
    EquipmentSlotPosition* slot = view->EquipmentSlotPosition.Get();
    EXPECT_TRUE(slot->EmptyPanel->ActiveSelf());
    EXPECT_EQ(slot->PartIconImage->sprite.address, "Hero/Equipment/Sprites/EquipmentPartBoots");
    EXPECT_EQ(view->NameText->text, "Nothing on");
    EXPECT_FALSE(view->PowerPanel->ActiveSelf());
    EXPECT_FALSE(view->AttributeDetailButton->GetNode()->ActiveSelf());
    EXPECT_EQ(Confirm(view), "Equip (grey) notice");
    // The three weapons are left out, and the shoes come with the higher level first.
    EXPECT_EQ(Cards(view), (Texts{"sB", "sA"}));
    EXPECT_FALSE(view->NoEquipments->ActiveSelf());
    // The guide's query: the shown items by position, none past the grid.
    EXPECT_EQ(view->GetNodeByIndex(0, "any"), view->EquipmentStaggeredGridView->ShownItemByIndex(0));
    // The total count is the first index past the end, so this checks the upper bound exactly; -1
    // checks the lower one.
    EXPECT_EQ(view->GetNodeByIndex(view->EquipmentStaggeredGridView->ItemTotalCount(), ""), nullptr);
    EXPECT_EQ(view->GetNodeByIndex(-1, ""), nullptr);

    // No helmet is held: padding only, and the notice.
    ui.Manager().PopUi(EquipmentWearPopupView::Name, UiLayerEnum::Popup);
    h.StepFrames(2);
    EXPECT_EQ(trace, (Texts{"hold", "slide"})) << "closing gives the swipe back";
    // The fixture holds weapons and shoes but no helmet, which makes this the case of a part
    // without candidates.
    view = Open(EquipmentPartType::Helmet, "hero1", "");
    ASSERT_TRUE(view);
    EXPECT_EQ(Cards(view), Texts{});
    EXPECT_TRUE(view->NoEquipments->ActiveSelf());
}

TEST_F(EquipmentWearPopupViewTest, TheWornPieceIsNeverACandidateAndASelectionLabelsTheConfirm) {
    EquipmentWearPopupView* view = Open(EquipmentPartType::Weapon, "hero1", "wA");
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->EquipmentSlotPosition->EquipmentPanel->ActiveSelf());
    EXPECT_TRUE(view->PowerPanel->ActiveSelf());
    // The expected power is computed from the same piece instead of being written as a number, so
    // a change of the design rows does not break the test.
    EXPECT_EQ(view->PowerText->text, std::to_string(user->GetEquipment("wA")->GetEquipmentPower()));
    EXPECT_EQ(view->NameText->text, "Blade");
    EXPECT_TRUE(view->AttributeDetailButton->GetNode()->ActiveSelf());
    EXPECT_EQ(Confirm(view), "Change (grey) notice");
    EXPECT_EQ(Cards(view), (Texts{"wB", "wC"})) << "another hero's piece is offered, the worn one is not";
    TapCard(view, "wC");
    EXPECT_EQ(view->SelectedEquipmentId(), "wC");
    EXPECT_EQ(Confirm(view), "Change") << "the part holds a piece";

    // The float of the worn piece's attributes.
    h.Tap("UiCanvas/Popup/EquipmentWearPopupView/Detail");
    h.StepFrames(3);
    ASSERT_TRUE(ui.Manager().CheckUiExistInStack("HeroEquipmentFloatView"));
    // The parameter is read back from the opened screen. The cast yields a usable pointer only for
    // the expected parameter type, hence the assertion before its fields are read.
    auto floatParam = UiViewParam::ParamAs<HeroEquipmentFloatViewIps>(ui.Screen("HeroEquipmentFloatView")->LastParam);
    ASSERT_TRUE(floatParam);
    EXPECT_EQ(floatParam->ShowType, EquipmentFloatShowType::AttributeNormal);
    ASSERT_EQ(floatParam->EquipmentInfos.size(), 1u);
    // Compares pointers: the float must receive the player's own record of wA, not an equal copy.
    EXPECT_EQ(floatParam->EquipmentInfos[0], user->GetEquipment("wA"));
    EXPECT_EQ(floatParam->HeroId, "hero1");
    // The float was opened last and is removed first, then the pop-up beneath it, so the next
    // opening starts from a closed pop-up.
    ui.Manager().PopUi("HeroEquipmentFloatView", UiLayerEnum::Popup);
    ui.Manager().PopUi(EquipmentWearPopupView::Name, UiLayerEnum::Popup);
    h.StepFrames(2);

    // An empty part: a piece another hero wears changes hands, a loose one is put on.
    view = Open(EquipmentPartType::Weapon, "hero3", "");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->SelectedEquipmentId(), "") << "a new opening starts without a selection";
    // With no worn id given nothing is left out, so wA, worn by hero1, is offered to hero3 too.
    EXPECT_EQ(Cards(view), (Texts{"wA", "wB", "wC"}));
    TapCard(view, "wB");
    EXPECT_EQ(Confirm(view), "Change");
    TapCard(view, "wC");
    EXPECT_EQ(Confirm(view), "Equip");
}

TEST_F(EquipmentWearPopupViewTest, DataChangesKeepTheGridAndTheSelectionAndTheWearClosesThePopup) {
    EquipmentWearPopupView* view = Open(EquipmentPartType::Weapon, "hero1", "wA");
    ASSERT_TRUE(view);
    // Taken before wD is added, so the later comparison shows whether the grid was filled again.
    const int filled = view->EquipmentStaggeredGridView->ItemTotalCount();
    TapCard(view, "wC");
    // A piece gained while the pop-up is open: two changes replace the list behind the grid, the grid stays.
    user->Equipments->insert_or_assign("wD", std::make_shared<EquipmentData>("wD", "w3"));
    // Repeats the call SetUp makes after loading, now that the map behind it has one more piece.
    user->InitEquipments();
    view->ModelView().ForceInvokeDataChangeEvent();
    h.StepFrames(2);
    view->ModelView().ForceInvokeDataChangeEvent();
    h.StepFrames(2);
    EXPECT_EQ(view->EquipmentStaggeredGridView->ItemTotalCount(), filled);
    // The list behind the grid already knows wD while the cards below still do not, which proves
    // the change arrived and only the refill was held back.
    EXPECT_NE(std::find(view->WearInfos().begin(), view->WearInfos().end(), "wD"), view->WearInfos().end());
    EXPECT_EQ(Cards(view), (Texts{"wB", "wC"})) << "the grid was not filled again";
    EXPECT_EQ(Confirm(view), "Change (grey) notice");
    EXPECT_EQ(view->SelectedEquipmentId(), "wC") << "the selection stays";

    // Confirm: the shared routine sends the wear at once for a piece below the rare star, and the wear closes.
    trace.clear();
    // Raises the event by hand, so no command runs and wC is not really put on. That is why the
    // trace holds "slide" alone, and why the pop-up can be opened again with wA as the worn piece.
    ViewRespondListener::EquipmentWearEvent.Invoke("wC");
    h.StepFrames(1);
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack(EquipmentWearPopupView::Name));
    EXPECT_EQ(trace, Texts{"slide"});
    view = Open(EquipmentPartType::Weapon, "hero1", "wA");
    ASSERT_TRUE(view);
    h.Tap("UiCanvas/Popup/EquipmentWearPopupView/Exchange");
    h.StepFrames(2);
    // "slide" comes from the closing above and "hold" from the new opening. A request sent by the
    // tap would stand as a third entry.
    EXPECT_EQ(trace, (Texts{"slide", "hold"})) << "nothing selected: the confirm does nothing";
    TapCard(view, "wC");
    h.Tap("UiCanvas/Popup/EquipmentWearPopupView/Exchange");
    h.StepFrames(2);
    // The size is asserted first because the next line reads the third entry. That entry is the
    // dumped request, an array with the command name at 0 and its arguments at 1.
    ASSERT_EQ(trace.size(), 3u);
    const Json request = Json::parse(trace[2]);
    EXPECT_EQ(request[0], "hero_equip");
    EXPECT_EQ(request[1]["equipment_ids"], Json::array({"wC"}));
    EXPECT_EQ(request[1]["hero_id"], "hero1");
}

TEST_F(EquipmentWearPopupViewTest, TheFloatTargetShowsTheDesignAtItsBestAndTheTipCountsThePieces) {
    engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Target");
    // The node stays inactive until the button and the design id are set, so the target never
    // becomes active with empty fields.
    root->SetActive(false);
    auto* target = root->AddComponent<EquipmentFloatTarget>();
    root->AddComponent<engine::Image>();
    target->ClickButton = root->AddComponent<engine::Button>();
    target->EquipmentId = "w3";
    root->SetActive(true);
    h.Tap("Target");
    h.StepFrames(3);
    ASSERT_TRUE(ui.Manager().CheckUiExistInStack("HeroEquipmentFloatView"));
    auto param = UiViewParam::ParamAs<HeroEquipmentFloatViewIps>(ui.Screen("HeroEquipmentFloatView")->LastParam);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->ShowType, EquipmentFloatShowType::AttributeMax);
    ASSERT_EQ(param->EquipmentInfos.size(), 1u);
    // The target knows a design id, not a piece of the player, so the float gets a piece with that
    // base id and an empty hero id.
    EXPECT_EQ(param->EquipmentInfos[0]->BaseId, "w3");
    EXPECT_EQ(param->EquipmentInfos[0]->Level, 3) << "the maximum level of 3 stars";
    EXPECT_EQ(param->HeroId, "");
    // Clears the float of the first tap; otherwise it would still be in the stack and the check
    // for the unknown design would fail.
    ui.Manager().ClearAllNormalAndPopUpView();
    h.StepFrames(2);
    target->EquipmentId = "nothing";
    target->ButtonClick();
    // Waits as many frames as the successful case did, so that a float opened late would still be
    // noticed.
    h.StepFrames(3);
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("HeroEquipmentFloatView")) << "an unknown design shows nothing";

    ui.Manager().ShowUi(EquipmentTipPopupView::Name);
    h.StepFrames(4);
    auto* tip = ui.Layer(UiLayerEnum::Popup)->Find(EquipmentTipPopupView::Name)->GetComponent<EquipmentTipPopupView>();
    // Five is the whole fixture, wA, wB, wC, sA and sB: worn pieces count as well as loose ones.
    EXPECT_EQ(tip->EquipmentNumberText->text, "5/" + std::to_string(user->MaxEquipmentHolding()));
    // The button leads on to the decompose list and also takes the tip off the stack; both are
    // checked.
    h.Tap("UiCanvas/Popup/EquipmentTipPopupView/Go");
    h.StepFrames(3);
    EXPECT_TRUE(ui.Manager().CheckUiExistInStack("EquipmentDecomposeListView"));
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack(EquipmentTipPopupView::Name));
}

}  // namespace equipment_wear_popup_view_test
