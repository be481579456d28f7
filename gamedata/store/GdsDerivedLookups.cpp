// The store's shortcuts: the cached settings records, building level entries and costs, and the store-product
// lookup filled by offer records and by the derivation table.

#include <algorithm>

#include "base/Exceptions.h"
#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsPendingRecords.h"  // the settings record classes, built or still pending
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/DerivationTable.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsTrainHero.h"

namespace {

// The cache comes in by reference, so the first success fills the static pointer itself and later
// calls skip the table. The record still belongs to the table, which is why ResetStaticFields
// nulls these caches together with the tables.
template <class T>
const T* CachedSetting(const T*& cache, const std::unique_ptr<GdsDataDictionary<T>>& table, std::string_view id) {
    if (cache) return cache;
    if (!table) throw InvalidOperationException("the settings table has not been created");
    cache = &RequiredRecord(table, id);  // not cached when the lookup fails; a nil record is not found
    return cache;
}

// The training camp's entries are hero trainings, the forge's item crafts; no other building has entries.
template <class TrainMember, class CraftMember>
std::shared_ptr<Cost> EntryCost(BuildingEnum buildingEnum, std::string_view id, TrainMember GdsTrainHero::*train,
                                CraftMember GdsItem::*craft) {
    // The member pointers choose the field, so the four cost getters below share this building
    // switch. For any other building the id is not looked at and the cost is null.
    if (buildingEnum == BuildingEnum::TrainingCamp) return RequiredRecord(GdsManager::IdTrainHeroDictionary, id).*train;
    if (buildingEnum == BuildingEnum::Forge) return RequiredRecord(GdsManager::IdItemDictionary, id).*craft;
    return nullptr;
}

}  // namespace

// Defines one getter for each entry of the settings list. The leading :: is needed because inside
// GdsManager the plain name means the getter, not the record class.
#define GDS_SETTING_PROPERTY(Property, Table, RecordId, Cache) \
    const ::Property* GdsManager::Property() { return CachedSetting(Cache, Table, RecordId); }
GDS_SETTING_RECORDS(GDS_SETTING_PROPERTY)
#undef GDS_SETTING_PROPERTY

std::shared_ptr<Cost> GdsManager::GetGdsBuildingResearchCost(BuildingEnum buildingEnum, std::string_view id) {
    return EntryCost(buildingEnum, id, &GdsTrainHero::ResearchCost, &GdsItem::ResearchCost);
}
std::shared_ptr<Cost> GdsManager::GetGdsBuildingSkipResearchCost(BuildingEnum buildingEnum, std::string_view id) {
    return EntryCost(buildingEnum, id, &GdsTrainHero::SkipResearchCost, &GdsItem::SkipResearchCost);
}
std::shared_ptr<Cost> GdsManager::GetGdsBuildingCraftOrTrainCost(BuildingEnum buildingEnum, std::string_view id) {
    return EntryCost(buildingEnum, id, &GdsTrainHero::TrainCost, &GdsItem::CraftCost);
}
std::shared_ptr<Cost> GdsManager::GetGdsBuildingSkipCraftOrTrainCost(BuildingEnum buildingEnum, std::string_view id) {
    return EntryCost(buildingEnum, id, &GdsTrainHero::SkipTrainCost, &GdsItem::SkipCraftCost);
}

// The level is a zero-based index into BasicAttr: with 3 entries, 0 to 2 are accepted, while -1
// and 3 throw. The returned entry stays owned by the building record and may be null.
const BasicAttrItem* GdsManager::GetGdsBuildingBasicAttrItem(BuildingEnum buildingEnum, int32_t level) {
    const GdsBuilding* building = GetGdsBuilding(buildingEnum);
    if (!building || level < 0 || static_cast<size_t>(level) >= building->BasicAttr.size())
        throw ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of "
            "the collection.",
            "index");
    return building->BasicAttr[static_cast<size_t>(level)].get();
}

std::shared_ptr<Cost> GdsManager::GetGdsBuildingUpgradeCost(BuildingEnum buildingEnum, int32_t level) {
    const BasicAttrItem* item = GetGdsBuildingBasicAttrItem(buildingEnum, level);
    // A null entry gives a null cost, while a level outside the list has already thrown above.
    return item ? item->UpgradeCost : nullptr;
}

// A table not yet created, an unknown id and a nil record all end at the placeholder icon: index 0
// gets the unknown-player icon, any other index the transparent one.
std::string GdsManager::GetAvatarPath(std::string_view id, int32_t index) {
    const GdsPlayerAvatar* avatar = nullptr;
    if (IdPlayerAvatarDictionary && IdPlayerAvatarDictionary->TryGetValue(id, avatar) && avatar)
        return avatar->IconPath;
    return std::string(index == 0 ? UnknownPlayerIcon : TransparentPlaceholderIcon);
}

// The first type registered for a sku stays. Adding ids 7, 7 and 8 under one sku gives the list 7,
// 8, and a later call with another type still adds its id but leaves the type alone.
void GdsManager::AddSkuId(const std::optional<std::string>& sku, ChargeItemType chargeItemType, std::string_view id) {
    if (!sku) throw ArgumentException("Value cannot be null.", "key");
    auto it = SkuChargeItemTypeDict.find(*sku);
    if (it == SkuChargeItemTypeDict.end()) {
        SkuChargeItemTypeDict.emplace(*sku, std::make_pair(chargeItemType, std::vector<std::string>{std::string(id)}));
        return;
    }
    auto& ids = it->second.second;
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.emplace_back(id);
}

void GdsManager::LoadDerivationTable(std::string_view str) {
    // Parsed whole first: a text that is no valid table leaves both lookups as they were.
    DerivationTable table = DerivationTable::Parse(str);
    // A buff type already present gets the new record id, whereas the skus below are merged into
    // the existing lists, so loading the same text twice in a row changes nothing.
    for (const auto& [type, recordId] : table.EquipmentBuffType)
        GdsEquipmentBuff::GdsEquipmentBuffType.insert_or_assign(type, recordId);
    for (const auto& [sku, entry] : table.ChargeInfo)
        for (const auto& recordId : entry.second) AddSkuId(sku, entry.first, recordId);
}
