#pragma once
// One member name of a suit, coloured by whether the hero wears that member.

#include <string>

#include "features/equipment/model/EquipmentModelView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class EquipmentSuitNameItem : public engine::Component {
public:
    engine::Color WearColor;
    engine::Color NotWearColor;
    engine::Ref<engine::Text> NameText;

    void SetData(const std::string& nameKey, bool worn);

    // The list-fill form.
    static void ProgressItem(EquipmentSuitNameItem* item, const HeroWearSuitInfo& info) {
        if (item) item->SetData(info.EquipmentName, info.IsWear);
    }
};
