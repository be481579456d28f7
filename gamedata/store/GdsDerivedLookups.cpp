// The store's derived lookups: building level entries and costs, and the store-product lookup filled by
// offer records and by the derivation table.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"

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
    auto table = nlohmann::ordered_json::parse(str);
    const auto& buffTypes = table.at("equipment_buff_type");
    const auto& chargeInfo = table.at("charge_info");
    for (const auto& [type, recordId] : buffTypes.items())
        GdsEquipmentBuff::GdsEquipmentBuffType.insert_or_assign(type, recordId.get<std::string>());
    for (const auto& [sku, entry] : chargeInfo.items()) {
        auto kind = static_cast<ChargeItemType>(entry.at("Item1").get<int32_t>());
        for (const auto& recordId : entry.at("Item2")) AddSkuId(sku, kind, recordId.get<std::string>());
    }
}
