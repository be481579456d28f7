#pragma once
// An instructions overlay that closes on the next press anywhere. Its name, template address and layer are
// set in its template (or by a derived screen).

#include <string>

#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class CommonInstructionsView : public AbstractUiViewBase<ModelViewBase> {
public:
    std::string viewName;
    std::string viewPath;
    UiLayerEnum viewLayer = UiLayerEnum::Popup;

    std::string ViewName() const override { return viewName; }
    std::string ViewPath() const override { return viewPath; }
    UiLayerEnum ViewLayer() const override { return viewLayer; }

protected:
    void Refresh() override {}
    // After the refresh pass: a press of the primary pointer in this frame closes the overlay.
    void OnEndOfFrame() override;
};
