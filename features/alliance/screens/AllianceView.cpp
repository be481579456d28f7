/*
 * Runs the alliance hall: it shows one of five pages and keeps the tab highlight, red marks, chat
 * preview and invitation countdown current. SetData draws at once when the alliance mirror is
 * fresh enough; otherwise it raises the mask and asks the server, and the loading event then leads
 * to LoadingFinished. RefreshView is the central redraw, working from _page and from the shared
 * user and alliance mirrors, which are read again at each call. Listeners capture the plain view
 * pointer, so those added on enable have to be removed on disable.
 */
#include "features/alliance/screens/AllianceView.h"

#include <stdexcept>
#include <utility>

#include "base/NumberParse.h"
#include "features/alliance/chat/ChatCommands.h"
#include "features/alliance/chat/ChatData.h"
#include "features/alliance/commands/AllianceServerCommands.h"
#include "features/alliance/commands/UserAllianceCommands.h"
#include "features/alliance/missions/AllianceMissionCommands.h"
#include "features/alliance/missions/AllianceMissionMainView.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceMembersView.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "features/hud/SmallChatItemCard.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/alliance/GdsAllianceMission.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/PublishingInformationEditingIps.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"

using AllianceSettingsText::Hold;
using PlinthUtils::Utility;
using L = ViewRespondListener;

namespace {

// Bounds the page number in RefreshView: 0 to 4 pass and 5 throws. A further page needs this
// raised together with a new case in the switch there.
constexpr int32_t PageCount = 5;
// The text key of the settings row whose package names decide whether the mission tab is offered.
constexpr const char* MissionSettingId = "1";

// Without a UI manager the request is dropped silently and the close action is never called.
void ShowUi(const std::string& name, const std::any& param = {}, bool popPrevious = false,
            UiManager::CloseAction close = nullptr) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, param, true, popPrevious, std::move(close));
}

}  // namespace

void AllianceView::SetData(const std::any& param) {
    // Everything is hidden first, so no panel of an earlier visit shows while the alliance is
    // loading. A parameter of another type leaves it that way.
    ShowPanels(false, false, false, false, false);
    const std::shared_ptr<AllianceViewIps> ips = UiViewParam::ParamAs<AllianceViewIps>(param);
    if (!ips) return;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    if (ips->NeedRefreshMission && user)
        std::make_shared<RefreshAllianceTaskCommand>(now, user, false, nullptr)->Execute();
    // The page has to be stored before LoadingFinished runs, because that redraws from _page; on
    // the waiting path it is kept until the loading event.
    _page = ips->PageType;
    // Clearing comes before the branch below, since LoadingFinished fills the members panel again.
    if (AllianceMembersView* members = MembersPanel.Get()) members->ClearData();
    // The server is asked when there is no mirror, when it has not received its data yet, or when
    // its own check says that an update is due.
    if (!alliance || !alliance->GetData || alliance->CanUpdateAllianceData(now)) {
        WaitForLoading();
    } else {
        LoadingFinished();
        // The hall does not wait for these messages: RefreshChat shows the wait panel until they
        // arrive and is run again on later data changes.
        if (const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance)
            std::make_shared<GetMessagesCommand>(now, chat, GdsEnumChatChannel::Alliance, 0,
                                                 std::string(ChatData::FirstPageId))
                ->Execute();
    }
    // The page value doubles as the index into TabButtons, so a screen set up with fewer tabs must
    // skip this step.
    if (TabButtons.size() > static_cast<size_t>(AllianceViewPageType::MissionPanel)) {
        const GdsAllianceMissionSetting* setting = nullptr;
        if (GdsManager::IdAllianceMissionSettingDictionary)
            GdsManager::IdAllianceMissionSettingDictionary->TryGetValue(MissionSettingId, setting);
        const bool offered = Utility::IsIncludePackageName(setting ? &setting->PackageName : nullptr);
        if (engine::Button* tab = TabButtons[static_cast<size_t>(AllianceViewPageType::MissionPanel)].Get())
            tab->GetNode()->SetActive(offered);
    }
}

void AllianceView::WaitForLoading() {
    // Records that the mask was raised by this view. LoadingFailed and the disable step test it,
    // so that they act only while a load is pending.
    _waiting = true;
    ViewHelper::ShowCommonMask(true);
    if (const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance)
        std::make_shared<AllianceShowCommand>(Foundation::Utility::GetServerTimeStamp(), alliance, std::string())->Execute();
}

void AllianceView::LoadingFinished() {
    _waiting = false;
    ViewHelper::ShowCommonMask(false);
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (AllianceMembersView* members = MembersPanel.Get()) members->AllianceViewSetData(alliance, &AllianceView::Leave);
    // RefreshView must come before RefreshChat: it switches the chat panel on for the pages that
    // have one, and RefreshChat returns at once while that panel is off.
    RefreshView();
    RefreshChat();
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // The announcement opens by itself only for a user not marked as having read it, and only when
    // there is a text to show.
    if (user && alliance && !user->ReadAllianceStatement && !alliance->AllianceStatement.empty())
        ShowUi(AnnouncementViewName, alliance->AllianceStatement);
}

void AllianceView::LoadingFailed() {
    // The refusal leaves the mirror as it was; the hall draws what it holds rather than wait for ever.
    if (_waiting) LoadingFinished();
}

// The index is the position of the clicked tab, so the order of TabButtons must follow the page
// values. The range is checked in RefreshView.
void AllianceView::SelectPage(int32_t index) {
    _page = static_cast<AllianceViewPageType>(index);
    RefreshView();
}

// Sets all five panels on each call, so a panel left on by the previous page cannot remain. The
// arguments follow the order of the page tabs in the switch below.
void AllianceView::ShowPanels(bool members, bool titan, bool gve, bool gvg, bool mission) {
    if (AllianceMembersView* panel = MembersPanel.Get()) panel->GetNode()->SetActive(members);
    Utility::SetActive(TitanPanel, titan);
    Utility::SetActive(GvePanel, gve);
    Utility::SetActive(GvgPanel, gvg);
    if (AllianceMissionMainView* panel = MissionPanel.Get()) panel->GetNode()->SetActive(mission);
}

void AllianceView::RefreshView() {
    const int32_t page = static_cast<int32_t>(_page);
    // The switch below has no default, so a bad page would otherwise leave the hall with the
    // previous panels and no sign of an error.
    if (page < 0 || page >= PageCount) throw std::out_of_range("AllianceView: page " + std::to_string(page));
    if (static_cast<size_t>(page) < TabButtons.size())
        Utility::ButtonApplyToggle(TabButtons, page, TabNormalColor, TabSelectColor, true);
    // Off by default; the members and GVG cases turn it on again further down.
    Utility::SetActive(ChatPanel, false);
    Utility::SetActive(TitanEnergy, _page == AllianceViewPageType::TiTansPanel);
    Utility::SetActive(GveEnergy, _page == AllianceViewPageType::GvePanel);
    Utility::SetActive(GvgEnergy, _page == AllianceViewPageType::GvgPanel);

    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (RedPointButton* red = GveRedPoint.Get()) {
        bool shown = false;
        // The mark draws attention to a page that is not open, so it goes out while the GVE page
        // itself is shown.
        if (_page != AllianceViewPageType::GvePanel && user && alliance)
            shown = user->ShowGveRedPoint(user->NormalGveId, alliance->GetGveStatus(Foundation::Utility::GetServerTimeStamp(), user->NormalGveId));
        red->ShowRedPoint(shown, false);
    }
    RefreshGvgRed();
    RefreshMissionRed();

    switch (_page) {
        case AllianceViewPageType::MembersPanel:
            ShowPanels(true, false, false, false, false);
            RefreshMembersPage();
            Utility::SetActive(ChatPanel, true);
            break;
        case AllianceViewPageType::TiTansPanel:
            ShowPanels(false, true, false, false, false);
            // The titan and GVE pages are drawn by callables assigned to these slots. With an
            // empty slot the panel is shown and nothing more happens here.
            if (TitanPageSlot) TitanPageSlot(*this, TitanPanel.Get());
            break;
        case AllianceViewPageType::GvePanel:
            ShowPanels(false, false, true, false, false);
            if (GvePageSlot) GvePageSlot(*this, GvePanel.Get(), user ? user->NormalGveId : std::string());
            break;
        case AllianceViewPageType::GvgPanel:
            ShowPanels(false, false, false, true, false);
            Utility::SetActive(ChatPanel, true);
            break;
        case AllianceViewPageType::MissionPanel:
            ShowPanels(false, false, false, false, true);
            if (AllianceMissionMainView* panel = MissionPanel.Get()) panel->SetData();
            break;
    }
}

// Runs on each redraw of the members page, and also decides who sees the invitation button and
// whether it can be pressed yet.
void AllianceView::RefreshMembersPage() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (AllianceMembersView* members = MembersPanel.Get()) members->AllianceViewSetData(alliance, &AllianceView::Leave);
    engine::Button* invitation = InvitationButton.Get();
    if (!invitation) return;
    // A missing or unreadable position stays empty here instead of becoming 0, so it hides the
    // button rather than passing for the leader.
    const std::optional<int32_t> position =
        user && alliance ? base::TryParseInt32(alliance->GetMemberPos(user->Id)) : std::nullopt;
    if (!position || !AllianceData::GetAlliancePermission(*position, GdsSetting::AlliancePermission::Recruitment)) {
        invitation->GetNode()->SetActive(false);
        return;
    }
    invitation->GetNode()->SetActive(true);
    const GdsSetting* setting = GdsManager::GdsSetting();
    const int64_t duration = setting && setting->Alliance ? setting->Alliance->ReleaseDuration : 0;
    // The wait runs from the last release. With a release at 1000, a duration of 300 and the time
    // 1100, 200 seconds remain; at 1400 the result of -100 is raised to 0 and the button is ready.
    // Without settings the duration is 0.
    const int64_t seconds = std::max<int64_t>(0, alliance->ReleaseTime + duration - Foundation::Utility::GetServerTimeStamp());
    const bool ready = seconds < 1;
    if (ShowTimeText* countDown = InvitationCountDown.Get()) {
        countDown->GetNode()->SetActive(!ready);
        if (!ready) {
            engine::Ref<AllianceView> self(this);
            countDown->SetTime(
                seconds, true,
                [self] {
                    // When the countdown ends, a full redraw computes the remaining time again,
                    // which hides the counter and enables the button. The Ref covers a countdown
                    // that outlives the view.
                    if (AllianceView* view = self.Get()) view->RefreshView();
                },
                false);
        }
    }
    Utility::SetInteractable(InvitationButton, ready);
    Utility::SetActive(InvitationReady, ready);
}

// Kept apart from RefreshView so that the GVG info event can update the mark without redrawing the
// page.
void AllianceView::RefreshGvgRed() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    bool shown = false;
    if (user && alliance)
        shown =
            (_page != AllianceViewPageType::GvgPanel && alliance->GetGvgNormalRed(Foundation::Utility::GetServerTimeStamp(), user->GvgEnergy, user->Id)) ||
            alliance->CanCollectGvgTreasureChest();
    Utility::SetActive(GvgRedMark, shown);
}

// One waiting item is enough, whichever of the three sources it comes from: 0 + 0 + 1 lights the
// mark.
void AllianceView::RefreshMissionRed() {
    const int32_t count = AllianceMissionMainView::ActivityRedNum() + AllianceMissionMainView::TaskRedNum() +
                          AllianceMissionMainView::BoxRedNum();
    Utility::SetActive(MissionRedMark, count > 0);
}

void AllianceView::RefreshChat() {
    engine::Node* panel = ChatPanel.Get();
    // This runs on every data change, so it leaves early when the current page shows no chat.
    if (!panel || !panel->ActiveSelf()) return;
    const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance;
    // Either the wait panel or the message list is visible, never both. GetMessage tells whether
    // messages have been received, so an empty chat that has been received shows an empty list.
    const bool arrived = chat && chat->GetMessage;
    Utility::SetActive(ChatWaitPanel, !arrived);
    Utility::SetActive(ChatItemParent, arrived);
    if (!arrived) return;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    const std::string position = user && alliance ? alliance->GetMemberPos(user->Id) : std::string();
    const ChatData::ChatList messages = chat->GetFilterMessages(
        GdsEnumChatChannel::Alliance, user ? user->BlockPlayers : std::nullopt, ChatPreviewCount, position);
    RefreshItemList<SmallChatItemCard, std::shared_ptr<ChatInfo>>(
        _chatItems, &messages, ChatItemTemplate.Get(), &SmallChatItemCard::ProcessItemCard, ChatItemParent.Get());
}

// Chooses the confirmation by position and member count: position 0 alone is asked about
// disbanding, position 0 among 5 about handing over the leadership, and position 3 among 5 about
// leaving. It is static and reads the mirrors itself, so the members panel can hold it as a
// callback without a view pointer.
void AllianceView::Leave() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    auto info = std::make_shared<InfoList>();
    info->BtnCallBack = &AllianceView::SendLeave;
    info->ClickTrueBtnIsClose = true;
    const std::shared_ptr<MemberData>* member = user && alliance ? alliance->AllianceMemberData.get(user->Id) : nullptr;
    const std::optional<int32_t> position =
        member && *member ? base::TryParseInt32((*member)->PlayerPosId) : std::nullopt;
    const int32_t count = alliance ? alliance->CurrentMemberNum : 0;
    const char* title = nullptr;
    const char* text = nullptr;
    const char* button = nullptr;
    if (position && *position == 0 && count == 1) {
        title = "ui_disband_alliance";
        text = "ui_disband_alliance_confirm_info";
        button = "ui_disband_alliance_confirm_button";
    } else if (position && *position == 0 && count >= 2) {
        title = "ui_leave_alliance";
        text = "ui_transfer_leadership_confirm_info";
        button = "ui_transfer_leadership_confirm_button";
    } else if (position && *position >= 1 && count >= 2) {
        title = "ui_leave_alliance";
        text = "ui_leave_alliance_confirm_info";
        button = "ui_transfer_leadership_confirm_button";
    }
    // The three keys are set together, so testing the title covers them all. In any other case the
    // popup keeps the default texts of its info object.
    if (title) {
        info->Title = I18N::GetString(title);
        info->Description = I18N::GetString(text);
        info->ConfirmText = I18N::GetString(button);
    }
    ViewHelper::ShowAllianceErrorPopUpView(std::move(info));
}

// Does not wait for the server's answer: the create screen opens right after the command is sent
// and asks for the previous screen to be popped.
void AllianceView::SendLeave() {
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<UserAllianceLeaveCommand>(Foundation::Utility::GetServerTimeStamp(), user)->Execute();
    ShowUi(CreateViewName, {}, true);
}

void AllianceView::OnPushAlliance(bool kicked) {
    if (!kicked) {
        RefreshView();
        return;
    }
    // After being kicked out there is no alliance page to redraw, so the player gets a notice and
    // the create screen in place of the hall.
    ViewHelper::ShowCommonDialogue(I18N::GetString("error_popup_title"), I18N::GetString("already_kicked_out_info"),
                                   I18N::GetString("common_dialogue_button"), std::nullopt, false);
    ShowUi(CreateViewName, {}, true);
}

void AllianceView::SearchClick() {
    StartupHooks::PlayBaseSound("NormalButtonClick");
    ShowUi(SearchViewName);
}

void AllianceView::AnnouncementClick() {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    // Passes a std::string even without an alliance, so the std::any holds the same type as in
    // LoadingFinished.
    ShowUi(AnnouncementViewName, alliance ? alliance->AllianceStatement : std::string());
}

void AllianceView::ChatClick() {
    const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance;
    // Clicks are ignored until the messages have arrived.
    if (!chat || !chat->GetMessage) return;
    std::make_shared<ChangeChatChannelCommand>(Foundation::Utility::GetServerTimeStamp(), chat, GdsEnumChatChannel::Alliance)->Execute();
    CloseMethod();
    // The hall has closed itself by now, so the close action captures nothing and opens it anew,
    // on the members page.
    ShowUi(ChatViewName, GdsEnumChatChannel::Alliance, false, [] {
        ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::ShowView, AllianceViewPageType::MembersPanel);
    });
}

void AllianceView::InvitationClick() {
    // The conversion to the base pointer matters: std::any remembers the exact type, so a reader
    // asking for shared_ptr<UiViewParam> would not find a pointer to the derived class.
    ShowUi(InvitationViewName, std::shared_ptr<UiViewParam>(std::make_shared<PublishingInformationEditingIps>(
                                   GdsEnumChatChannel::Kingdom, std::string())));
}

void AllianceView::AfterBaseOnEnable() {
    for (size_t i = 0; i < TabButtons.size(); ++i)
        _buttonTokens.emplace_back(TabButtons[i], Utility::AddButtonClickListener(TabButtons[i], [this, i] {
                                       // The index is captured by value, since the loop variable
                                       // has changed or gone by the time of a click.
                                       SelectPage(static_cast<int32_t>(i));
                                   }));
    // Pairs each button with its handler so that one loop registers them. The table is local,
    // which is why the lambda copies the member pointer.
    const std::pair<engine::Ref<engine::Button>*, void (AllianceView::*)()> buttons[] = {
        {&SearchButton, &AllianceView::SearchClick},
        {&AnnouncementButton, &AllianceView::AnnouncementClick},
        {&ChatButton, &AllianceView::ChatClick},
        {&InvitationButton, &AllianceView::InvitationClick}};
    for (const auto& [button, click] : buttons)
        _buttonTokens.emplace_back(*button,
                                   Utility::AddButtonClickListener(*button, [this, click] { (this->*click)(); }));
    _subscriptions.push_back(Hold(L::AllianceViewLoadingEvent, [this] { LoadingFinished(); }));
    _subscriptions.push_back(Hold(L::ShowAllianceFailEvent, [this](const std::string&) { LoadingFailed(); }));
    _subscriptions.push_back(Hold(L::PushAllianceEvent, [this](bool kicked) { OnPushAlliance(kicked); }));
    _subscriptions.push_back(Hold(AnyDataChangeListener::AnyDataChangeEvent,
                                  [this](UserDataChangeTypeEnum, const CommandChangeInfo&) { RefreshChat(); }));
    _subscriptions.push_back(Hold(L::PublishingInformationSuccessEvent, [this] { RefreshView(); }));
    _subscriptions.push_back(Hold(ModelViewRespondListener::GetGvgInfoEvent, [this] { RefreshGvgRed(); }));
    _subscriptions.push_back(
        Hold(AllianceMissionActivityView::AllianceMissionActivityRedRefresh, [this] { RefreshMissionRed(); }));
    _subscriptions.push_back(
        Hold(AllianceMissionTaskView::AllianceMissionTaskRefreshRed, [this] { RefreshMissionRed(); }));
}

void AllianceView::BeforeBaseOnDisable() {
    // Each token is kept beside its button because removal needs both.
    for (auto& [button, token] : _buttonTokens) Utility::RemoveButtonClickListener(button, token);
    _buttonTokens.clear();
    _subscriptions.clear();
    // With the subscriptions gone, no loading event can reach this view any more, so a mask it
    // still has up must be lowered here.
    if (_waiting) ViewHelper::ShowCommonMask(false);
    _waiting = false;
}

void AllianceView::RegisterType() {
    using engine::AddField;
    using V = AllianceView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "TabButtons", &V::TabButtons);
    AddField(type, "TabNormalColor", &V::TabNormalColor);
    AddField(type, "TabSelectColor", &V::TabSelectColor);
    AddField(type, "MembersPanel", &V::MembersPanel);
    AddField(type, "TitanPanel", &V::TitanPanel);
    AddField(type, "GvePanel", &V::GvePanel);
    AddField(type, "GvgPanel", &V::GvgPanel);
    AddField(type, "MissionPanel", &V::MissionPanel);
    AddField(type, "AnnouncementButton", &V::AnnouncementButton);
    AddField(type, "SearchButton", &V::SearchButton);
    AddField(type, "ChatButton", &V::ChatButton);
    AddField(type, "InvitationButton", &V::InvitationButton);
    AddField(type, "InvitationCountDown", &V::InvitationCountDown);
    AddField(type, "InvitationReady", &V::InvitationReady);
    AddField(type, "TitanEnergy", &V::TitanEnergy);
    AddField(type, "GveEnergy", &V::GveEnergy);
    AddField(type, "GvgEnergy", &V::GvgEnergy);
    AddField(type, "GveRedPoint", &V::GveRedPoint);
    AddField(type, "GvgRedMark", &V::GvgRedMark);
    AddField(type, "MissionRedMark", &V::MissionRedMark);
    AddField(type, "ChatPanel", &V::ChatPanel);
    AddField(type, "ChatItemParent", &V::ChatItemParent);
    AddField(type, "ChatItemTemplate", &V::ChatItemTemplate);
    AddField(type, "ChatWaitPanel", &V::ChatWaitPanel);
}
