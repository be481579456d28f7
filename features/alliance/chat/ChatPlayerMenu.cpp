/*
 * Carries out what a player can do about a chat sender: open the profile card, block, unblock,
 * copy a message or report it. The float menu starts from one ChatInfo and leads to a confirmation
 * dialogue or the report popup, and the popup can open a chooser that hands another message of the
 * same sender back through a callback. The blocked list loads one profile after another in a
 * routine that waits on a flag cleared by the answer or the refusal. Changes go out as commands
 * built on the current ChatData and UserData, and callbacks that may outlive their view hold an
 * engine::Ref and check it before use.
 */
#include "features/alliance/chat/ChatPlayerMenu.h"

#include <algorithm>
#include <string>

#include "features/alliance/chat/ChatCommands.h"
#include "features/alliance/chat/ChatData.h"
#include "features/alliance/chat/ChatShareCards.h"
#include "features/alliance/commands/UserAllianceCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "player/PlayerEnums.h"
#include "player/UserData.h"
#include "player/records/PlayerInfoRecords.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FixedNativeBugToggle.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/PlayerAvatarUi.h"

using PlinthUtils::Utility;
using L = ViewRespondListener;

namespace {

// The section belongs to the settings and is only borrowed here. It is null when the settings or
// their Chat section are missing, and callers then fall back to a limit of 0.
const Chat* ChatSection() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting ? setting->Chat.get() : nullptr;
}

using ButtonList = std::vector<std::pair<engine::Ref<engine::Button>, EventToken>>;

// Skips an unset button, so the list holds only pairs with a listener to remove. Nothing here
// prevents binding twice: each round of Bind in an enable needs the matching Unbind in the
// disable.
void Bind(ButtonList& list, const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (button) list.emplace_back(button, Utility::AddButtonClickListener(button, std::move(action)));
}

void Unbind(ButtonList& list) {
    for (auto& [button, token] : list) Utility::RemoveButtonClickListener(button, token);
    // Clearing the list makes a second Unbind do nothing and lets the next enable start afresh.
    list.clear();
}

void ShowButton(const engine::Ref<engine::Button>& button, bool show) {
    if (engine::Button* b = button.Get()) b->GetNode()->SetActive(show);
}

std::string L10n(const char* key) { return I18N::GetString(key); }

// Blocks or unblocks on the chat server and at once in the player state.
void ChangeBlock(const std::string& playerId, const std::string& nickName, bool block) {
    const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // Both mirrors are needed before anything is sent, so that a block never goes to only one of
    // the two commands.
    if (!chat || !user) return;
    std::make_shared<ChatBlockCommand>(Foundation::Utility::GetServerTimeStamp(), chat, playerId, nickName, block)->Execute();
    std::make_shared<ChatBlockAutoCommand>(Foundation::Utility::GetServerTimeStamp(), user, playerId, nickName, block)->Execute();
}

// Returns a pointer into the current mirror's map, not a copy. Use it within the same call: the
// mirror is replaced at login and its lists change as messages arrive. Null means there is no
// mirror or no list for the message's channel.
const ChatData::ChatList* ChannelList(const ChatInfo& chatInfo) {
    const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance;
    if (!chat) return nullptr;
    const auto found = chat->ChatMessageDictionary.find(chatInfo.ChannelType());
    return found != chat->ChatMessageDictionary.end() ? &found->second : nullptr;
}

}  // namespace

// ---- ChatPlayerInfoFloatView ----------------------------------------------------------------------------------

void ChatPlayerInfoFloatView::SetData(const std::shared_ptr<ChatInfo>& chatInfoInfo) {
    _chatInfoInfo = chatInfoInfo;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // Blocking and reporting are offered only for somebody else's message. Without a message both
    // buttons are hidden; with a message but no user data the sender counts as somebody else.
    const bool other = chatInfoInfo && !(user && chatInfoInfo->PlayerId == user->Id);
    ShowButton(BlockedButton, other);
    ShowButton(ReportButton, other);
}

void ChatPlayerInfoFloatView::HideMenu() {
    // When the node also carries a FloatView, that view does the hiding; otherwise the node is
    // simply switched off.
    if (FloatView* view = GetNode()->GetComponent<FloatView>())
        view->Hide();
    else
        GetNode()->SetActive(false);
}

void ChatPlayerInfoFloatView::PlayerInfoButtonClick() {
    if (_chatInfoInfo) ShowChatSenderCard(*_chatInfoInfo);
    HideMenu();
}

void ChatPlayerInfoFloatView::BlockedButtonClick() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const Chat* section = ChatSection();
    const size_t blocked = user && user->BlockPlayers ? user->BlockPlayers->size() : 0;
    // A missing section or a negative setting gives a capacity of 0, which leads to the notice
    // that the list is full. The clamp comes before the cast because a negative number would turn
    // into a huge unsigned one.
    const size_t capacity = section ? static_cast<size_t>(std::max(0, section->BlockCapacity)) : 0;
    HideMenu();
    // With a capacity of 50, a player with 49 blocked senders gets the confirmation and one with
    // 50 gets the notice. The count is taken at the press, not when the dialogue is confirmed.
    if (blocked < capacity) {
        ViewHelper::ShowCommonDialogue(L10n("ui_block_player"), L10n("ui_block_player_info"), L10n("ui_confirm"),
                                       L10n("ui_cancel"), true, [self = engine::Ref<ChatPlayerInfoFloatView>(this)] {
                                           // The menu is already hidden when the answer comes, so
                                           // it is reached through a reference that may have
                                           // become empty; in that case nothing is blocked.
                                           if (ChatPlayerInfoFloatView* menu = self.Get()) menu->BlockedPlayer();
                                       });
        return;
    }
    ViewHelper::ShowCommonDialogue(L10n("ui_unblock_player"), L10n("ui_blocked_players_full_info"), L10n("ui_confirm"),
                                   std::nullopt, false);
}

// Runs after the confirmation and acts on the message the menu holds by then. The nickname goes
// along with the id because the blocked list falls back on a stored nickname when a profile cannot
// be loaded.
void ChatPlayerInfoFloatView::BlockedPlayer() {
    if (_chatInfoInfo) ChangeBlock(_chatInfoInfo->PlayerId, _chatInfoInfo->NickName, true);
}

void ChatPlayerInfoFloatView::ReportButtonClick() {
    // The message travels as a shared_ptr<ChatInfo>, the exact type that ReportPopupView::SetData
    // unpacks; another type would be ignored there.
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(ReportViewName, _chatInfoInfo);
    HideMenu();
}

void ChatPlayerInfoFloatView::CopyButtonClick() {
    CommonNoticeTip::ShowNoticeTipAction.Invoke(L10n("ui_copy_message_success"), false);
    HideMenu();
    if (_chatInfoInfo) PlatformAsync::CopyTextToClipboard(_chatInfoInfo->Content);
}

void ChatPlayerInfoFloatView::OnEnable() {
    Bind(_buttons, PlayerInfoButton, [this] { PlayerInfoButtonClick(); });
    Bind(_buttons, BlockedButton, [this] { BlockedButtonClick(); });
    Bind(_buttons, ReportButton, [this] { ReportButtonClick(); });
    Bind(_buttons, CopyButton, [this] { CopyButtonClick(); });
}

void ChatPlayerInfoFloatView::OnDisable() { Unbind(_buttons); }

void ChatPlayerInfoFloatView::RegisterType() {
    using T = ChatPlayerInfoFloatView;
    // Null on a repeated registration, so the fields below are added once.
    engine::ComponentType* type = chat_rows::NewRowType<T>("ChatPlayerInfoFloatView");
    if (!type) return;
    engine::AddField(*type, "PlayerInfoButton", &T::PlayerInfoButton);
    engine::AddField(*type, "BlockedButton", &T::BlockedButton);
    engine::AddField(*type, "ReportButton", &T::ReportButton);
    engine::AddField(*type, "CopyButton", &T::CopyButton);
}

// ---- ChatBlockedItemView --------------------------------------------------------------------------------------

void ChatBlockedItemView::SetData(const std::string& playerId,
                                  const std::shared_ptr<ShowPlayerInfoReturnDataUserData>& playerData) {
    _playerId = playerId;
    _playerData = playerData;
    // A default record stands in when the profile is missing, so the row overwrites the avatar and
    // name of whoever it showed before. It is declared outside the conditional because info is a
    // reference and needs it alive until the end of the method.
    const PlayerInfoUserData empty;
    const PlayerInfoUserData& info = playerData && playerData->PlayerInfo ? *playerData->PlayerInfo : empty;
    if (::PlayerAvatarUi* avatar = PlayerAvatarUi.Get()) avatar->SetPlayerAvatarData(info.Avatar, info.Lv);
    Utility::SetTextContent(NameText, info.Name);
}

void ChatBlockedItemView::OnUnBlock() {
    ViewHelper::ShowCommonDialogue(
        L10n("ui_unblock_player"), L10n("ui_unblock_player_info"), L10n("ui_confirm"), L10n("ui_cancel"), true,
        [self = engine::Ref<ChatBlockedItemView>(this)] {
            // The row may be gone by the time the dialogue is answered, for instance when the list
            // was closed, and then nothing is unblocked.
            ChatBlockedItemView* row = self.Get();
            if (!row) return;
            const std::string name =
                row->_playerData && row->_playerData->PlayerInfo ? row->_playerData->PlayerInfo->Name : std::string();
            // The change is sent before the node is destroyed, since the id is read from the row.
            ChangeBlock(row->_playerId, name, false);
            // ChatBlockedItem names the node to remove when the template sets it; otherwise the
            // component's own node goes. The row disappears at once, without reloading the list.
            engine::Node* node = row->ChatBlockedItem ? row->ChatBlockedItem.Get() : row->GetNode();
            if (engine::Engine* engine = node->GetEngine()) engine->Destroy(node);
        });
}

void ChatBlockedItemView::OnEnable() {
    // The token guards against a second listener, which would open the dialogue twice on one
    // press.
    if (!_unlockToken) _unlockToken = Utility::AddButtonClickListener(UnLockButton, [this] { OnUnBlock(); });
}

void ChatBlockedItemView::OnDisable() {
    Utility::RemoveButtonClickListener(UnLockButton, _unlockToken);
    _unlockToken = 0;
}

void ChatBlockedItemView::RegisterType() {
    using T = ChatBlockedItemView;
    engine::ComponentType* type = chat_rows::NewRowType<T>("ChatBlockedItemView");
    if (!type) return;
    engine::AddField(*type, "NameText", &T::NameText);
    engine::AddField(*type, "UnLockButton", &T::UnLockButton);
    engine::AddField(*type, "PlayerAvatarUi", &T::PlayerAvatarUi);
    engine::AddField(*type, "ChatBlockedItem", &T::ChatBlockedItem);
}

// ---- ChatBlockedView ------------------------------------------------------------------------------------------

engine::Routine ChatBlockedView::RefreshContent() {
    _playerItemList.clear();
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->BlockPlayers || user->BlockPlayers->empty()) co_return;
    Utility::SetActive(WaitForLoad, true);
    // A copy: the list may change while the profiles load.
    const Dict<std::string> blocked = *user->BlockPlayers;
    for (const auto& [playerId, nickName] : blocked) {
        // The flag is raised and the slot emptied before the command goes out, so that an answer
        // arriving during Execute is not overwritten and the loop below ends at once.
        _waitFinishGetInfo = true;
        _waitingFor = playerId;
        _playerData = nullptr;
        std::make_shared<UserShowPlayerCommand>(Foundation::Utility::GetServerTimeStamp(), user, playerId, std::string(), GdsEnumSpecialTeamType::None,
                                                std::string())
            ->Execute();
        while (_waitFinishGetInfo) co_await engine::NextFrame();
        if (!_playerData) {
            // Refused: the stored nickname with the placeholder avatar.
            _playerData = std::make_shared<ShowPlayerInfoReturnDataUserData>();
            _playerData->PlayerInfo = std::make_shared<PlayerInfoUserData>();
            _playerData->PlayerInfo->Name = nickName;
        }
        // Entries follow the order of the copied list, each pairing the player id with the loaded
        // or substitute profile.
        _playerItemList.emplace_back(playerId, _playerData);
    }
    _waitingFor.clear();
    FinishLoadInfo();
}

// The answer is stored before the flag is lowered, since the routine takes a lowered flag with an
// empty slot for a refusal.
void ChatBlockedView::InitLoadingFinish(const std::shared_ptr<ShowPlayerInfoReturnDataUserData>& data) {
    _playerData = data;
    _waitFinishGetInfo = false;
}

// The waiting sign goes off only once the rows are filled.
void ChatBlockedView::FinishLoadInfo() {
    RefreshItemList<ChatBlockedItemView, PlayerItem>(_chatBlockedItemViews, &_playerItemList, itemTemplate.Get(),
                                                     &ChatBlockedView::ProcessPlayerInfo, content.Get());
    Utility::SetActive(WaitForLoad, false);
}

void ChatBlockedView::ProcessPlayerInfo(ChatBlockedItemView* chatBlockedItemView, const PlayerItem& item) {
    if (chatBlockedItemView) chatBlockedItemView->SetData(item.first, item.second);
}

void ChatBlockedView::CloseMethod() {
    StartupHooks::PlayCloseViewSound();
    if (UiManager* manager = UiManager::Instance()) manager->PopUi(ViewName(), ViewLayer(), true);
}

void ChatBlockedView::AfterBaseOnEnable() {
    // Clear drops every handler of this shared event, so that exactly one remains and an answer is
    // not taken twice.
    L::AllianceShowPlayerInfoEvent.Clear();
    L::AllianceShowPlayerInfoEvent.Add(
        [self = engine::Ref<ChatBlockedView>(this)](const std::shared_ptr<ShowPlayerInfoReturnDataUserData>& data) {
            if (ChatBlockedView* view = self.Get()) view->InitLoadingFinish(data);
        });
    // A refusal is recognised by the command's name, and only while a profile is awaited. It
    // leaves _playerData null, which makes RefreshContent use the stored nickname.
    _refused = AbstractCommand::ExecuteFailEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t) {
            if (_waitFinishGetInfo && command.Name() == std::string(UserShowPlayerCommand::WireName))
                _waitFinishGetInfo = false;
        });
    Utility::SetActive(WaitForLoad, false);
    // Started last: both handlers must be in place before the first request goes out, or its
    // answer could be missed and the routine would wait on.
    _loading = StartRoutine(RefreshContent());
}

void ChatBlockedView::BeforeBaseOnDisable() {
    // The routine is stopped before the flag is lowered; a routine still running would read the
    // lowered flag as an answer and go on to the next player.
    _loading.Stop();
    _refused.Reset();
    _waitFinishGetInfo = false;
    L::AllianceShowPlayerInfoEvent.Clear();
}

void ChatBlockedView::RegisterType() {
    using engine::AddField;
    using V = ChatBlockedView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "content", &V::content);
    AddField(type, "itemTemplate", &V::itemTemplate);
    AddField(type, "WaitForLoad", &V::WaitForLoad);
}

// ---- ReportPopupView ------------------------------------------------------------------------------------------

void ReportPopupView::SetData(const std::any& param) {
    // The cast succeeds only for exactly a shared_ptr<ChatInfo>. Anything else, or a null message,
    // leaves the popup with the message it had. The chooser's callback comes through here too, so
    // a newly chosen message redraws the row in the same way.
    const auto* message = std::any_cast<std::shared_ptr<ChatInfo>>(&param);
    if (!message || !*message) return;
    _chatInfo = *message;
    RefreshMessageItem();
}

void ReportPopupView::RefreshMessageItem() {
    // The leading :: is needed because the member of the same name hides the type inside this
    // class.
    if (::ChatMessageItem* item = ChatMessageItem.Get()) item->SetData(_chatInfo);
}

void ReportPopupView::OnChooseMessage() {
    if (!_chatInfo) return;
    // The chooser gets the current message as its starting choice and a callback that does nothing
    // if this popup is gone by the time it is called.
    ChatMessageChooseDialog::Param param{
        _chatInfo, [self = engine::Ref<ReportPopupView>(this)](const std::shared_ptr<ChatInfo>& chosen) {
            if (ReportPopupView* view = self.Get()) view->SetData(chosen);
        }};
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(ChooseViewName, param);
}

void ReportPopupView::OnConfirmButtonClick() {
    // The message, reason and context are gathered before closing, because they are read from this
    // view's field and toggles. The shared pointer keeps the message alive for the command.
    const std::shared_ptr<ChatInfo> reported = _chatInfo;
    const int32_t type = GetReportType();
    const Context context = GetReportContext();
    // The qualified name calls exactly the base class's close.
    UiViewComponent::CloseMethod();
    CommonNoticeTip::ShowNoticeTipAction.Invoke(L10n("report_success"), false);
    const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance;
    if (chat && reported)
        std::make_shared<ChatMessageReportCommand>(Foundation::Utility::GetServerTimeStamp(), chat, reported->Id, static_cast<GdsEnumReportType>(type),
                                                   context)
            ->Execute();
}

// The reason is the position of the first switched-on toggle among the group's children: off, off,
// on gives 2. The caller casts it to GdsEnumReportType, so the order of the children must follow
// the enum's values. Children without a toggle still take up a position, and 0 is the answer when
// none is on.
int32_t ReportPopupView::GetReportType() const {
    const engine::Node* group = ToggleGroup.Get();
    if (!group) return 0;
    for (int32_t i = 0; i < static_cast<int32_t>(group->ChildCount()); ++i) {
        const engine::Node* child = group->Child(static_cast<size_t>(i));
        const FixedNativeBugToggle* toggle = child ? child->GetComponent<FixedNativeBugToggle>() : nullptr;
        if (toggle && toggle->isOn()) return i;
    }
    return 0;
}

// Collects the messages around the reported one from its channel's held list, keyed by message id.
// The result is empty when there is no message, no list for the channel or nothing held.
ReportPopupView::Context ReportPopupView::GetReportContext() const {
    Context context;
    if (!_chatInfo) return context;
    const ChatData::ChatList* list = ChannelList(*_chatInfo);
    if (!list || list->empty()) return context;
    const auto found = std::find_if(list->begin(), list->end(), [&](const std::shared_ptr<ChatInfo>& held) {
        return held && held->Id == _chatInfo->Id;
    });
    const int64_t a = found == list->end() ? -1 : found - list->begin();
    const Chat* section = ChatSection();
    // Without settings the reach is 0, so a held message is sent with no neighbours.
    const int64_t n = section ? section->ReportContextCount : 0;
    const int64_t last = static_cast<int64_t>(list->size()) - 1;
    // The window is clipped at both ends of the list. With 10 held messages, the reported one at
    // index 8 and a reach of 5, it runs from 3 to 9, which makes 7 messages including the reported
    // one.
    for (int64_t i = std::max<int64_t>(0, a - n); i <= std::min(a + n, last); ++i) {
        const std::shared_ptr<ChatInfo>& message = (*list)[static_cast<size_t>(i)];
        // Empty entries are left out, and of messages sharing an id the first one in the window is
        // kept.
        if (!message || context.contains(message->Id)) continue;
        context.emplace(message->Id,
                        std::map<std::string, std::string>{{"id", message->Id},
                                                           {"talker_id", message->PlayerId},
                                                           {"content", message->GetProcessMessage(0)},
                                                           {"posted_time", std::to_string(message->PostTime)}});
    }
    return context;
}

void ReportPopupView::AfterBaseOnEnable() {
    Bind(_buttons, ChooseButton, [this] { OnChooseMessage(); });
    Bind(_buttons, ConfirmButton, [this] { OnConfirmButtonClick(); });
}

void ReportPopupView::BeforeBaseOnDisable() { Unbind(_buttons); }

void ReportPopupView::RegisterType() {
    using engine::AddField;
    using V = ReportPopupView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "ChooseButton", &V::ChooseButton);
    AddField(type, "ConfirmButton", &V::ConfirmButton);
    AddField(type, "ToggleGroup", &V::ToggleGroup);
    AddField(type, "ChatMessageItem", &V::ChatMessageItem);
}

// ---- MessageChooseItem ----------------------------------------------------------------------------------------

void MessageChooseItem::Init(MessageChooseItem* item, const std::shared_ptr<ChatInfo>& chatInfo) {
    if (item) item->SetData(chatInfo);
}

void MessageChooseItem::SetData(const std::shared_ptr<ChatInfo>& data) {
    _info = data;
    // RefreshMessage reads _info without a check, so it may be called only with a message set.
    if (data) RefreshMessage();
}

void MessageChooseItem::RefreshMessage() {
    const int64_t seconds = Foundation::Utility::GetServerTimeStamp() - _info->PostTime;
    // Up to 60 seconds reads as "now", and from 61 on the formatted age is shown. A post time
    // ahead of the server clock gives a negative age and also reads as "now".
    Utility::SetTextContent(
        SendTimeText, seconds < 61 ? L10n("ui_now") : Foundation::Utility::SecondsFormat(seconds, 1) + L10n("ui_ago"));
    engine::Text* text = Content.Get();
    if (!text) return;
    text->text = _info->GetProcessMessage(0);
    const engine::Vector2 size = FitText(*text);
    // The same outward sizing as in ChatMessageItem: the margins are added to the fitted text for
    // the bubble, and ItemBaseHeight on top of that for the row.
    if (engine::Node* bubble = ContentAdaption.Get()) {
        bubble->Rect().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x + ContentBaseWidth);
        bubble->Rect().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y + ContentBaseHeight);
    }
    SetRowHeight(size.y + ContentBaseHeight + ItemBaseHeight);
}

void MessageChooseItem::ToggleChange(bool isOpen) {
    // Switching off is ignored, so that clearing the other rows in ChoiceMessageItem cannot count
    // as another choice.
    if (!isOpen) return;
    if (ChatMessageChooseDialog* dialog = ChooseDialog.Get()) dialog->ChoiceMessageItem(this);
}

void MessageChooseItem::SetToggleFalse() {
    if (FixedNativeBugToggle* toggle = Toggle.Get()) toggle->set_isOn(false);
}

void MessageChooseItem::OnEnable() {
    // Binds only while no token is held, so a repeated enable does not report one toggle change
    // twice.
    if (FixedNativeBugToggle* toggle = Toggle.Get(); toggle && !_toggleToken)
        _toggleToken = toggle->onValueChanged.AddListener([this](bool on) { ToggleChange(on); });
}

void MessageChooseItem::OnDisable() {
    if (FixedNativeBugToggle* toggle = Toggle.Get()) toggle->onValueChanged.RemoveListener(_toggleToken);
    _toggleToken = 0;
}

void MessageChooseItem::RegisterType() {
    using T = MessageChooseItem;
    engine::ComponentType* type = chat_rows::NewRowType<T>("MessageChooseItem");
    if (!type) return;
    chat_rows::AddSizes<T>(*type);
    engine::AddField(*type, "SendTimeText", &T::SendTimeText);
    engine::AddField(*type, "Content", &T::Content);
    engine::AddField(*type, "ContentAdaption", &T::ContentAdaption);
    engine::AddField(*type, "Toggle", &T::Toggle);
    engine::AddField(*type, "ChooseDialog", &T::ChooseDialog);
}

// ---- ChatMessageChooseDialog ----------------------------------------------------------------------------------

void ChatMessageChooseDialog::SetData(const std::any& param) {
    // Only the exact Param pair is accepted, the type that OnChooseMessage builds; with anything
    // else the dialogue keeps its former content.
    const auto* pair = std::any_cast<Param>(&param);
    if (!pair) return;
    _chatInfoInfo = pair->first;
    _confirmCall = pair->second;
    RefreshContent();
}

void ChatMessageChooseDialog::RefreshContent() {
    // Lists the held messages from the same sender in the same channel as the starting message, in
    // held order. With no message or no channel list it stays empty, and the rows are refreshed
    // from an empty list.
    std::vector<std::shared_ptr<ChatInfo>> same;
    if (_chatInfoInfo)
        if (const ChatData::ChatList* list = ChannelList(*_chatInfoInfo))
            for (const auto& message : *list)
                if (message && message->PlayerId == _chatInfoInfo->PlayerId) same.push_back(message);
    // Rows are kept from one filling to the next, so the old marks are removed before the rows
    // receive other messages.
    for (const auto& row : _messageChooseItems)
        if (MessageChooseItem* item = row.Get()) item->SetToggleFalse();
    RefreshItemList<MessageChooseItem, std::shared_ptr<ChatInfo>>(
        _messageChooseItems, &same, MessageChooseItemTemplate.Get(),
        [this](MessageChooseItem* item, const std::shared_ptr<ChatInfo>& message) {
            if (!item) return;
            // Each row learns its dialogue here, because ToggleChange reports the choice through
            // this reference and does nothing while it is unset.
            item->ChooseDialog = this;
            MessageChooseItem::Init(item, message);
        },
        Content.Get());
}

void ChatMessageChooseDialog::ChoiceMessageItem(MessageChooseItem* item) {
    if (!item) return;
    // Replaces the starting message as the one to be confirmed, then switches off the other rows
    // so that a single choice stays marked.
    _chatInfoInfo = item->Info();
    for (const auto& row : _messageChooseItems)
        if (MessageChooseItem* other = row.Get(); other && other != item) other->SetToggleFalse();
}

void ChatMessageChooseDialog::OnConfirmButtonClick() {
    // Without a choice this passes back the message the dialogue was opened with, so confirming at
    // once changes nothing. The callback runs before the dialogue closes.
    if (_confirmCall) _confirmCall(_chatInfoInfo);
    CloseMethod();
}

void ChatMessageChooseDialog::AfterBaseOnEnable() {
    if (!_confirmToken)
        _confirmToken = Utility::AddButtonClickListener(ConfirmButton, [this] { OnConfirmButtonClick(); });
}

void ChatMessageChooseDialog::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(ConfirmButton, _confirmToken);
    _confirmToken = 0;
}

void ChatMessageChooseDialog::RegisterType() {
    using engine::AddField;
    using V = ChatMessageChooseDialog;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "MessageChooseItemTemplate", &V::MessageChooseItemTemplate);
    AddField(type, "Content", &V::Content);
    AddField(type, "ConfirmButton", &V::ConfirmButton);
}

// Makes the menu's components known to the engine. The row and menu components go through
// NewRowType, which skips a name already registered, and the three screens go through
// RegisterScreenType.
void RegisterChatPlayerMenu() {
    ChatPlayerInfoFloatView::RegisterType();
    ChatBlockedItemView::RegisterType();
    ChatBlockedView::RegisterType();
    ReportPopupView::RegisterType();
    MessageChooseItem::RegisterType();
    ChatMessageChooseDialog::RegisterType();
}
