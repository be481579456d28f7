#pragma once
// The pop-up that says purchases are closed, from the built-in resources: its one button opens the
// pre-registration page and the pop-up stays open until its close buttons close it. The two pre-registration
// pop-ups behave the same on their own templates.

#include <any>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class ChargeClosedPopupView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "CBTChargeClosed";

    engine::Ref<engine::Button> Button;

    std::string ViewName() const override { return Name; }
    // Both from the screen registry under ViewName.
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;

    void SetData(const std::any&) override {}
    void ButtonClick();

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken _buttonToken = 0;
};

class PreRegisterAPopupView : public ChargeClosedPopupView {
public:
    static constexpr const char* Name = "PreRegisterAPopupView";
    std::string ViewName() const override { return Name; }
};

class PreRegisterBPopupView : public ChargeClosedPopupView {
public:
    static constexpr const char* Name = "PreRegisterBPopupView";
    std::string ViewName() const override { return Name; }
};
