// The talent screen headless on the manual clock: opened by name with its hero list, stepped through by its
// buttons, its tree laid out, scrolled and drawn, points tapped for their tips, talents learned through the tip
// (with the shortage dialogue, the food pop-up and its retry, the store route) and reset through the pop-up,
// the commands going over the loopback game server.

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "features/hero_growth/commands/tests/TalentDesignData.h"
#include "features/hero_growth/growth/tests/GrowthScreenFixture.h"
#include "features/hero_growth/talents/TalentItem.h"
#include "features/hero_growth/talents/TalentItemTipView.h"
#include "features/hero_growth/talents/TalentPath.h"
#include "features/hero_growth/talents/TalentPropertyInfo.h"
#include "features/hero_growth/talents/TalentResetPopupView.h"
#include "features/hero_growth/talents/TalentTree.h"
#include "features/hero_growth/talents/TalentView.h"
#include "features/shop/package/CyclePackagePage.h"
#include "features/shop/mall/MallView.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/ui/Canvas.h"
#include "player/HeroData.h"
#include "player/ItemData.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/LogCapture.h"
#include "ui/cards/CommonTeamHeroCard.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/BuildingParams.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/ItemIconNumberView.h"
#include "ui/widgets/UiCost.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace growth_tests {
namespace {

using F = GrowthScreenFixture;
// Used both for the player's update_time and for the update manager's clock, so the two agree when
// a test starts.
constexpr int64_t Now = 1000;
// The tree's layout: layers from y -100 down, two points 120 either side; the viewport is 400 high.
constexpr float ViewportHeight = 400;
// Written into the point template as the effect's duration; the learning test waits slightly
// longer than this to see the effect end.
constexpr float EffectSeconds = 1.0f;
// Written into the tip template as the delay before a learn is tried again; the shortage test
// checks just before and just after it.
constexpr float RetrySeconds = 0.5f;

// The rectangle as a template stores it: position first, then size.
Json Rect(float x, float y, float w, float h) { return {{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}}; }

// One node of a screen template. Components and children default to empty arrays rather than null,
// so that a bare node still has both lists.
Json NodeAt(const std::string& name, float x, float y, float w, float h, Json components = Json::array(),
            Json children = Json::array()) {
    return {{"name", name},
            {"rect", Rect(x, y, w, h)},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}

// A button with its own image on the same node; the tests tap it by its node path.
Json Button(const std::string& name, float x, float y) {
    return NodeAt(name, x, y, 80, 60, F::Components({"engine::Image", "engine::Button"}));
}

Json Text(const std::string& name, float x, float y) {
    return NodeAt(name, x, y, 200, 30, F::Components({"engine::Text"}));
}

// Every sprite the tree looks up, but the icon of d1 when Inactive.
Json TreeSprites() {
    // The names have to end as the tree looks them up: "Line" or "ItemBack" plus the state, and
    // for icons the point's icon name with or without "Inactive".
    Json sprites = Json::array();
    for (const char* status : {"Unknown", "Inactive", "Pending", "Selected"}) {
        sprites.push_back(std::string("Talent/Sprites/Line") + status);
        sprites.push_back(std::string("Talent/Sprites/ItemBack") + status);
    }
    for (const char* id : {"a0", "b0", "b1", "c0", "c1", "d0", "d1"}) {
        sprites.push_back(std::string("Talent/Sprites/Icon_") + id);
        // The gap for d1 is used by the missing-sprite test, which opens a hero on whom d1 is
        // Inactive and expects an empty address and a logged error.
        if (std::string(id) != "d1") sprites.push_back(std::string("Talent/Sprites/Icon_") + id + "Inactive");
    }
    return sprites;
}

// Builds the whole screen as one template. References are written as a node path, "#" and a
// component type, so each path has to follow the nesting below: renaming or moving a node means
// changing the references to it as well.
std::string TalentScreenTemplate() {
    const std::string tree = "Scroll/Viewport/Content/Tree/";
    // The template that the tree's points are made from. Icon and button sit on its own node;
    // back, number and effect are children.
    Json point =
        NodeAt("PointTemplate", 0, 0, 80, 80,
               Json::array({{{"type", "engine::Image"}},
                            {{"type", "engine::Button"}},
                            {{"type", "TalentItem"},
                             {"fields",
                              {{"Icon", F::RefTo(tree + "PointTemplate#engine::Image")},
                               {"Background", F::RefTo(tree + "PointTemplate/Back#engine::Image")},
                               {"NumberText", F::RefTo(tree + "PointTemplate/Number#engine::Text")},
                               {"NumberBackground", F::RefTo(tree + "PointTemplate/NumberBack")},
                               {"EffectNode", F::RefTo(tree + "PointTemplate/Effect")},
                               {"Button", F::RefTo(tree + "PointTemplate#engine::Button")},
                               {"ActivateEffectDuration", EffectSeconds}}}}}),
               Json::array({NodeAt("Back", 0, 0, 80, 80, F::Components({"engine::Image"})), Text("Number", 0, -30),
                            NodeAt("NumberBack", 0, -30, 40, 20), NodeAt("Effect", 0, 0, 80, 80)}));
    // The template node itself must not appear as a point, so it starts inactive.
    point["active"] = false;
    // Index 3 is the Effect node, after Back, Number and NumberBack. A child inserted before it
    // would shift the index and leave the effect showing from the start.
    point["children"][3]["active"] = false;
    // The line's image takes no raycasts, so a path cannot catch a tap meant for a point.
    Json path = NodeAt("PathTemplate", 0, 0, 10, 10,
                       Json::array({{{"type", "engine::Image"}, {"fields", {{"raycastTarget", false}}}},
                                    {{"type", "TalentPath"},
                                     {"fields", {{"Image", F::RefTo(tree + "PathTemplate#engine::Image")}}}}}));
    path["active"] = false;
    // The layout numbers here are the ones the tests calculate with. The height of 100 is a
    // placeholder that the tree replaces with its own, 750 for the four layers of "sel".
    Json treeNode = NodeAt("Tree", 0, 0, 600, 100,
                           Json::array({{{"type", "engine::CanvasGroup"}},
                                        {{"type", "TalentTree"},
                                         {"fields",
                                          {{"Sprites", TreeSprites()},
                                           {"PointTemplate", F::RefTo(tree + "PointTemplate#TalentItem")},
                                           {"PathTemplate", F::RefTo(tree + "PathTemplate#TalentPath")},
                                           {"PointRoot", F::RefTo(tree + "Points")},
                                           {"PathRoot", F::RefTo(tree + "Paths")},
                                           {"Viewport", F::RefTo("Scroll/Viewport")},
                                           {"Content", F::RefTo("Scroll/Viewport/Content")},
                                           {"TreeGroup", F::RefTo("Scroll/Viewport/Content/Tree#engine::CanvasGroup")},
                                           {"StartPosition", {{"x", 0}, {"y", -100}}},
                                           {"MinDeltaY", -150},
                                           {"MaxDeltaY", -200},
                                           {"DeltaX", 120},
                                           {"PendingYOffset", 0}}}}}),
                           Json::array({NodeAt("Paths", 0, 0, 10, 10), NodeAt("Points", 0, 0, 10, 10), point, path}));
    // Content is nested in the viewport and starts at y 0. Scrolling moves its anchored y upwards,
    // which is the value that ContentY reads.
    Json scroll = NodeAt(
        "Scroll", 0, 500, 600, ViewportHeight, Json::array(),
        Json::array({NodeAt("Viewport", 0, 0, 600, ViewportHeight, Json::array(),
                            Json::array({NodeAt("Content", 0, 0, 600, 10, Json::array(), Json::array({treeNode}))}))}));
    // The sprites are listed with b0 before a0 on purpose for the test: the property of a0 can
    // only show the right icon if it is looked up by name and not taken from the front.
    Json property =
        NodeAt("Property", -300, 850, 100, 100,
               Json::array({{{"type", "engine::Image"}},
                            {{"type", "TalentPropertyInfo"},
                             {"fields",
                              {{"NameText", F::RefTo("Property/Name#engine::Text")},
                               {"Icon", F::RefTo("Property#engine::Image")},
                               {"IconSprites", Json::array({"Talent/Icons/Icon_b0", "Talent/Icons/Icon_a0"})}}}}}),
               Json::array({Text("Name", 0, -60)}));
    // Green stands for enough and red for too little, so a test can tell the two apart by colour
    // alone. The pop-up is active in the template, and the view hides it when the screen is
    // enabled.
    Json popup = NodeAt("ResetPopup", 0, -600, 900, 400,
                        Json::array({{{"type", "TalentResetPopupView"},
                                      {"fields",
                                       {{"CloseButtons", Json::array({F::RefTo("ResetPopup/Close#engine::Button")})},
                                        {"GemResetButton", F::RefTo("ResetPopup/Gem#engine::Button")},
                                        {"ItemResetButton", F::RefTo("ResetPopup/Item#engine::Button")},
                                        {"NoteText", F::RefTo("ResetPopup/Note#engine::Text")},
                                        {"NoteInfoTextI18NKey", "talent_reset_note"},
                                        {"GemPriceText", F::RefTo("ResetPopup/Price#engine::Text")},
                                        {"ResetItemText", F::RefTo("ResetPopup/Held#engine::Text")},
                                        {"GemOrResetItemEnoughColor", {{"r", 0}, {"g", 1}, {"b", 0}, {"a", 1}}},
                                        {"GemOrResetItemNotEnoughColor", {{"r", 1}, {"g", 0}, {"b", 0}, {"a", 1}}}}}}}),
                        Json::array({Button("Close", 300, 100), Button("Gem", -300, -100), Button("Item", 0, -100),
                                     Text("Note", 0, 50), Text("Price", -300, -50), Text("Held", 0, -50)}));
    // The FloatTarget shares the node with the item's image and number view, so tapping the item
    // opens the tip that TalentView::SetData attached.
    Json item = NodeAt("TalentItem", 300, 850, 100, 100,
                       Json::array({{{"type", "engine::Image"}},
                                    {{"type", "ItemIconNumberView"},
                                     {"fields", {{"HasNumberText", F::RefTo("TalentItem/Held#engine::Text")}}}},
                                    {{"type", "FloatTarget"}}}),
                       Json::array({Text("Held", 0, -60)}));
    Json card =
        NodeAt("Card", -300, 700, 100, 100,
               Json::array({{{"type", "CommonTeamHeroCard"},
                             {"fields",
                              {{"LevelText", F::RefTo("Card/Level#engine::Text")},
                               {"EquipmentLock", F::RefTo("Card/Lock")},
                               {"EquipmentUnlock", F::RefTo("Card/Unlock")}}}}}),
               Json::array({Text("Level", 0, 0), NodeAt("Lock", 0, -40, 10, 10), NodeAt("Unlock", 0, -40, 10, 10)}));
    // Six nodes, because the view counts from the end of the list: index 5 for a special hero and
    // index 4 for one with a paired form. Another number of nodes would change what the star test
    // expects.
    Json stars = Json::array();
    Json starRefs = Json::array();
    for (int i = 0; i < 6; ++i) {
        stars.push_back(NodeAt("Q" + std::to_string(i), -400 + 40.0f * i, 700, 30, 30));
        starRefs.push_back(F::RefTo("Quality/Q" + std::to_string(i)));
    }
    // The keys are the names given in TalentView::Register. RealmIcon is left unset, so every
    // refresh here also runs the sprite callback's check for a missing image.
    Json fields{{"StarQuality", starRefs},
                {"PropertyInfo", F::RefTo("Property#TalentPropertyInfo")},
                {"TalentItemIcon", F::RefTo("TalentItem#ItemIconNumberView")},
                {"TeamCard", F::RefTo("Card#CommonTeamHeroCard")},
                {"TalentItemFloatTarget", F::RefTo("TalentItem#FloatTarget")},
                {"LastButton", F::RefTo("Last#engine::Button")},
                {"NextButton", F::RefTo("Next#engine::Button")},
                {"ResetButton", F::RefTo("Reset#engine::Button")},
                {"Tree", F::RefTo("Scroll/Viewport/Content/Tree#TalentTree")},
                {"ResetPopup", F::RefTo("ResetPopup#TalentResetPopupView")},
                {"CloseButtons", Json::array({F::RefTo("Close#engine::Button")})}};
    return F::TemplateOf(
        F::ScreenRoot(TalentView::Name, fields,
                      Json::array({NodeAt("Quality", 0, 0, 10, 10, Json::array(), stars), property,
                                   Button("Last", -400, 850), Button("Next", 400, 850), Button("Reset", 0, 850),
                                   Button("Close", 480, 900), item, card, scroll, popup})));
}

// One cell of the tip's cost row; grey cells draw their amount in blue here.
constexpr const char* CostCellPath = "Talent/Templates/CostCell";
// Has to equal the GrayColor in the template below, since the tip test compares the cells' text
// with it.
const engine::Color CellGray{0, 0, 1, 1};
// The empty path before "#" refers to the template's own root node, which carries the image.
std::string CostCellTemplate() {
    return F::TemplateOf(NodeAt("Cell", 0, 0, 60, 30,
                                Json::array({{{"type", "engine::Image"}},
                                             {{"type", "UiCostItem"},
                                              {"fields",
                                               {{"Image", F::RefTo("#engine::Image")},
                                                {"RequireValueText", F::RefTo("Value#engine::Text")},
                                                {"GrayColor", {{"r", 0}, {"g", 0}, {"b", 1}, {"a", 1}}}}}}}),
                                Json::array({Text("Value", 0, 0)})));
}

// The talent tip panel: title and description, the cost and requirement rows and the learn button.
std::string TipTemplate(bool talent, std::string name = {}) {
    // Without a name the panel takes that of its kind; the item tip passes its own to reuse the
    // plain form.
    if (name.empty()) name = talent ? "TalentFloatView" : "NormalFloatView";
    Json components = Json::array({{{"type", "engine::Image"}},
                                   {{"type", "FloatView"},
                                    {"fields",
                                     {{"Name", F::RefTo("Name#engine::Text")},
                                      {"Desc", F::RefTo("Desc#engine::Text")},
                                      {"CanClickThisView", true}}}}});
    Json children = Json::array({Text("Name", 0, 60), Text("Desc", 0, 30)});
    if (talent) {
        // Only the talent panel gets the learning part. The normal and item panels have a name and
        // a description, which is how a test can see that an Unknown point offers nothing to
        // learn.
        components.push_back({{"type", "TalentItemTipView"},
                              {"fields",
                               {{"CostRoot", F::RefTo("CostRoot")},
                                {"UiCost", F::RefTo("CostRoot#UiCost")},
                                {"RequiredTextRoot", F::RefTo("RequiredRoot")},
                                {"RequiredText", F::RefTo("RequiredRoot/Required#engine::Text")},
                                {"RequiredTextGrayColor", {{"r", 0.5}, {"g", 0.5}, {"b", 0.5}, {"a", 1}}},
                                {"LearnButton", F::RefTo("Learn#engine::Button")},
                                {"DelayLearnButtonClickInterval", RetrySeconds},
                                {"ItemNotEnoughTitleKey", "talent_short_title"},
                                {"ItemNotEnoughContentKey", "talent_short_text"},
                                {"GotoStoreKey", "talent_goto_store"},
                                {"GotoMallViewIndex", 2}}}});
        // CostRoot is at once the row that is shown or hidden and the parent its cells are created
        // under. Items and resources use the same cell template.
        children.push_back(NodeAt("CostRoot", 0, 0, 200, 30,
                                  Json::array({{{"type", "UiCost"},
                                                {"fields",
                                                 {{"Content", F::RefTo("CostRoot")},
                                                  {"ItemTemplatePath", CostCellPath},
                                                  {"ResourceTemplatePath", CostCellPath}}}}})));
        // The text has a pale yellow of its own, unlike the grey used for an Inactive point, so
        // the test can see the colour return when a Pending point is tapped.
        children.push_back(NodeAt(
            "RequiredRoot", 0, -30, 200, 30, Json::array(),
            Json::array(
                {NodeAt("Required", 0, 0, 200, 30,
                        Json::array({{{"type", "engine::Text"},
                                      {"fields", {{"color", {{"r", 1}, {"g", 1}, {"b", 0.8}, {"a", 1}}}}}}}))})));
        children.push_back(Button("Learn", 0, -70));
    }
    return F::TemplateOf(NodeAt(name, 0, 0, 300, 200, components, children));
}

// A plain tip panel for the kinds the talent screen does not use.
std::string PlainTipTemplate(const std::string& name) {
    // Has no name or description field set, which is enough for panels that need to load but are
    // not looked at.
    return F::TemplateOf(
        NodeAt(name, 0, 0, 300, 200, Json::array({{{"type", "engine::Image"}}, {{"type", "FloatView"}}})));
}

// The roster: "h" at "0122" and "fresh" at "2222" on "sel", "w" at "0022" on "sw", "mix" at "012" on "mix",
// "done" complete on "sel", "low" below its highest ascension. 100 stones, food and iron, 9 gems.
class TalentViewTest : public GrowthScreenFixture {
protected:
    // Prepares design data, player, texts and templates in that order, and starts the helper last,
    // once the content it loads is in place. Design rows have to be added before data.Load().
    void SetUp() override {
        GrowthScreenFixture::SetUp();
        RegisterUiWidgetTypes();
        AddTalentDesign(data);
        data.AddEquipmentBasics();
        // Two heroes for the star-quality test beside those of AddTalentDesign: one flagged as
        // special, and one of type "1", for which no node is shown.
        Json sp = testsupport::PlayerDesignData::HeroRow("sp4", 4, "0", 3, "short");
        sp["is_after_sp"] = 1;
        data.Add("Hero", sp);
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("exp4", 4, "1", 3, "short"));
        // What the team card reads of the grow stars.
        data.Add("GrowStar", Json::parse(R"({"id": "0", "name": "grow", "decomposition_rules": {},
            "ascent_ceiling": {"3": "31", "4": "42", "5": "60"}, "ascent_rules": {},
            "ascent_attr_3": {"0": {"31": [1, 1, 1]}}, "ascent_attr_4": {"0": {"41": [1, 1, 1], "42": [1, 1, 1]}},
            "ascent_attr_5": {"0": {"53": [1, 1, 1]}}, "unlock_cost": [["b", ["p-level", 10, -1]]],
            "block_star_rules": [], "grow_star_mark": []})"));
        data.Load();
        Json heroes = Json::object();
        for (const Json& hero :
             {TalentHero("h", "sel3", "0122"), TalentHero("w", "sw3", "0022"), TalentHero("mix", "mix3", "012"),
              TalentHero("done", "sel3", "0101"), TalentHero("fresh", "sel3", "2222"),
              TalentHero("low", "sel3", "2222", 1), TalentHero("sp", "sp4", "22"), TalentHero("exp", "exp4", "22"),
              TalentHero("pair", "short3", "22")})
            heroes[hero["id"].get<std::string>()] = hero;
        // A switch id makes the hero one with a paired form, which moves the star node to the last
        // but one.
        heroes["pair"]["switch_id"] = "pair_other_form";
        // The amounts matter to the tests: 100 stones cover every learn unless a test lowers them,
        // and the gems are split into 5 free and 4 bought, so a test can change the total through
        // the free part.
        UsePlayer(Json{{"id", "p1"},
                       {"level", 10},
                       {"update_time", Now},
                       {"food", 100},
                       {"iron", 100},
                       {"channel_gem", {{"free", 5}, {"google", 4}}},
                       {"items", {{TalentStone, {{"id", TalentStone}, {"num", 100}}}}},
                       {"heroes", heroes}});
        UserDataUpdateManager::Time = Now;
        // The game has been entered: the commands' local successes reach the screen as data-change notices.
        AnyDataChangeListener::EnterGameBefore = true;
        // The screen is given the same size as the scaler's reference resolution, so the canvas
        // scale is 1 and the template's coordinates can be used as pixels.
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        auto* scaler = ui.Layer(UiLayerEnum::Popup)->Parent()->AddComponent<engine::CanvasScaler>();
        scaler->referenceResolution = {1080, 1920};
        testsupport::LoadLanguage(
            {"talent_a0=Alpha\ndesc_a0=First\ntalent_c1=Charm\ndesc_c1=Third right\n"
             "talent_b1=Bold\ntalent_reset_note=Back {0} ({1}%)\n"
             "talent_short_title=Short\ntalent_short_text=Too few stones\n"
             "talent_goto_store=Store\nitem_stone=Stone\n"});
        // The path is taken from the screen registry, so the template is stored where the UI
        // manager looks for this screen.
        h.Content().Put(std::string(ScreenRegistry::Find(TalentView::Name)->path), TalentScreenTemplate());
        // The kinds of tip panel that the talent screen does not use still get a template, so that
        // loading finds one for every name in this list.
        for (const char* name : {"NormalFloatViewFat", "HeroFloatView", "TroopFloatView", "MonsterFloatView",
                                 "AllianceInfoFloatView", "AllianceScoreFloatView", "WantedDescFloatView",
                                 "ChatPlayerInfoFloatView", "ChatLanguageRoomSettingFloatView", "LuckyItemFloatView",
                                 "OnlineTreasureFloat", "AlliancePositionFloatView", "ArenaInfoFloatView",
                                 "ItemFloatView", "ResourceFloatView", "WantedSkipFloatView"})
            h.Content().Put(std::string(ViewHelper::FloatViewTemplatesPath) + name, PlainTipTemplate(name));
        // The talent panel is the one with the learning part; TipOf looks for it by this name.
        h.Content().Put(std::string(ViewHelper::FloatViewTemplatesPath) + "TalentFloatView", TipTemplate(true));
        h.Content().Put(CostCellPath, CostCellTemplate());
        // "ItemFloatView" was already stored by the loop above as a plain panel. This second Put
        // has to come later, so that the one with the Name text, which the item test reads, is the
        // one in use.
        h.Content().Put(std::string(ViewHelper::FloatViewTemplatesPath) + "ItemFloatView",
                        TipTemplate(false, "ItemFloatView"));
        h.Content().Put(std::string(ViewHelper::FloatViewTemplatesPath) + "NormalFloatView", TipTemplate(false));
        for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");
        // The line sprites declare their widths; the Unknown one declares none.
        h.Content().Put("Talent/Sprites/LineInactive", R"({"size": [6, 64]})");
        h.Content().Put("Talent/Sprites/LinePending", R"({"size": [14, 64]})");
        h.Content().Put("Talent/Sprites/LineSelected", R"({"size": [18, 64]})");
        h.Content().Put("Talent/Sprites/LineUnknown", "sprite");
        // The helper is in the scene before loading is declared complete, and two frames pass
        // before the test begins to tap.
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        LoadingItemBase::AllCompleteEvent.Invoke();
        h.StepFrames(2);
        // The two screens a failed learn can open: the dialogue for missing stones and the pop-up
        // for missing food or iron.
        ui.AddScreenTemplate("CommonDialogue");
        ui.AddScreenTemplate("NotEnoughResourcesForFoodOrIronView");
    }
    // The sprite getters, the hero id and the list of heroes are static. They are cleared before
    // the base fixture is torn down, so nothing of this test's tree is left for the next one.
    void TearDown() override {
        TalentItem::ResetStaticFields();
        TalentPath::ResetStaticFields();
        TalentView::ResetStaticFields();
        TalentModelView::ResetStaticFields();
        FloatView::ResetStaticFields();
        GrowthScreenFixture::TearDown();
    }

    // Null while the screen has no node. Tree() below does not check, so it may be called only
    // after Open has succeeded.
    TalentView* Screen() {
        engine::Node* node = UiLayer::GetUiNode(TalentView::Name);
        return node ? node->GetComponent<TalentView>() : nullptr;
    }
    TalentTree& Tree() { return *Screen()->Tree.Get(); }
    // Opens the screen and steps until its tree is built.
    void Open(const std::string& hero, std::vector<std::string> heroes) {
        // The parameter is built as the exact pair type, because TalentView::SetData reads it with
        // any_cast, which would not accept a pair deduced from other string or list types.
        ui.Manager().ShowUi(TalentView::Name,
                            std::pair<std::string, std::vector<std::string>>(hero, std::move(heroes)));
        ASSERT_TRUE(h.RunUntil([&] { return Screen() && !Tree().Points().empty(); }, 30));
    }
    // Two frames are enough for a newly built tree to pass its one transparent frame and finish
    // scrolling.
    void Settle() { h.StepFrames(2); }
    float ContentY() { return Tree().Content->Rect().anchoredPosition.y; }
    float TreeAlpha() { return Tree().TreeGroup->alpha; }
    // Finds a point by the layer and index in its data, not by its place in the list. If there is
    // none, the test is marked as failed and the first point is returned to keep the reference
    // valid, so the tree must already be built.
    TalentItem& Point(int32_t layer, int32_t index) {
        for (const auto& point : Tree().Points())
            if (point->Data().Layer == layer && point->Data().Index == index) return *point.Get();
        ADD_FAILURE() << "no point " << layer << "_" << index;
        return *Tree().Points().front().Get();
    }
    // A path carries no record of its ends, but it stands at the middle between them, and that
    // identifies it: (0, -300) and (120, -450) give (60, -375). Returns null when no path lies
    // there.
    TalentPath* PathBetween(const TalentItem& above, const TalentItem& below) {
        const engine::Vector2 a = above.GetNode()->Rect().anchoredPosition;
        const engine::Vector2 b = below.GetNode()->Rect().anchoredPosition;
        for (const auto& path : Tree().Paths())
            if (path->GetNode()->Rect().anchoredPosition == (a + b) * 0.5f) return path.Get();
        return nullptr;
    }
    // Depends on the tree naming its nodes "Point<layer>_<index>", so point 1 of layer 2 is
    // "Point2_1".
    std::string PointPath(int32_t layer, int32_t index) {
        return "UiCanvas/Popup/TalentView/Scroll/Viewport/Content/Tree/Points/Point" + std::to_string(layer) + "_" +
               std::to_string(index);
    }
    // A closed panel may still have its node, so being active counts as well. The result is also
    // null for a panel without a learning part, such as the normal tip.
    TalentItemTipView* TipOf(const char* panel = "TalentFloatView") {
        engine::Node* node = UiLayer::GetUiNode(panel);
        return node && node->ActiveInHierarchy() ? node->GetComponent<TalentItemTipView>() : nullptr;
    }
    // Taps a point and steps until its tip is placed.
    TalentItemTipView* TapPoint(int32_t layer, int32_t index) {
        // The tap only starts the tip; the frames after it give the panel time to appear and be
        // filled.
        h.Tap(PointPath(layer, index));
        h.StepFrames(3);
        return TipOf();
    }
    // Looks at the whole chain of parents, so a node that is active itself still counts as hidden
    // inside a hidden one.
    bool Shown(const engine::NodeRef& node) { return node && node->ActiveInHierarchy(); }
    std::vector<std::string> Sent() {
        std::vector<std::string> names;
        for (const auto& request : server->Requests()) names.push_back(request.name);
        return names;
    }
    // A reference, so that a test can both set the food and read what a learn has left of it.
    int32_t& Food() { return user->Food; }
};

TEST_F(TalentViewTest, OpeningScrollsToThePendingLayerBehindOneTransparentFrame) {
    // "low" is in the list but has no talents to show, so the screen steps through "h", "w" and
    // "done".
    Open("h", {"low", "h", "w", "done"});
    EXPECT_EQ(TalentView::HeroId, "h");
    EXPECT_EQ(TreeAlpha(), 0) << "the frame the tree is built it is not seen";
    EXPECT_EQ(ContentY(), 0) << "still at the old position";
    // One frame is all the delayed mode waits: after it the tree is visible and already scrolled.
    h.Step();
    EXPECT_EQ(TreeAlpha(), 1);
    // The pending point of layer 2 stands at y -450: 0 - (-450) - 400 / 2.
    EXPECT_EQ(ContentY(), 250);
    // Layers of "sel" have 1, 2, 2 and 2 points, so they stand at -100, -250, -450 and -650. The
    // start offset is added once more as a margin below the last one.
    EXPECT_EQ(Tree().TreeHeight(), 750) << "|-650 + -100|";
    EXPECT_EQ(Tree().GetNode()->Rect().sizeDelta.x, 600) << "the viewport's width";

    // Stepping to the next hero scrolls at once, without the transparent frame.
    Tree().Content->Rect().anchoredPosition.y = 0;
    // Checked before the tap, since a disabled button would leave the hero unchanged and make the
    // next checks misleading.
    ASSERT_TRUE(Screen()->NextButton->interactable);
    h.Tap("UiCanvas/Popup/TalentView/Next");
    h.Step();
    EXPECT_EQ(TalentView::HeroId, "w");
    EXPECT_EQ(TreeAlpha(), 1);
    EXPECT_EQ(ContentY(), 250) << "layer 2 of \"sw\" is learnable";

    // A complete tree scrolls to its last layer, clamped to the tree's end: 650 - 200 > 750 - 400.
    h.Tap("UiCanvas/Popup/TalentView/Next");
    Settle();
    EXPECT_EQ(TalentView::HeroId, "done");
    EXPECT_EQ(ContentY(), 350);
    EXPECT_FALSE(Screen()->NextButton->interactable);
    EXPECT_TRUE(Screen()->LastButton->interactable);
    // Two steps lead from the third hero back to the first. The Last button is then disabled
    // although "low" stood before "h" in the opener's list, because filtered heroes do not count.
    h.Tap("UiCanvas/Popup/TalentView/Last");
    h.Tap("UiCanvas/Popup/TalentView/Last");
    Settle();
    EXPECT_EQ(TalentView::HeroId, "h");
    EXPECT_FALSE(Screen()->LastButton->interactable) << "the first of the heroes with talents";
}

// Opens a hero with nothing learned and an empty list, the case in which the view makes a list of
// the hero itself.
TEST_F(TalentViewTest, AnEmptyListShowsTheOneHeroWithoutStepButtons) {
    Open("fresh", {});
    Settle();
    EXPECT_EQ(TalentModelView::TalentAvailableHeroIdList, std::vector<std::string>{"fresh"});
    // Hidden and not merely disabled, since with one hero there is neither a previous nor a next.
    EXPECT_FALSE(Screen()->LastButton->GetNode()->ActiveSelf());
    EXPECT_FALSE(Screen()->NextButton->GetNode()->ActiveSelf());
    EXPECT_FALSE(Screen()->ResetButton->interactable) << "nothing learned";
    // Centring layer 0 would give 0 - (-100) - 400 / 2 = -100, which lies before the start of the
    // content, so the position stays at 0.
    EXPECT_EQ(ContentY(), 0) << "layer 0 lies in the first viewport";
    // Star quality: the node of the design's 3 stars; the talent property: layer 0's first point.
    EXPECT_TRUE(Screen()->StarQuality[2]->ActiveSelf());
    // The last node belongs to special heroes; together with the check above it shows that the
    // ordinary star count was used.
    EXPECT_FALSE(Screen()->StarQuality[5]->ActiveSelf());
    TalentPropertyInfo& property = *Screen()->PropertyInfo.Get();
    EXPECT_EQ(property.NameText->text, "Alpha");
    EXPECT_EQ(property.Icon->sprite.address, "Talent/Icons/Icon_a0");
    // The team card: the hero's snapshot, its equipment not locked.
    CommonTeamHeroCard& card = *Screen()->TeamCard.Get();
    // The card is filled by the same refresh as the tree, from a copy of the hero's data.
    EXPECT_EQ(card.LevelText->text, "20");
    EXPECT_TRUE(card.EquipmentUnlock->ActiveSelf());
    EXPECT_FALSE(card.EquipmentLock->ActiveSelf());
}

TEST_F(TalentViewTest, TheStarQualityNodeFollowsTheKindOfHero) {
    struct Case {
        const char* hero;
        int32_t shown;  // -1: none
    };
    // Six nodes: a special hero shows the last, a hero with a paired form the last but one, an experience hero
    // none, any other hero the node of its design star.
    for (const Case& c : {Case{"fresh", 2}, Case{"sp", 5}, Case{"pair", 4}, Case{"exp", -1}}) {
        // A list of just this hero opens the screen anew for each case, so no star node can be
        // left over from a step.
        Open(c.hero, {c.hero});
        Settle();
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_EQ(Screen()->StarQuality[static_cast<size_t>(i)]->ActiveSelf(), i == c.shown) << c.hero << " " << i;
        // Closed before the next case; otherwise Open would find the tree already built and return
        // before the new hero is drawn.
        h.Tap("UiCanvas/Popup/TalentView/Close");
        Settle();
    }
}

// A layer with as many points as the one above it lies 200 lower, one with a different number 150
// lower. For 1, 1, 2 and 2 points that gives -100, -300, -450 and -650. A single point stands in
// the middle, a pair 120 to either side.
TEST_F(TalentViewTest, LayersAreSpacedByTheirPointCountsAndDrawnByState) {
    Open("w", {"w"});
    Settle();
    // "sw": one point, one point, two, two.
    EXPECT_EQ(Point(0, 0).GetNode()->Rect().anchoredPosition, (engine::Vector2{0, -100}));
    EXPECT_EQ(Point(1, 0).GetNode()->Rect().anchoredPosition, (engine::Vector2{0, -300})) << "MaxDeltaY";
    EXPECT_EQ(Point(2, 0).GetNode()->Rect().anchoredPosition, (engine::Vector2{-120, -450})) << "MinDeltaY";
    EXPECT_EQ(Point(2, 1).GetNode()->Rect().anchoredPosition, (engine::Vector2{120, -450}));
    EXPECT_EQ(Point(3, 1).GetNode()->Rect().anchoredPosition, (engine::Vector2{120, -650}));

    // Shows the three states side by side on one tree: a Pending icon is drawn from the normal
    // sprite but faded, an Inactive one uses its own sprite at full colour, and the number appears
    // with the Selected point.
    const TalentItem& pending = Point(2, 1);
    EXPECT_EQ(pending.Icon->color, TalentItem::IconPendingColor);
    EXPECT_EQ(pending.Icon->color.a, 0.6f);
    EXPECT_EQ(pending.Icon->sprite.address, "Talent/Sprites/Icon_c1");
    EXPECT_EQ(pending.Background->sprite.address, "Talent/Sprites/ItemBackPending");
    EXPECT_FALSE(Shown(pending.NumberBackground));
    const TalentItem& inactive = Point(3, 0);
    EXPECT_EQ(inactive.Icon->sprite.address, "Talent/Sprites/Icon_d0Inactive");
    EXPECT_EQ(inactive.Icon->color, engine::Color{});
    const TalentItem& selected = Point(1, 0);
    EXPECT_TRUE(Shown(selected.NumberBackground));
    EXPECT_EQ(selected.NumberText->text, "+b0");

    // Layer 3's points join the point of their side above; layer 2's both join the only point of layer 1.
    EXPECT_EQ(Tree().Paths().size(), 1u + 2u + 2u);
    const TalentPath* into = PathBetween(Point(1, 0), Point(2, 1));
    ASSERT_TRUE(into);
    EXPECT_EQ(into->Status(), TalentStatusEnum::Pending) << "a Selected point into a Pending one";
    EXPECT_EQ(into->Image->sprite.address, "Talent/Sprites/LinePending");
    // From (120, -450) up to (0, -300): height 192.09, turned by the angle of (-120, 150) less 90 degrees.
    const engine::RectTransform& rect = into->GetNode()->Rect();
    EXPECT_NEAR(rect.sizeDelta.y, std::sqrt(120.0f * 120.0f + 150.0f * 150.0f), 1e-3);
    EXPECT_EQ(rect.sizeDelta.x, 14) << "as wide as its sprite, not its template";
    // atan2(150, -120) is about 128.66 degrees. An unturned line stands upright, at 90 degrees, so
    // the path is turned by about 38.66.
    EXPECT_NEAR(rect.localEulerAngles.z, std::atan2(150.0f, -120.0f) * 180.0f / 3.14159265f - 90.0f, 1e-3);
    // The end of a path counts too: from a Pending point into an Inactive one the line is
    // Inactive.
    EXPECT_EQ(PathBetween(Point(2, 1), Point(3, 1))->Status(), TalentStatusEnum::Inactive);
}

TEST_F(TalentViewTest, APathFromAnInactivePointIsInactiveAndAMissingSpriteIsLogged) {
    // Capturing starts before the screen opens, because missing sprites are logged while the tree
    // is being drawn.
    testsupport::LogCapture log;
    Open("mix", {"mix"});
    Settle();
    // "mix" at "012": b0 Inactive and b1 Selected both join the Pending c0.
    EXPECT_EQ(Point(2, 0).Data().TalentStatusEnum, TalentStatusEnum::Pending);
    // Both paths lead into the same Pending point, so the different results come from their upper
    // ends: Inactive above gives Inactive, Selected above gives Pending.
    EXPECT_EQ(PathBetween(Point(1, 0), Point(2, 0))->Status(), TalentStatusEnum::Inactive);
    EXPECT_EQ(PathBetween(Point(1, 0), Point(2, 0))->Image->sprite.address, "Talent/Sprites/LineInactive");
    EXPECT_EQ(PathBetween(Point(1, 0), Point(2, 0))->GetNode()->Rect().sizeDelta.x, 6);
    EXPECT_EQ(PathBetween(Point(1, 1), Point(2, 0))->Status(), TalentStatusEnum::Pending);
    // Nothing is missing on "mix", so the error found further down must come from the tree of "h".
    EXPECT_FALSE(log.Contains("no sprite named"));

    h.Tap("UiCanvas/Popup/TalentView/Close");
    Settle();
    Open("h", {"h"});
    Settle();
    // d1 is Inactive on "h" and the list has no "Icon_d1Inactive".
    EXPECT_EQ(Point(3, 1).Icon->sprite.address, "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Icon_d1Inactive"));
}

// "h" at "0122" offers all three cases: point 1 of layer 1 is Selected, point 1 of layer 2 is
// Pending and point 0 of layer 2 is Inactive. The points are tapped one after another, so each tip
// also has to undo what the last one showed.
TEST_F(TalentViewTest, TipsShowTheCostRowsAndTheLearnButtonByState) {
    Open("h", {"h"});
    Settle();
    TalentItemTipView* tip = TapPoint(1, 1);
    ASSERT_TRUE(tip) << "a Selected point opens the talent tip";
    EXPECT_FALSE(Shown(tip->CostRoot));
    EXPECT_FALSE(Shown(tip->RequiredTextRoot));
    EXPECT_FALSE(Shown(tip->LearnButton->GetNode()));
    EXPECT_EQ(tip->GetNode()->GetComponent<FloatView>()->Name->text, "Bold");

    tip = TapPoint(2, 1);
    ASSERT_TRUE(tip);
    EXPECT_TRUE(Shown(tip->CostRoot));
    EXPECT_TRUE(Shown(tip->LearnButton->GetNode()));
    // Checked for Pending before the Inactive point turns the text grey; the tip has to remember
    // the template's colour to use it here.
    EXPECT_EQ(tip->RequiredText->color, (engine::Color{1, 1, 0.8f, 1})) << "the text's own colour";
    EXPECT_EQ(tip->GetNode()->GetComponent<FloatView>()->Desc->text, "Third right");

    tip = TapPoint(2, 0);
    ASSERT_TRUE(tip) << "an Inactive point opens the talent tip too";
    EXPECT_TRUE(Shown(tip->RequiredTextRoot));
    EXPECT_FALSE(Shown(tip->LearnButton->GetNode()));
    EXPECT_EQ(tip->RequiredText->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    // The cost row of the Inactive point is grey: its three cells (stones, food, iron).
    h.StepFrames(3);
    // The cells are looked up after a few more frames, because they are created from a template
    // under CostRoot.
    std::vector<UiCostItem*> cells;
    tip->CostRoot->GetComponentsInChildren<UiCostItem>(cells);
    ASSERT_EQ(cells.size(), 3u);
    for (UiCostItem* cell : cells) EXPECT_EQ(cell->RequireValueText->color, CellGray);
}

TEST_F(TalentViewTest, TheTalentItemShowsTheHoldingAndItsTipAndAnUnknownPointTheNormalTip) {
    // Changed before the screen opens, since the tree reads the talent text when it is built.
    user->GetHeroDataByGuid("h")->SetTalent("0722");
    Open("h", {"h"});
    Settle();
    EXPECT_EQ(Screen()->TalentItemIcon->ItemId(), TalentStone);
    EXPECT_EQ(UiLayer::GetUiNode(TalentView::Name)->Find("TalentItem/Held")->GetComponent<engine::Text>()->text, "100");
    // Goes through the callback set in TalentView::SetData, which reads the model's item id at the
    // moment of the tap.
    h.Tap("UiCanvas/Popup/TalentView/TalentItem");
    h.StepFrames(3);
    engine::Node* itemTip = UiLayer::GetUiNode("ItemFloatView");
    ASSERT_TRUE(itemTip && itemTip->ActiveInHierarchy());
    EXPECT_EQ(itemTip->GetComponent<FloatView>()->Name->text, "Stone");

    // Layer 1 reads the digit 7: its points are Unknown and open the normal tip, which has no learning part.
    ASSERT_EQ(Point(1, 1).Data().TalentStatusEnum, TalentStatusEnum::Unknown);
    // The state decides which panel opens. Selected, Pending and Inactive points use the talent
    // panel, an Unknown one uses the normal panel, so a learn cannot be started from it.
    h.Tap(PointPath(1, 1));
    h.StepFrames(3);
    engine::Node* normal = UiLayer::GetUiNode("NormalFloatView");
    ASSERT_TRUE(normal && normal->ActiveInHierarchy());
    EXPECT_EQ(normal->GetComponent<FloatView>()->Name->text, "Bold");
    EXPECT_FALSE(TipOf());
}

TEST_F(TalentViewTest, LearningSendsTheSideAndPlaysTheEffectAtTheNextRebuild) {
    // The server's answer has to be queued before the button is tapped, as the command is sent
    // straight from the learn.
    server->Reply("activate_talent", Json::object());
    Open("h", {"h"});
    Settle();
    // A position that no scroll would choose, so finding it again later proves that the rebuild
    // did not scroll. Layer 2 is then at -450 + 123 = -327, still inside the viewport of 400, and
    // can be tapped.
    Tree().Content->Rect().anchoredPosition.y = 123;
    TalentItemTipView* tip = TapPoint(2, 1);
    ASSERT_TRUE(tip);
    h.Tap("UiCanvas/Popup/TalentFloatView/Learn");
    h.Step();
    EXPECT_FALSE(TipOf()) << "the tip closes";
    auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "activate_talent");
    EXPECT_EQ(requests[0].parameters.at("point_index"), 1) << "the right point";
    // The third digit, for layer 2, goes from 2 to 1, because the right point was learned: "0122"
    // becomes "0112".
    EXPECT_EQ(user->GetHeroDataByGuid("h")->Talent(), "0112");

    // The hero change rebuilt the tree where it was, with the effect on the point just learned.
    Settle();
    EXPECT_EQ(ContentY(), 123);
    EXPECT_EQ(TreeAlpha(), 1);
    EXPECT_EQ(Point(2, 1).Data().TalentStatusEnum, TalentStatusEnum::Selected);
    EXPECT_TRUE(Shown(Point(2, 1).EffectNode));
    // Back to -1 once the rebuild has started the effect, so the next rebuild does not play it
    // again.
    EXPECT_EQ(TalentItem::ActivateJustHappenLayer, -1);
    EXPECT_TRUE(Screen()->ResetButton->interactable);
    // Slightly longer than the duration in the template, after which the effect node must be
    // hidden again.
    h.StepSeconds(EffectSeconds + 0.1);
    EXPECT_FALSE(Shown(Point(2, 1).EffectNode));

    // The only point of a Switch layer is learned as the left side.
    h.Tap("UiCanvas/Popup/TalentView/Close");
    Settle();
    // The first answer was used up by the first learn, so the second one needs its own.
    server->Reply("activate_talent", Json::object());
    Open("fresh", {"fresh"});
    Settle();
    ASSERT_TRUE(TapPoint(0, 0));
    h.Tap("UiCanvas/Popup/TalentFloatView/Learn");
    // The count includes the request of the first half, so the new one is at index 1.
    requests = Received(2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].parameters.at("point_index"), 0);
    EXPECT_EQ(requests[1].parameters.at("hero_id"), "fresh");
}

TEST_F(TalentViewTest, ShortagesOpenTheirDialoguesAndTheLearnIsRetriedAfterAPurchase) {
    Open("h", {"h"});
    Settle();
    // Layer 2 costs 30 stones, so 29 is one short and must stop the learn before anything is sent.
    user->GetItemByItemId(TalentStone)->itemNum = 29;
    ASSERT_TRUE(TapPoint(2, 1));
    h.Tap("UiCanvas/Popup/TalentFloatView/Learn");
    Settle();
    EXPECT_FALSE(TipOf());
    ASSERT_TRUE(ui.Manager().CheckUiExistInStack("CommonDialogue"));
    auto dialogue = UiViewParam::ParamAs<CommonDialogueViewParam>(ui.Screen("CommonDialogue")->LastParam);
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->Title, "Short");
    EXPECT_EQ(dialogue->Contents, "Too few stones");
    EXPECT_EQ(dialogue->Button0Contents, "Store");
    EXPECT_TRUE(dialogue->ShowCloseBtn);
    EXPECT_TRUE(sent.empty()) << "nothing is sent";

    // The dialogue is closed first, so that the point beneath it can be tapped again.
    h.Tap(ui.ClosePath("CommonDialogue"));
    // Exactly the price is enough for the stones. With those in order, the food is the next thing
    // found to be short.
    user->GetItemByItemId(TalentStone)->itemNum = 30;
    Food() = 2;
    ASSERT_TRUE(TapPoint(2, 1));
    h.Tap("UiCanvas/Popup/TalentFloatView/Learn");
    Settle();
    ASSERT_TRUE(ui.Manager().CheckUiExistInStack("NotEnoughResourcesForFoodOrIronView"));
    auto food = UiViewParam::ParamAs<NotEnoughResourcesForFoodOrIronViewParam>(
        ui.Screen("NotEnoughResourcesForFoodOrIronView")->LastParam);
    ASSERT_TRUE(food);
    EXPECT_EQ(food->ResourceEnum, PlayerResourceEnum::Food);
    // The value is the shortfall and not the price: the layer costs 5 food and 2 are held, so 3
    // are missing.
    EXPECT_EQ(food->NeedValue, 3);
    EXPECT_TRUE(sent.empty());

    // The purchase: the learn is tried again RetrySeconds later, with the tip long gone.
    Food() = 5;
    server->Reply("activate_talent", Json::object());
    // Calls what the pop-up would run after a purchase. The tip is already closed by then, so the
    // retry must not depend on it being open.
    food->AfterBuyAction(std::any());
    // At 0.4 of the 0.5 seconds nothing may have been sent yet. The 0.2 seconds added below bring
    // the total to 0.6, past the delay.
    h.StepSeconds(RetrySeconds - 0.1);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(TipOf());
    h.StepSeconds(0.2);
    // Compares the whole list, so a second learn sent by the same retry would fail here too.
    EXPECT_EQ(sent, std::vector<std::string>{"activate_talent"});
    EXPECT_EQ(user->GetHeroDataByGuid("h")->Talent(), "0112");
    // The 5 food bought cover the price of 5 exactly, which shows that the retry charges the full
    // cost once.
    EXPECT_EQ(Food(), 0);
}

TEST_F(TalentViewTest, TheStoreRouteSelectsTheMallPageAndTheWeeklyTab) {
    // A mall reduced to the one page the route needs. The component must be somewhere under the
    // screen's root, where the route can find it.
    h.Content().Put(
        std::string(ScreenRegistry::Find(MallView::Name)->path),
        TemplateOf(ScreenRoot(MallView::Name, Json::object(),
                              Json::array({Node("Cycle", Json::array({{{"type", "CyclePackagePage"}}}))}))));
    Open("h", {"h"});
    Settle();
    // With no stones the learn ends in the shortage dialogue, whose first button carries the route
    // to the store.
    user->GetItemByItemId(TalentStone)->itemNum = 0;
    ASSERT_TRUE(TapPoint(2, 1));
    h.Tap("UiCanvas/Popup/TalentFloatView/Learn");
    Settle();
    auto dialogue = UiViewParam::ParamAs<CommonDialogueViewParam>(ui.Screen("CommonDialogue")->LastParam);
    ASSERT_TRUE(dialogue && dialogue->Button0CallBack);
    dialogue->Button0CallBack();
    ASSERT_TRUE(h.RunUntil([&] { return ui.Manager().CheckUiExistInStack(MallView::Name); }, 30));
    // The mall being in the stack does not yet mean its page and tab are selected; these frames
    // let the route finish.
    h.StepFrames(3);
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack(TalentView::Name)) << "the Popup screens are closed";
    auto* mall = UiLayer::GetUiNode(MallView::Name)->GetComponent<MallView>();
    EXPECT_EQ(mall->ModelView().CurrentItemType, MallPage::CyclePackage);
    EXPECT_EQ(UiLayer::GetUiNode(MallView::Name)->GetComponentInChildren<CyclePackagePage>()->CyclePackageType(), "1");
}

TEST_F(TalentViewTest, TheStoreRouteGivesUpWhenTheMallOrItsCyclePackagePageNeverAppears) {
    testsupport::LogCapture log;
    // No template for the mall has been stored at this point, so the screen cannot open and the
    // route has to end by its time limit.
    TalentItemTipView::GotoStore(2);
    h.StepFrames(3);
    // The limit runs on real time and not on frames. The frames before it let the route start
    // waiting, and those after it let the route notice that the time is up.
    h.AdvanceRealTime(TalentItemTipView::StoreRouteTimeout + 1);
    h.StepFrames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the mall did not open"));

    // A mall without the cycle-package page: its page is selected, then the route gives up on the tab.
    h.Content().Put(std::string(ScreenRegistry::Find(MallView::Name)->path),
                    TemplateOf(ScreenRoot(MallView::Name, Json::object(), Json::array())));
    TalentItemTipView::GotoStore(2);
    ASSERT_TRUE(h.RunUntil([&] { return ui.Manager().CheckUiExistInStack(MallView::Name); }, 30));
    h.StepFrames(2);
    // The same log is used for both halves, so this makes sure the second warning is absent until
    // the limit has passed.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "cycle-package page did not appear"));
    h.AdvanceRealTime(TalentItemTipView::StoreRouteTimeout + 1);
    h.StepFrames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cycle-package page did not appear"));
}

// Goes through the pop-up twice, first with too few gems and then with exactly enough, and resets
// the second time.
TEST_F(TalentViewTest, TheResetPopupShowsWhatEachWayCostsAndResets) {
    server->Reply("reset_hero_talent", Json::object());
    Open("h", {"h"});
    Settle();
    // Leaves the 4 bought gems, one fewer than the price of 5.
    user->ChannelGem->Free = 0;
    h.Tap("UiCanvas/Popup/TalentView/Reset");
    Settle();
    TalentResetPopupView& popup = *Screen()->ResetPopup.Get();
    ASSERT_TRUE(popup.GetNode()->ActiveInHierarchy());
    // "h" has learned 10 + 20 stones: 5 gems at the rate 7, 4 held.
    EXPECT_EQ(popup.NoteText->text, "Back 30 (50%)");
    // 30 stones at the rate 7 are about 4.29 gems, so the price is rounded up to 5.
    EXPECT_EQ(popup.GemPriceText->text, "5");
    EXPECT_EQ(popup.GemPriceText->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(popup.GemResetButton->interactable);
    // The needed number stands first, the held one second: one reset item is required and the
    // player has none.
    EXPECT_EQ(popup.ResetItemText->text, "1/0");
    EXPECT_EQ(popup.ResetItemText->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(popup.ItemResetButton->interactable);

    h.Tap("UiCanvas/Popup/TalentView/ResetPopup/Close");
    Settle();
    EXPECT_FALSE(popup.GetNode()->ActiveSelf());
    // 1 free and 4 bought gems make exactly 5, so the price counts as covered. The pop-up takes
    // its figures when it is opened, which is why it is closed and opened again around this
    // change.
    user->ChannelGem->Free = 1;
    h.Tap("UiCanvas/Popup/TalentView/Reset");
    Settle();
    EXPECT_TRUE(popup.GemResetButton->interactable);
    EXPECT_EQ(popup.GemPriceText->color, (engine::Color{0, 1, 0, 1}));
    h.Tap("UiCanvas/Popup/TalentView/ResetPopup/Gem");
    Settle();
    EXPECT_FALSE(popup.GetNode()->ActiveSelf());
    const auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "reset_hero_talent");
    // 1 tells the server that the reset is paid for with gems and not with the reset item.
    EXPECT_EQ(requests[0].parameters.at("cost_type"), 1);
    // The hero is cleared on the player's side as well, one 2 for each of the four layers, and the
    // redraw follows from that.
    EXPECT_EQ(user->GetHeroDataByGuid("h")->Talent(), "2222");
    EXPECT_FALSE(Screen()->ResetButton->interactable) << "redrawn: nothing learned any more";
}

TEST_F(TalentViewTest, TheSoftReloadClearsTheScreensStatics) {
    // The screen has to be opened first, because drawing the tree is what sets the sprite getters
    // that the reload must clear.
    Open("h", {"h", "w"});
    Settle();
    // Set to something other than -1, or the check after the reset would pass without any reset.
    TalentItem::ActivateJustHappenLayer = 2;
    ASSERT_TRUE(TalentItem::IconSpriteGetter && TalentItem::BackgroundSpriteGetter && TalentPath::SpriteGetter);
    // Runs the resets as the soft reload finds them, by registered name, so a type that is not
    // registered fails here as well.
    for (const char* name : {"TalentItem", "TalentPath", "TalentView"}) {
        const auto reset = StaticResetRegistry::Find(name);
        ASSERT_TRUE(reset) << name;
        reset();
    }
    EXPECT_EQ(TalentItem::ActivateJustHappenLayer, -1);
    EXPECT_FALSE(TalentItem::IconSpriteGetter);
    EXPECT_FALSE(TalentItem::BackgroundSpriteGetter);
    EXPECT_FALSE(TalentPath::SpriteGetter);
    EXPECT_TRUE(TalentView::HeroId.empty());
    // The model has no entry of its own in the names above; its list is cleared through
    // TalentView's reset.
    EXPECT_TRUE(TalentModelView::TalentAvailableHeroIdList.empty());
}

}  // namespace
}  // namespace growth_tests
