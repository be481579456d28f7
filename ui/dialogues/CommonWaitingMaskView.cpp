/*
 * Holds the back-key choice taken from the parameter, and listens to the shared close event only
 * between enable and disable.
 */
#include "ui/dialogues/CommonWaitingMaskView.h"

std::string CommonWaitingMaskView::ViewPath() const { return RegisteredViewPath(Name); }

UiLayerEnum CommonWaitingMaskView::ViewLayer() const { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

void CommonWaitingMaskView::SetData(const std::any& param) {
    // A null record counts as no parameter and forbids the back key; a filled one leaves _canClose
    // alone.
    const auto* record = std::any_cast<std::shared_ptr<UiViewParam>>(&param);
    if (!param.has_value() || (record && !*record))
        _canClose = false;
    else if (const bool* canClose = std::any_cast<bool>(&param))
        _canClose = *canClose;
}

void CommonWaitingMaskView::AfterBaseOnEnable() {
    closeToken_ = CloseWaitingMaskViewEvent.Add([this] { CloseMethod(); });
}

void CommonWaitingMaskView::BeforeBaseOnDisable() {
    CloseWaitingMaskViewEvent.Remove(closeToken_);
    closeToken_ = 0;
}
