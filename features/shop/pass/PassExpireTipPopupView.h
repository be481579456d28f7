#pragma once
// The pass expiry tip "PassExpireTipPopupView": tells that a pass is about to end (renew) or has ended, in the
// pass's own content template, whose jump button leads to the welfare hub's pass tab.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

namespace engine {
class Template;
}

class PassExpireTipPopupItem : public engine::Component {
public:
    static constexpr const char* JumpEvent = "pass_expire_popup_button";

    std::vector<engine::Ref<engine::Button>> CloseButtons;
    engine::Ref<engine::Button> JumpToViewButton;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> TipTopText;
    engine::Ref<engine::Text> TipBottomText;
    engine::Ref<engine::Text> ButtonText;

    void SetData(const std::string& passId, bool isRenew, std::function<void()> closeMethod);
    // Opens the hub's pass tab, logs the jump, then closes.
    void Jump();
    void Close();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _passId;
    bool _isRenew = false;
    std::function<void()> _closeMethod;
    std::vector<EventToken> _closeTokens;
    EventToken _jumpToken = 0;
};

class PassExpireTipPopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "PassExpireTipPopupView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // A PassExpirePopupViewIps; anything else is ignored.
    void SetData(const std::any& param) override;
    void CloseMethod() override;

    static void Register();

protected:
    void Refresh() override {}

private:
    // Loads the pass's content template and fills the screen with it once loaded.
    void Show();
    void Fill(const engine::Template* content);
    void DestroyContent();

    std::string _passId;
    bool _isRenew = false;
    const engine::Template* _template = nullptr;
    engine::NodeRef _content;
};
