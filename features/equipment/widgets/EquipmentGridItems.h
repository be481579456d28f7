#pragma once
// The items of a grouped equipment grid of four columns: an entry holding "empty_start" or "empty_end" is a
// filler, one holding "-" a group title row, any other one an equipment card of the given role.

#include <string>

#include "features/equipment/widgets/EquipmentCardStandard.h"
#include "platform/engine/ui/LoopListView.h"

namespace equipment_grid {

inline constexpr const char* EmptyStartTemplate = "EquipCardEmptyStart";
inline constexpr const char* EmptyEndTemplate = "EquipCardEmptyEnd";
inline constexpr const char* TitleTemplate = "EquipCardTitle";
inline constexpr const char* CardTemplate = "EquipmentCardStandard";

// The item for the entry, taken from the view's templates of those names and filled.
engine::Node* NewItem(engine::LoopStaggeredGridView& view, const std::string& entry, EquipmentCardType cardType);

}  // namespace equipment_grid
