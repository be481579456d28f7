/*
 * Requests one alliance from the server, shows it in the members panel and follows a join through
 * to its result. SetData raises the loading cover and sends the request; Loaded, reached through a
 * static event, lowers the cover and gives the panel JoinAction as its callback. A join then goes
 * straight to SendJoin or first through the request pop-up, which receives a reference to this
 * view. Success and refusal come back through the events that AfterBaseOnEnable connects.
 */
#include "features/alliance/screens/AllianceInfoView.h"

#include <algorithm>
#include <utility>

#include "features/alliance/commands/AllianceServerCommands.h"
#include "features/alliance/commands/UserAllianceCommands.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceMembersView.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"

using AllianceSettingsText::Hold;
using PlinthUtils::Utility;
using L = ViewRespondListener;

void AllianceInfoView::SetData(const std::any& param) {
    // The cover and the cleared panel keep the previous alliance out of sight until Loaded or
    // ShowFailed lowers the cover.
    Utility::SetActive(LoadingCover, true);
    if (AllianceMembersView* members = MembersPanel.Get()) members->ClearData();
    _param = UiViewParam::ParamAs<AllianceInfoViewParam>(param);
    if (!_param) return;
    std::make_shared<AllianceShowCommand>(Foundation::Utility::GetServerTimeStamp(),
                                          UserDataUpdateManager::AllianceInstance, _param->AllianceId)
        ->Execute();
}

void AllianceInfoView::Loaded(const std::shared_ptr<AllianceData>& alliance) {
    _alliance = alliance;
    Utility::SetActive(LoadingCover, false);
    if (AllianceMembersView* members = MembersPanel.Get())
        members->AllianceInfoViewSetData(alliance, [this] { JoinAction(); });
    // The energy block is switched on each load, so a reused view doesn't keep it from an earlier
    // parameter.
    const bool energy = _param && _param->ShowAllianceWarEnergy;
    Utility::SetActive(WarEnergyNode, energy);
    if (energy) Utility::SetTextContent(WarEnergyText, std::to_string(_param->WarEnergy));
}

void AllianceInfoView::JoinAction() {
    if (!_alliance) return;
    // Type "0" joins at once with an empty text; other types need an application text, which the
    // request pop-up hands back through ApplicationForAccession.
    if (_alliance->AllianceJoinType == FreeJoinType) {
        if (AllianceMembersView* members = MembersPanel.Get()) members->WaitPanelOpen();
        SendJoin(std::string());
        return;
    }
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(RequestViewName, engine::Ref<AllianceInfoView>(this));
}

bool AllianceInfoView::ApplicationForAccession(const std::string& text) {
    if (AllianceMembersView* members = MembersPanel.Get()) {
        members->WaitPanelOpen();
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("application_sent_tip"), false);
        // This hides the join button before the server answers, so a second application can't be
        // started from it.
        members->ApplicationForAccession();
    }
    SendJoin(text);
    return true;
}

void AllianceInfoView::SendJoin(const std::string& text) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // Nothing is sent without a user or before Loaded has delivered an alliance. The command's
    // last argument repeats the free-join test of JoinAction, so both must keep using the same
    // constant.
    if (!user || !_alliance) return;
    std::make_shared<UserAllianceJoinCommand>(Foundation::Utility::GetServerTimeStamp(), user, _alliance->Id, text,
                                              _alliance->AllianceJoinType == FreeJoinType)
        ->Execute();
}

void AllianceInfoView::Joined() {
    if (AllianceMembersView* members = MembersPanel.Get()) members->ClearData();
    // The hall opens on its members page before the create screen and this pop-up close.
    ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::JoinView, AllianceViewPageType::MembersPanel);
    if (UiManager* manager = UiManager::Instance()) manager->CloseUi(CreateViewName);
    CloseMethod();
    // This runs after CloseMethod and therefore uses only static calls, no member of the view.
    CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_alliance_joined_info"), false);
}

void AllianceInfoView::ShowFailed(const std::string& text) {
    Utility::SetActive(LoadingCover, false);
    // The dialogue can outlive this view, so its button looks the view up through the reference
    // and skips the close when it is gone.
    engine::Ref<AllianceInfoView> self(this);
    ViewHelper::ShowCommonDialogue(I18N::GetString("error_popup_title"), text, I18N::GetString("ui_claim"),
                                   std::nullopt, false, [self] {
                                       if (AllianceInfoView* view = self.Get()) view->CloseMethod();
                                   });
}

void AllianceInfoView::JoinFailed(const std::string& code) {
    std::string text;
    if (code == ProtectedKingdomCode) {
        // A missing alliance or a negative countdown gives 0, so a value of -5 is formatted as 0
        // seconds. Other codes go without an argument: the key is "error_" plus the code.
        const int32_t left = _alliance ? std::max(0, _alliance->ProtectCountDown) : 0;
        text = I18N::GetString("error_" + code, {Foundation::Utility::SecondsFormat(left, 3)});
    } else {
        text = I18N::GetString("error_" + code);
    }
    ShowFailed(text);
}

void AllianceInfoView::AfterBaseOnEnable() {
    _subscriptions.push_back(Hold(L::ShowAllianceFailEvent, [this](const std::string& text) { ShowFailed(text); }));
    _subscriptions.push_back(Hold(L::JoinAllianceFailEvent, [this](const std::string& code) { JoinFailed(code); }));
    // The only receiver of the other alliance's data and of the join.
    L::AllianceInfoViewLoadingEvent.Clear();
    L::AllianceInfoViewLoadingEvent.Add([this](const std::shared_ptr<AllianceData>& alliance) { Loaded(alliance); });
    L::AllianceJoinLoadingEvent.Clear();
    L::AllianceJoinLoadingEvent.Add([this] { Joined(); });
}

void AllianceInfoView::BeforeBaseOnDisable() {
    // The handlers capture a bare this, so they must go before the view does. The two loading
    // events are emptied entirely, which matches their having a single receiver.
    _subscriptions.clear();
    L::AllianceInfoViewLoadingEvent.Clear();
    L::AllianceJoinLoadingEvent.Clear();
}

void AllianceInfoView::RegisterType() {
    using engine::AddField;
    using V = AllianceInfoView;
    // The component is registered as "AllianceInfoView", while path and layer are looked up under
    // Name, "AllianceInfoPopupView"; the two strings aren't interchangeable.
    auto& type = RegisterScreenType<V>("AllianceInfoView");
    AddField(type, "LoadingCover", &V::LoadingCover);
    AddField(type, "MembersPanel", &V::MembersPanel);
    AddField(type, "WarEnergyNode", &V::WarEnergyNode);
    AddField(type, "WarEnergyText", &V::WarEnergyText);
}
