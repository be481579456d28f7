#pragma once
// The war fight's start banner "GvgFightStartInfoPopupView": the player's nickname and the defender's name,
// shown for three seconds once the battle's first background scroll is half done.

#include <any>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class GvgFightStartInfoPopupView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "GvgFightStartInfoPopupView";
    // How long the banner stays after each refresh.
    static constexpr double ShowSeconds = 3.0;

    engine::Ref<engine::Text> MyNameText;
    engine::Ref<engine::Text> EnemyNameText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    void SetData(const std::any& param) override;

    static void RegisterType();

protected:
    void Refresh() override;

private:
    engine::Routine CloseLater();

    engine::RoutineHandle _closing;
};
