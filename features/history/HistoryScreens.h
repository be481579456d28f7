/*
 * Declares views that pair widget references with a typed model view: Refresh moves model data
 * into the widgets, and the public click methods carry the player's actions back. Each screen is
 * known by its Name, which the others use to open it. Click handlers live from enable to disable,
 * held by ButtonBindings or by a token. The reply pop-up also listens to a static event, which
 * links it to an animation on a node it does not know.
 */
#pragma once
// The history hub, the letter list with its entries, the opened letter and the reply pop-up with its reply
// animation's covering event.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/history/HistoryLetterModelViews.h"
#include "foundation/ui/ButtonBindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ViewBase.h"

// Declared only, since this header needs no more than references to it; the source file includes
// the full type.
class ShowTimeText;
namespace engine {
class Animator;
}

// The hub screen, leading to the letters and to the book. Its red points come from the model view,
// its event mark from the user data.
class HistoryView : public AbstractUiViewBase<HistoryModelView> {
public:
    // One text with three uses: the name the UI manager opens, the name of the component type, and
    // the key for the view's path and layer.
    static constexpr const char* Name = "HistoryView";

    // The references are listed by name in RegisterType; a new widget needs a line there as well.
    engine::Ref<engine::Button> LetterButton;
    engine::Ref<engine::Button> BookButton;
    engine::Ref<engine::Button> BackButton;
    engine::NodeRef LetterRedPointObject;
    engine::NodeRef BookRedPointObject;
    engine::Ref<engine::Button> CloseButton;
    engine::NodeRef EventGoingMark;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }

    void OnLetterButtonClick();
    void OnBookButtonClick();
    // Leads to the PVE hub list unless one is open already, then closes.
    void OnCloseButtonClick();
    void OnBackButtonClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    // Holds the click handlers, which capture the view and so must be cleared on disable.
    ButtonBindings _buttons;
};

// One row of the letter list. It is not a screen: it has no view name or layer, and LetterView
// creates it from a template and gives it a letter by position.
class HistoryLetterItemView : public ViewBase<HistoryLetterItemModelView> {
public:
    static constexpr const char* TypeName = "HistoryLetterItemView";

    engine::NodeRef RedImg;
    engine::Ref<engine::Button> MailShowPopUpBtn;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> ContentText;
    engine::Ref<engine::Text> SenderText;
    engine::Ref<engine::Image> IconImage;
    engine::NodeRef ReplyFlag;

    // The index counts from 0 in the user's letter list. The model copies the letter found there,
    // so a changed list needs a new call.
    void SetData(int32_t index) { ModelView().SetData(index); }
    // Opens the letter: it is no longer new.
    void OnItemPopUpInboxRewardView();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Is 0 while no listener is attached.
    EventToken clickToken_ = 0;
};

// The letter list. It preloads the entry template and then keeps one entry per letter in the
// model's list.
class LetterView : public AbstractUiViewBase<LetterModelView> {
public:
    static constexpr const char* Name = "LetterView";
    // Resource path of the entry; its root must carry a HistoryLetterItemView, or no entry comes
    // of it.
    static constexpr const char* LetterItemTemplate = "History/Templates/HistoryLetterItem";

    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Button> TopRightCloseButton;
    engine::Ref<engine::Button> SwitchButton;
    engine::NodeRef ScrollRectContent;
    engine::NodeRef NewRomanceRedPoint;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }

    // Closes, then reopens the hub when it is not open.
    void OnBackButtonClick();
    // Opens the book and closes the list once the book is shown.
    void OnSwitchButtonClick();
    const std::vector<engine::Ref<HistoryLetterItemView>>& Items() const { return _items; }

    static void RegisterType();

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ClearPreloadResources() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    // Handed to RefreshItemList at each refresh, which matches the entries to the current letters.
    std::vector<engine::Ref<HistoryLetterItemView>> _items;
    // Null before the preload is prepared and after it is cleared; Refresh builds no entries then.
    std::shared_ptr<TemplateUnit> _itemTemplate;
    ButtonBindings _buttons;
};

// The opened letter. It shows nothing of its own choosing: the id arrives through SetData, and the
// model view finds the held letter and its design record.
class HistoryLetterPopUpView : public AbstractUiViewBase<HistoryLetterPopUpModelView> {
public:
    static constexpr const char* Name = "HistoryLetterPopUpView";

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> ContentText;
    engine::Ref<engine::Text> SenderText;
    engine::Ref<engine::Button> ReplyButton;
    engine::Ref<ShowTimeText> SendTimeText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A text parameter is the letter id; anything else is ignored.
    void SetData(const std::any& param) override;
    // Opens the reply pop-up in the letter's place while the letter is unanswered.
    void ReplyButtonClick();
    size_t ReplyListenerCount() const;

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    // Belongs to the listener on ReplyButton; reset to 0 when the view is disabled.
    EventToken replyToken_ = 0;
};

// The reply animation's covering moment, raised by an animation event on its node.
class ReplyPopAnimListener : public engine::Component {
public:
    static constexpr const char* TypeName = "ReplyPopAnimListener";
    // Static, so a subscriber needs no reference to the animated node. It also means that each
    // component of this type raises the same event.
    static inline Event<> AnimEvent;
    static void ResetStaticFields() { AnimEvent.Clear(); }

    void OnAnimCovered() { AnimEvent.Invoke(); }

    static void RegisterType();
};

// The reply pop-up goes through fixed steps: a choice sets the index, the reply button sends the
// command and starts the animation, the covering event swaps the panels, and the confirm button
// tells the letter's model and closes.
class ReplyLetterPopup : public AbstractUiViewBase<ReplyLetterPopupModelView> {
public:
    static constexpr const char* Name = "ReplyLetterPopup";
    // The state played on ReplyAnimator. Its animation has to raise the covering event, or the
    // replied panel does not appear.
    static constexpr const char* ReplyAniState = "ReplyAni";
    static constexpr const char* CheckReplySound = "CheckReply";

    // These three lists run in parallel: the same index means the same choice in each, and also in
    // the model's ChoiceList and AnswerList.
    std::vector<engine::Ref<engine::Button>> ChoiceButtons;
    std::vector<engine::NodeRef> ChoiceFlagObjects;
    std::vector<engine::Ref<engine::Text>> ReplyChoiceTexts;
    engine::Ref<engine::Button> ReplyButton;
    engine::Ref<engine::Button> ConfirmButton;
    // Shown by OnAnimCovered in exchange for UnRepliedPanel; disabling the view swaps them back.
    engine::NodeRef RepliedPanel;
    engine::NodeRef UnRepliedPanel;
    engine::Ref<engine::Text> SenderText;
    engine::Ref<engine::Text> PlayerName;
    engine::Ref<engine::Text> ReplyText;
    engine::Ref<engine::Animator> ReplyAnimator;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A text parameter is the letter id; anything else is ignored.
    void SetData(const std::any& param) override;

    // The index counts from 0; one without a matching flag object is ignored, with no sound and no
    // change of choice.
    void OnChoiceButtonClick(int32_t index);
    void OnReplyButtonClick();
    void OnAnimCovered();
    void OnConfirmButtonClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    ButtonBindings _buttons;
    // Kept apart from the buttons because it belongs to the static AnimEvent. That event can
    // outlive the pop-up, so the handler must be removed on disable.
    EventToken coveredToken_ = 0;
};
