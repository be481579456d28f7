// The cost-item list helper of the record base, apart so that the base's header needs no rule types.
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsAbstractBase.h"

std::vector<std::shared_ptr<CostItem>> GdsAbstractBase::GetCostItemList(const GdsJsonRow& array) {
    RequireKind(array.is_array(), "array");
    std::vector<std::shared_ptr<CostItem>> items;
    items.reserve(array.size());
    for (const auto& entry : array) items.push_back(CostItem::Create(entry));
    return items;
}
