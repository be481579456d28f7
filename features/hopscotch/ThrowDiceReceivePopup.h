#pragma once
// The result of ten dice ("ThrowDiceReceivePopup"): the rewards revealed one by one, the star points gained
// when there are any and the total step; the close button replaces the skip button once the reveal has ended
// or was skipped. Closing shows the pass activity of a pass reward, else the equipment-tip screen when the
// player holds too much equipment.

#include <any>
#include <memory>
#include <string>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class UiYield;
class YieldItemCyclePackageDiscount;
struct ThrowDiceData;

class ThrowDiceReceivePopupIPs : public UiViewParam {
public:
    ThrowDiceReceivePopupIPs(std::shared_ptr<ThrowDiceData> data, std::string iconPath)
        : ThrowDiceDatas(std::move(data)), IconPath(std::move(iconPath)) {}
    std::string ToViewDataLog() override { return "ThrowDiceReceivePopupIPs"; }

    std::shared_ptr<ThrowDiceData> ThrowDiceDatas;
    std::string IconPath;  // the star tile's icon
};

class ThrowDiceReceivePopup : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "ThrowDiceReceivePopup";

    engine::Ref<UiYield> RewardList;
    engine::NodeRef StarNode;
    engine::Ref<engine::Image> StarIcon;
    engine::Ref<engine::Text> StarNumber;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Button> SkipButton;
    engine::Ref<engine::Button> CloseButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A ThrowDiceReceivePopupIPs; anything else is ignored.
    void SetData(const std::any& param) override;

    void SkipButtonClick();
    void CloseButtonClick();

    static void Register();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    void ShowClose();
    engine::Routine ShowDiscount(std::shared_ptr<YieldItemCyclePackageDiscount> coupon);

    std::shared_ptr<ThrowDiceData> data_;
    EventToken skipToken_ = 0;
    EventToken closeToken_ = 0;
    Event<bool>::Subscription revealed_;
};
