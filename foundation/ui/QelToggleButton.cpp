/*
 * Keeps a button's look in step with its selected flag and passes clicks on. The click listener
 * lives from enable to disable, with clickToken_ linking the two. A click selects first and then
 * calls the handler, which can already read Selected() as true.
 */
#include "foundation/ui/QelToggleButton.h"

#include "base/Exceptions.h"
#include "platform/engine/Node.h"

void QelToggleButton::SetSelected(bool selected) {
    selected_ = selected;
    engine::Image* bg = Bg.Get();
    if (!bg) throw InvalidOperationException("QelToggleButton needs Bg");
    bg->sprite = selected ? SelectImg : UnselectImg;
    if (engine::Text* text = ButtonText.Get()) text->color = selected ? SelectTextColor : UnselectTextColor;
}

void QelToggleButton::SetRedPoint(int32_t num, bool showNumText) {
    if (engine::Node* point = RedPoint.Get()) point->SetActive(num > 0);
    // Written whatever the point's state: with num 0 the point is hidden, yet the text becomes "0"
    // if showNumText is set.
    if (engine::Text* number = RedPointNumber.Get()) number->text = showNumText ? std::to_string(num) : "";
}

void QelToggleButton::SetButtonText(const std::string& buttonText) {
    engine::Text* text = ButtonText.Get();
    // A node with an empty name keeps its old caption.
    if (text && GetNode() && !GetNode()->Name().empty()) text->text = buttonText;
}

void QelToggleButton::Click() {
    SetSelected(true);
    if (ToggleClickEvent) ToggleClickEvent();
}

void QelToggleButton::OnEnable() {
    if (engine::Button* button = Btn.Get()) clickToken_ = button->onClick.AddListener([this] { Click(); });
}

void QelToggleButton::OnDisable() {
    if (engine::Button* button = Btn.Get()) button->onClick.RemoveListener(clickToken_);
    clickToken_ = {};
}
