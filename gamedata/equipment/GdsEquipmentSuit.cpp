/*
 * Builds a suit from its JSON row, wrapping each list of enchant ids in a PartsEffect under its
 * integer piece count, so "4": ["b1", "b2"] fills entry 4.
 */
#include "gamedata/equipment/GdsEquipmentSuit.h"

GdsEquipmentSuit::GdsEquipmentSuit(const GdsJsonRow& row) : GdsAbstractBase(row) {
    DisplayName = GetText(row, "display_name");
    Star = Require(row, "suit_star").get<int32_t>();
    SuitPartEquipmentDict = GetDataFromArray<std::string>(row, "suit_part");
    for (const auto& [count, buffs] : GetIntKeyDataFromObject<GdsJsonRow>(row, "parts_effect")) {
        auto effect = std::make_shared<PartsEffect>();
        effect->PartsEffectList = GetListFromData<std::string>(buffs);
        PartsEffectDict.emplace(count, std::move(effect));
    }
}
