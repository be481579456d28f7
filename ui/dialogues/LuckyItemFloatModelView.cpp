#include "ui/dialogues/LuckyItemFloatModelView.h"

#include <exception>
#include <utility>

#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsItem.h"

void LuckyItemFloatModelView::SetData(std::string itemId, bool isChoiceItem) {
    ItemId = std::move(itemId);
    IsChoiceItem = isChoiceItem;
    // Not through InvokeDataChangeEvent: the model is never ready, the parameter is what makes it so.
    DataChangeEvent.Invoke();
}

bool LuckyItemFloatModelView::HasItem(std::string_view itemId) {
    try {
        return OptionalRecord(GdsManager::IdItemDictionary, itemId) != nullptr;
    } catch (const std::exception&) {
        // A record whose bytes are damaged can be read no better than a missing one.
        return false;
    }
}

void LuckyItemFloatModelView::UpdateInternalData() {
    const GdsItem& item = RequiredRecord(GdsManager::IdItemDictionary, ItemId);
    YieldResult = IsChoiceItem ? item.UseYield : item.YieldItemTemplate;
    ItemName = item.DisplayName;
    ItemDesc = item.Description;
}
