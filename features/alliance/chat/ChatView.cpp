/*
 * Drives the chat screen: it shows the current channel's messages, switches channels and sends
 * what the player types. SetData either fills the message list from what chat data already holds
 * or covers it with a waiting overlay until GetMessageSuccess delivers a page. Events subscribed
 * on enable bring in pages, channel changes, pushed messages and blocked players, and disabling
 * drops those subscriptions. Channel, language and block list are read from the shared user data
 * at each use, so the screen keeps no copy that could go stale. Typed text is checked again at the
 * end of each frame, which also fits the layout to the on-screen keyboard.
 */
#include "features/alliance/chat/ChatView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "features/alliance/chat/AllianceNoticeInfo.h"
#include "features/alliance/chat/ChatCommands.h"
#include "features/alliance/chat/ChatData.h"
#include "features/alliance/chat/ChatRoomSettings.h"
#include "features/alliance/chat/ChatViewQiv.h"
#include "features/alliance/model/AllianceData.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditNameViewParam.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"

using PlinthUtils::Utility;
using L = ViewRespondListener;

namespace {

int64_t ChatNow() { return Foundation::Utility::GetServerTimeStamp(); }

// Null when the settings are not loaded or have no chat section; callers then fall back to 0 for
// capacities and limits, or do nothing.
const Chat* ViewChatSection() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting ? setting->Chat.get() : nullptr;
}

// Counts UTF-8 characters, not bytes: continuation bytes have the form 10xxxxxx, so masking with
// 0xC0 gives 0x80 and they are skipped. An "é" stored as C3 A9 counts as 1, and a four-byte
// character also as 1.
size_t CodePoints(const std::string& text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void SetClickable(const engine::Ref<engine::Button>& button, bool clickable) {
    if (engine::Button* b = button.Get()) b->interactable = clickable;
}

// Hides the subscription's own type behind shared_ptr<void>, so subscriptions to events with
// different signatures fit in one vector. The pointer still remembers how to destroy the real
// type, so dropping the last reference runs that subscription's destructor.
template <class E, class F>
std::shared_ptr<void> Listen(E& event, F handler) {
    return std::make_shared<typename E::Subscription>(event.Subscribe(std::move(handler)));
}

// The text argument is a localization key, not the words to show.
void ShowDialogue(const char* text) {
    ViewHelper::ShowCommonDialogue(I18N::GetString("common_dialogue_title"), I18N::GetString(text),
                                   I18N::GetString("common_dialogue_button"), std::nullopt, true);
}

void PlayButtonSound() { StartupHooks::PlayBaseSound("NormalButtonClick"); }

}  // namespace

void ChatView::SetData(const std::any& /*param*/) {
    const Chat* section = ViewChatSection();
    if (engine::InputField* input = MessageInputField.Get())
        input->characterLimit = section ? section->ContentCapacity : 0;
    // The input may still be empty, so sending stays off until InputFieldChanged sees something
    // other than spaces.
    SetClickable(SendMessageButton, false);
    const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance;
    ::ChatViewQiv* qiv = ChatViewQiv.Get();
    // With messages already at hand the list is filled at once and the overlay goes. Otherwise the
    // list starts empty and GetChangeChannelRoomLanguage raises the overlay, which
    // GetMessageSuccess lowers.
    if (chat && chat->GetMessage) {
        if (qiv) qiv->Init(MessageMachining(nullptr), [this] { PushNewMessage(); });
        Utility::SetActive(ChatWaitPanel, false);
    } else {
        // The list keeps its request for older pages when the first page arrives behind the overlay.
        if (qiv) qiv->Init({}, [this] { PushNewMessage(); });
        GetChangeChannelRoomLanguage();
    }
    RefreshChannelButton();
}

// Turns messages into what this player may see: blocked players, the configured capacity, the
// current time and the alliance position all go into the filter. A null list means that no page is
// handed over, as when the screen opens; GetMessageSuccess passes the page it received. Without
// user or chat data the list comes back unfiltered, or empty when there is none.
ChatView::ChatList ChatView::MessageMachining(ChatList* list) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance;
    if (!user || !chat) return list ? *list : ChatList{};
    const GdsEnumChatChannel channel = user->ChatChannelType;
    const Chat* section = ViewChatSection();
    std::string position;
    // The position matters only in the Alliance channel; elsewhere, or without alliance data, the
    // filter gets an empty one.
    if (channel == GdsEnumChatChannel::Alliance)
        if (const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance)
            position = alliance->GetMemberPos(user->Id);
    return chat->GetFilterMessagesAndRules(channel, user->BlockPlayers, section ? section->ChatCapacity : 0, ChatNow(),
                                           position, list);
}

// Puts the screen into its waiting state after a channel change: overlay up, list hidden, buttons
// redrawn. It requests nothing itself; the overlay stays until GetMessageSuccess runs.
void ChatView::GetChangeChannelRoomLanguage() {
    Utility::SetActive(ChatWaitPanel, true);
    if (::ChatViewQiv* qiv = ChatViewQiv.Get()) qiv->Hide();
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        RefreshView(user->ChatChannelType);
}

void ChatView::RefreshChannelButton() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    // The Global button is hidden, not just disabled, while the user data reports that period at
    // the current server time.
    if (engine::Button* global = GlobalChannelButton.Get())
        global->GetNode()->SetActive(!user->IsInPeriodBySecondPlan(ChatNow()));
    if (engine::Button* kingdom = KingdomChannelButton.Get()) kingdom->GetNode()->SetActive(true);
    RefreshView(user->ChatChannelType);
}

// Redraws the channel buttons for the given channel. The current channel's button is made
// unclickable, which also marks it as selected; in Alliance, for example, Global and Kingdom stay
// clickable and Alliance does not. Null and unknown channels leave all three clickable.
void ChatView::RefreshView(GdsEnumChatChannel channel) {
    bool global = true, kingdom = true, alliance = true, room = false;
    switch (channel) {
        case GdsEnumChatChannel::Global:
            global = false;
            // The language room button appears only in Global, and only when there is more than
            // one language to choose from.
            if (GdsManager::GdsLanguage && GdsManager::GdsLanguage->Languages.size() > 1) {
                room = true;
                const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
                const std::shared_ptr<LanguageItem>* item =
                    user ? GdsManager::GdsLanguage->Languages.get(user->ChatLanguageId) : nullptr;
                // A language id that is not in the table leaves the label's previous text in
                // place.
                if (item && *item) Utility::SetTextContent(LanguageText, (*item)->NickName);
            }
            break;
        case GdsEnumChatChannel::Kingdom:
            kingdom = false;
            break;
        case GdsEnumChatChannel::Alliance:
            alliance = false;
            break;
        case GdsEnumChatChannel::Null:
            break;
        default:
            // A channel number the server sent but the client does not know is drawn as no channel.
            engine::Log::Error("ChatView: unknown chat channel " + std::to_string(static_cast<int32_t>(channel)));
            break;
    }
    SetClickable(GlobalChannelButton, global);
    SetClickable(KingdomChannelButton, kingdom);
    SetClickable(AllianceChannelButton, alliance);
    if (engine::Button* button = LanguageRoomStateButton.Get()) button->GetNode()->SetActive(room);
    if (::AllianceNoticeInfo* notice = AllianceNoticeInfo.Get()) notice->ShowNoticeInfoPanel();
}

// Choosing the current channel again does nothing, so it sends no command and raises no overlay.
void ChatView::ChangeChannelAndLanguage(GdsEnumChatChannel channel) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user || channel == user->ChatChannelType) return;
    if (const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance)
        std::make_shared<ChangeChatChannelCommand>(ChatNow(), chat, channel)->Execute();
    // Draws from the argument rather than the user data, so the buttons show the chosen channel
    // whether or not the command has already updated the stored one.
    RefreshView(channel);
}

void ChatView::GetMessageSuccess(const ChatList& list) {
    // The event hands out a const list while MessageMachining takes a pointer to a modifiable one,
    // so it works on a copy and other listeners' data stays untouched.
    ChatList page = list;
    ChatList shown = MessageMachining(&page);
    if (::ChatViewQiv* qiv = ChatViewQiv.Get()) qiv->OnDataSourceRefreshFinished(&shown);
    Utility::SetActive(ChatWaitPanel, false);
}

void ChatView::GetServerPushChat(const std::shared_ptr<ChatInfo>& chatInfo) {
    ::ChatViewQiv* qiv = ChatViewQiv.Get();
    if (!chatInfo || !qiv) return;
    // A push can also withdraw a message: one flagged as hidden is taken out of the list instead
    // of being added or updated.
    if (chatInfo->IsHide) {
        qiv->DeleteMessageItem(chatInfo);
        return;
    }
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // The flag tells the list whether the message is the player's own. The check for an empty
    // sender id keeps a message without a sender from matching a user whose id is empty too.
    qiv->SetMessageItem(chatInfo, user && !chatInfo->PlayerId.empty() && chatInfo->PlayerId == user->Id);
}

// The id is not needed, because the whole block list is applied: all messages of blocked players
// in the current channel are collected and removed from the list.
void ChatView::PlayerBlock(const std::string& /*playerId*/) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance;
    ::ChatViewQiv* qiv = ChatViewQiv.Get();
    if (user && chat && qiv)
        qiv->DeleteMessageItem(chat->GetBlockPlayersMessages(user->ChatChannelType, user->BlockPlayers));
}

// Handed to the list as its callback for requesting messages. The channel is read when the call
// happens, so one callback serves every channel the player switches to.
void ChatView::PushNewMessage() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance; chat && user)
        chat->GetNewMessage(ChatNow(), user->ChatChannelType);
}

// True while the player may still post. It counts the player's own messages in the current channel
// over the last ChatLimitSeconds, with a message exactly that old still counted. With a limit of
// 5, four recent messages allow another and five refuse it; a limit of 0, as when the settings are
// missing, refuses every message.
bool ChatView::CheckChatLimit() const {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance;
    const Chat* section = ViewChatSection();
    const int32_t limit = section ? section->ChatLimit : 0;
    if (!user || !chat) return 0 < limit;
    const auto held = chat->ChatMessageDictionary.find(user->ChatChannelType);
    int32_t count = 0;
    if (held != chat->ChatMessageDictionary.end()) {
        const int64_t since = ChatNow() - ChatLimitSeconds;
        for (auto it = held->second.rbegin(); it != held->second.rend(); ++it)
            if (*it && (*it)->PlayerId == user->Id && (*it)->PostTime >= since) ++count;
    }
    return count < limit;
}

// Checks run before anything is cleared, so a player who is sent to choose a name or told to slow
// down keeps the typed text.
void ChatView::OnSendButtonClick() {
    ShowEmojiPanel(false);
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    // A player who has never set a name is sent to the name screen first, with this view named as
    // the one to refresh afterwards.
    if (user->RenameTimes == 0) {
        if (UiManager* manager = UiManager::Instance())
            manager->ShowUi(EditNameViewName, std::make_shared<EditNameViewParam>(ReFreshWhichView::ChatView));
        return;
    }
    if (!CheckChatLimit()) {
        ShowDialogue("chat_too_frequent_info");
        return;
    }
    engine::InputField* input = MessageInputField.Get();
    // Font sizes are limited here as well as in OnEndOfFrame, since the text may have changed
    // after the last end-of-frame check.
    const std::string content = Foundation::Utility::LimitRichTextFontSize(input ? input->GetText() : std::string(),
                                                                           StandardFontSize, MinFontSize, MaxFontSize);
    if (const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance)
        std::make_shared<SendMessageCommand>(ChatNow(), chat, user->ChatChannelType, content, user->BanDictionary)
            ->Execute();
    SetInputFieldValue("");
    StartRoutine(RefreshTextDisplay());
    SetClickable(SendMessageButton, false);
}

// Started after each send, when the input has just been cleared. It looks once per frame, waits
// through the empty frames, and ends after one rebuild or when the input field no longer exists.
engine::Routine ChatView::RefreshTextDisplay() {
    // Once the input holds text again its display node is rebuilt once.
    while (true) {
        // Waiting comes first in the loop, so the branch that continues on empty text also yields
        // and cannot spin within a single frame.
        co_await engine::NextFrame();
        engine::InputField* input = MessageInputField.Get();
        if (!input) co_return;
        if (input->GetText().empty()) continue;
        if (engine::Text* text = input->textComponent.Get()) {
            text->GetNode()->SetActive(false);
            text->GetNode()->SetActive(true);
        }
        co_return;
    }
}

// Only spaces are ignored: "   " keeps the button off, " a " turns it on. The text itself is not
// trimmed.
void ChatView::InputFieldChanged(const std::string& str) {
    std::string solid = str;
    std::erase(solid, ' ');
    SetClickable(SendMessageButton, !solid.empty());
}

void ChatView::OnEmojiButtonClick(const std::string& text) {
    engine::InputField* input = MessageInputField.Get();
    const Chat* section = ViewChatSection();
    if (!input || !section) return;
    const std::string current = input->GetText();
    // An emoji is inserted as a tag and counts with its full length: "<sprite=3>" takes 10
    // characters. With a capacity of 50, it fits after 40 characters and is refused after 41, so a
    // tag is never cut in half. The max keeps a negative capacity from becoming a huge unsigned
    // number.
    if (CodePoints(current) + CodePoints(text) > static_cast<size_t>(std::max(0, section->ContentCapacity))) return;
    SetInputFieldValue(current + text);
}

// The background button is shown and hidden together with the panel, so that a click on it can
// close the panel.
void ChatView::ShowEmojiPanel(bool show) {
    Utility::SetActive(EmojiSelectRoot, show);
    if (engine::Button* background = EmojiCloseBackgroundButton.Get()) background->GetNode()->SetActive(show);
}

// Writes the text, then shifts its display so that the end is visible and lays the caret over it.
// Typing, emoji, sending and closing the screen all come through here, which keeps text and caret
// aligned.
void ChatView::SetInputFieldValue(const std::string& value) {
    engine::InputField* input = MessageInputField.Get();
    if (!input) return;
    input->SetText(value);
    engine::Text* text = input->textComponent.Get();
    if (!text) return;
    engine::Node* caret = _caretRectTrans.Get();
    const float caretWidth = caret ? caret->Rect().GetRect().width : 0;
    // With a visible width of 300, a caret of 2 and a rendered text of 360, the text moves to 300
    // - 360 - 2 = -62; a text 200 wide stays at 0.
    const float rendered = text->PreferredWidth();
    // The end of a long text stays in sight.
    text->GetNode()->Rect().anchoredPosition.x =
        rendered > _inputTextWidth ? _inputTextWidth - rendered - caretWidth : 0;
    if (!caret) return;
    engine::RectTransform& from = text->GetNode()->Rect();
    engine::RectTransform& to = caret->Rect();
    // The caret node is written only when something differs from the text's rectangle, which the
    // lines above may just have moved.
    if (to.anchoredPosition == from.anchoredPosition && to.sizeDelta == from.sizeDelta && to.pivot == from.pivot &&
        to.anchorMin == from.anchorMin && to.anchorMax == from.anchorMax && to.localScale == from.localScale &&
        to.localEulerAngles == from.localEulerAngles)
        return;
    to.anchorMin = from.anchorMin;
    to.anchorMax = from.anchorMax;
    to.pivot = from.pivot;
    to.sizeDelta = from.sizeDelta;
    to.anchoredPosition = from.anchoredPosition;
    to.localScale = from.localScale;
    to.localEulerAngles = from.localEulerAngles;
}

// Opens the chat settings window next to the float target. The callback captures the target and
// offsets by value and not this view, so it does not depend on the view still existing when the
// window is ready.
void ChatView::DetailsButtonClick(FloatViewAlignmentType floatViewAlignmentType, float disX, float disY) {
    ViewHelper::ShowNormalFloatWindow(FloatViewType::SettingChat,
                                      [target = engine::NodeRef(FloatTarget ? FloatTarget->GetNode() : nullptr),
                                       floatViewAlignmentType, disX, disY](FloatView* view) {
                                          if (!view) return;
                                          const std::shared_ptr<UserData> user =
                                              UserDataUpdateManager::UserDataInstance;
                                          if (auto* settings =
                                                  view->GetNode()->GetComponent<ChatLanguageRoomSettingFloatView>())
                                              settings->SetData(user ? user->ChatChannelType
                                                                     : GdsEnumChatChannel::Null);
                                          // Positioning comes after the settings received their
                                          // channel; without a user they get the Null channel.
                                          view->NotSetData(target.Get(), floatViewAlignmentType, disX, disY);
                                      });
}

// One-time setup, guarded by a flag because the screen can be enabled repeatedly. It has to run
// before text is laid out, since SetInputFieldValue compares against the width measured here.
void ChatView::PrepareControls() {
    if (_prepared) return;
    _prepared = true;
    if (engine::Button* toggle = ShowOrHideEmojiSelectRootButton.Get())
        if (engine::Text* label = toggle->GetNode()->GetComponentInChildren<engine::Text>(true))
            label->text = "<sprite=0>";
    // The position in the list picks the sprite: the button at index 3 is labelled "<sprite=3>".
    // That label is also the text a click inserts, so reordering the list changes which emoji each
    // button gives.
    for (size_t i = 0; i < EmojiButtonList.size(); ++i)
        if (engine::Button* button = EmojiButtonList[i].Get())
            if (engine::Text* label = button->GetNode()->GetComponentInChildren<engine::Text>(true))
                label->text = "<sprite=" + std::to_string(i) + ">";
    if (engine::InputField* input = MessageInputField.Get()) {
        if (engine::Text* text = input->textComponent.Get()) _inputTextWidth = text->GetNode()->Rect().GetRect().width;
        if (engine::Node* caret = input->GetNode()->Find("Caret")) _caretRectTrans = caret;
    }
}

void ChatView::OnChannelClick(GdsEnumChatChannel channel) {
    PlayButtonSound();
    ChangeChannelAndLanguage(channel);
}

// The Alliance channel needs an alliance; a player without one gets a hint and stays in the
// current channel.
void ChatView::OnAllianceChannelClick() {
    PlayButtonSound();
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (user && !user->AllianceId.empty())
        ChangeChannelAndLanguage(GdsEnumChatChannel::Alliance);
    else
        ShowDialogue("chat_join_alliance_first_info");
}

void ChatView::AfterBaseOnEnable() {
    PrepareControls();
    ShowEmojiPanel(false);
    // Each handler captures this view, so every subscription goes into _subscriptions, which
    // BeforeBaseOnDisable clears.
    _subscriptions.push_back(Listen(L::GetMessageEvent, [this](const ChatList& list) { GetMessageSuccess(list); }));
    _subscriptions.push_back(Listen(L::ChangeChatChannelEvent, [this] { GetChangeChannelRoomLanguage(); }));
    _subscriptions.push_back(
        Listen(L::PushChatEvent, [this](const std::shared_ptr<ChatInfo>& chatInfo) { GetServerPushChat(chatInfo); }));
    _subscriptions.push_back(Listen(L::PlayerBlockEvent, [this](const std::string& id) { PlayerBlock(id); }));
    // The target has a single handler slot, not a list of listeners: assigning replaces the
    // previous handler, and disabling sets it to null.
    if (::FloatTarget* target = FloatTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType alignment, float disX, float disY) {
            DetailsButtonClick(alignment, disX, disY);
        };
    if (engine::InputField* input = MessageInputField.Get())
        _inputToken = input->onValueChanged.Add([this](const std::string& text) { InputFieldChanged(text); });
    // Keeps each button with its token, because removal needs both. Buttons not assigned on the
    // screen are skipped.
    const auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (button) _buttons.emplace_back(button, Utility::AddButtonClickListener(button, std::move(action)));
    };
    bind(GlobalChannelButton, [this] { OnChannelClick(GdsEnumChatChannel::Global); });
    bind(KingdomChannelButton, [this] { OnChannelClick(GdsEnumChatChannel::Kingdom); });
    bind(AllianceChannelButton, [this] { OnAllianceChannelClick(); });
    bind(SendMessageButton, [this] { OnSendButtonClick(); });
    bind(LanguageRoomStateButton, [] {
        PlayButtonSound();
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi(RoomSettingViewName);
    });
    bind(ShowOrHideEmojiSelectRootButton, [this] {
        engine::Node* root = EmojiSelectRoot.Get();
        // Toggles by the panel's actual state; a missing root counts as hidden.
        ShowEmojiPanel(!(root && root->ActiveSelf()));
    });
    bind(EmojiCloseBackgroundButton, [this] { ShowEmojiPanel(false); });
    for (const auto& button : EmojiButtonList)
        bind(button, [this, button] {
            // The label is read at click time, so the inserted text is what the button shows at
            // that moment.
            engine::Text* label = button ? button->GetNode()->GetComponentInChildren<engine::Text>(true) : nullptr;
            if (label) OnEmojiButtonClick(label->text);
        });
}

// Undoes AfterBaseOnEnable, so enabling the screen again does not register its handlers twice. The
// draft is dropped as well.
void ChatView::BeforeBaseOnDisable() {
    SetInputFieldValue("");
    _subscriptions.clear();
    if (::FloatTarget* target = FloatTarget.Get()) target->ClickDownEvent = nullptr;
    if (engine::InputField* input = MessageInputField.Get()) {
        input->onValueChanged.Remove(_inputToken);
        input->onEndEdit.Clear();
    }
    _inputToken = 0;
    for (auto& [button, token] : _buttons) Utility::RemoveButtonClickListener(button, token);
    _buttons.clear();
    // Matches the emptied input, so the next end-of-frame check does not take the cleared field
    // for a change.
    _lastMessageInputText.clear();
}

void ChatView::OnEndOfFrame() {
    AbstractUiViewBase::OnEndOfFrame();
    // Compares with the last text seen, so the font limit and layout run only after a change. The
    // text is remembered as it was before limiting; if limiting alters it, the next frame sees a
    // difference and runs once more, and it settles when limiting returns its input unchanged.
    if (engine::InputField* input = MessageInputField.Get(); input && input->GetText() != _lastMessageInputText) {
        _lastMessageInputText = input->GetText();
        SetInputFieldValue(Foundation::Utility::LimitRichTextFontSize(_lastMessageInputText, StandardFontSize,
                                                                      MinFontSize, MaxFontSize));
    }
    CheckKeyboard();
}

// Polled every frame, but the layout is touched only when the height changes. A keyboard height of
// 600 lifts the content's bottom edge to 600, and 0 brings it back down; the left edge keeps its
// value.
void ChatView::CheckKeyboard() {
    engine::Node* full = FullScreenRect.Get();
    const int32_t height = PlatformAsync::GetRelativeKeyboardHeight(full ? full->Rect().GetRect().height : 0);
    if (height == _keyboardHeight) return;
    _keyboardHeight = height;
    if (engine::Node* content = ViewContent.Get())
        content->Rect().SetOffsetMin({content->Rect().OffsetMin().x, static_cast<float>(height)});
    // The list is told after the content was resized, so that it works with the new area.
    if (::ChatViewQiv* qiv = ChatViewQiv.Get()) qiv->RefreshKeyboardArea();
}

void ChatView::RegisterType() {
    using engine::AddField;
    using V = ChatView;
    // Each field is registered under a plain string, so renaming a member does not rename its key.
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "GlobalChannelButton", &V::GlobalChannelButton);
    AddField(type, "KingdomChannelButton", &V::KingdomChannelButton);
    AddField(type, "AllianceChannelButton", &V::AllianceChannelButton);
    AddField(type, "MessageInputField", &V::MessageInputField);
    AddField(type, "SendMessageButton", &V::SendMessageButton);
    AddField(type, "ChatWaitPanel", &V::ChatWaitPanel);
    AddField(type, "LanguageRoomStateButton", &V::LanguageRoomStateButton);
    AddField(type, "LanguageText", &V::LanguageText);
    AddField(type, "FloatTarget", &V::FloatTarget);
    AddField(type, "ChatViewQiv", &V::ChatViewQiv);
    AddField(type, "ViewContent", &V::ViewContent);
    AddField(type, "FullScreenRect", &V::FullScreenRect);
    AddField(type, "AllianceNoticeInfo", &V::AllianceNoticeInfo);
    AddField(type, "EmojiSelectRoot", &V::EmojiSelectRoot);
    AddField(type, "EmojiCloseBackgroundButton", &V::EmojiCloseBackgroundButton);
    AddField(type, "ShowOrHideEmojiSelectRootButton", &V::ShowOrHideEmojiSelectRootButton);
    AddField(type, "EmojiButtonList", &V::EmojiButtonList);
    AddField(type, "StandardFontSize", &V::StandardFontSize);
    AddField(type, "MinFontSize", &V::MinFontSize);
    AddField(type, "MaxFontSize", &V::MaxFontSize);
}
