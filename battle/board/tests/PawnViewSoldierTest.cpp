// The soldiers of eliminated pawns: their motion, their flight to the target or past the board, and what they
// deliver on arrival, over the installed fixture battle.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/model/board/PawnElement.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "battle/scene/DoubleManaNumberEffect.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "platform/engine/Node.h"
#include "platform/engine/render/Renderers.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/LogCapture.h"
#include "ui/facade/ViewHelper.h"

namespace {

using presentationtest::ViewEventRecorder;
using ResultPtr = std::shared_ptr<ActionResult>;

// Checks GetMoveTime and GetMoveDistance as a pair: the first gives the time for a distance, the
// second the distance for a time. The speed rises from u by a until it reaches v, then stays
// there. For start 2, acceleration 10, top 12 and distance 10, the first 7 take 1 s and the other
// 3 take 3 / 12 = 0.25 s, so 1.25 s in all.
TEST(SoldierMotion, TheTwoPhaseFormulasAndTheirFallbackWithoutAcceleration) {
    struct Case {
        // Start speed, acceleration and top speed. An acceleration of 0 or below counts as none,
        // and a top speed of 0 or below counts as no limit. With 2, 10 and no limit, 10 units
        // solve 5t² + 2t = 10, which gives t = 1.228 s, and 2 s cover 4 + 20 = 24.
        float u, a, v;
        float s;  // distance for the time
        float time;
        float t;  // time for the distance
        float distance;
    };
    // Start 2, acceleration 10, top 12: the accelerating phase lasts 1 s and covers 7.
    const Case cases[] = {
        {2, 10, 12, 7, 1, 0.5f, 2.25f},
        {2, 10, 12, 10, 1.25f, 1.25f, 10},
        {2, 10, 12, 0, 0, 1, 7},
        // No acceleration: the start speed is kept.
        {2, 0, 12, 7, 3.5f, 1.5f, 3},
        {2, -4, 12, 7, 3.5f, 1.5f, 3},
        // Nothing moves: arrives at once rather than never.
        {0, 0, 12, 7, 0, 1, 0},
        // No top speed: the acceleration is never capped, and the soldier still arrives.
        {2, 10, 0, 7, 1, 0.5f, 2.25f},
        {2, 10, 0, 10, 1.228286f, 2, 24},
        {2, 10, -1, 7, 1, 2, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "u " << c.u << " a " << c.a << " v " << c.v);
        EXPECT_NEAR(PawnView::GetMoveTime(c.u, c.s, c.a, c.v), c.time, 1e-5f) << "distance " << c.s;
        EXPECT_NEAR(PawnView::GetMoveDistance(c.u, c.a, c.v, c.t), c.distance, 1e-5f) << "time " << c.t;
    }
}

// Gives the tests a board whose soldiers have a real figure template, and gathers the two outputs
// they look at most: sounds played and hits that struck nothing. PawnView, ViewHelper and
// MonsterView keep their state in statics, so what SetUp installs there must be taken down again
// between tests.
class SoldierTest : public presentationtest::PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        UseSoldierPace();
        gate = AddGateView();
        // World height a soldier flies to when it has no usable enemy anchor. Tests launch from
        // height -2, so such a flight covers 7 units.
        gate->SoldierMoveUpMaxYField = 5;
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        for (const char* avatar : {"a/troop_red", "a/troop_blue"}) h.Content().Put(avatar, "sprite");
        const std::string address = "Battle/Templates/Soldier";
        // The figure has two sprite renderers, one on the root and one on the shadow child. Alpha
        // counts on exactly two, so a change to this template must be matched there.
        h.Content().Put(address, R"({"format": "template/1", "root": {"name": "Soldier",
            "components": [{"type": "engine::SpriteRenderer"}],
            "children": [{"name": "Shadow", "components": [{"type": "engine::SpriteRenderer"}]}]}})");
        soldierTemplate =
            std::make_shared<ResourceUnit<engine::Template>>(address, nullptr, AssetBundleManager::UnloadEnum::NotAuto);
        // The template is loaded and two frames are stepped before ViewHelper gets it, so that a
        // launch finds it ready to make figures from.
        soldierTemplate->Load();
        h.StepFrames(2);
        // ViewHelper receives a bare pointer; the fixture's soldierTemplate keeps the ownership.
        // The pointer therefore has to be dropped in TearDown, before the fixture's fields are
        // destroyed.
        ViewHelper::GateViewTemplates.SoldierResource = soldierTemplate.get();
        // The hook takes the place of the sound player and captures this fixture, so it must not
        // stay installed after the test ends.
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
        emptyHit =
            PawnView::PlayPawnHitEmptyEffectEvent.Subscribe([this](engine::Vector3 p) { emptyHits.push_back(p); });
    }
    void TearDown() override {
        // Cleared first, since the installed function writes into this fixture's sounds.
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        ViewHelper::ResetStaticFields();
        // These lists are static and outlive the fixture. A test that stops with a soldier still
        // under way would otherwise hand its tweens and figures to the next test, and checks on
        // list sizes there would count them.
        PawnView::SoldierTweenList.clear();
        PawnView::SoldierTransformList.clear();
        PresentationFixture::TearDown();
        AssetBundleManager::ResetStaticFields();
    }

    // A soldier of a Red pawn of cell (x, y) carrying the result, launched from world height -2.
    void Launch(std::shared_ptr<NewAttackResult> attack, int32_t x = 3, int32_t y = 2, int32_t eliminateCount = 1,
                int32_t comboCount = 1) {
        // Fills the soldier by hand instead of going through a PawnView, so a test can pick
        // column, count and combo freely. The start position is fixed at x 0.5 whatever the
        // column: X matters for the column bonus, the weak point and the mana label, not for where
        // the figure appears.
        PawnView::Soldier soldier;
        soldier.X = x;
        soldier.Y = y;
        soldier.Colour = ElementEnum::Red;
        soldier.AttackResult = std::move(attack);
        soldier.EliminateCount = eliminateCount;
        soldier.ComboCount = comboCount;
        PawnView::LaunchSoldier(soldier, {0.5f, -2, 0});
    }
    // The figure launched last, or null when no soldier is in flight. Tests take it right after
    // Launch and keep the pointer, because the list loses the entry on arrival while the node
    // itself goes back to the pool and can still be read.
    engine::Node* Figure() {
        return PawnView::SoldierTransformList.empty() ? nullptr : PawnView::SoldierTransformList.back().Get();
    }
    static float Alpha(engine::Node* figure) {
        std::vector<engine::SpriteRenderer*> sprites;
        // The second argument includes inactive children, so the count holds for a hidden figure
        // too.
        figure->GetComponentsInChildren(sprites, true);
        // An EXPECT and not an ASSERT, because an ASSERT returns without a value and cannot stand
        // in a function returning float. The -1 below lies outside the range of an alpha, so
        // checks for a visible figure fail rather than crash.
        EXPECT_EQ(sprites.size(), 2u);
        return sprites.empty() ? -1 : sprites.front()->color.a;
    }
    // A health change of a unit that had 100: a change of -30 gives 100 to 70. The change carries
    // Blue while Launch makes Red soldiers, so a "Red" in a recorded Attacked line comes from the
    // soldier and not from the result.
    static ResultPtr Health(const std::shared_ptr<BattleUnit>& unit, int32_t change, bool showNumber = true) {
        return std::make_shared<ActionResult>(
            unit, HealthChange{AttackResultEnum::Hit, 100, 100 + change, change, ElementEnum::Blue},
            ActionResultType::Health, showNumber);
    }
    static std::shared_ptr<NewAttackResult> Hitting(ActionResultList hits) {
        auto attack = std::make_shared<NewAttackResult>();
        attack->NormalAttackResults = std::move(hits);
        return attack;
    }
    // A monster view for the unit, its bottom anchor at world height y.
    MonsterView* AddMonsterView(const std::shared_ptr<BattleUnit>& unit, float y) {
        engine::Node* node = scene->CreateRoot("Monster" + unit->Guid);
        auto* view = node->AddComponent<MonsterView>();
        engine::Node* bottom = node->CreateChild("Bottom");
        // The anchor's height decides where a soldier aimed at this unit ends its flight, as long
        // as it is not below the soldier's start.
        bottom->Rect().SetPosition({0, y, 0});
        view->NormalMonsterBottom = bottom;
        // The soldier finds the view through this dictionary by the unit's Guid. Assigning by key
        // replaces an earlier view of the same unit.
        MonsterView::MonsterViewDictionary[unit->Guid] = view;
        return view;
    }

    GateView* gate = nullptr;
    std::shared_ptr<ResourceUnit<engine::Template>> soldierTemplate;
    std::vector<std::string> sounds;
    std::vector<engine::Vector3> emptyHits;
    // Declared after the vector its handler fills, and so destroyed before it.
    Event<engine::Vector3>::Subscription emptyHit;
};

// Times whole flights under several bonuses. Column 3 with count 1 and combo 1 gives acceleration
// 10 + 4 = 14 and top speed 13: that speed is reached after 11 / 14 = 0.786 s and 5.893 units, and
// the remaining 1.107 units at 13 take 0.085 s, so 0.871 s in all.
TEST_F(SoldierTest, TheFlightTimeGrowsShorterWithTheCountTheComboAndTheColumnsLeftOfTheLast) {
    // Acceleration 10 + 2 (count - 1) + 1 (combo - 1) + 1 (7 - column), top speed 12 + 1 combo; 7 to fly.
    BattlePaceSetting& pace = *setting.BattlePaceSetting;
    pace.TroopNumberAcc = 2;
    pace.TroopComboAcc = 1;
    pace.TroopColumnAcc = 1;
    struct Case {
        int32_t column, count, combo;
        double flight;
    };
    const Case cases[] = {
        {7, 1, 1, 1.0},       // acceleration 10, the top speed 13 never reached
        {3, 1, 1, 0.870879},  // acceleration 14, top speed 13 from 0.786 s
        {5, 3, 2, 0.802521},  // acceleration 17, top speed 14 from 0.706 s
        {0, 2, 4, 0.715909},  // acceleration 22, top speed 16 from 0.636 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " count " << c.count << " combo " << c.combo);
        // The wait below ends on a non-empty list, so a hit left from the previous case would end
        // it at once.
        emptyHits.clear();
        Launch(std::make_shared<NewAttackResult>(), c.column, 2, c.count, c.combo);
        int frames = 0;
        ASSERT_TRUE(h.RunUntil(
            [&] {
                // The condition is asked again as the frames go by, so counting its calls measures
                // the flight in frames. That count can run slightly high, never short, which is
                // why the lower bound below has no tolerance.
                ++frames;
                return !emptyHits.empty();
            },
            300));
        // The appear sequence takes 0.3 s before the flight; stepping frame by frame adds up to three frames.
        const double arrival = frames * testsupport::EngineHarness::kFrame;
        EXPECT_GE(arrival, 0.3 + c.flight);
        EXPECT_LE(arrival, 0.3 + c.flight + 3 * testsupport::EngineHarness::kFrame);
    }
}

// Without a template no figure can be made, yet the attack's outcome must not be lost. The hit is
// delivered inside Launch itself: no frame is stepped before the checks, and the reported position
// is the start.
TEST_F(SoldierTest, WithoutAFigureTheResultsArriveAtOnceWhereTheSoldierStarted) {
    ViewHelper::GateViewTemplates.SoldierResource = nullptr;
    testsupport::LogCapture log;
    Launch(std::make_shared<NewAttackResult>());
    EXPECT_TRUE(PawnView::SoldierTransformList.empty());
    ASSERT_EQ(emptyHits.size(), 1u);
    EXPECT_EQ(emptyHits[0], (engine::Vector3{0.5f, -2, 0}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no soldier figure"));
}

// Follows one soldier through appearing, flying, fading and landing. The fade is already in the
// tween list when the flight begins but waits until the top row is passed, so the list holds two
// tweens while the alpha is still 1.
TEST_F(SoldierTest, ASoldierWithoutTargetFliesPastTheBoardFadesFromTheTopRowAndHitsNothing) {
    // No attack list: a target height of 5, 7 above the start, reached after 1 s of flight; the top row lies
    // two rows above the pawn, passed after (sqrt(44) - 2) / 10 = 0.463 s.
    Launch(std::make_shared<NewAttackResult>());
    engine::Node* figure = Figure();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(PawnView::SoldierTweenList.size(), 1u) << "the appear sequence";
    EXPECT_FLOAT_EQ(Alpha(figure), 0);
    EXPECT_FLOAT_EQ(figure->Rect().localScale.x, 0.2f);
    EXPECT_FLOAT_EQ(figure->Rect().Position().y, -2);

    h.StepSeconds(0.32);  // appear delay and fade-in
    EXPECT_NEAR(Alpha(figure), 1, 1e-4);
    EXPECT_NEAR(figure->Rect().localScale.x, 0.5f, 1e-4);
    EXPECT_EQ(PawnView::SoldierTweenList.size(), 2u) << "the flight and the fade-out";

    h.StepSeconds(0.4);
    // The step before ended about 0.02 s into the flight. At 0.4 s the speed is 2 + 10 * 0.4 = 6,
    // so that lead is worth about 0.12 units, which the tolerance of 0.15 covers.
    EXPECT_NEAR(figure->Rect().Position().y, -2 + PawnView::GetMoveDistance(2, 10, 12, 0.4f), 0.15);
    EXPECT_NEAR(Alpha(figure), 1, 1e-4) << "not yet past the top row";
    // Now about 0.72 s into the flight, roughly 0.26 s past the top row, so the fade is under way
    // but not finished.
    h.StepSeconds(0.3);
    EXPECT_LT(Alpha(figure), 0.7f);
    EXPECT_GT(Alpha(figure), 0.2f);
    EXPECT_TRUE(emptyHits.empty());

    h.StepSeconds(0.35);
    ASSERT_EQ(emptyHits.size(), 1u);
    EXPECT_NEAR(emptyHits[0].x, 0.5f, 1e-5);
    EXPECT_NEAR(emptyHits[0].y, 5, 1e-4);
    // Arrival has to empty both lists and hide the figure, since a figure from the pool is used
    // again by a later soldier.
    EXPECT_TRUE(PawnView::SoldierTransformList.empty());
    EXPECT_TRUE(PawnView::SoldierTweenList.empty());
    EXPECT_FALSE(figure->ActiveSelf()) << "back in the pool";
}

// The target height comes from the first enemy among the hits. The start is at -2, so an anchor at
// 3 is used, while one at -4 would mean flying down and gives way to the gate's height 5. Both
// titan types aim at the weak point: 1 + 1.5 = 2.5.
TEST_F(SoldierTest, ASoldierFliesToItsFirstEnemysAnchorUnlessThatLiesBelowItsStart) {
    struct Case {
        const char* name;
        GdsEnumMonsterType type;
        bool withView;
        float anchorY;
        float arrivalY;
    };
    // A titan's weak point sits 1.5 above its bottom anchor.
    const Case cases[] = {
        {"above the start", GdsEnumMonsterType::Rare, true, 3, 3},
        {"below the start", GdsEnumMonsterType::Rare, true, -4, 5},
        {"no monster view", GdsEnumMonsterType::Rare, false, 0, 5},
        {"a titan's weak point", GdsEnumMonsterType::Titan, true, 1, 2.5f},
        {"a rare titan's weak point", GdsEnumMonsterType::RareTitan, true, 1, 2.5f},
        {"a boss's bottom", GdsEnumMonsterType::Boss, true, 1, 1},
    };
    // The fixture's enemy 1 is of a type the test sets on its record.
    auto* record = const_cast<GdsAbstractFighter*>(EnemyAt(1)->GdsAbstractFighter());
    const GdsEnumMonsterType kept = record->Type;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->Type = c.type;
        MonsterView::MonsterViewDictionary.clear();
        if (c.withView) {
            MonsterView* view = AddMonsterView(EnemyAt(1), c.anchorY);
            // Every view gets a weak point, also for the types that do not use it. The boss case
            // ending at 1 instead of 2.5 thus shows that the type decides and not the presence of
            // the node.
            engine::Node* weakPoint = view->GetNode()->CreateChild("WeakPoint");
            weakPoint->Rect().SetPosition({0, c.anchorY + 1.5f, 0});
            view->WeakPoint = weakPoint;
        }
        // A hero hit first: only an enemy decides the target.
        Launch(Hitting({Health(HeroAt(1), -5), Health(EnemyAt(1), -30)}));
        engine::Node* figure = Figure();
        ASSERT_NE(figure, nullptr);
        std::vector<float> heights;
        // The height is read inside the health event, while the figure is still where it landed.
        // The Guid check leaves out the hero's hit, which the same soldier delivers.
        auto hit = AbstractBattleViewEvent::WarriorHpChangeEvent.Subscribe(
            [&](const std::string& guid, int32_t, const ResultPtr&) {
                if (guid == EnemyAt(1)->Guid) heights.push_back(figure->Rect().Position().y);
            });
        h.StepSeconds(3);
        ASSERT_EQ(heights.size(), 1u);
        EXPECT_NEAR(heights[0], c.arrivalY, 1e-4);
        EXPECT_TRUE(emptyHits.empty());
    }

    // A type outside the known ones stops the launch before a figure is taken.
    record->Type = static_cast<GdsEnumMonsterType>(9);
    // The view of the last case is still registered for this enemy. The throw has to come before a
    // figure or tween is listed, since no arrival would follow to remove them.
    EXPECT_THROW(Launch(Hitting({Health(EnemyAt(1), -30)})), ArgumentOutOfRangeException);
    EXPECT_TRUE(PawnView::SoldierTransformList.empty());
    EXPECT_TRUE(PawnView::SoldierTweenList.empty());
    record->Type = kept;
}

// Hits are counted per unit, and only those from soldiers of the column in WeakPointIndex. The
// launches from columns 4, 2, 2 and 2 bring the count to 0, 1, 2 and 3, and the last one plays the
// stun.
TEST_F(SoldierTest, TheThirdHitInTheWeakPointColumnStunsAtOnce) {
    MonsterView* view = AddMonsterView(EnemyAt(0), 3);
    view->ModelView().BattleUnitMVO = std::make_shared<BattleUnitModelViewObject>(*EnemyAt(0));
    view->ModelView().BattleUnitMVO->WeakPointIndex = 2;
    auto attack = [&] {
        auto result = Hitting({Health(EnemyAt(0), -10)});
        // Two stun results, the other enemy's first, so that playing the whole list or just its
        // first entry would be noticed.
        result->RefreshStunnedStateResult =
            ActionResultList{std::make_shared<ActionResult>(EnemyAt(1), true, ActionResultType::StunnedRefresh, false),
                             std::make_shared<ActionResult>(EnemyAt(0), true, ActionResultType::StunnedRefresh, false)};
        return result;
    };
    ViewEventRecorder recorder(UnitNames());
    // Take hands over the recorded lines and empties the recorder, so each call counts what came
    // since the call before. The rfind with position 0 tests whether a line begins with "Stunned".
    auto stunned = [&] {
        int count = 0;
        for (const std::string& line : recorder.Take()) count += line.rfind("Stunned", 0) == 0;
        return count;
    };
    // Column 4 is not the weak point and counts nothing.
    for (int32_t column : {4, 2, 2}) {
        Launch(attack(), column);
        h.StepSeconds(2);
        EXPECT_EQ(stunned(), 0) << "column " << column;
    }
    Launch(attack(), 2);
    h.StepSeconds(2);
    ASSERT_TRUE(AbstractBattleViewEvent::BeAttackedBattleUnitDictionary);
    EXPECT_EQ(AbstractBattleViewEvent::BeAttackedBattleUnitDictionary->at(EnemyAt(0)->Guid), 3);
    EXPECT_EQ(stunned(), 1) << "its own unit's stun only";

    // A swap empties the counter: the next hit is a first one again.
    AbstractBattleViewEvent::BeAttackedBattleUnitDictionary.reset();
    Launch(attack(), 2);
    h.StepSeconds(2);
    EXPECT_EQ(stunned(), 0);
}

// Fixes the order of the lists on arrival: buffs, normal attacks, mana, target effects, talents.
// The results are attached in another order here, so the expected lines show the order of playing
// and not that of filling.
TEST_F(SoldierTest, OnArrivalTheListsArePlayedInTheirOrderAndEachResultByItsKind) {
    auto hero0 = HeroAt(0);
    auto hero1 = HeroAt(1);
    // Used as the starting mana of hero1's change. Its loss of 4 from the full value brings a
    // ManaFull line after the Mana line, which hero0's change from 10 to 25 does not.
    const auto full = static_cast<int32_t>(hero1->MaxMana());
    auto attack = Hitting({Health(EnemyAt(0), -30), Health(hero1, -10), Health(hero0, 5, false)});
    attack->BuffResults = ActionResultList{
        std::make_shared<ActionResult>(hero0, std::shared_ptr<BuffChangeData>(), ActionResultType::Buff, false)};
    auto mana = [](const std::shared_ptr<BattleUnit>& unit, int32_t before, int32_t after) {
        return std::make_shared<ActionResult>(unit, ManaChange{before, after, false}, ActionResultType::Mana, false);
    };
    // Four cases: a gain of 15, a change of nothing that leaves no line at all, an enemy's gain of
    // 3 that is reported without a sound, and a loss from full mana.
    attack->ManaActionResults =
        ActionResultList{mana(hero0, 10, 25), mana(hero0, 20, 20), mana(EnemyAt(0), 0, 3), mana(hero1, full, full - 4)};
    auto param = std::make_shared<ActionResultParam>();
    param->ChangeValue = -7;
    param->ElementEnum = ElementEnum::Green;
    auto effect = std::make_shared<TargetEffectResult>(attack);
    // A health change caused by a buff takes value and element from its parameter: -7 and Green
    // turn up in the Hp and Harm lines. It brings no Attacked line, unlike a normal hit.
    effect->ActionResults =
        ActionResultList{std::make_shared<ActionResult>(EnemyAt(1), param, ActionResultType::BuffChangeHealth, false)};
    attack->TargetEffectResult = std::vector<std::shared_ptr<TargetEffectResult>>{effect};
    attack->TriggerTalentResult = ActionResultList{
        std::make_shared<ActionResult>(hero0, GdsTalentSkillType::Jinx, ActionResultType::TriggerTalent, false),
        // Kinds a soldier does not show.
        std::make_shared<ActionResult>(hero0, int32_t{2}, ActionResultType::Turns, false)};

    ViewEventRecorder recorder(UnitNames());
    Launch(attack);
    h.StepSeconds(3);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{
                                   "Buffed hero0 none",
                                   "Attacked enemy0 normal Red",
                                   "Hp enemy0 -30",
                                   "Harm hero1 -10 None Hit",
                                   "Attacked hero1 normal Red",
                                   "Hp hero1 -10",
                                   "Hp hero0 5",
                                   "Mana hero0 15",
                                   "Mana enemy0 3",
                                   "Mana hero1 -4",
                                   "ManaFull hero1",
                                   "Hp enemy1 -7",
                                   "Color enemy1 10",
                                   "Harm enemy1 -7 Green Hit",
                                   "TargetMove enemy1 false",
                                   "Talent hero0 talent_jinx",
                               }));
    // The unchanged mana plays nothing; the enemy's gain is no hero's.
    EXPECT_EQ(sounds, (std::vector<std::string>{"ManaReceived", "ManaReceived"}));
    EXPECT_TRUE(emptyHits.empty());
}

}  // namespace

namespace {

// A soldier has to carry its pawn's column and colour from the launch on, because the view is
// given new data while the soldier flies. Reading the view on arrival would find Blue and column
// 1: the Attacked line would name the wrong colour, and the weak point in column 0 would get no
// third hit.
TEST_F(SoldierTest, ASoldierKeepsItsOwnPawnWhenItsViewShowsAnotherBeforeItArrives) {
    engine::Node* board = scene->CreateRoot("Board");
    board->Rect().SetPosition({0, -1, 0});
    auto* view = board->CreateChild("Pawn")->AddComponent<PawnView>();
    auto red = std::make_shared<PawnElement>(GdsEnumPawnType::Normal, ElementEnum::Red, GdsEnumPawnStatus::Normal);
    auto blue = std::make_shared<PawnElement>(GdsEnumPawnType::Normal, ElementEnum::Blue, GdsEnumPawnStatus::Normal);
    // The gate view's registry takes the cells in index order.
    view->SetData(0, 0, red, true);

    MonsterView* monster = AddMonsterView(EnemyAt(0), 3);
    monster->ModelView().BattleUnitMVO = std::make_shared<BattleUnitModelViewObject>(*EnemyAt(0));
    monster->ModelView().BattleUnitMVO->WeakPointIndex = 0;
    auto attack = Hitting({Health(EnemyAt(0), -10)});
    attack->RefreshStunnedStateResult =
        ActionResultList{std::make_shared<ActionResult>(EnemyAt(0), true, ActionResultType::StunnedRefresh, false)};
    // The counter is an optional and must exist before it can be written. Starting it at 2 makes
    // the coming hit the third, so one soldier is enough to reach the stun.
    AbstractBattleViewEvent::BeAttackedBattleUnitDictionary.emplace();
    (*AbstractBattleViewEvent::BeAttackedBattleUnitDictionary)[EnemyAt(0)->Guid] = 2;

    view->MoveUpSoldier(attack, 1, 1);
    engine::Node* figure = Figure();
    ASSERT_NE(figure, nullptr);
    // Cell (0, 0) lies at (-3, 2) under the board at height -1.
    EXPECT_EQ(figure->Rect().Position(), (engine::Vector3{-3, 1, 0}));
    // The view goes on to show a Blue pawn of another column, with nothing to hit.
    view->SetData(1, 0, blue, true);
    view->MoveUpSoldier(std::make_shared<NewAttackResult>(), 1, 1);

    ViewEventRecorder recorder(UnitNames());
    h.StepSeconds(3);
    const std::vector<std::string> lines = recorder.Take();
    // The stun comes before the hit that causes it, and the second soldier adds no line because it
    // carries no results.
    EXPECT_EQ(lines, (std::vector<std::string>{"Stunned enemy0 true", "Attacked enemy0 normal Red", "Hp enemy0 -10"}))
        << "the Red pawn's colour, and the stun of column 0's third hit";
    EXPECT_EQ(emptyHits.size(), 1u) << "the Blue pawn's soldier";
    EXPECT_EQ(sounds, std::vector<std::string>{"CommonAttack"});
}

// The third value of ManaChange marks the gain as doubled. Arrival then sets the flag and position
// of the soldier's column in the label's static arrays, and the label's coroutine starts. Without
// an attack list the soldier ends at the gate's height 5.
TEST_F(SoldierTest, ADoubledManaGainAsksForTheDoubleManaLabelOverTheSoldiersColumn) {
    auto* label = scene->CreateRoot("DoubleManaEffect")->AddComponent<DoubleManaNumberEffect>();
    // The flags are static and indexed by column, so one left set would make the check on column 4
    // pass without a request.
    DoubleManaNumberEffect::ToShowX.fill(false);
    auto attack = std::make_shared<NewAttackResult>();
    attack->ManaActionResults = ActionResultList{
        std::make_shared<ActionResult>(HeroAt(0), ManaChange{0, 10, true}, ActionResultType::Mana, false)};
    Launch(attack, 4);
    engine::Node* figure = Figure();
    ASSERT_NE(figure, nullptr);
    engine::Vector3 arrival{};
    // Mana is reported while the figure is still at its landing place, so this position can be
    // compared exactly with the one stored for the label.
    auto mana = PawnView::WarriorManaChangeEvent.Subscribe(
        [&](const std::string&, int32_t) { arrival = figure->Rect().Position(); });
    ASSERT_TRUE(h.RunUntil([&] { return label->IsEnumeratorOn(); }, 300));
    EXPECT_TRUE(DoubleManaNumberEffect::ToShowX[4]);
    EXPECT_EQ(DoubleManaNumberEffect::ToShowPos[4], arrival);
    EXPECT_NEAR(arrival.y, 5, 1e-4);
    // The request stays gathered past this test's engine; later tests start with none.
    DoubleManaNumberEffect::ToShowX.fill(false);
}

}  // namespace

namespace {

// Results are played one by one, and an exception from one is logged without ending the rest. The
// value 15 is no known attack result, so enemy0 leaves no line at all, while hero1's hit and
// hero0's mana still follow. The figure's return must not depend on the results succeeding.
TEST_F(SoldierTest, AResultThatCannotBeShownCostsOnlyItselfAndTheFigureStillGoesBack) {
    MonsterView* monster = AddMonsterView(EnemyAt(0), 3);
    monster->ModelView().BattleUnitMVO = std::make_shared<BattleUnitModelViewObject>(*EnemyAt(0));
    auto attack =
        Hitting({std::make_shared<ActionResult>(
                     EnemyAt(0), HealthChange{static_cast<AttackResultEnum>(15), 100, 90, -10, ElementEnum::Red},
                     ActionResultType::Health, true),
                 Health(HeroAt(1), -10)});
    attack->ManaActionResults = ActionResultList{
        std::make_shared<ActionResult>(HeroAt(0), ManaChange{10, 25, false}, ActionResultType::Mana, false)};
    Launch(attack);
    engine::Node* figure = Figure();
    ASSERT_NE(figure, nullptr);
    testsupport::LogCapture log;
    ViewEventRecorder recorder(UnitNames());
    h.StepSeconds(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "out of the range of valid values"));
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Harm hero1 -10 None Hit", "Attacked hero1 normal Red",
                                                         "Hp hero1 -10", "Mana hero0 15"}))
        << "the results after the bad one";
    EXPECT_TRUE(PawnView::SoldierTransformList.empty());
    EXPECT_FALSE(figure->ActiveSelf()) << "back in the pool";
}

// With distance 1 the flight takes (sqrt(24) - 2) / 10 = 0.290 s, but the top row 2 units up would
// be passed after 0.463 s. The waiting fade therefore has not begun when the soldier lands, and
// must be removed then, or it would run on a figure that already belongs to another soldier.
TEST_F(SoldierTest, ATopRowAboveTheTargetHeightLeavesTheNextSoldierOfTheFigureVisible) {
    // The target lies 1 above the start and the top row 2: the flight ends before the top row is passed.
    gate->SoldierMoveUpMaxYField = -1;
    BattlePaceSetting& pace = *setting.BattlePaceSetting;
    // A short appear phase lets the second soldier reach full alpha before the check at 0.25 s.
    pace.TroopAppearDelay = 0;
    pace.TroopMoveDelay = 0.05f;
    Launch(std::make_shared<NewAttackResult>());
    engine::Node* first = Figure();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return !emptyHits.empty(); }, 120));
    EXPECT_TRUE(PawnView::SoldierTweenList.empty()) << "no fade left behind";

    // The next soldier takes the same figure from the pool and stays in view through its flight.
    Launch(Hitting({Health(EnemyAt(0), -10)}));
    ASSERT_EQ(Figure(), first);
    // A fade left from the first soldier would begin about 0.463 - 0.290 = 0.17 s after its
    // landing, so it would show by now. The second flight also ends at -1 and needs 0.290 s, so
    // this soldier cannot have landed yet.
    h.StepSeconds(0.25);
    ASSERT_EQ(Figure(), first) << "still flying";
    EXPECT_NEAR(Alpha(first), 1, 1e-4);
}

// A scene change has to end flights without delivering anything: tweens are dropped, no hit is
// reported, and both figures return to the pool.
TEST_F(SoldierTest, AResetOfTheGateViewDropsTheSoldiersInFlight) {
    Launch(std::make_shared<NewAttackResult>());
    engine::Node* empty = Figure();
    // The first soldier is still in flight, so this one takes a second figure, and Figure now
    // returns that one.
    Launch(Hitting({Health(EnemyAt(0), -10)}), 4);
    engine::Node* hitting = Figure();
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(hitting, nullptr);
    std::vector<std::string> hits;
    auto hit = AbstractBattleViewEvent::WarriorHpChangeEvent.Subscribe(
        [&](const std::string& guid, int32_t, const ResultPtr&) { hits.push_back(guid); });
    h.StepSeconds(0.5);  // past the appear sequences, into the flights
    // Only the soldier without hits gets a fade. The other also flies to height 5, as its enemy
    // has no view here, but stays visible.
    ASSERT_EQ(PawnView::SoldierTweenList.size(), 3u) << "two flights and a fade";

    SceneController::BeforeSceneChangeEvent.Invoke(SceneEnum::City);
    // Both flights would have ended about 1.3 s after launch. Waiting 2 s more makes sure that a
    // tween that survived would have delivered its hit by the checks.
    h.StepSeconds(2);
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(emptyHits.empty());
    EXPECT_TRUE(PawnView::SoldierTweenList.empty());
    EXPECT_TRUE(PawnView::SoldierTransformList.empty());
    EXPECT_FALSE(empty->ActiveSelf()) << "back in the pool";
    EXPECT_FALSE(hitting->ActiveSelf()) << "back in the pool";
}

}  // namespace
