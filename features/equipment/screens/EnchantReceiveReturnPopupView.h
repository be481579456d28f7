#pragma once
// "EnchantReceive&ReturnPopupView": what an enchanting reply returned, the items received (like items merged,
// shown at once) and the new enchant line. A skip button shows while the reward list reveals cells one by one,
// the close button otherwise.

#include <any>
#include <memory>

#include "base/Event.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class UiYield;
class Yield;

class EnchantReceiveReturnPopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "EnchantReceive&ReturnPopupView";

    engine::Ref<::UiYield> UiYield;
    engine::NodeRef CloseButton;             // optional
    engine::Ref<engine::Button> SkipButton;  // optional
    engine::Ref<engine::Text> EnchantArr;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A CommonReceiveEnchantReceiveReturnParam fills the list and the line; a reply without a line, or with a
    // kind the design does not hold, hides the line. Any parameter ends with the close button shown.
    void SetData(const std::any& param) override;
    void ChangeSkip(bool isSkip);
    void SkipButtonClick();

    const std::shared_ptr<Yield>& Rewards() const { return _yield; }

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::shared_ptr<Yield> _yield;
    Event<bool>::Subscription _skipSubscription;
    EventToken _skipToken = 0;
};
