/*
 * Makes the two exchange screens known to the UI framework under their names and ties each field
 * name to the member it fills. A single call registers both screens and adds the static reset.
 */
#include "features/equipment/exchange/EquipmentExchangeRegistration.h"

#include "features/equipment/exchange/EquipmentExchangeSelectPopupView.h"
#include "features/equipment/exchange/EquipmentExchangeUpView.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/ComponentFields.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/widgets/LabelButton.h"
#include "ui/widgets/ShowTimeText.h"

void RegisterEquipmentExchangeScreens() {
    using engine::AddField;

    using U = EquipmentExchangeUpView;
    // The strings are the keys under which templates bind their nodes, so they must stay in step
    // with the templates. A member can be renamed freely as long as its string stays the same.
    auto& up = RegisterScreenType<U>(U::Name);
    AddField(up, "ExchangeEquipPanel", &U::ExchangeEquipPanel);
    AddField(up, "ExchangeNoticeText", &U::ExchangeNoticeText);
    AddField(up, "ExchangeEquipIcon", &U::ExchangeEquipIcon);
    AddField(up, "SelectedEquipRoot", &U::SelectedEquipRoot);
    AddField(up, "SelectedEquipmentImage", &U::SelectedEquipmentImage);
    AddField(up, "SelectedEquipStars", &U::SelectedEquipStars);
    AddField(up, "SelectedEquipLevelText", &U::SelectedEquipLevelText);
    AddField(up, "SelectedEquipSuitText", &U::SelectedEquipSuitText);
    AddField(up, "RemainTimesNotice", &U::RemainTimesNotice);
    AddField(up, "EventLeftTimeNoticeText", &U::EventLeftTimeNoticeText);
    AddField(up, "SelectEquipButton", &U::SelectEquipButton);
    AddField(up, "CancelButton", &U::CancelButton);
    AddField(up, "ExchangeButton", &U::ExchangeButton);
    AddField(up, "GemCostText", &U::GemCostText);

    using S = EquipmentExchangeSelectPopupView;
    auto& select = RegisterScreenType<S>(S::Name);
    AddField(select, "NoEquipments", &S::NoEquipments);
    AddField(select, "EquipmentStaggeredGridView", &S::EquipmentStaggeredGridView);
    AddField(select, "NotSelectNoticeObject", &S::NotSelectNoticeObject);
    AddField(select, "ExchangeButton", &S::ExchangeButton);

    // The event is static and outlives every single pop-up, so its subscribers have to be dropped
    // by a reset of their own.
    StaticResetRegistry::Add("EquipmentExchangeSelectPopupView", &EquipmentExchangeSelectPopupView::ResetStaticFields);
}
