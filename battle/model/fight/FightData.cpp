#include "battle/model/fight/FightData.h"

#include "battle/model/units/BattleUnit.h"

const std::vector<std::shared_ptr<BattleUnit>>& FightData::WaveEnemies() const {
    static const std::vector<std::shared_ptr<BattleUnit>> none;
    if (WaveIndex < 0 || static_cast<size_t>(WaveIndex) >= Enemies.size()) return none;
    return Enemies[static_cast<size_t>(WaveIndex)];
}

void FightData::CheckBattleUnitsAlive(const std::shared_ptr<NewAttackResult>& result) {
    // Copies: removing buffs raises no hook, but the lists are the fight's own.
    const auto enemies = WaveEnemies();
    for (const auto& enemy : enemies)
        if (enemy && enemy->Health() < 1) enemy->RemoveAllBuff(result);
    const auto heroes = Heroes;
    for (const auto& hero : heroes)
        if (hero && hero->Health() < 1) hero->RemoveAllBuff(result);
}
