/*
 * Without a text widget nothing happens; otherwise the wear state picks the colour and the key is
 * localised.
 */
#include "features/equipment/widgets/EquipmentSuitNameItem.h"

#include "foundation/I18N.h"

void EquipmentSuitNameItem::SetData(const std::string& nameKey, bool worn) {
    engine::Text* name = NameText.Get();
    if (!name) return;
    name->color = worn ? WearColor : NotWearColor;
    name->text = I18N::GetString(nameKey);
}
