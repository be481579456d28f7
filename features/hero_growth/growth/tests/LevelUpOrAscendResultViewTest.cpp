// The growth result screen on a template built in code, over the loopback game server and the response
// routing, timed on the manual clock: the card flashes, the growth effect, the waiting indicator, the result
// texts, the fades before the close buttons, the tutorial steps and what the close opens.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"

#include "features/hero_growth/growth/LevelUpOrAscendResultView.h"
#include "features/hero_growth/growth/tests/GrowthScreenFixture.h"
#include "features/tutorial/TutorialManager.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "platform/engine/ui/Layout.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/HeroGrowthParams.h"

namespace growth_tests {
namespace level_up_or_ascend_result_view_test {

namespace {

using testsupport::PlayerDesignData;
using Ids = std::vector<std::string>;
using Step = TutorialStepEventEnum;
using Fault = testsupport::GameServer::Fault;
using FaultKind = testsupport::GameServer::FaultKind;

// The path ends in a slash so that a child's name can be appended, as in Root + "Close"; View()
// cuts the slash off again to find the node of the screen itself.
constexpr const char* Root = "UiCanvas/Normal/LevelUpOrAscendResultView/";
// The texts are compared with these colours as a whole: green for a level or an amount that grew,
// white for a level that stayed, grey for a change of zero.
const engine::Color White{1, 1, 1, 1}, Grey{0.5f, 0.5f, 0.5f, 1}, Green{0, 1, 0, 1};

// The same shape serves the player's own heroes and the hero in a server reply. The ascension and
// skill levels are fixed at 1, so a reply built here never reports a skill gain; exp counts within
// the level, not from level 1.
Json Hero(const std::string& id, const std::string& baseId, int32_t level, int32_t exp = 0) {
    return Json{{"id", id},       {"base_id", baseId}, {"ascension_level", 1},
                {"level", level}, {"skill_level", 1},  {"exp", exp}};
}

// Star-3 heroes "red" (the ascension from 1 costs 30 food) and the experience hero "exp"; at most 3 heroes per
// level-up. Filling level n takes 100 + n experience; ascension 1 ends at level 10.
class LevelUpOrAscendResultViewTest : public GrowthScreenFixture {
protected:
    // The base SetUp runs first, as the rest builds on it. The design rows have to be added before
    // data.Load(), and the player comes after the load because the heroes refer to those rows by
    // their base ids.
    void SetUp() override {
        GrowthScreenFixture::SetUp();
        // The flag is static and outlives a test. It is cleared here and in TearDown, so a test
        // that stops early while a tutorial guides does not change how the skip button acts in the
        // next one.
        TutorialManager::IsGuiding = false;
        data.AddHeroBasics();
        data.AddHeroDisplayBasics();
        data.HeroSection().LevelupCostMaxHero = 3;
        Json red = PlayerDesignData::HeroRow("red", 3, "0");
        // The outer list holds an empty first entry and the 30 food second; the second is the one
        // paid from ascension 1 to 2, which takes the player's food from 100 to 70.
        red["ascension_levelup_cost"] = Json::parse(R"([[], [["c", ["p-food", 30]]]])");
        data.Add("Hero", red);
        data.Add("Hero", PlayerDesignData::HeroRow("exp", 3, "1"));
        // A breakthrough of this hero consumes one other "breaker" and turns the hero into
        // "broken", so its stars go from 3 to 4. The player owns exactly one spare, "copy",
        // besides the target "bk".
        Json breaker = PlayerDesignData::HeroRow("breaker", 3, "0");
        breaker["break_through"] = true;
        breaker["break_consume_cost"] = Json::parse(R"([["c", ["h-breaker", 1]]])");
        breaker["break_after"] = "broken";
        data.Add("Hero", breaker);
        data.Add("Hero", PlayerDesignData::HeroRow("broken", 4, "0"));
        data.Load();
        Json heroes = Json::object();
        // "t" stands 50 experience into level 3, "top" is at level 10 and ready to ascend, "c1"
        // and "c2" are there to be consumed. The loop keys each hero by its own id, so the ids
        // must differ.
        for (const Json& hero : {Hero("t", "red", 3, 50), Hero("top", "red", 10), Hero("c1", "exp", 1),
                                 Hero("c2", "exp", 1), Hero("bk", "breaker", 5), Hero("copy", "breaker", 1)})
            heroes[hero["id"].get<std::string>()] = hero;
        UsePlayer(Json{{"id", "p1"}, {"update_time", 1000}, {"food", 100}, {"heroes", heroes}});
        for (const auto& [id, hero] : *user->HeroDictionary) user->RefreshHeroPowerWithEquipment(id);

        const ScreenEntry* entry = ScreenRegistry::Find(LevelUpOrAscendResultView::Name);
        // This check is fatal because the next line dereferences the entry; Google Test skips the
        // test body after a fatal failure in SetUp.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->layer, UiLayerEnum::Normal);
        AddResultScreenTemplates();
        // The close after an ascension opens this page, so it needs a template of its own. The
        // other tests look for the same name in the stack to prove that it was not opened.
        ui.AddScreenTemplate("HeroDetailPage");
    }
    void TearDown() override {
        TutorialManager::IsGuiding = false;
        GrowthScreenFixture::TearDown();
    }

    // consumed names the heroes to be eaten and may be empty for growth that eats none. A record
    // stands for a growth already done: the screen then shows it and sends no request. Costs are
    // not passed through here, so a breakthrough has to call ViewHelper directly.
    void Open(ViewType type, const std::string& hero, std::optional<Ids> consumed,
              std::shared_ptr<HeroLevelUpOrAscendParam> record = nullptr) {
        ViewHelper::ShowHeroLevelUpViewAsync(type, hero, std::move(consumed), nullptr, std::nullopt, std::move(record),
                                             false, nullptr);
        // Open once the preloads are in and the first refresh has started the animation.
        ASSERT_TRUE(h.RunUntil([&] { return View() && View()->AnimationPlayed(); }));
    }
    // The node is looked up anew at each call, so the result is null before the screen opens and
    // again after it closes. Callers that poll must test it before using it.
    LevelUpOrAscendResultView* View() {
        engine::Node* node = Find(std::string(Root).substr(0, std::string(Root).size() - 1));
        return node ? node->GetComponent<LevelUpOrAscendResultView>() : nullptr;
    }
    // Counts the children whether shown or not, so a flash that is built but still waits for its
    // turn is included. Without a screen the count is 0, which is what the check after the close
    // relies on.
    size_t FlashCount() {
        engine::Node* content = View() ? View()->Content.Get() : nullptr;
        return content ? content->ChildCount() : 0;
    }
    // The index must be below FlashCount(), and the screen must be open.
    bool FlashShown(size_t i) { return View()->Content->Child(i)->ActiveSelf(); }
    bool Active(const engine::NodeRef& node) { return node.Get() && node->ActiveSelf(); }
    // Visibility is read from whether Find returns the button's node, not from the node's own
    // flag.
    bool CloseShown() { return Find(std::string(Root) + "Close") != nullptr; }
    // An active instance of the effect template under EffectContent.
    bool EffectShown(const std::string& name) {
        // The name is compared by its beginning, since an instance may carry more text after the
        // template's name. An inactive instance does not count, so an effect that was hidden again
        // reads as gone.
        engine::Node* content = View()->EffectContent.Get();
        for (size_t i = 0; content && i < content->ChildCount(); ++i)
            if (content->Child(i)->Name().starts_with(name) && content->Child(i)->ActiveSelf()) return true;
        return false;
    }
    bool GrowthEffectShown() { return EffectShown("GrowthEffect"); }
    std::string TextOf(const engine::Ref<engine::Text>& text) { return text->text; }
};

TEST_F(LevelUpOrAscendResultViewTest, ALevelUpFlashesWaitsForTheReplyAndClosesOnlyAfterTheFades) {
    // Holding the reply separates the end of the animation from the arrival of the result, which
    // is the only time the waiting indicator shows. Both the fault and the reply are set before
    // Open, because opening the screen sends the request.
    server->AddFault(Fault(FaultKind::Hold, 1, "hero_level_up"));
    server->Reply("hero_level_up", Json{{"hero", Hero("t", "red", 5, 20)}});
    Open(ViewType::HeroLevelUp, "t", Ids{"c1", "c2"});
    LevelUpOrAscendResultView& view = *View();
    // One flash is made for each consumed hero, here "c1" and "c2". The count must hold before the
    // children are read by index.
    ASSERT_EQ(FlashCount(), 2u);
    EXPECT_TRUE(FlashShown(0));
    EXPECT_FALSE(FlashShown(1));
    EXPECT_NE(view.Content->Child(0)->Find("Content"), nullptr);
    // The steps stop just short of each wait and then just past it: 0.04 + 0.011 = 0.051 s for a
    // flash, 1.39 + 0.011 = 1.401 s for the growth effect, 1.99 + 0.011 = 2.001 s for the end. A
    // longer first step would hide an effect that starts too early.
    h.Step(0.04);
    EXPECT_FALSE(FlashShown(1)) << "0.05 s between two flashes";
    h.Step(0.011);
    EXPECT_TRUE(FlashShown(1));
    h.Step(0.051);
    EXPECT_FALSE(GrowthEffectShown()) << "each flash is followed by its 0.05 s";
    h.Step(1.39);
    EXPECT_FALSE(GrowthEffectShown());
    h.Step(0.011);
    EXPECT_TRUE(GrowthEffectShown()) << "1.4 s after the last flash";
    h.Step(1.99);
    EXPECT_FALSE(Active(view.WaitForTransform));
    EXPECT_FALSE(view.AnimationFinished());
    h.Step(0.011);
    EXPECT_TRUE(view.AnimationFinished()) << "2 s after the growth effect";
    EXPECT_TRUE(Active(view.WaitForTransform)) << "the reply is held";
    // With the reply still held, more frames must change nothing: neither the result panel nor the
    // close button may appear on the strength of the finished animation alone.
    h.StepFrames(10);
    EXPECT_TRUE(Active(view.WaitForTransform));
    EXPECT_FALSE(Active(view.InfoPanel));
    EXPECT_FALSE(CloseShown());

    const auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "hero_level_up");
    // The ids arrive in the order in which they were passed to Open.
    EXPECT_EQ(requests[0].parameters.at("consume_hero_ids"), Json::array({"c1", "c2"}));
    ASSERT_EQ(server->ReleaseHeld(), 1u);
    ASSERT_TRUE(Until([&] { return Active(view.InfoPanel); }));
    EXPECT_FALSE(Active(view.WaitForTransform));
    // The reply moves the hero from level 3 to 5, hence the (+2) below.
    EXPECT_EQ(TextOf(view.CurrentLevel), "5");
    EXPECT_EQ(view.CurrentLevel->color, Green);
    EXPECT_EQ(TextOf(view.ChangeLevel), "(+2)");
    // Level 3 takes 103 and 50 of it were there, which leaves 53; level 4 takes 104; 20 lie in
    // level 5. Together 53 + 104 + 20 = 177.
    EXPECT_EQ(TextOf(view.ChangeExp), "(+177)") << "(103 - 50) + 104 + 20";
    EXPECT_EQ(TextOf(view.ExpSliderText), "(20/105)");
    EXPECT_FLOAT_EQ(view.ExpSlider->Value(), 20.0f / 105.0f);
    EXPECT_FALSE(view.MaxLevelText->GetNode()->ActiveSelf());
    EXPECT_TRUE(Active(view.LevelUpTitle));
    EXPECT_FALSE(Active(view.AscendTitle));
    EXPECT_FALSE(Active(view.AscendInfo));
    EXPECT_TRUE(EffectShown("ResultEffect"));
    EXPECT_FALSE(GrowthEffectShown()) << "the result effect replaces the growth effect";

    // Two fade groups, the second starting 0.5 s after the first; the close button after both.
    EXPECT_FALSE(CloseShown());
    // The checks at 0.9 s and at 1.1 s enclose the moment the close button appears. The step
    // HeroUpgradeAnimStop arrives together with the button, while LeveledUpOpen was already
    // reported when the result was shown.
    h.StepSeconds(0.9);
    EXPECT_FALSE(CloseShown());
    EXPECT_EQ(steps, (std::vector<Step>{Step::LeveledUpOpen}));
    h.StepSeconds(0.2);
    EXPECT_TRUE(CloseShown());
    EXPECT_EQ(steps, (std::vector<Step>{Step::LeveledUpOpen, Step::HeroUpgradeAnimStop}));
    // One more second gives the last group time to reach full alpha.
    h.StepSeconds(1);
    EXPECT_FLOAT_EQ(view.FadeGroups[1]->alpha, 1.0f);

    h.Tap(std::string(Root) + "Close");
    h.StepFrames(2);
    EXPECT_EQ(steps, (std::vector<Step>{Step::LeveledUpOpen, Step::HeroUpgradeAnimStop, Step::LevelUpConfirm}));
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack(LevelUpOrAscendResultView::Name));
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("HeroDetailPage")) << "a level-up reopens nothing";
    EXPECT_EQ(FlashCount(), 0u) << "the flashes are destroyed";
}

TEST_F(LevelUpOrAscendResultViewTest, OpenedWithItsRecordItSendsNothingAndShowsAGainWithoutALevel) {
    // A record made by hand: the same level, ascension and skill at both ends, and 80 - 50 = 30
    // experience gained. It is the case in which experience grows but no level is reached.
    auto record = std::make_shared<HeroLevelUpOrAscendParam>();
    record->HeroId = "t";
    record->StartLevel = record->EndLevel = 3;
    record->StartExp = 50;
    record->EndExp = 80;
    record->ChangeExp = 30;
    record->StartAscensionLevel = record->EndAscensionLevel = 1;
    record->StartSkillLevel = record->EndSkillLevel = 1;
    Open(ViewType::HeroLevelUp, "t", std::nullopt, record);
    LevelUpOrAscendResultView& view = *View();
    EXPECT_EQ(FlashCount(), 0u);
    // With no consumed heroes there are no flashes and none of their 0.05 s pauses. The first step
    // passes the 1.4 s wait; then 1.98 s is just short of the 2 s wait and 0.03 s more takes it to
    // 2.01 s.
    h.Step(1.41);
    h.Step(1.98);
    EXPECT_FALSE(Active(view.InfoPanel));
    h.Step(0.03);
    ASSERT_TRUE(Active(view.InfoPanel)) << "the result right after the 1.4 s and 2 s waits";
    EXPECT_FALSE(Active(view.WaitForTransform));
    EXPECT_EQ(TextOf(view.CurrentLevel), "3");
    EXPECT_EQ(view.CurrentLevel->color, White);
    EXPECT_EQ(TextOf(view.ChangeLevel), "(+0)");
    EXPECT_EQ(view.ChangeLevel->color, Grey);
    EXPECT_EQ(TextOf(view.ChangeExp), "(+30)");
    EXPECT_EQ(view.ChangeExp->color, Green);
    EXPECT_EQ(TextOf(view.SkillDesc), "Skill unchanged");
    // A few more frames would let a late request show up before both ends are checked, the
    // server's count and the messages sent.
    h.StepFrames(5);
    EXPECT_EQ(server->RequestCount(), 0u);
    EXPECT_TRUE(sent.empty());
}

TEST_F(LevelUpOrAscendResultViewTest, TheSkipButtonActsOnlyOnceTheRecordIsThereAndNoTutorialGuides) {
    server->AddFault(Fault(FaultKind::Hold, 1, "hero_level_up"));
    // The reply puts the hero at level 10 with 0 experience, so that a full bar can only come from
    // the rule for the top level and not from the ratio.
    server->Reply("hero_level_up", Json{{"hero", Hero("t", "red", 10, 0)}});
    Open(ViewType::HeroLevelUp, "t", Ids{"c1"});
    LevelUpOrAscendResultView& view = *View();
    EXPECT_FALSE(Active(engine::NodeRef(view.SkipAnimationButton->GetNode())));
    // The click handler is called directly, because a button that is not shown cannot be tapped.
    view.SkipAnimationButtonClick();
    EXPECT_FALSE(view.AnimationFinished()) << "nothing before the record";

    ASSERT_EQ(Received(1).size(), 1u);
    server->ReleaseHeld();
    ASSERT_TRUE(Until([&] { return view.ModelView().ResponseParam != nullptr; }));
    EXPECT_TRUE(view.SkipAnimationButton->GetNode()->ActiveSelf()) << "shown when the record arrives";
    EXPECT_FALSE(Active(view.InfoPanel)) << "the record alone does not cut the animation short";
    TutorialManager::IsGuiding = true;
    // The handler is called directly again, so the outcome depends on the tutorial flag alone;
    // once the flag is cleared, a real tap on the same button goes through.
    view.SkipAnimationButtonClick();
    h.StepFrames(2);
    EXPECT_FALSE(Active(view.InfoPanel)) << "not while a tutorial guides";
    TutorialManager::IsGuiding = false;
    h.Tap(std::string(Root) + "Skip");
    h.StepFrames(2);
    ASSERT_TRUE(Active(view.InfoPanel));
    EXPECT_TRUE(view.AnimationFinished());
    EXPECT_EQ(TextOf(view.ExpSliderText), "MAX") << "level 10 is the top of ascension 1";
    EXPECT_FLOAT_EQ(view.ExpSlider->Value(), 1.0f);
    EXPECT_TRUE(view.MaxLevelText->GetNode()->ActiveSelf());
}

TEST_F(LevelUpOrAscendResultViewTest, AfterAnAscensionTheCloseOpensTheHeroDetailPage) {
    // An ascension eats no heroes, so no ids are passed; its price comes from the design row of
    // "red".
    Open(ViewType::HeroAscend, "top", std::nullopt);
    LevelUpOrAscendResultView& view = *View();
    // The food and the ascension level have already changed when Open returns, well before the
    // player can close the screen.
    EXPECT_EQ(user->Food, 70) << "the screen executed the ascension";
    EXPECT_EQ(user->GetHeroDataByGuid("top")->AscensionLevel, 2);
    // The bound has to cover the whole run: the growth effect, the 2 s after it and both fades.
    ASSERT_TRUE(h.RunUntil([&] { return CloseShown(); }, 600));
    EXPECT_TRUE(Active(view.AscendTitle));
    EXPECT_TRUE(Active(view.AscendInfo));
    EXPECT_FALSE(Active(view.ExpInfo));
    // The hero went in at level 10, and the panel shows level 1 after the ascension.
    EXPECT_EQ(TextOf(view.LevelTextInAscensionPanel), "Lv.1");
    h.Tap(std::string(Root) + "Close");
    h.StepFrames(3);
    EXPECT_TRUE(ui.Manager().CheckUiExistInStack("HeroDetailPage"));
}

TEST_F(LevelUpOrAscendResultViewTest, ABreakThroughGrowsTheStarStripByTheNewForm) {
    // Both star effects have to be stored before the screen opens, under the paths the view itself
    // names.
    h.Content().Put(LevelUpOrAscendResultView::FullStarEffectPath, TemplateOf(Node("FullStar")));
    h.Content().Put(LevelUpOrAscendResultView::NewStarEffectPath, TemplateOf(Node("NewStar")));
    const GdsHero& design = RequiredRecord(GdsManager::IdHeroDictionary, "breaker");
    // Open has no parameter for a cost, so the call is made directly with the design's own cost,
    // one "breaker", which "copy" meets.
    ViewHelper::ShowHeroLevelUpViewAsync(ViewType::HeroBreakThrough, "bk", std::nullopt, design.BreakConsumeCost,
                                         std::nullopt, nullptr, false, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return View() && View()->AnimationPlayed(); }));
    LevelUpOrAscendResultView& view = *View();
    // The template's strip has no grid layout, so one is added after the animation has started and
    // before the stars are laid out. The cell width of 50 is what the later width check builds on:
    // 4 x 50 = 200.
    view.HeroTroopStarAnimation->AddComponent<engine::GridLayoutGroup>()->cellSize = {50, 50};
    EXPECT_EQ(FlashCount(), 1u) << "one flash for the consumed copy";
    EXPECT_EQ(user->GetHeroDataByGuid("copy"), nullptr);
    // The target keeps its id and changes its base id, so it is still found as "bk".
    EXPECT_EQ(user->GetHeroDataByGuid("bk")->BaseId, "broken");

    ASSERT_TRUE(h.RunUntil([&] { return CloseShown(); }, 600));
    engine::Node* strip = view.HeroTroopStarAnimation.Get();
    EXPECT_FLOAT_EQ(strip->Rect().sizeDelta.x, 200.0f) << "four cells for the 4-star form";
    std::vector<std::string> stars;
    // Inactive children are passed over. The name is cut at the first space to drop what an
    // instance adds; without a space the whole name is kept, as substr then runs to the end.
    for (engine::Node* star : strip->Children())
        if (star->ActiveSelf()) stars.push_back(star->Name().substr(0, star->Name().find(' ')));
    // The three stars the hero had come first as full stars, and the one it gained comes last with
    // its own effect.
    EXPECT_EQ(stars, (std::vector<std::string>{"FullStar", "FullStar", "FullStar", "NewStar"}));
    EXPECT_TRUE(Active(view.AscendInfo));
    // A breakthrough shares the information panel with the ascension but not the title.
    EXPECT_FALSE(Active(view.AscendTitle));
    EXPECT_EQ(TextOf(view.CurrentLevel), "5");

    h.Tap(std::string(Root) + "Close");
    h.StepFrames(2);
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("HeroDetailPage")) << "a breakthrough reopens nothing";
    size_t active = 0;
    for (engine::Node* star : strip->Children()) active += star->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 0u) << "the star effects go back to the pool";
}

TEST_F(LevelUpOrAscendResultViewTest, ARefusedLevelUpLetsThePlayerCloseInsteadOfWaitingForever) {
    // Without food the local check refuses the level-up before anything is sent, so no reply will
    // ever end the wait.
    user->Food = 0;
    Open(ViewType::HeroLevelUp, "t", Ids{"c1", "c2"});
    LevelUpOrAscendResultView& view = *View();
    EXPECT_EQ(failures, (std::vector<Failure>{{"hero_level_up", Kind::LocalCheckSuccess, 101}}));
    // The close button is there at once, while the animation is still running.
    EXPECT_TRUE(CloseShown());
    // Four seconds outlast the longest run for two heroes: 2 x 0.05 + 1.4 + 2 = 3.5 s. The
    // animation ends without the waiting indicator and without a result.
    h.StepSeconds(4);
    EXPECT_TRUE(view.AnimationFinished());
    EXPECT_FALSE(Active(view.WaitForTransform));
    EXPECT_FALSE(Active(view.InfoPanel));
    EXPECT_TRUE(sent.empty());
    h.Tap(std::string(Root) + "Close");
    h.StepFrames(2);
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack(LevelUpOrAscendResultView::Name));
}

TEST_F(LevelUpOrAscendResultViewTest, AConsumeTypeOutsideHeroTroopAndItemIsRefusedByName) {
    engine::Node* node = h.Engine().ActiveScene()->CreateRoot("Flash");
    auto* flash = node->AddComponent<EatHeroCardEffect>();
    auto* icon = node->AddComponent<HeroConsumeItem>();
    // The values 4 and 0 are outside the accepted consume types, one for each component. Both
    // calls are wrapped as functions so that the same check runs on each.
    for (auto call : {std::function<void()>([&] { flash->SetData("red", {}, static_cast<ConsumeType>(4)); }),
                      std::function<void()>([&] { icon->SetData("red", {}, static_cast<ConsumeType>(0)); })}) {
        // ADD_FAILURE does not leave the block, and an exception of another type is not caught
        // here, so it fails the test too. The parameter name shows that the type was refused and
        // not another argument.
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName, "consumeType");
        }
    }
}

}  // namespace

}  // namespace level_up_or_ascend_result_view_test

}  // namespace growth_tests
