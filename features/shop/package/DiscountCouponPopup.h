#pragma once
// The discount coupon pop-up "DiscountCouponPopup" (Popup layer): announces a won cycle package coupon with its
// description, icon and time left, and leads to the mall's cycle package page. Its opening and both buttons are
// logged.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class FloatTarget;
class YieldItemCyclePackageDiscount;
enum class FloatViewAlignmentType : int32_t;

class DiscountCouponPopupModelView : public ModelViewBase {
public:
    std::shared_ptr<YieldItemCyclePackageDiscount> DiscountYieldItem;
    int64_t DiscountEndTime = 0;
    std::string DescriptionText;
    std::string IconPath;
    float DiscountNum = 0;  // the reduction as a fraction of the full price, two decimals
    std::string SkuId;      // the package's full-price product

    // Raises the change only for another reward.
    void SetDiscountYieldItem(std::shared_ptr<YieldItemCyclePackageDiscount> item);
    bool DataReady() const override { return DiscountYieldItem != nullptr; }
    void UpdateInternalData() override;
};

class DiscountCouponPopup : public AbstractUiViewBase<DiscountCouponPopupModelView> {
public:
    static constexpr const char* Name = "DiscountCouponPopup";
    static constexpr const char* ReceivePopup = "CommonReceivePopupView";

    engine::Ref<engine::Text> LeftTimeText;
    engine::Ref<engine::Text> ContentText;
    engine::Ref<engine::Image> ItemImage;
    engine::Ref<engine::Button> LaterUseButton;
    engine::Ref<engine::Button> ImmediatelyButton;
    engine::Ref<::FloatTarget> InfoFloatTarget;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // Accepts only the won coupon reward.
    void SetData(const std::any& param) override;

    void LaterUseButtonClick();
    void ImmediatelyButtonClick();
    void InfoFloatTargetClick(FloatViewAlignmentType alignment, float x, float y);

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void Log(const char* action, const char* click);

    bool _isFirstEnable = false;
    EventToken _laterToken = 0;
    EventToken _nowToken = 0;
};
