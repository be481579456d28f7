/*
 * Keeps the chat strip in step with the chat, player and alliance mirrors held by
 * UserDataUpdateManager. Enabling fills the lines once; after that, successful commands refill
 * them when their name says that the messages or the filter may have changed. Taps run the other
 * way: the fold switch flips the panel and reports the new state through two commands, and the
 * view button opens the chat screen. The lines and the waiting look are refreshed by two separate
 * methods, neither of which calls the other.
 */
#include "features/hud/ChatHudView.h"

#include <memory>
#include <string>

#include "features/alliance/chat/ChatCommands.h"
#include "features/alliance/chat/ChatData.h"
#include "features/alliance/model/AllianceData.h"
#include "features/hud/SmallChatItemCard.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/UiEffectHelper.h"

namespace {

// The names are compared whole, so another command whose reply should refill the strip has to be
// added here.
bool IsRefillReply(std::string_view name) {
    return name == "read_chat" || name == "change_channel" || name == "change_chat_room" ||
           name == "change_block_player";
}

}  // namespace

bool ChatHudView::ChatUnlocked() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return false;
    const GdsSetting* setting = GdsManager::GdsSetting();
    // A missing setting, chat section or cost all end as null, which the next line counts as
    // unlocked; otherwise a Check result of 0 means the cost passes.
    const Cost* cost = setting && setting->Chat ? setting->Chat->UnlockCost.get() : nullptr;
    return !cost || cost->Check(user.get(), nullptr) == 0;
}

void ChatHudView::RefreshChatNoticePanel() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    if (engine::Node* panel = ChatPanel.Get()) panel->SetActive(user->ShowChat);
    // Stays empty for a player without an alliance and goes to the message filter in that form.
    std::string position;
    if (const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance)
        position = alliance->GetMemberPos(user->Id);
    // Without a chat mirror the list stays empty, and the item refresh below still runs with it.
    ChatData::ChatList lines;
    if (const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance)
        lines = chat->GetFilterMessages(user->ChatChannelType, user->BlockPlayers, MaxLines, position);
    PlinthUtils::Utility::RefreshItemList<SmallChatItemCard, std::shared_ptr<ChatInfo>>(
        _lines, &lines, ChatItemTemplate.Get(), &SmallChatItemCard::ProcessItemCard, ChatPanelContent.Get());
}

void ChatHudView::RefreshView() {
    const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance;
    const bool arrived = chat && chat->GetMessage;
    if (engine::Node* wait = WaitPanel.Get()) wait->SetActive(!arrived);
    if (engine::Node* content = ChatPanelContent.Get()) content->SetActive(arrived);
    UiEffectHelper::SetImageGray(!ChatUnlocked(), ChatImage.Get());
}

void ChatHudView::ChangeChatState(bool show) {
    // Read once so both commands carry the same time; each is sent only if the mirror it works on
    // exists.
    const int64_t now = UserDataUpdateManager::Time;
    if (const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance)
        std::make_shared<ChangeChatStatusCommand>(now, chat, show)->Execute();
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<ChangeChatStatusAutoCommand>(now, user, show)->Execute();
}

void ChatHudView::OnSwitchButtonClick() {
    StartupHooks::PlayBaseSound("NormalButtonClick");
    if (!ChatUnlocked()) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_chat_locked_info"), false);
        return;
    }
    engine::Node* panel = ChatPanel.Get();
    // The new state is the opposite of what the panel shows now: an active panel gives false, so
    // it is hidden and both commands carry false. Without a panel the request is to show.
    const bool show = panel ? !panel->ActiveSelf() : true;
    // Flipped at once, before the commands run. A later refill sets the panel from the player's
    // ShowChat again, so the commands must carry this same value.
    if (panel) panel->SetActive(show);
    ChangeChatState(show);
    RefreshView();
}

void ChatHudView::OnViewButtonClick() {
    const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // Until the messages have arrived a tap does nothing, not even play the sound.
    if (!chat || !chat->GetMessage || !user) return;
    StartupHooks::PlayBaseSound("NormalButtonClick");
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("ChatView", user->ChatChannelType, true, false);
    RefreshView();
}

void ChatHudView::CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind) {
    const std::string name = command.Name().value_or("");
    // A pushed message refills the strip whatever the execution kind; the other names count only
    // at the server's response.
    if (name == PushChatCommand::WireName ||
        (kind == AbstractCommand::CommandExecuteEnum::Response && IsRefillReply(name)))
        RefreshChatNoticePanel();
}

void ChatHudView::OnEnable() {
    // A token of 0 means no listener is attached, so enabling twice does not attach a second one.
    if (!_switchToken)
        _switchToken =
            PlinthUtils::Utility::AddButtonClickListener(ChatSwitchButton, [this] { OnSwitchButtonClick(); });
    if (!_viewToken)
        _viewToken = PlinthUtils::Utility::AddButtonClickListener(ChatViewButton, [this] { OnViewButtonClick(); });
    // The handler captures this, so the subscription must end in OnDisable, before the component
    // can go away.
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            CommandExecuteSuccess(command, kind);
        });
    RefreshChatNoticePanel();
}

void ChatHudView::OnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(ChatSwitchButton, _switchToken);
    PlinthUtils::Utility::RemoveButtonClickListener(ChatViewButton, _viewToken);
    _switchToken = 0;
    _viewToken = 0;
    _success.Reset();
}

void ChatHudView::RegisterType() {
    using engine::AddField;
    using T = ChatHudView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call stops here, so the type and its fields are registered once.
    if (registry.Find("ChatHudView")) return;
    auto& type = registry.Register<T>("ChatHudView", engine::PhaseNone);
    AddField(type, "ChatPanel", &T::ChatPanel);
    AddField(type, "ChatPanelContent", &T::ChatPanelContent);
    AddField(type, "WaitPanel", &T::WaitPanel);
    AddField(type, "ChatItemTemplate", &T::ChatItemTemplate);
    AddField(type, "ChatSwitchButton", &T::ChatSwitchButton);
    AddField(type, "ChatViewButton", &T::ChatViewButton);
    AddField(type, "ChatImage", &T::ChatImage);
}
