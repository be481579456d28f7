/*
 * Checks what single skill effects do to health, buffs, formula variables and recorded results
 * when they are applied to a unit. The fixture registers effect and buff records, starts the
 * battle and then adjusts single units. Each test applies an effect directly through Applied, lets
 * a buff answer an attack, or calls the share calculation itself. Expected numbers follow from the
 * skill formula, attack / defence + (attack - defence), with the fraction dropped. Tests that
 * depend on random draws advance a copy of the battle generator by hand and compare it with the
 * real one, so an extra or a missing draw fails them.
 */
#include "battle/model/skills/SkillItemNormalAttack.h"
#include "battle/model/skills/SkillItemValues.h"
#include "battle/model/skills/tests/SkillEffectTestSupport.h"

namespace {

using skilltest::BuffSpec;
using skilltest::ChangeAttr;
using skilltest::Json;

constexpr const char* kBlueMonster = "mon_blue";

class SkillDamageTest : public skilltest::EffectFixture {
protected:
    void SetUp() override {
        // Yellow beats red and yields to blue; no fluctuation, so a draining hit's damage is exact.
        Settings.ColorCounter.insert_or_assign(ElementEnum::Yellow,
                                               std::make_shared<StrongWeakPair>(ElementEnum::Red, ElementEnum::Blue));
        Settings.RandomLimit = std::make_shared<MinMaxIntsPair>(0, 0);
        Add("Monster", Fighter<GdsMonster>(kBlueMonster, ElementEnum::Blue, 0, 2));
        // The attack comes from the effect's own "1000", so the heroes' attack values play no part
        // in the expected damage. The second value separates hit from hitR: with 1 the colours
        // count, and a yellow caster's hit on red goes from 502 to 1004.
        Effect({.id = "hit", .data = Json::array({"4", Json::array({"1000", 0})})});
        Effect({.id = "hitR", .data = Json::array({"4", Json::array({"1000", 1})})});
        // The first expression is the attack of the hit, the second the heal of the caster. The
        // heal is written negative and its absolute value is given back, so "-200" heals 200.
        Effect({.id = "drain", .data = Json::array({"2", Json::array({"1000", "-200"})})});
        // Talent strikes before every damage computation of the unit they sit on.
        Effect({.id = "jinx",
                .data = Json::array({"36", Json::array({"3000", 10000})}),
                .conditions = Json::parse(R"([["6", [13]]])")});
        // The list names the effect whose defence may be ignored. A defence bonus that does not
        // come from a listed helpful buff still counts in full.
        Effect({.id = "pierce",
                .data = Json::array({"38", Json::array({10000, Json::array({"shield"})})}),
                .conditions = Json::parse(R"([["6", [13]]])")});
        Effect({.id = "shield", .data = ChangeAttr(0, "defence_bonus", "500")});
        Effect({.id = "steal", .data = Json::array({"26", Json::array({"300"})})});
        Effect({.id = "skillSteal", .data = Json::array({"29", Json::array({"250"})})});
        Effect({.id = "talent", .data = Json::array({"37", Json::array({"5"})})});
        // Buffs the units its bearer's hits reach.
        Effect({.id = "wound",
                .data = Json::array({"39", Json::array({10000, Json::array({"cut", "cut2"})})}),
                .conditions = Json::parse(R"([["6", [16]]])")});
        // With 1 as its first argument the change is subtracted, where shield's 0 adds: one cut
        // lowers the attack bonus by 7.
        Effect({.id = "cut", .data = ChangeAttr(1, "attack_bonus", "7")});
        Buff({.id = "wound", .effects = {"wound"}, .cover = "t_wound"});
        Buff({.id = "cut", .effects = {"cut"}, .cover = "cut", .dispelType = 1});
        // A second buff over the same effect but with its own cover value, so both stay on the
        // unit and their changes add up.
        Buff({.id = "cut2", .effects = {"cut"}, .cover = "cut2", .dispelType = 1});
        // Same steal as skillSteal, but with a trigger condition, so that it can sit in a buff and
        // answer its bearer's skill attacks. skillSteal has no condition and is applied by hand
        // with the event arguments.
        Effect({.id = "castSteal",
                .data = Json::array({"29", Json::array({"250"})}),
                .conditions = Json::parse(R"([["6", [9]]])")});
        Buff({.id = "castSteal", .effects = {"castSteal"}, .cover = "t_steal"});
        Buff({.id = "jinx", .effects = {"jinx"}, .cover = "t_jinx"});
        Buff({.id = "pierce", .effects = {"pierce"}, .cover = "t_pierce"});
        Buff({.id = "shield", .effects = {"shield"}, .cover = "shield"});
        Start();
        // Set after the start, on this monster only. The other monsters keep a defence of 50,
        // which is why the same attack of 1000 costs them 970 instead of 502.
        monsters[0]->SetBaseDefence(500);
    }

    // An enemy with 10000 health and defence 500, of the red or the blue record.
    static std::shared_ptr<unittest::TestUnit> Target(const char* id = unittest::kMonsterId) {
        // The doubled hit of 1004 and the jinxed one of 1128 exceed the 1000 health of the
        // fixture's monsters. With 10000 the target survives and the whole damage shows in its
        // health.
        auto unit = Made(std::make_shared<unittest::TestUnit>(id, false, true), 10000, 100, 500);
        unit->Guid = id;
        return unit;
    }
    void GiveBuff(const std::shared_ptr<BattleUnit>& unit, const std::string& id) {
        // The attack result passed in is dropped, so whatever adding the buff reports does not mix
        // with the results the tests count.
        unit->AddBuff(std::make_shared<NewAttackResult>(), NewBuff(id, unit));
    }
};

// Attack 1000 against defence 500 with coefficients 1: 1000 / 500 + (1000 - 500) = 502.
TEST_F(SkillDamageTest, ASkillHitDealsTheSkillFormulaWithTheCastersRestraint) {
    struct Case {
        const char* effect;
        bool blue;
        int64_t skillDmgFinal;
        int64_t damage;
        ElementEnum shown;
    };
    const Case cases[] = {
        {"hit", false, 0, 502, ElementEnum::None},
        {"hitR", false, 0, 1004, ElementEnum::Yellow},  // strong: doubled
        {"hitR", true, 0, 502, ElementEnum::None},      // weak: unchanged, shown without colour
        // The attack becomes 1250: 1250 / 500 + 750.
        {"hit", false, 2500, 752, ElementEnum::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.effect) + (c.blue ? " on blue" : " on red"));
        auto target = Target(c.blue ? kBlueMonster : unittest::kMonsterId);
        // Written for every case, zero included, because hero0 is shared by the loop and would
        // otherwise keep the factor of an earlier case.
        hero0->SetSkillDmgFinal(c.skillDmgFinal);
        Applied hit(hero0, c.effect);
        // A value from before the hit tells adding from overwriting: after 502 damage AllDmgGet is
        // -10 - 502 = -512, while DmgGet holds just -502.
        hit.variables["AllDmgGet"] = -10;
        hit.On(target);
        EXPECT_EQ(target->Health(), 10000 - c.damage);
        ASSERT_EQ(hit.Count(), 1u);
        EXPECT_EQ(hit.Health(0),
                  HealthChange(AttackResultEnum::HealthChange, 10000, static_cast<int32_t>(10000 - c.damage),
                               static_cast<int32_t>(-c.damage), c.shown));
        EXPECT_EQ(hit.variables["DmgGet"], -c.damage);
        EXPECT_EQ(hit.variables["AllDmgGet"], -10 - c.damage);
        EXPECT_EQ(hit.variables["DmgDealt"], -c.damage);
    }
}

TEST_F(SkillDamageTest, TheSelfPowerRatioScalesHitsOnEnemiesInSinglePrecision) {
    // The ratio multiplies the finished damage, not the attack: 502 x 1.5 = 753. Applied to the
    // attack it would give 1500 / 500 + 1000 = 1003.
    Fight().SelfPowerRatio = 1.5f;
    Applied hit(hero0, "hit");
    hit.On(monsters[0]);
    EXPECT_EQ(monsters[0]->Health(), 1000 - 753);  // ceiling(502 x 1.5)
}

// Stage, lord and item skills have no caster: no hook, no final factor, the defender's coefficients.
TEST_F(SkillDamageTest, AHitWithoutCasterUsesNoCasterValues) {
    // The colour-dependent hit is used on purpose: without a caster there is no attacking colour,
    // so red takes 502 instead of 1004 and no colour is shown.
    Applied onEnemy(nullptr, "hitR");
    onEnemy.On(monsters[0]);
    EXPECT_EQ(monsters[0]->Health(), 1000 - 502);
    EXPECT_EQ(std::get<4>(onEnemy.Health(0)), ElementEnum::None);

    Applied onHero(nullptr, "hit");
    onHero.On(hero0);
    EXPECT_EQ(hero0->Health(), 1000 - 970);  // 1000 / 50 + 950

    // The damage part still works without a caster, but there is nobody to heal, so no extra
    // action is attached to the result.
    Applied drain(nullptr, "drain");
    drain.On(monsters[1]);
    EXPECT_EQ(monsters[1]->Health(), 1000 - 970);
    EXPECT_EQ(drain.At(0).ExtraAction, nullptr);
}

TEST_F(SkillDamageTest, AJinxRaisesTheAttackWhenTheDefenderHasHelpfulBuffs) {
    GiveBuff(hero0, "jinx");
    hero0->SetSkillDmgFinal(2500);

    // Without a visible helpful buff on the defender the jinx draws nothing: only the two draws of the
    // triggered application's variables (made, then redrawn after its target).
    BattleRandom expected = Random();
    // The copy takes the same draws with the same bound. Equality afterwards proves both the
    // number of draws and that the hit itself drew nothing, since the fixture's generator is
    // shared.
    expected.Next(10000);
    expected.Next(10000);
    Applied plain(hero0, "hit");
    plain.On(monsters[0]);
    EXPECT_EQ(monsters[0]->Health(), 1000 - 752);
    EXPECT_EQ(Random(), expected);
    EXPECT_FALSE(plain.result->TriggerTalentResult);

    // ceiling(1250 x 3000 / 10000 + 1250) = 1625: 1625 / 500 + 1125 = 1128.
    auto buffed = Target();
    GiveBuff(buffed, "jinx");  // helpful; its own jinx listens to its own attacks only
    // Copied again after the buff is given, so that only the draws of the coming hit are compared.
    expected = Random();
    for (int i = 0; i < 3; ++i) expected.Next(10000);  // and the strike's draw, before the redraw
    Applied jinxed(hero0, "hit");
    jinxed.On(buffed);
    EXPECT_EQ(buffed->Health(), 10000 - 1128);
    EXPECT_EQ(Random(), expected);
    ASSERT_TRUE(jinxed.result->TriggerTalentResult);
    ASSERT_EQ(jinxed.result->TriggerTalentResult->size(), 1u);
    const ActionResult& talent = *jinxed.result->TriggerTalentResult->front();
    EXPECT_EQ(talent.ActionBattleUnit, hero0);
    EXPECT_EQ(std::get<GdsTalentSkillType>(talent.Result), GdsTalentSkillType::Jinx);
}

TEST_F(SkillDamageTest, APierceIgnoresTheDefendersHelpfulDefence) {
    GiveBuff(hero0, "pierce");
    // Without the listed helpful buff nothing pierces: defence 1000 from the bonus leaves 1 + 1.
    monsters[1]->SetBaseDefence(500);
    // Base 500 plus bonus 500 gives the same 1000 as the shield buff does below, but with no buff
    // behind it. Attack minus defence is then 0 and counts as 1, so the damage is 1000 / 1000 + 1
    // = 2.
    monsters[1]->SetDefenceBonus(500);
    Applied plain(hero0, "hit");
    plain.On(monsters[1]);
    EXPECT_EQ(monsters[1]->Health(), 1000 - 2);

    GiveBuff(monsters[0], "shield");
    EXPECT_EQ(monsters[0]->Defence(), 1000);
    Applied pierced(hero0, "hit");
    pierced.On(monsters[0]);
    // The shield's 500 is left out of the 1000 defence, so the hit is computed against 500 and
    // deals 502 again.
    EXPECT_EQ(monsters[0]->Health(), 1000 - 502);
    EXPECT_EQ(std::get<0>(pierced.Health(0)), AttackResultEnum::Pierce);
}

TEST_F(SkillDamageTest, AWoundBuffsTheUnitItsBearerHits) {
    GiveBuff(hero0, "wound");
    // A normal attack is enough to set off the wound; no skill is cast here.
    const auto result = hero0->ProcessNormalAttack(monsters[0], 100);
    ASSERT_EQ(monsters[0]->BuffList.size(), 2u);
    EXPECT_EQ(monsters[0]->BuffList[0]->Id, "cut");
    EXPECT_EQ(monsters[0]->BuffList[1]->Id, "cut2");
    // The buffs belong to the unit that struck, not to the one that carries them.
    EXPECT_EQ(monsters[0]->BuffList[0]->Owner(), hero0);
    EXPECT_EQ(monsters[0]->AttackBonus(), -14);
    ASSERT_TRUE(result->TriggerTalentResult);
    EXPECT_EQ(result->TriggerTalentResult->front()->ActionBattleUnit, hero0);
    EXPECT_EQ(std::get<GdsTalentSkillType>(result->TriggerTalentResult->front()->Result), GdsTalentSkillType::Wound);

    // The pawn attacker is no unit: its hits do not wound.
    Applied wound(hero0, "wound");
    // The event is built by hand, so the wound effect is reached directly and has to turn the pawn
    // down itself.
    AttackEventArgs pawn(std::make_shared<skilltest::PawnAttacker>(ElementEnum::Yellow), -10, wound.result, nullptr);
    wound.On(monsters[1], &pawn);
    EXPECT_TRUE(monsters[1]->BuffList.empty());
    EXPECT_EQ(wound.Count(), 0u);
}

TEST_F(SkillDamageTest, ADrainingHitReturnsItsHealToAWoundedCaster) {
    // Leaves room for the heal; at full health the 200 could not show.
    hero0->SetHealth(500);
    Applied drain(hero0, "drain");
    drain.On(monsters[0]);
    EXPECT_EQ(monsters[0]->Health(), 1000 - 502);  // the fluctuation is 0 here, but drawn
    EXPECT_EQ(hero0->Health(), 700);               // |-200|
    ASSERT_NE(drain.At(0).ExtraAction, nullptr);
    EXPECT_EQ(std::get<HealthChange>(drain.At(0).ExtraAction->Result),
              HealthChange(AttackResultEnum::HealthChange, 500, 700, 200, ElementEnum::None));
    EXPECT_EQ(drain.variables["DmgGet"], -502);

    // A caster above its base health (extra maximum health) gets nothing and the variables stay.
    hero0->SetMaxHealthBonus(500);
    // Below the raised maximum of 1500 but above the base of 1000. The heal is refused although
    // there is room up to the maximum, so the base health is the limit.
    hero0->SetHealth(1200);
    Applied full(hero0, "drain");
    full.On(monsters[1]);
    EXPECT_EQ(hero0->Health(), 1200);
    EXPECT_EQ(full.At(0).ExtraAction, nullptr);
    EXPECT_FALSE(full.variables.contains("DmgGet"));
}

TEST_F(SkillDamageTest, ThePawnAttackLifeStealIsSharedByTheHeroesOfTheColour) {
    auto hero2 = Hero();
    Fight().Heroes[2] = hero2;
    Applied steal(hero0, "steal");
    // Registering stores how many heroes of the colour there are, and a pawn's steal is later
    // divided by that number. It must therefore run before the steal is applied below.
    steal.item->RegisterTriggerEvent(*hero0);
    EXPECT_EQ(*AbstractBattleCommand::BattleData().HeroAbsorbHpBuffCount.get(static_cast<int32_t>(ElementEnum::Yellow)),
              3);
    // The count stays when heroes die.
    hero2->SetHealth(0);
    Applied(hero1, "steal").item->RegisterTriggerEvent(*hero1);
    EXPECT_EQ(*AbstractBattleCommand::BattleData().HeroAbsorbHpBuffCount.get(static_cast<int32_t>(ElementEnum::Yellow)),
              3);

    struct Case {
        const char* name;
        std::shared_ptr<Attacker> attacker;
        int64_t healed;
    };
    const Case cases[] = {
        {"yellow pawn", std::make_shared<skilltest::PawnAttacker>(ElementEnum::Yellow), 100},  // 300 / 3
        {"red pawn", std::make_shared<skilltest::PawnAttacker>(ElementEnum::Red), 0},
        {"hero", hero1, 300},  // not shared
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same health, so the heals do not pile up.
        hero0->SetHealth(500);
        AttackEventArgs args(c.attacker, -10, steal.result, nullptr);
        steal.On(hero0, &args);
        EXPECT_EQ(hero0->Health(), 500 + c.healed);
    }
    // A dead unit steals nothing.
    AttackEventArgs args(hero1, -10, steal.result, nullptr);
    // The attacker is a hero, whose steal would heal the full 300, so the 0 comes from the unit
    // being dead and not from the sharing.
    steal.On(hero2, &args);
    EXPECT_EQ(hero2->Health(), 0);
}

TEST_F(SkillDamageTest, TheSkillAttackLifeStealReportsIntoTheAttackingEffect) {
    hero0->SetHealth(500);
    Applied hit(hero0, "hit");
    Applied steal(hero0, "skillSteal");
    // The arguments carry the hit's result and item, which is where the steal writes. The hit
    // itself is never applied here, so the single entry it ends up with can only be the steal's.
    AttackEventArgs args(hero0, -502, hit.result, hit.item);
    steal.On(hero0, &args);
    EXPECT_EQ(hero0->Health(), 750);
    ASSERT_EQ(hit.Count(), 1u);
    EXPECT_EQ(hit.Health(0), HealthChange(AttackResultEnum::HealthChange, 500, 750, 250, ElementEnum::None));
    EXPECT_EQ(steal.Count(), 0u);
}

// A cast's damage is a skill attack of its caster, announced before the target's own hook; a buff's is not.
TEST_F(SkillDamageTest, ACastsHitRaisesTheCastersSkillAttackHook) {
    GiveBuff(hero0, "castSteal");
    hero0->SetHealth(500);
    Applied hit(hero0, "hit");
    hit.On(monsters[0]);
    EXPECT_EQ(hero0->Health(), 750);
    ASSERT_EQ(hit.Count(), 2u);  // the steal reports into the hit's own effect result, before the hit's result
    EXPECT_EQ(hit.At(0).ActionBattleUnit, hero0);
    EXPECT_EQ(hit.At(1).ActionBattleUnit, monsters[0]);

    // The buff is not put on hero0; it only serves as the owner of the effect, so that the hit
    // comes from a buff instead of a cast. Hero0 still carries castSteal, and its health staying
    // at 750 shows the hook was not raised.
    auto buff = NewBuff("shield", hero0);
    auto buffHit = SkillItem::Create(buff.get(), EffectRecord("hit"));
    platform::FormulaVariableMap variables;
    buffHit->ApplyEffect(monsters[1], variables, std::make_shared<TargetEffectResult>(hit.result), nullptr);
    EXPECT_EQ(monsters[1]->Health(), 1000 - 970);
    EXPECT_EQ(hero0->Health(), 750);
}

TEST_F(SkillDamageTest, TheAnnouncementFilesTheCastersTalent) {
    Applied talent(hero0, "talent");
    talent.On(monsters[0]);
    ASSERT_TRUE(talent.result->TriggerTalentResult);
    EXPECT_EQ(talent.result->TriggerTalentResult->front()->ActionBattleUnit, hero0);
    EXPECT_EQ(std::get<GdsTalentSkillType>(talent.result->TriggerTalentResult->front()->Result),
              GdsTalentSkillType::Companion);
    // The effect only files the talent entry; the unit it is applied to loses no health.
    EXPECT_EQ(monsters[0]->Health(), 1000);
}

// A pawn attack shares a strike's rate over the heroes of the colour by attack.
TEST_F(SkillDamageTest, APawnAttackSharesTheStrikeRateByAttack) {
    auto strong = Hero(1000, 300, 50);
    auto weak = Hero(1000, 100, 50);
    const std::vector<std::shared_ptr<BattleUnit>> same{strong, weak};
    // The attacks add up to 400, so the strong hero gets 4000 x 300 / 400 = 3000 and the weak one
    // 4000 x 100 / 400 = 1000.
    EXPECT_EQ(skillvalues::PawnShareRate(4000, *strong, same, false), 3000);
    EXPECT_EQ(skillvalues::PawnShareRate(4000, *weak, same, false), 1000);
    weak->SetHealth(0);
    // With the last argument true the dead hero's attack leaves the sum, and the survivor gets the
    // whole rate: 4000 x 300 / 300.
    EXPECT_EQ(skillvalues::PawnShareRate(4000, *strong, same, true), 4000);
}

}  // namespace
