#include "features/equipment/EquipmentWidgetsRegistration.h"

#include "features/equipment/bag/BagRegistration.h"
#include "features/equipment/detail/EquipmentDetailPopupView.h"
#include "features/equipment/filter/EquipmentFilterTitleBarPanel.h"
#include "features/equipment/filter/EquipmentSortAndFilterSettingPanel.h"
#include "features/equipment/slots/EquipmentInfoItem.h"
#include "features/equipment/slots/EquipmentSlotPosition.h"
#include "features/equipment/slots/EquipmentWearPopupView.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/widgets/FixedNativeBugToggle.h"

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

    using P = EquipmentSortAndFilterSettingPanel;
    // Updates: a press outside the background area closes it.
    auto& panel = registry.Register<P>("EquipmentSortAndFilterSettingPanel", engine::PhaseUpdate);
    AddField(panel, "PartAllToggle", &P::PartAllToggle);
    AddField(panel, "PartWeaponToggle", &P::PartWeaponToggle);
    AddField(panel, "PartHelmetToggle", &P::PartHelmetToggle);
    AddField(panel, "PartArmorToggle", &P::PartArmorToggle);
    AddField(panel, "PartShoesToggle", &P::PartShoesToggle);
    AddField(panel, "StarAllToggle", &P::StarAllToggle);
    AddField(panel, "StarOneToggle", &P::StarOneToggle);
    AddField(panel, "StarTwoToggle", &P::StarTwoToggle);
    AddField(panel, "StarThreeToggle", &P::StarThreeToggle);
    AddField(panel, "StarFourToggle", &P::StarFourToggle);
    AddField(panel, "StarFiveToggle", &P::StarFiveToggle);
    AddField(panel, "TypeAllToggle", &P::TypeAllToggle);
    AddField(panel, "TypeSuitToggle", &P::TypeSuitToggle);
    AddField(panel, "TypeSingleToggle", &P::TypeSingleToggle);
    AddField(panel, "SortedBySuitToggle", &P::SortedBySuitToggle);
    AddField(panel, "SortedByPowerToggle", &P::SortedByPowerToggle);
    AddField(panel, "SortedByLevelToggle", &P::SortedByLevelToggle);
    AddField(panel, "SortedByStarToggle", &P::SortedByStarToggle);
    AddField(panel, "SortedByPartToggle", &P::SortedByPartToggle);
    AddField(panel, "SortedButton", &P::SortedButton);
    AddField(panel, "ResetButton", &P::ResetButton);
    AddField(panel, "BackgroundArea", &P::BackgroundArea);

    StaticResetRegistry::Add("EquipmentWearPopupView", &EquipmentWearPopupView::ResetStaticFields);
    StaticResetRegistry::Add("EquipmentDetailPopupView", &EquipmentDetailPopupView::ResetStaticFields);
    RegisterBag();
}
