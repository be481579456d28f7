// One small battle per effect kind of the damage, healing and value-change families: the same set-up and the
// same casts from a fresh battle must reach the same state, draw for draw.

#include <functional>

#include "battle/model/skills/tests/SkillEffectTestSupport.h"

namespace {

using skilltest::Json;

Json Data(const char* type, Json parameters) { return Json::array({type, std::move(parameters)}); }
// For event 8 this gives [["6", [8]]], a list holding one condition that listens to one event.
Json Trigger(int event) { return Json::array({Json::array({"6", Json::array({event})})}); }

// A battle here is a function that Play runs on freshly started units. SetUp only fills the
// definitions and starts nothing, so both runs of a battle share the same definitions and differ
// in nothing but the units and the generator built by Start.
class SkillEffectReplayTest : public skilltest::EffectFixture {
protected:
    void SetUp() override {
        Settings.ColorCounter.insert_or_assign(ElementEnum::Yellow,
                                               std::make_shared<StrongWeakPair>(ElementEnum::Red, ElementEnum::Blue));
        Settings.HealthExtraMaximum = 5000;
        Effect({.id = "hit", .data = Data("4", Json::array({"1000", 1}))});
        Effect({.id = "drain", .data = Data("2", {"800", "150"})});
        Effect({.id = "heal", .data = Data("3", {"250"}), .target = SkillEffectObject::Caster});
        // A revive also sets a living target to its value, so without the filter the caster's 600
        // health would become 300.
        Effect({.id = "revive",
                .data = Data("23", {"300"}),
                .target = SkillEffectObject::SelvesAll,
                .filter = TargetCondition::Dead});
        Effect({.id = "will",
                .data = Data("35", {"450"}),
                .target = SkillEffectObject::SelvesAll,
                .filter = TargetCondition::Dead});
        Effect({.id = "manaDrain", .data = Data("33", {"40", "25"})});
        Effect({.id = "limit", .data = Data("32", {"b-max_health_bonus", "300"}), .target = SkillEffectObject::Caster});
        Effect({.id = "talent", .data = Data("37", {"0"})});
        // The effects with a Trigger answer an event on the unit that carries them, so they are
        // hung on as buffs below instead of being cast.
        Effect({.id = "lifeSteal", .data = Data("26", {"120"}), .conditions = Trigger(8)});
        Effect({.id = "skillSteal", .data = Data("29", {"90"}), .conditions = Trigger(9)});
        Effect({.id = "jinx", .data = Data("36", Json::array({"4000", 6000})), .conditions = Trigger(13)});
        Effect({.id = "pierce",
                .data = Data("38", Json::array({7000, Json::array({"shield"})})),
                .conditions = Trigger(13)});
        Effect({.id = "immune", .data = Data("25", {"DmgGet / 2"}), .conditions = Trigger(7)});
        // The formula reads the change under way: a gain of 30 mana becomes 30 / 3 = 10.
        Effect({.id = "slow", .data = Data("24", Json::array({"TargetManaDelta / 3", 0})), .conditions = Trigger(0)});
        Effect({.id = "stealHp", .data = Data("15", {"70"}), .conditions = Trigger(2)});
        Effect({.id = "stealMana", .data = Data("14", {"6"}), .conditions = Trigger(0)});
        Effect({.id = "wound",
                .data = Data("39", Json::array({5000, Json::array({"shield"})})),
                .conditions = Trigger(16)});
        Effect({.id = "shield", .data = skilltest::ChangeAttr(0, "defence_bonus", "300")});
        // Skills and buffs take the id of their single effect, so a battle needs only one name for
        // all of them.
        for (const char* id : {"hit", "drain", "heal", "revive", "will", "manaDrain", "limit", "talent"})
            Skill(id, {{1, {id}}});
        for (const char* id :
             {"lifeSteal", "skillSteal", "jinx", "pierce", "immune", "slow", "stealHp", "stealMana", "shield", "wound"})
            Buff({.id = id, .effects = {id}, .cover = id});
    }

    void Buff(const skilltest::BuffSpec& spec) { SkillFixture::Buff(spec); }
    void GiveBuff(const std::shared_ptr<BattleUnit>& unit, const std::string& id,
                  const std::shared_ptr<BattleUnit>& caster) {
        // The result object is thrown away, because the replay compares unit state and not the
        // list of results.
        unit->AddBuff(std::make_shared<NewAttackResult>(), NewBuff(id, caster));
    }
    // The last argument of Cast picks the enemy by index, so a skill aimed at an enemy lands on
    // monsters[0].
    void Fire(const std::string& skill, const std::shared_ptr<BattleUnit>& owner) { Cast(skill, owner, 0)->Fire(); }

    // Sets up a fresh battle of seed, plays the battle and returns the state it reached.
    std::string Play(int32_t seed, const std::function<void()>& battle) {
        // The fixture outlives a battle, and units of an earlier Play must not be found under the
        // indices the battles use.
        monsters.clear();
        Start(seed);
        // Below full health the hero has room for a heal or a drain to show. This and the defence
        // are set before the first snapshot, so they don't count as a change made by the battle.
        hero0->SetHealth(600);
        monsters[0]->SetBaseDefence(300);
        const std::string start = Snapshot();
        battle();
        const std::string end = Snapshot();
        // Two runs in which nothing happened would also be equal, so the replay check means
        // something only if the state moved. The snapshot holds the next draws too, so a battle
        // that only used the generator counts as changed.
        EXPECT_NE(end, start) << "the battle changed nothing";
        return end;
    }
};

// The lambdas read hero0 and monsters when they run, not when the table is built. This matters
// because no battle has started at that point and each Play starts its own.
TEST_F(SkillEffectReplayTest, EveryKindReplaysToTheSameState) {
    // A new result per call keeps entries of the first run out of the second.
    auto result = [] { return std::make_shared<NewAttackResult>(); };
    const std::vector<std::pair<const char*, std::function<void()>>> battles{
        {"NormalAttack", [&] { Fire("hit", hero0); }},
        {"AbsorbHp", [&] { Fire("drain", hero0); }},
        {"NormalAttackAbsorbHp",
         [&] {
             GiveBuff(monsters[0], "lifeSteal", monsters[0]);
             // Leaves the attacker room to gain health from its own hit.
             monsters[0]->SetHealth(400);
             monsters[0]->ProcessNormalAttack(hero0, 200);
         }},
        {"SkillAttackAbsorbHp",
         [&] {
             GiveBuff(hero0, "skillSteal", hero0);
             Fire("hit", hero0);
         }},
        {"Jinx",
         [&] {
             GiveBuff(hero0, "jinx", hero0);
             // Gives the target a defence bonus of 300 on top of its base 300 before the two hits.
             GiveBuff(monsters[0], "shield", monsters[0]);
             Fire("hit", hero0);
             Fire("hit", hero0);
         }},
        {"Pierce",
         [&] {
             GiveBuff(hero0, "pierce", hero0);
             GiveBuff(monsters[0], "shield", monsters[0]);
             Fire("hit", hero0);
             // The second hit starts from the health, buffs and generator position the first one
             // left, so a difference after the first hit would carry on.
             Fire("hit", hero0);
         }},
        {"Wound",
         [&] {
             GiveBuff(hero0, "wound", hero0);
             // The targets are monsters 0, 1, 2 and 0 again, so one of them is hit a second time.
             for (int i = 0; i < 4; ++i) hero0->ProcessNormalAttack(monsters[i % 3], 100);
         }},
        {"TriggerTalent", [&] { Fire("talent", hero0); }},
        {"HealHp", [&] { Fire("heal", hero0); }},
        {"Revive",
         [&] {
             hero1->SetHealth(0);
             Fire("revive", hero0);
         }},
        {"WillRevive",
         [&] {
             hero1->SetHealth(0);
             Fire("will", hero0);
             // The cast only leaves a charge on the dead hero. This call spends it and brings the
             // hero back.
             hero1->ProcessWillRevive(result());
         }},
        {"ChangeHpDelta",
         [&] {
             GiveBuff(hero0, "immune", hero0);
             monsters[1]->ProcessNormalAttack(hero0, 300);
         }},
        {"ChangeManaDelta",
         [&] {
             GiveBuff(hero0, "slow", hero0);
             hero0->ChangeMana(30, result(), nullptr);
         }},
        {"AbsorbMana",
         [&] {
             monsters[0]->SetMaxMana(100);
             monsters[0]->SetMana(60);
             Fire("manaDrain", hero0);
         }},
        {"StealHpChange",
         [&] {
             GiveBuff(monsters[0], "stealHp", hero0);
             monsters[0]->SetHealth(500);
             // The thief takes 70 of the 300, so the monster goes from 500 to 730 and hero0 from
             // 600 to 670.
             monsters[0]->ChangeHealth(300, result(), monsters[1], nullptr, false, false);
         }},
        {"StealManaChange",
         [&] {
             monsters[1]->SetMaxMana(100);
             GiveBuff(monsters[1], "stealMana", hero1);
             monsters[1]->ChangeMana(20, result(), nullptr);
         }},
        {"ChangeMaxHealthLimit",
         [&] {
             // Undoes the 600 set by Play, since a wounded unit would be healed instead of getting
             // a higher maximum.
             hero0->SetHealth(1000);
             Fire("limit", hero0);
         }},
    };
    for (const auto& [kind, battle] : battles) {
        SCOPED_TRACE(kind);
        const std::string played = Play(777, battle);
        // The second run uses the same seed and the same function, so any differing number, buff
        // or draw shows up as a difference between two strings.
        EXPECT_EQ(Play(777, battle), played);
    }
}

// The snapshot sees the generator: a draining hit of another seed does not replay to the same state.
TEST_F(SkillEffectReplayTest, AnotherSeedIsAnotherBattle) {
    const auto drain = [&] { Fire("drain", hero0); };
    // Even if both hits took the same health, the three upcoming draws at the end of the snapshot
    // would tell the seeds apart.
    EXPECT_NE(Play(777, drain), Play(778, drain));
}

}  // namespace
