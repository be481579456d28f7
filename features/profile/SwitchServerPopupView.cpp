/*
 * Shows the servers the player can move to and carries out the move. The model view turns two
 * tables of the user data into one flat row list, a title followed by its servers for each of two
 * groups, and rebuilds it when GetOwnPlayersCommand is answered. The pop-up feeds these rows to a
 * loop list, which asks for them by index through OnGetItemByIndex. A click on a server row asks
 * for confirmation and sends SwitchServerCommand; the success event then makes the pop-up reload
 * the game. CountList and PlayerServerData must agree, as titles are found from the counts and
 * contents from the rows.
 */
#include "features/profile/SwitchServerPopupView.h"

#include <algorithm>
#include <memory>
#include <set>

#include "base/CompositeFormat.h"
#include "base/DateTime.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/SwitchServerCommands.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

const std::shared_ptr<UserData>& User() { return UserDataUpdateManager::UserDataInstance; }

// Without user data no server counts as the current one.
bool IsCurrentServer(const std::string& serverId) {
    const auto& user = User();
    return user && user->KingdomId == serverId;
}

void CurrentServerTip() {
    CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_switch_server_current"), false);
}

}  // namespace

// --- model view -----------------------------------------------------------------------------------------

bool SwitchServerPopupModelView::DataReady() const {
    // The rows are built from the keys of KingdomProtectTime, so there is nothing to draw while it
    // is empty.
    const auto& user = User();
    return user && !user->KingdomProtectTime.empty();
}

void SwitchServerPopupModelView::UpdateInternalData() {
    // Example: the protect table has s1, s2 and s3, and only s2 has a player record. CountList
    // becomes {1, 2} and the rows are title 1, s2, title 2, then s1 and s3 with the later protect
    // time first.
    CountList = {0, 0};
    PlayerServerData.clear();
    _playerOwnServerData.clear();
    _playerServerData.clear();
    const auto& user = User();
    if (user) {
        // The protect table decides which servers appear; a player record for a server outside it
        // gets no row.
        for (const auto& [id, time] : user->KingdomProtectTime) {
            if (user->SwitchServerData.contains(id)) {
                _playerOwnServerData.push_back(id);
                ++CountList[0];
            } else {
                _playerServerData.push_back(id);
                ++CountList[1];
            }
        }
        // Latest login first. The lookups cannot come back null, because only ids found in
        // SwitchServerData were put in this group.
        std::stable_sort(_playerOwnServerData.begin(), _playerOwnServerData.end(),
                         [&](const std::string& a, const std::string& b) {
                             return user->SwitchServerData.get(a)->LoginTime > user->SwitchServerData.get(b)->LoginTime;
                         });
        std::stable_sort(_playerServerData.begin(), _playerServerData.end(),
                         [&](const std::string& a, const std::string& b) {
                             return *user->KingdomProtectTime.get(a) > *user->KingdomProtectTime.get(b);
                         });
    }
    // Both titles are added even when their group is empty, which matches the one title per group
    // that the pop-up counts.
    PlayerServerData.push_back({std::string(), "1", false});
    for (const std::string& id : _playerOwnServerData) PlayerServerData.push_back({id, std::string(), true});
    PlayerServerData.push_back({std::string(), "2", false});
    for (const std::string& id : _playerServerData) PlayerServerData.push_back({id, std::string(), false});
    ModelViewBase::UpdateInternalData();
}

void SwitchServerPopupModelView::Activate() {
    ModelViewBase::Activate();
    // A token of 0 means not subscribed, so activating twice adds one handler. The handler holds a
    // plain pointer to this object, so Deactivate has to remove it before the object goes away.
    if (_successToken == 0)
        _successToken = AbstractCommand::ExecuteSuccessEvent.Add(
            [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& data) {
                CommandExecuteSuccess(command, kind, data);
            });
}

void SwitchServerPopupModelView::Deactivate() {
    AbstractCommand::ExecuteSuccessEvent.Remove(_successToken);
    // Back to 0 so that the next Activate subscribes again.
    _successToken = 0;
    ModelViewBase::Deactivate();
}

void SwitchServerPopupModelView::CommandExecuteSuccess(AbstractCommand& command,
                                                       AbstractCommand::CommandExecuteEnum kind,
                                                       const CommandChangeInfo& /*data*/) {
    // The event is raised for other commands and stages too; only the response to the player list
    // request changes what is shown here.
    if (kind == AbstractCommand::CommandExecuteEnum::Response && command.Name() == GetOwnPlayersCommand::WireName)
        InvokeDataChangeEvent();
}

// --- rows -----------------------------------------------------------------------------------------------

void SwitchServerItemNameView::Init(const std::string& kind) {
    // The kinds are those UpdateInternalData writes into the title rows. Any other value leaves
    // the text as it was.
    if (kind == "1")
        PlinthUtils::Utility::SetTextContent(NameText, I18N::GetString("ui_recent_login_server"));
    else if (kind == "2")
        PlinthUtils::Utility::SetTextContent(NameText, I18N::GetString("ui_server_list"));
}

void SwitchServerItemNameView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("SwitchServerItemNameView")) return;
    auto& type = registry.Register<SwitchServerItemNameView>("SwitchServerItemNameView", engine::PhaseNone);
    engine::AddField(type, "NameText", &SwitchServerItemNameView::NameText);
}

namespace {
// The servers reported as missing from the kingdom table. Main thread only.
std::set<std::string>& LoggedMissingServers() {
    static std::set<std::string> logged;
    return logged;
}
}  // namespace

// After a reset, each missing server can be reported once more.
void SwitchServerItemView::ResetStaticFields() { LoggedMissingServers().clear(); }

std::string SwitchServerItemView::ServerName(const std::string& serverId) {
    // Gives the translated display name, or the id itself when the table has no entry, so a row
    // still has something to show.
    if (const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, serverId))
        return I18N::GetString(kingdom->DisplayName);
    // A server is reported once however often its row is drawn.
    if (LoggedMissingServers().insert(serverId).second)
        engine::Log::Warning("SwitchServerItemView: the kingdom table has no server " + serverId +
                             "; its id stands for its name");
    return serverId;
}

void SwitchServerItemView::Init(const std::string& serverId, bool hasPlayer) {
    using PlinthUtils::Utility;
    // Kept for later: the marker, the click and the confirmation all work from this id.
    _kingdomId = serverId;
    // List items are used again for other servers, so markers left from the previous one are
    // hidden before at most one is shown.
    for (const engine::NodeRef& marker : TipNode) Utility::SetNodeShow(marker, false);
    Utility::SetNodeShow(PlayerInfoContent, hasPlayer);
    const auto& user = User();
    const ::SwitchServerData* record = hasPlayer && user ? user->SwitchServerData.get(serverId) : nullptr;
    // Servers without a player record show just their name and a protection marker.
    if (!record) {
        Utility::SetTextContent(KingdomNameText, ServerName(serverId));
        ShowProtectionMarker();
        return;
    }
    // The record may name a different kingdom from the key it is stored under; its own id is used
    // unless it is empty.
    Utility::SetTextContent(KingdomNameText, ServerName(record->KingdomId.empty() ? serverId : record->KingdomId));
    // The date is formatted without a time zone, so the offset is added to the seconds beforehand.
    // With LoginTime 1000 and an offset of 3600, the text is made from 4600 and reads 1970/01/01
    // 01:16:40.
    const int64_t local = record->LoginTime + Foundation::Utility::Clock()->UtcOffsetSeconds();
    Utility::SetTextContent(PlayerLoginTime,
                            base::Format("{0:yyyy/MM/dd HH:mm:ss}", base::DateTime::FromUnixSeconds(local)));
    // For the server being played, level and name come from the live user data and not from the
    // stored record. It gets marker 0 and returns before a protection marker could be added.
    if (IsCurrentServer(serverId)) {
        if (!TipNode.empty()) Utility::SetNodeShow(TipNode[0], true);
        Utility::SetTextContent(PlayerLevelText, I18N::GetString("hero_level_n", {user->Level}));
        Utility::SetTextContent(PlayerNameText, user->Nickname);
        return;
    }
    Utility::SetTextContent(PlayerLevelText, I18N::GetString("hero_level_n", {record->Level}));
    Utility::SetTextContent(PlayerNameText, record->Name);
    ShowProtectionMarker();
}

// Shows marker 1 once the protect time has passed, otherwise marker 2. With the time at 600, a
// protect time of 500 gives marker 1 and 700 gives marker 2. An equal time, or a server without an
// entry, also gives marker 2.
void SwitchServerItemView::ShowProtectionMarker() {
    const auto& user = User();
    const int64_t* protect = user ? user->KingdomProtectTime.get(_kingdomId) : nullptr;
    const bool passed = protect && *protect < UserDataUpdateManager::Time;
    const size_t shown = passed ? 1 : 2;
    // A layout with fewer markers simply shows none.
    if (shown < TipNode.size()) PlinthUtils::Utility::SetNodeShow(TipNode[shown], true);
}

void SwitchServerItemView::SelectButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    if (IsCurrentServer(_kingdomId)) {
        CurrentServerTip();
        return;
    }
    // The dialogue can outlive the row, so the confirm callback looks the row up again and does
    // nothing if it is gone.
    const engine::Ref<SwitchServerItemView> self(this);
    ViewHelper::ShowCommonDialogue(I18N::GetString("common_dialogue_title"),
                                   I18N::GetString("ui_switch_server_confirm", {ServerName(_kingdomId)}),
                                   I18N::GetString("ui_cancel"), I18N::GetString("ui_confirm"), true, nullptr, [self] {
                                       if (SwitchServerItemView* row = self.Get()) row->Confirm();
                                   });
}

void SwitchServerItemView::Confirm() {
    // Checked again because the user data may have changed while the dialogue was open. The row
    // may also have been given another server by then, and the id read here is the one it holds
    // now.
    if (IsCurrentServer(_kingdomId)) {
        CurrentServerTip();
        return;
    }
    std::make_shared<SwitchServerCommand>(UserDataUpdateManager::Time, User(), _kingdomId)->Execute();
    ViewHelper::ShowCommonMask(true);
}

void SwitchServerItemView::OnEnable() {
    // The listener holds a plain pointer to this row. OnDisable removes it, which also keeps a row
    // that is enabled again from reacting twice to one click.
    PlinthUtils::Utility::AddButtonClickListener(SelectButton, [this] { SelectButtonClick(); });
}

void SwitchServerItemView::OnDisable() {
    if (engine::Button* button = SelectButton.Get()) button->onClick.RemoveAllListeners();
}

void SwitchServerItemView::RegisterType() {
    using T = SwitchServerItemView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("SwitchServerItemView")) return;
    auto& type = registry.Register<T>("SwitchServerItemView", engine::PhaseNone);
    engine::AddField(type, "KingdomNameText", &T::KingdomNameText);
    engine::AddField(type, "PlayerInfoContent", &T::PlayerInfoContent);
    engine::AddField(type, "PlayerLevelText", &T::PlayerLevelText);
    engine::AddField(type, "PlayerNameText", &T::PlayerNameText);
    engine::AddField(type, "PlayerLoginTime", &T::PlayerLoginTime);
    engine::AddField(type, "SelectButton", &T::SelectButton);
    engine::AddField(type, "TipNode", &T::TipNode);
}

// --- pop-up ---------------------------------------------------------------------------------------------

void SwitchServerPopupView::SetData(const std::any& param) {
    // The mask stays up until Refresh runs, so it covers the wait for the server's answer.
    PlinthUtils::Utility::SetNodeShow(WaitMask, true);
    const bool* held = std::any_cast<bool>(&param);
    // The pointer form of any_cast gives null for another type instead of throwing. Only a
    // parameter that is a bool and false sends the request; true, or anything else, relies on the
    // data already held.
    if (held && !*held) std::make_shared<GetOwnPlayersCommand>(UserDataUpdateManager::Time, User())->Execute();
    ModelView().SetData();
}

void SwitchServerPopupView::Refresh() {
    PlinthUtils::Utility::SetNodeShow(WaitMask, false);
    const SwitchServerPopupModelView& model = ModelView();
    // The group sizes are copied here so that OnGetItemByIndex finds the titles from the same
    // counts the total was made of.
    _rowGroups.assign(model.CountList.begin(), model.CountList.end());
    int total = 0;
    // One title plus its servers per group: counts {1, 2} give (1 + 1) + (1 + 2) = 5, the length
    // of PlayerServerData.
    for (int32_t children : _rowGroups) total += 1 + children;
    engine::LoopListView* list = ListView.Get();
    if (!list) return;
    // The list takes its item callback once, at the first drawing. Later refreshes change the
    // count and redraw the visible items, since the callback reads the current rows each time.
    if (!list->ListViewInited()) {
        const engine::Ref<SwitchServerPopupView> self(this);
        list->InitListView(total, [self](engine::LoopListView& view, int index) -> engine::Node* {
            SwitchServerPopupView* popup = self.Get();
            return popup ? popup->OnGetItemByIndex(view, index) : nullptr;
        });
    } else {
        list->SetListItemCount(total, false);
        list->RefreshAllShownItem();
    }
}

// Builds the item for one row; null for an index outside the row list or when the list gives no
// item.
engine::Node* SwitchServerPopupView::OnGetItemByIndex(engine::LoopListView& listView, int index) {
    const std::vector<SwitchServerRow>& rows = ModelView().PlayerServerData;
    if (index < 0 || index >= static_cast<int>(rows.size())) return nullptr;
    const SwitchServerRow& row = rows[static_cast<size_t>(index)];
    int start = 0;
    bool title = false;
    // Walks the index at which each group starts. With counts {1, 2} the starts are 0 and 2, so
    // rows 0 and 2 are titles and rows 1, 3 and 4 are servers. Without the 1 for the title, later
    // groups would start too early.
    for (int32_t children : _rowGroups) {
        if (index == start) title = true;
        start += 1 + children;
    }
    engine::Node* item = listView.NewListViewItem(title ? "ServerTitleTip" : "ServerItem");
    if (!item) return nullptr;
    // Titles and servers differ in height, so the size is set for each item handed out.
    item->Rect().sizeDelta.y = title ? TitleHeight : ServerHeight;
    if (title) {
        if (auto* name = item->GetComponent<SwitchServerItemNameView>()) name->Init(row.TitleKind);
    } else if (auto* server = item->GetComponent<SwitchServerItemView>()) {
        server->Init(row.ServerId, row.HasPlayer);
    }
    return item;
}

// Another server means other player data, so the game is reloaded and the open screens are not
// patched up.
void SwitchServerPopupView::ChangeKingDomSuccess() { StartupHooks::Reload(); }

void SwitchServerPopupView::BeforeBaseOnEnable() {
    // As in the model view, a token of 0 means not subscribed, so enabling twice does not lead to
    // two reloads. The handler's plain pointer is valid because AfterBaseOnDisable removes it.
    if (_switchToken == 0)
        _switchToken = ViewRespondListener::SwitchServerSuccessEvent.Add([this] { ChangeKingDomSuccess(); });
}

void SwitchServerPopupView::AfterBaseOnDisable() {
    ViewRespondListener::SwitchServerSuccessEvent.Remove(_switchToken);
    _switchToken = 0;
}

void SwitchServerPopupView::Register() {
    auto& type = RegisterScreenType<SwitchServerPopupView>(Name);
    engine::AddField(type, "ListView", &SwitchServerPopupView::ListView);
    engine::AddField(type, "WaitMask", &SwitchServerPopupView::WaitMask);
    // The list items are looked up by these two component types, so they are registered together
    // with the pop-up that needs them.
    SwitchServerItemNameView::RegisterType();
    SwitchServerItemView::RegisterType();
}
