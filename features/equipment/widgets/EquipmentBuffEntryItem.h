#pragma once
// One enchant entry or suit effect line, coloured by whether it applies: texts keep their template colours when
// it does and take NotApplyColor when it does not.

#include <map>

#include "features/equipment/model/EquipmentModelView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class EquipmentBuffEntryItem : public engine::Component {
public:
    // Template values.
    engine::Color NotApplyColor;
    bool ApplyAddChar = false;           // "+" before the value
    bool ApplyChangeColor = true;        // recolour by whether the entry applies
    engine::Ref<engine::Text> NameText;  // optional
    engine::Ref<engine::Text> DescriptionText;
    engine::Ref<engine::Text> ValueText;
    engine::Ref<engine::Text> SuitNameText;  // optional

    // An entry not applied reads "？？？" with no value; a negative unlock level hides the level label.
    void SetDataByEnchantingEntry(const RefiningEntryAttrData& data);
    void SetDataBySuit(const SuitEntryAttrData& data);
    // Remembers the template colours on the first call.
    void ChangeColor(bool applies);

    // The list-fill forms.
    static void ProgressItem(EquipmentBuffEntryItem* item, const RefiningEntryAttrData& data) {
        if (item) item->SetDataByEnchantingEntry(data);
    }
    static void ProgressItem(EquipmentBuffEntryItem* item, const SuitEntryAttrData& data) {
        if (item) item->SetDataBySuit(data);
    }

private:
    const char* Sign() const { return ApplyAddChar ? "+" : ""; }

    bool _saveColor = false;
    std::map<const engine::Text*, engine::Color> _colors;
};
