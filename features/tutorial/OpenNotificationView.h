#pragma once
// The notification opt-in "OpenNotificationView": confirming opens the application's settings on the device,
// closing declines; either answer is recorded for the analytics and lets the forced pop-up queue go on.

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class OpenNotificationModelView : public ModelViewBase {};

class OpenNotificationView : public AbstractUiViewBase<OpenNotificationModelView> {
public:
    static constexpr const char* Name = "OpenNotificationView";
    // The native method that opens the application's settings.
    static constexpr const char* OpenAppSettingMethod = "openAppSetting";

    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Button> ConfirmButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // The screen's close, then the forced pop-up queue's next entry.
    void CloseMethod() override;

    void OnConfirmButtonClick();
    void OnCloseClick();

    static void Register();

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken closeToken_ = 0;
    EventToken confirmToken_ = 0;
};
