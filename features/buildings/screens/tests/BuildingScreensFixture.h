/*
 * Builds JSON node trees for the screens and widgets, stores them in the harness's content under
 * the paths the program looks up, and gives tests helpers to open, tap and read the result. Setup
 * adds the design rows, loads them, ties the server time to the harness clock and then stores
 * templates and strings. A test opens a screen with ShowUi, finds its parts by node path and reads
 * outgoing commands with Sent. Node names are shared between the Ref strings here and the paths in
 * the tests, so a rename has to be made in both.
 */
#pragma once
// The test city with the real building screens on templates built here: the gem confirmation, the upgrade
// screen, the busy pop-up, the detail screen and the two property widgets, their sprites and texts. The
// farm's, mine's and houses' upgrades take 600 s; the farm's and houses' skips cost 10 gems in full; the
// mine's upgrade needs stronghold level 2; the food storage keeps its capacity in an upgrade buff.

#include <memory>
#include <string>
#include <vector>

#include "features/buildings/BuildingConfirmCostGemView.h"
#include "features/buildings/city/tests/CityFixture.h"
#include "features/buildings/screens/BuildingBusyPopUpView.h"
#include "features/buildings/screens/BuildingDetailView.h"
#include "features/buildings/screens/BuildingUpgradeView.h"
#include "features/buildings/widgets/BuildingPropertyItem.h"
#include "features/buildings/widgets/BuildingSmallProperty.h"
#include "features/buildings/widgets/CostItemBox.h"
#include "features/buildings/widgets/CostResourceBox.h"
#include "foundation/Utility.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/BuildingParams.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace screenstest {

using citytest::At;
using citytest::B;
using citytest::Json;
using citytest::Node;
using citytest::Now;
using citytest::Ref;
using citytest::S;
using citytest::Template;
using citytest::Text;
using citytest::Type;
using Strings = std::vector<std::string>;

// A control that taps hit: 300 by 100 at (x, y).
inline Json Control(const std::string& name, Json components, float x, float y, Json children = Json::array()) {
    // Controls on one screen need rects that do not overlap, or a tap meant for one could land on
    // another. The busy pop-up, for example, puts Skip at y -300 and Vip at y 300, which leaves
    // 500 units between two boxes that are 100 high.
    Json node = Node(name, std::move(components), std::move(children));
    node["rect"] = {{"anchoredPosition", {x, y}}, {"sizeDelta", {300, 100}}};
    return node;
}
// A full-screen screen root.
inline Json ScreenRoot(const std::string& name, Json components, Json children) {
    Json node = Node(name, std::move(components), std::move(children));
    // Anchors at both corners with a zero sizeDelta stretch the root over its parent, whatever the
    // parent's size is.
    node["rect"] = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    return node;
}
// The pop-up animator: "PopupAppear" lasts 2 s.
inline Json Appear() {
    // A test that waits for the end of this state has to step past its length; the upgrade
    // screen's test steps 2.1 s.
    return Type("engine::Animator",
                {{"controller", {{"layers", Json::array({{{"name", "Base"},
                                                          {"states", Json::array({{{"name", "PopupAppear"},
                                                                                   {"length", 2}}})}}})}}}});
}
// A cost button under path with its label, amount and icon.
inline Json CostButtonControl(const std::string& path, const std::string& name, float y) {
    // Refs are node paths counted from the template's root, with the component after "#". An empty
    // path and the name "Skip" give "Skip#engine::Button" and "Skip/Label#engine::Text". A button
    // placed deeper needs its parent's path with a trailing slash, since the two strings are
    // simply joined.
    const std::string at = path + name;
    return Control(name,
                   {Type("engine::Image"), Type("engine::Button"),
                    Type("CostButton", {{"BuyBtn", Ref(at + "#engine::Button")},
                                        {"BtnText", Ref(at + "/Label#engine::Text")},
                                        {"CostResourceNum", Ref(at + "/Num#engine::Text")},
                                        {"CostResourceIcon", Ref(at + "/Icon#engine::Image")}})},
                   0, y,
                   {Node("Label", Json::array({Text()})), Node("Num", Json::array({Text()})),
                    Node("Icon", Json::array({Type("engine::Image")}))});
}

// Base class for tests that open the real building screens. It adds screen rows, templates and
// strings to the test city, and the helpers below hide the waiting and node lookups that each test
// would otherwise repeat.
class BuildingScreensFixture : public citytest::CityFixture {
protected:
    void SetUp() override {
        CityFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // setup would go on with a city that was not fully built.
        if (HasFatalFailure()) return;
        ResetScreenStatics();
        RegisterUiWidgetTypes();
        BuildingConfirmCostGemView::RegisterType();
        // The rows have to be in place before Load reads them. A test that changes a row later
        // must call Load again, as the test with the changed pass row does.
        AddScreenRows();
        data.Load();
        // The server clock is the harness's manual clock, at Now.
        h.Clock().SetUnixMillis(Now * 1000);
        // The deleter does nothing because the harness keeps ownership of its clock. This pointer
        // therefore does not keep the clock alive, and TearDown takes it out again before the city
        // fixture is torn down.
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        Foundation::Utility::SetLocalServerDeltaTime(0);
        PutTemplates();
        // Each key translates to itself, so an expected text such as "ui_upgrade" names the key
        // the screen chose, independent of any language.
        for (const char* key :
             {"ui_skip", "ui_transaction_confirm", "ui_claim", "ui_free", "ui_upgrade", "ui_insufficient_cost",
              "ui_capacity", "ui_production_per_hour", "ui_act_relocate", "ui_ok", "ui_act_train", "ui_act_craft",
              "ui_act_troop", "stage_defeated_buy_chance_title", "stage_defeated_buy_chance_info",
              "ui_insufficient_stronghold_level", "error_popup", "ui_cancel", "error_7"})
            I18N::Dictionary()[key] = key;
        // These entries keep their placeholders, so the tests also see the argument that was
        // filled in: a building at level 1 gives "to level 2".
        I18N::Dictionary()["cfg_confirm_upgrade_to"] = "to level {0}";
        I18N::Dictionary()["cfg_insufficient_stronghold_level_desc"] = "needs stronghold {0}";
        I18N::Dictionary()["ui_level_of_the_building"] = "{0} level {1}";
        for (const char* name : {"MallView", "MovingBuildingView"}) ui->AddScreenTemplate(name);
    }
    void TearDown() override {
        // The same reset runs at the start of SetUp and here, so static state of the screens
        // neither enters a test nor leaks into the next one.
        ResetScreenStatics();
        Foundation::Utility::ResetStaticFields();
        Foundation::Utility::SetClock(nullptr);
        CityFixture::TearDown();
    }
    static void ResetScreenStatics() {
        BuildingConfirmCostGemView::ResetStaticFields();
        BuildingPropertyItem::ResetStaticFields();
        BuildingSmallProperty::ResetStaticFields();
    }

    // The rows of the city fixture with the costs, attributes and buffs the screens show.
    void AddScreenRows() {
        using testsupport::PlayerDesignData;
        // This price applies to the whole 600 s. A building that is part way through its upgrade
        // costs less to skip, and the builder tests rely on that difference.
        const Json skip = Json::parse(R"([["c", ["p-gem", 10]]])");
        // These are ids of design rows, not of the buildings a player owns. The farm uses row "3"
        // but is building "2" in the tests, and the mine uses row "5" but is building "3".
        for (const char* id : {"3", "5"}) {
            Json producer = PlayerDesignData::BuildingRow(id, 3);
            producer["display_name"] = std::string("building_name_") + id;
            // The arrays are indexed by level, with a 0 for level 0. At level 1 production is 360
            // and level 2 brings 720, so the upgrade screen shows "360" and "+ 360"; capacity goes
            // from 100 to 1000 and shows "+ 900".
            producer["extra_attr"][1] = Json{{"production", {0, 360, 720}}, {"capacity", {0, 100, 1000}}};
            producer["basic_attr"][1]["functions"] = Json::array({0, 1, 3, 6, 10});
            producer["basic_attr"][1]["upgrade_cost"] = Json::parse(R"([["c", ["p-food", 50]], ["t", [600]]])");
            producer["basic_attr"][1]["upgrade_skip_cost"] = skip;
            data.Add("Building", producer);
        }
        Json mine = PlayerDesignData::BuildingRow("5", 3);
        mine["extra_attr"][1] = Json{{"production", {0, 360, 720}}, {"capacity", {0, 100, 1000}}};
        // The "b" entry is the stronghold requirement. It makes the upgrade screen show its
        // stronghold panel with the level 2, and it stops the cost button for a player whose
        // stronghold is lower.
        mine["basic_attr"][1]["upgrade_cost"] =
            Json::parse(R"([["c", ["p-iron", 50]], ["t", [600]], ["b", ["p-stronghold_lvl", 2, -1]]])");
        data.Add("Building", mine);
        // Houses hold 10 recruits at level 1 and 20 at level 2.
        Json house = PlayerDesignData::BuildingRow("7", 3);
        house["upgrade_buff"] = Json::parse(R"([[0, ["p-max_recruits", [0, 10, 20]]]])");
        house["basic_attr"][1]["upgrade_cost"] = Json::parse(R"([["c", ["p-food", 50]], ["t", [600]]])");
        house["basic_attr"][1]["upgrade_skip_cost"] = skip;
        data.Add("Building", house);
        // The food storage has a capacity attribute and the MaxFood buff, which stays at 200 from level 1.
        Json storage = PlayerDesignData::BuildingRow("4", 3);
        // The attribute's 5 is deliberately far from the buff's 200, so the number on the screen
        // tells which of the two was used. The upgrade test expects 200 in a single group.
        storage["extra_attr"][1] = Json{{"capacity", {0, 5, 6}}};
        // Levels 1 and 2 have the same value, a gain of 200 - 200 = 0, which is the case where the
        // line hides its increase.
        storage["upgrade_buff"] = Json::parse(R"([[0, ["p-max_food", [0, 200, 200]]]])");
        storage["basic_attr"][1]["upgrade_cost"] = Json::parse(R"([["c", ["p-food", 50]], ["t", [600]]])");
        data.Add("Building", storage);
        // The pass whose product the busy pop-up's VIP button buys.
        data.Add("Pass", PlayerDesignData::PassRow("pass_i_basic_5", "p-max_food", 0));
    }

    // Content is looked up by path, so a template has to be stored here before a test opens the
    // screen or widget that uses it.
    void PutTemplates() {
        h.Content().Put(std::string(ViewHelper::BuildingRootPath) + "FoodStorage1",
                        citytest::CityScene::BuildingTemplate("FoodStorage1"));
        // The content is only a placeholder; the entries exist so that these icon paths can be
        // found.
        for (const char* sprite :
             {"Common/Sprites/CommonIconAttr/AttrGem", "Common/Sprites/CommonIconAttr/AttrRecruits",
              "BuildingUI/Sprites/BuildingMenu/FoodProduction", "BuildingUI/Sprites/BuildingMenu/IronProduction"})
            h.Content().Put(sprite, "sprite");
        // Takes the path from the registry, so the template lands where the screen manager will
        // look for it. The name has to be registered, because the result of Find is used without a
        // null check.
        const auto put = [this](const char* name, const Json& root) {
            h.Content().Put(std::string(ScreenRegistry::Find(name)->path), Template(root).dump());
        };
        // The parameter at is the path from the template's root, used in the Refs, while name is
        // the node's own name. They are equal for both buttons below because these sit directly
        // under the root.
        const auto label = [](const std::string& at, const std::string& name, float y) {
            return Control(name,
                           {Type("engine::Image"), Type("engine::Button"),
                            Type("LabelButton",
                                 {{"Btn", Ref(at + "#engine::Button")}, {"Label", Ref(at + "/Label#engine::Text")}})},
                           0, y, Json::array({Node("Label", Json::array({Text()}))}));
        };

        // A Ref that starts with "#" points to a component on the root itself, here the animator
        // added just before the screen component.
        put(BuildingConfirmCostGemView::Name,
            ScreenRoot(BuildingConfirmCostGemView::Name,
                       {Appear(), Type(BuildingConfirmCostGemView::Name, {{"GemsText", Ref("Gems#engine::Text")},
                                                                          {"ConfirmButton", Ref("Confirm#LabelButton")},
                                                                          {"TitleText", Ref("Title#engine::Text")},
                                                                          {"ContentText", Ref("Content#engine::Text")},
                                                                          {"Animator", Ref("#engine::Animator")}})},
                       {Node("Gems", Json::array({Text()})), Node("Title", Json::array({Text()})),
                        Node("Content", Json::array({Text()})), label("Confirm", "Confirm", -500)}));

        // A Ref without "#" points to the node rather than to one of its components. NotVip and
        // Free are empty nodes because the tests only ask whether they are active.
        put(BuildingBusyPopUpView::Name,
            ScreenRoot(BuildingBusyPopUpView::Name,
                       Json::array({Type(BuildingBusyPopUpView::Name, {{"SkipBtn", Ref("Skip#CostButton")},
                                                                       {"BecomeVipBtn", Ref("Vip#engine::Button")},
                                                                       {"NotVipBlock", Ref("NotVip")},
                                                                       {"FreeMarker", Ref("Free")}})}),
                       {CostButtonControl("", "Skip", -300),
                        Control("Vip", {Type("engine::Image"), Type("engine::Button")}, 0, 300), Node("NotVip"),
                        Node("Free")}));

        // The root's name has to equal the screen's name, since Open, TextAt and Shown search the
        // popup layer for it. Properties starts empty and receives the property groups at run
        // time.
        put(BuildingUpgradeView::Name,
            ScreenRoot(BuildingUpgradeView::Name,
                       {Appear(),
                        Type(BuildingUpgradeView::Name, {{"NextLevelText", Ref("Next#engine::Text")},
                                                         {"UpgradeDescText", Ref("Desc#engine::Text")},
                                                         {"BuildTimeText", Ref("Time#ShowTimeText")},
                                                         {"StrongholdPanel", Ref("Stronghold")},
                                                         {"StrongholdLevelText", Ref("Stronghold/Level#engine::Text")},
                                                         {"CostBtn", Ref("Cost#CostButton")},
                                                         {"PropertyParent", Ref("Properties")},
                                                         {"UserDataCommandTypeEnums", Json::array({4})},
                                                         {"Animator", Ref("#engine::Animator")}})},
                       {Node("Next", Json::array({Text()})), Node("Desc", Json::array({Text()})),
                        Node("Time", {Text(), Type("ShowTimeText")}),
                        Node("Stronghold", Json::array(), Json::array({Node("Level", Json::array({Text()}))})),
                        CostButtonControl("", "Cost", -500), Node("Properties")}));

        // This screen has no animator, so its root carries the screen component alone.
        put(BuildingDetailView::Name,
            ScreenRoot(
                BuildingDetailView::Name,
                Json::array({Type(BuildingDetailView::Name, {{"NameText", Ref("Name#engine::Text")},
                                                             {"LevelDetailText", Ref("LevelDetail#engine::Text")},
                                                             {"BuildDetailText", Ref("BuildDetail#engine::Text")},
                                                             {"PropertyParent", Ref("Properties")},
                                                             {"BottomBtn", Ref("Bottom#LabelButton")}})}),
                {Node("Name", Json::array({Text()})), Node("LevelDetail", Json::array({Text()})),
                 Node("BuildDetail", Json::array({Text()})), Node("Properties"), label("Bottom", "Bottom", -500)}));

        // Lines is the parent that FirstLine searches for the rows of a group.
        h.Content().Put(
            BuildingPropertyItem::TemplatePath,
            Template(Node("BuildingPropertyItem",
                          Json::array({Type("BuildingPropertyItem", {{"TitleText", Ref("Title#engine::Text")},
                                                                     {"PropertyParent", Ref("Lines")}})}),
                          {Node("Title", Json::array({Text()})), Node("Lines")}))
                .dump());
        // The tests find Value and Add by these names below a line and read their texts directly.
        h.Content().Put(
            BuildingSmallProperty::TemplatePath,
            Template(Node("SmallBuildingProperty",
                          Json::array({Type("BuildingSmallProperty", {{"Icon", Ref("Icon#engine::Image")},
                                                                      {"ValueText", Ref("Value#engine::Text")},
                                                                      {"AddText", Ref("Add#engine::Text")}})}),
                          {Node("Icon", Json::array({Type("engine::Image")})), Node("Value", Json::array({Text()})),
                           Node("Add", Json::array({Text()}))}))
                .dump());
    }

    // The two cost row templates: the item row with its star group, and the resource row.
    void PutCostRowTemplates() {
        // SetUp does not store these two templates, so a test that shows cost rows calls this
        // before it opens the screen. Nodes and Refs are built in the same loop, which keeps entry
        // i of Star on the node "Star" + i, from Star0 to Star4.
        Json stars = Json::array();
        Json starRefs = Json::array();
        for (int i = 0; i < 5; ++i) {
            stars.push_back(Node("Star" + std::to_string(i)));
            starRefs.push_back(Ref("Stars/Star" + std::to_string(i)));
        }
        h.Content().Put(CostItemBox::Path,
                        Template(Node("CostItemBox",
                                      Json::array({Type("CostItemBox", {{"ItemIcon", Ref("Items/Icon#engine::Image")},
                                                                        {"OwnText", Ref("Own#engine::Text")},
                                                                        {"ItemContent", Ref("Items")},
                                                                        {"HeroContent", Ref("Hero")},
                                                                        {"HeroIcon", Ref("Hero#engine::Image")},
                                                                        {"Star", starRefs},
                                                                        {"StarContent", Ref("Stars")}})}),
                                      {Node("Items", Json::array(),
                                            Json::array({Node("Icon", Json::array({Type("engine::Image")}))})),
                                       Node("Hero", Json::array({Type("engine::Image")})),
                                       Node("Stars", Json::array(), stars), Node("Own", Json::array({Text()}))}))
                            .dump());
        h.Content().Put(
            CostResourceBox::Path,
            Template(Node("CostResourceBox",
                          Json::array({Type("CostResourceBox", {{"ResourceIcon", Ref("Icon#engine::Image")},
                                                                {"NeedText", Ref("Need#engine::Text")}})}),
                          {Node("Icon", Json::array({Type("engine::Image")})), Node("Need", Json::array({Text()}))}))
                .dump());
    }

    // The open screen of that name (a real one), or null.
    template <class T>
    T* Open(const char* name) {
        // The manager's stack decides whether a screen is open, not the node: a closed screen's
        // node can stay in the layer, and one of the upgrade tests still uses a view after closing
        // it.
        if (!ui->Manager().GetInStackUi(name)) return nullptr;
        engine::Node* node = ui->Layer(UiLayerEnum::Popup)->Find(name);
        return node ? node->GetComponent<T>() : nullptr;
    }
    // Needs no component type, so it also works for screens that have only a bare template.
    bool IsOpen(const char* name) { return ui->Manager().GetInStackUi(name) != nullptr; }
    // Gives the full path from the canvas, as Tap needs it. TextAt and Shown start at the popup
    // layer instead and take the screen and child separately.
    std::string Path(const char* screen, const std::string& child) {
        return std::string("UiCanvas/Popup/") + screen + "/" + child;
    }
    std::string TextAt(const char* screen, const std::string& child) {
        engine::Node* node = ui->Layer(UiLayerEnum::Popup)->Find(std::string(screen) + "/" + child);
        // "(none)" marks a missing node or a node without a text, which keeps it apart from a text
        // that is empty. The text of a hidden node is still returned, so visibility has to be
        // checked with Shown.
        return node && node->GetComponent<engine::Text>() ? node->GetComponent<engine::Text>()->text : "(none)";
    }
    bool Shown(const char* screen, const std::string& child) {
        engine::Node* node = ui->Layer(UiLayerEnum::Popup)->Find(std::string(screen) + "/" + child);
        // False if the node or any of its parents is inactive, and also if there is no such node.
        // An expectation that something is hidden would therefore pass with a misspelled child
        // name.
        return node && node->ActiveInHierarchy();
    }
    // Opens a screen by name as the facade does and steps until it shows.
    void ShowUi(const char* name, std::any param) {
        // Screens may open some frames after the request, hence the wait. The type inside param
        // has to be the one the screen expects; the upgrade screen is given a std::string with the
        // building's id.
        ui->Manager().ShowUi(name, param);
        // A failed ASSERT leaves only this function and the calling test runs on, so callers check
        // the view they get from Open before using it.
        ASSERT_TRUE(h.RunUntil([&] { return IsOpen(name); }, 30)) << name;
        h.StepFrames(2);
    }
    // The shown property groups of a screen.
    template <class T>
    static std::vector<BuildingPropertyItem*> Groups(T* view) {
        // Inactive groups are skipped so that the count matches what a player sees. A null view
        // gives an empty list, and the order is that of PropertyItems.
        std::vector<BuildingPropertyItem*> shown;
        if (view)
            for (const auto& group : view->PropertyItems())
                if (group && group->GetNode()->ActiveSelf()) shown.push_back(group.Get());
        return shown;
    }
    // The first shown line of a property group.
    static engine::Node* FirstLine(const BuildingPropertyItem* group) {
        engine::Node* lines = group ? group->PropertyParent.Get() : nullptr;
        if (!lines) return nullptr;
        // Looks at direct children only, in their order, and passes over hidden ones and nodes
        // that are not property lines. A group without a shown line gives null.
        for (engine::Node* line : lines->Children())
            if (line->ActiveSelf() && line->GetComponent<BuildingSmallProperty>()) return line;
        return nullptr;
    }
    // Sets the server clock to Now + seconds and steps two frames.
    void At(int64_t seconds) {
        // Counts from Now and not from the current time, so calling At(1) twice leaves the clock
        // at Now + 1. Inside the fixture and its tests this member hides the citytest::At named at
        // the top.
        h.Clock().SetUnixMillis((Now + seconds) * 1000);
        h.StepFrames(2);
    }
    // A building upgrading from begin for 600 s.
    static Json Upgrading(const std::string& id, B kind, int64_t begin) {
        // The end is fixed at begin + 600. With begin at Now - 300, half of the time is over and
        // 300 s remain, which makes the skip cheaper than for a building begun at Now.
        Json building = testsupport::BuildingJson(id, kind, 1, S::Upgrading, begin, begin + 600, "", 0);
        building["resource_collect_time"] = Now;
        building["pos"] = id;
        return building;
    }
    // Names of the commands that went out since the last Take, in order.
    Strings Sent() {
        Strings sent;
        // Take empties the whole record, so sounds and clicks are dropped along with the commands.
        // A test that also checks those has to call Take itself instead. "send begin_task" is
        // returned as "begin_task".
        for (const std::string& e : Take())
            if (e.rfind("send ", 0) == 0) sent.push_back(e.substr(5));
        return sent;
    }
};

}  // namespace screenstest
