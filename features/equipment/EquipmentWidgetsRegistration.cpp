#include "features/equipment/EquipmentWidgetsRegistration.h"

#include "features/equipment/detail/EquipmentDetailPopupView.h"
#include "features/equipment/filter/EquipmentFilterTitleBarPanel.h"
#include "features/equipment/slots/EquipmentInfoItem.h"
#include "features/equipment/slots/EquipmentSlotPosition.h"
#include "features/equipment/slots/EquipmentWearPopupView.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterEquipmentWidgets() {
    using engine::AddField;
    auto& registry = engine::ComponentRegistry::Instance();

    using I = EquipmentInfoItem;
    auto& item = registry.Register<I>("EquipmentInfoItem", engine::PhaseNone);
    AddField(item, "Stars", &I::Stars);
    AddField(item, "IconImage", &I::IconImage);
    AddField(item, "LevelText", &I::LevelText);
    AddField(item, "SuitPanel", &I::SuitPanel);
    AddField(item, "SuitNameText", &I::SuitNameText);
    AddField(item, "EnchantTipImage", &I::EnchantTipImage);

    using S = EquipmentSlotPosition;
    auto& slot = registry.Register<S>("EquipmentSlotPosition", engine::PhaseNone);
    AddField(slot, "SlotButton", &S::SlotButton);
    AddField(slot, "LockPanel", &S::LockPanel);
    AddField(slot, "EmptyPanel", &S::EmptyPanel);
    AddField(slot, "PartIconImage", &S::PartIconImage);
    AddField(slot, "EquipmentPanel", &S::EquipmentPanel);
    AddField(slot, "EquipmentInfoItem", &S::EquipmentInfoItem);

    using T = EquipmentFilterTitleBarPanel;
    auto& title = registry.Register<T>("EquipmentFilterTitleBarPanel", engine::PhaseNone);
    AddField(title, "TitleText", &T::TitleText);
    AddField(title, "DescriptionText", &T::DescriptionText);

    StaticResetRegistry::Add("EquipmentWearPopupView", &EquipmentWearPopupView::ResetStaticFields);
    StaticResetRegistry::Add("EquipmentDetailPopupView", &EquipmentDetailPopupView::ResetStaticFields);
}
