/*
 * Builds a building record from its JSON row: the per-level attributes, the typed extra attributes
 * keyed by kind, and the player effects of an upgrade. GetExtraAttr then looks an attribute up by
 * its kind.
 */
#include "gamedata/settings/GdsBuilding.h"

#include "gamedata/store/JsonRowKinds.h"

BasicAttrItem::BasicAttrItem(const GdsJsonRow& row) {
    ConvertTo = GdsAbstractBase::GetDataFromArray<std::string>(row, "convert_to");
    const GdsJsonRow& functions = GdsAbstractBase::Require(row, "functions");
    Functions.clear();
    // The numbers are cast without a check against the enumerators, so an unlisted number is kept
    // as it is.
    for (int32_t number : GdsAbstractBase::GetListFromData<int32_t>(functions))
        Functions.push_back(static_cast<GdsEnumBuildingFunction>(number));
    UpgradeCost = std::make_shared<Cost>(GdsAbstractBase::Require(row, "upgrade_cost"));
    UpgradeSkipCost = std::make_shared<Cost>(GdsAbstractBase::Require(row, "upgrade_skip_cost"));
}

GdsBuilding::GdsBuilding(const GdsJsonRow& row) : GdsAbstractBase(row) {
    for (const auto& level : json_rows::ArrayOf(Require(row, "basic_attr"), "basic_attr"))
        BasicAttr.push_back(std::make_shared<BasicAttrItem>(level));
    // Levels count from 0: five entries give a maximum level of 4, and an empty array gives -1.
    MaxLevel = static_cast<int32_t>(BasicAttr.size()) - 1;
    Desc = GetText(row, "desc");
    DisplayName = GetText(row, "display_name");
    // Element 0 of "extra_attr" is not read; element 1 holds one member per attribute.
    const GdsJsonRow& extra = Require(row, "extra_attr");
    // The size is tested before extra[1] is touched, as indexing a const JSON array past its end
    // is undefined.
    if (!extra.is_array() || extra.size() < 2 || !extra[1].is_object())
        throw InvalidOperationException("\"extra_attr\" must be an array whose element 1 is an object.");
    for (const auto& [name, value] : extra[1].items()) {
        auto item = std::make_shared<ExtraAttrItem>(value, name);
        // Two different member names can meet here, such as "food_capacity" and "FoodCapacity".
        if (ExtraAttr.contains(item->ExtraAttrEnum))
            throw ArgumentException("An item with the same key has already been added. Key: " +
                                    std::string(base::EnumName(item->ExtraAttrEnum)));
        ExtraAttr.emplace(item->ExtraAttrEnum, std::move(item));
    }
    FixedPos = Require(row, "fixed_pos").get<int32_t>();
    UpgradeBuff = BuffEffect::CreateBuffEffectDict(&Require(row, "upgrade_buff"));
}

// Null when the building lacks the kind; otherwise the pointer refers to an item the building
// shares ownership of.
const ExtraAttrItem* GdsBuilding::GetExtraAttr(::ExtraAttrEnum kind) const {
    auto* item = ExtraAttr.get(kind);
    return item ? item->get() : nullptr;
}
