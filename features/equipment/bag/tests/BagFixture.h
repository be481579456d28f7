/*
 * Sets up a running game around the bag screens: helper functions write UI templates as JSON, and
 * the fixture stores them as content, loads the design rows and connects to the server. A test
 * calls Hold to set the player, opens a screen, taps its controls by path and reads the outcome
 * from the screen, the recorded sounds and tips, or the received requests. Where a reply matters,
 * it takes Mark before the action and passes it to Answered afterwards. Node names, field
 * references and tap paths are tied together by text alone and must agree.
 */
#pragma once
// The bag, the item use pop-up and the lucky loot opening on templates built in code, over a UI on the engine
// harness with a player connected to the loopback game server. Replies go through the real response routes,
// so the item-use and loot success events reach the screens as in the game. Recording screens stand in for
// the screens the bag opens (mall, forge list, choice item, reveal, reward pop-up, dialogue, energy goods,
// lucky-item float). Sounds, notice tips and the debug log are recorded.
//
// Design rows: "b1" (battle, usable, new, order 2), "b2" (battle, not usable, order 1), "asc" and "ing"
// (materials of the two sub-types), "frag" (a fragment lucky loot of 3 pieces with its three animations and a
// preview), "bare" (a general lucky loot of 2 pieces without a preview), "food" (1000 food per use), "mixed"
// (100 food and 50 iron per use), "stamina" (5 world energy), "gems" (10 gems), "key" (costs 5 gems a use),
// "huge" (2000000000 food a use), "choice" (a choice item),
// "1072" (an energy item), the box "box1" (a box record only), the heroes "hero_a", "hero_b" and the troop
// "troop_a".

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/equipment/bag/BagCommandMask.h"
#include "features/equipment/bag/BagModelView.h"
#include "features/equipment/bag/BagPageItemCard.h"
#include "features/equipment/bag/BagRegistration.h"
#include "features/equipment/bag/BagUseLuckyLoot.h"
#include "features/equipment/bag/BagView.h"
#include "features/equipment/bag/UseItemConfirmationPopupView.h"
#include "features/heroes/reveal/CollectHeroTroopShowView.h"
#include "foundation/I18N.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/NetCommands.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/FloatTips.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/PlayerJson.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/respond/HeroEquipmentRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace bag_test {

using Json = nlohmann::ordered_json;
using Texts = std::vector<std::string>;
using PageType = BagModelView::PageType;

// The path is relative to the template's root. The part after # names a component, as in
// "Close#engine::Button"; without it the reference is to the node itself, as in "SubToggle".
inline Json Ref(const std::string& path) { return Json{{"ref", path}}; }

// Components and children default to empty arrays and not to null. Position and size matter
// because taps such as TapCard's go to screen points, where overlapping controls could take each
// other's tap.
inline Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array(),
                 std::pair<float, float> at = {0, 0}, std::pair<float, float> size = {80, 60}) {
    return Json{{"name", name},
                {"rect", {{"anchoredPosition", {at.first, at.second}}, {"sizeDelta", {size.first, size.second}}}},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}
inline Json TextNode(const std::string& name, std::pair<float, float> at = {0, 0}) {
    return Node(name, Json::array({Json{{"type", "engine::Text"}}}), Json::array(), at, {10, 10});
}
// Takes Node's default size of 80 x 60, so buttons in one row need centres more than 80 apart. The
// templates below keep at least 100.
inline Json ButtonNode(const std::string& name, std::pair<float, float> at, Json children = Json::array()) {
    return Node(name, Json::array({Json{{"type", "engine::Image"}}, Json{{"type", "engine::Button"}}}),
                std::move(children), at);
}
// A press-and-hold button repeating every 0.1 s.
inline Json RepeatNode(const std::string& name, std::pair<float, float> at) {
    return Node(name,
                Json::array({Json{{"type", "engine::Image"}},
                             Json{{"type", "RepeatButton"}, {"fields", {{"Interval", 0.1}, {"SlowValue", 0.1}}}}}),
                Json::array(), at);
}
// A plain node of 10 x 10, a place holder or a shown-or-hidden mark.
inline Json Marker(const std::string& name, std::pair<float, float> at = {0, 0}) {
    return Node(name, Json::array(), Json::array(), at, {10, 10});
}
// Anchors at opposite corners with no extra size stretch a node over its whole parent, so a
// template root fills the screen at the size SetUp gives it.
inline const Json FullScreen = Json{{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};

// Wraps the screen's component and its nodes in a stretched root and returns the text, which is
// the form the content store is given. References leave the root's own name out: "Page0/RedPoint"
// starts at a child of the root.
inline std::string Template(const std::string& name, const std::string& type, Json fields, Json children) {
    Json root = {{"name", name},
                 {"rect", FullScreen},
                 {"components", Json::array({Json{{"type", type}, {"fields", std::move(fields)}}})},
                 {"children", std::move(children)}};
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

// A page button "<name>" with its label first and its red point "<name>/RedPoint" with the number "Num".
inline Json PageButton(const std::string& name, std::pair<float, float> at) {
    return ButtonNode(name, at,
                      Json::array({TextNode("Label"), Node("RedPoint", Json::array(), Json::array({TextNode("Num")}),
                                                           {30, 30}, {10, 10})}));
}

// The item card: the float tip target over the whole cell, the use button in its corner.
inline Json ItemCell(const std::string& grid) {
    // The prefix ends in a slash for the children. References to components on the card itself cut
    // that slash off: "ItemPanel/Grid/BagPageItemCard/" becomes
    // "ItemPanel/Grid/BagPageItemCard#FloatTarget".
    const std::string cell = grid + "/BagPageItemCard/";
    Json fields = {{"CanClick", true},
                   {"NameText", Ref(cell + "Name#engine::Text")},
                   {"IconImage", Ref(cell + "Icon#engine::Image")},
                   {"StarList", Json::array({Ref(cell + "Star0"), Ref(cell + "Star1"), Ref(cell + "Star2")})},
                   {"OwnNumText", Ref(cell + "Own#engine::Text")},
                   {"NewNode", Ref(cell + "New")},
                   {"NewNumText", Ref(cell + "New/Num#engine::Text")},
                   {"UseButton", Ref(cell + "Use#engine::Button")},
                   {"LuckyRedPoint", Ref(cell + "Lucky")},
                   {"Animator", Ref(cell.substr(0, cell.size() - 1) + "#engine::Animator")},
                   {"FloatTarget", Ref(cell.substr(0, cell.size() - 1) + "#FloatTarget")}};
    // The card is 200 x 200 and its use button, 80 x 60 around (60, -60), covers x from 20 to 100
    // and y from -90 to -30. The card's centre lies outside it, so TapCard without a control
    // reaches the card and not the button.
    Json node = Node(
        "BagPageItemCard",
        Json::array({Json{{"type", "engine::Image"}}, Json{{"type", "FloatTarget"}}, Json{{"type", "engine::Animator"}},
                     Json{{"type", "BagPageItemCard"}, {"fields", fields}}}),
        Json::array({TextNode("Name", {0, 80}),
                     Node("Icon", Json::array({Json{{"type", "engine::Image"}}}), Json::array(), {-80, 80}, {10, 10}),
                     Marker("Star0", {-80, -80}), Marker("Star1", {-70, -80}), Marker("Star2", {-60, -80}),
                     TextNode("Own", {0, -80}),
                     Node("New", Json::array(), Json::array({TextNode("Num")}), {80, 80}, {10, 10}),
                     Marker("Lucky", {80, 60}), ButtonNode("Use", {60, -60})}),
        {0, 0}, {200, 200});
    // This node is the pattern the grid makes its cards from, so it stays inactive itself;
    // ShownCard looks for active cards under "Content" instead.
    node["active"] = false;
    return node;
}

inline std::string BagTemplate() {
    const std::string grid = "ItemPanel/Grid";
    // RedPoints and RedPointTexts run in parallel: indices 0 to 3 are the pages, 4 and 5 the two
    // sub-pages. A further page button means extending both in the same order, or a number would
    // land on another button's mark.
    Json fields = {
        {"NormalColor", {{"r", 1}, {"g", 1}, {"b", 1}, {"a", 1}}},
        {"SelectColor", {{"r", 1}, {"g", 1}, {"b", 0}, {"a", 1}}},
        {"PageButtons", Json::array({Ref("Page0#engine::Button"), Ref("Page1#engine::Button"),
                                     Ref("Page2#engine::Button"), Ref("Page3#engine::Button")})},
        {"SubToggleNode", Ref("SubToggle")},
        {"SubPageButtons", Json::array({Ref("SubToggle/Sub0#engine::Button"), Ref("SubToggle/Sub1#engine::Button")})},
        {"RedPoints",
         Json::array({Ref("Page0/RedPoint"), Ref("Page1/RedPoint"), Ref("Page2/RedPoint"), Ref("Page3/RedPoint"),
                      Ref("SubToggle/Sub0/RedPoint"), Ref("SubToggle/Sub1/RedPoint")})},
        {"RedPointTexts", Json::array({Ref("Page0/RedPoint/Num#engine::Text"), Ref("Page1/RedPoint/Num#engine::Text"),
                                       Ref("Page2/RedPoint/Num#engine::Text"), Ref("Page3/RedPoint/Num#engine::Text"),
                                       Ref("SubToggle/Sub0/RedPoint/Num#engine::Text"),
                                       Ref("SubToggle/Sub1/RedPoint/Num#engine::Text")})},
        {"BottomBtnNode", Ref("Bottom")},
        {"LeftButton", Ref("Bottom/Left#engine::Button")},
        {"RightButton", Ref("Bottom/Right#engine::Button")},
        {"ItemPanel", Ref("ItemPanel")},
        {"EmptyNode", Ref("Empty")},
        {"ItemLoopGrid", Ref(grid + "#engine::LoopGridView")},
        {"CloseButtons", Json::array({Ref("Close#engine::Button")})}};
    // The scroll rect refers to Content, which holds the shown cards, and the loop grid to the
    // card pattern beside it. The view is 1000 x 1200, so cards of 200 x 200 fit at most 5 across
    // and 6 down, 30 in full; the forty "s" items therefore need scrolling.
    Json gridNode =
        Json{{"name", "Grid"},
             {"rect", {{"anchoredPosition", {0, 0}}, {"sizeDelta", {1000, 1200}}}},
             {"components",
              Json::array({Json{{"type", "engine::Image"}},
                           Json{{"type", "engine::ScrollRect"},
                                {"fields", {{"content", Ref(grid + "/Content")}, {"horizontal", false}}}},
                           Json{{"type", "engine::LoopGridView"},
                                {"fields", {{"itemTemplates", Json::array({Ref(grid + "/BagPageItemCard")})}}}}})},
             {"children",
              Json::array({Node("Content", Json::array(), Json::array(), {0, 0}, {1000, 1200}), ItemCell(grid)})}};
    // The controls keep clear of the grid, which reaches 600 up and down from its centre: the
    // sub-page buttons at 750 end at 720, the bottom buttons at -850 begin at -820. A control
    // moved into that area could lose its taps to the grid.
    Json children = Json::array(
        {PageButton("Page0", {-450, 850}), PageButton("Page1", {-300, 850}), PageButton("Page2", {-150, 850}),
         PageButton("Page3", {0, 850}),
         Node("SubToggle", Json::array(),
              Json::array({PageButton("Sub0", {-450, 750}), PageButton("Sub1", {-300, 750})}), {0, 0}, {10, 10}),
         Node("Bottom", Json::array(),
              Json::array({ButtonNode("Left", {-450, -850}), ButtonNode("Right", {-300, -850})}), {0, 0}, {10, 10}),
         Json{{"name", "ItemPanel"}, {"rect", FullScreen}, {"components", Json::array()}, {"children", {gridNode}}},
         Marker("Empty", {450, 700}), ButtonNode("Close", {450, 850})});
    return Template("BagView", "BagView", fields, children);
}

inline std::string UseItemTemplate() {
    // The field names repeat the keys that UseItemConfirmationPopupView::RegisterType adds, and
    // the references name the nodes listed below. TapPopup takes the same node names, such as
    // "Add" or "Use".
    Json fields = {{"NameText", Ref("Name#engine::Text")},
                   {"DescriptionText", Ref("Description#engine::Text")},
                   {"ItemIcon", Ref("Icon#engine::Image")},
                   {"CloseButtons", Json::array({Ref("Close#engine::Button")})},
                   {"UseButton", Ref("Use#engine::Button")},
                   {"UseNumText", Ref("Amount#engine::Text")},
                   {"OwnNumText", Ref("Held#engine::Text")},
                   {"AddRepeatButton", Ref("Add#RepeatButton")},
                   {"ReduceRepeatButton", Ref("Reduce#RepeatButton")}};
    Json children = Json::array(
        {TextNode("Name", {100, -780}), TextNode("Description", {150, -780}),
         Node("Icon", Json::array({Json{{"type", "engine::Image"}}}), Json::array(), {200, -780}, {10, 10}),
         TextNode("Amount", {250, -780}), TextNode("Held", {300, -780}), RepeatNode("Add", {100, -700}),
         RepeatNode("Reduce", {200, -700}), ButtonNode("Use", {300, -700}), ButtonNode("Close", {400, -700})});
    return Template(UseItemConfirmationPopupView::Name, UseItemConfirmationPopupView::Name, fields, children);
}

inline std::string LuckyLootTemplate() {
    // "BgClose" is referred to twice, as BgCloseNode and as the single entry of CloseButtons, so
    // one button stands for both members.
    Json fields = {{"NameText", Ref("Name#engine::Text")},
                   {"DescText", Ref("Desc#engine::Text")},
                   {"UseButton", Ref("Use#engine::Button")},
                   {"UseButtonText", Ref("Use/Label#engine::Text")},
                   {"BgCloseNode", Ref("BgClose#engine::Button")},
                   {"LuckyBoxNode", Ref("Box")},
                   {"BgChestLoopContent", Ref("Loop")},
                   {"BgChestCastContent", Ref("Cast")},
                   {"DescButton", Ref("DescButton#engine::Button")},
                   {"DescFloatTarget", Ref("DescTarget#FloatTarget")},
                   {"BottomNode", Ref("Bottom")},
                   {"OwnNumText", Ref("Bottom/Held#engine::Text")},
                   {"CanUseNumText", Ref("Bottom/Openings#engine::Text")},
                   {"UseNumText", Ref("Bottom/Chosen#engine::Text")},
                   {"UseDescText", Ref("UseDesc#engine::Text")},
                   {"AddRepeatButton", Ref("Bottom/Add#RepeatButton")},
                   {"RemoveRepeatButton", Ref("Bottom/Remove#RepeatButton")},
                   {"SkipButton", Ref("Skip#engine::Button")},
                   {"CloseButtons", Json::array({Ref("BgClose#engine::Button")})}};
    // Bottom sits at the centre of the root, so the positions of its children read like those of
    // the other nodes. Its add and remove buttons at -620 reach down to -650, which leaves 20 to
    // the row at -700, whose buttons begin at -670.
    Json children = Json::array(
        {TextNode("Name", {100, -780}), TextNode("Desc", {150, -780}), TextNode("UseDesc", {200, -780}),
         ButtonNode("Use", {300, -700}, Json::array({TextNode("Label")})), ButtonNode("BgClose", {400, -700}),
         Node("Box", Json::array({Json{{"type", "engine::Image"}}, Json{{"type", "engine::Animator"}}}), Json::array(),
              {0, -560}, {10, 10}),
         Marker("Loop", {20, -560}), Marker("Cast", {40, -560}), ButtonNode("DescButton", {0, -700}),
         Node("DescTarget", Json::array({Json{{"type", "engine::Image"}}, Json{{"type", "FloatTarget"}}}),
              Json::array(), {-200, -700}),
         Node("Bottom", Json::array(),
              Json::array({TextNode("Held", {250, -800}), TextNode("Openings", {300, -800}),
                           TextNode("Chosen", {350, -800}), RepeatNode("Add", {100, -620}),
                           RepeatNode("Remove", {200, -620})}),
              {0, 0}, {10, 10}),
         ButtonNode("Skip", {-100, -700})});
    return Template(BagUseLuckyLoot::Name, BagUseLuckyLoot::Name, fields, children);
}

// An item row: display type, item type, usable, new-capable, order, and the use reward entries.
inline Json Item(const std::string& id, int32_t display, int32_t type, bool usable, int32_t order,
                 Json useYield = Json()) {
    Json row = testsupport::ItemRow(id);
    row["display_name"] = "name_" + id;
    row["description"] = "desc_" + id;
    row["use"] = "use_" + id;
    row["icon_path"] = "Icons/" + id;
    row["display_type"] = std::to_string(display);
    row["type"] = std::to_string(type);
    row["tap_to_use"] = usable ? 1 : 0;
    row["red_point"] = 1;
    row["order"] = order;
    row["max_num"] = 1000000;
    // The default Json() is null and means that no reward was passed: the key then stays as
    // ItemRow left it. An empty array, by contrast, would be written.
    if (!useYield.is_null()) row["use_yield"] = std::move(useYield);
    return row;
}
// One reward entry of a player attribute.
inline Json Attr(const std::string& name, int32_t value) {
    // Attr("food", 1000) gives [0, 0, ["u", ["p-food", 1000]]]. Json::array is spelt out because
    // nlohmann turns a braced list made of string-led pairs into an object.
    return Json::array({0, 0, Json::array({"u", Json::array({"p-" + name, value})})});
}

// Statics are shared by the tests of one process, so SetUp resets those it relies on and TearDown
// takes back what would outlive the fixture. The members belong to a single test, because
// GoogleTest constructs a new fixture object for it.
class BagFixture : public ::testing::Test {
protected:
    BagFixture() : server(testsupport::GameServer::WakingHarness(h)) {}

    // The order matters: registrations come before the screens that use them, rows before Load,
    // and ScreenRegistry::Find is dereferenced, so BagView and BagUseLuckyLoot must be registered
    // by then. If an assertion fails here, GoogleTest skips the test body but still runs TearDown,
    // which therefore has to cope with a half-finished set-up.
    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        UserData::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        CommandCatalogue::Clear();
        RegisterNetCommands();
        RespondRoutes::Clear();
        RegisterHeroEquipmentRoutes();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterBag();
        InstallViewHelperHooks();
        AddRows();
        data.Load();

        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        testsupport::PutFloatTipTemplates(h);
        for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");
        for (const char* screen : RecordedScreens) ui.AddScreenTemplate(screen);
        h.Content().Put(std::string(ScreenRegistry::Find(BagView::Name)->path), BagTemplate());
        h.Content().Put(std::string(ScreenRegistry::Find(BagUseLuckyLoot::Name)->path), LuckyLootTemplate());
        // The use pop-up is not a registered screen, so its path is put together from the view
        // helper's prefix and the component name and not taken from ScreenRegistry.
        h.Content().Put(std::string(ViewHelper::UseItemConfirmationPopupViewPath) + UseItemConfirmationPopupView::Name,
                        UseItemTemplate());
        // substr(5) drops "Anim/", so the template stored under "Anim/Standby" has a root named
        // "Standby". The "frag" row points to these three paths.
        for (const char* anim : {"Anim/Standby", "Anim/Opened", "Anim/Opening"})
            h.Content().Put(anim, Json{{"format", "template/1"}, {"root", Node(std::string(anim).substr(5))}}.dump());
        for (const char* id : {"b1", "b2", "asc", "ing", "frag", "bare", "food", "mixed", "stamina", "gems", "choice",
                               "1072", "huge", "Box1Image"})
            h.Content().Put(std::string("Icons/") + id, "sprite");
        for (int i = 0; i < 40; ++i) h.Content().Put("Icons/s" + std::to_string(100 + i), "sprite");
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        // The existing mask node beside the layers is reused: it gets an image, becomes the
        // manager's mask and starts hidden, so MaskShown is false until something shows it.
        maskNode = ui.Layer(UiLayerEnum::Popup)->Parent()->Find("CommonMask");
        ui.Manager().CommonMaskTemplate = maskNode->AddComponent<engine::Image>();
        maskNode->SetActive(false);
        LoadingItemBase::AllCompleteEvent.Invoke();

        for (const auto& [key, text] : Language) I18N::Dictionary()[key] = text;
        // The callback captures this, so TearDown has to unset it before the fixture is destroyed.
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { shownTips.push_back(text); });

        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
        h.StepFrames(2);
    }
    void TearDown() override {
        // The network goes first, so that no reply is handled while the routes, the player and the
        // command catalogue are being cleared.
        network.reset();
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::ResetStaticFields();
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        CollectHeroTroopShowView::ResetStaticFields();
        BagCommandMask::ResetStaticFields();
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        StartupHooks::UseItemConfirmationPopupViewSetData = nullptr;
        I18N::Dictionary().clear();
        UserDataUpdateManager::UserDataInstance = nullptr;
        UserData::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    static constexpr const char* RecordedScreens[] = {"MallView",
                                                      "ResearchListPageView",
                                                      "ChoiceItemDetailsView",
                                                      "CollectHeroTroopShowView",
                                                      "CommonReceivePopupView",
                                                      "ConfirmDialogT2",
                                                      "UseEnergyGoodsView",
                                                      "LuckyItemFloatView"};
    // The placeholders take the values in the order UseItem passes them: 1000 food with 500 free
    // reads "1000 food, room for 500". The differing words around the two numbers let a test
    // notice when they are swapped.
    static inline const std::vector<std::pair<std::string, std::string>> Language = {
        {"ui_luckyitem_more", "Open all"},
        {"ui_luckyitem_use", "Open"},
        {"use_resource_item_exceed_capacity", "Storage full"},
        {"error_popup_title", "Careful"},
        {"use_food_chest_exceed", "{0} food, room for {1}"},
        {"use_iron_chest_exceed", "{0} iron, room for {1}"},
        {"ui_confirm", "OK"},
        {"ui_cancel", "Cancel"},
        {"name_b2", "Old map"},
        {"name_frag", "Lucky shard"},
        {"use_frag", "Opens with 3 shards"},
        {"name_bare", "Plain box"},
        {"use_bare", "Opens with 2"},
        {"box_name", "Summon box"}};

    void AddRows() {
        // The orders run against the sequence of adding, 2 for "b1" and 1 for "b2", so a list that
        // ignored "order" would show.
        data.Add("Item", Item("b1", 0, 0, true, 2));
        data.Add("Item", Item("b2", 0, 0, false, 1));
        Json asc = Item("asc", 1, 1, false, 0);
        asc["subtype"] = "0";
        data.Add("Item", asc);
        Json ing = Item("ing", 1, 1, false, 0);
        ing["subtype"] = "1";
        data.Add("Item", ing);
        Json frag = Item("frag", 2, 4, true, 0);
        frag["lucky_cost_num"] = 3;
        frag["red_point"] = 0;
        frag["animation_standby"] = "Anim/Standby";
        frag["animation_opened"] = "Anim/Opened";
        frag["animation_opening"] = "Anim/Opening";
        frag["conditional_reward_display"] = Json::array({Attr("gem", 5)});
        data.Add("Item", frag);
        Json bare = Item("bare", 3, 4, true, 5);
        bare["lucky_cost_num"] = 2;
        bare["red_point"] = 0;
        data.Add("Item", bare);
        // With the storage of 100000 that Hold sets and no food in it, the limit is 100 uses: 150
        // held give a maximum of 100, while 30 held give 30.
        data.Add("Item", Item("food", 3, 2, true, 1, Json::array({Attr("food", 1000)})));
        // With both storages empty the limits are 100000 / 100 = 1000 uses for food and 100000 /
        // 50 = 2000 for iron, so food decides before iron does.
        data.Add("Item", Item("mixed", 3, 2, true, 2, Json::array({Attr("food", 100), Attr("iron", 50)})));
        data.Add("Item", Item("stamina", 3, 2, true, 3, Json::array({Attr("world_energy", 5)})));
        data.Add("Item", Item("gems", 3, 2, true, 4, Json::array({Attr("gem", 10)})));
        data.Add("Item", Item("choice", 3, 5, true, 6));
        data.Add("Item", Item("1072", 3, 2, true, 7, Json::array({Attr("world_energy", 20)})));
        // Enough battle items to scroll the grid (held only by the scroll test).
        for (int i = 0; i < 40; ++i) data.Add("Item", Item("s" + std::to_string(100 + i), 0, 0, false, 10 + i));
        Json key = Item("key", 3, 2, true, 9, Json::array({Attr("gem", 1)}));
        key["use_cost"] = Json::parse(R"([["c", ["p-gem", 5]]])");
        data.Add("Item", key);
        // One use fits a signed 32-bit number, whose largest value is 2147483647, and two uses do
        // not. For an empty storage of 100000 the limit rounds up to 1, so the maximum is a single
        // use, which would already overflow.
        Json huge = Item("huge", 3, 2, true, 8, Json::array({Attr("food", 2000000000)}));
        data.Add("Item", huge);
        data.Add("AmBox", Json{{"id", "box1"},
                               {"name", "box_name"},
                               {"info", ""},
                               {"image", "Icons/Box1Image"},
                               {"max_times_per_cycle", 3},
                               {"times", 10},
                               {"animation_opened", ""},
                               {"animation_opening", ""},
                               {"animation_standby", ""}});
        data.AddHeroBasics();
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("hero_a", 4, "0"));
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("hero_b", 5, "0"));
        data.Add("Troop", testsupport::PlayerDesignData::TroopRow("troop_a", 3, 1));
    }

    // The player holding the items (id -> {count, flag}), with food and iron storages, and the buildings.
    std::shared_ptr<UserData> Hold(const std::vector<std::tuple<std::string, int32_t, int32_t>>& items,
                                   Json buildings = Json::object()) {
        // The object is keyed by id, so an item listed twice keeps its last count and flag.
        Json held = Json::object();
        for (const auto& [id, num, flag] : items) held[id] = Json{{"id", id}, {"num", num}, {"flag", flag}};
        Json player = {{"id", "p1"},
                       {"level", 5},
                       {"update_time", 1000},
                       {"items", held},
                       {"food", 0},
                       {"iron", 0},
                       {"buildings", std::move(buildings)}};
        user = UserData::GetUserDataFromJson(player.dump());
        // The capacities are set after parsing, because the JSON above gives just the stored
        // amounts. A test that needs a nearly full storage can change Food on the returned user,
        // which is the same object the pop-up reads through UserDataInstance.
        user->MaxFood = 100000;
        user->MaxIron = 100000;
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = 1000;
        return user;
    }

    // Waits until the bag is in the stack, with a limit of 30, then steps three more frames. Null
    // means that the bag was not found on its layer, so a test has to check the result before
    // using it.
    BagView* OpenBag(std::any param = PageType::BattleItem) {
        ui.Manager().ShowUi(BagView::Name, param);
        h.RunUntil([&] { return ui.Manager().CheckUiExistInStack(BagView::Name); }, 30);
        h.StepFrames(3);
        engine::Node* node = ui.Layer(UiLayerEnum::Normal)->Find(BagView::Name);
        return node ? node->GetComponent<BagView>() : nullptr;
    }
    BagUseLuckyLoot* LuckyLoot() {
        engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find(BagUseLuckyLoot::Name);
        return node ? node->GetComponent<BagUseLuckyLoot>() : nullptr;
    }
    // The parameter goes in as a pointer to the base UiViewParam. A std::any yields its value only
    // for the exact stored type, so code asking for the base pointer would not find a pointer to
    // LuckyLootPara.
    BagUseLuckyLoot* OpenLuckyLoot(const std::string& id, LuckyLootUseType type, int32_t held) {
        ui.Manager().ShowUi(BagUseLuckyLoot::Name,
                            std::shared_ptr<UiViewParam>(std::make_shared<LuckyLootPara>(id, type, held)));
        h.RunUntil([&] { return ui.Manager().CheckUiExistInStack(BagUseLuckyLoot::Name); }, 30);
        h.StepFrames(4);
        return LuckyLoot();
    }
    // The pop-up's node is kept after Hide, so finding it does not show that it is open; an
    // inactive one counts as closed and gives null.
    UseItemConfirmationPopupView* UsePopup() {
        engine::Node* node = UiLayer::GetUiNode(UseItemConfirmationPopupView::Name);
        return node && node->ActiveInHierarchy() ? node->GetComponent<UseItemConfirmationPopupView>() : nullptr;
    }
    // Taps a control of the bag, the use pop-up or the lucky loot opening.
    void TapBag(const std::string& control) {
        h.Tap("UiCanvas/Normal/BagView/" + control);
        h.StepFrames(2);
    }
    void TapPopup(const std::string& screen, const std::string& control) {
        h.Tap("UiCanvas/Popup/" + screen + "/" + control);
        h.StepFrames(2);
    }
    // The shown card of an item in the open bag's grid (rows the grid put aside keep their old names).
    engine::Node* ShownCard(const std::string& itemId) {
        engine::Node* content =
            ui.Layer(UiLayerEnum::Normal)->Find(std::string(BagView::Name) + "/ItemPanel/Grid/Content");
        const std::string name = BagPageItemCard::NodeNamePrefix + itemId;
        for (engine::Node* child : content ? content->Children() : std::vector<engine::Node*>())
            if (child->Name() == name && child->ActiveSelf()) return child;
        return nullptr;
    }
    BagPageItemCard* Card(const std::string& itemId) {
        engine::Node* node = ShownCard(itemId);
        return node ? node->GetComponent<BagPageItemCard>() : nullptr;
    }
    // Taps an item's shown card, or a control of it, where a player would.
    void TapCard(const std::string& itemId, const std::string& control = "") {
        engine::Node* node = ShownCard(itemId);
        ASSERT_TRUE(node) << itemId;
        // The control is looked up within the shown card, because a card the grid put aside can
        // carry the same name and a path from the canvas could lead to that one.
        if (!control.empty()) node = node->Find(control);
        ASSERT_TRUE(node) << itemId << "/" << control;
        h.TapAt(engine::RectTransformUtility::ScreenCentre(*node));
        h.StepFrames(2);
    }
    // The item ids the grid shows, in index order.
    Texts Shown(BagView* bag) {
        Texts ids;
        engine::LoopGridView* grid = bag->ItemLoopGrid.Get();
        // Runs over the total and not over the cards in sight. An index without a card gives "?",
        // so the list keeps the grid's length, and a position in it equals the item's index even
        // when the grid is scrolled.
        for (int i = 0; i < grid->ItemTotalCount(); ++i) {
            engine::Node* item = grid->ShownItemByIndex(i);
            BagPageItemCard* card = item ? item->GetComponent<BagPageItemCard>() : nullptr;
            ids.push_back(card ? card->ItemId() : "?");
        }
        return ids;
    }
    bool IsOpen(const std::string& name) { return ui.Manager().CheckUiExistInStack(name); }
    testsupport::TestScreen* Screen(const std::string& name) { return ui.Screen(name); }
    template <class P>
    std::shared_ptr<P> ParamOf(const std::string& screen) {
        testsupport::TestScreen* view = ui.Screen(screen);
        return view ? UiViewParam::ParamAs<P>(view->LastParam) : nullptr;
    }
    // The count of requests the server has received, to wait for the next one with Answered.
    size_t Mark() const { return server.Requests().size(); }
    // Runs frames until the server has received the request after the mark and its reply is handled.
    void Answered(size_t mark) {
        // The mark is the count before the action: with 4 requests received, this waits for the
        // fifth. Take it before tapping, since a mark taken after the request has arrived would
        // wait for yet another one.
        ASSERT_TRUE(network->UntilAnswered(server, mark + 1)) << mark;
        h.StepFrames(3);
    }
    std::vector<testsupport::GameServer::Request> Requests() const {
        std::vector<testsupport::GameServer::Request> out;
        // Heartbeats do not come from the test's actions, so they are left out and the remaining
        // requests can be compared in order. Mark does count them, so its value is no index into
        // this list.
        for (const auto& request : server.Requests())
            if (request.name != "heart_beat") out.push_back(request);
        return out;
    }
    bool MaskShown() const { return maskNode->ActiveSelf(); }

    // Members are constructed in the order of declaration and destroyed in reverse. The harness
    // comes first because ui and server are built on it, and tips, declared after shownTips, goes
    // before the list its callback writes to.
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    testsupport::PlayerDesignData data;
    testsupport::GameServer server;
    // Optional because the connection is made late in SetUp, after the statics have been reset,
    // and ended at the start of TearDown.
    std::optional<testsupport::LoopbackNetwork> network;
    std::shared_ptr<UserData> user;
    engine::Node* maskNode = nullptr;
    Texts sounds;
    Texts shownTips;
    Event<const std::string&, bool>::Subscription tips;
};

}  // namespace bag_test
