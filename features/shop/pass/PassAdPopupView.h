#pragma once
// The pass offer "PassAdPopupView": opened from battle for the channel's pass, or by a feedback request for the
// first pass not running. The screen fills itself with the chosen pass's own content template, whose price,
// buy and close buttons sell the pass through the store; a feedback request hears the player's answer.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class GdsPass;
struct FeedbackParam;
struct PassAdPopupViewIps;

class PassAdPopupItem : public engine::Component {
public:
    std::vector<engine::Ref<engine::Button>> CloseButtons;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::Button> CostButton;

    void SetData(const std::string& passId, const std::shared_ptr<FeedbackParam>& data,
                 std::function<void()> closeMethod);
    // A feedback request hears yes, then the store purchase starts.
    void Buy();
    // A feedback request hears no, then the pop-up closes.
    void Close();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Answer(bool accept);

    std::string _passId;
    std::optional<std::string> _feedbackId;
    std::function<void()> _closeMethod;
    std::vector<EventToken> _closeTokens;
    EventToken _costToken = 0;
    EventToken _chargeToken = 0;
};

class PassAdPopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "PassAdPopupView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // A PassAdPopupViewIps; anything else is ignored.
    void SetData(const std::any& param) override;
    void CloseMethod() override;

    // The pass a parameter offers: the named pass when the table has it, else the pass not running with the
    // least order (the first in the table on equal order); null when every pass runs.
    static const GdsPass* ChoosePass(const PassAdPopupViewIps& param);
    const GdsPass* ChosenPass() const { return _pass; }

    static void Register();

protected:
    void PreparePreLoadResources() override;
    void Refresh() override;

private:
    void DestroyContent();

    std::shared_ptr<PassAdPopupViewIps> _param;
    const GdsPass* _pass = nullptr;
    engine::NodeRef _content;
};
