#pragma once
// The bar of a world boss, turned into a damage meter: the boss's health is not shown; instead the damage
// dealt fills layers of GdsWorldBoss::BattleBlood each, every layer in the next colour of HpColorList over the
// previous layer's colour, and the number is the total damage of the fight.

#include <cstdint>
#include <vector>

#include "battle/presentation/ManaHpProgress.h"

class MonsterWorldBossManaHpInfosView : public ManaHpProgress {
public:
    // One colour per damage layer (at least one).
    std::vector<engine::Color> HpColorList;
    // The filling layer and the layer behind it.
    engine::Ref<engine::Image> HpSliderFill;
    engine::Ref<engine::Image> HpSliderFillArea;

    // Binds the boss and starts the meter at 0.
    void SetWarrior(UnitPtr unit) override;
    // Shows hp as the damage in the current layer, with the fight's total damage as the number.
    void SetHp(int32_t hp) override;
    // For its own unit: adds the damage to the total and fills the layer it reaches.
    void OnWarriorHpChange(const std::string& guid, int32_t damage) override;

    int32_t TotalDamage() const { return _totalDamage; }
    int32_t BloodIndex() const { return _bloodIndex; }

    static void RegisterType();

private:
    // The damage of one layer, from the world-boss settings record; 0 without one.
    static int32_t BattleBlood();
    void SetBarToZero();

    int32_t _totalDamage = 0;
    int32_t _bloodIndex = 0;
};
