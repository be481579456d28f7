#pragma once
// An opponent in a wave: a monster of the design tables, or another player's hero (arena-style fights). It
// covers a span of half-columns of the board in one row of its formation; pawn attacks of those columns reach
// it when no enemy stands nearer.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "battle/model/units/BattleUnit.h"

class EnemyInfo;
class GdsFormationPos;
class GdsHero;
class GdsMonster;
class HeroInfo;
class NewAttackResult;

class Enemy final : public BattleUnit {
public:
    // Health of every monster of a world-boss fight.
    static constexpr int64_t WorldBossHealth = 10000000;

    // id is the monster id, or the other player's hero id when the info holds a hero.
    Enemy(std::string id, std::shared_ptr<::EnemyInfo> enemyInfo);
    Enemy(const Enemy&) = default;
    Enemy& operator=(const Enemy&) = default;

    // Whether the unit is an enemy: the class is final, so the exact type test stands for a cast.
    static bool Is(const BattleUnit& unit) { return typeid(unit) == typeid(Enemy); }

    // Slot in the wave.
    int32_t Index = 0;
    // Covered half-columns StartX ... EndX (board column x spans 2x and 2x + 1), in formation row Y.
    int32_t StartX = 0;
    int32_t Y = 0;
    int32_t EndX = 0;
    KeptShared<::HeroInfo> _heroInfo;
    const ::GdsFormationPos* FormationPos = nullptr;
    // Loot shown when the enemy is killed.
    int32_t Resource = 0;
    int32_t OtherTreasureChest = 0;
    KeptShared<::EnemyInfo> EnemyInfo;

    // The fighter record as a monster or as a hero; null when it is of the other kind.
    const ::GdsMonster* GdsMonster() const;
    const ::GdsHero* GdsHero() const;
    int32_t SkillLevel() const override { return _skillLevel; }
    void SetSkillLevel(int32_t value) { _skillLevel = value; }
    bool IsEnemy() const override { return true; }

    // A skill when the mana is full and the enemy is not silenced; else, at turn 0, a normal attack on a random
    // living hero, restarting the waiting turns (its record as record says); otherwise null.
    std::shared_ptr<NewAttackResult> DoAttack(NormalAttackRecord record = NormalAttackRecord::Listed);
    void AssignItems(int32_t resource, int32_t otherTreasureChest);
    // Stage tuning of a monster's health, attack and defence: the Normal mode's multipliers by monster type,
    // and the rate of the player's first A/B group that the mode or challenge lists.
    void SetNormalModesData();
    void SetAbGroupData();

    void CalculateBaseHealth() override;
    void CalculateBaseAttack() override;
    void CalculateBaseDefence() override;
    void CalculateBaseCritical() override;
    void CalculateBaseDodge() override;
    void CalculateBaseAccuracy() override;

    std::shared_ptr<BattleUnit> CloneObject() const override { return std::make_shared<Enemy>(*this); }
    bool AssignCopyOf(const BattleUnit& source, bool laterTrialCopy = false) override {
        return AssignCopyOfKind<Enemy>(source, laterTrialCopy);
    }
    void ProcessAfterClone(const BattleUnit& source) override;

private:
    // Scales health, attack and defence by rate / 10000 (health per ten thousand, attack, defence), each in
    // single precision and raised.
    void ScaleStats(int32_t healthRate, int32_t attackRate, int32_t defenceRate);
    const ::GdsMonster& MonsterRecord() const;

    int32_t _skillLevel = 0;
};
