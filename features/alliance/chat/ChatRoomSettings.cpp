/*
 * Builds the settings float of the chat, the pop-up that picks a chat language and topic, and the
 * pop-up that sends a recruiting text. The float opens the room pop-up or the blocked list by
 * name. The room pop-up starts from the player's current room, turns settings records into button
 * cards and lets each card's stored action call back into the view; its choices stay local until
 * confirm. The recruiting pop-up uses its closable flag as its sending state, which the success or
 * fail event ends.
 */
#include "features/alliance/chat/ChatRoomSettings.h"

#include <algorithm>
#include <string>

#include "base/Exceptions.h"
#include "features/alliance/chat/ChatCommands.h"
#include "features/alliance/chat/ChatData.h"
#include "features/alliance/chat/ChatMessageItems.h"
#include "features/alliance/commands/AllianceServerCommands.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/social/GdsLanguage.h"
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
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/InputCharactersShow.h"

using PlinthUtils::Utility;
using L = ViewRespondListener;

namespace {

// Gives a borrowed pointer into the loaded settings, or null when the settings or their chat
// section are absent. Callers fetch it anew for each use and test it before reading a table.
const Chat* SettingsChatSection() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting ? setting->Chat.get() : nullptr;
}

// The topics of a language's room; none when the settings offer none.
const std::vector<GdsEnumTopicType>* TopicsOf(const std::string& language) {
    const Chat* section = SettingsChatSection();
    if (!section || !section->RoomTopic) return nullptr;
    // The lookup yields a pointer to a stored pointer, so both levels are tested before the double
    // dereference. An empty topic list still comes back non-null, which is why RoomTypeButtonClick
    // checks empty() before it takes the front entry.
    const auto* topics = section->RoomTopic->get(language);
    return topics && *topics ? &**topics : nullptr;
}

// Without a UiManager the request is dropped silently.
void ShowUi(const char* name, const std::any& param = {}) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, param);
}

}  // namespace

// ---- ChatLanguageRoomSettingFloatView -------------------------------------------------------------------------

void ChatLanguageRoomSettingFloatView::SetData(GdsEnumChatChannel channel) {
    _channel = channel;
    ShowRoomButton();
}

// Visibility follows the player's own ChatChannelType: the room button shows for Global and is
// hidden for other channels or while there is no user data.
void ChatLanguageRoomSettingFloatView::ShowRoomButton() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (engine::Button* room = RoomButton.Get())
        room->GetNode()->SetActive(user && user->ChatChannelType == GdsEnumChatChannel::Global);
}

// The node may or may not carry a FloatView. When it does, hiding goes through that component;
// otherwise the node itself is switched off.
void ChatLanguageRoomSettingFloatView::HideFloat() {
    if (FloatView* view = GetNode()->GetComponent<FloatView>())
        view->Hide();
    else
        GetNode()->SetActive(false);
}

void ChatLanguageRoomSettingFloatView::RoomButtonClick() {
    HideFloat();
    ShowUi(RoomViewName);
}

void ChatLanguageRoomSettingFloatView::BlockButtonClick() {
    HideFloat();
    ShowUi(BlockedViewName);
}

// The room button is evaluated again on each enable, since the player's channel may have changed
// after SetData. Each button is stored with its listener token, because removal needs the same
// pair.
void ChatLanguageRoomSettingFloatView::OnEnable() {
    ShowRoomButton();
    if (RoomButton)
        _buttons.emplace_back(RoomButton, Utility::AddButtonClickListener(RoomButton, [this] { RoomButtonClick(); }));
    if (BlockedButton)
        _buttons.emplace_back(BlockedButton,
                              Utility::AddButtonClickListener(BlockedButton, [this] { BlockButtonClick(); }));
}

// Clearing the list after removal matters: OnEnable appends without looking, so stale pairs would
// otherwise build up over repeated enables.
void ChatLanguageRoomSettingFloatView::OnDisable() {
    for (auto& [button, token] : _buttons) Utility::RemoveButtonClickListener(button, token);
    _buttons.clear();
}

void ChatLanguageRoomSettingFloatView::RegisterType() {
    using T = ChatLanguageRoomSettingFloatView;
    // A null result means there is no type to fill, so the field registration is skipped.
    engine::ComponentType* type = chat_rows::NewRowType<T>("ChatLanguageRoomSettingFloatView");
    if (!type) return;
    engine::AddField(*type, "RoomButton", &T::RoomButton);
    engine::AddField(*type, "BlockedButton", &T::BlockedButton);
}

// ---- CommonButtonItemCard -------------------------------------------------------------------------------------

void CommonButtonItemCard::SetData(const ItemCardData& data) {
    _itemCardData = data;
    Utility::SetTextContent(NameText, data.NameStr);
}

// Static adapter with the signature RefreshItemList takes as its row callback; a null card is
// ignored.
void CommonButtonItemCard::ProcessItemCard(CommonButtonItemCard* card, const ItemCardData& data) {
    if (card) card->SetData(data);
}

// Hands the card's payload to its action. The action is tested first because calling an empty
// std::function throws. The payload must hold exactly the type the receiver casts to: std::string
// for languages, GdsEnumTopicType for topics.
void CommonButtonItemCard::ButtonClick() {
    if (_itemCardData.ButtonClickAction) _itemCardData.ButtonClickAction(_itemCardData.Data);
}

// Switches whether the button can be pressed, not whether it is seen. The pop-up uses this to mark
// the current choice, which stays visible but cannot be pressed again.
void CommonButtonItemCard::SetActive(bool activity) {
    if (engine::Button* button = Button.Get()) button->interactable = activity;
}

std::vector<ItemCardData> CommonButtonItemCard::GetLanguageInfos(GdsEnumChatChannel channel,
                                                                 std::function<void(const std::any&)> action) {
    std::vector<ItemCardData> infos;
    const Chat* section = SettingsChatSection();
    if (!section || !section->ChannelRoom) return infos;
    const auto* languages = section->ChannelRoom->get(channel);
    if (!languages || !*languages) return infos;
    // Cards keep the order of the settings list. A language without a record still gets a card,
    // with an empty name, and its id remains usable as the payload.
    for (const std::string& id : **languages) {
        std::string name;
        if (GdsManager::GdsLanguage)
            if (const auto* item = GdsManager::GdsLanguage->Languages.get(id); item && *item) name = (*item)->NickName;
        infos.push_back(ItemCardData{name, id, action});
    }
    return infos;
}

std::vector<ItemCardData> CommonButtonItemCard::GetRoomInfos(const std::string& roomType,
                                                             std::function<void(const std::any&)> action) {
    std::vector<ItemCardData> infos;
    const std::vector<GdsEnumTopicType>* topics = TopicsOf(roomType);
    if (!topics) return infos;
    // No null test is needed here: TopicsOf returns a list only when the chat section exists. The
    // name table is separate and may be missing, in which case the card has an empty label.
    const Chat* section = SettingsChatSection();
    for (const GdsEnumTopicType topic : *topics) {
        const std::string* key = section->RoomTopicName ? section->RoomTopicName->get(topic) : nullptr;
        infos.push_back(ItemCardData{key ? I18N::GetString(*key) : std::string(), topic, action});
    }
    return infos;
}

void CommonButtonItemCard::OnEnable() {
    // A zero token means "not listening". The test keeps a repeated enable from adding a second
    // listener, which would run the action twice per press.
    if (!_clickToken) _clickToken = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
}

void CommonButtonItemCard::OnDisable() {
    Utility::RemoveButtonClickListener(Button, _clickToken);
    // Must return to zero, or the next OnEnable would take the card as still listening and leave
    // it dead.
    _clickToken = 0;
}

void CommonButtonItemCard::RegisterType() {
    using T = CommonButtonItemCard;
    engine::ComponentType* type = chat_rows::NewRowType<T>("CommonButtonItemCard");
    if (!type) return;
    engine::AddField(*type, "NameText", &T::NameText);
    engine::AddField(*type, "Button", &T::Button);
}

// ---- ChatLanguageRoomSettingPopupView -------------------------------------------------------------------------

void ChatLanguageRoomSettingPopupView::Refresh() {
    // Starts from the player's saved room, so reopening discards a choice that was not confirmed.
    // Without user data the panels are left as they are.
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    _currentChooseLanguage = user->ChatLanguageId;
    _currentChooseRoomType = user->ChatRoomType;
    // The cards store actions that capture this view by raw pointer, so a card must not be pressed
    // after the view is gone.
    RefreshLanguagePanel(CommonButtonItemCard::GetLanguageInfos(
        user->ChatChannelType, [this](const std::any& data) { LanguageButtonClick(data); }));
    // Runs the same path as a real press so that the fresh cards get their marking. The string is
    // copied into a temporary std::any, so the handler's later assignment to the member does not
    // touch its own input.
    LanguageButtonClick(_currentChooseLanguage);
}

void ChatLanguageRoomSettingPopupView::RefreshLanguagePanel(const std::vector<ItemCardData>& listLanguage) {
    RefreshItemList<CommonButtonItemCard, ItemCardData>(_languageButtons, &listLanguage, ItemCardTemplates.Get(),
                                                        &CommonButtonItemCard::ProcessItemCard, LanguageContent.Get());
    RefreshRoomTypePanel(CommonButtonItemCard::GetRoomInfos(
        _currentChooseLanguage, [this](const std::any& data) { RoomTypeButtonClick(data); }));
}

void ChatLanguageRoomSettingPopupView::RefreshRoomTypePanel(const std::vector<ItemCardData>& listRoom) {
    RefreshItemList<CommonButtonItemCard, ItemCardData>(_roomTypesButtons, &listRoom, ItemCardTemplates.Get(),
                                                        &CommonButtonItemCard::ProcessItemCard, RoomTypeContent.Get());
}

// Choosing a language also rebuilds the topics and settles the topic choice. A payload that is not
// a std::string is ignored.
void ChatLanguageRoomSettingPopupView::LanguageButtonClick(const std::any& data) {
    const auto* language = std::any_cast<std::string>(&data);
    if (!language) return;
    for (const auto& ref : _languageButtons)
        if (CommonButtonItemCard* button = ref.Get()) {
            // With cards "a" and "b", choosing "b" makes "b" unpressable and "a" pressable. A card
            // whose payload is not a string stays pressable.
            const auto* id = std::any_cast<std::string>(&button->Data().Data);
            button->SetActive(!id || *id != *language);
        }
    // Has to be set before the steps below: the topic list is built from it, and
    // RoomTypeButtonClick looks up the allowed topics by it.
    _currentChooseLanguage = *language;
    RefreshRoomTypePanel(CommonButtonItemCard::GetRoomInfos(
        _currentChooseLanguage, [this](const std::any& value) { RoomTypeButtonClick(value); }));
    // Comes after the rebuild so that the new cards are the ones marked. The earlier topic is kept
    // if the new language offers it.
    RoomTypeButtonClick(_currentChooseRoomType);
}

void ChatLanguageRoomSettingPopupView::RoomTypeButtonClick(const std::any& data) {
    const auto* asked = std::any_cast<GdsEnumTopicType>(&data);
    if (!asked) return;
    GdsEnumTopicType topic = *asked;
    // A topic the language does not offer is replaced by its first one: if the list is {A, B} and
    // C is asked, A is chosen. If there is no list, or it is empty, the asked topic stays.
    if (const std::vector<GdsEnumTopicType>* topics = TopicsOf(_currentChooseLanguage);
        topics && !topics->empty() && std::find(topics->begin(), topics->end(), topic) == topics->end())
        topic = topics->front();
    for (const auto& ref : _roomTypesButtons)
        if (CommonButtonItemCard* button = ref.Get()) {
            const auto* value = std::any_cast<GdsEnumTopicType>(&button->Data().Data);
            button->SetActive(!value || *value != topic);
        }
    _currentChooseRoomType = topic;
}

void ChatLanguageRoomSettingPopupView::OnConfirmButtonClick() {
    StartupHooks::PlayBaseSound("NormalButtonClick");
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance;
    // Both language and topic must equal the saved room to count as unchanged; changing just one
    // sends the command. The pop-up closes in either case.
    const bool same =
        user && _currentChooseLanguage == user->ChatLanguageId && _currentChooseRoomType == user->ChatRoomType;
    if (!same && chat)
        std::make_shared<ChangeChatRoomCommand>(Foundation::Utility::GetServerTimeStamp(), chat, _currentChooseLanguage, _currentChooseRoomType)->Execute();
    CloseMethod();
}

void ChatLanguageRoomSettingPopupView::AfterBaseOnEnable() {
    if (!_confirmToken)
        _confirmToken = Utility::AddButtonClickListener(ConfirmButton, [this] { OnConfirmButtonClick(); });
}

void ChatLanguageRoomSettingPopupView::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(ConfirmButton, _confirmToken);
    // Reset so that the guard in AfterBaseOnEnable adds the listener again at the next opening.
    _confirmToken = 0;
}

void ChatLanguageRoomSettingPopupView::RegisterType() {
    using engine::AddField;
    using V = ChatLanguageRoomSettingPopupView;
    // Unlike NewRowType, this gives a reference, so there is no null case to handle before adding
    // fields.
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "LanguageContent", &V::LanguageContent);
    AddField(type, "RoomTypeContent", &V::RoomTypeContent);
    AddField(type, "ItemCardTemplates", &V::ItemCardTemplates);
    AddField(type, "ConfirmButton", &V::ConfirmButton);
}

// ---- PublishingInformationEditingPopupView --------------------------------------------------------------------

void PublishingInformationEditingPopupView::SetData(const std::any& param) {
    const std::shared_ptr<PublishingInformationEditingIps> ips =
        UiViewParam::ParamAs<PublishingInformationEditingIps>(param);
    if (!ips) return;
    // The channel is checked as a plain number, with both ends, Null and Alliance, allowed. The
    // check precedes the assignment to _viewIps, so a throw leaves the earlier parameters and the
    // input unchanged.
    const int32_t channel = static_cast<int32_t>(ips->ChooseChatChannel);
    if (channel < static_cast<int32_t>(GdsEnumChatChannel::Null) ||
        channel > static_cast<int32_t>(GdsEnumChatChannel::Alliance))
        throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.",
                                          "ChooseChatChannel");
    _viewIps = *ips;
    if (ips->ChooseChatChannel == GdsEnumChatChannel::Global || ips->ChooseChatChannel == GdsEnumChatChannel::Kingdom)
        Utility::SetTextContent(TipText, I18N::GetString("recruit_members_channel", {I18N::GetString("ui_kingdom")}));
    InitView();
}

void PublishingInformationEditingPopupView::InitView() {
    engine::InputField* input = ContentInput.Get();
    if (!input) return;
    const GdsSetting* setting = GdsManager::GdsSetting();
    // The limit is set before the counter is refreshed, because the counter reads it back from the
    // input field. It is 0 when the alliance settings are missing.
    input->characterLimit = setting && setting->Alliance ? setting->Alliance->ReleaseCharNumberLimit : 0;
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    // Fills in the alliance's stored message, or nothing without an alliance. Since this setter
    // raises no change event, the counter has to be refreshed by hand on the next line.
    input->SetTextWithoutNotify(alliance ? alliance->MessageContent : std::string());
    RefreshApplicationContentResidueChar(input->GetText());
}

// Passes the limit first and the used count second: a limit of 100 and a text of 12 characters
// give ValueChanged(100, 12). CharacterCount is used because the string's own size() counts bytes.
void PublishingInformationEditingPopupView::RefreshApplicationContentResidueChar(const std::string& value) {
    const engine::InputField* input = ContentInput.Get();
    if (::InputCharactersShow* label = InputCharactersShow.Get(); label && input)
        label->ValueChanged(input->characterLimit, AllianceSettingsText::CharacterCount(value));
}

// Ties three things together: while not closable, the wait tip replaces the button's text and
// CloseMethod refuses to close.
void PublishingInformationEditingPopupView::SetClosable(bool closable) {
    SetCanBeClosedByEscapeBtn(closable);
    Utility::SetActive(WaitTip, !closable);
    Utility::SetActive(SendButtonText, closable);
}

void PublishingInformationEditingPopupView::OnSendButtonClick() {
    // The closable flag doubles as "nothing is being sent", so a second press during a send is
    // ignored.
    if (!CanBeClosedByEscapeBtn()) return;
    SetClosable(false);
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const engine::InputField* input = ContentInput.Get();
    // The view does not close here; it stays in its waiting state until SendSuccess or SendFail
    // runs. Missing user data or input becomes an empty string in the command.
    std::make_shared<ReleaseInvitationCardCommand>(Foundation::Utility::GetServerTimeStamp(), alliance, user ? user->Id : std::string(),
                                                   _viewIps.ChooseChatChannel, _viewIps.ChooseLanguage,
                                                   input ? input->GetText() : std::string())
        ->Execute();
}

void PublishingInformationEditingPopupView::SendSuccess() {
    // Must come before CloseMethod, which does nothing while the flag is false. The wait tip and
    // button text are put back in BeforeBaseOnDisable.
    SetCanBeClosedByEscapeBtn(true);
    CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("recruit_members_sent"), false);
    CloseMethod();
}

// Also closes the pop-up, so after a failure the player has to open it again to retry.
void PublishingInformationEditingPopupView::SendFail(int32_t status) {
    SetCanBeClosedByEscapeBtn(true);
    CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("error_{0}", {status}), false);
    CloseMethod();
}

// Overrides the base close so that a request during a send is dropped, whoever makes it.
void PublishingInformationEditingPopupView::CloseMethod() {
    if (CanBeClosedByEscapeBtn()) UiViewComponent::CloseMethod();
}

void PublishingInformationEditingPopupView::AfterBaseOnEnable() {
    // The handlers capture a Ref rather than this and test it on each call, so one that runs after
    // the view is gone does nothing.
    const engine::Ref<PublishingInformationEditingPopupView> self(this);
    _held.push_back(AllianceSettingsText::HoldClick(SendButton, [self] {
        if (auto* view = self.Get()) view->OnSendButtonClick();
    }));
    _held.push_back(AllianceSettingsText::HoldChange(ContentInput, [self](const std::string& text) {
        if (auto* view = self.Get()) view->RefreshApplicationContentResidueChar(text);
    }));
    // The outcome arrives through shared events, not from the command object, so these must be
    // held before a send can start.
    _held.push_back(AllianceSettingsText::Hold(L::PublishingInformationSuccessEvent, [self] {
        if (auto* view = self.Get()) view->SendSuccess();
    }));
    _held.push_back(AllianceSettingsText::Hold(L::PublishingInformationFailEvent, [self](int32_t status) {
        if (auto* view = self.Get()) view->SendFail(status);
    }));
}

// Restores the idle look for the next opening, as the send results change only the flag. Clearing
// _held matters because AfterBaseOnEnable appends four entries each time without a guard.
void PublishingInformationEditingPopupView::BeforeBaseOnDisable() {
    Utility::SetActive(WaitTip, false);
    Utility::SetActive(SendButtonText, true);
    _held.clear();
}

void PublishingInformationEditingPopupView::RegisterType() {
    using engine::AddField;
    using V = PublishingInformationEditingPopupView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "ContentInput", &V::ContentInput);
    AddField(type, "InputCharactersShow", &V::InputCharactersShow);
    AddField(type, "TipText", &V::TipText);
    AddField(type, "SendButton", &V::SendButton);
    AddField(type, "SendButtonText", &V::SendButtonText);
    AddField(type, "WaitTip", &V::WaitTip);
}

// Single entry point for the four component types above; a new one also needs its RegisterType
// call here.
void RegisterChatRoomSettings() {
    ChatLanguageRoomSettingFloatView::RegisterType();
    CommonButtonItemCard::RegisterType();
    ChatLanguageRoomSettingPopupView::RegisterType();
    PublishingInformationEditingPopupView::RegisterType();
}
