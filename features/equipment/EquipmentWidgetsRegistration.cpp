/*
 * Makes the equipment widgets and screens known to the engine's component registry by name, and
 * ties the name of each listed field to a C++ member. Each block follows one pattern: an alias for
 * the class, a registration that returns the type's entry, then AddField calls on that entry.
 * Small widgets go through registry.Register with an explicit phase, screens and pop-ups through
 * RegisterScreenType. After the types come the reset functions for static state, and then the bag,
 * decompose and exchange registrations, which are delegated to their own functions.
 */
#include "features/equipment/EquipmentWidgetsRegistration.h"

#include "features/equipment/bag/BagRegistration.h"
#include "features/equipment/decompose/EquipmentDecomposeRegistration.h"
#include "features/equipment/detail/EquipmentDetailPopupView.h"
#include "features/equipment/exchange/EquipmentExchangeRegistration.h"
#include "features/equipment/filter/EquipmentFilterTitleBarPanel.h"
#include "features/equipment/filter/EquipmentSortAndFilterSettingPanel.h"
#include "features/equipment/screens/EnchantAttrUnlockedPopupView.h"
#include "features/equipment/screens/EnchantReceiveReturnPopupView.h"
#include "features/equipment/screens/EquipmentConfirmPopups.h"
#include "features/equipment/screens/EquipmentEnchantingSelectPopupView.h"
#include "features/equipment/screens/EquipmentEnhanceView.h"
#include "features/equipment/screens/EquipmentRefiningView.h"
#include "features/equipment/screens/EquipmentTipPopupView.h"
#include "features/equipment/screens/HeroEquipmentFloatView.h"
#include "features/equipment/slots/EquipmentSlotPosition.h"
#include "features/equipment/slots/EquipmentWearPopupView.h"
#include "features/equipment/widgets/EquipmentAttrItem.h"
#include "features/equipment/widgets/EquipmentBuffEntryItem.h"
#include "features/equipment/widgets/EquipmentCardStandard.h"
#include "features/equipment/widgets/EquipmentEnchantingEntryItem.h"
#include "features/equipment/widgets/EquipmentFloatTarget.h"
#include "features/equipment/widgets/EquipmentInfoItem.h"
#include "features/equipment/widgets/EquipmentRefiningEntryItem.h"
#include "features/equipment/widgets/EquipmentSuitNameItem.h"
#include "features/equipment/widgets/HeroSimpleInfoShow.h"
#include "features/equipment/widgets/SuitInfoItem.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/widgets/FixedNativeBugToggle.h"
#include "ui/widgets/LabelButton.h"
#include "ui/widgets/UiCost.h"
#include "ui/widgets/UiYield.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/Renderers.h"

// All the blocks share this one function scope, so each needs its own alias and its own entry
// variable. Reusing an alias for another class, or declaring an entry name twice, does not
// compile; that is why some aliases have two letters. A new block has to pick names not yet taken.
void RegisterEquipmentWidgets() {
    using engine::AddField;
    // Held by reference, so the Register calls below act on the shared instance itself.
    auto& registry = engine::ComponentRegistry::Instance();

    using I = EquipmentInfoItem;
    // The entry is bound by reference, so the AddField calls that follow add to the registered
    // type and not to a copy. PhaseNone is the choice for the widgets here that need no per-frame
    // work; the two exceptions, the filter panel and the card, state their reason.
    auto& item = registry.Register<I>("EquipmentInfoItem", engine::PhaseNone);
    // The text and the member pointer are independent: the compiler checks that the member exists
    // but not that the text matches it. Throughout this function the text repeats the member's
    // name exactly, so renaming a member leaves the old text behind unless it is changed by hand,
    // and whatever looks the field up by name depends on that text.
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
    // Here EquipmentInfoItem is a field of the slot, although it has the same name as the type
    // registered above. The S:: qualifier selects the member, and the text is a field name within
    // the slot's entry, so it does not collide with the type name.
    AddField(slot, "EquipmentInfoItem", &S::EquipmentInfoItem);

    using T = EquipmentFilterTitleBarPanel;
    auto& title = registry.Register<T>("EquipmentFilterTitleBarPanel", engine::PhaseNone);
    // Field names belong to the entry they are added to, so TitleText can appear again in the
    // float view below without a clash.
    AddField(title, "TitleText", &T::TitleText);
    AddField(title, "DescriptionText", &T::DescriptionText);

    using P = EquipmentSortAndFilterSettingPanel;
    // Updates: a press outside the background area closes it.
    auto& panel = registry.Register<P>("EquipmentSortAndFilterSettingPanel", engine::PhaseUpdate);
    // The panel's 22 fields fall into groups: five part toggles, six star toggles, three type
    // toggles, five sort toggles, then two buttons and the background area. The first three groups
    // each start with an "All" toggle; the sort group has none.
    AddField(panel, "PartAllToggle", &P::PartAllToggle);
    AddField(panel, "PartWeaponToggle", &P::PartWeaponToggle);
    AddField(panel, "PartHelmetToggle", &P::PartHelmetToggle);
    AddField(panel, "PartArmorToggle", &P::PartArmorToggle);
    AddField(panel, "PartShoesToggle", &P::PartShoesToggle);
    // One toggle for all stars and one for each count from one to five. A further star count would
    // need a new member in the class as well as a line here.
    AddField(panel, "StarAllToggle", &P::StarAllToggle);
    AddField(panel, "StarOneToggle", &P::StarOneToggle);
    AddField(panel, "StarTwoToggle", &P::StarTwoToggle);
    AddField(panel, "StarThreeToggle", &P::StarThreeToggle);
    AddField(panel, "StarFourToggle", &P::StarFourToggle);
    AddField(panel, "StarFiveToggle", &P::StarFiveToggle);
    AddField(panel, "TypeAllToggle", &P::TypeAllToggle);
    AddField(panel, "TypeSuitToggle", &P::TypeSuitToggle);
    AddField(panel, "TypeSingleToggle", &P::TypeSingleToggle);
    // The sort toggles choose an order, unlike the three groups before them, which narrow what is
    // listed.
    AddField(panel, "SortedBySuitToggle", &P::SortedBySuitToggle);
    AddField(panel, "SortedByPowerToggle", &P::SortedByPowerToggle);
    AddField(panel, "SortedByLevelToggle", &P::SortedByLevelToggle);
    AddField(panel, "SortedByStarToggle", &P::SortedByStarToggle);
    AddField(panel, "SortedByPartToggle", &P::SortedByPartToggle);
    AddField(panel, "SortedButton", &P::SortedButton);
    AddField(panel, "ResetButton", &P::ResetButton);
    // The area that the press test mentioned above refers to; presses inside it leave the panel
    // open.
    AddField(panel, "BackgroundArea", &P::BackgroundArea);

    using C = EquipmentCardStandard;
    // Redraws at the end of the frame, as every view does.
    auto& card = registry.Register<C>("EquipmentCardStandard", engine::PhaseEndOfFrame);
    AddField(card, "Stars", &C::Stars);
    // The card has two separate button fields, ClickButton and GuideButton, and each has to be
    // registered for itself.
    AddField(card, "ClickButton", &C::ClickButton);
    AddField(card, "GuideButton", &C::GuideButton);
    AddField(card, "IconImage", &C::IconImage);
    AddField(card, "DisplayNameText", &C::DisplayNameText);
    AddField(card, "PowerText", &C::PowerText);
    AddField(card, "LevelText", &C::LevelText);
    AddField(card, "UsedHeroPanel", &C::UsedHeroPanel);
    AddField(card, "UsedHeroText", &C::UsedHeroText);
    AddField(card, "SuitPanel", &C::SuitPanel);
    AddField(card, "SuitNameText", &C::SuitNameText);
    AddField(card, "NewMark", &C::NewMark);
    // The qualified name picks the card's member, even though the included Animator header has the
    // same name.
    AddField(card, "Animator", &C::Animator);
    AddField(card, "SelectedImage", &C::SelectedImage);
    AddField(card, "EnchantTipImage", &C::EnchantTipImage);
    AddField(card, "LockMask", &C::LockMask);

    using A = EquipmentAttrItem;
    // Registered once as a type and echoed in the EquipmentAttrItemTemplate fields of the float
    // view, the detail pop-up and the enhance screen. A field added here therefore concerns all
    // the screens that show such a row.
    auto& attr = registry.Register<A>("EquipmentAttrItem", engine::PhaseNone);
    AddField(attr, "NameText", &A::NameText);
    AddField(attr, "ValueText", &A::ValueText);
    AddField(attr, "ChangeValueText", &A::ChangeValueText);

    using B = EquipmentBuffEntryItem;
    auto& entry = registry.Register<B>("EquipmentBuffEntryItem", engine::PhaseNone);
    // Two of these names return in other rows: NotApplyColor in the refining row, and ValueText in
    // several. Each class has its own member, so changing one registration does not affect the
    // others.
    AddField(entry, "NotApplyColor", &B::NotApplyColor);
    AddField(entry, "ApplyAddChar", &B::ApplyAddChar);
    AddField(entry, "ApplyChangeColor", &B::ApplyChangeColor);
    AddField(entry, "NameText", &B::NameText);
    AddField(entry, "DescriptionText", &B::DescriptionText);
    AddField(entry, "ValueText", &B::ValueText);
    AddField(entry, "SuitNameText", &B::SuitNameText);

    using EE = EquipmentEnchantingEntryItem;
    auto& line = registry.Register<EE>("EquipmentEnchantingEntryItem", engine::PhaseNone);
    AddField(line, "DescriptionText", &EE::DescriptionText);
    AddField(line, "ValueText", &EE::ValueText);
    AddField(line, "EnchantingButton", &EE::EnchantingButton);
    // The button and its caption are separate fields, so both must be registered for the row to
    // reach them.
    AddField(line, "EnchantingButtonText", &EE::EnchantingButtonText);

    using N = EquipmentSuitNameItem;
    auto& member = registry.Register<N>("EquipmentSuitNameItem", engine::PhaseNone);
    // A pair of colours for the two states of a piece in the suit list, worn and not worn; the
    // refining row has a similar pair, ApplyColor and NotApplyColor.
    AddField(member, "WearColor", &N::WearColor);
    AddField(member, "NotWearColor", &N::NotWearColor);
    AddField(member, "NameText", &N::NameText);

    using SI = SuitInfoItem;
    auto& suit = registry.Register<SI>("SuitInfoItem", engine::PhaseNone);
    AddField(suit, "SuitNameText", &SI::SuitNameText);
    AddField(suit, "Pieces", &SI::Pieces);
    AddField(suit, "SuitEquipmentNumberText", &SI::SuitEquipmentNumberText);
    AddField(suit, "Content", &SI::Content);
    // A suit block contains entries of its own: this field carries the name of the buff entry type
    // registered above, and Content is the field beside it.
    AddField(suit, "EquipmentBuffEntryItem", &SI::EquipmentBuffEntryItem);
    AddField(suit, "NoActivateTip", &SI::NoActivateTip);

    using HB = HeroSimpleInfoShow;
    // Registered as a widget of its own, and the detail pop-up below has a field of the same name
    // for it.
    auto& badge = registry.Register<HB>("HeroSimpleInfoShow", engine::PhaseNone);
    AddField(badge, "Panel", &HB::Panel);
    AddField(badge, "HeroBackgroundImage", &HB::HeroBackgroundImage);
    AddField(badge, "HeroAvatarImage", &HB::HeroAvatarImage);
    AddField(badge, "HeroLevelText", &HB::HeroLevelText);

    using F = HeroEquipmentFloatView;
    // Screens go through RegisterScreenType, which takes only the class and its name. No phase is
    // given here, so a screen's per-frame behaviour cannot be changed from this call as it can for
    // the widgets.
    auto& floatView = RegisterScreenType<F>("HeroEquipmentFloatView");
    AddField(floatView, "TitleText", &F::TitleText);
    AddField(floatView, "EquipmentPowerText", &F::EquipmentPowerText);
    // The three template fields are named after item types registered earlier in this function,
    // and the three Content fields follow them. Keep the Template suffix in text and member alike,
    // since the name without it is the item type's own.
    AddField(floatView, "EquipmentAttrItemTemplate", &F::EquipmentAttrItemTemplate);
    AddField(floatView, "EquipmentBuffEntryItemTemplate", &F::EquipmentBuffEntryItemTemplate);
    AddField(floatView, "SuitInfoItemTemplate", &F::SuitInfoItemTemplate);
    AddField(floatView, "BaseAttrContent", &F::BaseAttrContent);
    AddField(floatView, "EnchantingAttrContent", &F::EnchantingAttrContent);
    AddField(floatView, "SuitAttrContent", &F::SuitAttrContent);
    AddField(floatView, "OwnedNumberPanel", &F::OwnedNumberPanel);
    AddField(floatView, "OwnedNumberText", &F::OwnedNumberText);
    AddField(floatView, "NoEquipmentBuffEntryTip", &F::NoEquipmentBuffEntryTip);

    using R = EnchantReceiveReturnPopupView;
    auto& received = RegisterScreenType<R>("EnchantReceiveReturnPopupView");
    AddField(received, "UiYield", &R::UiYield);
    AddField(received, "CloseButton", &R::CloseButton);
    AddField(received, "SkipButton", &R::SkipButton);
    // EnchantArr is what sets this pop-up's fields apart from those of
    // EquipmentEnhanceFailedReturnPopup below, which has the same other three.
    AddField(received, "EnchantArr", &R::EnchantArr);

    using ES = EquipmentEnchantingSelectPopupView;
    auto& select = RegisterScreenType<ES>("EquipmentEnchantingSelectPopupView");
    // Apart from SelectText, these fields have the same names as the piece list of
    // EquipmentWearPopupView below. They are registered separately because an AddField call
    // affects only the entry it is given.
    AddField(select, "NoEquipments", &ES::NoEquipments);
    AddField(select, "EquipmentStaggeredGridView", &ES::EquipmentStaggeredGridView);
    AddField(select, "NotSelectNoticeObject", &ES::NotSelectNoticeObject);
    AddField(select, "ExchangeButton", &ES::ExchangeButton);
    AddField(select, "SelectText", &ES::SelectText);

    using D = EquipmentDetailPopupView;
    auto& detail = RegisterScreenType<D>("EquipmentDetailPopupView");
    AddField(detail, "EquipmentInfoItem", &D::EquipmentInfoItem);
    AddField(detail, "DisplayNameText", &D::DisplayNameText);
    AddField(detail, "PowerText", &D::PowerText);
    AddField(detail, "PartsInfoText", &D::PartsInfoText);
    AddField(detail, "SuitNameText", &D::SuitNameText);
    AddField(detail, "LockImage", &D::LockImage);
    AddField(detail, "NotEnchantTip", &D::NotEnchantTip);
    AddField(detail, "SuitPanel", &D::SuitPanel);
    AddField(detail, "HeroSimpleInfoShow", &D::HeroSimpleInfoShow);
    // Four templates are followed by four contents, and their names run in matching order:
    // attribute rows with the base attributes, enchanting rows with the enchanting ones, buff rows
    // with the suit attributes, and suit names with the suit name list. Adding a further kind of
    // row means adding to both groups.
    AddField(detail, "EquipmentAttrItemTemplate", &D::EquipmentAttrItemTemplate);
    AddField(detail, "EquipmentEnchantingEntryItemTemplate", &D::EquipmentEnchantingEntryItemTemplate);
    AddField(detail, "EquipmentBuffEntryItemTemplate", &D::EquipmentBuffEntryItemTemplate);
    AddField(detail, "EquipmentSuitNameItemTemplate", &D::EquipmentSuitNameItemTemplate);
    AddField(detail, "BaseAttrContent", &D::BaseAttrContent);
    AddField(detail, "EnchantingAttrContent", &D::EnchantingAttrContent);
    AddField(detail, "SuitAttrContent", &D::SuitAttrContent);
    AddField(detail, "SuitNameContent", &D::SuitNameContent);
    // The eight buttons of the pop-up, each a separate field. One that is added to the class but
    // not listed here has no name in this entry.
    AddField(detail, "RefiningButton", &D::RefiningButton);
    AddField(detail, "EnhanceButton", &D::EnhanceButton);
    AddField(detail, "EvolveButton", &D::EvolveButton);
    AddField(detail, "LockButton", &D::LockButton);
    AddField(detail, "UnWieldButton", &D::UnWieldButton);
    AddField(detail, "ReplaceButton", &D::ReplaceButton);
    AddField(detail, "DecomposeButton", &D::DecomposeButton);
    AddField(detail, "ConfirmButton", &D::ConfirmButton);

    using RR = EquipmentRefiningEntryItem;
    auto& refiningRow = registry.Register<RR>("EquipmentRefiningEntryItem", engine::PhaseNone);
    AddField(refiningRow, "ApplyColor", &RR::ApplyColor);
    AddField(refiningRow, "NotApplyColor", &RR::NotApplyColor);
    AddField(refiningRow, "NameText", &RR::NameText);
    AddField(refiningRow, "DescriptionText", &RR::DescriptionText);
    AddField(refiningRow, "ValueText", &RR::ValueText);
    AddField(refiningRow, "MaxText", &RR::MaxText);
    AddField(refiningRow, "LockButton", &RR::LockButton);
    AddField(refiningRow, "LockImage", &RR::LockImage);
    AddField(refiningRow, "FloatTarget", &RR::FloatTarget);
    // The row and the screen name each other: this field is called after the screen registered
    // next, and that screen has a template field called after this row. The screen's class must be
    // fully declared for &RV:: to compile there, which the include at the top provides.
    AddField(refiningRow, "EquipmentRefiningView", &RR::EquipmentRefiningView);

    using RV = EquipmentRefiningView;
    auto& refining = RegisterScreenType<RV>("EquipmentRefiningView");
    AddField(refining, "EquipmentInfoItem", &RV::EquipmentInfoItem);
    AddField(refining, "LevelText", &RV::LevelText);
    AddField(refining, "CostPanel", &RV::CostPanel);
    AddField(refining, "UiCost", &RV::UiCost);
    AddField(refining, "TypeButton", &RV::TypeButton);
    AddField(refining, "ToEnhanceButton", &RV::ToEnhanceButton);
    AddField(refining, "EquipmentRefiningEntryItemTemplate", &RV::EquipmentRefiningEntryItemTemplate);
    AddField(refining, "AttrBuffContent", &RV::AttrBuffContent);
    AddField(refining, "LockTip", &RV::LockTip);
    AddField(refining, "UnlockTip", &RV::UnlockTip);
    AddField(refining, "CloseButton", &RV::CloseButton);
    // One animator field and two animation fields go together here, followed by the sound id; the
    // enhance screen repeats the pattern with its own fields.
    AddField(refining, "CircleAnimator", &RV::CircleAnimator);
    AddField(refining, "WaitAnimation", &RV::WaitAnimation);
    AddField(refining, "FinishAnimation", &RV::FinishAnimation);
    AddField(refining, "RefiningSoundId", &RV::RefiningSoundId);

    using AU = EnchantAttrUnlockedPopupView;
    auto& unlocked = RegisterScreenType<AU>("EnchantAttrUnlockedPopupView");
    AddField(unlocked, "Content", &AU::Content);
    // Carries the name of the refining row itself, without the Template suffix that
    // EquipmentRefiningView uses, so the two fields must not be confused.
    AddField(unlocked, "EquipmentRefiningEntryItem", &AU::EquipmentRefiningEntryItem);
    AddField(unlocked, "ToRefiningButton", &AU::ToRefiningButton);

    using EV = EquipmentEnhanceView;
    // The longest list in this function, with 27 fields. It serves both enhancing and evolving,
    // which is why the buttons and sound ids come in pairs for the two actions.
    auto& enhance = RegisterScreenType<EV>("EquipmentEnhanceView");
    AddField(enhance, "LevelText", &EV::LevelText);
    AddField(enhance, "MaxLevelText", &EV::MaxLevelText);
    AddField(enhance, "TipText", &EV::TipText);
    AddField(enhance, "EquipmentInfoItem", &EV::EquipmentInfoItem);
    AddField(enhance, "TipContent", &EV::TipContent);
    // Three separate outcome fields, for success, extra success and failure, beside the TipContent
    // field above.
    AddField(enhance, "EnhanceSuccessTip", &EV::EnhanceSuccessTip);
    AddField(enhance, "EnhanceExtraTip", &EV::EnhanceExtraTip);
    AddField(enhance, "EnhanceFailTip", &EV::EnhanceFailTip);
    AddField(enhance, "EnhanceSuccessRateText", &EV::EnhanceSuccessRateText);
    AddField(enhance, "UiCost", &EV::UiCost);
    AddField(enhance, "EnhanceButton", &EV::EnhanceButton);
    AddField(enhance, "EvolveButton", &EV::EvolveButton);
    AddField(enhance, "ToRefiningButton", &EV::ToRefiningButton);
    AddField(enhance, "CloseButton", &EV::CloseButton);
    AddField(enhance, "LevelUpQuickButton", &EV::LevelUpQuickButton);
    // Spelt with a small u in both the text and the member, unlike LevelUpQuickButton just above.
    // Names are case-sensitive, so a lookup under the other spelling would not find this field.
    AddField(enhance, "LevelupQuickText", &EV::LevelupQuickText);
    AddField(enhance, "LevelUpSuccessToggle", &EV::LevelUpSuccessToggle);
    AddField(enhance, "UseItemNum", &EV::UseItemNum);
    AddField(enhance, "ContentSuccess", &EV::ContentSuccess);
    AddField(enhance, "PowerAttrItem", &EV::PowerAttrItem);
    AddField(enhance, "EquipmentAttrItemTemplate", &EV::EquipmentAttrItemTemplate);
    AddField(enhance, "BaseAttrContent", &EV::BaseAttrContent);
    AddField(enhance, "CircleAnimator", &EV::CircleAnimator);
    AddField(enhance, "FinishAnimation", &EV::FinishAnimation);
    AddField(enhance, "EnhanceSoundId", &EV::EnhanceSoundId);
    AddField(enhance, "EvolveSoundId", &EV::EvolveSoundId);
    AddField(enhance, "MaxLevelTip", &EV::MaxLevelTip);

    using FR = EquipmentEnhanceFailedReturnPopup;
    // This class name ends in Popup and not in PopupView like most of its neighbours, and the
    // registered text follows the class.
    auto& returned = RegisterScreenType<FR>("EquipmentEnhanceFailedReturnPopup");
    AddField(returned, "UiYield", &FR::UiYield);
    AddField(returned, "CloseButton", &FR::CloseButton);
    AddField(returned, "SkipButton", &FR::SkipButton);

    using W = EquipmentWearPopupView;
    auto& wear = RegisterScreenType<W>("EquipmentWearPopupView");
    AddField(wear, "PowerPanel", &W::PowerPanel);
    AddField(wear, "PowerText", &W::PowerText);
    // The name of the slot widget registered near the top, used here as a field of the pop-up.
    AddField(wear, "EquipmentSlotPosition", &W::EquipmentSlotPosition);
    AddField(wear, "AttributeDetailButton", &W::AttributeDetailButton);
    AddField(wear, "NameText", &W::NameText);
    AddField(wear, "NoEquipments", &W::NoEquipments);
    AddField(wear, "EquipmentStaggeredGridView", &W::EquipmentStaggeredGridView);
    AddField(wear, "NotSelectNoticeObject", &W::NotSelectNoticeObject);
    AddField(wear, "ExchangeButton", &W::ExchangeButton);

    using FT = EquipmentFloatTarget;
    // Back to the plain registry: this is a widget and not a screen, so it needs an explicit phase
    // again. The refining row's FloatTarget field is named after it.
    auto& floatTarget = registry.Register<FT>("EquipmentFloatTarget", engine::PhaseNone);
    AddField(floatTarget, "EquipmentId", &FT::EquipmentId);
    AddField(floatTarget, "ClickButton", &FT::ClickButton);

    using TP = EquipmentTipPopupView;
    auto& tip = RegisterScreenType<TP>("EquipmentTipPopupView");
    AddField(tip, "EquipmentNumberText", &TP::EquipmentNumberText);
    AddField(tip, "ToDecomposeButton", &TP::ToDecomposeButton);

    using TO = TakeOffEquipmentCheckPopupView;
    // The four fields here appear again in the swap pop-up below under the same names. Each pop-up
    // has its own entry, so a field added to both classes needs a line in both blocks.
    auto& takeOff = RegisterScreenType<TO>("TakeOffEquipmentCheckPopupView");
    AddField(takeOff, "DescText", &TO::DescText);
    AddField(takeOff, "CostButton", &TO::CostButton);
    // The doubled word is part of the member's name and is repeated in the text; both pop-ups that
    // have this field use the same spelling.
    AddField(takeOff, "HaveNumberNumberText", &TO::HaveNumberNumberText);
    AddField(takeOff, "ResourceNumberText", &TO::ResourceNumberText);

    using SW = SwapEquipmentPopupView;
    auto& swap = RegisterScreenType<SW>("SwapEquipmentPopupView");
    AddField(swap, "DescText", &SW::DescText);
    AddField(swap, "CostButton", &SW::CostButton);
    AddField(swap, "HaveNumberNumberText", &SW::HaveNumberNumberText);
    AddField(swap, "ResourceNumberText", &SW::ResourceNumberText);
    // The swap adds a before and after pair for the piece and for the hero text. Only the after
    // side has a panel field, HeroAfterPanel, so the two sides are not fully symmetrical.
    AddField(swap, "EquipmentInfoItemBefore", &SW::EquipmentInfoItemBefore);
    AddField(swap, "EquipmentInfoItemAfter", &SW::EquipmentInfoItemAfter);
    AddField(swap, "HeroAfterPanel", &SW::HeroAfterPanel);
    AddField(swap, "HeroBeforeText", &SW::HeroBeforeText);
    AddField(swap, "HeroAfterText", &SW::HeroAfterText);

    using WR = WearRareEquipmentPopupView;
    auto& rare = RegisterScreenType<WR>("WearRareEquipmentPopupView");
    AddField(rare, "DescText", &WR::DescText);
    AddField(rare, "WearButton", &WR::WearButton);

    // Passes the address of each reset function without calling it, so nothing is cleared at this
    // point. Four classes are listed; another class that gains static state needs a
    // ResetStaticFields and a line of its own here, or its values would outlive a reset run
    // through this registry.
    StaticResetRegistry::Add("EquipmentEnhanceView", &EquipmentEnhanceView::ResetStaticFields);
    StaticResetRegistry::Add("EquipmentCardStandard", &EquipmentCardStandard::ResetStaticFields);
    StaticResetRegistry::Add("EquipmentWearPopupView", &EquipmentWearPopupView::ResetStaticFields);
    // This reset clears ControlHeroDetailSliderEvent, so listeners joined before a reset are
    // dropped and have to join again afterwards.
    StaticResetRegistry::Add("EquipmentDetailPopupView", &EquipmentDetailPopupView::ResetStaticFields);
    // The bag, decompose and exchange parts register themselves through their own functions.
    // Calling them here keeps RegisterEquipmentCommands down to a single widget call; a new part
    // with its own registration function has to be added to this list.
    RegisterBag();
    RegisterEquipmentDecomposeScreens();
    RegisterEquipmentExchangeScreens();
}
