// The store's derived lookups: building level entries and costs, and the store-product lookup filled by
// offer records and by the derivation table.

#include <algorithm>

#include "base/Exceptions.h"
#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/DerivationTable.h"

bool GdsManager::IsTrainingCamp(BuildingEnum buildingEnum) { return buildingEnum == BuildingEnum::TrainingCamp; }
bool GdsManager::IsForge(BuildingEnum buildingEnum) { return buildingEnum == BuildingEnum::Forge; }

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
    return item ? item->UpgradeCost : nullptr;
}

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
    for (const auto& [type, recordId] : table.EquipmentBuffType)
        GdsEquipmentBuff::GdsEquipmentBuffType.insert_or_assign(type, recordId);
    for (const auto& [sku, entry] : table.ChargeInfo)
        for (const auto& recordId : entry.second) AddSkuId(sku, entry.first, recordId);
}
