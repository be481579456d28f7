#include "battle/model/fight/FightData.h"

const std::vector<std::shared_ptr<BattleUnit>>& FightData::WaveEnemies() const {
    static const std::vector<std::shared_ptr<BattleUnit>> none;
    if (WaveIndex < 0 || static_cast<size_t>(WaveIndex) >= Enemies.size()) return none;
    return Enemies[static_cast<size_t>(WaveIndex)];
}
