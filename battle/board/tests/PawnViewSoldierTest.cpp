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
#include "battle/presentation/RestraintHarmEffect.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "battle/scene/DoubleManaNumberEffect.h"
#include "platform/engine/Node.h"
#include "platform/engine/render/Renderers.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/LogCapture.h"
#include "ui/facade/ViewHelper.h"

namespace {

using presentationtest::ViewEventRecorder;
using ResultPtr = std::shared_ptr<ActionResult>;

TEST(SoldierMotion, TheTwoPhaseFormulasAndTheirFallbackWithoutAcceleration) {
    struct Case {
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "u " << c.u << " a " << c.a << " v " << c.v);
        EXPECT_NEAR(PawnView::GetMoveTime(c.u, c.s, c.a, c.v), c.time, 1e-5f) << "distance " << c.s;
        EXPECT_NEAR(PawnView::GetMoveDistance(c.u, c.a, c.v, c.t), c.distance, 1e-5f) << "time " << c.t;
    }
}

class SoldierTest : public presentationtest::PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        BattlePaceSetting& pace = *setting.BattlePaceSetting;
        pace.TroopSpeed0 = 2;
        pace.SpeedA = 10;
        pace.SpeedMax = 12;
        pace.TroopAppearDelay = 0.1f;
        pace.TroopMoveDelay = 0.2f;
        gate = AddGateView();
        gate->SoldierMoveUpMaxYField = 5;
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        for (const char* avatar : {"a/troop_red", "a/troop_blue"}) h.Content().Put(avatar, "sprite");
        const std::string address = "Battle/Templates/Soldier";
        h.Content().Put(address, R"({"format": "template/1", "root": {"name": "Soldier",
            "components": [{"type": "engine::SpriteRenderer"}],
            "children": [{"name": "Shadow", "components": [{"type": "engine::SpriteRenderer"}]}]}})");
        soldierTemplate =
            std::make_shared<ResourceUnit<engine::Template>>(address, nullptr, AssetBundleManager::UnloadEnum::NotAuto);
        soldierTemplate->Load();
        h.StepFrames(2);
        ViewHelper::GateViewTemplates.SoldierResource = soldierTemplate.get();
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
        emptyHit =
            PawnView::PlayPawnHitEmptyEffectEvent.Subscribe([this](engine::Vector3 p) { emptyHits.push_back(p); });
    }
    void TearDown() override {
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        ViewHelper::ResetStaticFields();
        PawnView::SoldierTweenList.clear();
        PawnView::SoldierTransformList.clear();
        PresentationFixture::TearDown();
        AssetBundleManager::ResetStaticFields();
    }

    // A soldier of a Red pawn of cell (x, y) carrying the result, launched from world height -2.
    void Launch(std::shared_ptr<NewAttackResult> attack, int32_t x = 3, int32_t y = 2) {
        PawnView::Soldier soldier;
        soldier.X = x;
        soldier.Y = y;
        soldier.Colour = ElementEnum::Red;
        soldier.AttackResult = std::move(attack);
        soldier.EliminateCount = 1;
        soldier.ComboCount = 1;
        PawnView::LaunchSoldier(soldier, {0.5f, -2, 0});
    }
    engine::Node* Figure() {
        return PawnView::SoldierTransformList.empty() ? nullptr : PawnView::SoldierTransformList.back().Get();
    }
    static float Alpha(engine::Node* figure) {
        std::vector<engine::SpriteRenderer*> sprites;
        figure->GetComponentsInChildren(sprites, true);
        EXPECT_EQ(sprites.size(), 2u);
        return sprites.empty() ? -1 : sprites.front()->color.a;
    }
    static ResultPtr Health(const std::shared_ptr<BattleUnit>& unit, int32_t change, bool showNumber = true) {
        return std::make_shared<ActionResult>(
            unit, HealthChange{AttackResultEnum::Hit, 100, 100 + change, change, ElementEnum::Blue},
            ActionResultType::Health, showNumber);
    }
    static std::shared_ptr<NewAttackResult> Hitting(std::vector<ResultPtr> hits) {
        auto attack = std::make_shared<NewAttackResult>();
        attack->NormalAttackResults = std::move(hits);
        return attack;
    }
    // A monster view for the unit, its bottom anchor at world height y.
    MonsterView* AddMonsterView(const std::shared_ptr<BattleUnit>& unit, float y) {
        engine::Node* node = scene->CreateRoot("Monster" + unit->Guid);
        auto* view = node->AddComponent<MonsterView>();
        engine::Node* bottom = node->CreateChild("Bottom");
        bottom->Rect().SetPosition({0, y, 0});
        view->NormalMonsterBottom = bottom;
        MonsterView::MonsterViewDictionary[unit->Guid] = view;
        return view;
    }

    GateView* gate = nullptr;
    std::shared_ptr<ResourceUnit<engine::Template>> soldierTemplate;
    std::vector<std::string> sounds;
    std::vector<engine::Vector3> emptyHits;
    Event<engine::Vector3>::Subscription emptyHit;
};

TEST_F(SoldierTest, TheTopSpeedGrowsWithTheCombo) {
    setting.BattlePaceSetting->TroopComboAcc = 0.5f;
    EXPECT_FLOAT_EQ(PawnView::GetSpeedMax(0), 12);
    EXPECT_FLOAT_EQ(PawnView::GetSpeedMax(4), 14);
}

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
    EXPECT_NEAR(figure->Rect().Position().y, -2 + PawnView::GetMoveDistance(2, 10, 12, 0.4f), 0.15);
    EXPECT_NEAR(Alpha(figure), 1, 1e-4) << "not yet past the top row";
    h.StepSeconds(0.3);
    EXPECT_LT(Alpha(figure), 0.7f);
    EXPECT_GT(Alpha(figure), 0.2f);
    EXPECT_TRUE(emptyHits.empty());

    h.StepSeconds(0.35);
    ASSERT_EQ(emptyHits.size(), 1u);
    EXPECT_NEAR(emptyHits[0].x, 0.5f, 1e-5);
    EXPECT_NEAR(emptyHits[0].y, 5, 1e-4);
    EXPECT_TRUE(PawnView::SoldierTransformList.empty());
    EXPECT_TRUE(PawnView::SoldierTweenList.empty());
    EXPECT_FALSE(figure->ActiveSelf()) << "back in the pool";
}

TEST_F(SoldierTest, ASoldierFliesToItsFirstEnemysAnchorUnlessThatLiesBelowItsStart) {
    struct Case {
        const char* name;
        bool withView;
        float anchorY;
        float arrivalY;
    };
    const Case cases[] = {
        {"above the start", true, 3, 3},
        {"below the start", true, -4, 5},
        {"no monster view", false, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonsterView::MonsterViewDictionary.clear();
        if (c.withView) AddMonsterView(EnemyAt(1), c.anchorY);
        // A hero hit first: only an enemy decides the target.
        Launch(Hitting({Health(HeroAt(1), -5), Health(EnemyAt(1), -30)}));
        engine::Node* figure = Figure();
        ASSERT_NE(figure, nullptr);
        std::vector<float> heights;
        auto hit = AbstractBattleViewEvent::WarriorHpChangeEvent.Subscribe(
            [&](const std::string& guid, int32_t, const ResultPtr&) {
                if (guid == EnemyAt(1)->Guid) heights.push_back(figure->Rect().Position().y);
            });
        h.StepSeconds(3);
        ASSERT_EQ(heights.size(), 1u);
        EXPECT_NEAR(heights[0], c.arrivalY, 1e-4);
        EXPECT_TRUE(emptyHits.empty());
    }
}

TEST_F(SoldierTest, TheThirdHitInTheWeakPointColumnStunsAtOnce) {
    MonsterView* view = AddMonsterView(EnemyAt(0), 3);
    view->BattleUnitMVO = std::make_shared<BattleUnitModelViewObject>(*EnemyAt(0));
    view->BattleUnitMVO->WeakPointIndex = 2;
    auto attack = [&] {
        auto result = Hitting({Health(EnemyAt(0), -10)});
        result->RefreshStunnedStateResult = std::vector<ResultPtr>{
            std::make_shared<ActionResult>(EnemyAt(1), true, ActionResultType::StunnedRefresh, false),
            std::make_shared<ActionResult>(EnemyAt(0), true, ActionResultType::StunnedRefresh, false)};
        return result;
    };
    ViewEventRecorder recorder(UnitNames());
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

TEST_F(SoldierTest, OnArrivalTheListsArePlayedInTheirOrderAndEachResultByItsKind) {
    auto hero0 = HeroAt(0);
    auto hero1 = HeroAt(1);
    const auto full = static_cast<int32_t>(hero1->MaxMana());
    auto attack = Hitting({Health(EnemyAt(0), -30), Health(hero1, -10), Health(hero0, 5, false)});
    attack->BuffResults = std::vector<ResultPtr>{
        std::make_shared<ActionResult>(hero0, std::shared_ptr<BuffChangeData>(), ActionResultType::Buff, false)};
    auto mana = [](const std::shared_ptr<BattleUnit>& unit, int32_t before, int32_t after) {
        return std::make_shared<ActionResult>(unit, ManaChange{before, after, false}, ActionResultType::Mana, false);
    };
    attack->ManaActionResults = std::vector<ResultPtr>{mana(hero0, 10, 25), mana(hero0, 20, 20), mana(EnemyAt(0), 0, 3),
                                                       mana(hero1, full, full - 4)};
    auto param = std::make_shared<ActionResultParam>();
    param->ChangeValue = -7;
    param->ElementEnum = ElementEnum::Green;
    auto effect = std::make_shared<TargetEffectResult>(attack);
    effect->ActionResults = std::vector<ResultPtr>{
        std::make_shared<ActionResult>(EnemyAt(1), param, ActionResultType::BuffChangeHealth, false)};
    attack->TargetEffectResult = std::vector<std::shared_ptr<TargetEffectResult>>{effect};
    attack->TriggerTalentResult = std::vector<ResultPtr>{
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

TEST_F(SoldierTest, ASoldierKeepsItsOwnPawnWhenItsViewShowsAnotherBeforeItArrives) {
    engine::Node* board = scene->CreateRoot("Board");
    board->Rect().SetPosition({0, -1, 0});
    auto* view = board->CreateChild("Pawn")->AddComponent<PawnView>();
    auto red = std::make_shared<PawnElement>(GdsEnumPawnType::Normal, ElementEnum::Red, GdsEnumPawnStatus::Normal);
    auto blue = std::make_shared<PawnElement>(GdsEnumPawnType::Normal, ElementEnum::Blue, GdsEnumPawnStatus::Normal);
    // The gate view's registry takes the cells in index order.
    view->SetData(0, 0, red, true);

    MonsterView* monster = AddMonsterView(EnemyAt(0), 3);
    monster->BattleUnitMVO = std::make_shared<BattleUnitModelViewObject>(*EnemyAt(0));
    monster->BattleUnitMVO->WeakPointIndex = 0;
    auto attack = Hitting({Health(EnemyAt(0), -10)});
    attack->RefreshStunnedStateResult = std::vector<ResultPtr>{
        std::make_shared<ActionResult>(EnemyAt(0), true, ActionResultType::StunnedRefresh, false)};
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
    EXPECT_EQ(lines, (std::vector<std::string>{"Stunned enemy0 true", "Attacked enemy0 normal Red", "Hp enemy0 -10"}))
        << "the Red pawn's colour, and the stun of column 0's third hit";
    EXPECT_EQ(emptyHits.size(), 1u) << "the Blue pawn's soldier";
    EXPECT_EQ(sounds, std::vector<std::string>{"CommonAttack"});
}

TEST_F(SoldierTest, ADoubledManaGainAsksForTheDoubleManaLabelOverTheSoldiersColumn) {
    auto* label = scene->CreateRoot("DoubleManaEffect")->AddComponent<DoubleManaNumberEffect>();
    DoubleManaNumberEffect::ToShowX.fill(false);
    auto attack = std::make_shared<NewAttackResult>();
    attack->ManaActionResults = std::vector<ResultPtr>{
        std::make_shared<ActionResult>(HeroAt(0), ManaChange{0, 10, true}, ActionResultType::Mana, false)};
    Launch(attack, 4);
    engine::Node* figure = Figure();
    ASSERT_NE(figure, nullptr);
    engine::Vector3 arrival{};
    auto mana = PawnView::WarriorManaChangeEvent.Subscribe(
        [&](const std::string&, int32_t) { arrival = figure->Rect().Position(); });
    ASSERT_TRUE(h.RunUntil([&] { return label->IsEnumeratorOn(); }, 300));
    EXPECT_TRUE(DoubleManaNumberEffect::ToShowX[4]);
    EXPECT_EQ(DoubleManaNumberEffect::ToShowPos[4], arrival);
    EXPECT_NEAR(arrival.y, 5, 1e-4);
}

TEST_F(SoldierTest, AHitOutcomePlaysTheSoundOfItsAttackerAndWordKind) {
    MonsterView* monster = AddMonsterView(EnemyAt(0), 3);
    monster->BattleUnitMVO = std::make_shared<BattleUnitModelViewObject>(*EnemyAt(0));
    const std::string guid = EnemyAt(0)->Guid;
    struct Case {
        const char* name;
        std::string guid;
        ElementEnum element;
        int32_t harm;
        AttackEnum attack;
        AttackResultEnum kind;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"a plain pawn hit", guid, ElementEnum::None, -5, AttackEnum::Pawn, AttackResultEnum::Hit, {"CommonAttack"}},
        {"no colour and no harm", guid, ElementEnum::None, 0, AttackEnum::Pawn, AttackResultEnum::Hit, {}},
        // None of the fight's heroes is Yellow: a miss word even without harm.
        {"a colour no hero has",
         guid,
         ElementEnum::Yellow,
         0,
         AttackEnum::Pawn,
         AttackResultEnum::Hit,
         {"CommonAttack"}},
        {"a critical attack",
         guid,
         ElementEnum::None,
         -5,
         AttackEnum::MonsterAttack,
         AttackResultEnum::Critical,
         {"EnemyAttackGrunt"}},
        {"a plain attack",
         guid,
         ElementEnum::None,
         -5,
         AttackEnum::MonsterAttack,
         AttackResultEnum::Hit,
         {"EnemyAttackNormal"}},
        {"a dodged attack",
         guid,
         ElementEnum::None,
         0,
         AttackEnum::MonsterAttack,
         AttackResultEnum::Dodged,
         {"EnemyAttackNormal"}},
        {"a skill has no sound", guid, ElementEnum::None, -5, AttackEnum::HeroSkill, AttackResultEnum::Critical, {}},
        {"no view for the guid", "nobody", ElementEnum::None, -5, AttackEnum::Pawn, AttackResultEnum::Hit, {}},
    };
    for (const Case& c : cases) {
        sounds.clear();
        RestraintHarmEffect::ShowHarm(c.guid, c.element, c.harm, c.attack, c.kind, std::nullopt);
        EXPECT_EQ(sounds, c.sounds) << c.name;
    }
    EXPECT_THROW(RestraintHarmEffect::ShowHarm(guid, ElementEnum::None, -5, AttackEnum::Pawn,
                                               static_cast<AttackResultEnum>(15), std::nullopt),
                 ArgumentOutOfRangeException);
}

}  // namespace

namespace {

TEST_F(SoldierTest, AResultThatCannotBeShownStopsTheDeliveryButNotTheFiguresReturn) {
    MonsterView* monster = AddMonsterView(EnemyAt(0), 3);
    monster->BattleUnitMVO = std::make_shared<BattleUnitModelViewObject>(*EnemyAt(0));
    auto attack = Hitting({std::make_shared<ActionResult>(
        EnemyAt(0), HealthChange{static_cast<AttackResultEnum>(15), 100, 90, -10, ElementEnum::Red},
        ActionResultType::Health, true)});
    Launch(attack);
    engine::Node* figure = Figure();
    ASSERT_NE(figure, nullptr);
    testsupport::LogCapture log;
    h.StepSeconds(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "out of the range of valid values"));
    EXPECT_TRUE(PawnView::SoldierTransformList.empty());
    EXPECT_FALSE(figure->ActiveSelf()) << "back in the pool";
}

}  // namespace
