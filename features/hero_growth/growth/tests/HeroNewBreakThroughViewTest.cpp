// The star growth page on a template built in code, over the loopback game server, the response routing and the
// manual clock: the model read from the ladder, the ceiling and the marks, the two forms of the drawing, the
// grow-star button with its effects and delayed redraw, the tree swap when a step gives a star, browsing the
// list and the return to the hero detail page.

#include "features/hero_growth/growth/HeroNewBreakThroughView.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/buildings/screens/BuildingScreens.h"
#include "features/buildings/widgets/CostItemBox.h"
#include "features/hero_growth/growth/tests/CostRowTemplate.h"
#include "features/hero_growth/growth/tests/GrowthScreenFixture.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "player/HeroData.h"
#include "startup/loading/LoadingItemBase.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/GrowthPageParams.h"
#include "ui/params/HeroParams.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace growth_tests {
namespace hero_new_break_through_view_test {

namespace {

using testsupport::PlayerDesignData;
using Ids = std::vector<std::string>;
// At() puts this path in front of every child it looks up, and the taps use it too, so it must
// match the layer and the name under which the page is opened.
constexpr const char* kPagePath = "UiCanvas/Normal/HeroNewBreakThroughView";

// Three trees of two, three and four marks; three star rows of six slots; three attribute texts per column.
std::string PageTemplate() {
    using F = GrowthScreenFixture;
    // Nodes and field references are filled side by side: a node whose name or path differs from
    // its reference would leave the view's field unbound.
    Json fields = Json::object();
    Json children = Json::array();
    const Json text = F::Components({"engine::Text"});
    // Adds numbered text nodes and binds them as one list, so texts("AddAttrtext", 3) yields
    // AddAttrtext0 to AddAttrtext2. The spelling with a small "t" is the field's own, and the
    // tests have to use it as well.
    auto texts = [&](const std::string& name, int count) {
        Json refs = Json::array();
        for (int i = 0; i < count; ++i) {
            const std::string child = name + std::to_string(i);
            children.push_back(F::Node(child, text));
            refs.push_back(F::RefTo(child + "#engine::Text"));
        }
        fields[name] = refs;
    };
    texts("CurrentAttrText", 3);
    texts("AddAttrtext", 3);
    texts("AfterAttrText", 3);
    for (const char* name : {"HeroName", "GrowStarTimes", "CurrentStarGrowStarTimes", "AfterStarGrowStarTimes"}) {
        children.push_back(F::Node(name, text));
        fields[name] = F::RefTo(std::string(name) + "#engine::Text");
    }
    for (const char* name : {"GetMaxGrowStar", "ShowRealm", "ItemShowNode", "CostItemContent", "WaitForContent",
                             "AfterStar", "HeroGrowStarAnimator"}) {
        children.push_back(F::Node(name));
        fields[name] = F::RefTo(name);
    }
    for (const char* name : {"HeroNameBg", "HeroNatureImage", "Realm"}) {
        children.push_back(F::Node(name, F::Components({"engine::Image"})));
        fields[name] = F::RefTo(std::string(name) + "#engine::Image");
    }
    Json quality = Json::array();
    Json qualityRefs = Json::array();
    // The frames are indexed by stars minus one: four stars show Q3 and two stars show Q1.
    for (int i = 0; i < 7; ++i) {
        quality.push_back(F::Node("Q" + std::to_string(i)));
        qualityRefs.push_back(F::RefTo("StarQuality/Q" + std::to_string(i)));
    }
    children.push_back(F::Node("StarQuality", Json::array(), quality));
    fields["StarQuality"] = qualityRefs;
    Json trees = Json::array();
    for (int tree = 0; tree < 3; ++tree) {
        const std::string name = "Tree" + std::to_string(tree);
        Json marks = Json::array();
        Json markRefs = Json::array();
        // Tree 0 gets two marks, tree 1 three and tree 2 four, one for each step up to the next
        // whole star. In tree 1 these are the steps to 41, 42 and 50.
        for (int mark = 0; mark < tree + 2; ++mark) {
            const std::string m = "M" + std::to_string(mark);
            // Each mark has three children that are switched separately: the lit image, the idle
            // marker on the next step, and the flash after a step. More than one can be on at
            // once, which is why Marks() may give two letters for a mark.
            marks.push_back(
                F::Node(m, Json::array(), Json::array({F::Node("Image"), F::Node("Idle"), F::Node("Flash")})));
            // The mark names repeat in every tree, so the references are full paths from the
            // page's root.
            const std::string at = name + "/" + m + "/";
            markRefs.push_back({{"Image", F::RefTo(at + "Image")},
                                {"IdleEffect", F::RefTo(at + "Idle")},
                                {"FlashEffect", F::RefTo(at + "Flash")}});
        }
        children.push_back(F::Node(name, F::Components({"engine::CanvasGroup"}), marks));
        trees.push_back({{"Star", F::RefTo(name + "#engine::CanvasGroup")}, {"StarShow", markRefs}});
    }
    fields["StarTrees"] = trees;
    for (const char* row : {"HeroStarLists", "CurrentStarList", "AfterStarList"}) {
        Json slots = Json::array();
        Json refs = Json::array();
        // A slot and its filled star are separate nodes. The slot tells that the star can be
        // reached and the filled child that the hero has it. Six slots are more than any hero here
        // needs, so the rows also prove that the spare ones are hidden.
        for (int i = 0; i < 6; ++i) {
            const std::string slot = "S" + std::to_string(i);
            slots.push_back(F::Node(slot, Json::array(), Json::array({F::Node("Filled")})));
            refs.push_back({{"StarNode", F::RefTo(std::string(row) + "/" + slot)},
                            {"StarImage", F::RefTo(std::string(row) + "/" + slot + "/Filled")}});
        }
        children.push_back(F::Node(row, Json::array(), slots));
        fields[row] = refs;
    }
    Json groups = Json::array();
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Attr" + std::to_string(i);
        children.push_back(F::Node(name, F::Components({"engine::CanvasGroup"})));
        groups.push_back(F::RefTo(name + "#engine::CanvasGroup"));
    }
    fields["AttrCanvasGroup"] = groups;
    const Json button = F::Components({"engine::Image", "engine::Button"});
    // The four buttons stand 300 apart, at x -450, -150, 150 and 450, so that a tap on one does
    // not fall on its neighbour.
    float x = -450;
    for (const char* name : {"BreakThroughButton", "LeftButton", "RightButton", "ReturnButton"}) {
        children.push_back(F::Node(name, button, Json::array(), x, 800));
        fields[name] = F::RefTo(std::string(name) + "#engine::Button");
        x += 300;
    }
    return F::TemplateOf(F::ScreenRoot(HeroNewBreakThroughView::Name, fields, children));
}

// Leaves "grow_star" out when the value is 0, so such a hero stands for one that has not taken a
// step. The page must then take the starting value from the hero's own stars, 40 for a four-star
// hero.
Json Hero(const std::string& id, const std::string& baseId, int32_t growStar = 0) {
    Json hero{{"id", id}, {"base_id", baseId}, {"ascension_level", 1}, {"level", 1}, {"skill_level", 1}};
    if (growStar != 0) hero["grow_star"] = growStar;
    return hero;
}

// Marks 40, 50 and 60; ceilings 50, 53 and 53 for 3, 4 and 5 stars; every step of element 3 costs 10 food;
// star growth opens at player level 10. Bonuses (attack, defence, health) by value: 3 stars 40: 2, 41: 3,
// 42: 4, 50: 10, 20, 30 (each the same in all three unless listed); 4 stars 41: 5, 42: 6, 50: 7, 51: 8;
// 5 stars 51: 1, 2, 3,
// 52: 4, 6, 8, 53: 5, 7, 9.
class HeroNewBreakThroughViewTest : public GrowthScreenFixture {
protected:
    // Types are registered first, then the design rows are added and loaded, then the templates
    // are stored, and last the ViewHelper and the loading event start the UI. No reply for the
    // grow-star command is set here; the tests that expect a request set it themselves.
    void SetUp() override {
        GrowthScreenFixture::SetUp();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterBuildingScreens();
        // The cost row class keeps static state between tests, hence the reset on both sides of
        // each test.
        CostItemBox::ResetStaticFields();
        data.AddHeroBasics();
        data.AddHeroDisplayBasics();
        data.AddEquipmentBasics();
        // The ceilings and the bonuses are keyed by the hero's own stars, while the step costs are
        // keyed by its element. A bonus is the total at that value and not an increase, so the
        // page has to subtract the current one from the next.
        data.Add("GrowStar", Json::parse(R"({"id": "0", "name": "grow", "decomposition_rules": {},
            "ascent_ceiling": {"3": "50", "4": "53", "5": "53"},
            "ascent_rules": {"3": {"31": [["c", ["p-food", 10]]], "40": [["c", ["p-food", 10]]],
                                   "41": [["c", ["p-food", 10]]], "42": [["c", ["p-food", 10]]],
                                   "50": [["c", ["p-food", 10]]], "51": [["c", ["p-food", 10]]],
                                   "52": [["c", ["p-food", 10]]], "53": [["c", ["p-food", 10]]]}},
            "ascent_attr_3": {"0": {"40": [2, 2, 2], "41": [3, 3, 3], "42": [4, 4, 4], "50": [10, 20, 30]}},
            "ascent_attr_4": {"0": {"41": [5, 5, 5], "42": [6, 6, 6], "50": [7, 7, 7], "51": [8, 8, 8]}},
            "ascent_attr_5": {"0": {"51": [1, 2, 3], "52": [4, 6, 8], "53": [5, 7, 9]}},
            "unlock_cost": [["b", ["p-level", 10, -1]]], "block_star_rules": [], "grow_star_mark": [40, 50, 60]})"));
        data.Add("Hero", PlayerDesignData::HeroRow("two", 2, "0"));
        data.Add("Hero", PlayerDesignData::HeroRow("three", 3, "0"));
        data.Add("Hero", PlayerDesignData::HeroRow("four", 4, "0"));
        data.Add("Hero", PlayerDesignData::HeroRow("five", 5, "0"));
        // A hero with enough stars but of another type than the rest, needed to show that the
        // arrows skip it for its type and not for its stars.
        data.Add("Hero", PlayerDesignData::HeroRow("trainer", 3, "1"));
        data.Load();
        testsupport::LoadLanguage({"name_three=Three\n"});
        h.Content().Put(std::string(ScreenRegistry::Find(HeroNewBreakThroughView::Name)->path), PageTemplate());
        // This page takes its cost rows from BreakthroughPath, so the row template is stored there
        // and not under the general path.
        h.Content().Put(CostItemBox::BreakthroughPath, CostRowTemplate());
        // The return button opens the detail page, so a template for it has to exist.
        ui.AddScreenTemplate("HeroDetailPage");
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        LoadingItemBase::AllCompleteEvent.Invoke();
        h.StepFrames(3);
    }
    void TearDown() override {
        CostItemBox::ResetStaticFields();
        GrowthScreenFixture::TearDown();
    }
    // The default level of 10 is exactly the one at which star growth opens; passing 9 closes it.
    // Food starts at 100, enough for ten steps at 10 each.
    void Player(const std::vector<Json>& heroes, int32_t level = 10) {
        Json dictionary = Json::object();
        for (const Json& hero : heroes) dictionary[hero["id"].get<std::string>()] = hero;
        UsePlayer(Json{{"id", "p1"}, {"level", level}, {"update_time", 1000}, {"food", 100}, {"heroes", dictionary}});
        user->InitEquipments();
        // Comes after InitEquipments() because the refresh takes equipment into account.
        for (const auto& [id, entry] : *user->HeroDictionary) user->RefreshHeroPowerWithEquipment(id);
    }
    // Accepts either a plain hero id, which opens the page without a list, or the result of
    // List(), which also gives the arrows something to browse.
    HeroNewBreakThroughView& Open(const std::any& param) {
        ui.Manager().ShowUi(HeroNewBreakThroughView::Name, param);
        EXPECT_TRUE(h.RunUntil([&] { return Page() && Page()->GetNode()->ActiveInHierarchy(); }, 30));
        h.StepFrames(3);
        return *Page();
    }
    // The pointer is converted to its base type before it goes into std::any. An any gives its
    // content back only for the exact type stored, so a pointer to BreakThroughParam would not be
    // found by code that asks for the base type.
    static std::any List(Ids ids, const std::string& current) {
        return std::shared_ptr<UiViewParam>(std::make_shared<BreakThroughParam>(std::move(ids), current));
    }
    HeroNewBreakThroughView* Page() {
        engine::Node* node = Find(kPagePath);
        return node ? node->GetComponent<HeroNewBreakThroughView>() : nullptr;
    }
    engine::Node* At(const std::string& path) { return Find(std::string(kPagePath) + "/" + path); }
    // Reads the node's own active flag and not that of its parents. A missing node counts as
    // hidden, so a check for false also passes for a misspelled name.
    bool Shown(const std::string& path) {
        engine::Node* node = At(path);
        return node && node->ActiveSelf();
    }
    std::string Text(const std::string& name) {
        engine::Node* node = At(name);
        return node ? node->GetComponent<engine::Text>()->text : std::string("<none>");
    }
    // The slots and filled stars of a row as "slots/filled".
    std::string Row(const std::string& row) {
        int slots = 0, filled = 0;
        for (engine::Node* slot : At(row)->Children()) {
            if (!slot->ActiveSelf()) continue;
            ++slots;
            filled += slot->Find("Filled")->ActiveSelf();
        }
        return std::to_string(slots) + "/" + std::to_string(filled);
    }
    // The marks of a tree: "I" idle, "L" lit, "F" flashing, "." none of them, in mark order.
    std::string Marks(int tree) {
        std::string marks;
        for (engine::Node* mark : At("Tree" + std::to_string(tree))->Children()) {
            std::string state;
            if (mark->Find("Flash")->ActiveSelf()) state += "F";
            if (mark->Find("Idle")->ActiveSelf()) state += "I";
            if (mark->Find("Image")->ActiveSelf()) state += "L";
            marks += state.empty() ? "." : state;
            marks += " ";
        }
        return marks;
    }
    float Alpha(int tree) { return At("Tree" + std::to_string(tree))->GetComponent<engine::CanvasGroup>()->alpha; }
    bool Interactable() { return Page()->BreakThroughButton->interactable; }
    bool Opened(const std::string& name) { return ui.Manager().CheckUiExistInStack(name); }
};

TEST_F(HeroNewBreakThroughViewTest, AnUnsetGrowStarOfAFourStarHeroReadsAsFortyWithTheFirstStepNext) {
    Player({Hero("f", "four")});
    HeroNewBreakThroughView& page = Open(std::string("f"));
    // The reference stays valid while the page is open and follows its redraws, so tests may read
    // it again after a step or after SetData().
    const HeroNewBreakThroughModelView& model = page.ModelView();
    EXPECT_EQ(model.NextStar, 41);
    EXPECT_EQ(model.HeroGrowStarTimes, 0);
    // The six steps are 41, 42, 50, 51, 52 and 53. They run across the whole star at 50, because
    // the ceiling lies beyond it.
    EXPECT_EQ(model.HeroGrowStarMaxTimes, 6) << "40 to the ceiling 53";
    EXPECT_FALSE(model.IsStarChange);
    EXPECT_FALSE(model.GetMaxGrowStar);
    EXPECT_EQ(page.StarTreeIndex(), 1);
    EXPECT_TRUE(Shown("Tree1"));
    EXPECT_FALSE(Shown("Tree0"));
    EXPECT_FALSE(Shown("Tree2"));
    EXPECT_EQ(Marks(1), "I . . ");
    EXPECT_FALSE(Shown("CurrentStarGrowStarTimes")) << "no step taken yet";
    EXPECT_FALSE(Shown("GrowStarTimes"));
    EXPECT_TRUE(Shown("AfterStarGrowStarTimes"));
    EXPECT_EQ(Text("AfterStarGrowStarTimes"), "+1");
    // Four stars now and a fifth to gain at 50.
    EXPECT_EQ(Row("CurrentStarList"), "5/4");
    EXPECT_EQ(Row("AfterStarList"), "5/4");
    // The four-star bonuses start at 41, so nothing is taken off the 5 for the current value.
    EXPECT_EQ(Text("AddAttrtext0"), "(+5)");
    // Compared with the current text and not with a fixed number, so the check holds whatever the
    // hero's base attack is.
    EXPECT_EQ(Text("AfterAttrText0"), std::to_string(std::stoi(Text("CurrentAttrText0")) + 5));
    EXPECT_TRUE(Shown("ItemShowNode"));
    EXPECT_FALSE(Shown("GetMaxGrowStar"));
    EXPECT_TRUE(Interactable());
    EXPECT_FALSE(Shown("LeftButton")) << "opened without a list";
    EXPECT_FALSE(Shown("RightButton"));
    EXPECT_TRUE(Shown("StarQuality/Q3")) << "the frame of four stars";
    ASSERT_EQ(page.CostRows().size(), 1u);
    EXPECT_EQ(page.CostRows()[0]->Kind(), CostType::Resource);
}

TEST_F(HeroNewBreakThroughViewTest, AThreeStarHeroStepsToItsCeilingAndTheFifthStar) {
    server->Reply("hero_grow_star", Json::object());
    // At 42 the three-star hero already shows four stars, having passed 40. Its next step is 50,
    // which is both a whole star and the ceiling for three stars.
    Player({Hero("t", "three", 42)});
    HeroNewBreakThroughView& page = Open(std::string("t"));
    const HeroNewBreakThroughModelView& model = page.ModelView();
    EXPECT_EQ(model.NextStar, 50);
    EXPECT_TRUE(model.IsStarChange);
    // Steps are counted from the last whole star: 41 and 42 make 2, and with 50 the maximum is 3.
    EXPECT_EQ(model.HeroGrowStarTimes, 2);
    EXPECT_EQ(model.HeroGrowStarMaxTimes, 3);
    EXPECT_EQ(Row("CurrentStarList"), "5/4");
    EXPECT_EQ(Row("HeroStarLists"), "5/4");
    EXPECT_EQ(Text("CurrentStarGrowStarTimes"), "+2");
    EXPECT_TRUE(Shown("CurrentStarGrowStarTimes"));
    EXPECT_EQ(Row("AfterStarList"), "5/5");
    EXPECT_FALSE(Shown("AfterStarGrowStarTimes"));
    EXPECT_EQ(page.StarTreeIndex(), 1);
    EXPECT_EQ(Marks(1), "L L I ");
    // For the defence column the bonus is 20 at 50 and 4 at 42, which leaves 16.
    EXPECT_EQ(Text("AddAttrtext1"), "(+16)") << "the bonus at 50 less the bonus at 42";

    h.Tap(std::string(kPagePath) + "/BreakThroughButton");
    const auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "hero_grow_star");
    EXPECT_EQ(requests[0].parameters.at("hero_id"), "t");
    EXPECT_EQ(requests[0].parameters.at("next_star"), 50);
    // The reply was an empty object, so the new value comes from the command and not from the
    // server's answer.
    EXPECT_EQ(user->HeroDictionary->at("t")->GrowStar, 50);
    // The button is locked from the tap on, so that no second step is sent while the effects run
    // and the old step is still drawn.
    EXPECT_FALSE(Interactable());

    // The flash shows on the frame after the success; the mark is lit 0.75 s after it.
    ASSERT_TRUE(h.RunUntil([&] { return Marks(1) == "L L FI "; }, 5));
    EXPECT_FALSE(Shown("HeroGrowStarAnimator"));
    // 0.65 s is just short of the 0.75 s at which the mark is lit, and the next 0.15 s brings the
    // clock to about 0.8 s, past that moment but before the redraw at 1 s. Changing either delay
    // of the page means choosing these times anew.
    h.StepSeconds(0.65);
    EXPECT_EQ(Marks(1), "L L FI ");
    h.StepSeconds(0.15);
    EXPECT_EQ(Marks(1), "L L FL ");
    EXPECT_TRUE(Shown("HeroGrowStarAnimator"));
    EXPECT_FALSE(Shown("GetMaxGrowStar")) << "the page still shows the step";
    ASSERT_TRUE(h.RunUntil([&] { return page.ModelView().GetMaxGrowStar; }, 20)) << "redrawn 1 s after the success";

    // Redrawn at the ceiling: 50 is a whole star, so the tree walked to it is shown fully lit.
    EXPECT_TRUE(page.ModelView().GetMaxGrowStar);
    // No step is left beyond 50, so the count to the ceiling is 0, and the "+n" texts checked
    // below are hidden with it.
    EXPECT_EQ(page.ModelView().HeroGrowStarMaxTimes, 0);
    EXPECT_TRUE(Shown("GetMaxGrowStar"));
    EXPECT_TRUE(Shown("Tree1"));
    EXPECT_FALSE(Shown("Tree2"));
    EXPECT_EQ(Marks(1), "L L L ");
    EXPECT_FALSE(Shown("GrowStarTimes"));
    EXPECT_FALSE(Shown("CurrentStarGrowStarTimes"));
    EXPECT_FALSE(Shown("AfterStarGrowStarTimes"));
    EXPECT_FALSE(Shown("ItemShowNode"));
    EXPECT_FALSE(Shown("AfterStar"));
    EXPECT_FALSE(Shown("AddAttrtext0"));
    EXPECT_EQ(Row("CurrentStarList"), "5/5");
    EXPECT_FALSE(Interactable());
    // Gives any fade time to finish: the tree stays the same at the ceiling and must end fully
    // visible.
    h.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Alpha(1), 1.0f);
}

TEST_F(HeroNewBreakThroughViewTest, AFiveStarHeroBelowAndAtItsCeiling) {
    Player({Hero("a", "five", 51), Hero("c", "five", 53)});
    HeroNewBreakThroughView& page = Open(std::string("a"));
    const HeroNewBreakThroughModelView& model = page.ModelView();
    EXPECT_EQ(model.NextStar, 52);
    EXPECT_EQ(model.HeroGrowStarTimes, 1);
    EXPECT_EQ(model.HeroGrowStarMaxTimes, 3);
    EXPECT_FALSE(model.IsStarChange);
    for (const char* row : {"HeroStarLists", "CurrentStarList", "AfterStarList"}) EXPECT_EQ(Row(row), "5/5") << row;
    // The first mark is the step to 51 already taken, the second the next one to 52.
    EXPECT_EQ(Marks(2), "L I . . ");
    EXPECT_EQ(Text("AfterStarGrowStarTimes"), "+2");
    // The three columns have different bonuses on purpose, so that a mix-up would show: 4 - 1, 6 -
    // 2 and 8 - 3 give 3, 4 and 5.
    EXPECT_EQ(Text("AddAttrtext0"), "(+3)") << "the bonus at 52 less the bonus at 51";
    EXPECT_EQ(Text("AddAttrtext1"), "(+4)");
    EXPECT_EQ(Text("AddAttrtext2"), "(+5)");

    // Gives the open page another hero without closing it, so everything drawn for the first one
    // has to be replaced.
    page.SetData(std::string("c"));
    h.StepFrames(3);
    EXPECT_TRUE(model.GetMaxGrowStar);
    EXPECT_TRUE(Shown("GetMaxGrowStar"));
    // Unlike the ceiling at 50, 53 is not a whole star, so the three steps since 50 still appear
    // as "+3". The fourth mark stays dark because the ceiling ends the climb before it.
    EXPECT_EQ(Text("GrowStarTimes"), "+3");
    EXPECT_EQ(Text("CurrentStarGrowStarTimes"), "+3");
    EXPECT_TRUE(Shown("CurrentStarGrowStarTimes"));
    EXPECT_EQ(Marks(2), "L L L . ");
    EXPECT_FALSE(Shown("ItemShowNode"));
    EXPECT_FALSE(Interactable());
}

TEST_F(HeroNewBreakThroughViewTest, AStepThatGivesAStarFadesTheOldTreeOutAndTheNewTreeIn) {
    server->Reply("hero_grow_star", Json::object());
    // The step from 42 goes to 50, as for the three-star hero, but the ceiling of four stars is
    // 53. The climb goes on at 51, and this is what brings in the next tree.
    Player({Hero("f", "four", 42)});
    HeroNewBreakThroughView& page = Open(std::string("f"));
    EXPECT_EQ(Marks(1), "L L I ");
    h.Tap(std::string(kPagePath) + "/BreakThroughButton");
    ASSERT_EQ(Received(1).size(), 1u);
    // The model moves to the next step at the redraw, before the trees are swapped, so this moment
    // marks the start of the fade.
    ASSERT_TRUE(h.RunUntil([&] { return page.ModelView().NextStar == 51; }, 90)) << "redrawn";
    EXPECT_EQ(page.StarTreeIndex(), 1) << "the old tree stays while it fades";
    // The waits follow the 0.3 s fade: at about 0.15 s the old tree is half faded, and at about
    // 0.35 s it is hidden and the new one has begun to appear.
    h.StepSeconds(0.15);
    EXPECT_LT(Alpha(1), 1.0f);
    EXPECT_GT(Alpha(1), 0.0f);
    h.StepSeconds(0.2);
    EXPECT_FALSE(Shown("Tree1")) << "hidden after the wait of 0.3 s";
    EXPECT_TRUE(Shown("Tree2"));
    EXPECT_EQ(page.StarTreeIndex(), 2);
    EXPECT_EQ(Marks(2), "I . . . ") << "the idle marker on the new tree's first mark";
    EXPECT_LT(Alpha(2), 1.0f);
    // The new tree needs its own time to fade in; afterwards it is fully opaque and the button
    // works again.
    h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Alpha(2), 1.0f);
    EXPECT_TRUE(Interactable());
}

TEST_F(HeroNewBreakThroughViewTest, TheArrowsBrowseOnlyOrdinaryHeroesOfThreeStarsOrMore) {
    // "two" has too few stars and "trainer" is of another type, and they stand before and between
    // the others, so the indices of the browsable list differ from those of the list passed in.
    Player({Hero("low", "two"), Hero("t", "three"), Hero("e", "trainer"), Hero("f", "four"), Hero("v", "five")});
    const Ids list{"low", "t", "e", "f", "v"};
    HeroNewBreakThroughView& page = Open(List(list, "t"));
    EXPECT_EQ(page.Browsable(), (Ids{"t", "f", "v"}));
    // The index counts in the filtered list: "t" is second in the list passed in but first among
    // the browsable heroes.
    EXPECT_EQ(page.Index(), 0);
    EXPECT_FALSE(Shown("LeftButton")) << "the first browsable hero";
    EXPECT_TRUE(Shown("RightButton"));
    h.Tap(std::string(kPagePath) + "/RightButton");
    h.StepFrames(3);
    EXPECT_EQ(page.ModelView().HeroId(), "f");
    EXPECT_TRUE(Shown("LeftButton"));
    EXPECT_TRUE(Shown("RightButton"));
    h.Tap(std::string(kPagePath) + "/RightButton");
    h.StepFrames(3);
    EXPECT_EQ(page.ModelView().HeroId(), "v");
    EXPECT_FALSE(Shown("RightButton")) << "the last browsable hero";

    h.Tap(std::string(kPagePath) + "/ReturnButton");
    h.StepFrames(3);
    EXPECT_FALSE(Opened(HeroNewBreakThroughView::Name));
    ASSERT_TRUE(Opened("HeroDetailPage"));
    // The detail page gets back the whole list, with the heroes the arrows skip, along with the
    // hero shown last and not the one the page was opened with.
    auto record = UiViewParam::ParamAs<HeroDetailPageViewIps>(ui.Screen("HeroDetailPage")->LastParam);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->HeroList, list);
    EXPECT_EQ(record->HeroId, "v");

    // A hero that is not browsable leaves the page without arrows.
    HeroNewBreakThroughView& again = Open(List(list, "e"));
    EXPECT_EQ(again.Index(), -1);
    EXPECT_FALSE(Shown("LeftButton"));
    EXPECT_FALSE(Shown("RightButton"));
}

TEST_F(HeroNewBreakThroughViewTest, AHeroOfAnotherStarShowsItsOwnStarsWithoutAStep) {
    // Not offered by the detail page; opened all the same it neither fails nor offers a step.
    Player({Hero("low", "two")});
    HeroNewBreakThroughView& page = Open(std::string("low"));
    // The ladder has no ceiling for two stars. The page treats this like a hero at its ceiling, so
    // the button is closed and the row shows just the hero's own stars.
    EXPECT_TRUE(page.ModelView().GetMaxGrowStar);
    EXPECT_FALSE(Interactable());
    EXPECT_EQ(Row("CurrentStarList"), "2/2");
    EXPECT_TRUE(Shown("StarQuality/Q1"));
}

TEST_F(HeroNewBreakThroughViewTest, ARefusedStepGivesTheButtonAndArrowsBackAndAClosedLevelSendsNothing) {
    Player({Hero("t", "three", 41), Hero("f", "four")});
    HeroNewBreakThroughView& page = Open(List({"t", "f"}, "t"));
    ASSERT_TRUE(Interactable());
    // Changing the food behind the page's back is what lets the tap reach the command with a cost
    // that can no longer be paid.
    user->Food = 0;  // the page follows no notices: the button stays open until the command's own check
    h.Tap(std::string(kPagePath) + "/BreakThroughButton");
    h.StepFrames(2);
    // The refusal comes from the command's local check, which is why the server has counted no
    // request further down and the hero's value is still 41.
    EXPECT_EQ(failures, (std::vector<Failure>{{"hero_grow_star", Kind::LocalCheckSuccess, 233}}));
    EXPECT_TRUE(Interactable());
    // The hero is the first of two, so the right arrow is the one that must return after the
    // refusal.
    EXPECT_TRUE(Shown("RightButton"));
    EXPECT_EQ(user->HeroDictionary->at("t")->GrowStar, 41);
    EXPECT_EQ(server->RequestCount(), 0u);

    // The new player has 100 food again and a level of 9, so the level is the one thing that can
    // stop the step now.
    Player({Hero("t", "three", 41)}, 9);
    // The page has to be given its hero again to read the new player's level.
    page.SetData(std::string("t"));
    h.StepFrames(3);
    EXPECT_FALSE(page.ModelView().IsGrowStarLevel);
    // Drops the failure recorded in the first half; without this the check for no failures below
    // could not pass.
    Clear();
    h.Tap(std::string(kPagePath) + "/BreakThroughButton");
    h.StepFrames(2);
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(successes.empty()) << "below the opening level the button does nothing";
}

}  // namespace

}  // namespace hero_new_break_through_view_test

}  // namespace growth_tests
