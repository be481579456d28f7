/*
 * One box serves both layouts: SetData picks the single button or the pair and stores the
 * callbacks, while enabling and disabling bind and unbind the listeners that reach those callbacks
 * through Click. Controls that a template leaves unset are skipped throughout.
 */
#include "ui/dialogues/CommonDialogue.h"

#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonDialogueViewParam.h"

namespace {

void Show(engine::Component* widget, bool shown) {
    if (widget) widget->GetNode()->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

// Returns 0 for an unset button, which Unbind reads as nothing bound.
EventToken Bind(const engine::Ref<engine::Button>& button, std::function<void()> handler) {
    engine::Button* b = button.Get();
    return b ? b->onClick.AddListener(std::move(handler)) : 0;
}

void Unbind(const engine::Ref<engine::Button>& button, EventToken& token) {
    if (engine::Button* b = button.Get(); b && token) b->onClick.RemoveListener(token);
    // Cleared even when the button is already gone, so a stale token is never used again.
    token = 0;
}

}  // namespace

std::string CommonDialogue::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum CommonDialogue::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

void CommonDialogue::SetData(const std::any& param) {
    auto data = UiViewParam::ParamAs<CommonDialogueViewParam>(param);
    if (!data) return;
    SetText(TitleText, data->Title);
    SetText(ContentsText, data->Contents);
    // Presence decides, not content: nullopt shows Button alone, while a label of "OK" or an empty
    // one shows Button0 and Button1.
    const bool single = !data->Button1Contents.has_value();
    Show(Button.Get(), single);
    Show(Button0.Get(), !single);
    Show(Button1.Get(), !single);
    if (single) {
        SetText(ButtonText, data->Button0Contents);
    } else {
        SetText(ButtonText0, data->Button0Contents);
        SetText(ButtonText1, *data->Button1Contents);
    }
    // Both are overwritten on each fill, even with empty functions, so a reused box cannot run the
    // actions of its previous caller.
    _btn0CallBack = data->Button0CallBack;
    _btn1CallBack = data->Button1CallBack;
    Show(CloseBtn.Get(), data->ShowCloseBtn);
    if (engine::Node* faq = FAQButton.Get()) faq->SetActive(data->ShowFAQBtn);
    SetCanBeClosedByEscapeBtn(data->ShowCloseBtn);
}

void CommonDialogue::ButtonClick() { Click(_btn0CallBack); }
void CommonDialogue::Button0Click() { Click(_btn0CallBack); }
void CommonDialogue::Button1Click() { Click(_btn1CallBack); }

void CommonDialogue::Click(const std::function<void()>& callBack) {
    StartupHooks::PlayNormalButtonClick();
    // Copied first: the callback may refill this very box.
    std::function<void()> action = callBack;
    CloseMethod();
    // Calling an empty std::function throws, so a button without an action only closes the box.
    if (action) action();
}

void CommonDialogue::BeforeBaseOnEnable() {
    buttonToken_ = Bind(Button, [this] { ButtonClick(); });
    button0Token_ = Bind(Button0, [this] { Button0Click(); });
    button1Token_ = Bind(Button1, [this] { Button1Click(); });
    // Runs after the common buttons are bound; NewOnDisable likewise runs after they are unbound.
    NewEnable();
}

void CommonDialogue::BeforeBaseOnDisable() {
    Unbind(Button, buttonToken_);
    Unbind(Button0, button0Token_);
    Unbind(Button1, button1Token_);
    NewOnDisable();
}
