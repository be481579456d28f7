/*
 * Runs the screens of the history hub and its letters, from the list through an opened letter to
 * the reply. Screens open one another by name through the UI manager, and the letter id travels as
 * a text parameter that SetData stores in the next model view. Refresh copies model data into the
 * widgets, while click handlers change the model or send commands. Handlers are attached on enable
 * and taken off on disable. In the reply pop-up the change to the replied panel waits for an
 * animation event.
 */
#include "features/history/HistoryScreens.h"

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using PlinthUtils::Utility;
void OpenHistoryScreen(const std::string& name, const std::any& param = {}, bool popPrevious = false,
                       UiManager::ShowAction shown = nullptr) {
    // Without a manager the request is only logged, and the `shown` callback does not run.
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(name, param, true, popPrevious, nullptr, std::move(shown));
    else
        engine::Log::Error("History: no UI manager; " + name + " is not opened");
}

bool ScreenInStack(std::string_view name) {
    UiManager* manager = UiManager::Instance();
    // Without a manager the answer is false, the same as for a screen that is not open.
    return manager && manager->CheckUiExistInStack(name);
}

template <class T>
void ShowPart(const engine::Ref<T>& component, bool show) {
    // Switches the node that owns the component, so the whole widget appears or disappears; an
    // empty reference is ignored.
    if (T* c = component.Get()) c->GetNode()->SetActive(show);
}

// The letter id of an open parameter: a text.
const std::string* LetterIdOf(const std::any& param) {
    // The pointer form of any_cast gives null on a wrong type instead of throwing. The match is
    // exact: a `const char*` is not accepted, so openers must pass a std::string. The result
    // points into `param` and is valid only as long as that is.
    if (const auto* text = std::any_cast<std::string>(&param)) return text;
    return nullptr;
}

}  // namespace

// ---- HistoryView

void HistoryView::BeforeBaseOnEnable() {
    // The handlers capture `this`; clearing them on disable keeps them from piling up when the
    // screen is enabled again.
    _buttons.Bind(LetterButton, [this] { OnLetterButtonClick(); });
    _buttons.Bind(BookButton, [this] { OnBookButtonClick(); });
    _buttons.Bind(BackButton, [this] { OnBackButtonClick(); });
    _buttons.Bind(CloseButton, [this] { OnCloseButtonClick(); });
    // Sent each time the screen is enabled, not just the first time.
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::HistoryViewOpen);
}

void HistoryView::BeforeBaseOnDisable() { _buttons.Clear(); }

void HistoryView::Refresh() {
    Utility::SetActive(LetterRedPointObject, ModelView().HasUnReplyLetter);
    Utility::SetActive(BookRedPointObject, ModelView().HasNewRomance);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Read from the user directly rather than from the model view; without a user the mark is
    // hidden.
    Utility::SetActive(EventGoingMark, user && user->HaveEffectiveHistorySeasonEvent());
}

void HistoryView::OnLetterButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    OpenHistoryScreen("LetterView");
}

void HistoryView::OnBookButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    OpenHistoryScreen("BookView");
}

void HistoryView::OnCloseButtonClick() {
    if (!ScreenInStack("PveListView")) OpenHistoryScreen("PveListView");
    CloseMethod();
}

// Unlike the close button, this opens no other screen.
void HistoryView::OnBackButtonClick() { CloseMethod(); }

void HistoryView::RegisterType() {
    using engine::AddField;
    using V = HistoryView;
    // A second call stops here, so the type and its fields are registered once.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "LetterButton", &V::LetterButton);
    AddField(type, "BookButton", &V::BookButton);
    AddField(type, "BackButton", &V::BackButton);
    AddField(type, "LetterRedPointObject", &V::LetterRedPointObject);
    AddField(type, "BookRedPointObject", &V::BookRedPointObject);
    AddField(type, "CloseButton", &V::CloseButton);
    AddField(type, "EventGoingMark", &V::EventGoingMark);
}

// ---- HistoryLetterItemView

void HistoryLetterItemView::OnEnable() {
    ViewBase::OnEnable();
    // The token identifies this one listener, and OnDisable needs it to remove the handler.
    clickToken_ = Utility::AddButtonClickListener(MailShowPopUpBtn, [this] { OnItemPopUpInboxRewardView(); });
}

void HistoryLetterItemView::OnDisable() {
    // Undone in the reverse order of OnEnable: the listener goes first, the base comes last.
    Utility::RemoveButtonClickListener(MailShowPopUpBtn, clickToken_);
    clickToken_ = 0;
    ViewBase::OnDisable();
}

void HistoryLetterItemView::Refresh() {
    const HistoryLetterItemModelView& model = ModelView();
    // An entry whose index found no letter leaves its widgets as they were.
    if (!model.HistoryLetter) return;
    Utility::SetTextContent(TitleText, model.Title);
    Utility::SetTextContent(ContentText, model.Content);
    Utility::SetTextContent(SenderText, model.Sender);
    // An empty icon name starts no load and keeps the present sprite. The callback copies the
    // image reference and does not touch the entry, which may be gone by the time the sprite
    // arrives.
    if (!model.Icon.empty())
        GetSpriteUtil::GetSpriteAsync(
            model.Icon,
            [icon = IconImage](const engine::AssetRef& sprite, engine::Object*) {
                Utility::SetImageSprite(icon, sprite);
            },
            this);
    Utility::SetActive(ReplyFlag, model.IsReply);
    Utility::SetActive(RedImg, model.IsNew);
}

void HistoryLetterItemView::OnItemPopUpInboxRewardView() {
    HistoryLetterItemModelView& model = ModelView();
    if (!model.HistoryLetter) return;
    // Takes the letter off the stored list of new ones but raises no data event, so the red mark
    // is hidden by hand on the next line.
    model.Shown();
    Utility::SetActive(RedImg, false);
    StartupHooks::PlayNormalButtonClick();
    // The id comes out again in HistoryLetterPopUpView::SetData, which hands it to the opened
    // letter's model.
    OpenHistoryScreen("HistoryLetterPopUpView", model.HistoryLetter->Id);
}

void HistoryLetterItemView::RegisterType() {
    using engine::AddField;
    using V = HistoryLetterItemView;
    if (engine::ComponentRegistry::Instance().Find(TypeName)) return;
    // Registered straight with the component registry and not as a screen, because entries are
    // made from a template inside the letter list.
    auto& type = engine::ComponentRegistry::Instance().Register<V>(TypeName, engine::PhaseEndOfFrame);
    AddField(type, "RedImg", &V::RedImg);
    AddField(type, "MailShowPopUpBtn", &V::MailShowPopUpBtn);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "ContentText", &V::ContentText);
    AddField(type, "SenderText", &V::SenderText);
    AddField(type, "IconImage", &V::IconImage);
    AddField(type, "ReplyFlag", &V::ReplyFlag);
}

// ---- LetterView

void LetterView::PreparePreLoadResources() {
    AbstractUiViewBase::PreparePreLoadResources();
    AddPreloadTemplate(LetterItemTemplate);
    // Relies on the unit just added being the last one, so another template must not be added
    // between these two lines.
    _itemTemplate = PreloadResourceUnits.back();
}

void LetterView::ClearPreloadResources() {
    AbstractUiViewBase::ClearPreloadResources();
    // Drops this view's own share of the unit, which would otherwise stay alive after the base has
    // cleared its resources.
    _itemTemplate.reset();
}

void LetterView::BeforeBaseOnEnable() {
    // The back button and the top right button do the same thing.
    _buttons.Bind(BackButton, [this] { OnBackButtonClick(); });
    _buttons.Bind(TopRightCloseButton, [this] { OnBackButtonClick(); });
    _buttons.Bind(SwitchButton, [this] { OnSwitchButtonClick(); });
}

void LetterView::BeforeBaseOnDisable() { _buttons.Clear(); }

void LetterView::Refresh() {
    Utility::SetActive(NewRomanceRedPoint, ModelView().HasNewRomance);
    const engine::Template* loaded = _itemTemplate ? _itemTemplate->Resource : nullptr;
    engine::Node* parent = ScrollRectContent.Get();
    // No entries are built until the template is loaded and the content node exists; the red point
    // above is updated regardless.
    if (!loaded || !parent) return;
    std::vector<int32_t> indexes;
    // Entries receive positions, not letters: three letters give 0, 1 and 2, and each entry then
    // copies its own letter from the user's list by that index.
    for (size_t i = 0; i < ModelView().HistoryLetterList.size(); ++i) indexes.push_back(static_cast<int32_t>(i));
    RefreshItemList<HistoryLetterItemView, int32_t>(
        _items, &indexes, nullptr, [](HistoryLetterItemView* item, const int32_t& index) { item->SetData(index); },
        parent,
        [loaded, parent]() -> HistoryLetterItemView* {
            engine::Node* made = ViewHelper::InstantiateTemplate(*loaded, parent);
            // A template without the entry component on its root gives null here.
            return made ? made->GetComponent<HistoryLetterItemView>() : nullptr;
        });
}

void LetterView::OnBackButtonClick() {
    CloseMethod();
    if (!ScreenInStack("HistoryView")) OpenHistoryScreen("HistoryView");
}

void LetterView::OnSwitchButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    // The book may be shown after this view is gone, so the callback holds a reference it can test
    // instead of capturing `this`.
    OpenHistoryScreen("BookView", {}, false, [ref = engine::Ref<LetterView>(this)](IView*) {
        if (LetterView* self = ref.Get()) self->CloseMethod();
    });
}

void LetterView::RegisterType() {
    using engine::AddField;
    using V = LetterView;
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "BackButton", &V::BackButton);
    AddField(type, "TopRightCloseButton", &V::TopRightCloseButton);
    AddField(type, "SwitchButton", &V::SwitchButton);
    AddField(type, "ScrollRectContent", &V::ScrollRectContent);
    AddField(type, "NewRomanceRedPoint", &V::NewRomanceRedPoint);
}

// ---- HistoryLetterPopUpView

void HistoryLetterPopUpView::SetData(const std::any& param) {
    // Until an id that is not empty has been stored, the model's DataReady() answers false.
    if (const std::string* id = LetterIdOf(param)) ModelView().SetLetterId(*id);
}

void HistoryLetterPopUpView::BeforeBaseOnEnable() {
    replyToken_ = Utility::AddButtonClickListener(ReplyButton, [this] { ReplyButtonClick(); });
}

void HistoryLetterPopUpView::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(ReplyButton, replyToken_);
    replyToken_ = 0;
}

size_t HistoryLetterPopUpView::ReplyListenerCount() const {
    // Counts every click listener on the button, not just the one this view adds; a missing button
    // counts as 0.
    const engine::Button* button = ReplyButton.Get();
    return button ? button->onClick.ListenerCount() : 0;
}

void HistoryLetterPopUpView::Refresh() {
    const HistoryLetterPopUpModelView& model = ModelView();
    Utility::SetTextContent(TitleText, model.Title);
    Utility::SetTextContent(SenderText, model.Sender);
    Utility::SetTextContent(ContentText, model.ContentText);
    if (ShowTimeText* time = SendTimeText.Get()) time->SetTime(model.ReceiveTime, false, nullptr, false);
    // The button goes away once the letter is replied to. The model reloads when the reply is
    // confirmed, which brings the new state here.
    ShowPart(ReplyButton, !model.IsReplied);
}

void HistoryLetterPopUpView::ReplyButtonClick() {
    // Tested again on the click, so that a button still visible cannot open a second reply.
    if (ModelView().IsReplied) return;
    OpenHistoryScreen("ReplyLetterPopup", ModelView().LetterId, true);
}

void HistoryLetterPopUpView::RegisterType() {
    using engine::AddField;
    using V = HistoryLetterPopUpView;
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "ContentText", &V::ContentText);
    AddField(type, "SenderText", &V::SenderText);
    AddField(type, "ReplyButton", &V::ReplyButton);
    AddField(type, "SendTimeText", &V::SendTimeText);
}

// ---- ReplyPopAnimListener

void ReplyPopAnimListener::RegisterType() {
    if (engine::ComponentRegistry::Instance().Find(TypeName)) return;
    auto& type = engine::ComponentRegistry::Instance().Register<ReplyPopAnimListener>(TypeName, engine::PhaseNone);
    // The animation event reaches the method by this text name, so changing the text alone would
    // cut the link.
    engine::AddMethod(type, "OnAnimCovered", &ReplyPopAnimListener::OnAnimCovered);
}

// ---- ReplyLetterPopup

void ReplyLetterPopup::SetData(const std::any& param) {
    if (const std::string* id = LetterIdOf(param)) ModelView().SetLetterId(*id);
}

void ReplyLetterPopup::BeforeBaseOnEnable() {
    for (size_t i = 0; i < ChoiceButtons.size(); ++i)
        _buttons.Bind(ChoiceButtons[i], [this, i] { OnChoiceButtonClick(static_cast<int32_t>(i)); });
    _buttons.Bind(ConfirmButton, [this] { OnConfirmButtonClick(); });
    _buttons.Bind(ReplyButton, [this] { OnReplyButtonClick(); });
    // AnimEvent is static and shared, so the token is kept to remove only this pop-up's handler.
    coveredToken_ = ReplyPopAnimListener::AnimEvent.Add([this] { OnAnimCovered(); });
}

void ReplyLetterPopup::BeforeBaseOnDisable() {
    _buttons.Clear();
    // Puts the panels back to the unanswered state, so the next opening starts with the choices
    // and not with the last reply.
    Utility::SetActive(RepliedPanel, false);
    Utility::SetActive(UnRepliedPanel, true);
    ReplyPopAnimListener::AnimEvent.Remove(coveredToken_);
    coveredToken_ = 0;
}

void ReplyLetterPopup::Refresh() {
    const ReplyLetterPopupModelView& model = ModelView();
    // An absent list means the model has not found its letter's record yet.
    if (!model.ChoiceList) return;
    const size_t count = model.ChoiceList->size();
    // Runs over the buttons, not the choices: with three buttons and two choices, the button at
    // index 2 is hidden along with its flag and text, and a fourth choice would have no button.
    // The flag and text lists may be shorter than the button list, so each is checked on its own.
    for (size_t i = 0; i < ChoiceButtons.size(); ++i) {
        const bool used = i < count;
        ShowPart(ChoiceButtons[i], used);
        if (i < ChoiceFlagObjects.size())
            Utility::SetActive(ChoiceFlagObjects[i], used && static_cast<int32_t>(i) == model.SelectAnswerIndex);
        if (i < ReplyChoiceTexts.size()) {
            ShowPart(ReplyChoiceTexts[i], used);
            if (used) Utility::SetTextContent(ReplyChoiceTexts[i], I18N::GetString((*model.ChoiceList)[i]));
        }
    }
}

void ReplyLetterPopup::OnChoiceButtonClick(int32_t index) {
    // Checked against the flags, because the index picks one of them below.
    if (index < 0 || static_cast<size_t>(index) >= ChoiceFlagObjects.size()) return;
    StartupHooks::PlayBaseSound(CheckReplySound);
    // Written without a data event, so the flag is moved by hand on the next line.
    ModelView().SelectAnswerIndex = index;
    Utility::ShowOneNode(&ChoiceFlagObjects, index);
}

void ReplyLetterPopup::OnReplyButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    // The animation and the command start together. The panels change when the animation raises
    // its covering event, not when the command is answered.
    if (engine::Animator* animator = ReplyAnimator.Get()) animator->Play(ReplyAniState);
    ModelView().SelectAnswer();
}

void ReplyLetterPopup::OnAnimCovered() {
    const ReplyLetterPopupModelView& model = ModelView();
    // Reached from the animation event through ReplyPopAnimListener, so the panels are swapped
    // while the animation covers them.
    Utility::SetActive(UnRepliedPanel, false);
    Utility::SetActive(RepliedPanel, true);
    // The reply runs the other way from the letter: the player is now the sender, and the letter's
    // sender is the one addressed.
    Utility::SetTextContent(SenderText, model.PlayerName);
    Utility::SetTextContent(PlayerName, model.SenderName);
    const std::optional<std::string> answer = model.SelectedAnswer();
    // An index without an answer, such as 2 when there are two answers, clears the text.
    Utility::SetTextContent(ReplyText, answer ? I18N::GetString(*answer) : std::string());
}

void ReplyLetterPopup::OnConfirmButtonClick() {
    // Raised before the pop-up closes, while the model still holds the letter id that listeners
    // compare with their own.
    ModelView().OnConfirm();
    StartupHooks::PlayNormalButtonClick();
    CloseMethod();
}

void ReplyLetterPopup::RegisterType() {
    using engine::AddField;
    using V = ReplyLetterPopup;
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "ChoiceButtons", &V::ChoiceButtons);
    AddField(type, "ChoiceFlagObjects", &V::ChoiceFlagObjects);
    AddField(type, "ReplyChoiceTexts", &V::ReplyChoiceTexts);
    AddField(type, "ReplyButton", &V::ReplyButton);
    AddField(type, "ConfirmButton", &V::ConfirmButton);
    AddField(type, "RepliedPanel", &V::RepliedPanel);
    AddField(type, "UnRepliedPanel", &V::UnRepliedPanel);
    AddField(type, "SenderText", &V::SenderText);
    AddField(type, "PlayerName", &V::PlayerName);
    AddField(type, "ReplyText", &V::ReplyText);
    AddField(type, "ReplyAnimator", &V::ReplyAnimator);
}
