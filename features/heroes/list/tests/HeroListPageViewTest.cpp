// The roster page driven on the engine harness: opened by name with its tab, cards tapped by path in the
// recycling grids, frames stepped, and the commands, toasts, tutorial steps and stored choices it produces
// asserted in order.

#include "features/heroes/list/HeroListPageView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/TutorialStepEventEnum.h"
#include "features/equipment/EquipmentWidgetsRegistration.h"
#include "features/equipment/filter/EquipmentFilterTitleBarPanel.h"
#include "features/equipment/model/EquipmentFilterManager.h"
#include "features/equipment/widgets/EquipmentCardStandard.h"
#include "features/heroes/HeroesRegistration.h"
#include "features/heroes/cards/HeroCardRegistration.h"
#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/cards/TroopCardView.h"
#include "features/heroes/detail/TroopDetailPageView.h"
#include "features/heroes/list/HeroCardRow.h"
#include "features/heroes/roster/HeroCompareUtils.h"
#include "features/heroes/roster/HeroOrTroopSortPanel.h"
#include "foundation/Messenger.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/EquipmentParams.h"
#include "ui/params/HeroParams.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace hero_list_page_view_test {

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using Texts = std::vector<std::string>;
using testsupport::PlayerDesignData;

// A path is written from the page's root node without the root's own name. A bare path such as
// "HeroPanel" points at the node, and "Close#engine::Button" at that component on it. Field
// references and node names must agree letter for letter, so a renamed node has to be renamed in
// the fields too.
Json Ref(const std::string& path) { return Json{{"ref", path}}; }

// No anchors are written here, unlike in FullScreen, so such a node keeps a fixed size at its
// offset instead of following its parent.
Json Rect(std::pair<float, float> at, std::pair<float, float> size) {
    return Json{{"anchoredPosition", {at.first, at.second}}, {"sizeDelta", {size.first, size.second}}};
}
// Anchors at the parent's opposite corners with a zero size delta make the node exactly as large
// as its parent, at whatever screen size the test sets.
const Json FullScreen = Json{{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};

// The name is kept as a plain key so that ScrollPanel can read it back for its references. Nothing
// is written about the active state: a caller that wants a hidden node adds "active" to the
// result. With the default size of 100 x 60, neighbours placed 100 apart just touch.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array(),
          std::pair<float, float> at = {0, 0}, std::pair<float, float> size = {100, 60}) {
    return Json{{"name", name},
                {"rect", Rect(at, size)},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}

// The image gives the button a graphic of its own, and Toggle reuses the same image as its
// background.
Json Button(const std::string& name, std::pair<float, float> at) {
    return Node(name, Json::array({Json{{"type", "engine::Image"}}, Json{{"type", "engine::Button"}}}), Json::array(),
                at);
}

// Extends the result of Button instead of building a node anew. The references start with the bare
// name, so a toggle made here works only as a direct child of the page's root.
Json Toggle(const std::string& name, std::pair<float, float> at) {
    Json toggle = Button(name, at);
    // "RedPoint" is referenced twice: once as a node, and once for the text component sitting on
    // that same node.
    toggle["components"].push_back(Json{{"type", "QelToggleButton"},
                                        {"fields",
                                         {{"Btn", Ref(name + "#engine::Button")},
                                          {"Bg", Ref(name + "#engine::Image")},
                                          {"RedPoint", Ref(name + "/RedPoint")},
                                          {"RedPointNumber", Ref(name + "/RedPoint#engine::Text")}}}});
    toggle["children"].push_back(Node("RedPoint", Json::array({Json{{"type", "engine::Text"}}})));
    return toggle;
}

// A full-screen panel holding the recycling view "Grid" of that type, whose cell templates (inactive children
// of the view) are all its item templates.
Json ScrollPanel(const std::string& panel, const std::string& viewType, Json cells) {
    // The references need the whole way from the page's root, so the panel must itself be a direct
    // child of that root. For "HeroPanel" and its cell the result is
    // "HeroPanel/Grid/HeroCardV2HeroBig".
    const std::string grid = panel + "/Grid";
    Json templates = Json::array();
    // The content node comes first among the view's children, ahead of the templates. It is as
    // large as the screen the fixture sets, 1080 x 1920.
    Json children = Json::array({Node("Content", Json::array(), Json::array(), {0, 0}, {1080, 1920})});
    for (Json& cell : cells) {
        // The name has to be read before the cell is moved into the children below, because a
        // moved-from JSON value no longer holds it.
        templates.push_back(Ref(grid + "/" + cell["name"].get<std::string>()));
        cell["active"] = false;
        children.push_back(std::move(cell));
    }
    // The scroll rectangle and the recycling view sit on the same node. The rectangle scrolls that
    // node's "Content" child, vertically only.
    Json view =
        Json{{"name", "Grid"},
             {"rect", FullScreen},
             {"components", Json::array({Json{{"type", "engine::Image"}},
                                         Json{{"type", "engine::ScrollRect"},
                                              {"fields", {{"content", Ref(grid + "/Content")}, {"horizontal", false}}}},
                                         Json{{"type", viewType}, {"fields", {{"itemTemplates", templates}}}}})},
             {"children", children}};
    return Json{
        {"name", panel}, {"rect", FullScreen}, {"components", Json::array()}, {"children", Json::array({view})}};
}

// A full-screen recycling grid under the panel whose one cell template (300 x 500, three to a row) carries the
// card component with its button child "Tap".
Json Grid(const std::string& panel, const std::string& cell, const std::string& card, const std::string& button) {
    // The card's button field has to reach into the cell template, so its reference repeats the
    // path that ScrollPanel builds for the cell.
    const std::string path = panel + "/Grid/" + cell;
    // The name of the button field is a parameter because the two card types differ: HeroCardView
    // calls it "Button", TroopCardView "ClickButton". The cells are 300 wide, so 1080 holds three
    // whole ones.
    return ScrollPanel(
        panel, "engine::LoopGridView",
        Json::array(
            {Node(cell, Json::array({Json{{"type", card}, {"fields", {{button, Ref(path + "/Tap#engine::Button")}}}}}),
                  Json::array({Button("Tap", {0, 0})}), {0, 0}, {300, 500})}));
}

// The equipment tab's full-screen staggered grid with its four cell templates (200 x 250): the card (with its
// button child "Tap", its name and level), the group title and the two fillers.
Json EquipmentGrid() {
    // The panel name is spelled out both here and in the ScrollPanel call, and the two must stay
    // the same or the card and title references lead nowhere.
    const std::string grid = "EquipmentPanel/Grid";
    auto text = [](const std::string& name) { return Node(name, Json::array({Json{{"type", "engine::Text"}}})); };
    const std::string card = grid + "/EquipmentCardStandard";
    const std::string title = grid + "/EquipCardTitle";
    const std::pair<float, float> size{200, 250};
    // The fillers carry no component at all. The grid test relies on this: a shown cell with
    // neither a card nor a title component is counted as a filler.
    return ScrollPanel(
        "EquipmentPanel", "engine::LoopStaggeredGridView",
        Json::array({Node("EquipmentCardStandard",
                          Json::array({Json{{"type", "EquipmentCardStandard"},
                                            {"fields",
                                             {{"ClickButton", Ref(card + "/Tap#engine::Button")},
                                              {"DisplayNameText", Ref(card + "/Name#engine::Text")},
                                              {"LevelText", Ref(card + "/Level#engine::Text")}}}}}),
                          Json::array({text("Name"), text("Level"), Button("Tap", {0, 0})}), {0, 0}, size),
                     Node("EquipCardTitle",
                          Json::array({Json{{"type", "EquipmentFilterTitleBarPanel"},
                                            {"fields", {{"TitleText", Ref(title + "/Title#engine::Text")}}}}}),
                          Json::array({text("Title")}), {0, 0}, size),
                     Node("EquipCardEmptyStart", Json::array(), Json::array(), {0, 0}, size),
                     Node("EquipCardEmptyEnd", Json::array(), Json::array(), {0, 0}, size)}));
}

// The sort panel (600 x 600 around the centre) with its five label buttons, each marked by its own image.
Json SortPanel() {
    Json fields = Json::object();
    Json children = Json::array();
    // The order follows the values of HeroOrTroopSortMethod, which the sort test uses to pick a
    // button: the value minus one is the index, so Realm with value 5 is the last of the five.
    const char* names[] = {"Power", "Element", "Ascend", "Star", "Realm"};
    // The buttons stand at x = -200, -100, 0, 100 and 200. Each is 100 wide, so together they
    // reach from -250 to 250 and stay inside the 600-wide panel, where a tap does not count as a
    // press outside.
    for (size_t i = 0; i < 5; ++i) {
        const std::string name = names[i];
        Json button = Node(name,
                           Json::array({Json{{"type", "engine::Image"}}, Json{{"type", "engine::Button"}},
                                        Json{{"type", "LabelButton"},
                                             {"fields",
                                              {{"Btn", Ref("SortPanel/" + name + "#engine::Button")},
                                               {"Label", Ref("SortPanel/" + name + "/Label#engine::Text")}}}}}),
                           Json::array({Node("Label", Json::array({Json{{"type", "engine::Text"}}}))}),
                           {-200.0f + 100.0f * static_cast<float>(i), 0});
        children.push_back(button);
        // The field names are put together from the button's name, for example "PowerSortBtn" and
        // "PowerSortImg". Renaming an entry of the list therefore also changes which fields of the
        // panel are filled.
        fields[name + "SortBtn"] = Ref("SortPanel/" + name + "#LabelButton");
        fields[name + "SortImg"] = Ref("SortPanel/" + name + "#engine::Image");
    }
    Json panel = Node("SortPanel", Json::array({Json{{"type", "HeroOrTroopSortPanel"}, {"fields", fields}}}), children,
                      {0, 0}, {600, 600});
    // The panel starts hidden, so the sort test can see the page's sort button bring it up.
    panel["active"] = false;
    return panel;
}

// The equipment sort and filter panel (600 x 400 around (0, 300)) with its part toggles, one sort toggle and
// its confirm button; the other toggles are left out.
Json EquipmentSortPanel() {
    // The confirm button is wired by hand, while the loop below adds one field for each toggle,
    // such as "PartAllToggle".
    Json fields = {{"SortedButton", Ref("EquipSortPanel/Sorted#engine::Button")}};
    Json children = Json::array({Button("Sorted", {200, -100})});
    const char* names[] = {"PartAll", "PartWeapon", "PartHelmet", "PartArmor", "PartShoes", "SortedByPower"};
    // Six toggles run from x = -250 to 250 in steps of 100. With their width of 100 they fill the
    // panel's 600 exactly, so a seventh in this row would stick out of the panel.
    for (size_t i = 0; i < std::size(names); ++i) {
        const std::string name = names[i];
        children.push_back(Node(name,
                                Json::array({Json{{"type", "engine::Image"}}, Json{{"type", "FixedNativeBugToggle"}}}),
                                Json::array(), {-250.0f + 100.0f * static_cast<float>(i), 100}));
        fields[name + "Toggle"] = Ref("EquipSortPanel/" + name + "#FixedNativeBugToggle");
    }
    Json panel = Node("EquipSortPanel",
                      Json::array({Json{{"type", "EquipmentSortAndFilterSettingPanel"}, {"fields", fields}}}),
                      children, {0, 300}, {600, 400});
    panel["active"] = false;
    return panel;
}

// Builds the page as template text. The field table and the list of children are two views of the
// same tree: each reference in the first must name a node in the second, and a control added to
// the page needs an entry in both.
std::string PageTemplate() {
    Json fields = {{"HeroToggle", Ref("HeroToggle#QelToggleButton")},
                   {"TroopToggle", Ref("TroopToggle#QelToggleButton")},
                   {"EquipmentToggle", Ref("EquipmentToggle#QelToggleButton")},
                   {"PictorialBookToggle", Ref("PictorialBookToggle#QelToggleButton")},
                   {"LevelUpButton", Ref("LevelUp#engine::Button")},
                   {"CancelLevelUpButton", Ref("CancelLevelUp#engine::Button")},
                   {"EditTeamButton", Ref("EditTeam#engine::Button")},
                   {"BreakDownButton", Ref("BreakDown#engine::Button")},
                   {"EquipmentDecomposeButton", Ref("Decompose#engine::Button")},
                   {"HeroPanel", Ref("HeroPanel")},
                   {"TroopPanel", Ref("TroopPanel")},
                   {"EquipmentPanel", Ref("EquipmentPanel")},
                   {"PictorialBookPanel", Ref("PictorialBookPanel")},
                   {"HeroLoopGrid", Ref("HeroPanel/Grid#engine::LoopGridView")},
                   {"TroopLoopGrid", Ref("TroopPanel/Grid#engine::LoopGridView")},
                   {"EquipmentStaggeredGridView", Ref("EquipmentPanel/Grid#engine::LoopStaggeredGridView")},
                   {"NoTroop", Ref("NoTroop")},
                   {"NoEquipment", Ref("NoEquipment")},
                   {"HeroNumberText", Ref("HeroNumber#engine::Text")},
                   {"BottomBgImage", Ref("BottomBg")},
                   {"LevelUpBottomBgImage", Ref("LevelUpBottomBg")},
                   {"ChangeSortBtn", Ref("ChangeSort#engine::Button")},
                   {"ChangeSortPanel", Ref("SortPanel#HeroOrTroopSortPanel")},
                   {"ChangeEquipmentSort", Ref("ChangeEquipSort#engine::Button")},
                   {"EquipmentSortPanel", Ref("EquipSortPanel#EquipmentSortAndFilterSettingPanel")},
                   {"CloseButtons", Json::array({Ref("Close#engine::Button")})}};
    // The controls sit in free bands at the top and bottom so that taps hit one control each. The
    // lower edge of a 1920-high page lies at y = -960: "BottomBg" at -900 is in view, while
    // "LevelUpBottomBg" at -1100 waits below the edge until level-up mode swaps the two.
    Json children = Json::array({Grid("HeroPanel", "HeroCardV2HeroBig", "HeroCardView", "Button"),
                                 Grid("TroopPanel", "HeroCardV2TroopBig", "TroopCardView", "ClickButton"),
                                 EquipmentGrid(),
                                 Node("PictorialBookPanel"),
                                 Node("NoTroop"),
                                 Node("NoEquipment"),
                                 Node("HeroNumber", Json::array({Json{{"type", "engine::Text"}}})),
                                 Node("BottomBg", Json::array(), Json::array(), {0, -900}),
                                 Node("LevelUpBottomBg", Json::array(), Json::array(), {0, -1100}),
                                 Toggle("HeroToggle", {-400, 900}),
                                 Toggle("TroopToggle", {-200, 900}),
                                 Toggle("EquipmentToggle", {0, 900}),
                                 Toggle("PictorialBookToggle", {200, 900}),
                                 Button("LevelUp", {-400, -800}),
                                 Button("CancelLevelUp", {-200, -800}),
                                 Button("EditTeam", {0, -800}),
                                 Button("BreakDown", {200, -800}),
                                 Button("Decompose", {400, -800}),
                                 Button("Close", {450, 800}),
                                 Button("ChangeSort", {-400, -700}),
                                 Button("ChangeEquipSort", {-200, -700}),
                                 SortPanel(),
                                 EquipmentSortPanel()});
    Json root = {{"name", "HeroListPage"},
                 {"rect", FullScreen},
                 {"components", Json::array({Json{{"type", "HeroListPageView"}, {"fields", fields}}})},
                 {"children", children}};
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

// Toasts, commands and tutorial steps all go into one list, so a test can assert their order
// across the three channels and also that nothing else happened. A test calls Player first, then
// Open, and clears the trace when the opening itself is not under test.
class HeroListPageTest : public ::testing::Test {
protected:
    // Static state is reset before anything is registered or loaded, so a test does not start from
    // what an earlier one stored. The component types come before the page is opened, since its
    // template names them by string.
    void SetUp() override {
        UserData::ResetStaticFields();
        HeroCompareUtils::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterHeroCards();
        RegisterHeroes();
        // The registry is shared through Instance(), so the equipment widgets are registered only
        // if one of their types is not there yet.
        if (!engine::ComponentRegistry::Instance().Find("EquipmentSortAndFilterSettingPanel"))
            RegisterEquipmentWidgets();
        data.AddHeroBasics();
        data.AddEquipmentBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("red", 5, "0", 3));
        data.Add("Hero", PlayerDesignData::HeroRow("blue", 5, "0", 4));
        // The two numbers of a troop row are its star and its element. They are chosen so that ta
        // and tc tie on star 3 and only the element, 1 against 5, decides between them.
        data.Add("Troop", PlayerDesignData::TroopRow("ta", 3, 1));
        data.Add("Troop", PlayerDesignData::TroopRow("tb", 4, 2));
        data.Add("Troop", PlayerDesignData::TroopRow("tc", 3, 5));
        // Design rows have to be added before this call; the player data made later refers to them
        // by base id.
        data.Load();
        testsupport::LoadLanguage(
            {"build_barrack_first_info=Build a barrack first\n"
             "troop_level_maxed_info=Troop at its highest level\n"
             "hero_level_maxed_info=Hero at its highest level\n"});
        // With this size the page runs from -540 to 540 across and from -960 to 960 down, which
        // the template positions count on.
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        // The result of Find is used without a check, so the screen must already be registered
        // under this name when this line runs.
        h.Content().Put(std::string(ScreenRegistry::Find("HeroListPage")->path), PageTemplate());
        // The equipment cards' icon.
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put("icon", "sprite");
        // A bare node is enough for the level-up page: the tests look at the mode and the bars,
        // not at its content.
        h.Content().Put(HeroListPageView::LevelUpPageTemplate,
                        Json{{"format", "template/1"}, {"root", Node("LevelUpPage")}}.dump());
        // The second argument of the event is ignored; a toast is recorded by its text alone.
        toasts = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { trace.push_back("toast " + text); });
        // The event reports several kinds of outcome. Only the successful local check is recorded,
        // with the request data as JSON text, which is what the closing test compares character by
        // character.
        sent = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& command, Kind kind, const CommandChangeInfo&) {
                if (kind == Kind::LocalCheckSuccess) trace.push_back(command.RequestData().dump());
            });
        // Steps are written as numbers, so the expectations read "step 13" or "step 49". No handle
        // is kept for this listener, unlike the two subscriptions above; the messenger is reset as
        // a whole in TearDown.
        Messenger::AddListener<TutorialStepEventEnum>(
            TutorialStepEventName, Messenger::Callback<TutorialStepEventEnum>([this](TutorialStepEventEnum step) {
                trace.push_back("step " + std::to_string(static_cast<int32_t>(step)));
            }));
    }
    // Runs while the engine, the page and the fixture's members still exist, since members are
    // destroyed only afterwards. The filter and sort statics are cleared here as well, because the
    // tests change them.
    void TearDown() override {
        testsupport::LoadLanguage({});
        // The engine goes without disabling the troop cards still shown: their lock subscriptions go here.
        TroopDetailPageView::ResetStaticFields();
        Messenger::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
        HeroCompareUtils::ResetStaticFields();
        HeroOrTroopSortPanel::ResetStaticFields();
        EquipmentFilterManager::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // "red1" and "red2" are one switchable pair (only "red2" shown); "blue1" is new, and so are the troops ta
    // and tc.
    void Player(const std::string& extra = "") {
        // The extra text is pasted in after the troops object and before the closing brace, so it
        // must begin with a comma, as in `, "equipments": {...}`. An empty string leaves a player
        // without equipment. A flag of -1 marks an entry as not yet seen.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 5, "update_time": 100,
            "heroes": {"red1": {"id": "red1", "base_id": "red", "level": 1, "ascension_level": 1, "skill_level": 1,
                                "switch_id": "red2", "is_show": false},
                       "red2": {"id": "red2", "base_id": "red", "level": 1, "ascension_level": 1, "skill_level": 1,
                                "switch_id": "red1", "is_show": true},
                       "blue1": {"id": "blue1", "base_id": "blue", "level": 1, "ascension_level": 1,
                                 "skill_level": 1, "flag": -1}},
            "troops": {"ta": {"id": "ta", "base_id": "ta", "level": 30, "flag": -1},
                       "tb": {"id": "tb", "base_id": "tb", "level": 1},
                       "tc": {"id": "tc", "base_id": "tc", "level": 1, "flag": -1}})" +
                                             extra + "}");
        user->InitEquipments();
        // Power is worked out here once for each troop, because the sort by power compares it: it
        // has to reflect level 30 for ta and level 1 for the others.
        for (const auto& troop : user->GetAllTroops()) troop->RefreshPower();
        // The player becomes the current one only after equipment and power are ready, so the page
        // opened next finds finished data.
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = 100;
    }
    // Waits until the page is on the stack, with a limit of 10, then gives it three more frames to
    // fill its grids. The outcome of the wait is not checked here: if the page did not open, At
    // finds no node and the result is null, which callers catch with ASSERT_TRUE.
    HeroListPageView* Open(HeroListPageType tab) {
        ui.Manager().ShowUi("HeroListPage", tab);
        h.RunUntil([&] { return ui.Manager().CheckUiExistInStack("HeroListPage"); }, 10);
        h.StepFrames(3);
        engine::Node* page = At("");
        return page ? page->GetComponent<HeroListPageView>() : nullptr;
    }
    // The page's node or one of its controls, shown or not.
    engine::Node* At(const std::string& control) {
        // Looks the node up through the layer and can return null for an unknown control. Path is
        // its counterpart for taps, which take the full path from the canvas.
        engine::Node* layer = ui.Layer(UiLayerEnum::Normal);
        return layer ? layer->Find(control.empty() ? "HeroListPage" : "HeroListPage/" + control) : nullptr;
    }
    static std::string Path(const std::string& control) {
        return control.empty() ? "UiCanvas/Normal/HeroListPage" : "UiCanvas/Normal/HeroListPage/" + control;
    }
    // The ids of the cards the grid shows, by index.
    template <class Card>
    static Texts Shown(engine::LoopGridView* grid) {
        Texts ids;
        // Goes by the grid's total count, not by the cells on display. An index without a cell or
        // without this card type gives "?", so the result keeps its length and a missing card
        // shows up at its own position in a failed comparison.
        for (int i = 0; i < grid->ItemTotalCount(); ++i) {
            engine::Node* item = grid->ShownItemByIndex(i);
            Card* card = item ? item->GetComponent<Card>() : nullptr;
            ids.push_back(card ? card->Id() : "?");
        }
        return ids;
    }

    // The order of the members matters. The UI fixture is built from the harness, so the harness
    // comes first. The subscriptions come after the trace they write to, and since destruction
    // runs backwards they are gone before it.
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    Texts trace;
    Event<const std::string&, bool>::Subscription toasts;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription sent;
};

TEST_F(HeroListPageTest, OnlyTheShownFormOfASwitchPairIsListedAndAnEmptyColourKeepsTheHoldingCount) {
    Player();
    HeroListPageView* page = Open(HeroListPageType::Hero);
    ASSERT_TRUE(page);
    // Sorted on a copy, because this check is about which heroes are listed, not in what order.
    // The next check then compares the grid with the page's own unsorted list.
    Texts heroes = page->HeroCardIdList();
    std::sort(heroes.begin(), heroes.end());
    EXPECT_EQ(heroes, (Texts{"blue1", "red2"}));
    EXPECT_EQ(Shown<HeroCardView>(page->HeroLoopGrid.Get()), page->HeroCardIdList());
    const std::string count = std::to_string(user->HeroCount()) + "/" + std::to_string(user->MaxHeroHolding());
    EXPECT_EQ(page->HeroNumberText.Get()->text, count);
    EXPECT_EQ(trace, (Texts{"step 13"})) << "the first hero card tells the tutorial the roster is open";

    // Neither hero held passes the green filter, which gives the empty list. The blue filter
    // afterwards shows that the page recovers from it.
    page->ModelView().SetSelectMethod(HeroFilterColorType::Green);
    h.StepFrames(2);
    EXPECT_TRUE(page->HeroCardIdList().empty());
    EXPECT_EQ(page->HeroLoopGrid.Get()->ItemTotalCount(), 0);
    EXPECT_EQ(page->HeroNumberText.Get()->text, count) << "the count still reads every hero held";
    page->ModelView().SetSelectMethod(HeroFilterColorType::Blue);
    h.StepFrames(2);
    EXPECT_EQ(page->HeroCardIdList(), (Texts{"blue1"}));
}

TEST_F(HeroListPageTest, TroopsKeepTheVisibleOrderUnlessSortedByPowerOrElement) {
    Player();
    HeroListPageView* page = Open(HeroListPageType::Troop);
    ASSERT_TRUE(page);
    // The cases run one after another on the same open page. Star comes after Power on purpose of
    // the check: the list must return to the visible order once power has moved ta ahead of tc.
    struct Case {
        HeroOrTroopSortMethod method;
        Texts order;
    };
    // The visible order: star down, then element down. By power ta at level 30 passes tc.
    for (const Case& c : {Case{HeroOrTroopSortMethod::Ascend, {"tb", "tc", "ta"}},
                          Case{HeroOrTroopSortMethod::Power, {"tb", "ta", "tc"}},
                          Case{HeroOrTroopSortMethod::Star, {"tb", "tc", "ta"}}}) {
        page->ChangeTroopSortMethod(c.method);
        h.StepFrames(2);
        // The page's id list and the cells on display are compared separately, so a list that was
        // sorted without the grid being refreshed would fail on the second line.
        EXPECT_EQ(page->TroopCardIdList(), c.order) << static_cast<int32_t>(c.method);
        EXPECT_EQ(Shown<TroopCardView>(page->TroopLoopGrid.Get()), c.order) << static_cast<int32_t>(c.method);
    }
    // There are troops to show, so the notice for an empty list stays hidden, and only the panel
    // of the open tab is active.
    EXPECT_FALSE(At("NoTroop")->ActiveInHierarchy());
    EXPECT_FALSE(At("HeroPanel")->ActiveInHierarchy());
    EXPECT_TRUE(At("TroopPanel")->ActiveInHierarchy());
}

TEST_F(HeroListPageTest, ChoosingInThePanelTheMethodInUseStoresNothingAndAnotherPanelIsNotHeard) {
    Player();
    HeroListPageView* page = Open(HeroListPageType::Hero);
    ASSERT_TRUE(page);
    const engine::Settings& settings = h.Engine().GetSettings();
    // Indexed by the method's value minus one. None has no button, which is why the method in use
    // is asserted to be something else before it is chosen.
    const char* buttons[] = {"Power", "Element", "Ascend", "Star", "Realm"};
    auto choose = [&](HeroOrTroopSortMethod method) {
        // A harness tap presses and releases in one frame, and the panel closes on a press outside it: the
        // sort button is clicked without a press.
        page->ChangeSortBtn->onClick.Invoke();
        h.StepFrames(2);
        EXPECT_TRUE(At("SortPanel")->ActiveSelf()) << "the sort button shows the panel";
        // The tap lands inside the panel, so it is the choice, not a press outside, that hides it.
        h.Tap(Path(std::string("SortPanel/") + buttons[static_cast<int32_t>(method) - 1]));
        h.StepFrames(2);
        EXPECT_FALSE(At("SortPanel")->ActiveSelf()) << "a choice hides the panel";
    };
    const HeroOrTroopSortMethod inUse = page->ModelView().SortMethodEnum;
    ASSERT_NE(inUse, HeroOrTroopSortMethod::None);
    choose(inUse);
    // The key must be missing altogether: choosing the method already in use does not even write
    // that same value.
    EXPECT_FALSE(settings.HasKey(HeroCompareUtils::SortMethodSlot));
    EXPECT_EQ(page->ModelView().SortMethodEnum, inUse);

    choose(HeroOrTroopSortMethod::Realm);
    // The fallback of 0 differs from Realm's 5, so this also proves that the key was written.
    EXPECT_EQ(settings.GetInt(HeroCompareUtils::SortMethodSlot, 0), 5);
    EXPECT_EQ(page->ModelView().SortMethodEnum, HeroOrTroopSortMethod::Realm);

    // Every listener hears every panel: the page heeds only its own.
    engine::Node* elsewhere = h.Engine().CreateScene("Other")->CreateRoot("OtherPanel");
    // This panel lives in another scene and is passed as the sender of the event. Star differs
    // from the current Realm, so a page that ignored the sender would change both its method and
    // the stored 5.
    auto* other = elsewhere->AddComponent<HeroOrTroopSortPanel>();
    HeroOrTroopSortPanel::ChangeSortMethodEvent.Invoke(HeroOrTroopSortMethod::Star, other);
    h.StepFrames(2);
    EXPECT_EQ(page->ModelView().SortMethodEnum, HeroOrTroopSortMethod::Realm);
    EXPECT_EQ(settings.GetInt(HeroCompareUtils::SortMethodSlot, 0), 5);
}

TEST_F(HeroListPageTest, AConfirmedEquipmentFilterRebuildsTheEquipmentList) {
    Player(R"(, "equipments": {"e1": {"id": "e1", "base_id": "w5", "level": 1},
                               "e2": {"id": "e2", "base_id": "a5", "level": 5}})");
    HeroListPageView* page = Open(HeroListPageType::Equipment);
    ASSERT_TRUE(page);
    // The unfiltered list also has entries for titles and fillers, so the two pieces are searched
    // for instead of comparing the whole list.
    const Texts grouped = page->EquipmentCardIdList();
    EXPECT_NE(std::find(grouped.begin(), grouped.end(), "e1"), grouped.end());
    EXPECT_NE(std::find(grouped.begin(), grouped.end(), "e2"), grouped.end());

    // Clicked without a press, as the hero sort button is: the same tap would close the panel again.
    page->ChangeEquipmentSort->onClick.Invoke();
    h.StepFrames(2);
    ASSERT_TRUE(At("EquipSortPanel")->ActiveSelf());
    // Each toggle gets a frame of its own, so the panel deals with the taps one at a time.
    for (const char* toggle : {"PartAll", "PartWeapon", "PartArmor", "SortedByPower"}) {
        h.Tap(Path(std::string("EquipSortPanel/") + toggle));
        h.StepFrames(1);
    }
    EXPECT_EQ(page->EquipmentCardIdList(), grouped) << "nothing changes before the confirm";
    h.Tap(Path("EquipSortPanel/Sorted"));
    h.StepFrames(2);
    EXPECT_FALSE(At("EquipSortPanel")->ActiveSelf());
    // The list is now exactly the two pieces, without title or filler entries. The level 5 armour
    // e2 comes before the level 1 weapon e1, the reverse of the grouped order, where the weapon
    // leads.
    EXPECT_EQ(page->EquipmentCardIdList(), (Texts{"e2", "e1"})) << "weapons and armour by power";
}

TEST_F(HeroListPageTest, TheEquipmentGridFillsItsCardsTitlesAndFillersAndACardOpensItsPiece) {
    // The pop-up that a card opens needs a template too, or the tap at the end could not show it.
    ui.AddScreenTemplate("EquipmentDetailPopupView");
    // These texts replace the ones loaded by the fixture. The suit's text becomes the group title
    // and the first half of each card's name, as in "Iron·Sword".
    testsupport::LoadLanguage({"suit=Iron\nw5=Sword\na5=Plate\n"});
    Player(R"(, "equipments": {"e1": {"id": "e1", "base_id": "w5", "level": 1},
                               "e2": {"id": "e2", "base_id": "a5", "level": 5}})");
    HeroListPageView* page = Open(HeroListPageType::Equipment);
    ASSERT_TRUE(page);
    h.StepFrames(3);
    engine::LoopStaggeredGridView* grid = page->EquipmentStaggeredGridView.Get();
    ASSERT_TRUE(grid);
    // What each index shows: the card's piece, name and level, the group's title, or the filler.
    Texts shown;
    // The bound is the length of the id list, which counts titles and fillers as well as pieces:
    // 12 entries here for two pieces of equipment.
    for (int i = 0; i < static_cast<int>(page->EquipmentCardIdList().size()); ++i) {
        engine::Node* item = grid->ShownItemByIndex(i);
        if (!item) {
            shown.push_back("?");
        } else if (auto* card = item->GetComponent<EquipmentCardStandard>()) {
            EXPECT_EQ(card->CardType(), EquipmentCardType::HeroListPage);
            shown.push_back(card->Id() + " " + card->DisplayNameText->text + " " + card->LevelText->text);
        } else if (auto* title = item->GetComponent<EquipmentFilterTitleBarPanel>()) {
            shown.push_back("title " + title->TitleText->text);
        } else {
            shown.push_back("filler");
        }
    }
    // One suit group: its title and fillers to the end of its row, the weapon before the armour, fillers to the
    // end of that row; the closing fillers last.
    EXPECT_EQ(shown, (Texts{"title Iron", "filler", "filler", "filler", "e1 Iron·Sword 1", "e2 Iron·Plate 5", "filler",
                            "filler", "filler", "filler", "filler", "filler"}));

    // A card of the list opens its piece's detail pop-up in the normal mode.
    engine::Node* e2 = nullptr;
    // Stops at the first cell whose card shows e2. Cells that are not on display, and those
    // without a card, are passed over.
    for (int i = 0; i < grid->ItemTotalCount() && !e2; ++i)
        if (engine::Node* item = grid->ShownItemByIndex(i))
            if (auto* card = item->GetComponent<EquipmentCardStandard>(); card && card->Id() == "e2") e2 = item;
    ASSERT_TRUE(e2);
    // Recycled cells share one name: the card is tapped where it stands.
    h.TapAt(engine::RectTransformUtility::ScreenCentre(*e2->Find("Tap")));
    h.StepFrames(3);
    ASSERT_TRUE(ui.Manager().CheckUiExistInStack("EquipmentDetailPopupView"));
    // The pop-up's last parameter is read back as the equipment type; the assertion below catches
    // a missing one before its fields are used.
    auto param = UiViewParam::ParamAs<EquipmentDetailPopupViewIps>(ui.Screen("EquipmentDetailPopupView")->LastParam);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->ShowType, EquipmentDetailPopupViewShowType::NormalMode);
    EXPECT_EQ(param->EquipmentId, "e2");
}

TEST_F(HeroListPageTest, LevelUpModeWithoutABarrackOnlyTipsAndATabChangeEndsIt) {
    Player();
    HeroListPageView* page = Open(HeroListPageType::Troop);
    ASSERT_TRUE(page);
    h.Tap(Path("LevelUp"));
    h.StepFrames(2);
    EXPECT_TRUE(page->ModelView().LevelUp);
    // The bars take time to move, so their positions are read only after 0.3 seconds. The two have
    // then traded the heights given in the template, -900 and -1100.
    h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(At("BottomBg")->Rect().LocalPosition().y, -1100) << "the bars have swapped";
    EXPECT_FLOAT_EQ(At("LevelUpBottomBg")->Rect().LocalPosition().y, -900);
    // ta stands at its highest level; the missing barrack is told first all the same.
    for (const char* troop : {"ta", "tb"}) {
        trace.clear();
        // A cell on display is named after its template with the troop's id appended and sits
        // under the content node, for example "HeroCardV2TroopBigta".
        h.Tap(Path(std::string("TroopPanel/Grid/Content/HeroCardV2TroopBig") + troop + "/Tap"));
        h.StepFrames(2);
        // The whole trace is compared, so this also shows that no command was sent and that no
        // second toast about the highest level followed.
        EXPECT_EQ(trace, (Texts{"toast Build a barrack first"})) << troop;
        EXPECT_TRUE(page->ModelView().LevelUp);
    }
    h.Tap(Path("HeroToggle"));
    h.StepFrames(2);
    EXPECT_EQ(page->ModelView().PageType, HeroListPageType::Hero);
    EXPECT_FALSE(page->ModelView().LevelUp);
    h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(At("BottomBg")->Rect().LocalPosition().y, -900) << "the normal bar is back";
}

TEST_F(HeroListPageTest, ClosingMarksUnseenTroopsHeroesAndEquipmentSeenInThatOrder) {
    Player(R"(, "equipments": {"e1": {"id": "e1", "base_id": "w5", "level": 1, "flag": -1}})");
    Open(HeroListPageType::Hero);
    // Drops what opening the page recorded, so the trace below holds only what closing it causes.
    trace.clear();
    h.Tap(Path("Close"));
    h.StepFrames(2);
    // Builds the request text for one group of ids. The kind is written as a string, "1" for
    // troops, "2" for heroes and "4" for equipment, and the field order must match the request
    // exactly because plain text is compared.
    auto flag = [](const std::string& ids, int kind) {
        return R"(["change_flag",{"time":100,"player_id":"p1","ids":)" + ids + R"(,"flag":1,"type":")" +
               std::to_string(kind) + R"(","is_all":false}])";
    };
    // One command goes out for each group, holding only the entries flagged -1: tb, red1 and red2
    // do not appear. The tutorial step follows after all three.
    EXPECT_EQ(trace, (Texts{flag(R"(["ta","tc"])", 1), flag(R"(["blue1"])", 2), flag(R"(["e1"])", 4), "step 49"}));
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("HeroListPage"));

    // The same player object is used again, so this opening sees the flags as the first closing
    // left them.
    Open(HeroListPageType::Hero);
    trace.clear();
    h.Tap(Path("Close"));
    h.StepFrames(2);
    EXPECT_EQ(trace, (Texts{"step 49"})) << "everything was marked seen: no command";
}

// The fixed card rows: the i-th card shows the i-th id; slots beyond the ids are hidden, and asking for a slot
// outside the row gives nothing.
TEST_F(HeroListPageTest, CardRowsBindTheirCardsInOrderAndHideTheSlotsBeyondTheIds) {
    Player();
    // The rows are tested in a scene of their own without opening the page. The player is still
    // needed, as the ids passed in belong to its heroes and troops.
    engine::Node* root = h.Engine().CreateScene("Rows")->CreateRoot("Rows");
    auto* heroes = root->AddComponent<HeroCardRow>();
    auto* troops = root->AddComponent<TroopCardRow>();
    // Both rows get three slots, each holding the node of a card and not the card component, which
    // is why the checks below fetch the component again.
    for (int i = 0; i < 3; ++i) {
        heroes->HeroCardViews.push_back(root->CreateChild("Hero")->AddComponent<HeroCardView>()->GetNode());
        troops->TroopCardViews.push_back(root->CreateChild("Troop")->AddComponent<TroopCardView>()->GetNode());
    }
    // Two ids for three hero slots and one for the troop slots, so both rows have slots left over
    // to hide.
    heroes->SetData({"red2", "blue1"}, HeroCardType::InHeroCardListPage, nullptr);
    troops->SetData({"tb"}, TroopCardType::TroopListPage, nullptr);
    h.StepFrames(2);
    auto card = [](const engine::NodeRef& slot) { return slot->GetComponent<HeroCardView>(); };
    EXPECT_EQ(card(heroes->HeroCardViews[0])->Id(), "red2");
    EXPECT_EQ(card(heroes->HeroCardViews[1])->Id(), "blue1");
    EXPECT_FALSE(heroes->HeroCardViews[2]->ActiveSelf());
    EXPECT_EQ(troops->TroopCardViews[0]->GetComponent<TroopCardView>()->Id(), "tb");
    EXPECT_FALSE(troops->TroopCardViews[1]->ActiveSelf());
    EXPECT_FALSE(troops->TroopCardViews[2]->ActiveSelf());
    EXPECT_EQ(heroes->GetNodeByIndex(1), heroes->HeroCardViews[1].Get());
    // With three slots the valid indexes are 0 to 2. This asks for the first one past the end, and
    // the next line for one before the start.
    EXPECT_EQ(heroes->GetNodeByIndex(3), nullptr);
    EXPECT_EQ(heroes->GetNodeByIndex(-1), nullptr);

    // The id red1 is the hidden form that the page leaves out of its list; a row does no such
    // filtering and gives it the third slot.
    heroes->SetData({"red2", "blue1", "red1"}, HeroCardType::InHeroCardListPage, nullptr);
    EXPECT_TRUE(heroes->HeroCardViews[2]->ActiveSelf()) << "a longer row shows the slot again";
}

}  // namespace

}  // namespace hero_list_page_view_test
