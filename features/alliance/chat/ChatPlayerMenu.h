#pragma once
// The chat's player menu beside a pressed message (the sender's card, block, report, copy), the blocked list
// "ChatBlockedView" with its rows, the report pop-up "ReportPopupView" and the choice of another message of
// the same sender "ChatMessageChoosePopupView".

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/alliance/chat/ChatMessageItems.h"
#include "net/AbstractCommand.h"
#include "net/ChatInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class FixedNativeBugToggle;
class PlayerAvatarUi;
struct ShowPlayerInfoReturnDataUserData;

// The menu of a pressed message, on the player float; block and report only for another player's message.
class ChatPlayerInfoFloatView : public engine::Component {
public:
    static constexpr const char* ReportViewName = "ReportPopupView";

    engine::Ref<engine::Button> PlayerInfoButton;
    engine::Ref<engine::Button> BlockedButton;
    engine::Ref<engine::Button> ReportButton;
    engine::Ref<engine::Button> CopyButton;

    void SetData(const std::shared_ptr<ChatInfo>& chatInfoInfo);
    void PlayerInfoButtonClick();
    void BlockedButtonClick();
    void BlockedPlayer();
    void ReportButtonClick();
    void CopyButtonClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HideMenu();

    std::shared_ptr<ChatInfo> _chatInfoInfo;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttons;
};

// One blocked player; unblocking removes the row.
class ChatBlockedItemView : public engine::Component {
public:
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Button> UnLockButton;
    engine::Ref<::PlayerAvatarUi> PlayerAvatarUi;
    engine::NodeRef ChatBlockedItem;

    void SetData(const std::string& playerId, const std::shared_ptr<ShowPlayerInfoReturnDataUserData>& playerData);
    void OnUnBlock();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<ShowPlayerInfoReturnDataUserData> _playerData;
    std::string _playerId;
    EventToken _unlockToken = 0;
};

class ChatBlockedViewModelView : public ModelViewBase {};

// The blocked players, each profile asked with "show_player" one at a time in the block list's order. A
// refused profile shows the stored nickname and the placeholder avatar rather than leave the list waiting.
class ChatBlockedView : public AbstractUiViewBase<ChatBlockedViewModelView> {
public:
    static constexpr const char* Name = "ChatBlockedView";
    using PlayerItem = std::pair<std::string, std::shared_ptr<ShowPlayerInfoReturnDataUserData>>;

    engine::NodeRef content;
    engine::Ref<ChatBlockedItemView> itemTemplate;
    engine::NodeRef WaitForLoad;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    engine::Routine RefreshContent();
    void InitLoadingFinish(const std::shared_ptr<ShowPlayerInfoReturnDataUserData>& data);
    void FinishLoadInfo();
    static void ProcessPlayerInfo(ChatBlockedItemView* chatBlockedItemView, const PlayerItem& item);
    void CloseMethod() override;

    const std::vector<engine::Ref<ChatBlockedItemView>>& Rows() const { return _chatBlockedItemViews; }

    static void RegisterType();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    bool _waitFinishGetInfo = false;
    std::string _waitingFor;
    std::vector<PlayerItem> _playerItemList;
    std::shared_ptr<ShowPlayerInfoReturnDataUserData> _playerData;
    std::vector<engine::Ref<ChatBlockedItemView>> _chatBlockedItemViews;
    engine::RoutineHandle _loading;
    AbstractCommand::CommandExecuteFailEvent::Subscription _refused;
};

class ReportPopupViewModelView : public ModelViewBase {};

// Reports a message with the messages around it and the first toggled reason.
class ReportPopupView : public AbstractUiViewBase<ReportPopupViewModelView> {
public:
    static constexpr const char* Name = "ReportPopupView";
    static constexpr const char* ChooseViewName = "ChatMessageChoosePopupView";
    using Context = std::map<std::string, std::map<std::string, std::string>>;

    engine::Ref<engine::Button> ChooseButton;
    engine::Ref<engine::Button> ConfirmButton;
    engine::NodeRef ToggleGroup;
    engine::Ref<::ChatMessageItem> ChatMessageItem;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A message (shared ChatInfo); anything else is ignored.
    void SetData(const std::any& param) override;
    void RefreshMessageItem();
    void OnChooseMessage();
    void OnConfirmButtonClick();
    int32_t GetReportType() const;
    Context GetReportContext() const;

    const std::shared_ptr<ChatInfo>& Reported() const { return _chatInfo; }

    static void RegisterType();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::shared_ptr<ChatInfo> _chatInfo;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttons;
};

class ChatMessageChooseDialog;

// One message of the choice list, with its age and a toggle.
class MessageChooseItem : public BaseMessageItem {
public:
    engine::Ref<engine::Text> SendTimeText;
    engine::Ref<engine::Text> Content;
    engine::NodeRef ContentAdaption;
    engine::Ref<FixedNativeBugToggle> Toggle;
    engine::Ref<ChatMessageChooseDialog> ChooseDialog;

    static void Init(MessageChooseItem* item, const std::shared_ptr<ChatInfo>& chatInfo);
    void SetData(const std::shared_ptr<ChatInfo>& data);
    void RefreshMessage();
    void ToggleChange(bool isOpen);
    void SetToggleFalse();
    const std::shared_ptr<ChatInfo>& Info() const { return _info; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<ChatInfo> _info;
    EventToken _toggleToken = 0;
};

class ChatMessageChooseDialogModelView : public ModelViewBase {};

// The sender's messages of the channel; confirm hands the chosen one (or the one passed in) to the action.
class ChatMessageChooseDialog : public AbstractUiViewBase<ChatMessageChooseDialogModelView> {
public:
    static constexpr const char* Name = "ChatMessageChoosePopupView";
    using ChooseAction = std::function<void(const std::shared_ptr<ChatInfo>&)>;
    using Param = std::pair<std::shared_ptr<ChatInfo>, ChooseAction>;

    engine::Ref<MessageChooseItem> MessageChooseItemTemplate;
    engine::NodeRef Content;
    engine::Ref<engine::Button> ConfirmButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A Param; anything else is ignored.
    void SetData(const std::any& param) override;
    void RefreshContent();
    void ChoiceMessageItem(MessageChooseItem* item);
    void OnConfirmButtonClick();

    const std::vector<engine::Ref<MessageChooseItem>>& Rows() const { return _messageChooseItems; }

    static void RegisterType();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::shared_ptr<ChatInfo> _chatInfoInfo;
    ChooseAction _confirmCall;
    std::vector<engine::Ref<MessageChooseItem>> _messageChooseItems;
    EventToken _confirmToken = 0;
};

void RegisterChatPlayerMenu();
