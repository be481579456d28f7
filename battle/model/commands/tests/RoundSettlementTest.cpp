#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/model/BattleRandom.h"
#include "battle/model/commands/RoundSettlementCommand.h"
#include "battle/model/fight/LordStageSkill.h"
#include "battle/model/fight/StageSkill.h"
#include "battle/model/fight/tests/FightTestSupport.h"
#include "battle/model/skills/tests/SkillTestSupport.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/Enemy.h"
#include "battle/model/units/Minion.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/skills/GdsMinion.h"
#include "gamedata/units/GdsManaSetting.h"

namespace {

using unittest::TestUnit;
using PostPtr = std::shared_ptr<RoundSettlementCommandPostData>;

// Hand-made fights: heroes and wave units are placed directly in the fight, and the settlement runs on its own.
class RoundSettlement : public fighttest::FightFixture {
protected:
    void SetUp() override {
        // A monster with mana and a skill without effects, so it can cast; and one whose skill summons a minion.
        GdsMonster monster = Fighter<GdsMonster>(kManaMonster, ElementEnum::Green, 100, 2);
        monster.Type = GdsEnumMonsterType::Normal;
        monster.GdsEnumManaObtainSpeed = GdsEnumManaObtainSpeed::Average;
        monster.ManaSetting = monster.ArenaManaSetting = "mana7";
        monster.Attributes = "mon_attrs";
        monster.ActiveSkill = "sk_empty";
        Add("Monster", monster);
        monster.Id = kSummoner;
        monster.ActiveSkill = "sk_summon";
        Add("Monster", monster);
        Add("Minion", GdsMinion(skilltest::MinionRow("imp", 5000)));
        Add("SkillEffectItem",
            GdsSkillEffectItem(skilltest::EffectRow({.id = "e_summon",
                                                     .data = skilltest::Json::parse(R"(["9", [1, "imp"]])"),
                                                     .target = SkillEffectObject::Caster})));
        Add("Skill", GdsSkill(skilltest::SkillRow("sk_summon", {{1, {"e_summon"}}})));
        // One whose skill gives every hero the buff b_one.
        monster.Id = kBuffCaster;
        monster.ActiveSkill = "sk_buff";
        Add("Monster", monster);
        Add("SkillEffectItem",
            GdsSkillEffectItem(skilltest::EffectRow({.id = "e_buff",
                                                     .data = skilltest::Json::parse(R"(["22", [["b_one"]]])"),
                                                     .target = SkillEffectObject::OpponentAll})));
        Add("Skill", GdsSkill(skilltest::SkillRow("sk_buff", {{1, {"e_buff"}}})));
        manaSetting.Id = "mana7";
        manaSetting.ManaEachTurn = 7;
        Add("ManaSetting", manaSetting);
        Add("Skill", GdsSkill(skilltest::SkillRow("sk_empty", {{1, {}}})));
        // Buffs without effects, each of its own cover type so none merges: two counted ones and a stage one.
        for (const char* id : {"b_one", "b_two"})
            Add("BattleBuff", GdsBattleBuff(skilltest::BuffRow({.id = id, .effects = {}, .cover = id})));
        Add("BattleBuff",
            GdsBattleBuff(skilltest::BuffRow({.id = "b_stage", .effects = {}, .cover = "b_stage", .buffType = 1})));
        Start();
    }

    // A fresh battle whose settlement events are collected.
    void Start(int32_t seed = 12345) {
        LoadFight(seed);
        posts.clear();
        AbstractBattleCommand::BattleEvent().Add([this](const std::string& name, const std::any& payload) {
            if (name == RoundSettlementCommand::Command)
                posts.push_back(std::any_cast<RoundSettlementEventParams>(payload));
        });
    }

    // One settlement; returns its payload.
    PostPtr Settle() {
        AbstractBattleCommand::BattleData().HasTurnNotSettlement = true;
        const size_t before = posts.size();
        RoundSettlementCommand command;
        EXPECT_EQ(command.UpdateStateWithEvent(), BattleEventResponseEnum::Success);
        EXPECT_FALSE(AbstractBattleCommand::BattleData().HasTurnNotSettlement);
        EXPECT_EQ(posts.size(), before + 1) << "one RoundSettlement event per settlement";
        return posts.empty() ? nullptr : posts.back();
    }

    // Waves of enemy-side units with the given health; every unit gains mana each round.
    void Waves(const std::vector<std::vector<int64_t>>& healths) {
        ::FightData& fight = Fight();
        fight.Enemies.clear();
        for (const auto& wave : healths) {
            auto& slots = fight.Enemies.emplace_back();
            for (int64_t health : wave) {
                auto unit = Made(std::make_shared<TestUnit>(kManaMonster, false, true), 1000, 100, 50);
                unit->ManaSetting = &manaSetting;
                unit->SetHealth(health);
                slots.push_back(unit);
            }
        }
        fight.WaveCount = static_cast<int32_t>(healths.size());
        fight.Heroes[0] = Hero();
    }

    // An enemy of the current wave in slot order, with its index in the wave and its turn counter.
    std::shared_ptr<Enemy> AddEnemy(int32_t index, int32_t turn, int64_t attack = 100,
                                    const char* monster = kManaMonster) {
        auto enemy = MonsterEnemy(monster, "p" + std::to_string(index));
        enemy->SetBaseAttack(attack);
        enemy->Index = index;
        enemy->SetTurn(turn);
        if (Fight().Enemies.empty()) Fight().Enemies.emplace_back();
        Fight().Enemies[0].push_back(enemy);
        Fight().WaveCount = 1;
        return enemy;
    }

    template <typename Args>
    static typename BattleUnitEvent<Args>::BattleUnitEventHandle Handler(const void* identity,
                                                                         std::function<void(Args&)> fn) {
        return typename BattleUnitEvent<Args>::BattleUnitEventHandle(identity, identity,
                                                                     [fn](BaseModelObject*, Args& args) { fn(args); });
    }

    static constexpr const char* kManaMonster = "m_mana";
    static constexpr const char* kSummoner = "m_summoner";
    static constexpr const char* kBuffCaster = "m_buffcaster";
    GdsManaSetting manaSetting;
    std::vector<PostPtr> posts;
};

TEST_F(RoundSettlement, TitanWeakPointMovesEveryThirdRoundAndNeverRepeats) {
    struct Case {
        ::FightType type;
        bool moves;
    };
    for (const Case& c :
         {Case{::FightType::Titan, true}, Case{::FightType::WorldBoss, true}, Case{::FightType::Pve, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Start(777);
        Waves({{5000, 5000}});
        Fight().FightType = c.type;
        BattleUnit& boss = *Fight().Enemies[0][0];
        boss.WeakPointIndex = 1;
        // Nothing else in these rounds draws, so a generator of the same seed replays the weak point's draws.
        BattleRandom replica(777);
        int32_t expected = 1;
        for (int32_t round = 1; round <= 12; ++round) {
            const PostPtr post = Settle();
            ASSERT_TRUE(post);
            EXPECT_EQ(Fight().TotalRoundNum, round);
            if (c.moves && round % 3 == 0) {
                int32_t w = 0;
                do w = replica.Next(1, 6);
                while (w == expected);
                EXPECT_NE(w, expected);
                expected = w;
                ASSERT_TRUE(post->OtherAttackResult->RefreshWeakPointResult) << "round " << round;
                EXPECT_EQ(post->OtherAttackResult->RefreshWeakPointResult->ActionResultType,
                          ActionResultType::WeakPointRefresh);
                EXPECT_EQ(std::get<int32_t>(post->OtherAttackResult->RefreshWeakPointResult->Result), w);
            } else {
                EXPECT_FALSE(post->OtherAttackResult->RefreshWeakPointResult) << "round " << round;
            }
            EXPECT_EQ(boss.WeakPointIndex, expected) << "round " << round;
            EXPECT_GE(boss.WeakPointIndex, 1);
            EXPECT_LE(boss.WeakPointIndex, 5);
        }
        EXPECT_EQ(Random().Next(), replica.Next()) << "the settlement drew exactly the weak point's numbers";
    }
}

TEST_F(RoundSettlement, ClearedWaveGivesWayToTheNextWithoutManaGain) {
    Waves({{0, 0}, {3000}});
    const PostPtr cleared = Settle();
    EXPECT_EQ(cleared->SettlementType, RoundSettlementType::WaveClear);
    EXPECT_FALSE(cleared->Win);
    EXPECT_EQ(Fight().WaveIndex, 1);
    EXPECT_FALSE(Fight().BattleHasEnd);
    ASSERT_TRUE(cleared->NewWaveStageResults);
    EXPECT_TRUE(cleared->NewWaveStageResults->empty());
    EXPECT_TRUE(cleared->WillReviveResult);
    EXPECT_TRUE(cleared->OtherAttackResult->ManaActionResults->empty());
    EXPECT_EQ(Fight().Enemies[1][0]->Mana(), 0);

    // The new wave's enemies act from the next round on: here they gain their mana.
    const PostPtr next = Settle();
    EXPECT_EQ(next->SettlementType, RoundSettlementType::Normal);
    EXPECT_FALSE(next->NewWaveStageResults);
    ASSERT_EQ(next->OtherAttackResult->ManaActionResults->size(), 1u);
    const auto& mana = *next->OtherAttackResult->ManaActionResults->front();
    EXPECT_EQ(mana.ActionBattleUnit, Fight().Enemies[1][0]);
    EXPECT_EQ(std::get<ManaChange>(mana.Result), ManaChange(0, 7, false));
    EXPECT_EQ(Fight().Enemies[1][0]->Mana(), 7);
    // Buff states of every present unit, heroes first.
    ASSERT_EQ(next->OtherAttackResult->BuffResults->size(), 2u);
    EXPECT_EQ((*next->OtherAttackResult->BuffResults)[0]->ActionBattleUnit, Fight().Heroes[0]);
    EXPECT_EQ(Fight().TotalRoundNum, 2);
}

TEST_F(RoundSettlement, ANewWavesStageSkillMissingFromTheSkillTableIsNotCast) {
    Waves({{0, 0}, {3000}});
    auto gds = std::make_shared<GdsStageSkill>();
    gds->_skillId = "missing";
    Fight().StageSkills.emplace();
    Fight().StageSkills->push_back(std::make_shared<StageSkill>(gds.get()));
    ASSERT_EQ(Fight().StageSkills->front()->Turns, 0) << "a skill of every wave's start";

    const PostPtr cleared = Settle();
    EXPECT_EQ(cleared->SettlementType, RoundSettlementType::WaveClear);
    EXPECT_EQ(Fight().WaveIndex, 1);
    ASSERT_TRUE(cleared->NewWaveStageResults);
    EXPECT_TRUE(cleared->NewWaveStageResults->empty());
}

TEST_F(RoundSettlement, WaveFallingAfterTheLastEndCheckStillEndsTheBattle) {
    // A hero's before-move talent, the last step that can kill, finishes the wave's only enemy.
    struct Case {
        int32_t waves;
        RoundSettlementType type;
    };
    for (const Case& c : {Case{1, RoundSettlementType::BattleEnd}, Case{2, RoundSettlementType::WaveClear}}) {
        SCOPED_TRACE(c.waves);
        Start();
        Waves(c.waves == 1 ? std::vector<std::vector<int64_t>>{{3000}}
                           : std::vector<std::vector<int64_t>>{{3000}, {3000}});
        const std::shared_ptr<BattleUnit> target = Fight().Enemies[0][0];
        int32_t raised = 0;
        Fight().Heroes[0]->TalentTriggerBeforeMoveEvent.Add(
            Handler<BattleUnitEventArgs>(&raised,
                                         [&](BattleUnitEventArgs& args) {
                                             EXPECT_EQ(args.EventType, TriggerSkillEvent::TalentTriggerBeforeMove);
                                             ++raised;
                                             target->SetHealth(0);
                                         }),
            0);
        const PostPtr post = Settle();
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(post->SettlementType, c.type);
        EXPECT_EQ(post->Win, c.type == RoundSettlementType::BattleEnd);
        EXPECT_EQ(Fight().BattleHasEnd, c.type == RoundSettlementType::BattleEnd);
        EXPECT_EQ(Fight().WaveIndex, c.type == RoundSettlementType::BattleEnd ? 0 : 1);
        EXPECT_EQ(Fight().GetUserWin(), c.waves == 1 ? std::optional<bool>(true) : std::nullopt);
        // The will-revive step ran before the outcome was found, so its result is reported.
        EXPECT_TRUE(post->WillReviveResult);
    }
}

TEST_F(RoundSettlement, AStepThatDecidesTheBattleEndsItAtTheCheckRightAfterIt) {
    // A hook of a side's round end or its after-move talent kills the other side's only unit: the battle ends at
    // the check after that step, before the steps after it (the hero's after-move talent, the round's count).
    // The enemies' before-move talent is checked after their attacks, though none attacks.
    enum class Step { BeforeRoundOver, RoundOver, TalentAfterMove, TalentBeforeMove };
    struct Case {
        Step step;
        bool heroActs;
    };
    for (const Case c :
         {Case{Step::BeforeRoundOver, true}, Case{Step::RoundOver, true}, Case{Step::TalentAfterMove, true},
          Case{Step::BeforeRoundOver, false}, Case{Step::RoundOver, false}, Case{Step::TalentAfterMove, false},
          Case{Step::TalentBeforeMove, false}}) {
        SCOPED_TRACE(static_cast<int>(c.step) * 2 + (c.heroActs ? 0 : 1));
        Start();
        Waves({{3000}});
        BattleUnit& hero = *Fight().Heroes[0];
        BattleUnit& enemy = *Fight().Enemies[0][0];
        BattleUnit& actor = c.heroActs ? hero : enemy;
        BattleUnit& victim = c.heroActs ? enemy : hero;
        auto& hook = c.step == Step::BeforeRoundOver   ? actor.BeforeRoundOverEvent
                     : c.step == Step::RoundOver       ? actor.RoundOverEvent
                     : c.step == Step::TalentAfterMove ? actor.TalentTriggerAfterMoveEvent
                                                       : actor.TalentTriggerBeforeMoveEvent;
        int32_t raised = 0, later = 0;
        hook.Add(Handler<BattleUnitEventArgs>(&raised,
                                              [&](auto&) {
                                                  ++raised;
                                                  victim.SetHealth(0);
                                              }),
                 0);
        if (c.heroActs && c.step != Step::TalentAfterMove)
            hero.TalentTriggerAfterMoveEvent.Add(Handler<BattleUnitEventArgs>(&later, [&](auto&) { ++later; }), 0);
        const PostPtr post = Settle();
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(later, 0);
        EXPECT_EQ(post->SettlementType, RoundSettlementType::BattleEnd);
        EXPECT_EQ(post->Win, c.heroActs);
        EXPECT_TRUE(Fight().BattleHasEnd);
        EXPECT_EQ(Fight().TotalRoundNum, 0);
    }
}

TEST_F(RoundSettlement, WhatAStepGivesAUnitIsActedOnByTheLaterStepsOfTheSameSettlement) {
    // A unit's before-round-over hook gives a unit a hook, or a buff, that a later step of the same settlement
    // acts on: the later step acts on it then, once, though nobody held anything for it when the round began.
    enum class Later { RoundOver, TalentAfterMove, EnemyTalentBeforeMove, HeroTalentBeforeMove, EnemysBuff };
    struct Case {
        bool heroActs;
        Later later;
    };
    for (const Case c :
         {Case{true, Later::RoundOver}, Case{true, Later::TalentAfterMove}, Case{true, Later::EnemyTalentBeforeMove},
          Case{true, Later::EnemysBuff}, Case{false, Later::RoundOver}, Case{false, Later::TalentAfterMove},
          Case{false, Later::HeroTalentBeforeMove}}) {
        SCOPED_TRACE(static_cast<int>(c.later) * 2 + (c.heroActs ? 0 : 1));
        Start();
        Waves({{3000, 3000}});
        const std::shared_ptr<BattleUnit> hero = Fight().Heroes[0];
        const std::shared_ptr<BattleUnit> enemy = Fight().Enemies[0][1];
        BattleUnit& actor = c.heroActs ? *hero : *enemy;
        int32_t armed = 0, later = 0;
        std::shared_ptr<BattleBuff> buff;
        actor.BeforeRoundOverEvent.Add(
            Handler<BattleUnitEventArgs>(
                &armed,
                [&](auto&) {
                    ++armed;
                    const auto count = Handler<BattleUnitEventArgs>(&later, [&](auto&) { ++later; });
                    switch (c.later) {
                        case Later::RoundOver:
                            actor.RoundOverEvent.Add(count, 0);
                            break;
                        case Later::TalentAfterMove:
                            actor.TalentTriggerAfterMoveEvent.Add(count, 0);
                            break;
                        case Later::EnemyTalentBeforeMove:
                            enemy->TalentTriggerBeforeMoveEvent.Add(count, 0);
                            break;
                        case Later::HeroTalentBeforeMove:
                            hero->TalentTriggerBeforeMoveEvent.Add(count, 0);
                            break;
                        case Later::EnemysBuff:
                            // Cast by the enemies' side, so the heroes' round end counts it down.
                            buff = std::make_shared<BattleBuff>(BattleSkillType::Normal, "b_one", 2, enemy);
                            hero->AddBuff(nullptr, buff);
                            break;
                    }
                }),
            0);
        EXPECT_EQ(Settle()->SettlementType, RoundSettlementType::Normal);
        EXPECT_EQ(armed, 1);
        if (c.later == Later::EnemysBuff)
            EXPECT_EQ(buff->Turns, 1);
        else
            EXPECT_EQ(later, 1);
    }
}

TEST_F(RoundSettlement, DecidedBattleEndsAtTheFirstCheckAndClearsTheRoundsTargets) {
    Waves({{0}});
    const auto hero = Fight().Heroes[0];
    hero->CurrentRoundNormalAttackTargets.push_back(Fight().Enemies[0][0]);
    hero->TriggerTalentProtect = 1;
    int32_t roundHooks = 0;
    hero->BeforeRoundOverEvent.Add(Handler<BattleUnitEventArgs>(&roundHooks, [&](auto&) { ++roundHooks; }), 0);
    const PostPtr post = Settle();
    EXPECT_EQ(post->SettlementType, RoundSettlementType::BattleEnd);
    EXPECT_TRUE(post->Win);
    EXPECT_TRUE(Fight().BattleHasEnd);
    EXPECT_EQ(roundHooks, 0);
    EXPECT_FALSE(post->HeroMinionResults);
    EXPECT_FALSE(post->StageSkillResults);
    EXPECT_FALSE(post->WillReviveResult);
    EXPECT_FALSE(post->NewWaveStageResults);
    EXPECT_TRUE(post->EnemyAttackResults.empty());
    EXPECT_TRUE(post->OtherAttackResult->ManaActionResults);
    EXPECT_TRUE(hero->CurrentRoundNormalAttackTargets.empty());
    EXPECT_EQ(hero->TriggerTalentProtect, 0);
    EXPECT_EQ(Fight().TotalRoundNum, 0);
}

TEST_F(RoundSettlement, EachSidesMinionStepListsWhatItsMinionsDidAndAnEmptyListWhenNoUnitHasOne) {
    // Which units hold a normal-attacking minion: a side where none does still gets its (empty) list, and a
    // minion behind a unit without one still attacks.
    struct Case {
        bool hero;
        bool firstEnemy;
        bool secondEnemy;
    };
    GdsMinion gds;
    gds.Id = "imp";
    gds.HpRate = 5000;
    gds.AttackRate = 1000;
    gds.SkillTurns = 2;
    gds.IsNormalAttack = true;
    for (const Case c :
         {Case{false, false, false}, Case{true, false, false}, Case{false, false, true}, Case{true, true, true}}) {
        SCOPED_TRACE(c.hero * 4 + c.firstEnemy * 2 + c.secondEnemy);
        Start();
        Waves({{3000, 3000}});
        const auto summon = [&](const std::shared_ptr<BattleUnit>& owner, bool has) {
            if (has) owner->Minions.push_back(std::make_shared<Minion>(*owner, gds, nullptr));
        };
        summon(Fight().Heroes[0], c.hero);
        summon(Fight().Enemies[0][0], c.firstEnemy);
        summon(Fight().Enemies[0][1], c.secondEnemy);
        const PostPtr post = Settle();
        EXPECT_EQ(post->SettlementType, RoundSettlementType::Normal);
        ASSERT_TRUE(post->HeroMinionResults);
        ASSERT_TRUE(post->EnemyMinionResults);
        EXPECT_EQ(post->HeroMinionResults->size(), c.hero ? 1u : 0u);
        EXPECT_EQ(post->EnemyMinionResults->size(), static_cast<size_t>(c.firstEnemy + c.secondEnemy));
        for (const auto& results : {*post->HeroMinionResults, *post->EnemyMinionResults})
            for (const auto& result : results) {
                ASSERT_TRUE(result && result->NormalAttackResults);
                EXPECT_EQ(result->NormalAttackResults->size(), 1u);
            }
    }
}

TEST_F(RoundSettlement, ASettlementNobodyHearsRunsTheSameSteps) {
    // Without listeners the reporting records are left out and a step's record is made only when it is needed:
    // each talent hook still gets a record of its own step, the hooks of the other steps share one record a
    // settlement (made at the mana gain in the first round, at the round hook in the later ones), a dying unit
    // still revives, and the battle ends up where a listened settlement leaves it.
    struct Outcome {
        std::vector<int64_t> healths;
        std::vector<int32_t> turns;
        std::vector<int64_t> manas;
        std::vector<int32_t> skillTurns;  // the lord skill's, then the stage skill's
        int32_t nextDraw = 0;
        int32_t indices = 0;  // the result indices the rounds took, made or left out
        bool operator==(const Outcome&) const = default;
    };
    const auto run = [&](bool heard) {
        Start(4242);
        if (!heard) AbstractBattleCommand::BattleEvent().Clear();
        Waves({{3000, 0}});
        BattleUnit& falling = *Fight().Enemies[0][1];
        falling.WillRevive = 1;
        falling.WillReviveHp = 500;
        BattleUnit& hero = *Fight().Heroes[0];
        std::vector<std::shared_ptr<NewAttackResult>> records;
        const auto talent = [&](BattleUnitEventArgs& args) {
            EXPECT_TRUE(args.Result);
            records.push_back(args.Result);
        };
        hero.TalentTriggerBeforeMoveEvent.Add(Handler<BattleUnitEventArgs>(&records, talent), 0);
        hero.TalentTriggerAfterMoveEvent.Add(Handler<BattleUnitEventArgs>(&records, talent), 0);
        GdsStageSkill skillRecord;
        skillRecord._skillId = "missing";
        skillRecord.Turns = 5;
        Fight().LordStageSkills.emplace(1, std::make_shared<LordStageSkill>(&skillRecord));
        Fight().StageSkills.emplace(1, std::make_shared<StageSkill>(&skillRecord));
        std::vector<std::vector<std::shared_ptr<NewAttackResult>>> others(3);
        size_t round = 0;
        const auto other = [&](BattleUnitEventArgs& args) { others[round].push_back(args.Result); };
        Fight().Enemies[0][0]->ChangeManaEvent.Add(Handler<ChangeManaArgs>(&others, other), 0);
        Outcome outcome;
        const int32_t firstIndex = ActionResult::Sequence();
        for (round = 0; round < 3; ++round) {
            if (round == 1) hero.BeforeRoundOverEvent.Add(Handler<BattleUnitEventArgs>(&others, other), 0);
            AbstractBattleCommand::BattleData().HasTurnNotSettlement = true;
            RoundSettlementCommand command;
            EXPECT_EQ(command.UpdateStateWithEvent(), BattleEventResponseEnum::Success);
        }
        EXPECT_EQ(posts.size(), heard ? 3u : 0u);
        for (size_t i = 0; i < others.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(others[i].size(), i == 0 ? 1u : 2u);
            if (others[i].empty()) continue;
            EXPECT_TRUE(others[i].front());
            EXPECT_EQ(others[i].front(), others[i].back());
            if (i > 0) EXPECT_NE(others[i].front(), others[i - 1].front());
            if (heard) EXPECT_EQ(others[i].front(), posts[i]->OtherAttackResult);
        }
        // Two talent steps a round, each with a record of its own.
        EXPECT_EQ(records.size(), 6u);
        for (size_t i = 1; i < records.size(); ++i) EXPECT_NE(records[i], records[i - 1]);
        if (heard) {
            EXPECT_EQ(posts[0]->HeroAfterMoveTriggerTalentAttackResult, records[0]);
            EXPECT_EQ(posts[0]->HeroBeforeMoveTriggerTalentAttackResult, records[1]);
            EXPECT_TRUE(posts[0]->WillReviveResult->NormalAttackResults);
        }
        EXPECT_EQ(falling.Health(), 500) << "revived in the first round";
        for (const auto& unit : Fight().Enemies[0]) {
            outcome.healths.push_back(unit->Health());
            outcome.turns.push_back(unit->Turn());
            outcome.manas.push_back(unit->Mana());
        }
        outcome.healths.push_back(hero.Health());
        outcome.skillTurns = {Fight().LordStageSkills->front()->Turns, Fight().StageSkills->front()->Turns};
        EXPECT_EQ(outcome.skillTurns[1], 2) << "the stage skill counted down each round";
        outcome.nextDraw = Random().Next();
        outcome.indices = ActionResult::Sequence() - firstIndex;
        return outcome;
    };
    EXPECT_EQ(run(false), run(true));
}

TEST_F(RoundSettlement, RoundsCountDownEachSidesBuffsAndTheFallenDropTheirStageBuffs) {
    // Each side's round end counts down the buffs the other side cast, on every unit; a fallen unit drops its
    // stage buffs at its side's round end. Units with nothing to count or drop are passed over.
    Waves({{3000, 3000, 3000}});
    const std::shared_ptr<BattleUnit> hero = Fight().Heroes[0];
    const std::shared_ptr<BattleUnit> enemy = Fight().Enemies[0][0];
    const std::shared_ptr<BattleUnit> fallen = Fight().Enemies[0][1];
    const auto give = [](const std::shared_ptr<BattleUnit>& unit, const char* id, int32_t turns,
                         const std::shared_ptr<BattleUnit>& caster) {
        auto buff = std::make_shared<BattleBuff>(BattleSkillType::Normal, id, turns, caster);
        unit->AddBuff(nullptr, buff);
        return buff;
    };
    struct Held {
        std::shared_ptr<BattleUnit> unit;
        std::shared_ptr<BattleBuff> buff;
        std::vector<int32_t> turnsAfterRounds;  // -1: gone
    };
    std::vector<Held> held = {
        {hero, give(hero, "b_one", 2, enemy), {1, -1}},           // counted at the heroes' round end
        {hero, give(hero, "b_two", 3, hero), {2, 1}},             // counted at the enemies' round end
        {enemy, give(enemy, "b_one", 1, hero), {-1, -1}},         // runs out in the first round
        {enemy, give(enemy, "b_two", 2, nullptr), {1, -1}},       // no caster counts as the heroes' side
        {fallen, give(fallen, "b_stage", 2, nullptr), {-1, -1}},  // dropped by the fallen at its round end
    };
    ASSERT_EQ(fallen->StageBuffList.size(), 1u);
    fallen->SetHealth(0);
    for (size_t round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(Settle()->SettlementType, RoundSettlementType::Normal);
        for (size_t i = 0; i < held.size(); ++i) {
            SCOPED_TRACE(i);
            const Held& h = held[i];
            const auto& lists = {&h.unit->BuffList, &h.unit->StageBuffList};
            const bool present = std::any_of(lists.begin(), lists.end(), [&](const auto* list) {
                return std::find(list->begin(), list->end(), h.buff) != list->end();
            });
            EXPECT_EQ(present ? h.buff->Turns : -1, h.turnsAfterRounds[round]);
        }
    }
}

TEST_F(RoundSettlement, ABuffThatOneUnitAloneHoldsIsCountedDownOrDroppedWithItsFallenHolder) {
    // The only buff of the battle, on either side and cast by either: a living holder has it counted down once a
    // round; a fallen one loses it at the settlement's first alive check.
    struct Case {
        bool heroHolds;
        bool heroCast;
        bool fallen;
        int32_t turnsAfter;  // -1: gone
    };
    for (const Case c : {Case{false, false, false, 1}, Case{false, true, false, 1}, Case{true, false, false, 1},
                         Case{true, true, false, 1}, Case{false, true, true, -1}}) {
        SCOPED_TRACE(testing::Message() << c.heroHolds << c.heroCast << c.fallen);
        Start();
        Waves({{3000, 3000}});
        const std::shared_ptr<BattleUnit> hero = Fight().Heroes[0];
        const std::shared_ptr<BattleUnit> enemy = Fight().Enemies[0][1];
        const std::shared_ptr<BattleUnit> holder = c.heroHolds ? hero : enemy;
        auto buff = std::make_shared<BattleBuff>(BattleSkillType::Normal, "b_one", 2, c.heroCast ? hero : enemy);
        holder->AddBuff(nullptr, buff);
        if (c.fallen) holder->SetHealth(0);
        EXPECT_EQ(Settle()->SettlementType, RoundSettlementType::Normal);
        const bool held = std::find(holder->BuffList.begin(), holder->BuffList.end(), buff) != holder->BuffList.end();
        EXPECT_EQ(held ? buff->Turns : -1, c.turnsAfter);
    }
}

TEST_F(RoundSettlement, CarriesTheRoundsComboIntoTheMaximum) {
    Waves({{3000}});
    Fight().MaxCombo = 4;
    for (int32_t combo : {2, 6, 5}) {
        AbstractBattleCommand::PawnsData().Combo = combo;
        Settle();
        EXPECT_EQ(AbstractBattleCommand::PawnsData().Combo, 0);
    }
    EXPECT_EQ(Fight().MaxCombo, 6);
}

TEST_F(RoundSettlement, EnemiesActCastersFirstThenByIndexAndCountDownTheirTurns) {
    Fight().Heroes[0] = Hero(1000000, 100, 50);
    // Slots in reverse index order: the order comes from the indexes, not the slots.
    auto stunned = AddEnemy(4, 2);
    stunned->Stunned = true;
    auto dead = AddEnemy(3, 0);
    dead->SetHealth(0);
    auto caster = AddEnemy(2, 3);
    caster->SetMana(caster->MaxMana());
    ASSERT_TRUE(caster->CanCastSkill());
    auto striker = AddEnemy(1, 0);
    auto waiting = AddEnemy(0, 2);

    const PostPtr post = Settle();
    EXPECT_EQ(post->SettlementType, RoundSettlementType::Normal);
    const ActionResultList& turns = *post->OtherAttackResult->EnemyTurnChangeResults;
    std::vector<BattleUnit*> order;
    for (const auto& turn : turns) {
        EXPECT_EQ(turn->ActionResultType, ActionResultType::Turns);
        order.push_back(turn->ActionBattleUnit.get());
    }
    EXPECT_EQ(order, (std::vector<BattleUnit*>{caster.get(), waiting.get(), striker.get(), stunned.get()}));
    EXPECT_EQ(std::get<int32_t>(turns[1]->Result), 1) << "a waiting enemy counts down";
    EXPECT_EQ(waiting->Turn(), 1);
    EXPECT_EQ(std::get<int32_t>(turns[3]->Result), 2) << "a stunned enemy keeps its count";
    EXPECT_EQ(stunned->Turn(), 2);
    // The striker's attack restarted its waiting turns.
    EXPECT_GT(striker->Turn(), 0);
    EXPECT_EQ(std::get<int32_t>(turns[2]->Result), striker->Turn());
    EXPECT_FALSE(post->EnemyAttackResults.empty());
}

// One enemy standing among fallen ones acts as it would beside others: it attacks at turn 0 or counts down, and
// its turn result is the only one; a wave of the fallen has none.
TEST_F(RoundSettlement, ALoneStandingEnemyActsAloneAndAFallenWaveNotAtAll) {
    const struct {
        bool standing;
        int32_t turn;
        bool stunned;
        size_t attacks;
        int32_t turnAfter;  // 0: restarted by its attack
    } cases[] = {{true, 0, false, 1, 0}, {true, 2, false, 0, 1}, {true, 2, true, 0, 2}, {false, 0, false, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.standing) + " turn " + std::to_string(c.turn) + " stunned " +
                     std::to_string(c.stunned));
        Fight().Enemies.clear();
        Fight().Heroes[0] = Hero(1000000, 100, 50);
        AddEnemy(0, 0)->SetHealth(0);
        auto lone = AddEnemy(1, c.turn);
        lone->Stunned = c.stunned;
        if (!c.standing) lone->SetHealth(0);
        AddEnemy(2, 0)->SetHealth(0);

        const PostPtr post = Settle();
        EXPECT_EQ(post->EnemyAttackResults.size(), c.attacks);
        const ActionResultList& turns = *post->OtherAttackResult->EnemyTurnChangeResults;
        if (!c.standing) {
            EXPECT_TRUE(turns.empty());
            continue;
        }
        ASSERT_EQ(turns.size(), 1u);
        EXPECT_EQ(turns[0]->ActionBattleUnit, lone);
        EXPECT_EQ(std::get<int32_t>(turns[0]->Result), lone->Turn());
        if (c.turnAfter == 0)
            EXPECT_GT(lone->Turn(), 0);
        else
            EXPECT_EQ(lone->Turn(), c.turnAfter);
    }
}

TEST_F(RoundSettlement, WhatAnEnemysSkillAttackGivesItsSideIsActedOnInTheSameSettlement) {
    // In a round that begins with nothing held and no handler anywhere, an enemy's normal attack changes nothing
    // its side's round end reads, but its skill attack may: the minion it summons attacks in the enemies' minion
    // step of the same settlement.
    for (const bool casts : {false, true}) {
        SCOPED_TRACE(casts ? "skill attack" : "normal attack");
        Start();
        Fight().Heroes[0] = Hero(1000000, 100, 50);
        const auto enemy = AddEnemy(0, 0, 100, kSummoner);
        if (casts) enemy->SetMana(enemy->MaxMana());
        ASSERT_EQ(enemy->CanCastSkill(), casts);
        const PostPtr post = Settle();
        EXPECT_EQ(post->SettlementType, RoundSettlementType::Normal);
        EXPECT_EQ(post->EnemyAttackResults.size(), 1u);
        EXPECT_EQ(enemy->Minions.size(), casts ? 1u : 0u);
        ASSERT_TRUE(post->EnemyMinionResults);
        EXPECT_EQ(post->EnemyMinionResults->size(), casts ? 1u : 0u);
    }
}

// In a round that begins with nothing held and no handler anywhere, the fallen have nothing to drop, until an
// enemy casts: a hero its skill buffs and a later enemy's normal attack fells drops the buff at that attack,
// before the settlement ends the lost battle.
TEST_F(RoundSettlement, AHeroFelledAfterAnEnemysCastInTheSameRoundDropsWhatTheCastGaveIt) {
    for (const bool felled : {false, true}) {
        SCOPED_TRACE(felled ? "felled" : "standing");
        Start();
        const auto hero = Hero(felled ? 1 : 1000000, 100, 50);
        Fight().Heroes[0] = hero;
        const auto caster = AddEnemy(0, 3, 100, kBuffCaster);
        caster->SetMana(caster->MaxMana());
        ASSERT_TRUE(caster->CanCastSkill());
        AddEnemy(1, 0, 100000);
        const PostPtr post = Settle();
        EXPECT_EQ(post->EnemyAttackResults.size(), 2u) << "the cast, then the normal attack";
        EXPECT_EQ(post->SettlementType, felled ? RoundSettlementType::BattleEnd : RoundSettlementType::Normal);
        EXPECT_EQ(hero->Health() == 0, felled);
        EXPECT_EQ(hero->BuffList.size(), felled ? 0u : 1u);
    }
}

TEST_F(RoundSettlement, LastHeroKilledByEnemiesLosesRightAfterTheirAttacks) {
    Fight().Heroes[0] = Hero(1, 100, 0);
    auto killer = AddEnemy(0, 0, 100000);
    auto next = AddEnemy(1, 0, 100000);
    std::vector<std::string> hooks;
    for (const auto& enemy : {killer, next}) {
        enemy->BeforeRoundOverEvent.Add(
            Handler<BattleUnitEventArgs>(&hooks, [&](auto&) { hooks.push_back("before round over"); }), 0);
        enemy->TalentTriggerAfterMoveEvent.Add(
            Handler<BattleUnitEventArgs>(&hooks, [&](auto&) { hooks.push_back("after move"); }), 0);
        enemy->TalentTriggerBeforeMoveEvent.Add(
            Handler<BattleUnitEventArgs>(&hooks, [&](auto&) { hooks.push_back("before move"); }), 0);
    }

    const PostPtr post = Settle();
    EXPECT_EQ(post->SettlementType, RoundSettlementType::BattleEnd);
    EXPECT_FALSE(post->Win);
    EXPECT_TRUE(Fight().BattleHasEnd);
    EXPECT_EQ(Fight().Heroes[0]->Health(), 0);
    ASSERT_EQ(post->EnemyAttackResults.size(), 1u) << "no enemy acts after the outcome";
    ASSERT_EQ(post->OtherAttackResult->EnemyTurnChangeResults->size(), 1u);
    EXPECT_EQ(post->OtherAttackResult->EnemyTurnChangeResults->front()->ActionBattleUnit, killer);
    EXPECT_EQ(next->Turn(), 0);
    // Only the enemies' before-move talents of step 11 ran; nothing of the enemies' round after their attacks.
    EXPECT_EQ(hooks, (std::vector<std::string>{"before move", "before move"}));
    ASSERT_TRUE(post->HeroMinionResults);
    EXPECT_FALSE(post->EnemyMinionResults);
    EXPECT_FALSE(post->StageSkillResults);
    EXPECT_FALSE(post->WillReviveResult);
    EXPECT_FALSE(post->OtherAttackResult->BuffResults);
    EXPECT_EQ(Fight().TotalRoundNum, 0);

    // The ended battle refuses player commands with the base end check.
    class PlayerCommand : public AbstractBattleCommand {
    public:
        BattleEventResponseEnum GetNotAutoEventResponseEnum() const override {
            return BattleEventResponseEnum::Success;
        }
    } command;
    EXPECT_EQ(command.UpdateStateWithEvent(), BattleEventResponseEnum::BattleHasEnd);
}

// The enemies' attack order is sorted in a list kept between settlements: it holds none of them once a
// settlement is over, whether their attacks ran to the end or the battle was decided during them.
TEST_F(RoundSettlement, NoEnemyIsKeptOnceASettlementIsOver) {
    for (const bool decided : {false, true}) {
        Fight().Enemies.clear();
        Fight().Heroes[0] = decided ? Hero(1, 100, 0) : Hero(1000000, 100, 50);
        std::weak_ptr<Enemy> first = AddEnemy(0, 0, 100000);
        std::weak_ptr<Enemy> second = AddEnemy(1, 0, 100000);
        EXPECT_EQ(Settle()->SettlementType == RoundSettlementType::BattleEnd, decided);
        posts.clear();
        Fight().Enemies.clear();
        EXPECT_TRUE(first.expired()) << "decided: " << decided;
        EXPECT_TRUE(second.expired()) << "decided: " << decided;
    }
}

TEST_F(RoundSettlement, LordAndStageSkillsAdvanceInListOrder) {
    Waves({{3000}});
    const PostPtr plain = Settle();
    EXPECT_FALSE(plain->OtherAttackResult->RefreshLordSkillResult);
    ASSERT_TRUE(plain->StageSkillResults);
    EXPECT_TRUE(plain->StageSkillResults->empty());

    auto record = [](int32_t turns, int32_t firstTurns) {
        auto gds = std::make_shared<GdsStageSkill>();
        gds->_skillId = "missing";
        gds->Turns = turns;
        gds->FirstTurns = firstTurns;
        return gds;
    };
    const auto lordA = record(5, 2), lordB = record(5, 0), counting = record(3, 0), waveStart = record(0, 0);
    Fight().LordStageSkills.emplace();
    Fight().LordStageSkills->push_back(std::make_shared<LordStageSkill>(lordA.get()));
    Fight().LordStageSkills->push_back(std::make_shared<LordStageSkill>(lordB.get()));
    Fight().StageSkills.emplace();
    Fight().StageSkills->push_back(std::make_shared<StageSkill>(waveStart.get()));
    Fight().StageSkills->push_back(std::make_shared<StageSkill>(counting.get()));

    const PostPtr post = Settle();
    const auto& lord = post->OtherAttackResult->RefreshLordSkillResult;
    ASSERT_TRUE(lord);
    EXPECT_EQ(lord->ActionResultType, ActionResultType::LordSkillRefresh);
    EXPECT_FALSE(lord->ActionBattleUnit);
    EXPECT_EQ(std::get<std::vector<int32_t>>(lord->Result), (std::vector<int32_t>{1, 0}));
    // The skill that fires only at a wave's start reports nothing; the counting one reports its turns.
    ASSERT_EQ(post->StageSkillResults->size(), 1u);
    EXPECT_EQ(post->StageSkillResults->front()->BeforeRoundOverTurn, 3);
    EXPECT_EQ(post->StageSkillResults->front()->AfterRoundOverTurn, 2);
}

}  // namespace
