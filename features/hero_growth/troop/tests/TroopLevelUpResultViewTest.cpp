// The troop level-up result on a template built in code, over the loopback game server and the response
// routing, timed on the manual clock: the consumed cards, the troop effect, the close control, the values
// once both the animation and the reply are in, the attribute rows, the skip control and a refusal.

#include "features/hero_growth/troop/TroopLevelUpResultView.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/hero_growth/growth/EatHeroCardEffect.h"
#include "features/hero_growth/troop/TroopUtil.h"
#include "features/hero_growth/growth/tests/GrowthScreenFixture.h"
#include "player/TroopData.h"
#include "ui/cards/TroopMVOBase.h"
#include "ui/params/HeroGrowthParams.h"

namespace growth_tests {
namespace troop_level_up_result_view_test {

namespace {

using testsupport::PlayerDesignData;
using Ids = std::vector<std::string>;
using Fault = testsupport::GameServer::Fault;
using FaultKind = testsupport::GameServer::FaultKind;

// The same shape serves for the player's stored troops and for the troop in the server's reply, so
// a test states before and after alike.
Json Troop(const std::string& id, const std::string& baseId, int32_t level, int32_t exp = 0) {
    return Json{{"id", id}, {"base_id", baseId}, {"level", level}, {"exp", exp}};
}

// Each child node is paired with an entry in fields that points at it by path. A reference with
// "#engine::Text" resolves to that component on the node, one without a suffix to the node itself,
// so the node name and the reference text must stay in step.
std::string ScreenTemplate() {
    Json fields = Json::object();
    Json children = Json::array();
    const Json text = GrowthScreenFixture::Components({"engine::Text"});
    for (const char* name : {"CurrentLevel", "ChangeLevel", "ChangeExp", "ExpSliderText", "LevelKeyText", "MaxLevelText"}) {
        children.push_back(GrowthScreenFixture::Node(name, text));
        fields[name] = GrowthScreenFixture::RefTo(std::string(name) + "#engine::Text");
    }
    for (const char* name : {"EffectContent", "InfoPanel", "EatTroopContent", "TroopEffect", "CloseNode"}) {
        children.push_back(GrowthScreenFixture::Node(name));
        fields[name] = GrowthScreenFixture::RefTo(name);
    }
    children.push_back(GrowthScreenFixture::Node("ExpSlider", GrowthScreenFixture::Components({"engine::Slider"})));
    fields["ExpSlider"] = GrowthScreenFixture::RefTo("ExpSlider#engine::Slider");
    // The node is called "Skip" while the field is SkipProcessButton; the skip test taps it by the
    // node's path, so renaming it here breaks that tap.
    children.push_back(GrowthScreenFixture::Node(
        "Skip", GrowthScreenFixture::Components({"engine::Image", "engine::Button"}), Json::array(), 0, -300));
    fields["SkipProcessButton"] = GrowthScreenFixture::RefTo("Skip#engine::Button");
    Json rows = Json::array();
    // The order of this list fixes the indices the tests use: AttrChanges[0] is attack, [1]
    // defence, [2] health. The texts are children of their row, hence the "/Before" and "/After"
    // paths.
    for (const char* name : {"Attack", "Defence", "Health"}) {
        const std::string row = std::string("Attr") + name;
        children.push_back(GrowthScreenFixture::Node(
            row, Json::array(), Json::array({GrowthScreenFixture::Node("Before", text), GrowthScreenFixture::Node("After", text)})));
        rows.push_back({{"AttrNode", GrowthScreenFixture::RefTo(row)},
                        {"AttrBeforeNumber", GrowthScreenFixture::RefTo(row + "/Before#engine::Text")},
                        {"AttrAfterNumber", GrowthScreenFixture::RefTo(row + "/After#engine::Text")}});
    }
    fields["AttrChanges"] = rows;
    Json groups = Json::array();
    // Two groups, so that the skip test can see that each one in the list reaches full alpha and
    // not just the first.
    for (const char* name : {"Fade0", "Fade1"}) {
        children.push_back(GrowthScreenFixture::Node(name, GrowthScreenFixture::Components({"engine::CanvasGroup"})));
        groups.push_back(GrowthScreenFixture::RefTo(std::string(name) + "#engine::CanvasGroup"));
    }
    fields["CanvasGroup"] = groups;
    return GrowthScreenFixture::TemplateOf(GrowthScreenFixture::ScreenRoot(TroopLevelUpResultView::Name, fields, children));
}

// "fire" (3 stars, element 1) with the copies "fire2"; every level's bar is 100 experience, each consumed troop
// costs 4 food, the highest level is 30. Attack grows 10 per level, defence stays 5.
class TroopLevelUpResultViewTest : public GrowthScreenFixture {
protected:
    // Design rows go in before data.Load(), and the player whose troops refer to them comes after
    // it. The templates are stored last, still ahead of any Open.
    void SetUp() override {
        GrowthScreenFixture::SetUp();
        Gds::Troop& section = data.TroopSection();
        section.LevelupCostMaxTroop = 3;
        // The table is indexed by level, so 31 entries are needed for index 30, the highest level,
        // to exist.
        Array2Of<int32_t> levels(31);
        for (auto& level : levels) level = std::vector<int32_t>{100, 4, 10};
        section._levelupData.insert_or_assign("3", levels);
        Json attack = Json::array(), defence = Json::array();
        // Index equals level here too: attack is 30 at level 3 and 50 at level 5, the numbers the
        // first test reads back as "+30%" and "+50%". Defence is flat, which gives a row whose
        // value does not change.
        for (int level = 0; level <= 30; ++level) {
            attack.push_back(level * 10);
            defence.push_back(5);
        }
        // There is no "health" entry on purpose of the third attribute row, which must then stay
        // hidden.
        data.Add("TroopAttributes",
                 Json{{"id", "attr_t"}, {"name", ""}, {"attr", {{"attack", attack}, {"defence", defence}}},
                      {"attr_show", Json::object()}});
        Json fire = PlayerDesignData::TroopRow("fire", 3, 1);
        fire["attributes"] = "attr_t";
        data.Add("Troop", fire);
        Json fire2 = PlayerDesignData::TroopRow("fire2", 3, 1);
        fire2["attributes"] = "attr_t";
        data.Add("Troop", fire2);
        data.Load();
        Json troops = Json::object();
        // "t" is the troop being levelled and starts part way into level 3, with 40 of 100
        // experience; "f1" and "f2" are the ones to consume.
        for (const Json& troop : {Troop("t", "fire", 3, 40), Troop("f1", "fire2", 1), Troop("f2", "fire2", 1)})
            troops[troop["id"].get<std::string>()] = troop;
        // 100 food covers both consumed troops, which cost 2 * 4 = 8; the refusal test sets it to
        // 0 to fall short.
        UsePlayer(Json{{"id", "p1"}, {"update_time", 1000}, {"food", 100}, {"troops", troops}});

        // The template is stored under the path the screen registry holds for this view, so the
        // view must already be registered when SetUp reaches this line.
        h.Content().Put(std::string(ScreenRegistry::Find(TroopLevelUpResultView::Name)->path), ScreenTemplate());
        h.Content().Put(TroopLevelUpResultView::CardFlashPath,
                        TemplateOf(Node("Flash", Json::array({{{"type", "EatHeroCardEffect"},
                                                               {"fields", {{"Content", RefTo("Content")}}}}}),
                                        Json::array({Node("Content")}))));
        h.Content().Put(TroopLevelUpResultView::TroopEffectPath, TemplateOf(Node("TroopEffect")));
        h.Content().Put(TroopLevelUpResultView::ResultEffectPath, TemplateOf(Node("ResultEffect")));
        h.Content().Put(HeroConsumeItem::TroopTemplatePath,
                        TemplateOf(Node("Consumed", Components({"HeroConsumeItem"}))));
    }

    // Set expected before calling this, since Played compares the card count with it. The checks
    // are EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    TroopLevelUpResultView& Open(Ids consumed) {
        ui.Manager().ShowUi(TroopLevelUpResultView::Name,
                            std::shared_ptr<UiViewParam>(std::make_shared<TroopLevelUpResultViewParam>(
                                ViewType::TroopLevelUp, "t", std::move(consumed), nullptr)));
        EXPECT_TRUE(h.RunUntil([&] { return View() != nullptr; }, 30));
        EXPECT_TRUE(h.RunUntil([&] { return Played(); }, 30));
        return *View();
    }
    // Looks the view up by path on each call, so it gives null while the screen is not there and
    // the new view after a reopening.
    TroopLevelUpResultView* View() {
        engine::Node* node = Find(std::string("UiCanvas/Normal/") + TroopLevelUpResultView::Name);
        return node ? node->GetComponent<TroopLevelUpResultView>() : nullptr;
    }
    // The first drawing has instantiated the cards (or the list is empty) and the routine runs.
    bool Played() { return View() && View()->EatTroopContent->ChildCount() == expected; }
    bool Shown(size_t card) { return View()->EatTroopContent->Child(card)->ActiveSelf(); }
    // Counts direct children that are active and whose name begins with the given text. A count of
    // 0 therefore also fits an instance that exists but is switched off.
    size_t Effects(const std::string& name) {
        size_t count = 0;
        engine::Node* effects = View()->TroopEffect.Get();
        for (size_t i = 0; effects && i < effects->ChildCount(); ++i)
            count += effects->Child(i)->Name().starts_with(name) && effects->Child(i)->ActiveSelf() ? 1 : 0;
        return count;
    }
    // Reads the node's own flag, not its parents', and treats an empty reference as inactive.
    bool Active(const engine::NodeRef& node) { return node.Get() && node->ActiveSelf(); }
    std::string Text(const engine::Ref<engine::Text>& text) { return text->text; }

    // Number of cards the opened screen should hold; each test that opens it sets this to the
    // length of its consumed list.
    size_t expected = 0;
};

TEST_F(TroopLevelUpResultViewTest, CardsEffectAndCloseFollowTheirTimesAndTheValuesWaitForTheReply) {
    // The reply is held back so that the animation can end first; the fault has to be in place
    // before Open, which leads to the command being sent.
    server->AddFault(Fault(FaultKind::Hold, 1, "troop_level_up"));
    server->Reply("troop_level_up", Json{{"troop", Troop("t", "fire", 5, 10)}});
    expected = 2;
    TroopLevelUpResultView& view = Open({"f1", "f2"});
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    // The steps stop just short of each limit and then go just past it: 0.04 is under 0.05, and
    // 0.04 + 0.011 = 0.051 is over. This pins the time without landing on the exact boundary.
    h.Step(0.04);
    EXPECT_FALSE(Shown(1)) << "0.05 s between two cards";
    h.Step(0.011);
    EXPECT_TRUE(Shown(1));
    // The pause also follows the last card, so this step uses it up before the 1.4 s begin: 1.39
    // is too early, 1.401 is enough.
    h.Step(0.051);
    h.Step(1.39);
    EXPECT_EQ(Effects("TroopEffect"), 0u);
    h.Step(0.011);
    EXPECT_EQ(Effects("TroopEffect"), 1u) << "1.4 s after the last card";
    h.Step(1.99);
    EXPECT_FALSE(Active(view.CloseNode));
    h.Step(0.011);
    EXPECT_TRUE(Active(view.CloseNode)) << "2 s after the troop effect";
    // A few spare frames show that the values are really waiting for the reply and are not just a
    // frame late.
    h.StepFrames(5);
    EXPECT_FALSE(Active(view.InfoPanel)) << "no values before the reply";

    ASSERT_EQ(Received(1).size(), 1u);
    server->ReleaseHeld();
    ASSERT_TRUE(Until([&] { return Active(view.InfoPanel); }));
    EXPECT_EQ(Text(view.CurrentLevel), "5");
    EXPECT_EQ(Text(view.ChangeLevel), "(+2)");
    EXPECT_EQ(Text(view.ChangeExp), "(+170)") << "(100 - 40) + 100 + 10";
    EXPECT_EQ(Text(view.ExpSliderText), "(10/100)");
    EXPECT_FALSE(view.MaxLevelText->GetNode()->ActiveSelf());
    // Before is the value at level 3 and after the one at level 5. The after text is green when
    // the value rose and takes the other colour when it stayed, as defence does.
    EXPECT_EQ(Text(view.AttrChanges[0].AttrBeforeNumber), "+30%");
    EXPECT_EQ(Text(view.AttrChanges[0].AttrAfterNumber), "<color=#50DF64> +50%</color>");
    EXPECT_EQ(Text(view.AttrChanges[1].AttrAfterNumber), "<color=#F6DEB8> +5%</color>");
    EXPECT_FALSE(Active(view.AttrChanges[2].AttrNode)) << "a kind the troop lacks stays hidden";
    // The result effect takes the place of the troop effect once the values appear.
    EXPECT_EQ(Effects("ResultEffect"), 1u);
    EXPECT_EQ(Effects("TroopEffect"), 0u);
    EXPECT_EQ(steps, (std::vector<TutorialStepEventEnum>{TutorialStepEventEnum::LeveledUpOpen}));
}

TEST_F(TroopLevelUpResultViewTest, AnEarlyReplyWaitsForTheAnimationAndTheSkipShowsEverythingAtOnce) {
    // Level 30 is the highest, so the bar must read "MAX" and be full although the reply carries 0
    // experience.
    server->Reply("troop_level_up", Json{{"troop", Troop("t", "fire", 30, 0)}});
    expected = 1;
    TroopLevelUpResultView& view = Open({"f1"});
    // The button appears only with the reply, so the tap below has to wait for it.
    ASSERT_TRUE(Until([&] { return view.SkipProcessButton->GetNode()->ActiveSelf(); })) << "shown with the reply";
    EXPECT_FALSE(Active(view.InfoPanel)) << "the animation is not over";
    h.Tap(std::string("UiCanvas/Normal/") + TroopLevelUpResultView::Name + "/Skip");
    h.StepFrames(2);
    ASSERT_TRUE(Active(view.InfoPanel));
    EXPECT_TRUE(Active(view.CloseNode));
    EXPECT_FLOAT_EQ(view.CanvasGroup[0]->alpha, 1.0f);
    EXPECT_FLOAT_EQ(view.CanvasGroup[1]->alpha, 1.0f);
    EXPECT_EQ(Text(view.ExpSliderText), "MAX");
    EXPECT_FLOAT_EQ(view.ExpSlider->Value(), 1.0f);
    EXPECT_TRUE(view.MaxLevelText->GetNode()->ActiveSelf());
    EXPECT_FALSE(view.EatTroopContent->ActiveSelf());

    // The TroopLevelUp tutorial step is looked for after the screen is closed; the first test,
    // which leaves it open, sees only LeveledUpOpen.
    ui.Manager().ClearUi(UiLayerEnum::Normal);
    h.StepFrames(2);
    EXPECT_EQ(steps.back(), TutorialStepEventEnum::TroopLevelUp);
}

TEST_F(TroopLevelUpResultViewTest, HidingMidAnimationLeavesNoEffectAndARefusalClosesWithoutValues) {
    server->AddFault(Fault(FaultKind::Hold, 1, "troop_level_up"));
    expected = 1;
    TroopLevelUpResultView& view = Open({"f1"});
    // With one card the troop effect is due at 0.05 + 1.4 = 1.45 s and the close control at 3.45
    // s, so 1.5 s falls between the two.
    h.StepSeconds(1.5);
    ASSERT_EQ(Effects("TroopEffect"), 1u);
    // Taken before the screen is cleared, because View() may find nothing afterwards. Reading it
    // two frames later relies on the node outliving the hiding.
    engine::Node* effects = view.TroopEffect.Get();
    ui.Manager().ClearUi(UiLayerEnum::Normal);
    h.StepFrames(2);
    EXPECT_EQ(effects->ChildCount(), 0u) << "no effect instance is left behind";

    // One consumed troop costs 4 food, so with none left the command is refused with code 101.
    user->Food = 0;
    TroopLevelUpResultView& again = Open({"f2"});
    EXPECT_EQ(failures.back().code, 101);
    // Past the whole run for one card, 0.05 + 1.4 + 2 = 3.45 s.
    h.StepSeconds(3.6);
    EXPECT_TRUE(Active(again.CloseNode)) << "a refused command still plays to the end";
    EXPECT_FALSE(Active(again.InfoPanel));
}

// Calls the calculations directly on the player's troops, without opening the screen.
TEST_F(TroopLevelUpResultViewTest, TheExperienceRulesCapAtTheHighestLevelAndSumThePicks) {
    TroopMVOBase target;
    target.UpdateFrom("t");
    // The highest level's own bar counts as well: levels 4 to 30 are 27 bars, so the limit is
    // 2760.
    EXPECT_EQ(TroopUtil::GetMaxCanGainExp(target), 60 + 27 * 100) << "the rest of level 3, then levels 4 to 30";
    std::vector<std::shared_ptr<TroopMVOBase>> picks;
    for (const char* id : {"f1", "f2"}) {
        picks.push_back(std::make_shared<TroopMVOBase>());
        picks.back()->UpdateFrom(id);
    }
    EXPECT_EQ(TroopUtil::CalculateTotalExp(target, picks), 20) << "10 for each level-1 troop";
    EXPECT_EQ(TroopUtil::CalculateTotalExp(target, {}), 0);
    // Within one level the gain is the plain difference, 90 - 40. Across levels it is the rest of
    // the old bar, the full bars of levels 4 and 5, and the new level's 5, which makes 265.
    EXPECT_EQ(TroopLevelUpResultModelView::GetChangeExp(3, 40, 3, 90, 3), 50);
    EXPECT_EQ(TroopLevelUpResultModelView::GetChangeExp(3, 40, 6, 5, 3), 60 + 200 + 5);
}

}  // namespace

}  // namespace troop_level_up_result_view_test

}  // namespace growth_tests
