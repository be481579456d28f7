/*
 * Enters the dialogue screens, masks and notice tips in the component registry under string names,
 * and binds their template fields to class members. Screens and common dialogues go through the
 * two helpers below, while plain components are registered directly with an explicit phase. Each
 * registration returns a reference to the new type, on which AddField then declares the fields.
 * One lookup at the top makes repeated calls harmless to the registry.
 */
#include "ui/dialogues/DialogueTypes.h"

#include "platform/engine/ComponentFields.h"
#include "ui/dialogues/AccountLoginPopupIntView.h"
#include "ui/dialogues/AsynchronousWaitingMaskView.h"
#include "ui/dialogues/BetterErrorLogView.h"
#include "ui/dialogues/BuyChanceCommonDialogue.h"
#include "ui/dialogues/ChargeClosedPopupView.h"
#include "ui/dialogues/ChargeMaskView.h"
#include "ui/dialogues/CommonDialogue.h"
#include "ui/dialogues/CommonFullResourcePopup.h"
#include "ui/dialogues/CommonInstructionsView.h"
#include "ui/dialogues/CommonMask.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/CommonWaitingMaskView.h"
#include "ui/dialogues/LuckyItemFloatView.h"
#include "ui/dialogues/PreloadMaintenanceDialogueView.h"
#include "ui/widgets/LabelButton.h"
#include "ui/widgets/ShowTimeText.h"
// The receive pop-up.
#include "ui/dialogues/CommonReceivePopupView.h"
#include "ui/widgets/UiYield.h"

namespace {

// Returns the type by reference, and callers must keep it as a reference: fields added to a copy
// would not reach the registered type.
template <class T>
engine::ComponentType& RegisterScreen(const char* name) {
    return RegisterScreenType<T>(name);
}

template <class T>
engine::ComponentType& RegisterDialogue(const char* name) {
    return RegisterCommonDialogueType<T>(name);
}

}  // namespace

void RegisterUiDialogueTypes() {
    using engine::AddField;
    auto& registry = engine::ComponentRegistry::Instance();
    // CommonDialogue stands for the whole set, as it is the first type registered below. If it
    // were registered elsewhere beforehand, this function would return without adding any of the
    // others. New registrations belong after this check.
    if (registry.Find("CommonDialogue")) return;
    RegisterDialogue<CommonDialogue>("CommonDialogue");
    RegisterDialogue<ConfirmDialogT2>("ConfirmDialogT2");
    RegisterDialogue<PreloadCommonDialogue>("PreloadCommonDialogue");
    RegisterDialogue<PreloadErrorDialogue>("PreloadErrorDialogue");
    // The string is the name a template uses and the member pointer is where the value goes.
    // Renaming the member leaves templates working, while changing the string cuts them off from
    // the field.
    auto& errorLog = RegisterDialogue<BetterErrorLogView>("BetterErrorLogView");
    AddField(errorLog, "ShowErrorText", &BetterErrorLogView::ShowErrorText);
    AddField(errorLog, "CopyButton", &BetterErrorLogView::CopyButton);
    auto& buyChance = RegisterDialogue<BuyChanceCommonDialogue>("BuyChanceCommonDialogue");
    AddField(buyChance, "LeftTimesInfoText", &BuyChanceCommonDialogue::LeftTimesInfoText);
    auto& fullResource = RegisterDialogue<CommonFullResourcePopup>("CommonFullResourcePopup");
    AddField(fullResource, "TipPopupToggle", &CommonFullResourcePopup::TipPopupToggle);
    // This screen takes its name, path and layer from template fields. The field names are
    // capitalised and the members are not, so the two spellings must not be mixed up.
    auto& instructions = RegisterScreen<CommonInstructionsView>("CommonInstructionsView");
    AddField(instructions, "ViewName", &CommonInstructionsView::viewName);
    AddField(instructions, "ViewPath", &CommonInstructionsView::viewPath);
    AddField(instructions, "ViewLayer", &CommonInstructionsView::viewLayer);
    // The component type name differs from the screen name: the class calls its screen
    // "WaitingMask", and that is the name its path and layer are looked up by.
    RegisterScreen<CommonWaitingMaskView>("CommonWaitingMaskView");
    // Here too the names differ: the type ends in "View", while the screen is called
    // "PreloadMaintenanceDialogue".
    auto& maintenance = RegisterScreen<PreloadMaintenanceDialogueView>("PreloadMaintenanceDialogueView");
    AddField(maintenance, "ConfirmBtn", &PreloadMaintenanceDialogueView::ConfirmBtn);
    AddField(maintenance, "Description", &PreloadMaintenanceDialogueView::Description);
    AddField(maintenance, "CountDownTime", &PreloadMaintenanceDialogueView::CountDownTime);
    // With a single field to bind, the returned reference goes straight into AddField. The two
    // types after this one bind the same ChargeClosedPopupView member, but each still declares the
    // field, because fields are added per registered type.
    AddField(RegisterScreen<ChargeClosedPopupView>("ChargeClosedPopupView"), "Button", &ChargeClosedPopupView::Button);
    AddField(RegisterScreen<PreRegisterAPopupView>("PreRegisterAPopupView"), "Button", &ChargeClosedPopupView::Button);
    AddField(RegisterScreen<PreRegisterBPopupView>("PreRegisterBPopupView"), "Button", &ChargeClosedPopupView::Button);
    auto& account = RegisterScreen<AccountLoginPopupIntView>("AccountLoginPopupIntView");
    AddField(account, "WaitPanel", &AccountLoginPopupIntView::WaitPanel);
    AddField(account, "OsButton", &AccountLoginPopupIntView::OsButton);
    AddField(account, "FbButton", &AccountLoginPopupIntView::FbButton);
    AddField(account, "FastGameButton", &AccountLoginPopupIntView::FastGameButton);
    AddField(account, "GoogleButton", &AccountLoginPopupIntView::GoogleButton);
    // This screen registers its own type and fields next to its class and has a check of its own,
    // so it may also have been registered before this call.
    RegisterLuckyItemFloatViewType();

    // From here on the types are registered without the screen helpers, so the phase has to be
    // given by hand.
    auto& mask = registry.Register<CommonMask>("CommonMask", engine::PhaseNone);
    AddField(mask, "ReloadButton", &CommonMask::ReloadButton);
    AddField(mask, "ShowReloadBtnTime", &CommonMask::ShowReloadBtnTime);
    AddField(mask, "NoticeInfoText", &CommonMask::NoticeInfoText);
    auto& waiting = registry.Register<AsynchronousWaitingMaskView>("AsynchronousWaitingMaskView", engine::PhaseNone);
    AddField(waiting, "WaitingCircle", &AsynchronousWaitingMaskView::WaitingCircle);
    AddField(waiting, "DelaySeconds", &AsynchronousWaitingMaskView::DelaySeconds);
    auto& charge = registry.Register<ChargeMaskView>("ChargeMaskView", engine::PhaseNone);
    AddField(charge, "Mask", &ChargeMaskView::Mask);
    auto& item = registry.Register<CommonNoticeTipItem>("CommonNoticeTipItem", engine::PhaseNone);
    AddField(item, "BackgroundImage", &CommonNoticeTipItem::BackgroundImage);
    AddField(item, "ContentText", &CommonNoticeTipItem::ContentText);
    // The one direct registration here with PhaseUpdate; the four before it pass PhaseNone.
    auto& tip = registry.Register<CommonNoticeTip>("CommonNoticeTip", engine::PhaseUpdate);
    AddField(tip, "TipTemplates", &CommonNoticeTip::TipTemplates);
    AddField(tip, "TipContent", &CommonNoticeTip::TipContent);
    AddField(tip, "MaxCount", &CommonNoticeTip::MaxCount);
    AddField(tip, "ShowInterval", &CommonNoticeTip::ShowInterval);
    AddField(tip, "MoveY", &CommonNoticeTip::MoveY);
    AddField(tip, "StayTime", &CommonNoticeTip::StayTime);
    // The receive pop-up.
    auto& receive = RegisterScreen<CommonReceivePopupView>("CommonReceivePopupView");
    // The field shares its name with the widget class; inside the view that name means the member,
    // which is why the view's code writes ::UiYield for the class.
    AddField(receive, "UiYield", &CommonReceivePopupView::UiYield);
    AddField(receive, "CloseButton", &CommonReceivePopupView::CloseButton);
    AddField(receive, "SkipButton", &CommonReceivePopupView::SkipButton);
}
