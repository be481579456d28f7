/*
 * Casts hero skills and lord skills in a small fight and checks the answer codes, the effect on
 * the enemies, the posted results and the replay from command text. One skill serves both kinds of
 * cast, so the attack bonus of an enemy slot shows which target was hit. The check tables build a
 * fresh fight for each case, arrange it and ask for the code without applying the command, while
 * the tests of a cast's effects go through BattleState::UpdateState. The last test asks only
 * whether a round settlement is owed.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/model/skills/tests/SkillTestSupport.h"
// (the skill record layouts come before the fight fixture's table writer)
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/SkillCommands.h"
#include "battle/model/commands/tests/CommandTestSupport.h"
#include "battle/model/fight/LordStageSkill.h"
#include "battle/model/fight/tests/FightTestSupport.h"
#include "battle/model/units/Hero.h"
#include "battle/model/units/NewAttackResult.h"

namespace {

using Code = BattleEventResponseEnum;
using commandtest::Log;
using commandtest::Posted;
using Json = nlohmann::ordered_json;

// A fight of "h_caster" (slot 0, its skill adds 7 attack bonus to the chosen enemy) and "h_blue" against three
// monsters, on a stage whose first lord skill (the same skill, 4 turns) is ready and whose second waits 2 turns.
class CastCommandsTest : public fighttest::FightFixture {
protected:
    // "strike" lists "strike_effect", whose 7 goes to the attribute that Bonus reads. The first
    // lord skill starts with 0 turns to wait and has 4 in its record, so a restarted count can be
    // told from an untouched one.
    CastCommandsTest() {
        Add("SkillEffectItem", GdsSkillEffectItem(skilltest::EffectRow(
                                   {.id = "strike_effect", .data = skilltest::ChangeAttr(0, "attack_bonus", "7")})));
        Add("Skill", GdsSkill(skilltest::SkillRow("strike", {{1, {"strike_effect"}}})));
        AddCaster("h_caster", "strike");
        AddStage("s_lord", Json::array(), Json::parse(R"([{"stage_skill": "strike", "turns": 4, "first_turns": 0},
                                 {"stage_skill": "strike", "turns": 3, "first_turns": 2}])"));
    }

    // A red battle hero whose active skill is skillId.
    void AddCaster(const char* id, const char* skillId) {
        // The skill id is stored unchecked: one the table lacks passes here and through the setup
        // of the fight, and fails only at the cast.
        GdsHero caster = Fighter<GdsHero>(id, ElementEnum::Red, 100, 3);
        caster.Type = GdsEnumMonsterType::BattleHero;
        caster.GdsEnumManaObtainSpeed = GdsEnumManaObtainSpeed::Average;
        caster.ManaSetting = caster.ArenaManaSetting = "mana";
        caster.Attributes = "hero_attrs";
        caster.ActiveSkill = skillId;
        Add("Hero", caster);
    }

    // A fresh battle of the seed on the stage; the caster's mana is full.
    void StartFight(const std::string& stage = "s_lord", int32_t seed = 4242) {
        // Only the hero in slot 0 gets full mana; the one in slot 1 stays uncharged and serves as
        // the hero who cannot cast yet. The constant default seed gives each fight the same random
        // sequence, which the replay comparison depends on.
        LoadFight(seed);
        InitFight(Waves({{"m_calm", "m_calm", "m_calm"}}), FightType::Pve, stage, "md_normal",
                  {HeroSnapshot("h_caster"), HeroSnapshot("h_blue")});
        caster = std::dynamic_pointer_cast<Fight::Hero>(Fight().Heroes[0]);
        ASSERT_NE(caster, nullptr);
        caster->SetMana(caster->MaxMana());
    }
    static int64_t Bonus(size_t slot) { return Fight().WaveEnemies()[slot]->AttackBonus(); }
    // Every slot of the wave must still hold an enemy, as StartFight leaves it.
    void KillWave() {
        for (const auto& enemy : Fight().WaveEnemies()) enemy->SetHealth(0);
    }

    // Replaced by every StartFight, so the check cases capture this and read the member when they
    // run, not when the table is built.
    std::shared_ptr<Fight::Hero> caster;
};

// One check of a command on a fresh fight of the stage after arrange.
struct CheckCase {
    const char* name;
    const char* stage;
    int32_t index;
    int32_t target;
    std::function<void()> arrange;
    Code code;
};

// Some cases break two rules at once to pin the order: the dead hero and the uncharged one both
// aim at slot 9, past the three enemies, yet the answer is about the hero. Targets run from -1,
// for no choice, to 2, so 3 and -2 are refused. A chosen dead enemy is reported before the wave as
// a whole.
TEST_F(CastCommandsTest, HeroSkillChecksComeInOrder) {
    const auto none = [] {};
    const CheckCase cases[] = {
        {"ready, no target", "s_lord", 0, -1, none, Code::Success},
        {"ready, living target", "s_lord", 0, 2, none, Code::Success},
        {"empty slot", "s_lord", 1, -1, [] { Fight().Heroes[1] = nullptr; }, Code::HeroNotExisted},
        {"index past the slots", "s_lord", 2, -1, none, Code::HeroNotExisted},
        {"negative index", "s_lord", -1, -1, none, Code::HeroNotExisted},
        {"dead hero", "s_lord", 0, 9, [this] { caster->SetHealth(0); }, Code::HeroDead},
        {"mana not full", "s_lord", 1, 9, none, Code::HeroManaNotFull},
        {"target equal to the slot count", "s_lord", 0, 3, none, Code::TargetMonsterInvalid},
        {"target below -1", "s_lord", 0, -2, none, Code::TargetMonsterInvalid},
        {"dead target", "s_lord", 0, 1, [] { Fight().WaveEnemies()[1]->SetHealth(0); }, Code::TargetMonsterDead},
        {"empty target slot", "s_lord", 0, 1, [] { Fight().Enemies[0][1] = nullptr; }, Code::TargetMonsterDead},
        {"dead target before all dead", "s_lord", 0, 0, [this] { KillWave(); }, Code::TargetMonsterDead},
        {"all dead", "s_lord", 0, -1, [this] { KillWave(); }, Code::MonstersAllDead},
        // Only its own checks, even after the end.
        {"ended battle", "s_lord", 0, -1, [] { Fight().BattleHasEnd = true; }, Code::Success},
        {"ended battle, all dead", "s_lord", 0, -1,
         [this] {
             Fight().BattleHasEnd = true;
             KillWave();
         },
         Code::MonstersAllDead},
    };
    for (const CheckCase& c : cases) {
        StartFight(c.stage);
        c.arrange();
        // The command takes its hero in the constructor, so it has to be built after arrange;
        // built earlier, it would still hold the hero of a slot emptied since.
        EXPECT_EQ(HeroSkillCommand(c.index, c.target).GetEventResponseEnum(), c.code) << c.name;
    }
}

TEST_F(CastCommandsTest, TheCastTakesTheSkillRecordWhetherDecodedBeforeTheBattleOrAtTheCast) {
    AddCaster("h_lost", "no_such_skill");
    for (const bool decodedFirst : {false, true}) {
        LoadFight();
        // This lookup has to fall between loading the tables and setting up the fight, so the
        // steps of StartFight are written out here.
        const GdsSkill* strike = decodedFirst ? GdsManager::IdSkillDictionary->Item("strike") : nullptr;
        InitFight(Waves({{"m_calm", "m_calm", "m_calm"}}), FightType::Pve, "s_lord", "md_normal",
                  {HeroSnapshot("h_caster"), HeroSnapshot("h_lost")});
        caster = std::dynamic_pointer_cast<Fight::Hero>(Fight().Heroes[0]);
        ASSERT_NE(caster, nullptr);
        caster->SetMana(caster->MaxMana());
        HeroSkillCommand skill(0, 1);
        ASSERT_EQ(BattleState::UpdateState(&skill), Code::Success);
        EXPECT_EQ(Bonus(1), 7) << decodedFirst;
        EXPECT_EQ(caster->GdsSkill(), GdsManager::IdSkillDictionary->Item("strike")) << decodedFirst;
        // Compares addresses, not contents: the caster uses the very record the table handed out
        // before the fight, not a copy of it.
        if (decodedFirst) EXPECT_EQ(caster->GdsSkill(), strike);
        // A skill id the table lacks is set up as any other and fails at the cast.
        EXPECT_THROW(Fight().Heroes[1]->SkillAttack(), KeyNotFoundException) << decodedFirst;
    }
}

// The cast counts as a command although the hero does nothing: the combo count goes from 3 to 0,
// the target is stored and "S@0@1" is logged, while the mana stays full. The payload is a null
// NewAttackResult pointer inside the any, not an empty any, so a listener has to test the pointer.
TEST_F(CastCommandsTest, ASilencedHeroIsAcceptedAndDoesNothing) {
    StartFight();
    caster->SetItem("silence", 1);
    AbstractBattleCommand::BattleData().ComboCount = 3;
    Posted posted;

    HeroSkillCommand skill(0, 1);
    ASSERT_EQ(BattleState::UpdateState(&skill), Code::Success);
    EXPECT_EQ(AbstractBattleCommand::BattleData().ComboCount, 0);
    EXPECT_EQ(Fight().SelectedEnemyIndex, 1);
    EXPECT_TRUE(caster->IsManaFull());
    EXPECT_EQ(Bonus(1), 0);
    ASSERT_EQ(posted.names, std::vector<std::string>{"S"});
    EXPECT_EQ(std::any_cast<std::shared_ptr<NewAttackResult>>(posted.payloads[0]), nullptr);
    EXPECT_EQ(Log(), "S@0@1");
}

// An index outside the list and a stage without lord skills share one code. Readiness is judged
// before the target: the second skill still waits 2 turns, so aiming it at slot 9 answers
// LordSkillNotReady. Unlike a hero skill, a lord skill is refused once the battle has ended.
TEST_F(CastCommandsTest, LordSkillChecksComeInOrder) {
    const auto none = [] {};
    const CheckCase cases[] = {
        {"ready, no target", "s_lord", 0, -1, none, Code::Success},
        {"a stage without lord skills", "s1", 0, -1, none, Code::NoLordSkillCanCast},
        {"index past the list", "s_lord", 2, -1, none, Code::NoLordSkillCanCast},
        {"negative index", "s_lord", -1, -1, none, Code::NoLordSkillCanCast},
        {"still charging", "s_lord", 1, 9, none, Code::LordSkillNotReady},
        {"target equal to the slot count", "s_lord", 0, 3, none, Code::TargetMonsterInvalid},
        {"target below -1", "s_lord", 0, -5, none, Code::TargetMonsterInvalid},
        {"dead target", "s_lord", 0, 2, [] { Fight().WaveEnemies()[2]->SetHealth(0); }, Code::TargetMonsterDead},
        {"all dead", "s_lord", 0, -1, [this] { KillWave(); }, Code::MonstersAllDead},
        {"ended battle", "s_lord", 0, -1, [] { Fight().BattleHasEnd = true; }, Code::BattleHasEnd},
    };
    for (const CheckCase& c : cases) {
        StartFight(c.stage);
        c.arrange();
        EXPECT_EQ(LordSkillCommand(c.index, c.target).GetEventResponseEnum(), c.code) << c.name;
    }
}

// The state a run of commands leaves, for comparing a battle with its replay.
struct Outcome {
    std::vector<int64_t> bonuses;
    int64_t casterMana = 0;
    int32_t lordTurns = 0;
    // Drawn after the commands have run. Two runs that used the generator differently will most
    // likely differ here even when their bonuses and logs agree.
    int32_t nextDraw = 0;
    std::string log;
    bool operator==(const Outcome&) const = default;
};

TEST_F(CastCommandsTest, SkillsHitTheChosenEnemyAndTheBattleReplays) {
    // Every call starts over from the same seed, so two runs of the same texts must end alike. A
    // text holds the name, the index and the target: "S@0@2" is the hero of slot 0 casting at
    // enemy 2.
    const auto play = [this](const std::vector<std::string>& commands) {
        StartFight();
        for (const std::string& text : commands) {
            auto command = BattleState::GetCommandFromStringFunc(text);
            EXPECT_EQ(BattleState::UpdateState(command.get()), Code::Success) << text;
        }
        return Outcome{{Bonus(0), Bonus(1), Bonus(2)},
                       caster->Mana(),
                       Fight().LordStageSkill->Turns,
                       AbstractBattleCommand::BattleData().Random->Next(),
                       Log()};
    };

    StartFight();
    Posted posted;
    HeroSkillCommand skill(0, 2);
    ASSERT_EQ(BattleState::UpdateState(&skill), Code::Success);
    EXPECT_EQ(Fight().SelectedEnemyIndex, 2);
    EXPECT_EQ(caster->Mana(), 0);
    EXPECT_EQ(Bonus(2), 7);
    const auto cast = std::any_cast<std::shared_ptr<NewAttackResult>>(posted.payloads.at(0));
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(cast->Attacker, caster);

    // The cast sets the count of the first lord skill from 0 to 4, the number its event carries,
    // and the same skill is therefore refused when asked again below.
    LordSkillCommand lord(0, 1);
    ASSERT_EQ(BattleState::UpdateState(&lord), Code::Success);
    EXPECT_EQ(Fight().SelectedEnemyIndex, 1);
    EXPECT_EQ(Bonus(1), 7);
    EXPECT_EQ(Fight().LordStageSkill->Turns, 4) << "the record's turns";
    ASSERT_EQ(posted.names, (std::vector<std::string>{"S", "LordSkill"}));
    const auto& data = std::any_cast<const LordSkillCommandPostData&>(posted.payloads[1]);
    ASSERT_NE(data.SkillAttackResult, nullptr);
    // No unit casts a lord skill, whereas the hero's result above names its caster.
    EXPECT_EQ(data.SkillAttackResult->Attacker, nullptr);
    ASSERT_NE(data.LordSkillChangeResult, nullptr);
    EXPECT_EQ(data.LordSkillChangeResult->ActionResultType, ActionResultType::LordSkillRefresh);
    EXPECT_EQ(data.LordSkillChangeResult->ActionBattleUnit, nullptr);
    EXPECT_EQ(std::get<std::vector<int32_t>>(data.LordSkillChangeResult->Result), std::vector<int32_t>{4});
    EXPECT_EQ(LordSkillCommand(0, -1).GetEventResponseEnum(), Code::LordSkillNotReady);
    EXPECT_FALSE(AbstractBattleCommand::BattleData().HasTurnNotSettlement) << "the wave is not cleared";
    EXPECT_EQ(Log(), "S@0@2#LordSkill@0@1");

    const Outcome live = play({"S@0@2", "LordSkill@0@1"});
    EXPECT_EQ(live.log, "S@0@2#LordSkill@0@1");
    EXPECT_EQ(play({"S@0@2", "LordSkill@0@1"}), live);
    // The replay tells a changed target apart.
    EXPECT_NE(play({"S@0@1", "LordSkill@0@1"}), live);
}

// Asks the commands directly without running them, so what arrange did to the fresh fight decides
// the answer. A cleared wave counts for all three commands, fallen heroes for the hero skill
// alone.
TEST_F(CastCommandsTest, OnlyTheHeroSkillOwesASettlementForALostBattle) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool hero;
        bool others;
    };
    const Case cases[] = {
        {"fight goes on", [] {}, false, false},
        {"wave cleared", [this] { KillWave(); }, true, true},
        {"every hero fallen",
         [] {
             for (const auto& hero : Fight().Heroes) hero->SetHealth(0);
         },
         true, false},
    };
    for (const Case& c : cases) {
        StartFight();
        c.arrange();
        EXPECT_EQ(HeroSkillCommand(0, -1).NeedTurnSettlement(), c.hero) << c.name;
        EXPECT_EQ(LordSkillCommand(0, -1).NeedTurnSettlement(), c.others) << c.name;
        EXPECT_EQ(UseItemCommand("potion", -1).NeedTurnSettlement(), c.others) << c.name;
    }
}

}  // namespace
