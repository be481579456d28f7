#pragma once
// The terms consent pop-up "NewTosPopupView": agreeing stores the consent, tells the terms loading step and
// closes; the two links open the terms of service and the privacy policy in the browser. Each step is
// recorded for the analytics. There is no way out but agreement, so the back key does not close it.

#include <any>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class NewTosPopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "NewTosPopupView";

    engine::Ref<engine::Button> AgreeButton;
    engine::Ref<engine::Button> ServiceButton;
    engine::Ref<engine::Button> PrivacyButton;
    // Optional: a template may lack it.
    engine::Ref<engine::Button> ChildPrivacyButton;
    // The links the buttons open (template data, no built-in values).
    std::string TermsOfServiceAddress;
    std::string PrivacyPolicyAddress;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    bool CanBeClosedByEscapeBtn() const override { return false; }
    // Binds the buttons anew; the parameter (the loading step) is not used.
    void SetData(const std::any& param) override;

    void AgreeButtonClick();
    void ServiceButtonClick();
    void PrivacyButtonClick();
    void ChildPrivacyClick() {}

    static void Register();

protected:
    void Refresh() override {}

private:
    void OpenLink(const std::string& address);
};
