#pragma once
// The overlay of the moving mode. Closing it, by its close control or after a swap, ends the mode: every
// building view restores its looks and the moving building is forgotten.

#include <any>
#include <string>

#include "base/Event.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class MovingBuildingView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "MovingBuildingView";
    static inline Event<> CancelMovingBuilding;
    static void ResetStaticFields() { CancelMovingBuilding.Clear(); }

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override { return UiLayerEnum::Popup; }
    void CloseMethod() override;
    // The overlay has no parameter; opening it is its data.
    void SetData(const std::any& param) override;

protected:
    void Refresh() override {}
};
