#pragma once
// The co-op energy purchase pop-up: how much one purchase restores, the purchases left and the next price; the
// purchase is sent and the pop-up closes at once, a short price opens the gem shortage instead.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "base/Event.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class Cost;
class CostButton;
enum class CostResult : int32_t;

class RecoveryGveEnergyCheckPopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "RecoveryGveEnergyCheckPopupView";

    engine::Ref<engine::Text> DescText;
    engine::Ref<engine::Text> CanBuyTimesText;
    engine::Ref<engine::Text> CostText;
    engine::Ref<::CostButton> CostButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // The co-op id as a string; anything else is ignored.
    void SetData(const std::any& param) override;
    void RefreshView();
    // The button's press; the check is the price's own (no price: free).
    void CostButtonClick(CostResult result, int32_t number, PlayerResourceEnum resource);
    void BuySuccess();

    static void RegisterType();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::shared_ptr<Cost> _cost;
    std::string _gveId;
    EventToken costToken_ = 0;
    EventToken buyToken_ = 0;
};
