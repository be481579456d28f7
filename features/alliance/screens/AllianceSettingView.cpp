/*
 * Fills the alliance profile form from the shared alliance mirror, sends the edited values back as
 * one command, and signs the alliance up for war or withdraws it. The form works with indices,
 * while the mirror and the command carry flag, icon and join type as text, so SetData parses them
 * and Save formats them again. Sending does not wait for an answer: it raises the common mask, and
 * the listeners added on enable lower it when the success, failure or war-setting event arrives.
 * Those listeners live in _held and end with it on disable.
 */
#include "features/alliance/screens/AllianceSettingView.h"

#include <tuple>

#include "features/alliance/commands/AllianceServerCommands.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "features/alliancewar/commands/AllianceWarServerCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/AllianceParams.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiEffectHelper.h"

using PlinthUtils::Utility;

void AllianceSettingView::SetData(const std::any&) {
    _alliance = UserDataUpdateManager::AllianceInstance;
    ReadCounts();
    if (!_alliance) return;
    const AllianceData& a = *_alliance;
    _joinType = AllianceSettingsText::IndexOf(a.AllianceJoinType, "join type");
    _icon = AllianceSettingsText::IndexOf(a.AllianceIcon, "icon");
    _flag = AllianceSettingsText::IndexOf(a.AllianceFlag, "flag");
    // An index outside the threshold list falls back to 0: with a _trophyCount of 5, a stored 4 is
    // kept, while 5 or -1 becomes 0.
    _trophy =
        a.AllianceRequiredTrophies >= 0 && a.AllianceRequiredTrophies < _trophyCount ? a.AllianceRequiredTrophies : 0;
    // A language outside the used ones stays the alliance's own until another is chosen.
    _keptLanguage = a.AllianceLanguage;
    // Without the language table the index is -1; the alliance's code is still held in
    // _keptLanguage.
    _language = GdsManager::GdsLanguage ? GdsManager::GdsLanguage->GetIndexByCanUsedList(a.AllianceLanguage) : -1;
    SetFieldText(NameInput, a.AllianceName);
    SetFieldText(OathInput, a.AllianceDesc);
    SetFieldText(AnnouncementInput, a.AllianceStatement);
    WriteChoices();
    // Save sends the name and the flag whoever is editing, so for a member who is not the leader
    // they go out as filled in above.
    const bool leader = IsLeader();
    if (engine::Button* flag = FlagButton.Get()) flag->GetNode()->SetActive(leader);
    Utility::SetActive(NameFrame, leader);
    if (engine::InputField* name = NameInput.Get()) name->interactable = leader;
    LoadFlagAndIcon();
    UpdateHints();
    DrawWarPanel();
}

// Positions are compared as text. A missing mirror or user counts as not being the leader, which
// keeps the leader's controls off.
bool AllianceSettingView::IsLeader() const {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    return _alliance && user && _alliance->GetMemberPos(user->Id) == LeaderPosition;
}

void AllianceSettingView::DrawWarPanel() {
    if (!_alliance) return;
    Utility::SetActive(WarToggleOn, _alliance->AllianceWarApply);
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::string position = user ? _alliance->GetMemberPos(user->Id) : std::string();
    // The empty text has to be ruled out before IndexOf, which turns anything that is not a number
    // into 0, and 0 is the leader's position. Without this test someone with no position would be
    // asked about with the leader's rights.
    const bool allowed =
        !position.empty() && AllianceData::GetAlliancePermission(AllianceSettingsText::IndexOf(position, "position"),
                                                                 GdsSetting::AlliancePermission::AllianceWarSetting);
    Utility::SetActive(WarPanel, allowed);
    if (!allowed) return;
    // While the war feature is locked the panel stays visible, but gray and with a button that
    // does not react.
    const bool unlocked = _alliance->CheckGvgUnlock();
    UiEffectHelper::SetContentGray(!unlocked, WarPanel.Get());
    if (engine::Button* button = WarButton.Get()) button->interactable = unlocked;
}

void AllianceSettingView::Save() {
    if (RefuseEmptyName()) return;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!_alliance || !user) return;
    // The mask goes up after the last early return. Raised sooner, it would stay up, because
    // without a command there is no reply event to lower it.
    ViewHelper::ShowCommonMask(true);
    std::make_shared<SetAllianceCommand>(Foundation::Utility::GetServerTimeStamp(), _alliance, user->Id,
                                         FieldText(NameInput), FieldText(OathInput), FieldText(AnnouncementInput),
                                         std::to_string(_flag), std::to_string(_icon), std::to_string(_joinType), false,
                                         _trophy, LanguageKey())
        ->Execute();
}

// The toggle is not touched here; it changes in DrawWarPanel once the war-setting event has come
// in.
void AllianceSettingView::SendWarApply(bool join) {
    if (!_alliance) return;
    ViewHelper::ShowCommonMask(true);
    std::make_shared<AllianceWarLeaderApplyCommand>(Foundation::Utility::GetServerTimeStamp(), _alliance, join)
        ->Execute();
}

// Signing up is sent at once, while withdrawing goes through a confirmation first. The mirror
// decides which of the two a click means.
void AllianceSettingView::WarClicked() {
    if (!_alliance) return;
    if (!_alliance->AllianceWarApply) {
        SendWarApply(true);
        return;
    }
    ViewHelper::ShowGvgDialogue(
        I18N::GetString("common_dialogue_title"), I18N::GetString("gvg_alliance_cancel_register_confirm"),
        I18N::GetString("gvg_cancel_register_confirm_btn1"), I18N::GetString("gvg_cancel_register_confirm_btn0"), true,
        [self = engine::Ref<AllianceSettingView>(this)] {
            // The dialogue can be answered after this screen has gone, so the view is looked up
            // through the Ref again instead of keeping a plain pointer.
            if (AllianceSettingView* view = self.Get()) view->SendWarApply(false);
        });
}

void AllianceSettingView::OpenFlagPopup() {
    // The popup gets this tuple inside a std::any, so its reader must name exactly the same types,
    // with the flag index before the icon index.
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(FlagPopupName, std::make_tuple(engine::Ref<AllianceSettingView>(this), _flag, _icon));
}

void AllianceSettingView::AfterBaseOnEnable() {
    using AllianceSettingsText::Hold;
    using AllianceSettingsText::HoldClick;
    const engine::Ref<AllianceSettingView> self(this);
    HoldForm(_held);
    _held.push_back(HoldClick(SaveButton, [self] {
        if (AllianceSettingView* view = self.Get()) view->Save();
    }));
    _held.push_back(HoldClick(WarButton, [self] {
        if (AllianceSettingView* view = self.Get()) view->WarClicked();
    }));
    // This handler captures nothing from the view, so it does not depend on the screen that it
    // pops as its last step.
    _held.push_back(Hold(ViewRespondListener::AllianceSetSuccessEvent, [] {
        ViewHelper::ShowCommonMask(false);
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_alliance_setting_saved"), false);
        ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::SetView, AllianceViewPageType::MembersPanel);
        if (UiManager* manager = UiManager::Instance()) manager->PopUi(Name, UiLayerEnum::Popup, true);
    }));
    _held.push_back(Hold(ViewRespondListener::AllianceSetFailEvent, [](int32_t code) {
        ViewHelper::ShowCommonMask(false);
        ShowRefusal(code);
    }));
    _held.push_back(Hold(ModelViewRespondListener::AllianceWarSettingChangeEvent, [self](bool signedUp) {
        ViewHelper::ShowCommonMask(false);
        CommonNoticeTip::ShowNoticeTipAction.Invoke(
            I18N::GetString(signedUp ? "gvg_your_alliance_joined_float" : "gvg_tip_your_alliance_quit"), false);
        // The event's flag only selects the notice text; the panel itself is redrawn from the
        // mirror.
        if (AllianceSettingView* view = self.Get()) view->DrawWarPanel();
    }));
}

// Dropping the handles removes the listeners, so enabling the screen again starts with one set
// instead of answering each click twice.
void AllianceSettingView::BeforeBaseOnDisable() { _held.clear(); }

void AllianceSettingView::RegisterType() {
    using engine::AddField;
    using V = AllianceSettingView;
    auto& type = RegisterScreenType<V>("AllianceSettingView");
    AddFormFields<V>(type);
    AddField(type, "NameFrame", &V::NameFrame);
    AddField(type, "SaveButton", &V::SaveButton);
    AddField(type, "WarPanel", &V::WarPanel);
    AddField(type, "WarButton", &V::WarButton);
    AddField(type, "WarToggleOn", &V::WarToggleOn);
}
