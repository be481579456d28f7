#pragma once
// One enchant line on the refining screen: the level that opened it, its description, its value with the kind's
// maximum, and a lock toggle that keeps the line through the next re-roll. The mana-boost line offers a tip.

#include <cstdint>

#include "features/equipment/model/EquipmentModelView.h"
#include "foundation/ui/FloatTarget.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class EquipmentRefiningView;

class EquipmentRefiningEntryItem : public engine::Component {
public:
    // The enchant kind whose line offers the mana-boost tip.
    static constexpr const char* ManaBoostBuffId = "9";

    engine::Color ApplyColor{1, 1, 1, 1};
    engine::Color NotApplyColor{0.5f, 0.5f, 0.5f, 1};
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> DescriptionText;
    engine::Ref<engine::Text> ValueText;
    engine::Ref<engine::Text> MaxText;
    engine::Ref<engine::Button> LockButton;  // optional
    engine::Ref<engine::Image> LockImage;
    engine::Ref<::FloatTarget> FloatTarget;  // optional
    engine::Ref<::EquipmentRefiningView> EquipmentRefiningView;

    void SetDataByEnchantingEntry(const RefiningEntryAttrData& entry);
    const RefiningEntryAttrData& Entry() const { return _entry; }

    static void ProgressItem(EquipmentRefiningEntryItem* item, const RefiningEntryAttrData& entry) {
        if (item) item->SetDataByEnchantingEntry(entry);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateLockIcon();
    void LockButtonClick();
    void ShowManaBoostTip(FloatViewAlignmentType alignment, float disX, float disY);

    RefiningEntryAttrData _entry;
    EventToken _lockToken = 0;
};
