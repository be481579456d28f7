/*
 * Shows what a member change will do, sends it on confirm and stays locked until an answer
 * arrives. SetData must come first, since it stores the id and value that Confirm sends. Success
 * arrives through a listener on a shared static event, refusal through the general command failure
 * event, and both unlock the pop-up. The listener holds a bare this, so every way out of the
 * waiting state has to clear it.
 */
#include "features/alliance/screens/AllianceChangeJurisdictionConfirmPopupView.h"

#include <memory>

#include "features/alliance/commands/UserAllianceCommands.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"

using PlinthUtils::Utility;
using L = ViewRespondListener;

void AllianceChangeJurisdictionConfirmPopupView::SetWaiting(bool waiting) {
    _waiting = waiting;
    // The close buttons stay visible but dead while waiting, whereas the confirm button gives way
    // to the wait node.
    for (const auto& close : CloseButtons) Utility::SetInteractable(close, !waiting);
    if (engine::Button* confirm = ConfirmButton.Get()) confirm->GetNode()->SetActive(!waiting);
    Utility::SetActive(WaitNode, waiting);
}

void AllianceChangeJurisdictionConfirmPopupView::SetData(const std::any& param) {
    // Runs before the parameter is checked, so a pop-up opened again is never left locked.
    SetWaiting(false);
    // The type must match Param exactly; otherwise the cast gives null and the earlier id, value
    // and text stay.
    const auto* triple = std::any_cast<Param>(&param);
    if (!triple) return;
    const auto& [id, name, value] = *triple;
    _playerId = id;
    _value = value;
    std::string text;
    // Kick and Transfer are tested first because they are not positions to name; a value such as 3
    // falls through and is shown as position "3".
    if (value == Kick)
        text = I18N::GetString("kick_member_info", {name});
    else if (value == Transfer)
        text = I18N::GetString("transfer_leadership_info", {name, AllianceSettingsText::PositionName(MemberPosition)});
    else
        text = I18N::GetString("promote_demote_member_info",
                               {name, AllianceSettingsText::PositionName(std::to_string(value))});
    Utility::SetTextContent(InfoText, text);
}

void AllianceChangeJurisdictionConfirmPopupView::Confirm() {
    SetWaiting(true);
    // Clearing first keeps a second confirm from running Appointed twice. The listener must be in
    // place before the command is executed.
    L::AllianceUserAppointEvent.Clear();
    L::AllianceUserAppointEvent.Add([this] { Appointed(); });
    std::make_shared<UserAppointMemberCommand>(Foundation::Utility::GetServerTimeStamp(),
                                               UserDataUpdateManager::UserDataInstance, _playerId,
                                               std::to_string(_value))
        ->Execute();
}

void AllianceChangeJurisdictionConfirmPopupView::Appointed() {
    L::AllianceUserAppointEvent.Clear();
    SetWaiting(false);
    CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_operation_success"), false);
    if (UiManager* manager = UiManager::Instance()) manager->PopUi(PlayerCardName, UiLayerEnum::Popup, true);
    CloseMethod();
}

void AllianceChangeJurisdictionConfirmPopupView::AfterBaseOnEnable() {
    _confirmToken = Utility::AddButtonClickListener(ConfirmButton, [this] { Confirm(); });
    // A refusal hands the pop-up back rather than leave it waiting behind disabled buttons.
    _refused = AbstractCommand::ExecuteFailEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t) {
            // The event reports failures of other commands too, so only a refused appointment
            // during a wait unlocks the pop-up.
            if (_waiting && command.Name() == std::string(UserAppointMemberCommand::WireName)) {
                L::AllianceUserAppointEvent.Clear();
                SetWaiting(false);
            }
        });
}

void AllianceChangeJurisdictionConfirmPopupView::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(ConfirmButton, _confirmToken);
    _confirmToken = 0;
    _refused.Reset();
    // Cleared only while waiting, because Clear is not limited to this view's listener.
    if (_waiting) L::AllianceUserAppointEvent.Clear();
    _waiting = false;
}

void AllianceChangeJurisdictionConfirmPopupView::RegisterType() {
    using engine::AddField;
    using V = AllianceChangeJurisdictionConfirmPopupView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "InfoText", &V::InfoText);
    AddField(type, "ConfirmButton", &V::ConfirmButton);
    AddField(type, "WaitNode", &V::WaitNode);
}
