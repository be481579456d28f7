#pragma once
// The gem deal purchase pop-up "GemDealConfirmPurchase" (Popup layer): the deal's art, goods, name, guarantee
// and countdown, an odds panel, and a cost button that buys the deal for gems or opens the gem shortage screen.

#include <any>
#include <cstdint>
#include <string>
#include <utility>

#include "base/Event.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"
#include "ui/framework/IView.h"

class CostButton;
class RateDetailView;
class ShowTimeText;
class UiYield;
enum class CostResult : int32_t;

struct GemDealDetailIpsViewParam : UiViewParam {
    std::string GemDealSetId;
    std::string GemDealId;
    int32_t RemainTime = 0;  // seconds left of the deal
    std::string ToViewDataLog() override { return GemDealSetId + "-" + GemDealId; }
};

class GemDealDetailView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "GemDealConfirmPurchase";
    static constexpr const char* TypeName = "GemDealDetailView";

    engine::Ref<::CostButton> BuyButton;
    engine::NodeRef WaitPanel;
    engine::Ref<::UiYield> UiYield;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::Ref<engine::Button> DetailButton;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> GuarateeText;
    engine::Ref<::RateDetailView> RateDetailView;
    engine::NodeRef Content;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // Acts only on a GemDealDetailIpsViewParam of a deal the tables hold.
    void SetData(const std::any& param) override;
    void CloseMethod() override;

    void SetGray(bool gray);
    // The cost button's press: Failed opens the gem shortage screen, Success sends the purchase.
    void BuyButtonClick(CostResult result, int32_t number, PlayerResourceEnum resource);
    void BuyGemDealSuccess();
    void BuyGemDealFail(int32_t code);
    void TimeOver() { SetGray(true); }
    void DetailButtonClick();

    // The odds panel's title and text of a deal.
    static std::pair<std::string, std::string> GemDealInfo(const std::string& gemDealId);

    const std::string& GemDealSetId() const { return _gemDealSetId; }
    const std::string& GemDealId() const { return _gemDealId; }

    static void Register();

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void Hide();

    std::string _gemDealSetId;
    std::string _gemDealId;
    EventToken _successToken = 0;
    EventToken _failToken = 0;
    EventToken _detailToken = 0;
    EventToken _costToken = 0;
    uint64_t _request = 0;
};
