/*
 * Adds up the battle power of heroes, monsters and whole teams from their info objects and the
 * static game records. Team sums go through the single hero or monster calculation, and both of
 * those convert worn equipment into PowerEquipment pieces for one shared equipment calculation.
 * That one filters by wearer, sums the pieces, counts suits and lets the equipment setting combine
 * the two results. Sums use base::WrapAdd, since a plain + overflowing int32_t would be undefined
 * behaviour.
 */
#include "foundation/game/CommonUtils.h"

#include "base/Exceptions.h"
#include "base/OrderedMap.h"
#include "base/Wrapping.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsMonster.h"
#include "gamedata/units/GdsTroop.h"

namespace {

// Marks every piece with the same wearer, so that the filter in GetEquipmentPower, given the same
// id, lets them all through.
std::vector<PowerEquipment> WornBy(const std::vector<EquipmentInfo>& infos, const std::string& wearer) {
    std::vector<PowerEquipment> pieces;
    pieces.reserve(infos.size());
    for (const auto& info : infos) pieces.push_back(PowerEquipment::Worn(info, wearer));
    return pieces;
}

}  // namespace

PowerEquipment PowerEquipment::Worn(const EquipmentInfo& info, std::string wearer) {
    PowerEquipment piece{std::move(wearer), info.Id, info.BaseId, info.Level, {}};
    // Keys and values are paired by index up to the shorter list: three enchants with two keys
    // give two pairs.
    for (size_t i = 0; i < info.Enchants.size() && i < info.EnchantKeys.size(); ++i)
        piece.Enchants.emplace_back(info.EnchantKeys[i], info.Enchants[i]);
    return piece;
}

int32_t CommonUtils::GetPowerByHeroInfoAndTroopInfo(const HeroInfo& heroInfo, const TroopInfo* troopInfo) {
    const GdsHero& hero = RequiredRecord(GdsManager::IdHeroDictionary, heroInfo.BaseId);
    int32_t power = hero.GetPower(heroInfo.Ascend, heroInfo.Level, heroInfo.SkillLevel, heroInfo.GrowStar);
    power = base::WrapAdd(power, heroInfo.GetTalentPower());
    // A hero may stand without a troop; the troop's share is then left out.
    if (troopInfo) {
        const GdsTroop& troop = RequiredRecord(GdsManager::IdTroopDictionary, troopInfo->BaseId);
        power = base::WrapAdd(power, troop.GetAttackDefenseHealthPower(troopInfo->Level));
    }
    if (heroInfo.EquipmentInfos)
        power = base::WrapAdd(power, GetEquipmentPower(heroInfo.Id, WornBy(*heroInfo.EquipmentInfos, heroInfo.Id)));
    return power;
}

int32_t CommonUtils::GetTeamPowerByHeroInfoList(const std::vector<std::shared_ptr<HeroInfo>>& heroInfos,
                                                const std::vector<std::shared_ptr<TroopInfo>>& troopInfos) {
    int32_t power = 0;
    for (size_t i = 0; i < heroInfos.size(); ++i) {
        // Empty slots are skipped before the index check, so the troop list may be shorter as long
        // as the surplus hero slots are null: heroes {A, null} with one troop work, heroes {A, B}
        // with one troop throw.
        if (!heroInfos[i]) continue;
        if (i >= troopInfos.size())
            throw ArgumentOutOfRangeException(
                "Index was out of range. Must be non-negative and less than the size "
                "of the collection.",
                "index");
        // A null troop within the list is allowed and passes on as a null pointer.
        power = base::WrapAdd(power, GetPowerByHeroInfoAndTroopInfo(*heroInfos[i], troopInfos[i].get()));
    }
    return power;
}

int32_t CommonUtils::GetTeamPowerByEnemyInfoList(const std::vector<std::shared_ptr<EnemyInfo>>& enemyInfos) {
    int32_t power = 0;
    for (const auto& enemy : enemyInfos) {
        if (!enemy) continue;
        // Hero data takes precedence when an enemy carries both kinds, and an enemy with neither
        // adds nothing.
        if (enemy->HeroInfo()) {
            power = base::WrapAdd(power, GetPowerByHeroInfoAndTroopInfo(*enemy->HeroInfo(), enemy->TroopInfo().get()));
        } else if (enemy->MonsterInfo()) {
            power = base::WrapAdd(power, MonsterPower(*enemy->MonsterInfo()));
        }
    }
    return power;
}

int32_t CommonUtils::MonsterPower(const MonsterInfo& monsterInfo) {
    const GdsMonster& monster = RequiredRecord(GdsManager::IdMonsterDictionary, monsterInfo.Id());
    int32_t power =
        base::WrapAdd(monster.GetPower(monsterInfo.Level(), monsterInfo.SkillLevel()), monsterInfo.GetTalentPower());
    if (monsterInfo.EquipmentInfos) {
        // OnlyId is both the pieces' wearer and the filter, so it has to be the same value in both
        // places.
        const std::string& mark = monsterInfo.OnlyId();
        power = base::WrapAdd(power, GetEquipmentPower(mark, WornBy(*monsterInfo.EquipmentInfos, mark)));
    }
    return power;
}

int32_t CommonUtils::GetEquipmentPower(const std::optional<std::string>& heroId,
                                       const std::vector<PowerEquipment>& equipmentInfos) {
    const GdsEquipmentSetting* setting = GdsManager::GdsEquipmentSetting();
    // An empty id restricts nothing: a snapshot built from an owned hero carries no id of its own, and would
    // otherwise lose every piece it wears.
    const bool restricted = heroId && !heroId->empty();
    int32_t power = 0;
    OrderedMap<std::string, SuitEquipmentInfo> suits;
    for (const auto& piece : equipmentInfos) {
        // With a filter in force, a piece without a wearer is dropped as well as one worn by
        // somebody else.
        if (restricted && (piece.HeroId.empty() || piece.HeroId != *heroId)) continue;
        const GdsEquipment& equipment = RequiredRecord(GdsManager::IdEquipmentDictionary, piece.BaseId);
        power = base::WrapAdd(power, setting->GetEquipmentPower(piece.Level, piece.Enchants, equipment.Star));
        const std::string& suitId = equipment.GetSuitId();
        // A piece outside any suit has already added its own power above; it only takes no part in
        // the suit count.
        if (suitId.empty()) continue;
        auto it = suits.find(suitId);
        if (it == suits.end()) it = suits.emplace(suitId, SuitEquipmentInfo{suitId, {}}).first;
        // Pieces are counted as listed, without a check for repeated ids, so the same piece given
        // twice counts twice towards its suit.
        it->second.WearingSuitEquipments.push_back(piece.Id);
    }
    int32_t sumSuitStar = 0;
    for (const auto& [suitId, worn] : suits) {
        const GdsEquipmentSuit& suit = RequiredRecord(GdsManager::IdEquipmentSuitDictionary, suitId);
        auto count = static_cast<int32_t>(worn.WearingSuitEquipments.size());
        // Each threshold reached adds the suit's star again: with thresholds 2 and 4 and a star of
        // 5, three pieces add 5 and four add 10.
        for (const auto& [pieces, effect] : suit.PartsEffectDict)
            if (pieces <= count) sumSuitStar = base::WrapAdd(sumSuitStar, suit.Star);
    }
    // The suit stars are not added to the power here; the setting receives both sums and works out
    // the final value, also when no piece was counted.
    return setting->GetApplyHeroEquipmentPower(power, sumSuitStar);
}
