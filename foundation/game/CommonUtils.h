#pragma once
// Power of heroes with their troops, of teams and enemy line-ups, and of worn equipment with its suit
// bonus, from the server snapshots and the design tables. Every weight of the formulas is design data.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/records/EnemyInfo.h"

// The pieces of one suit counted so far.
class SuitEquipmentInfo {
public:
    std::string SuitId;
    std::vector<std::string> WearingSuitEquipments;
};

// An equipment piece as the equipment power reads it: its wearer, instance id, design id, level and enchant
// lines by slot.
struct PowerEquipment {
    std::string HeroId;
    std::string Id;
    std::string BaseId;
    int32_t Level = 0;
    std::vector<std::pair<int32_t, EquipmentBuffData>> Enchants;

    // A snapshot worn by the given wearer (a hero's owner id, or a monster's OnlyId).
    static PowerEquipment Worn(const EquipmentInfo& info, std::string wearer);
};

class CommonUtils {
public:
    // Hero formula + talents + troop + equipment. A null troop adds no troop part.
    static int32_t GetPowerByHeroInfoAndTroopInfo(const HeroInfo& heroInfo, const TroopInfo* troopInfo);
    // The sum over the positions that hold a hero, each with the troop at its position; a position beyond
    // the troop list is an ArgumentOutOfRangeException.
    static int32_t GetTeamPowerByHeroInfoList(const std::vector<std::shared_ptr<HeroInfo>>& heroInfos,
                                              const std::vector<std::shared_ptr<TroopInfo>>& troopInfos);
    // The sum over the present entries: heroes with their troops, monsters with talents and equipment.
    static int32_t GetTeamPowerByEnemyInfoList(const std::vector<std::shared_ptr<EnemyInfo>>& enemyInfos);
    // The pieces' powers and suit stars through the equipment settings' hero formula. With a hero id only the
    // pieces that hero wears count (a piece without a wearer never does); without one, or with an empty one,
    // every piece counts.
    static int32_t GetEquipmentPower(const std::optional<std::string>& heroId,
                                     const std::vector<PowerEquipment>& equipmentInfos);

private:
    static int32_t MonsterPower(const MonsterInfo& monsterInfo);
};
