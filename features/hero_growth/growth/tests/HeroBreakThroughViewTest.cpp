// The breakthrough page on a template built in code, with the real cost rows, dialogue, float tip and growth
// result screen: the preview of the breakthrough form, the warning before raised copies are consumed, the
// hand-over to the result screen and the info tip.

#include "features/hero_growth/growth/HeroBreakThroughView.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/buildings/screens/BuildingScreens.h"
#include "features/buildings/widgets/CostItemBox.h"
#include "features/hero_growth/growth/tests/CostRowTemplate.h"
#include "features/hero_growth/growth/tests/GrowthScreenFixture.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/FloatTarget.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/FloatTips.h"
#include "ui/dialogues/DialogueTypes.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace growth_tests {
namespace hero_break_through_view_test {

namespace {

using testsupport::PlayerDesignData;
// The helpers below append a child's name to this path, so it must match both the layer the page
// opens on and the name its node gets there.
constexpr const char* kPagePath = "UiCanvas/Normal/HeroBreakThroughPage";

// Builds the page as JSON in two parallel parts: each node goes into the children, and a reference
// to it goes into the fields under the name of the view's field. Text(), Marks() and PressBreak()
// look nodes up by the same names, so renaming a node here breaks the binding and the lookups
// together.
std::string PageTemplate() {
    using F = GrowthScreenFixture;
    Json fields = Json::object();
    Json children = Json::array();
    const Json text = F::Components({"engine::Text"});
    for (const char* name : {"NameText", "AfterAttack", "ChangeAttack", "AfterDefence", "ChangeDefence", "AfterHealth",
                             "ChangeHealth", "BeforeLevel", "BeforeTeamCost", "AfterLevel", "AfterTeamCost"}) {
        children.push_back(F::Node(name, text));
        // A reference is a node path, followed by "#" and a component type when the field holds a
        // component. The marks and CostItemContent leave that part out and refer to the node
        // itself.
        fields[name] = F::RefTo(std::string(name) + "#engine::Text");
    }
    // Three marks per row.
    for (const char* row : {"BeforeMaxAscension", "BeforeAscension", "AfterMaxAscension", "AfterAscension"}) {
        Json marks = Json::array();
        Json refs = Json::array();
        // The same mark names repeat under all four rows, so each reference carries the row's
        // name. The heroes in these tests reach at most ascension 2, which leaves one mark spare:
        // a count of 2 proves that the view hid the third.
        for (const char* mark : {"M0", "M1", "M2"}) {
            marks.push_back(F::Node(mark));
            refs.push_back(F::RefTo(std::string(row) + "/" + mark));
        }
        children.push_back(F::Node(row, Json::array(), marks));
        fields[row] = refs;
    }
    children.push_back(F::Node("CostItemContent"));
    fields["CostItemContent"] = F::RefTo("CostItemContent");
    children.push_back(F::Node("Info", F::Components({"engine::Image", "FloatTarget"}), Json::array(), 300, 800));
    fields["DetailFloatTarget"] = F::RefTo("Info#FloatTarget");
    // The button sits at y -600 and the info element at y 800, well apart, so a tap on one cannot
    // land on the other.
    children.push_back(F::Node("Break", F::Components({"engine::Image", "engine::Button"}), Json::array(), 0, -600));
    fields["BreakThroughBtn"] = F::RefTo("Break#engine::Button");
    return F::TemplateOf(F::ScreenRoot("HeroBreakThroughView", fields, children));
}

// Makes one hero entry of the player's data. Mind the argument order: level comes before
// ascension, so Hero("b", "breaker", 7, 2) is level 7 at ascension 2.
Json Hero(const std::string& id, const std::string& baseId, int32_t level, int32_t ascension) {
    return Json{{"id", id}, {"base_id", baseId}, {"ascension_level", ascension}, {"level", level}, {"skill_level", 1}};
}

// "breaker" (3 stars) consumes two copies of itself and becomes "broken" (4 stars, element 4), whose attack is
// 200 + level at the first ascension and 300 + level at the second; defence and health are the breaker's.
class HeroBreakThroughViewTest : public GrowthScreenFixture {
protected:
    // Order matters here: the component and screen types are registered before templates are
    // stored under their paths, and all design rows are added before data.Load() reads them. Rows
    // that a new test needs belong above that call.
    void SetUp() override {
        GrowthScreenFixture::SetUp();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterUiDialogueTypes();
        RegisterBuildingScreens();
        // The cost row class keeps static state that would outlive a test, so it is reset here and
        // again in TearDown().
        CostItemBox::ResetStaticFields();
        data.AddHeroBasics();
        data.AddHeroDisplayBasics();
        data.AddEquipmentBasics();
        // One formula row per ascension, each holding attack, defence and health. At level 7 the
        // first row gives 207, 7 and 700, and the second differs in attack alone, with 307.
        data.Add("HeroAttributes",
                 Json{{"id", "attr_broken"},
                      {"name", "broken"},
                      {"attr_formulas", Json::array({Json::array({"200 + level", "level", "100 * level"}),
                                                     Json::array({"300 + level", "level", "100 * level"})})}});
        Json breaker = PlayerDesignData::HeroRow("breaker", 3, "0");
        breaker["break_through"] = true;
        // One cost of two heroes whose base is "breaker". The hero that breaks through has that
        // same base, so the page has to leave it out when it counts the copies owned.
        breaker["break_consume_cost"] = Json::parse(R"([["c", ["h-breaker", 2]]])");
        breaker["break_after"] = "broken";
        data.Add("Hero", breaker);
        Json broken = PlayerDesignData::HeroRow("broken", 4, "0", 4);
        // Replaces the attributes the helper row came with, so that the form's attack differs from
        // the breaker's and the preview has a change to show.
        broken["attributes"] = "attr_broken";
        data.Add("Hero", broken);
        data.Add("Hero", PlayerDesignData::HeroRow("plain", 3, "0"));
        data.Load();
        // Holds the texts that the tests compare. "Breaker" is the value of a single entry, the
        // one for the hero before the breakthrough, so finding it in NameText shows whose name the
        // page displays.
        testsupport::LoadLanguage(
            {"ui_level=Lv.\nname_breaker=Breaker\nquest_over_title=Careful\n"
             "ui_break_through_attention_desc=Raised heroes will be consumed\nui_confirm=OK\n"
             "ui_cancel=Cancel\nui_hero_break_through=Breakthrough\n"
             "ui_hero_break_through_desc=A stronger form\n"});
        h.Content().Put(std::string(ScreenRegistry::Find(HeroBreakThroughView::Name)->path), PageTemplate());
        h.Content().Put(CostItemBox::Path, CostRowTemplate());
        h.Content().Put(std::string(ScreenRegistry::Find("CommonDialogue")->path),
                        dialoguetest::DialogueTemplate("CommonDialogue", "CommonDialogue"));
        AddResultScreenTemplates();
        testsupport::PutFloatTipTemplates(h);
        // The ViewHelper is in the scene before the loading-complete event is raised, and three
        // frames pass afterwards so that the components are running before a test opens the page.
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        LoadingItemBase::AllCompleteEvent.Invoke();
        h.StepFrames(3);
        // The reply is an empty object. Whatever changes in the player's heroes after a
        // breakthrough is therefore worked out on the client and not copied from the response.
        server->Reply("hero_break_through", Json::object());
    }
    void TearDown() override {
        CostItemBox::ResetStaticFields();
        GrowthScreenFixture::TearDown();
    }
    // Replaces the player with one owning these heroes. The dictionary is keyed by id, so a
    // repeated id would overwrite the earlier hero. Equipment is set up before the powers are
    // refreshed, because each refresh takes equipment into account.
    void Player(const std::vector<Json>& heroes) {
        Json dictionary = Json::object();
        for (const Json& hero : heroes) dictionary[hero["id"].get<std::string>()] = hero;
        UsePlayer(Json{{"id", "p1"}, {"update_time", 1000}, {"food", 100}, {"heroes", dictionary}});
        user->InitEquipments();
        for (const auto& [id, entry] : *user->HeroDictionary) user->RefreshHeroPowerWithEquipment(id);
    }
    // Shows the page for one hero and waits until its node is active, then runs three more frames
    // so that the drawing and the cost rows are settled. The wait is checked with EXPECT because
    // the ASSERT macros need a function that returns void.
    HeroBreakThroughView& Open(const std::string& hero) {
        ui.Manager().ShowUi(HeroBreakThroughView::Name, hero);
        EXPECT_TRUE(h.RunUntil([&] { return Page() && Page()->GetNode()->ActiveInHierarchy(); }, 30));
        h.StepFrames(3);
        return *Page();
    }
    // Looks the page up afresh on each call and gives null while its node does not exist, which
    // lets Open() poll it.
    HeroBreakThroughView* Page() {
        engine::Node* node = Find(kPagePath);
        return node ? node->GetComponent<HeroBreakThroughView>() : nullptr;
    }
    std::string Text(const std::string& name) {
        engine::Node* node = Find(std::string(kPagePath) + "/" + name);
        return node ? node->GetComponent<engine::Text>()->text : std::string("<none>");
    }
    // Counts the marks whose own active flag is set; each adds 1, so a row gives 0 to 3.
    int Marks(const std::string& row) {
        int shown = 0;
        for (engine::Node* mark : Find(std::string(kPagePath) + "/" + row)->Children()) shown += mark->ActiveSelf();
        return shown;
    }
    void PressBreak() {
        h.Tap(std::string(kPagePath) + "/Break");
        h.StepFrames(3);
    }
    bool Opened(const std::string& name) { return ui.Manager().CheckUiExistInStack(name); }
    // Finds the result screen by its node. That proves the node exists, whereas Opened() asks
    // whether a screen is in the UI stack, so a test that needs both has to check both.
    LevelUpOrAscendResultView* Result() {
        engine::Node* node = Find(std::string("UiCanvas/Normal/") + LevelUpOrAscendResultView::Name);
        return node ? node->GetComponent<LevelUpOrAscendResultView>() : nullptr;
    }
};

TEST_F(HeroBreakThroughViewTest, ThePreviewShowsTheBreakthroughFormOneAscensionLowerAtTheSameLevel) {
    struct Case {
        int32_t ascension;
        const char* beforeAttack;  // the breaker's attack now, for the change text
        const char* changeAttack;
        int beforeMarks;
        const char* beforeTeamCost;
    };
    // The form's attack at ascension 1 and level 7 is 207; the breaker's is 17 at ascension 1 and 117 at 2.
    // Ascension 1 stays 1, as the command keeps it.
    for (const Case& c : {Case{2, "117", "(+90)", 2, "2"}, Case{1, "17", "(+190)", 1, "1"}}) {
        SCOPED_TRACE(testing::Message() << "ascension " << c.ascension);
        Player({Hero("b", "breaker", 7, c.ascension), Hero("k1", "breaker", 1, 1), Hero("k2", "breaker", 1, 1)});
        HeroBreakThroughView& page = Open("b");
        EXPECT_EQ(Text("NameText"), "Breaker");
        EXPECT_EQ(page.ModelView().AfterAscension, 1);
        EXPECT_EQ(Text("AfterAttack"), "207");
        EXPECT_EQ(Text("ChangeAttack"), c.changeAttack);
        EXPECT_EQ(Text("AfterDefence"), "7");
        EXPECT_EQ(Text("ChangeDefence"), "(+0)") << "a difference of 0 is shown too";
        EXPECT_EQ(Text("ChangeHealth"), "(+0)");
        EXPECT_EQ(Text("BeforeLevel"), "Lv. 7");
        EXPECT_EQ(Text("AfterLevel"), "Lv. 7");
        EXPECT_EQ(Marks("BeforeAscension"), c.beforeMarks);
        EXPECT_EQ(Marks("BeforeMaxAscension"), 2);
        EXPECT_EQ(Marks("AfterAscension"), 1);
        EXPECT_EQ(Marks("AfterMaxAscension"), 2);
        // The team cost follows the ascension: 2 or 1 before the breakthrough, and 1 after it in
        // both cases.
        EXPECT_EQ(Text("BeforeTeamCost"), c.beforeTeamCost);
        EXPECT_EQ(Text("AfterTeamCost"), "1");
        EXPECT_EQ(page.ModelView().AfterHeroElement, ElementEnum::Blue);
        EXPECT_TRUE(page.BreakThroughBtn->interactable);
        // One row: the two copies, measured without the breaking hero.
        ASSERT_EQ(page.CostRows().size(), 1u);
        EXPECT_EQ(page.CostRows()[0]->Kind(), CostType::Hero);
        // The player owns three breakers, yet the row says 2 because "b" itself is not counted.
        // The green colour marks a cost that is met; the last part of this test expects the orange
        // one for 1 of 2.
        EXPECT_EQ(page.CostRows()[0]->OwnText->text, "<color=#3FFF68>2</color>/2");
        // Closes the page so that the next case opens it again for a newly built player.
        page.CloseMethod();
        h.StepFrames(3);
    }

    Player({Hero("b", "breaker", 7, 2), Hero("k1", "breaker", 1, 1)});
    HeroBreakThroughView& page = Open("b");
    EXPECT_FALSE(page.BreakThroughBtn->interactable) << "one copy of two";
    EXPECT_EQ(page.CostRows()[0]->OwnText->text, "<color=#FF7D55>1</color>/2");
}

// Without a form the preview is the hero itself. The step down by one ascension does not apply
// either: the hero stays at 2, its attack remains 117 and the change reads (+0).
TEST_F(HeroBreakThroughViewTest, AHeroWithoutABreakthroughFormPreviewsItselfAndCannotBreakThrough) {
    Player({Hero("p", "plain", 7, 2)});
    HeroBreakThroughView& page = Open("p");
    EXPECT_EQ(Text("AfterAttack"), "117");
    EXPECT_EQ(Text("ChangeAttack"), "(+0)");
    EXPECT_EQ(Marks("AfterAscension"), 2);
    EXPECT_FALSE(page.BreakThroughBtn->interactable);
    EXPECT_TRUE(page.CostRows().empty());
}

TEST_F(HeroBreakThroughViewTest, CopiesAtLevelOneGoStraightToTheResultScreen) {
    // Three copies are on offer for a cost of two. k1 and k2 are at level 1 and ascension 1 and
    // are taken first, so the raised k3 is spared and no warning is due.
    Player({Hero("b", "breaker", 7, 2), Hero("k1", "breaker", 1, 1), Hero("k2", "breaker", 1, 1),
            Hero("k3", "breaker", 5, 2)});
    Open("b");
    PressBreak();
    EXPECT_FALSE(Opened("CommonDialogue")) << "the least developed copies are the ones consumed";
    ASSERT_TRUE(h.RunUntil([&] { return Result() != nullptr; }, 30));
    EXPECT_EQ(Result()->ModelView().ViewType, ViewType::HeroBreakThrough);
    EXPECT_FALSE(Opened(HeroBreakThroughView::Name));
    const auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "hero_break_through");
    // The hero keeps its id and changes its base, so it is still found under "b".
    EXPECT_EQ(user->HeroDictionary->at("b")->BaseId, "broken");
    EXPECT_EQ(user->HeroDictionary->count("k3"), 1u);
}

TEST_F(HeroBreakThroughViewTest, ARaisedCopyIsConsumedOnlyAfterTheWarningIsConfirmed) {
    // The copies consumed are k1 and the level-2 k2; the same for a copy at ascension 2.
    for (const Json& raised : {Hero("k2", "breaker", 2, 1), Hero("k2", "breaker", 1, 2)}) {
        SCOPED_TRACE(raised.dump());
        Player({Hero("b", "breaker", 7, 2), Hero("k1", "breaker", 1, 1), raised});
        Open("b");
        PressBreak();
        ASSERT_TRUE(Opened("CommonDialogue"));
        EXPECT_EQ(Find("UiCanvas/Popup/CommonDialogue/Contents")->GetComponent<engine::Text>()->text,
                  "Raised heroes will be consumed");
        // Button1 cancels and Button0 confirms. Cancelling comes first, to show that the page
        // stays usable and that a second press asks again.
        h.Tap("UiCanvas/Popup/CommonDialogue/Button1");
        h.StepFrames(3);
        EXPECT_FALSE(Opened("CommonDialogue"));
        EXPECT_TRUE(Opened(HeroBreakThroughView::Name)) << "cancel keeps the page";
        EXPECT_FALSE(Opened(LevelUpOrAscendResultView::Name));

        PressBreak();
        ASSERT_TRUE(Opened("CommonDialogue"));
        h.Tap("UiCanvas/Popup/CommonDialogue/Button0");
        // The node and the stack are both checked, since a result node alone would not show that
        // the screen was opened in this pass of the loop.
        ASSERT_TRUE(h.RunUntil([&] { return Result() != nullptr && Opened(LevelUpOrAscendResultView::Name); }, 30));
        EXPECT_EQ(Result()->ModelView().ViewType, ViewType::HeroBreakThrough);
        EXPECT_FALSE(Opened(HeroBreakThroughView::Name));
        // Clears both layers so that the second pass starts without the result screen or a
        // dialogue of the first.
        ui.Manager().ClearUi(UiLayerEnum::Normal);
        ui.Manager().ClearUi(UiLayerEnum::Popup);
        h.StepFrames(3);
    }
}

TEST_F(HeroBreakThroughViewTest, TheInfoElementShowsTheBreakthroughTip) {
    Player({Hero("b", "breaker", 7, 2)});
    HeroBreakThroughView& page = Open("b");
    // The handler is set by the page, so its presence is checked before it is called directly with
    // the arguments a press would pass on.
    ASSERT_TRUE(page.DetailFloatTarget->ClickDownEvent);
    page.DetailFloatTarget->ClickDownEvent(FloatViewAlignmentType::TopMiddle, 0, 10);
    h.StepFrames(3);
    // The tip is not a child of the page, so it is looked up by its own name. The hero has no
    // copies here, which shows that the tip does not depend on the cost being met.
    engine::Node* tip = UiLayer::GetUiNode("NormalFloatView");
    ASSERT_TRUE(tip && tip->ActiveInHierarchy());
    EXPECT_EQ(tip->GetComponent<FloatView>()->Name->text, "Breakthrough");
    EXPECT_EQ(tip->GetComponent<FloatView>()->Desc->text, "A stronger form");
}

}  // namespace

}  // namespace hero_break_through_view_test

}  // namespace growth_tests
