#pragma once
// "EquipmentTipPopupView": the warning that the player holds many equipment pieces, with the held count against
// the limit and a way on to the decompose list.

#include <any>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class EquipmentTipPopupView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "EquipmentTipPopupView";

    engine::Ref<engine::Text> EquipmentNumberText;
    engine::Ref<engine::Button> ToDecomposeButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // Any parameter: the pop-up has its data.
    void SetData(const std::any& param) override;
    // Opens the decompose list and closes.
    void ToDecomposeButtonClick();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken _decomposeToken = 0;
};
