/*
 * Chooses the list template for a grid entry from the text of the entry, then binds title bars and
 * cards to it.
 */
#include "features/equipment/widgets/EquipmentGridItems.h"

#include "features/equipment/filter/EquipmentFilterTitleBarPanel.h"
#include "features/equipment/model/EquipmentFilterManager.h"
#include "platform/engine/Node.h"

namespace equipment_grid {

engine::Node* NewItem(engine::LoopStaggeredGridView& view, const std::string& entry, EquipmentCardType cardType) {
    // Both spacer markers are tested before the dash, so a marker wins even if the entry also has
    // a dash.
    if (entry.find(EquipmentFilterManager::EmptyStart) != std::string::npos)
        return view.NewListViewItem(EmptyStartTemplate);
    if (entry.find(EquipmentFilterManager::EmptyEnd) != std::string::npos)
        return view.NewListViewItem(EmptyEndTemplate);
    // Any other entry with a dash becomes a title bar, so a piece id must not contain one.
    if (entry.find('-') != std::string::npos) {
        engine::Node* item = view.NewListViewItem(TitleTemplate);
        if (auto* title = item ? item->GetComponentInChildren<EquipmentFilterTitleBarPanel>(true) : nullptr)
            title->InitWithEquipmentId(entry);
        return item;
    }
    engine::Node* item = view.NewListViewItem(CardTemplate);
    // A null item or one without a card component is returned unfilled.
    if (auto* card = item ? item->GetComponentInChildren<EquipmentCardStandard>(true) : nullptr)
        card->SetData(entry, cardType);
    return item;
}

}  // namespace equipment_grid
