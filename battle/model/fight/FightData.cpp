#include "battle/model/fight/FightData.h"

#include "battle/model/units/BattleUnit.h"
#include "foundation/CloneContext.h"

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

void FightData::CloneMembers(Foundation::CloneContext& context) {
    context.Deep(Heroes);
    context.Deep(Enemies);
}

void FightData::ProcessAfterClone(const FightData& source) {
    for (auto& [key, item] : ItemInfoDic)
        if (const ItemInfo* sourceItem = source.ItemInfoDic.get(key)) item.ProcessAfterClone(*sourceItem);
    const auto repair = [](std::vector<std::shared_ptr<BattleUnit>>& copies,
                           const std::vector<std::shared_ptr<BattleUnit>>& sources) {
        for (size_t i = 0; i < copies.size() && i < sources.size(); ++i)
            if (copies[i] && sources[i]) copies[i]->ProcessAfterClone(*sources[i]);
    };
    repair(Heroes, source.Heroes);
    for (size_t wave = 0; wave < Enemies.size() && wave < source.Enemies.size(); ++wave)
        repair(Enemies[wave], source.Enemies[wave]);
}
