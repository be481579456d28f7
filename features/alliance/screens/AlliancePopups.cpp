/*
 * Runs four small alliance pop-ups, whose work starts either from a button or from being given
 * their data. The request pop-up sends its text back through the info view that opened it, and the
 * unlock pop-up leads on to the create screen. The announcement and war-chest pop-ups execute a
 * user command as soon as SetData runs. Listeners are taken in AfterBaseOnEnable, kept as handles
 * and dropped in BeforeBaseOnDisable, so they exist only while the view is enabled.
 */
#include "features/alliance/screens/AlliancePopups.h"

#include "features/alliance/chat/ChatCommands.h"
#include "features/alliance/screens/AllianceCreateView.h"
#include "features/alliance/screens/AllianceInfoView.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "features/alliancewar/commands/AllianceWarUserCommands.h"
#include "features/alliancewar/screens/AllianceGvgView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "player/UserData.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/InputCharactersShow.h"

using PlinthUtils::Utility;

// The opener is taken only when the parameter holds exactly an engine::Ref to AllianceInfoView,
// since any_cast matches the stored type and yields null for a raw pointer or another type.
void AllianceRequestPopView::SetData(const std::any& param) {
    if (const auto* opener = std::any_cast<engine::Ref<AllianceInfoView>>(&param)) _opener = *opener;
    if (engine::InputField* field = MessageInput.Get()) {
        const GdsSetting* setting = GdsManager::GdsSetting();
        field->characterLimit = setting && setting->Alliance ? setting->Alliance->RequestMessageLimit : 0;
        // Text left from an earlier opening is wiped without raising the change event, which is
        // why the hint is refreshed by hand below.
        field->SetTextWithoutNotify(std::string());
    }
    UpdateHint();
}

// Passes the limit first and the current count second, so 12 characters under a limit of 50 reach
// the hint as (50, 12).
void AllianceRequestPopView::UpdateHint() {
    ::InputCharactersShow* hint = MessageHint.Get();
    const engine::InputField* field = MessageInput.Get();
    if (hint && field)
        hint->ValueChanged(field->characterLimit, AllianceSettingsText::CharacterCount(field->GetText()));
}

// Without a live opener nothing is sent and the pop-up stays open. It also stays open, with the
// typed text kept, when ApplicationForAccession returns false.
void AllianceRequestPopView::Send() {
    AllianceInfoView* opener = _opener.Get();
    if (!opener) return;
    const engine::InputField* field = MessageInput.Get();
    if (opener->ApplicationForAccession(field ? field->GetText() : std::string())) CloseMethod();
}

void AllianceRequestPopView::AfterBaseOnEnable() {
    // The closures hold a reference and check it on each call, so a click or change arriving after
    // the view is gone does nothing.
    const engine::Ref<AllianceRequestPopView> self(this);
    _held.push_back(AllianceSettingsText::HoldClick(SendButton, [self] {
        if (AllianceRequestPopView* view = self.Get()) view->Send();
    }));
    _held.push_back(AllianceSettingsText::HoldChange(MessageInput, [self](const std::string&) {
        if (AllianceRequestPopView* view = self.Get()) view->UpdateHint();
    }));
}

void AllianceRequestPopView::BeforeBaseOnDisable() { _held.clear(); }

void AllianceRequestPopView::RegisterType() {
    using engine::AddField;
    using V = AllianceRequestPopView;
    auto& type = RegisterScreenType<V>("AllianceRequestPopView");
    AddField(type, "MessageInput", &V::MessageInput);
    AddField(type, "MessageHint", &V::MessageHint);
    AddField(type, "SendButton", &V::SendButton);
}

void AllianceAnnouncementPopupView::SetData(const std::any& param) {
    const auto* text = std::any_cast<std::string>(&param);
    // An empty text is treated like a missing one, so both show the placeholder.
    Utility::SetTextContent(AnnouncementText,
                            text && !text->empty() ? *text : I18N::GetString("alliance_oath_placeholder"));
    // The command needs the user data, so without it the text is still shown but nothing is
    // executed.
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<ReadAllianceStatementCommand>(Foundation::Utility::GetServerTimeStamp(), user)->Execute();
}

void AllianceAnnouncementPopupView::RegisterType() {
    using engine::AddField;
    using V = AllianceAnnouncementPopupView;
    auto& type = RegisterScreenType<V>("AllianceAnnouncementPopupView");
    AddField(type, "AnnouncementText", &V::AnnouncementText);
}

void AllianceUnlockPopup::AfterBaseOnEnable() {
    const engine::Ref<AllianceUnlockPopup> self(this);
    // Builds one click handler per page, with the page copied into it. The pop-up closes before
    // the create screen is requested, and that request does not depend on the view still existing.
    const auto open = [self](AllianceCreateViewPageType page) {
        return [self, page] {
            if (AllianceUnlockPopup* view = self.Get()) view->CloseMethod();
            if (UiManager* manager = UiManager::Instance()) manager->ShowUi(AllianceCreateView::Name, page);
        };
    };
    _held.push_back(AllianceSettingsText::HoldClick(JoinButton, open(AllianceCreateViewPageType::Join)));
    _held.push_back(AllianceSettingsText::HoldClick(CreateButton, open(AllianceCreateViewPageType::Create)));
}

void AllianceUnlockPopup::BeforeBaseOnDisable() { _held.clear(); }

void AllianceUnlockPopup::RegisterType() {
    using engine::AddField;
    using V = AllianceUnlockPopup;
    auto& type = RegisterScreenType<V>("AllianceUnlockPopup");
    AddField(type, "JoinButton", &V::JoinButton);
    AddField(type, "CreateButton", &V::CreateButton);
}

// The parameter is ignored. Each call with user data present executes a claim, so calling this
// again to refresh the view would claim again.
void AllianceTreasureChestOpenPopView::SetData(const std::any&) {
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<ClaimAllianceWarRewardCommand>(Foundation::Utility::GetServerTimeStamp(), user)->Execute();
}

void AllianceTreasureChestOpenPopView::AfterBaseOnEnable() {
    // The handle keeps the subscription to the war hall's static event; resetting it on disable
    // stops a hidden pop-up from reacting.
    _close = AllianceSettingsText::Hold(AllianceGvgView::CloseTreasureChestOpenAnimationEvent,
                                        [self = engine::Ref<AllianceTreasureChestOpenPopView>(this)] {
                                            if (AllianceTreasureChestOpenPopView* view = self.Get())
                                                view->CloseMethod();
                                        });
}

void AllianceTreasureChestOpenPopView::BeforeBaseOnDisable() { _close.reset(); }

void AllianceTreasureChestOpenPopView::RegisterType() {
    RegisterScreenType<AllianceTreasureChestOpenPopView>("AllianceTreasureChestOpenPopView");
}
