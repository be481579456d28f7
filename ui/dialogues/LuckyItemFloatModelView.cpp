#include "ui/dialogues/LuckyItemFloatModelView.h"

#include <utility>

#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsItem.h"

void LuckyItemFloatModelView::SetData(std::string itemId, bool isChoiceItem) {
    ItemId = std::move(itemId);
    IsChoiceItem = isChoiceItem;
    // Not through InvokeDataChangeEvent: the model is never ready, the parameter is what makes it so.
    DataChangeEvent.Invoke();
}

void LuckyItemFloatModelView::UpdateInternalData() {
    const GdsItem& item = RequiredRecord(GdsManager::IdItemDictionary, ItemId);
    YieldResult = IsChoiceItem ? item.UseYield : item.YieldItemTemplate;
    ItemName = item.DisplayName;
    ItemDesc = item.Description;
}
