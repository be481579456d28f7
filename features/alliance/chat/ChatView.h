#pragma once
// The chat screen "ChatView": the player's current channel as a recycling list of message rows, newest at
// the bottom, with the channel buttons, the language-room button, the settings float, the input with its
// emoji panel and the send button, the waiting overlay until a page arrives and the alliance notice banner.
// It reads the chat mirror through its filters and never changes it: pages, pushes, removals and blocks
// arrive as the response routing's events while the screen is shown.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "gamedata/settings/SettingSections.h"
#include "net/ChatInfo.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class AllianceNoticeInfo;
class ChatViewQiv;
class FloatTarget;
enum class FloatViewAlignmentType : int32_t;

class ChatViewModelView : public ModelViewBase {};

class ChatView : public AbstractUiViewBase<ChatViewModelView> {
public:
    using ChatList = std::vector<std::shared_ptr<ChatInfo>>;

    static constexpr const char* Name = "ChatView";
    static constexpr const char* EditNameViewName = "EditNameView";
    static constexpr const char* RoomSettingViewName = "ChatLanguageRoomSettingPopupView";
    // Own messages of a channel count against ChatLimit for this many seconds.
    static constexpr int64_t ChatLimitSeconds = 60;

    engine::Ref<engine::Button> GlobalChannelButton;
    engine::Ref<engine::Button> KingdomChannelButton;
    engine::Ref<engine::Button> AllianceChannelButton;
    engine::Ref<engine::InputField> MessageInputField;
    engine::Ref<engine::Button> SendMessageButton;
    engine::NodeRef ChatWaitPanel;
    engine::Ref<engine::Button> LanguageRoomStateButton;
    engine::Ref<engine::Text> LanguageText;
    engine::Ref<::FloatTarget> FloatTarget;
    engine::Ref<::ChatViewQiv> ChatViewQiv;
    engine::NodeRef ViewContent;
    engine::NodeRef FullScreenRect;
    engine::Ref<::AllianceNoticeInfo> AllianceNoticeInfo;
    engine::NodeRef EmojiSelectRoot;
    engine::Ref<engine::Button> EmojiCloseBackgroundButton;
    engine::Ref<engine::Button> ShowOrHideEmojiSelectRootButton;
    std::vector<engine::Ref<engine::Button>> EmojiButtonList;
    int32_t StandardFontSize = 24;
    int32_t MinFontSize = 16;
    int32_t MaxFontSize = 40;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // The parameter is ignored: the screen shows the player's current channel.
    void SetData(const std::any& param) override;

    ChatList MessageMachining(ChatList* list);
    void GetChangeChannelRoomLanguage();
    void RefreshChannelButton();
    void RefreshView(GdsEnumChatChannel channel);
    void ChangeChannelAndLanguage(GdsEnumChatChannel channel);
    void GetMessageSuccess(const ChatList& list);
    void GetServerPushChat(const std::shared_ptr<ChatInfo>& chatInfo);
    void PlayerBlock(const std::string& playerId);
    void PushNewMessage();
    bool CheckChatLimit() const;
    void OnSendButtonClick();
    void InputFieldChanged(const std::string& str);
    void OnEmojiButtonClick(const std::string& text);
    void ShowEmojiPanel(bool show);
    void SetInputFieldValue(const std::string& value);
    void DetailsButtonClick(FloatViewAlignmentType floatViewAlignmentType, float disX, float disY);

    static void RegisterType();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void OnEndOfFrame() override;

private:
    void OnChannelClick(GdsEnumChatChannel channel);
    void OnAllianceChannelClick();
    engine::Routine RefreshTextDisplay();
    void CheckKeyboard();
    // Once, when the screen is first shown with its template's controls: the emoji labels, the input's text
    // width and caret.
    void PrepareControls();

    bool _prepared = false;
    int32_t _keyboardHeight = 0;
    float _inputTextWidth = 0;
    engine::NodeRef _caretRectTrans;
    std::string _lastMessageInputText;
    std::vector<std::shared_ptr<void>> _subscriptions;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttons;
    EventToken _inputToken = 0;
};
