#pragma once
// The one-time notice that star growth has opened; its button leads to the hero list.

#include <any>
#include <string>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class HeroBreakThroughPopView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "HeroBreakThroughPopView";
    // The device setting that holds 1 once the notice has been shown.
    static constexpr const char* ShownKey = "BreakThroughPopup";

    engine::Ref<engine::Button> OpenBreakThrough;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    void SetData(const std::any& param) override;
    // Opens the hero list on its heroes, then closes the notice.
    void OpenBreakThroughClick();

    static void Register();

protected:
    // Every drawing marks the notice shown.
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken openToken_ = 0;
};
