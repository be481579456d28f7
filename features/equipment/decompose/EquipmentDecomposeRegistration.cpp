/*
 * Makes the decompose card, the screen and the pop-up known to the engine's component registry,
 * and ties their serialized field names to C++ members. Each type is registered under a string
 * name first, and the returned entry then takes its fields one by one. At the end the functions
 * that clear the classes' static events are handed to the reset registry.
 */
#include "features/equipment/decompose/EquipmentDecomposeRegistration.h"

#include "features/equipment/decompose/EquipmentDecomposeItemCard.h"
#include "features/equipment/decompose/EquipmentDecomposeListView.h"
#include "features/equipment/decompose/QuickSelectEquipmentPopupView.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/widgets/UiYield.h"

void RegisterEquipmentDecomposeScreens() {
    using engine::AddField;
    auto& registry = engine::ComponentRegistry::Instance();

    using C = EquipmentDecomposeItemCard;
    // Redraws at the end of the frame, as every view does.
    auto& card = registry.Register<C>("EquipmentDecomposeItemCard", engine::PhaseEndOfFrame);
    // The string is the key and the member pointer the target, so renaming a member in C++ does
    // not require changing its string. Tokens, subscriptions and id lists are not registered,
    // being runtime state only.
    AddField(card, "EquipmentDecomposeListView", &C::EquipmentDecomposeListView);
    AddField(card, "Stars", &C::Stars);
    AddField(card, "ClickButton", &C::ClickButton);
    AddField(card, "IconImage", &C::IconImage);
    AddField(card, "DisplayNameText", &C::DisplayNameText);
    AddField(card, "PowerText", &C::PowerText);
    AddField(card, "LevelText", &C::LevelText);
    AddField(card, "UsedHeroPanel", &C::UsedHeroPanel);
    AddField(card, "UsedHeroText", &C::UsedHeroText);
    AddField(card, "SelectPanel", &C::SelectPanel);
    AddField(card, "MaskPanel", &C::MaskPanel);
    AddField(card, "SuitNameText", &C::SuitNameText);
    AddField(card, "SuitPanel", &C::SuitPanel);

    using L = EquipmentDecomposeListView;
    // Name is also what ViewName returns and what ShowUi is given for the pop-up, so one constant
    // keeps these uses in step.
    auto& list = RegisterScreenType<L>(L::Name);
    AddField(list, "EquipmentLoopGrid", &L::EquipmentLoopGrid);
    AddField(list, "DecomposeButton", &L::DecomposeButton);
    AddField(list, "NoSelectPanel", &L::NoSelectPanel);
    AddField(list, "UiYield", &L::UiYield);
    AddField(list, "QuickSelectButton", &L::QuickSelectButton);
    AddField(list, "QuickSelectText", &L::QuickSelectText);

    using Q = QuickSelectEquipmentPopupView;
    auto& quick = RegisterScreenType<Q>(Q::Name);
    AddField(quick, "ConfirmButton", &Q::ConfirmButton);
    AddField(quick, "SelectHeroNum", &Q::SelectHeroNum);
    AddField(quick, "EquipLoopGrid", &Q::EquipLoopGrid);

    // Each of the three classes owns one static event; a further one has to be cleared in its
    // class's ResetStaticFields to be covered here.
    StaticResetRegistry::Add("EquipmentDecomposeItemCard", &EquipmentDecomposeItemCard::ResetStaticFields);
    StaticResetRegistry::Add("EquipmentDecomposeListView", &EquipmentDecomposeListView::ResetStaticFields);
    StaticResetRegistry::Add("QuickSelectEquipmentPopupView", &QuickSelectEquipmentPopupView::ResetStaticFields);
}
