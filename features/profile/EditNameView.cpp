/*
 * Runs the rename pop-up from the opening name to the server's answer. The model copies nickname,
 * price and gem balance out of the shared user data, Refresh puts them on the widgets, and from
 * then on OnInputValueChange decides whether the confirm button is on. Confirming executes a
 * UserChangeNameCommand; its outcome comes back through the ViewRespondListener events, or
 * straight from the click handler when the local check refuses. The listeners added on enable are
 * removed on disable by the tokens kept in the view.
 */
#include "features/profile/EditNameView.h"

#include <memory>

#include "features/profile/UserChangeNameCommand.h"
#include "foundation/I18N.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/ui/ColorUtil.h"
#include "gamedata/rules/Cost.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/InputCharactersShow.h"

namespace {

void SetShown(const engine::NodeRef& node, bool shown) {
    if (engine::Node* n = node.Get()) n->SetActive(shown);
}

// As with SetShown, a reference that resolves to nothing is skipped, so callers need no check of
// their own.
void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* b = button.Get()) b->interactable = interactable;
}

// The listener holds an engine::Ref instead of `this`, so a click that arrives after the view is
// gone does nothing. A missing widget yields token 0, which Unlisten takes as nothing to remove.
template <class W, class F>
EventToken Listen(const engine::Ref<W>& widget, EditNameView* view, F method) {
    W* w = widget.Get();
    if (!w) return 0;
    return w->onClick.AddListener([self = engine::Ref<EditNameView>(view), method] {
        if (EditNameView* v = self.Get()) (v->*method)();
    });
}

// Zeroes the token even when the widget is already gone, so a second call has no effect and the
// next enable starts afresh.
template <class W>
void Unlisten(const engine::Ref<W>& widget, EventToken& token) {
    if (W* w = widget.Get(); w && token) w->onClick.RemoveListener(token);
    token = 0;
}

}  // namespace

// Without user data the fields keep their previous values.
void EditNameModelView::UpdateInternalData() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    UserName = user->Nickname;
    const std::shared_ptr<const Cost> cost = ChangeNameCostSetting();
    // Only the first entry of the cost list counts as the price. A missing record or an empty list
    // gives 0, and then the gem test below passes with any balance from 0 up.
    CostRename = cost && cost->CostResourceList && !cost->CostResourceList->empty()
                     ? cost->CostResourceList->front().ResourceNumber
                     : 0;
    CanFreeRename = user->RenameTimes == 0;
    // A missing gem channel counts as 0 gems, and an exact match is enough: at a price of 100, a
    // balance of 100 passes and 99 does not.
    CostRenameHaveEnoughGem = (user->ChannelGem ? user->ChannelGem->Gem() : 0) >= CostRename;
}

void EditNameView::SetData(const std::any& param) {
    if (const auto record = UiViewParam::ParamAs<EditNameViewParam>(param)) _reFreshView = record->ReFreshView;
    // Runs for an unknown parameter too, so the mark of an earlier refusal is gone whenever data
    // is set.
    if (engine::Button* mark = ErrorEditNameButton.Get()) mark->GetNode()->SetActive(false);
}

void EditNameView::BeforeBaseOnEnable() {
    const engine::Ref<EditNameView> self(this);
    if (engine::InputField* field = EditNameInputField.Get())
        inputToken_ = field->onValueChanged.Add([self](const std::string& text) {
            if (EditNameView* view = self.Get()) view->OnInputValueChange(text);
        });
    // The two rename events belong to ViewRespondListener and not to this view, so their tokens
    // must be kept and handed back on disable; otherwise each further enable would add another
    // handler.
    successToken_ = ViewRespondListener::ChangeNameSuccessEvent.Add([self] {
        if (EditNameView* view = self.Get()) view->ChangeNameSuccessEvent();
    });
    failToken_ = ViewRespondListener::ChangeNameFailEvent.Add([self](const std::string& text) {
        if (EditNameView* view = self.Get()) view->ChangeNameFailEvent(text);
    });
    checkToken_ = Listen(EditNameCheckButton, this, &EditNameView::CheckEditNameButtonClick);
    errorToken_ = Listen(ErrorEditNameButton, this, &EditNameView::ErrorEditNameButtonClick);
    bubbleToken_ = Listen(FloatingWindowButton, this, &EditNameView::ErrorEditNameCloseButtonClick);
}

void EditNameView::BeforeBaseOnDisable() {
    if (engine::InputField* field = EditNameInputField.Get(); field && inputToken_)
        field->onValueChanged.Remove(inputToken_);
    inputToken_ = 0;
    if (successToken_) ViewRespondListener::ChangeNameSuccessEvent.Remove(successToken_);
    if (failToken_) ViewRespondListener::ChangeNameFailEvent.Remove(failToken_);
    successToken_ = failToken_ = 0;
    Unlisten(EditNameCheckButton, checkToken_);
    Unlisten(ErrorEditNameButton, errorToken_);
    Unlisten(FloatingWindowButton, bubbleToken_);
}

// Puts the pop-up in its opening state: no wait panel, the current nickname in the field, confirm
// off and the price in white. Confirm stays off until an edit gives a text that differs from the
// nickname.
void EditNameView::Refresh() {
    const EditNameModelView& model = ModelView();
    SetShown(WaitPanel, false);
    if (engine::InputField* field = EditNameInputField.Get()) {
        field->characterLimit = model.LimitCharNum;
        field->SetText(model.UserName);
    }
    SetInteractable(EditNameCheckButton, false);
    if (engine::Text* cost = RenameCostText.Get()) cost->color = engine::Color{1, 1, 1, 1};
    SetShown(IsNotFreeRenamePanel, !model.CanFreeRename);
    SetShown(IsFreeRenamePanel, model.CanFreeRename);
    if (engine::Text* cost = RenameCostText.Get()) cost->text = std::to_string(model.CostRename);
    // Sets the counter directly, so it fits the opening name without waiting for an edit.
    LimitCharUpdate();
}

void EditNameView::LimitCharUpdate() {
    ::InputCharactersShow* hint = InputCharactersShow.Get();
    engine::InputField* field = EditNameInputField.Get();
    if (!hint || !field) return;
    // Counts in UTF-16 units, as the limit does: an emoji outside the basic plane adds 2, not 1.
    hint->ValueChanged(ModelView().LimitCharNum, UserChangeNameCommand::NameUnits(field->GetText()));
}

void EditNameView::OnInputValueChange(const std::string& text) {
    const EditNameModelView& model = ModelView();
    // The field counts code points; the limit is in UTF-16 units, so a longer text is cut at a whole character
    // and the cut text comes back through this handler.
    if (UserChangeNameCommand::NameUnits(text) > model.LimitCharNum) {
        // Thirteen such emoji are 13 code points but 26 units, so with a limit of 24 they are cut
        // to 12 emoji. The early return leaves button, colour and counter to the call that the cut
        // text triggers; without a field the long text goes on through the checks below.
        if (engine::InputField* field = EditNameInputField.Get()) {
            field->SetText(UserChangeNameCommand::CutToUnits(text, model.LimitCharNum));
            return;
        }
    }
    // With a minimum of 3 units "Al" keeps confirm off and "Alo" turns it on, unless it is the
    // present nickname.
    if (text != model.UserName && UserChangeNameCommand::NameUnits(text) >= MinNameUnits) {
        SetInteractable(EditNameCheckButton, true);
        if (engine::Button* mark = ErrorEditNameButton.Get()) mark->GetNode()->SetActive(false);
        // Too few gems only recolours the price. The button stays on, because the click is what
        // leads the player to the missing-gems view.
        SetCostColor(model.CostRenameHaveEnoughGem ? EnoughGemColor : NotEnoughGemColor);
    } else {
        SetInteractable(EditNameCheckButton, false);
        if (engine::Text* cost = RenameCostText.Get()) cost->color = engine::Color{1, 1, 1, 1};
    }
    LimitCharUpdate();
}

void EditNameView::SetCostColor(const char* html) {
    engine::Text* cost = RenameCostText.Get();
    if (!cost) return;
    // A colour string that does not parse leaves the present colour in place.
    if (const std::optional<engine::Color> color = ColorUtil::TryParseHtmlString(html)) cost->color = *color;
}

void EditNameView::CheckEditNameButtonClick() {
    const EditNameModelView& model = ModelView();
    // A free rename skips the gem test. Otherwise a short balance ends here, before the wait panel
    // is up and before any command exists.
    if (!model.CanFreeRename && !model.CostRenameHaveEnoughGem) {
        ViewHelper::ShowGemNotEnoughResourceView(0, nullptr);
        return;
    }
    StartupHooks::PlayCostButtonClick();
    // Must come before the failure path at the end of this method, which hides the panel; in the
    // other order a local refusal would leave the pop-up waiting.
    SetShown(WaitPanel, true);
    engine::InputField* field = EditNameInputField.Get();
    auto command =
        std::make_shared<UserChangeNameCommand>(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance,
                                                field ? field->GetText() : std::string(), false);
    // A refusal of the local check raises no rename event, so the pop-up hears it here and leaves its wait.
    int32_t localCode = 0;
    {
        // The handler writes to a local variable by reference, so the inner braces end the life of
        // `refused` right after Execute.
        auto refused = AbstractCommand::ExecuteFailEvent.Subscribe(
            [&localCode, raw = command.get()](AbstractCommand& failed, AbstractCommand::CommandExecuteEnum kind,
                                              int32_t code) {
                // ExecuteFailEvent is not tied to one command, hence the comparison by address.
                // `command` outlives the block, so the raw pointer stays valid.
                if (&failed == raw && kind == AbstractCommand::CommandExecuteEnum::LocalCheckSuccess) localCode = code;
            });
        command->Execute();
    }
    // 0 means no local refusal was heard. Any other code is turned into text and takes the same
    // path as a refusal from the server.
    if (localCode != 0) ChangeNameFailEvent(RespondRows::ErrorText(localCode));
}

// Invokes just the event of the screen named in SetData, and closes last, after that screen has
// been told.
void EditNameView::ChangeNameSuccessEvent() {
    SetShown(WaitPanel, false);
    if (_reFreshView == ReFreshWhichView::PlayInfoView && RefreshPlayerInfo.Count() > 0) RefreshPlayerInfo.Invoke();
    if (_reFreshView == ReFreshWhichView::ChatView && RefreshChat.Count() > 0) RefreshChat.Invoke();
    CloseMethod();
}

// Keeps the text for the bubble behind the error mark and turns confirm off. The same name cannot
// be sent again at once: only an edit that passes OnInputValueChange turns the button back on and
// hides the mark.
void EditNameView::ChangeNameFailEvent(const std::string& text) {
    _lastError = text;
    SetShown(WaitPanel, false);
    SetInteractable(EditNameCheckButton, false);
    if (engine::Text* cost = RenameCostText.Get()) cost->color = engine::Color{1, 1, 1, 1};
    if (engine::Button* mark = ErrorEditNameButton.Get()) mark->GetNode()->SetActive(true);
    ViewHelper::ShowCommonDialogue(I18N::GetString("ui_change_name"), text, I18N::GetString("ui_claim"), std::nullopt,
                                   false);
}

void EditNameView::ErrorEditNameButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    SetShown(FloatingWindow, true);
    // With no error kept, the bubble shows the text it already has.
    if (engine::Text* bubble = FloatingWindowText.Get(); bubble && !_lastError.empty()) bubble->text = _lastError;
}

void EditNameView::ErrorEditNameCloseButtonClick() { SetShown(FloatingWindow, false); }

// Both events are static and outlive each view, so their listeners are dropped through the
// StaticResetRegistry entry made in Register.
void EditNameView::ResetStaticFields() {
    RefreshPlayerInfo.Clear();
    RefreshChat.Clear();
}

// Each string repeats the name of its member, so a renamed member needs its string looked at too.
void EditNameView::Register() {
    using engine::AddField;
    auto& type = RegisterScreenType<EditNameView>(Name);
    AddField(type, "WaitPanel", &EditNameView::WaitPanel);
    AddField(type, "IsFreeRenamePanel", &EditNameView::IsFreeRenamePanel);
    AddField(type, "IsNotFreeRenamePanel", &EditNameView::IsNotFreeRenamePanel);
    AddField(type, "RenameCostText", &EditNameView::RenameCostText);
    AddField(type, "InputCharactersShow", &EditNameView::InputCharactersShow);
    AddField(type, "ErrorEditNameButton", &EditNameView::ErrorEditNameButton);
    AddField(type, "EditNameInputField", &EditNameView::EditNameInputField);
    AddField(type, "EditNameCheckButton", &EditNameView::EditNameCheckButton);
    AddField(type, "FloatingWindowText", &EditNameView::FloatingWindowText);
    AddField(type, "FloatingWindow", &EditNameView::FloatingWindow);
    AddField(type, "FloatingWindowButton", &EditNameView::FloatingWindowButton);
    StaticResetRegistry::Add("EditNameView", &EditNameView::ResetStaticFields);
}
