/*
 * Builds the condition list from JSON and answers a check by the type of the value it is given.
 * The first Check sorts Items into one slot per item class and sets _init; later checks go
 * straight to the slots, so Items must be complete before the first one. The slot is picked by the
 * alternative the value holds, and the item in it decides the result.
 */
#include "gamedata/board/PawnConditions.h"

#include <string>

#include "base/Exceptions.h"
#include "gamedata/store/JsonRows.h"

PawnConditions::PawnConditions(const nlohmann::ordered_json& array) {
    if (array.is_null()) return;
    Items = json_rows::ElementsOf(array, "pawn conditions", [](const nlohmann::ordered_json& condition) {
        return PawnConditionItem::Create(condition);
    });
}

void PawnConditions::SortItems() const {
    // The leading :: names the class, because inside PawnConditions the plain name means the slot
    // member.
    for (const auto& item : Items) {
        // An unknown union key leaves a null entry; it belongs to no slot.
        if (auto p = std::dynamic_pointer_cast<::PawnElementConditionItem>(item)) PawnElementConditionItem = p;
        if (auto p = std::dynamic_pointer_cast<::PawnTypeConditionItem>(item)) PawnTypeConditionItem = p;
        if (auto p = std::dynamic_pointer_cast<::PawnStatusConditionItem>(item)) PawnStatusConditionItem = p;
        if (auto p = std::dynamic_pointer_cast<::BattleTurnConditionItem>(item)) BattleTurnConditionItem = p;
        if (auto p = std::dynamic_pointer_cast<::ActionTimeConditionItem>(item)) ActionTimeConditionItem = p;
    }
    _init = true;
}

namespace {
template <class Item>
int32_t CheckWith(const std::shared_ptr<Item>& item, const PawnConditionValue& value) {
    if (!item) {
        throw InvalidOperationException(std::string("pawn conditions have no \"") + Item::Kind +
                                        "\" item for the value checked");
    }
    return item->Check(value);
}
}  // namespace

int32_t PawnConditions::Check(const PawnConditionValue& value) const {
    if (!_init) SortItems();
    if (std::holds_alternative<ElementEnum>(value)) return CheckWith(PawnElementConditionItem, value);
    if (std::holds_alternative<GdsEnumPawnType>(value)) return CheckWith(PawnTypeConditionItem, value);
    if (std::holds_alternative<GdsEnumPawnStatus>(value)) return CheckWith(PawnStatusConditionItem, value);
    // A plain int32_t is taken as a battle turn. The enums are alternatives of their own, so
    // GdsEnumPawnType::Bomb does not land here although it is stored as 1.
    if (std::holds_alternative<int32_t>(value)) return CheckWith(BattleTurnConditionItem, value);
    if (std::holds_alternative<GdsEnumBattleStatus>(value)) return CheckWith(ActionTimeConditionItem, value);
    return PawnConditionResult::NoItemForValue;
}
