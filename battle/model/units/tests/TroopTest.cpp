/*
 * Checks one pawn attack of a colour on a board column: which enemies it aims at, the damage and
 * kind of each hit, the mana given to heroes and targets, the hooks raised and the records made.
 * The fixture loads a small fight with fixed settings, and each test puts heroes into slots and
 * enemies into this turn's target list, then attacks through a troop. Those lists, the pawns'
 * combo, the random generator and the result index counter are shared battle state, so tests copy
 * the generator or read the counter just before the attack and compare afterwards. The later tests
 * cover what is recorded: everything, changes kept for a score, or nothing when no reader exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/model/fight/tests/FightTestSupport.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleUnitEvent.h"
#include "battle/model/units/BattleUnitEventArgs.h"
#include "battle/model/units/Enemy.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/model/units/Troop.h"
#include "gamedata/board/StrongWeakPair.h"
#include "gamedata/units/GdsManaSetting.h"

using unittest::TestUnit;

namespace {

constexpr const char* kRedMonster = "m_red";    // red, 100 mana
constexpr const char* kBlueMonster = "m_blue";  // blue, 100 mana
constexpr const char* kTitan = "m_titan";       // green titan

// Gives every test the same arithmetic: combo multiplier 1, no random spread, 1000 health per
// enemy, 10 mana per attack for a hero and 7 for an enemy that is hit. The expected numbers in the
// tests are built on these, so changing one here shifts many of them.
class TroopTest : public fighttest::FightFixture {
protected:
    void SetUp() override {
        // The cap on the combo multiplier, reached at combo 11.
        Settings.ComboMax = 2;
        // No fluctuation: the damage is exactly the formula's.
        Settings.RandomLimit = std::make_shared<MinMaxIntsPair>(0, 0);
        // Yellow beats blue and yields to purple.
        Settings.ColorCounter.insert_or_assign(
            ElementEnum::Yellow, std::make_shared<StrongWeakPair>(ElementEnum::Blue, ElementEnum::Purple));
        for (const auto& [id, color] : {std::pair{kRedMonster, ElementEnum::Red}, {kBlueMonster, ElementEnum::Blue}}) {
            GdsMonster monster = Fighter<GdsMonster>(id, color, 100, 2);
            monster.Type = GdsEnumMonsterType::Normal;
            monster.ManaSetting = monster.ArenaManaSetting = "mana";
            monster.Attributes = "mon_attrs";
            // The monsters and settings have to be in place before LoadFight below. A test that
            // changes a setting afterwards, such as the one on mana bonuses, calls LoadFight
            // again.
            Add("Monster", monster);
        }
        LoadFight();
        // The multiplier is 0.9 plus a tenth of the combo, so combo 1 leaves damage unscaled.
        AbstractBattleCommand::PawnsData().Combo = 1;  // multiplier 1
        mana.ManaAttack = 10;
        mana.ManaHurt = 7;
    }

    // Puts a fresh yellow hero into the slot, replacing whoever stood there. Tests that loop over
    // cases rely on this to start again with zero mana and without the handlers of the case
    // before.
    std::shared_ptr<TestUnit> AddHero(int32_t slot, int64_t attack = 100) {
        auto hero = Hero(1000, attack, 50);
        hero->ManaSetting = &mana;
        Fight().Heroes[static_cast<size_t>(slot)] = hero;
        return hero;
    }

    // An enemy over half-columns startX..endX in row y with 1000 health and no dodge, in this turn's targets.
    std::shared_ptr<Enemy> AddEnemy(const char* id, int32_t startX, int32_t endX, int32_t y, int64_t defence = 50) {
        // Board column c covers half-columns 2c and 2c + 1, so startX 4 and endX 5 fill column 2,
        // while 3 to 4 reaches into columns 1 and 2. A smaller row y is nearer to the attacker.
        auto enemy = MonsterEnemy(id, "p0", 0, 10);  // level 10: 1000 health
        enemy->SetBaseDefence(defence);
        enemy->SetBaseDodge(0);
        enemy->ManaSetting = &mana;
        enemy->StartX = startX;
        enemy->EndX = endX;
        enemy->Y = y;
        // These two checks guard the setup itself: later expectations such as 999 or 1000 - full
        // hold only if the enemy starts with exactly this health, and hits must not be lost to
        // dodge.
        EXPECT_EQ(enemy->Dodge(), 0);
        EXPECT_EQ(enemy->Health(), 1000);
        auto& targets = AbstractBattleCommand::BattleData().ThisTurnTargetEnemies;
        // The target list is optional and may be unset before the first enemy is added; a test
        // that resets it also relies on this line to bring it back.
        if (!targets) targets.emplace();
        targets->push_back(enemy);
        return enemy;
    }

    // Attacks with a new troop that is given no hero list, so the troop finds the heroes of its
    // colour itself. It is held by a shared pointer because the attack's record and hooks name the
    // troop as a shared attacker.
    static std::shared_ptr<NewAttackResult> Attack(ElementEnum color, int32_t column) {
        return std::make_shared<Fight::Troop>(color, column)->DoAttack();
    }

    // The change is signed: damage is negative, so a hit for one point gives -1. Both helpers
    // throw if the result holds something other than a health change, which fails the test.
    static int32_t ChangeOf(const ActionResult& hit) { return std::get<3>(std::get<HealthChange>(hit.Result)); }
    static AttackResultEnum KindOf(const ActionResult& hit) { return std::get<0>(std::get<HealthChange>(hit.Result)); }

    // Units keep the address of this object rather than a copy, so it has to be a fixture member
    // that lives through the whole test, not a local of AddHero or AddEnemy.
    GdsManaSetting mana;
};

}  // namespace

TEST_F(TroopTest, ComboMultiplierRisesByATenthAndStopsAtTheCap) {
    // The values follow 0.9 + 0.1 * combo: 5 gives 1.4 and 11 gives exactly 2.0. Combo 15 would
    // give 2.4 and is cut to the ComboMax of 2, and combo 0 falls below one.
    const std::pair<int32_t, double> cases[] = {{0, 0.9}, {1, 1.0}, {5, 1.4}, {11, 2.0}, {15, 2.0}};
    for (const auto& [combo, expected] : cases)
        EXPECT_DOUBLE_EQ(Fight::Troop::GetAttackComboMultiplier(combo), expected) << combo;
}

TEST_F(TroopTest, TargetsAreTheFrontRowOverTheColumn) {
    // Column 2 is half-columns 4 and 5.
    EXPECT_FALSE(Fight::Troop(ElementEnum::Yellow, 2).GetAttackTargets().has_value());
    // The order of adding matters, since the search walks the list in that order. Both row 2
    // enemies are already chosen when the row 1 enemy comes up and takes the place of farA.
    auto farA = AddEnemy(kRedMonster, 4, 5, 2);
    auto farB = AddEnemy(kRedMonster, 3, 4, 2);
    auto near = AddEnemy(kRedMonster, 5, 6, 1);
    auto ghost = AddEnemy(kRedMonster, 4, 5, 0);
    // The ghost stands in row 0 over the column and would be the nearest target of all, so its
    // absence from the result shows that ghosts are passed over.
    ghost->IsGhost = true;
    AddEnemy(kRedMonster, 6, 7, 0);  // beside the column
    AddEnemy(kRedMonster, 0, 2, 0);
    AddEnemy(kRedMonster, 3, 5, 3);  // behind

    // The nearer enemy replaces only the first of the farther row.
    const auto targets = Fight::Troop(ElementEnum::Yellow, 2).GetAttackTargets();
    ASSERT_TRUE(targets.has_value());
    EXPECT_EQ(*targets, (std::vector<std::shared_ptr<Enemy>>{near, farB}));
    // Column 4 is half-columns 8 and 9, which no enemy here covers. The answer is an absent list
    // rather than an empty one, just as with no enemies at all.
    EXPECT_FALSE(Fight::Troop(ElementEnum::Yellow, 4).GetAttackTargets().has_value());
}

TEST_F(TroopTest, AColumnWithoutEnemiesGivesLivingHeroesDoubleManaAndDrawsNothing) {
    auto hero = AddHero(0);
    auto second = AddHero(2);
    auto dead = AddHero(3);
    dead->SetHealth(0);
    AddEnemy(kRedMonster, 10, 11, 0);  // column 5 only
    // A copy of the generator taken before the attack. If the attack drew even one number, the two
    // would be out of step and the comparison at the end would fail.
    BattleRandom fork = Random();

    const auto result = Attack(ElementEnum::Yellow, 1);
    ASSERT_TRUE(result->NormalAttackResults.has_value());
    EXPECT_TRUE(result->NormalAttackResults->empty());
    EXPECT_EQ(hero->Mana(), 20);
    EXPECT_EQ(second->Mana(), 20);
    // The dead hero stays in his slot and is of the right colour, yet he gains nothing and makes
    // no result, so the list below holds two entries for three heroes.
    EXPECT_EQ(dead->Mana(), 0);
    ASSERT_TRUE(result->ManaActionResults.has_value());
    ASSERT_EQ(result->ManaActionResults->size(), 2u);
    // Twice ManaAttack: 10 * 2 = 20, from 0 to 20. The last value is true for this doubled gain,
    // whereas the direct ProcessManaAdd call in a later test passes false and gets false back.
    EXPECT_EQ(std::get<ManaChange>(result->ManaActionResults->front()->Result), ManaChange(0, 20, true));
    EXPECT_EQ(Random().Next(), fork.Next());
}

TEST_F(TroopTest, AColourNoHeroHasDealsOneDamagePerTargetWithoutDraws) {
    AddHero(0);  // yellow
    auto a = AddEnemy(kBlueMonster, 4, 5, 1);
    auto b = AddEnemy(kBlueMonster, 2, 5, 1);
    BattleRandom fork = Random();

    // The only hero is yellow, so a green attack has no attack value to work with. Each target
    // loses one whole point; the point is not shared between the two as normal damage is.
    const auto result = Attack(ElementEnum::Green, 2);
    ASSERT_TRUE(result->NormalAttackResults.has_value());
    ASSERT_EQ(result->NormalAttackResults->size(), 2u);
    for (const auto& hit : *result->NormalAttackResults) {
        EXPECT_EQ(ChangeOf(*hit), -1);
        EXPECT_EQ(KindOf(*hit), AttackResultEnum::Hit);
    }
    EXPECT_EQ(a->Health(), 999);
    EXPECT_EQ(b->Health(), 999);
    EXPECT_EQ(a->Mana(), 7);  // the hit gives ManaHurt
    EXPECT_EQ(Random().Next(), fork.Next());
}

// Measures the damage against a single unrestrained enemy first and uses it as the yardstick for
// the rest, so the test does not repeat the damage formula. With a yardstick of 100, two reds lose
// 50 each and two blues 50 * 2 = 100 each.
TEST_F(TroopTest, FrontEnemiesShareTheDamageAndRestraintRaisesOrLowersIt) {
    auto hero = AddHero(0, 400);
    auto alone = AddEnemy(kRedMonster, 4, 5, 1);  // red: no restraint
    const int32_t full = -ChangeOf(*Attack(ElementEnum::Yellow, 2)->NormalAttackResults->front());
    // Keeps the yardstick well above the one-point damage of a heroless attack; with so small a
    // number, halves and doubles could not be told apart reliably.
    ASSERT_GT(full, 10);
    EXPECT_EQ(alone->Health(), 1000 - full);
    EXPECT_EQ(hero->CurrentRoundNormalAttackTargets.size(), 1u);

    struct Case {
        const char* monster;
        int32_t expected;
    };
    // Two of a row take half each; yellow against blue doubles the share.
    for (const Case& c : {Case{kRedMonster, full / 2}, Case{kBlueMonster, full}}) {
        // Enemies of the previous step still stand in row 1 over column 2. Left in the list they
        // would take a share of the damage and the halves would no longer come out.
        AbstractBattleCommand::BattleData().ThisTurnTargetEnemies->clear();
        auto a = AddEnemy(c.monster, 4, 5, 1);
        auto b = AddEnemy(c.monster, 5, 6, 1);
        const auto result = Attack(ElementEnum::Yellow, 2);
        ASSERT_EQ(result->NormalAttackResults->size(), 2u);
        EXPECT_EQ(a->Health(), 1000 - c.expected) << c.monster;
        EXPECT_EQ(b->Health(), 1000 - c.expected) << c.monster;
    }
}

TEST_F(TroopTest, ATitansWeakPointIsAlwaysHitForShareAndValueWithoutMana) {
    auto hero = AddHero(0, 400);
    // Half-columns 2 to 7 put the titan over columns 1, 2 and 3, so the same unit can be attacked
    // beside its weak point from column 1 and on it from column 2.
    auto titan = AddEnemy(kTitan, 2, 7, 0);
    titan->SetBaseDodge(20000);  // every hit roll misses
    // Matched against the troop's column, not a half-column: the attack from column 1 below is an
    // ordinary one that misses, and the one from column 2 strikes the weak point.
    titan->WeakPointIndex = 2;

    const auto result = Attack(ElementEnum::Yellow, 1);
    ASSERT_EQ(result->NormalAttackResults->size(), 1u);
    EXPECT_EQ(KindOf(*result->NormalAttackResults->front()), AttackResultEnum::Miss);

    const auto weak = Attack(ElementEnum::Yellow, 2);
    ASSERT_EQ(weak->NormalAttackResults->size(), 1u);
    EXPECT_EQ(KindOf(*weak->NormalAttackResults->front()), AttackResultEnum::WeakPoint);
    const int64_t damage = Attacker::GetDamage(titan->GetDefence(ElementEnum::Yellow, nullptr), 400, 1, 1, 1, 1, false);
    // The titan is the sole target, so its share is the whole damage, and the weak point adds the
    // full value once more: a damage of 150 would show as -300. The high dodge plays no part in
    // this hit.
    EXPECT_EQ(ChangeOf(*weak->NormalAttackResults->front()), -2 * damage);
    // Covers both attacks: neither the miss nor the weak point hit gives the titan its 7 ManaHurt.
    EXPECT_EQ(titan->Mana(), 0);
}

TEST_F(TroopTest, ManaGainsFollowTheBoostAndTheCappedBonuses) {
    Settings.ManaSpeedMaximum = 2000;
    // Loads the fight again after the change of setting, and before the hero is added, so that he
    // belongs to the fight under test.
    LoadFight();
    auto hero = AddHero(0);
    hero->SetManaBoost(5000);
    hero->EquipmentManaBonus = 3000;  // capped at 2000
    const auto result = std::make_shared<NewAttackResult>();
    Fight::Troop::ProcessManaAdd(*hero, result, 10, false);
    // Boost and bonus are parts of ten thousand and are added before they are applied: 10 * (1 +
    // 0.5 + 0.2) = 17. Applying them one after the other, 10 * 1.5 * 1.2, would give 18, and so
    // would the uncapped bonus of 3000. The boost of 5000 is above the maximum of 2000 and still
    // counts in full, so the cap is on the bonus alone.
    EXPECT_EQ(hero->Mana(), 17);
    // The record started without a mana list; ProcessManaAdd makes the list when it has its first
    // change to add.
    ASSERT_EQ(result->ManaActionResults->size(), 1u);
    EXPECT_EQ(std::get<ManaChange>(result->ManaActionResults->front()->Result), ManaChange(0, 17, false));
}

TEST_F(TroopTest, DeadHeroesWeighTheAveragesButGetNoManaOrHooks) {
    // The attacks of 100 and 300 are the weights of the averages, which gives the dead hero three
    // quarters of the say.
    auto living = AddHero(0, 100);
    auto dead = AddHero(1, 300);
    living->SetBaseCritical(0);
    dead->SetBaseCritical(10000);
    dead->SetHealth(0);
    int raised = 0;
    dead->BeforeCalculateAttackEvent.Add(
        BattleUnitEvent<BeforeCalculateAtkArgs>::BattleUnitEventHandle(
            &raised, &raised, [&raised](BaseModelObject*, BeforeCalculateAtkArgs&) { ++raised; }),
        0);
    AddEnemy(kRedMonster, 4, 5, 1);

    Fight::Troop troop(ElementEnum::Yellow, 2);
    // The averages read the troop's own hero list, which a troop gets during an attack. Asking for
    // them without attacking means setting the list by hand.
    troop.SameColorHeroes = std::make_shared<const Fight::Troop::HeroList>(Fight::Troop::HeroList{living, dead});
    EXPECT_EQ(troop.GetAccuracy(), (living->Accuracy() * 100 + dead->Accuracy() * 300) / 400);

    // The critical rate is 7500: the dead hero's weight counts.
    BattleRandom fork = Random();
    // (0 * 100 + 10000 * 300) / 400 = 7500. The check draws one number from 0 to 9999, and the
    // copy made just before repeats that draw. Copying after the call would compare against the
    // next number instead.
    EXPECT_EQ(troop.IsCriticalAttack(), fork.Next(0, 10000) < 7500);
    const auto result = Attack(ElementEnum::Yellow, 2);
    EXPECT_EQ(dead->Mana(), 0);
    EXPECT_EQ(living->Mana(), 10);
    EXPECT_EQ(raised, 0);
    // Being attacked with is noted even for the dead hero: the target is added to his list for the
    // round although he gets neither mana nor a hook.
    EXPECT_EQ(dead->CurrentRoundNormalAttackTargets.size(), 1u);
}

// The handlers alter their arguments on purpose, and the next raise must not see it. What they
// change also shows which fields the attack reads back: the pierce flag set before the calculation
// decides the kind of hit, while a Delta set to zero after the damage alters neither the recorded
// hit nor the total.
TEST_F(TroopTest, EachHookRaiseSeesTheRecordANewOneWouldHold) {
    auto quiet = AddHero(0);  // no handlers
    auto listener = AddHero(1);
    auto a = AddEnemy(kRedMonster, 4, 5, 1);
    auto b = AddEnemy(kRedMonster, 5, 6, 1);
    using BeforeHook = BattleUnitEvent<BeforeCalculateAtkArgs>;
    using AttackHook = BattleUnitEvent<AttackEventArgs>;
    std::vector<std::shared_ptr<BattleUnit>> defenders, targets;
    std::vector<int64_t> dealtDeltas;
    std::vector<std::shared_ptr<NewAttackResult>> results;
    int started = 0;
    int64_t startedDelta = 0;
    std::shared_ptr<Attacker> startedBy;
    listener->BeforeCalculateAttackEvent.Add(
        BeforeHook::BattleUnitEventHandle(
            &defenders, &defenders,
            [&](BaseModelObject* sender, BeforeCalculateAtkArgs& args) {
                EXPECT_EQ(sender, listener.get());
                EXPECT_EQ(args.Attacker, listener);
                EXPECT_TRUE(args.IsPawnAttack);
                EXPECT_EQ(args.EventType, TriggerSkillEvent::BeforeCalculateAtk);
                // The raise before set these; every raise starts them anew.
                EXPECT_FALSE(args.TriggerPierce);
                EXPECT_FALSE(args.TriggerJinx);
                // A failed ASSERT leaves just this handler, not the test. The defender is then not
                // listed, and the comparison of defenders after the attack fails as well.
                ASSERT_TRUE(args.SameColorAttacker.has_value());
                EXPECT_EQ(*args.SameColorAttacker, (std::vector<std::shared_ptr<BattleUnit>>{quiet, listener}));
                defenders.push_back(args.Defender);
                results.push_back(args.Result);
                args.TriggerPierce = true;
                args.TriggerJinx = true;
            }),
        0);
    listener->DealtDamageToTargetEvent.Add(
        AttackHook::BattleUnitEventHandle(&targets, &targets,
                                          [&](BaseModelObject*, AttackEventArgs& args) {
                                              EXPECT_EQ(args.Attacker, listener);
                                              EXPECT_EQ(args.EventType, TriggerSkillEvent::DealtDamageToTarget);
                                              EXPECT_EQ(args.RealDelta, args.Delta);
                                              EXPECT_FALSE(args.TriggerPierce);
                                              ASSERT_TRUE(args.SameColorHeroes.has_value());
                                              EXPECT_EQ(args.SameColorHeroes->size(), 2u);
                                              targets.push_back(args.Target);
                                              dealtDeltas.push_back(args.Delta);
                                              results.push_back(args.Result);
                                              args.TriggerPierce = true;
                                              // Comes after the value was stored. The hit is
                                              // already dealt, so the recorded change and the sum
                                              // given to the start hook must still hold the real
                                              // damage.
                                              args.Delta = 0;
                                          }),
        0);
    listener->StartNormalAttackEvent.Add(
        AttackHook::BattleUnitEventHandle(&started, &started,
                                          [&](BaseModelObject*, AttackEventArgs& args) {
                                              ++started;
                                              // This hook is raised once for the whole attack, not
                                              // per target, and its RealDelta is the sum over the
                                              // targets: changes of -40 and -40 would arrive as
                                              // -80. Its attacker is the troop, while the
                                              // per-target hooks name the hero.
                                              startedDelta = args.RealDelta;
                                              startedBy = args.Attacker;
                                              results.push_back(args.Result);
                                          }),
        0);

    const auto troop = std::make_shared<Fight::Troop>(ElementEnum::Yellow, 2);
    const auto result = troop->DoAttack();
    const std::vector<std::shared_ptr<BattleUnit>> both{a, b};
    EXPECT_EQ(defenders, both);
    EXPECT_EQ(targets, both);
    ASSERT_EQ(result->NormalAttackResults->size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(KindOf(*(*result->NormalAttackResults)[i]), AttackResultEnum::Pierce);
        EXPECT_EQ(dealtDeltas[i], ChangeOf(*(*result->NormalAttackResults)[i]));
    }
    EXPECT_EQ(started, 1);
    EXPECT_EQ(startedBy, troop);
    EXPECT_EQ(startedDelta,
              ChangeOf(*result->NormalAttackResults->front()) + ChangeOf(*result->NormalAttackResults->back()));
    // Two targets raise the before hook twice and the dealt hook twice, and the start hook comes
    // once: 2 + 2 + 1 = 5. Each saw the very record that DoAttack returns, not a copy.
    ASSERT_EQ(results.size(), 5u);
    for (const auto& seen : results) EXPECT_EQ(seen, result);
    // The hero without handlers still gains mana and records its targets.
    EXPECT_EQ(quiet->Mana(), 10);
    EXPECT_EQ(quiet->CurrentRoundNormalAttackTargets.size(), 2u);
}

// A colour's heroes are the heroes of that colour in slot order, dead ones included, as the colour filter over
// fighters lists them; none for a colour no hero has.
TEST_F(TroopTest, ColourHeroesAreTheColoursHeroesInSlotOrderDeadOnesIncluded) {
    auto first = AddHero(0);
    auto dead = AddHero(2);
    dead->SetHealth(0);
    // An empty slot between two heroes; the listing has to step over it and keep the order of the
    // others.
    Fight().Heroes[1] = nullptr;
    const auto yellow = Fight::Troop::ColorHeroes(ElementEnum::Yellow);
    ASSERT_NE(yellow, nullptr);
    EXPECT_EQ(*yellow, (std::vector<std::shared_ptr<BattleUnit>>{first, dead}));
    for (ElementEnum color :
         {ElementEnum::Yellow, ElementEnum::Purple, ElementEnum::Red, ElementEnum::Blue, ElementEnum::Green}) {
        SCOPED_TRACE(static_cast<int32_t>(color));
        const auto listed = Fight::Troop::ColorHeroes(color);
        const auto filtered = Attacker::GetColorWarriors(Fight().Heroes, color, true);
        // The two report no heroes in different ways, one with a null pointer and the other with
        // an absent list, so presence is compared before the contents.
        ASSERT_EQ(listed != nullptr, filtered.has_value());
        if (listed) EXPECT_EQ(*listed, *filtered);
    }
}

TEST_F(TroopTest, AReusedTargetBufferListsOnlyThisColumnAndIsLeftEmpty) {
    AddHero(0, 400);
    auto over = AddEnemy(kRedMonster, 4, 5, 1);
    auto beside = AddEnemy(kRedMonster, 8, 9, 1);
    // If the attack added to the buffer without clearing it first, the leftover enemy would be hit
    // although it stands over column 4.
    std::vector<std::shared_ptr<Enemy>> buffer{beside};  // what an earlier attack could have left

    const auto first = std::make_shared<Fight::Troop>(ElementEnum::Yellow, 2)->DoAttack(buffer);
    ASSERT_EQ(first->NormalAttackResults->size(), 1u);
    EXPECT_EQ(first->NormalAttackResults->front()->ActionBattleUnit, over);
    EXPECT_EQ(beside->Health(), 1000);
    // Emptied again when the attack ends, so the caller's buffer does not go on holding the
    // enemies between attacks.
    EXPECT_TRUE(buffer.empty());

    const auto second = std::make_shared<Fight::Troop>(ElementEnum::Yellow, 4)->DoAttack(buffer);
    ASSERT_EQ(second->NormalAttackResults->size(), 1u);
    EXPECT_EQ(second->NormalAttackResults->front()->ActionBattleUnit, beside);
    EXPECT_TRUE(buffer.empty());
}

// A troop re-aimed for the next pawn of a pass holds, and attacks with, the heroes of its latest attack.
TEST_F(TroopTest, AReAimedTroopAttacksWithTheHeroesItIsGivenEachTime) {
    auto first = AddHero(0);
    auto second = AddHero(1);
    AddEnemy(kRedMonster, 4, 5, 1);
    const auto one = std::make_shared<const Fight::Troop::HeroList>(Fight::Troop::HeroList{first});
    const auto both = std::make_shared<const Fight::Troop::HeroList>(Fight::Troop::HeroList{first, second});
    auto troop = std::make_shared<Fight::Troop>(ElementEnum::Yellow, 2);
    std::vector<std::shared_ptr<Enemy>> buffer;

    troop->DoAttack(buffer, one);
    // Compares pointers, not contents: the troop holds the very list it was given. The caller can
    // thus share one list among many attacks without copying it.
    EXPECT_EQ(troop->SameColorHeroes, one);
    EXPECT_EQ(first->Mana(), 10);
    EXPECT_EQ(second->Mana(), 0);
    troop->Aim(ElementEnum::Yellow, 2);
    troop->DoAttack(buffer, both);
    EXPECT_EQ(troop->SameColorHeroes, both);
    EXPECT_EQ(first->Mana(), 20);
    EXPECT_EQ(second->Mana(), 10);
    // A null list means no heroes, not that the troop should look them up: the fight still has two
    // yellow heroes, yet neither gains mana. Colour and column stay as last aimed.
    troop->DoAttack(buffer, nullptr);
    EXPECT_EQ(troop->SameColorHeroes, nullptr);
    EXPECT_EQ(first->Mana(), 20);
    EXPECT_EQ(second->Mana(), 10);
}

// Scored for the search alone, an attack keeps its heroes' mana and its targets' health changes while there is
// room and makes results of the rest; it makes no result of the targets' mana. Every left-out result still takes
// its index.
TEST_F(TroopTest, AScoredAttackKeepsItsChangesWhileThereIsRoom) {
    auto first = AddHero(0);
    auto second = AddHero(2);
    for (const auto& hero : {first, second}) {
        hero->SetBaseAccuracy(10000);  // every target is hit
        hero->SetBaseCritical(0);
    }
    std::vector<std::shared_ptr<Enemy>> enemies;
    // The <= makes one enemy more than there is room for. All stand on the same half-columns in
    // the same row, so all are front targets and the last one has to overflow.
    for (int32_t i = 0; i <= ScoredChanges::Room; ++i) enemies.push_back(AddEnemy(kRedMonster, 4, 5, 1));

    ScoredChanges kept;
    std::vector<std::shared_ptr<Enemy>> buffer;
    const int32_t before = ActionResult::Sequence();
    const auto result =
        std::make_shared<Fight::Troop>(ElementEnum::Yellow, 2)
            ->DoAttack(buffer, Fight::Troop::ColorHeroes(ElementEnum::Yellow), AttackRecords::Scored, &kept);
    // Two heroes' mana, and each target's health and mana, as a full attack records them.
    EXPECT_EQ(ActionResult::Sequence() - before, static_cast<int32_t>(2 + 2 * enemies.size()));

    ASSERT_EQ(kept.ManaCount, 2);
    EXPECT_EQ(kept.Manas[0].Unit, first.get());
    EXPECT_EQ(kept.Manas[1].Unit, second.get());
    for (const auto& mana : {kept.Manas[0], kept.Manas[1]}) {
        EXPECT_EQ(mana.Before, 0);
        EXPECT_EQ(mana.After, 10);
    }
    EXPECT_FALSE(result->ManaActionResults.has_value());

    ASSERT_EQ(kept.HealthCount, ScoredChanges::Room);
    for (size_t i = 0; i < ScoredChanges::Room; ++i) {
        EXPECT_LT(kept.Healths[i].Change, 0) << i;
        EXPECT_EQ(kept.Healths[i].After, enemies[i]->Health()) << i;
        EXPECT_EQ(kept.Healths[i].Change, enemies[i]->Health() - 1000) << i;
    }
    ASSERT_TRUE(result->NormalAttackResults.has_value());
    // Just the overflow is listed. Changes are kept in target order, so it is the last enemy that
    // finds no room.
    ASSERT_EQ(result->NormalAttackResults->size(), 1u);
    EXPECT_EQ(result->NormalAttackResults->front()->ActionBattleUnit, enemies.back());
    EXPECT_EQ(ChangeOf(*result->NormalAttackResults->front()), enemies.back()->Health() - 1000);
}

// An attack's list of hits: present with the hits whoever reads them, but absent once every hit is kept for
// the score or left unmade; an attack over no enemy has it, empty, only for the observers.
TEST_F(TroopTest, TheHitListIsAbsentWhenNoHitIsListedAndEmptyOverNoEnemy) {
    auto hero = AddHero(0);
    hero->SetBaseAccuracy(10000);
    auto enemy = AddEnemy(kRedMonster, 4, 5, 1);  // column 2
    struct Case {
        AttackRecords records;
        // Whether the attack is handed a ScoredChanges to fill. Without one, AttackRecords::Scored
        // has nowhere to keep its hits and lists them, as the third case shows.
        bool scored;
        int32_t column;
        bool listed;
        size_t hits;
    };
    const Case cases[] = {
        {AttackRecords::All, false, 2, true, 1},     {AttackRecords::Scored, true, 2, false, 0},
        {AttackRecords::Scored, false, 2, true, 1},  {AttackRecords::Unread, false, 2, false, 0},
        {AttackRecords::All, false, 0, true, 0},     {AttackRecords::Scored, true, 0, false, 0},
        {AttackRecords::Unread, false, 0, false, 0},
    };
    for (const Case& c : cases) {
        // The one enemy serves all cases and keeps losing health, so each case compares with the
        // health just before its own attack.
        const int64_t health = enemy->Health();
        ScoredChanges kept;
        std::vector<std::shared_ptr<Enemy>> buffer;
        const auto result = std::make_shared<Fight::Troop>(ElementEnum::Yellow, c.column)
                                ->DoAttack(buffer, Fight::Troop::ColorHeroes(ElementEnum::Yellow), c.records,
                                           c.scored ? &kept : nullptr);
        const auto label = testing::Message()
                           << static_cast<int>(c.records) << " scored " << c.scored << " column " << c.column;
        ASSERT_EQ(result->NormalAttackResults.has_value(), c.listed) << label;
        if (c.listed) {
            EXPECT_EQ(result->NormalAttackResults->size(), c.hits) << label;
        }
        // The hit lands whether or not it is listed.
        EXPECT_EQ(enemy->Health() < health, c.column == 2) << label;
        EXPECT_EQ(kept.HealthCount, c.scored && c.column == 2 ? 1 : 0) << label;
    }
}

// Over no enemy, whoever reads the attack: the living heroes gain twice their attack mana, each change takes its
// result index whether it is listed, kept for the score or left unmade, a mana hook sees the attack's own record,
// and the record names the troop, which holds the heroes it was given.
TEST_F(TroopTest, AnAttackOverNoEnemyGivesManaUnderEveryKindOfRecords) {
    AddEnemy(kRedMonster, 10, 11, 0);  // column 5 only
    struct Case {
        AttackRecords records;
        bool scored;
        size_t listed;  // mana results made
        uint8_t kept;   // mana changes kept for the score
        bool hits;      // an empty hit list is made
    };
    const Case cases[] = {
        {AttackRecords::All, false, 2, 0, true},
        {AttackRecords::Scored, true, 0, 2, false},
        {AttackRecords::Scored, false, 2, 0, false},
        {AttackRecords::Unread, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.records) << " scored " << c.scored);
        // New heroes in the same slots for each case; otherwise mana would add up from case to
        // case and the listener would carry several handlers.
        auto hero = AddHero(0);
        auto listener = AddHero(1);
        auto dead = AddHero(3);
        dead->SetHealth(0);
        std::vector<std::shared_ptr<NewAttackResult>> seen;
        using ManaHook = BattleUnitEvent<ChangeManaArgs>;
        listener->ChangeManaEvent.Add(ManaHook::BattleUnitEventHandle(&seen, &seen,
                                                                      [&seen](BaseModelObject*, ChangeManaArgs& args) {
                                                                          EXPECT_EQ(args.Delta, 20);
                                                                          seen.push_back(args.Result);
                                                                      }),
                                      0);
        const auto heroes = Fight::Troop::ColorHeroes(ElementEnum::Yellow);
        auto troop = std::make_shared<Fight::Troop>(ElementEnum::Yellow, 1);
        ScoredChanges kept;
        std::vector<std::shared_ptr<Enemy>> buffer;
        BattleRandom fork = Random();
        const int32_t before = ActionResult::Sequence();

        const auto result = Fight::Troop::Attack(troop, buffer, heroes, c.records, c.scored ? &kept : nullptr);
        // One index for each living hero and none for the dead one, the same under every kind of
        // records.
        EXPECT_EQ(ActionResult::Sequence() - before, 2);
        EXPECT_EQ(hero->Mana(), 20);
        EXPECT_EQ(listener->Mana(), 20);
        EXPECT_EQ(dead->Mana(), 0);
        // The hook is raised even when the changes are unread, and the record it sees is the one
        // the attack returns. Attack, unlike AttackOrKeep, makes a record in every case.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen.front(), result);
        EXPECT_EQ(result->Attacker, troop);
        EXPECT_EQ(troop->SameColorHeroes, heroes);
        EXPECT_EQ(result->ManaActionResults ? result->ManaActionResults->size() : 0u, c.listed);
        if (c.listed > 0)
            EXPECT_EQ(std::get<ManaChange>(result->ManaActionResults->back()->Result), ManaChange(0, 20, true));
        ASSERT_EQ(kept.ManaCount, c.kept);
        for (uint8_t i = 0; i < kept.ManaCount; ++i) {
            EXPECT_EQ(kept.Manas[i].Before, 0);
            EXPECT_EQ(kept.Manas[i].After, 20);
        }
        EXPECT_EQ(result->NormalAttackResults.has_value(), c.hits);
        EXPECT_TRUE(buffer.empty());
        EXPECT_EQ(Random().Next(), fork.Next());
    }
}

namespace {

// Lists the record each raise of event hands its handler.
template <typename Args>
void ListenForRecords(BattleUnitEvent<Args>& event, std::vector<std::shared_ptr<NewAttackResult>>& seen) {
    event.Add(typename BattleUnitEvent<Args>::BattleUnitEventHandle(
                  &seen, &seen, [&seen](BaseModelObject*, Args& args) { seen.push_back(args.Result); }),
              0);
}

}  // namespace

// An attack that may keep its troop (AttackOrKeep) makes no record exactly when nothing could read one: its
// results are not all listed as they come, no hook it raises has a handler, and its changes fit the score's room.
// Whatever it makes, it runs as Attack does from the same state: the same draws, health, mana (none for a hero
// whose mana generation is stopped), hero targets, deaths, kept changes and result indexes, and every hook sees a
// record naming the troop.
TEST_F(TroopTest, AnAttackKeepsItsTroopOnlyWhenNoHookOrListCouldReadItsRecord) {
    enum class Hook {
        None,
        HeroMana,
        HeroManaFull,
        BeforeCalculate,
        Dealt,
        Started,
        TargetHealth,
        TargetDeath,
        TargetMana
    };
    // Everything of a run that must not depend on whether a record was made, held as plain values
    // so that two runs can be compared with one ==. Indexes are stored relative to the start of
    // the attack because the counter runs on between runs.
    struct Outcome {
        uint64_t draw = 0;
        std::vector<int64_t> values;  // heroes' mana and hit counts, then targets' health, mana and death hook
        int32_t indexes = 0;
        std::vector<int32_t> kept;    // the kept changes' values
        std::vector<int32_t> listed;  // by list: its size (-1 absent) and its results' indexes from the attack's first
        bool operator==(const Outcome&) const = default;
    };
    struct Run {
        Outcome outcome;
        std::shared_ptr<NewAttackResult> result;
        bool troopKept = false;
        std::vector<std::shared_ptr<NewAttackResult>> seen;
        std::shared_ptr<Fight::Troop> troop;
    };
    // Targets: none (column 1), one, two, or one more than the score keeps (column 2).
    const auto run = [this](bool keep, AttackRecords records, bool scored, size_t targetCount, Hook hook) {
        Run made;
        AbstractBattleCommand::BattleData().ThisTurnTargetEnemies.reset();
        // Seeding the generator anew gives both runs the same draws, so the same targets are hit
        // or missed. Any draw more or less in one of them shows in the next number taken after the
        // attack.
        Random() = BattleRandom(4242);
        auto hero = AddHero(0);
        auto listener = AddHero(1);
        auto stopped = AddHero(2);
        stopped->SetItem("stop_mana_generation", 1);  // gains no mana
        hero->SetBaseAccuracy(7000);                  // some targets are missed
        listener->SetBaseAccuracy(7000);
        std::vector<std::shared_ptr<Enemy>> enemies;
        for (size_t i = 0; i < targetCount; ++i) enemies.push_back(AddEnemy(kRedMonster, 4, 5, 1));
        if (!enemies.empty()) enemies.front()->SetHealth(3);  // dies at the first hit
        const auto listen = [&made](auto& event) { ListenForRecords(event, made.seen); };
        const std::shared_ptr<Enemy> front = enemies.empty() ? nullptr : enemies.front();
        switch (hook) {
            case Hook::None:
                break;
            case Hook::HeroMana:
                listen(listener->ChangeManaEvent);
                break;
            case Hook::HeroManaFull:
                listen(listener->ManaFullEvent);
                break;
            case Hook::BeforeCalculate:
                listen(listener->BeforeCalculateAttackEvent);
                break;
            case Hook::Dealt:
                listen(listener->DealtDamageToTargetEvent);
                break;
            case Hook::Started:
                listen(listener->StartNormalAttackEvent);
                break;
            case Hook::TargetHealth:
                listen(front->ChangeHealthEvent);
                break;
            case Hook::TargetDeath:
                listen(front->DeadEvent);
                break;
            case Hook::TargetMana:
                listen(enemies.back()->ChangeManaEvent);
                break;
        }
        ScoredChanges kept;
        std::vector<std::shared_ptr<Enemy>> buffer;
        made.troop = std::make_shared<Fight::Troop>(ElementEnum::Yellow, targetCount == 0 ? 1 : 2);
        // A second pointer to the same troop, because the attack may take over the one it is
        // handed. made.troop stays behind to be compared with the record's attacker.
        auto troop = made.troop;
        const auto heroes = Fight::Troop::ColorHeroes(ElementEnum::Yellow);
        const int32_t before = ActionResult::Sequence();
        made.result = keep ? Fight::Troop::AttackOrKeep(troop, buffer, heroes, records, scored ? &kept : nullptr)
                           : Fight::Troop::Attack(std::move(troop), buffer, heroes, records, scored ? &kept : nullptr);
        // AttackOrKeep empties the caller's pointer when it makes a record and leaves it alone
        // otherwise, so a pointer that is still set means the caller can use the troop again.
        made.troopKept = troop != nullptr;
        Outcome& o = made.outcome;
        o.indexes = ActionResult::Sequence() - before;
        o.draw = Random().Next();
        for (const auto& unit : {hero, listener, stopped}) {
            o.values.push_back(unit->Mana());
            o.values.push_back(static_cast<int64_t>(unit->CurrentRoundNormalAttackTargets.size()));
        }
        for (const auto& enemy : enemies) {
            o.values.push_back(enemy->Health());
            o.values.push_back(enemy->Mana());
            // A death is announced once: the hook is switched off whether or not it has a handler.
            o.values.push_back(enemy->DeadEvent.IsEnable);
        }
        for (uint8_t i = 0; i < kept.ManaCount; ++i) o.kept.push_back(kept.Manas[i].After);
        for (uint8_t i = 0; i < kept.HealthCount; ++i) o.kept.push_back(kept.Healths[i].Change);
        // No record lists nothing, as a record with both lists absent.
        static const NewAttackResult none;
        const NewAttackResult& record = made.result ? *made.result : none;
        for (const auto* list : {&record.ManaActionResults, &record.NormalAttackResults}) {
            // The size goes in front of the indexes, so an absent list (-1) and an empty one (0)
            // stay different, and the entries of the two lists cannot run into each other.
            o.listed.push_back(*list ? static_cast<int32_t>((*list)->size()) : -1);
            if (*list)
                for (const auto& listedResult : **list) o.listed.push_back(listedResult->Index() - before);
        }
        return made;
    };

    const AttackRecords kinds[] = {AttackRecords::All, AttackRecords::Scored, AttackRecords::Unread};
    const Hook hooks[] = {Hook::None,    Hook::HeroMana,     Hook::HeroManaFull, Hook::BeforeCalculate, Hook::Dealt,
                          Hook::Started, Hook::TargetHealth, Hook::TargetDeath,  Hook::TargetMana};
    // These count the attacks without a record and the records seen by handlers. Were either zero
    // at the end, the loops would have passed without trying that side of the rule.
    int32_t unmade = 0;
    size_t raised = 0;
    for (const AttackRecords records : kinds) {
        for (const bool scored : {false, true}) {
            // A score is handed over just with AttackRecords::Scored, which leaves four ways of
            // recording: all, scored with and without a score, and unread.
            if (scored && records != AttackRecords::Scored) continue;
            for (const size_t targets : {size_t{0}, size_t{1}, size_t{2}, size_t{ScoredChanges::Room + 1}}) {
                for (const Hook hook : hooks) {
                    const bool targetHook =
                        hook == Hook::TargetHealth || hook == Hook::TargetDeath || hook == Hook::TargetMana;
                    if (targetHook && targets == 0) continue;
                    SCOPED_TRACE(testing::Message() << "records " << static_cast<int>(records) << " scored " << scored
                                                    << " targets " << targets << " hook " << static_cast<int>(hook));
                    const Run full = run(false, records, scored, targets, hook);
                    const Run kept = run(true, records, scored, targets, hook);
                    EXPECT_EQ(kept.outcome, full.outcome);
                    ASSERT_TRUE(full.result);
                    // Over no enemy only the heroes' mana hooks are raised.
                    const bool hooked =
                        hook != Hook::None && (targets > 0 || hook == Hook::HeroMana || hook == Hook::HeroManaFull);
                    const bool listsAll =
                        records == AttackRecords::All || (records == AttackRecords::Scored && !scored);
                    // Counts targets, hit or missed, because a miss is a result too and needs a
                    // place. Exactly Room targets would still fit; one more forces a record for
                    // the overflow.
                    const bool overflows = scored && targets > ScoredChanges::Room;
                    // For example, a scored attack with a score, two targets and no handler makes
                    // no record; with a handler on the dealt hook, or with Room + 1 targets, it
                    // makes one.
                    EXPECT_EQ(kept.result != nullptr, listsAll || hooked || overflows);
                    // The troop ends up in one place: named by the record, or left with the
                    // caller.
                    EXPECT_EQ(kept.troopKept, kept.result == nullptr);
                    if (kept.result) {
                        EXPECT_EQ(kept.result->Attacker, kept.troop);
                    } else {
                        // What Attack made holds its attacker and nothing else.
                        EXPECT_FALSE(full.result->ManaActionResults || full.result->NormalAttackResults);
                        ++unmade;
                    }
                    EXPECT_EQ(kept.seen.size(), full.seen.size());
                    raised += kept.seen.size();
                    // Each run is checked against its own record, since the two runs make separate
                    // ones.
                    for (const auto& seen : kept.seen) EXPECT_EQ(seen, kept.result);
                    for (const auto& seen : full.seen) EXPECT_EQ(seen, full.result);
                }
            }
        }
    }
    EXPECT_GT(unmade, 0);
    EXPECT_GT(raised, 0u);
}
