/*
 * Builds skill results, either by casting or by hand, plays them through SkillPlayProgress and
 * compares the lines a ViewEventRecorder collects with the expected ones. The tests cover the
 * order in which results are shown, when the caster's mana spend appears, which effects are
 * skipped or rejected at construction, and how a playback ends. A recorder is created after the
 * cast and before Start, so the expected lines come from the playback alone. Playbacks also meet
 * in the static registry of BattleViewEventListener, which several tests inspect and the fixture
 * resets after each one.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/SkillCommands.h"
#include "battle/model/skills/SkillTargets.h"
#include "battle/model/units/Troop.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/presentation/SkillPlayProgress.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "gamedata/skills/GdsMinion.h"
#include "testsupport/LogCapture.h"
#include "testsupport/SkillRows.h"

using namespace presentationtest;

namespace {

using Lines = std::vector<std::string>;
using testsupport::skillrows::ChangeAttr;
using testsupport::skillrows::EffectRow;

class SkillPlayProgressTest : public PresentationFixture {
protected:
    using R = std::shared_ptr<ActionResult>;

    // The effect rows go in before the base set-up, so whatever the base builds already finds
    // them.
    void SetUp() override {
        AddHeroSkillEffects();
        PresentationFixture::SetUp();
    }
    // Both classes keep static state that outlives a test object; without these resets, a playback
    // still registered at the end of one test would be seen by the next.
    void TearDown() override {
        BattleViewEventListener::ResetStaticFields();
        SkillPlayProgress::ResetStaticFields();
        PresentationFixture::TearDown();
    }

    // The payload's type has to suit the result type, for example int32_t with Turns or ManaChange
    // with Mana. Nothing here checks the pairing.
    static R Result(const std::shared_ptr<BattleUnit>& unit, ActionResultPayload payload, ActionResultType type) {
        return std::make_shared<ActionResult>(unit, std::move(payload), type, true);
    }
    // Each effect built here targets enemy 0 only, with one show flag to match that one target. A
    // test that needs an effect without targets clears AllTargets afterwards.
    static std::shared_ptr<TargetEffectResult> Effect(const std::shared_ptr<NewAttackResult>& owner, const char* id,
                                                      std::vector<R> results, bool triggered = false) {
        auto effect = std::make_shared<TargetEffectResult>(owner);
        effect->TargetEffectItemId = id;
        effect->ActionResults = ActionResultList(results.begin(), results.end());
        effect->Targets = std::make_shared<SkillTargets>();
        effect->Targets->AllTargets = {EnemyAt(0)};
        effect->Targets->IsShowEffect = {true};
        effect->IsTriggered = triggered;
        return effect;
    }
};

TEST_F(SkillPlayProgressTest, ASkillWithoutVisualEffectsIsShownWholeBeforeStartReturns) {
    auto result = Cast(0);
    ASSERT_TRUE(result && result->TargetEffectResult);
    ViewEventRecorder recorder(UnitNames());
    testsupport::LogCapture log;
    auto playback = std::make_shared<SkillPlayProgress>(result, nullptr);
    EXPECT_EQ(playback->Id.size(), 36u);
    playback->Start(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "nothing is left unplayed";

    EXPECT_TRUE(playback->IsFinish);
    EXPECT_FALSE(BattleViewEventListener::SkillPlayProgresses().contains(playback->Id)) << "an ended playback leaves";
    // The spend is shown as a negative change of the whole mana bar: a maximum of 100 would give
    // "Mana hero0 -100".
    const auto full = std::to_string(-HeroAt(0)->MaxMana());
    // The caster's mana first, then the effect on its three targets checked out once: each hit played once.
    EXPECT_EQ(recorder.Take(),
              (Lines{"Mana hero0 " + full, "ManaFull hero0", "Hp enemy0 -40", "Harm enemy0 -40 None HealthChange",
                     "Hp enemy1 -40", "Harm enemy1 -40 None HealthChange", "Hp enemy2 -40",
                     "Harm enemy2 -40 None HealthChange"}));
}

TEST_F(SkillPlayProgressTest, OnlyAUnitCasterThatIsNoMinionShowsItsManaSpent) {
    auto skill = Cast(0);
    struct Case {
        const char* what;
        std::shared_ptr<Attacker> attacker;
        bool costMana;
        bool spends;
    };
    GdsMinion gds;
    gds.Id = "minion_1";
    gds.HpRate = 5000;
    auto minion = std::make_shared<Minion>(*HeroAt(0), gds, nullptr);
    const std::vector<Case> cases = {
        {"a hero with costMana", HeroAt(0), true, true},
        {"a hero without", HeroAt(0), false, false},
        {"a minion", minion, true, false},
        {"no caster", nullptr, true, false},
    };
    for (const Case& c : cases) {
        // Each case works on its own copy, so replacing the attacker does not alter the cast
        // result that the next case starts from.
        auto result = std::make_shared<NewAttackResult>(*skill);
        result->Attacker = c.attacker;
        ViewEventRecorder recorder(UnitNames());
        auto playback = std::make_shared<SkillPlayProgress>(result, nullptr);
        playback->Start(c.costMana);
        const Lines lines = recorder.Take();
        // Stops the test before lines.front() is called on an empty list.
        ASSERT_FALSE(lines.empty()) << c.what;
        // rfind with position 0 can match only at the start, so this is a prefix test. The
        // trailing space keeps "ManaFull hero0" from counting as a spend. Looking at the first
        // line is enough because the spend precedes the hits.
        EXPECT_EQ(lines.front().rfind("Mana ", 0) == 0, c.spends) << c.what;
        EXPECT_TRUE(playback->IsFinish) << c.what;
    }
}

TEST_F(SkillPlayProgressTest, ResultsAreGroupedByKindAndPlayedInTheCheckoutOrder) {
    auto hero = HeroAt(0);
    auto enemy = EnemyAt(0);
    auto result = std::make_shared<NewAttackResult>();
    result->Attacker = hero;
    // A triggered effect listed first joins effect 0; the effect after it is effect 0 itself.
    result->TargetEffectResult.emplace();
    // Although listed first, its "Turns enemy0 4" is expected after the next effect's "Mana enemy0
    // 5", which shows that the kind of result decides the order and not the position in the list.
    result->TargetEffectResult->push_back(
        Effect(result, "effect_hero_red", {Result(enemy, int32_t{4}, ActionResultType::Turns)}, true));
    // The kinds are deliberately out of play order: Buff comes first here but is expected after
    // health, pawn and mana. WeakPointRefresh and BoardRefresh add no line to the expected list,
    // and the null buff data is shown as "none".
    result->TargetEffectResult->push_back(Effect(
        result, "effect_hero_red",
        {Result(enemy, std::shared_ptr<BuffChangeData>(), ActionResultType::Buff),
         Result(enemy, int32_t{3}, ActionResultType::WeakPointRefresh),
         Result(enemy, ManaChange{0, 5, false}, ActionResultType::Mana),
         Result(nullptr, std::vector<int32_t>{8}, ActionResultType::RefreshPawnState),
         Result(enemy, HealthChange{AttackResultEnum::Hit, 100, 90, -10, ElementEnum::Red}, ActionResultType::Health),
         Result(nullptr, std::monostate{}, ActionResultType::BoardRefresh),
         Result(enemy, std::monostate{}, ActionResultType::Ghost)}));
    // Effects without results or targets take no index.
    result->TargetEffectResult->push_back(Effect(result, "no_such_effect", {}));
    // This id would throw if it were looked up, so a successful construction proves that the
    // effect was passed over.
    auto untargeted = Effect(result, "no_such_effect", {Result(enemy, int32_t{1}, ActionResultType::Turns)});
    untargeted->Targets->AllTargets.clear();
    result->TargetEffectResult->push_back(untargeted);
    result->TriggerTalentResult =
        ActionResultList{Result(enemy, GdsTalentSkillType::Jinx, ActionResultType::TriggerTalent)};
    result->ManaActionResults = ActionResultList{Result(hero, ManaChange{0, 7, false}, ActionResultType::Mana)};
    // The health change from 90 to 80 must leave no line at the end, while the Taunt beside it
    // must.
    result->NormalAttackResults = ActionResultList{
        Result(enemy, HealthChange{AttackResultEnum::Hit, 90, 80, -10, ElementEnum::Red}, ActionResultType::Health),
        Result(enemy, std::monostate{}, ActionResultType::Taunt)};

    ViewEventRecorder recorder(UnitNames());
    auto playback = std::make_shared<SkillPlayProgress>(result, nullptr);
    EXPECT_TRUE(GateView::ActivePawnBoardMask()) << "a board refresh raises the mask at construction";
    // With false no mana spend is shown, so the single "Mana hero0" line can come only from
    // ManaActionResults.
    playback->Start(false);
    EXPECT_TRUE(playback->IsFinish);
    EXPECT_EQ(recorder.Take(),
              (Lines{// health, pawn, mana, turns (the triggered effect's), buff; the talent
                     "Hp enemy0 -10", "Harm enemy0 -10 Red Hit", "Harm enemy0 0 None Ghost", "RefreshPawn 8",
                     "Mana enemy0 5", "Turns enemy0 4", "Buffed enemy0 none", "Talent enemy0 talent_jinx",
                     // the end: the result's mana, then its normal results but health
                     "Mana hero0 7", "Harm enemy0 0 None Taunt"}));
}

TEST_F(SkillPlayProgressTest, AnEffectWithTemplatesWaitsForItsCopiesAndAForcedEndMakesNoLateCopy) {
    auto result = Cast(1);
    // Loads under this prefix stay pending until Unhold, which keeps the playback waiting for its
    // effect copies.
    h.Hold("BattleEffect/");
    ViewEventRecorder recorder(UnitNames());
    auto playback = std::make_shared<SkillPlayProgress>(result, nullptr);
    playback->Start(true);
    h.StepFrames(3);
    EXPECT_FALSE(playback->IsFinish);
    const auto& registry = BattleViewEventListener::SkillPlayProgresses();
    ASSERT_TRUE(registry.contains(playback->Id));
    EXPECT_EQ(registry.get(playback->Id)->get(), playback.get());
    // Take also empties the recorder, so the check at the end of the test sees only what came
    // after this point.
    EXPECT_EQ(recorder.Take().size(), 2u) << "only the mana spend; the hits wait for the effect's checkout";

    // End leaves a playback with an unplayed effect running, whereas ForceEnd finishes it
    // regardless.
    playback->End();
    EXPECT_FALSE(playback->IsFinish) << "the effect has not played its phase";
    playback->ForceEnd();
    EXPECT_TRUE(playback->IsFinish);
    EXPECT_TRUE(registry.contains(playback->Id)) << "the queue's reset empties the registry, not the forced end";
    // The loads complete after the forced end: no copy is made and nothing is applied.
    h.Content().Put("BattleEffect/Prefabs/Blue", R"({"format": "template/1", "root": {"name": "Blue"}})");
    // The template is in place before the loads are released, so the absence of a copy is due to
    // the forced end and not to missing content.
    h.Unhold("BattleEffect/");
    h.StepFrames(3);
    EXPECT_EQ(playback->LiveCopyCount(), 0u);
    EXPECT_TRUE(playback->PlayedEffectPathList().empty());
    for (engine::Node* root : scene->RootNodes()) EXPECT_NE(root->Name(), "Blue");
    EXPECT_TRUE(recorder.Take().empty()) << "a forced end applies nothing";
}

TEST_F(SkillPlayProgressTest, AnEffectMissingFromTheTableFailsAtConstruction) {
    auto result = std::make_shared<NewAttackResult>();
    result->TargetEffectResult.emplace();
    result->TargetEffectResult->push_back(
        Effect(result, "no_such_effect", {Result(EnemyAt(0), int32_t{1}, ActionResultType::Turns)}));
    // The lookup happens in the constructor, so Start is never reached. The effect has both a
    // result and a target; lacking either, it would be skipped instead.
    EXPECT_THROW(SkillPlayProgress(result, nullptr), KeyNotFoundException);
}

}  // namespace

// Covers the lifetime of a playback whose last owner disappears while its own Start is still
// running.
TEST_F(SkillPlayProgressTest, APlaybackOwnedOnlyByTheRegistrySurvivesItsOwnEnd) {
    auto result = Cast(0);
    ViewEventRecorder recorder(UnitNames());
    auto owned = std::make_shared<SkillPlayProgress>(result, nullptr);
    const std::weak_ptr<SkillPlayProgress> watch = owned;
    // The raw pointer is needed because owned is empty after the move. It must not be used once
    // Start has returned, as the object is gone by then.
    SkillPlayProgress* playback = owned.get();
    BattleViewEventListener::SkillPlayProgresses().insert_or_assign(playback->Id, std::move(owned));
    // The end erases the registry's entry, the last owner; Start still writes to the playback after it.
    playback->Start(false);
    EXPECT_TRUE(watch.expired()) << "the ended playback is released once Start returns";
    // Confirms that the results were actually shown and the playback was not merely dropped.
    EXPECT_FALSE(recorder.Take().empty());
}
