#pragma once
// One base attribute line of a piece (name, value and the increase to the next level), or the power line.

#include <cstdint>

#include "features/equipment/model/EquipmentModelView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class EquipmentAttrItem : public engine::Component {
public:
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> ValueText;
    engine::Ref<engine::Text> ChangeValueText;  // optional

    // The increase is hidden past the last level (NextValue 0) and when the value does not change.
    void SetData(const EquipmentBaseAttrInfo& info);
    void SetPowerData(int32_t power, int32_t nextPower);

    // The list-fill form of SetData.
    static void ProgressItem(EquipmentAttrItem* item, const EquipmentBaseAttrInfo& info) {
        if (item) item->SetData(info);
    }

private:
    void ShowIncrease(int32_t current, int32_t next, const std::string& buffId);
};
