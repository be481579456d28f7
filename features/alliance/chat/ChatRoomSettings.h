#pragma once
// The chat screen's settings float (room settings in Global, the blocked list), the room settings pop-up
// "ChatLanguageRoomSettingPopupView" with its language and topic buttons, and the alliance's recruitment post
// "PublishingInformationEditingPopupView".

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "gamedata/settings/SettingSections.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/PublishingInformationEditingIps.h"

class InputCharactersShow;

// The settings float of the chat screen.
class ChatLanguageRoomSettingFloatView : public engine::Component {
public:
    static constexpr const char* RoomViewName = "ChatLanguageRoomSettingPopupView";
    static constexpr const char* BlockedViewName = "ChatBlockedView";

    engine::Ref<engine::Button> RoomButton;
    engine::Ref<engine::Button> BlockedButton;

    void SetData(GdsEnumChatChannel channel);
    void RoomButtonClick();
    void BlockButtonClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowRoomButton();
    void HideFloat();

    GdsEnumChatChannel _channel = GdsEnumChatChannel::Null;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttons;
};

// One choice: the text shown and the value a click hands to the action.
struct ItemCardData {
    std::string NameStr;
    std::any Data;
    std::function<void(const std::any&)> ButtonClickAction;
};

class CommonButtonItemCard : public engine::Component {
public:
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Button> Button;

    void SetData(const ItemCardData& data);
    static void ProcessItemCard(CommonButtonItemCard* card, const ItemCardData& data);
    void ButtonClick();
    // Clickable exactly when activity is true.
    void SetActive(bool activity);
    const ItemCardData& Data() const { return _itemCardData; }

    // The languages of the channel's rooms, in the settings' order.
    static std::vector<ItemCardData> GetLanguageInfos(GdsEnumChatChannel channel,
                                                      std::function<void(const std::any&)> action);
    // The topics of the language's room, in the settings' order.
    static std::vector<ItemCardData> GetRoomInfos(const std::string& roomType,
                                                  std::function<void(const std::any&)> action);

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ItemCardData _itemCardData;
    EventToken _clickToken = 0;
};

class ChatLanguageRoomSettingPopupViewModelView : public ModelViewBase {};

// Picks a language and a topic of the Global channel; confirm sends only a change.
class ChatLanguageRoomSettingPopupView : public AbstractUiViewBase<ChatLanguageRoomSettingPopupViewModelView> {
public:
    static constexpr const char* Name = "ChatLanguageRoomSettingPopupView";

    engine::NodeRef LanguageContent;
    engine::NodeRef RoomTypeContent;
    engine::Ref<CommonButtonItemCard> ItemCardTemplates;
    engine::Ref<engine::Button> ConfirmButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    void RefreshLanguagePanel(const std::vector<ItemCardData>& listLanguage);
    void RefreshRoomTypePanel(const std::vector<ItemCardData>& listRoom);
    void LanguageButtonClick(const std::any& data);
    void RoomTypeButtonClick(const std::any& data);
    void OnConfirmButtonClick();

    const std::string& CurrentLanguage() const { return _currentChooseLanguage; }
    GdsEnumTopicType CurrentTopic() const { return _currentChooseRoomType; }
    const std::vector<engine::Ref<CommonButtonItemCard>>& LanguageButtons() const { return _languageButtons; }
    const std::vector<engine::Ref<CommonButtonItemCard>>& TopicButtons() const { return _roomTypesButtons; }

    static void RegisterType();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::string _currentChooseLanguage;
    GdsEnumTopicType _currentChooseRoomType = GdsEnumTopicType::General;
    std::vector<engine::Ref<CommonButtonItemCard>> _languageButtons;
    std::vector<engine::Ref<CommonButtonItemCard>> _roomTypesButtons;
    EventToken _confirmToken = 0;
};

class PublishingInformationEditingPopupViewModelView : public ModelViewBase {};

// Writes the alliance's recruitment text and releases it into the chosen channel; while the release is under
// way the pop-up cannot be closed and a second send does nothing.
class PublishingInformationEditingPopupView
    : public AbstractUiViewBase<PublishingInformationEditingPopupViewModelView> {
public:
    static constexpr const char* Name = "PublishingInformationEditingPopupView";

    engine::Ref<engine::InputField> ContentInput;
    engine::Ref<::InputCharactersShow> InputCharactersShow;
    engine::Ref<engine::Text> TipText;
    engine::Ref<engine::Button> SendButton;
    engine::NodeRef SendButtonText;
    engine::NodeRef WaitTip;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A PublishingInformationEditingIps; anything else is ignored. A channel outside Null to Alliance is an
    // argument-out-of-range error.
    void SetData(const std::any& param) override;
    void InitView();
    void RefreshApplicationContentResidueChar(const std::string& value);
    void OnSendButtonClick();
    void SendSuccess();
    void SendFail(int32_t status);
    // Closes only while no release is under way.
    void CloseMethod() override;

    static void RegisterType();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void SetClosable(bool closable);

    PublishingInformationEditingIps _viewIps;
    std::vector<std::shared_ptr<void>> _held;
};

void RegisterChatRoomSettings();
