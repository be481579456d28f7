#pragma once
// The gift-code screen: the claim button is enabled while the typed code holds anything besides spaces; a
// claim sends the code with every space removed ("claim_gift_code") and shows the wait panel until the
// response routing reports the outcome. Success closes the screen; failure closes it and shows the error
// text in the common dialogue. Every opening starts from an empty input.

#include <string>

#include "base/Event.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class GiftCodeView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "GiftCodeView";

    engine::Ref<engine::Button> GetButton;
    engine::Ref<engine::InputField> InputField;
    engine::NodeRef WaitPanel;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    // The code as typed.
    const std::string& Code() const { return _code; }
    void OnValueChanged(const std::string& text);
    void Claim();

    // The code without its space characters.
    static std::string RemoveSpaces(const std::string& text);

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void ShowWaitPanel(bool shown);
    void OnSuccess();
    void OnFail(const std::string& text);

    std::string _code;
    EventToken successToken_ = 0;
    EventToken failToken_ = 0;
    EventToken claimToken_ = 0;
};
