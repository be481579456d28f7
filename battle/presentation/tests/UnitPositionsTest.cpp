// Where effects find the units of the installed battle: a hero card's anchors on the interface taken to the
// battle scene through both cameras, a monster view's anchors in the scene, a minion standing for its owner.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/Minion.h"
#include "battle/presentation/HeroSkillBattleViewEvent.h"
#include "battle/presentation/HeroView.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "gamedata/skills/SkillEnums.h"
#include "gamedata/skills/GdsMinion.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Node.h"

namespace {

using presentationtest::PresentationFixture;
using Alignment = GdsEnumSkillTemplateAlignment;
using Stretch = GdsEnumSkillStretchType;

// The interface camera sees 10 units of height around (100, 0); the battle camera 20 around the origin: an
// interface point 1 unit right of and above the interface camera's centre stands 2 units right of and above the
// scene's centre.
class UnitPositionsTest : public PresentationFixture {
protected:
    // The base set-up runs first because the nodes below hang in the scene and use the battle that
    // this test expects from it. The static card registry is then emptied, so that the one card
    // registered below is its whole content.
    void SetUp() override {
        PresentationFixture::SetUp();
        HeroView::ResetStaticFields();
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        // Both cameras are found by node name and differ in place and size. The orthographic size
        // is half the visible height, so sizes 5 and 10 give a scale of 10 / 5 = 2 from interface
        // to scene.
        auto camera = [&](const char* name, engine::Vector3 at, float size) {
            engine::Node* node = scene->CreateRoot(name);
            node->Rect().SetLocalPosition(at);
            auto* c = node->AddComponent<engine::Camera>();
            c->orthographic = true;
            c->orthographicSize = size;
        };
        camera("UICamera", {100, 0, -10}, 5);
        camera("BattleCamera", {0, 0, -10}, 10);
        engine::Node* card = scene->CreateRoot("HeroCard");
        // The card stands 1 right of and 0.5 above the interface camera's centre at (100, 0), so
        // doubled it lands at (2, 1) in the scene.
        card->Rect().SetLocalPosition({101, 0.5f, 0});
        hero = card->AddComponent<HeroView>();
        // The anchors are children, so their heights add to the card's 0.5 before doubling: head
        // (0.5 + 2) * 2 = 5, body (0.5 + 1) * 2 = 3, foot (0.5 - 1) * 2 = -1.
        for (auto [name, y, point] : {std::tuple{"Head", 2.0f, &hero->HeadPoint}, std::tuple{"Body", 1.0f, &hero->BodyPoint},
                                      std::tuple{"Foot", -1.0f, &hero->FootPoint}}) {
            engine::Node* child = card->CreateChild(name);
            child->Rect().SetLocalPosition({0, y, 0});
            *point = child;
        }
        // Just hero 1 gets a card; hero 2 stays unregistered for the case of a hero without one.
        HeroView::HeroViewDictionary[HeroAt(1)->Guid] = hero;
        engine::Node* monster = scene->CreateRoot("Monster");
        // The monster already stands in the battle scene, so no camera scale applies to it and its
        // anchors are plain sums.
        monster->Rect().SetLocalPosition({-3, 4, 0});
        enemy = monster->AddComponent<MonsterView>();
        // Added to the monster's height of 4, the anchors stand at 6, 5 and 4, all at x = -3.
        for (auto [name, y, anchor] : {std::tuple{"Top", 2.0f, &enemy->NormalMonsterTop},
                                       std::tuple{"Center", 1.0f, &enemy->NormalMonsterCenter},
                                       std::tuple{"Bottom", 0.0f, &enemy->NormalMonsterBottom}}) {
            engine::Node* child = monster->CreateChild(name);
            child->Rect().SetLocalPosition({0, y, 0});
            *anchor = child;
        }
        // Enemy 1 is left out of the dictionary on purpose, as the case of an enemy without a
        // view.
        MonsterView::MonsterViewDictionary[EnemyAt(0)->Guid] = enemy;
        minionRecord.Id = "minion_1";
        minionRecord.HpRate = 5000;
    }
    void TearDown() override {
        // The registry holds raw pointers to cards of this scene, so it is emptied before the base
        // class tears down.
        HeroView::ResetStaticFields();
        PresentationFixture::TearDown();
    }
    // Compares x and y within a thousandth, as the way through two cameras may round; depth is not
    // checked here but in the placement test below.
    static void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const std::string& what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    }

    HeroView* hero = nullptr;
    MonsterView* enemy = nullptr;
    GdsMinion minionRecord;
};

TEST_F(UnitPositionsTest, EffectsStartAndEndAtTheAnchorsOfTheUnitTheyAimAt) {
    // One minion for each side, so that standing for the owner is tried both through a hero's card
    // and through a monster's view.
    auto ownedMinion = std::make_shared<Minion>(*HeroAt(1), minionRecord, nullptr);
    auto enemyMinion = std::make_shared<Minion>(*EnemyAt(0), minionRecord, nullptr);
    struct Case {
        const char* what;
        const BattleUnit* unit;
        Alignment alignment;
        engine::Vector3 expected;
    };
    // Caster and target alignments are mixed across the rows: the anchor chosen depends on top,
    // centre or bottom, while the unit passed in decides whose anchor it is.
    const Case starts[] = {
        {"a hero's screen centre is its card", HeroAt(1).get(), Alignment::ScreenCenter, {2, 1, 0}},
        {"a hero's centre is its body point", HeroAt(1).get(), Alignment::TargetCenter, {2, 3, 0}},
        {"a hero's top is its head point", HeroAt(1).get(), Alignment::CasterTop, {2, 5, 0}},
        {"a hero's bottom is its foot point", HeroAt(1).get(), Alignment::TargetBottom, {2, -1, 0}},
        {"a hero without a card", HeroAt(2).get(), Alignment::TargetCenter, {0, 0, 0}},
        {"a minion stands for its owner", ownedMinion.get(), Alignment::CasterCenter, {2, 3, 0}},
        {"an enemy's minion stands for the enemy", enemyMinion.get(), Alignment::TargetTop, {-3, 6, 0}},
        {"an enemy's centre", EnemyAt(0).get(), Alignment::TargetCenter, {-3, 5, 0}},
        {"an enemy without a view", EnemyAt(1).get(), Alignment::TargetCenter, {0, 0, 0}},
        {"no unit", nullptr, Alignment::TargetCenter, {0, 0, 0}},
    };
    // The description goes along as the failure message, since all rows share this one line.
    for (const Case& c : starts) ExpectNear(HeroSkillBattleViewEvent::GetBattleUnitStartPosition(c.unit, c.alignment), c.expected, c.what);

    struct EndCase {
        const char* what;
        const BattleUnit* unit;
        Stretch stretch;
        engine::Vector3 expected;
    };
    // ToT and ToC end at the unit's own node rather than at an anchor: (2, 1) for the card and
    // (-3, 4) for the monster, against (-3, 5) for its centre anchor.
    const EndCase ends[] = {
        {"a hero's ToT end is its card", HeroAt(1).get(), Stretch::ToT, {2, 1, 0}},
        {"a hero's bottom end", HeroAt(1).get(), Stretch::ToTargetBottom, {2, -1, 0}},
        {"a hero's top end", HeroAt(1).get(), Stretch::ToTargetTop, {2, 5, 0}},
        {"an enemy's ToC end is its view", EnemyAt(0).get(), Stretch::ToC, {-3, 4, 0}},
        {"an enemy's centre end", EnemyAt(0).get(), Stretch::ToTargetCenter, {-3, 5, 0}},
    };
    for (const EndCase& c : ends) ExpectNear(HeroSkillBattleViewEvent::GetBattleUnitEndPosition(c.unit, c.stretch), c.expected, c.what);

    // A minion whose owner is gone, and an enemy whose view was despawned, give the zero vector.
    ownedMinion->Owner = nullptr;
    ExpectNear(HeroSkillBattleViewEvent::GetBattleUnitStartPosition(ownedMinion.get(), Alignment::CasterCenter), {}, "no owner");
    // The step lets a frame pass after the destroy. The test leaves the dictionary entry in place,
    // so the lookups below must cope with a registered view that no longer exists.
    h.Engine().Destroy(enemy->GetNode());
    h.Step();
    ExpectNear(HeroSkillBattleViewEvent::GetBattleUnitStartPosition(EnemyAt(0).get(), Alignment::TargetCenter), {}, "despawned");
    ExpectNear(HeroSkillBattleViewEvent::GetBattleUnitEndPosition(EnemyAt(0).get(), Stretch::ToTargetTop), {}, "despawned");
}

TEST_F(UnitPositionsTest, AnEffectPlacedOnATargetStandsAtDepthZero) {
    engine::Node* effect = scene->CreateRoot("Effect");
    // Starting at 9 on each axis makes the check prove that all three coordinates are written: x
    // and y from the head anchor, z as 0.
    effect->Rect().SetLocalPosition({9, 9, 9});
    HeroSkillBattleViewEvent::SetEffectStartPositionToTarget(*effect, HeroAt(1).get(), Alignment::TargetTop);
    EXPECT_EQ(effect->Rect().Position(), engine::Vector3(2, 5, 0)) << "the scene point's depth is dropped";
}

}  // namespace
