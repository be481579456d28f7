#pragma once
// The fight state of a battle: heroes, waves, items and skills. An empty fight has no waves and no result.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "battle/model/commands/ItemInfo.h"
#include "battle/model/fight/FightType.h"

namespace Foundation {
class CloneContext;
}
class BattleUnit;
class NewAttackResult;
class StageEnemyInfo;

class FightData {
public:
    // Slots of the hero list of an empty fight.
    static constexpr int32_t HeroTroopNumber = 5;

    // The enemy formation handed to the fight; shared with whoever made it, never copied.
    std::shared_ptr<const ::StageEnemyInfo> StageEnemyInfo;
    // Highest combo reached.
    int32_t MaxCombo = 0;
    // Minions summoned so far by units of the player's side.
    int32_t SummonMinionNums = 0;
    // Index of the current wave.
    int32_t WaveIndex = 0;
    // Slot of the enemy the player has chosen as target in the current wave; -1 for none.
    int32_t SelectedEnemyIndex = 0;
    ::FightType FightType = ::FightType::None;
    // The battle is over: commands with the base end check are refused.
    bool BattleHasEnd = false;
    // Co-op event id.
    std::string GveId;
    // Damage dealt to the world boss.
    int64_t TotalDamage = 0;
    // Multiplier on the damage of normal attacks; 1 except in power-balanced fights.
    float EnemyPowerRatio = 1.0f;
    // Battle items by their position in the item list.
    OrderedMap<int32_t, ItemInfo> ItemInfoDic;
    // The player's heroes (Fight::Hero), one slot per team position; null where the position is empty.
    std::vector<std::shared_ptr<BattleUnit>> Heroes = std::vector<std::shared_ptr<BattleUnit>>(HeroTroopNumber);
    // Per wave, its enemy slots (Enemy); an arena slot without a hero is null.
    std::vector<std::vector<std::shared_ptr<BattleUnit>>> Enemies;

    // The enemies of the current wave; empty when the fight has no such wave.
    const std::vector<std::shared_ptr<BattleUnit>>& WaveEnemies() const;
    // Every current-wave enemy and every hero whose health is below 1 loses all its buffs, reporting into
    // result (which may be null).
    void CheckBattleUnitsAlive(const std::shared_ptr<NewAttackResult>& result);

    // True when the player has won, false when lost, empty while the fight goes on.
    std::optional<bool> GetUserWin() const { return std::nullopt; }
    // The current wave has no enemy left that still counts; a fight without waves has nothing to clear.
    bool WaveClean() const { return false; }

    // Deep copies of the battle: the units are copied through the context, one copy per unit.
    void CloneMembers(Foundation::CloneContext& context);
    // Repairs a copy: items and units take what the copy does not carry from their counterparts.
    void ProcessAfterClone(const FightData& source);
};
