#pragma once
// A hero of the player's team, built from its snapshot and the troop at the same team position. Its base stats
// come from the hero record's formulas at its ascension, level and stars, scaled by the troop boosts and
// equipment and raised by the equipment and talent bonuses.

#include <cstdint>
#include <memory>

#include "battle/model/units/BattleUnit.h"

class GdsHero;
class HeroInfo;
class NewAttackResult;
class TroopInfo;

namespace Fight {

class Hero final : public BattleUnit {
public:
    // troop may be null.
    Hero(std::shared_ptr<::HeroInfo> heroInfo, const ::TroopInfo* troop);
    Hero(const Hero&) = default;
    Hero& operator=(const Hero&) = default;

    KeptShared<::HeroInfo> _heroInfo;

    // The hero record behind the unit.
    const ::GdsHero* GdsHero() const;
    int32_t SkillLevel() const override { return _skillLevel; }
    void SetSkillLevel(int32_t value) { _skillLevel = value; }
    bool IsEnemy() const override { return false; }

    // Casts the hero's skill when the mana is full and the hero is not silenced; otherwise null.
    std::shared_ptr<NewAttackResult> DoAttack();
    // Raises the special rule's attribute for a hero of the fight's favoured element and realm.
    void InitSpecialRuleRelatedData();

    void CalculateBaseHealth() override;
    void CalculateBaseAttack() override;
    void CalculateBaseDefence() override;
    void CalculateBaseCritical() override;
    void CalculateBaseDodge() override;
    void CalculateBaseAccuracy() override;

    std::shared_ptr<BattleUnit> CloneObject() const override { return std::make_shared<Hero>(*this); }
    bool AssignCopyOf(const BattleUnit& source, bool laterTrialCopy = false) override {
        return AssignCopyOfKind<Hero>(source, laterTrialCopy);
    }

    // The hero formulas over a unit built from a hero snapshot (a hero, or an enemy that is another player's
    // hero). BaseHealthOf computes the base health without storing it.
    static int64_t BaseHealthOf(const BattleUnit& unit, const ::HeroInfo& info);
    static void ApplyBaseAttack(BattleUnit& unit, const ::HeroInfo& info);
    static void ApplyBaseDefence(BattleUnit& unit, const ::HeroInfo& info);
    static void ApplyBaseCritical(BattleUnit& unit);
    static void ApplyBaseDodge(BattleUnit& unit);
    static void ApplyBaseAccuracy(BattleUnit& unit);
    // TroopHealBonus and TroopManaBonus from the troop boosts.
    static void ApplyTroopBonuses(BattleUnit& unit);
    // Skill level, level, ascension, equipment and talents of the snapshot.
    static void ApplyHeroInfo(BattleUnit& unit, const ::HeroInfo& info, int32_t& skillLevel);

private:
    int32_t _skillLevel = 0;
};

}  // namespace Fight
