#pragma once
// One enchant line of a piece, per break-through step that grants lines: the line's description and value, and
// for a line not open yet a button that opens the material selection once the piece has reached the step's level
// and evolution, and only for the next line to open.

#include <cstdint>
#include <memory>
#include <string>

#include "features/equipment/model/EquipmentModelView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class BreakThrough;

// What one row shows: the line, the piece's level, the next unlock level, the piece, the step and whether the
// piece's evolution has reached the step.
struct EnchantingEntryLine {
    RefiningEntryAttrData Entry;
    int32_t CurrentLevel = 0;
    int32_t CurrentUnlock = 0;
    std::string EquipmentId;
    std::shared_ptr<::BreakThrough> BreakThrough;
    bool EvolveEnough = false;
};

class EquipmentEnchantingEntryItem : public engine::Component {
public:
    engine::Ref<engine::Text> DescriptionText;
    engine::Ref<engine::Text> ValueText;
    engine::Ref<engine::Button> EnchantingButton;
    engine::Ref<engine::Text> EnchantingButtonText;

    std::string equipmentId;

    // Hides the button; a line not applied reads "？？？" with no value.
    void SetDataByEnchantingEntry(const RefiningEntryAttrData& entry);
    void SetButton(int32_t currentLevel, int32_t unlockLevel, bool isOpen, const std::string& equipmentId,
                   std::shared_ptr<::BreakThrough> breakThrough, int32_t currentUnlock, bool evolveEnough);
    void UnlockEnchantingButton();

    // The list-fill forms: a full row, and a read-only row from a line alone.
    static void ProgressItem(EquipmentEnchantingEntryItem* item, const EnchantingEntryLine& line);
    static void ProgressItemOther(EquipmentEnchantingEntryItem* item, const RefiningEntryAttrData& entry) {
        if (item) item->SetDataByEnchantingEntry(entry);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<::BreakThrough> _breakThrough;
    int32_t _currentUnlock = 0;
    int32_t _currentLevel = 0;
    bool _evolveEnough = false;
};
