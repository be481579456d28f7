#pragma once
// One suit block of the equipment summary: the suit's name, how many of its pieces count as worn and one line
// per effect, applied or not.

#include <cstdint>
#include <string>
#include <vector>

#include "features/equipment/model/EquipmentModelView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class EquipmentBuffEntryItem;

struct SuitInfo {
    std::string SuitId;
    int32_t ActivateNumber = 0;   // pieces of the suit that count as worn
    bool ShowWearNumber = false;  // the block shows the worn-count badge
    std::vector<SuitEntryAttrData> SuitEntryAttr;
};

class SuitInfoItem : public engine::Component {
public:
    engine::Ref<engine::Text> SuitNameText;
    engine::NodeRef Pieces;
    engine::Ref<engine::Text> SuitEquipmentNumberText;
    engine::NodeRef Content;
    engine::Ref<::EquipmentBuffEntryItem> EquipmentBuffEntryItem;  // line template
    engine::NodeRef NoActivateTip;

    // The lines, fewest pieces first; a block without lines shows NoActivateTip.
    void SetData(const SuitInfo& info);

    // The list-fill form.
    static void ProgressItem(SuitInfoItem* item, const SuitInfo& info) {
        if (item) item->SetData(info);
    }

    const std::vector<engine::Ref<::EquipmentBuffEntryItem>>& Lines() const { return _suitAttrItems; }

private:
    std::vector<engine::Ref<::EquipmentBuffEntryItem>> _suitAttrItems;
};
