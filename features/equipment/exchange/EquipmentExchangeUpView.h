#pragma once
// "EquipmentExchangeUpView": the equipment exchange event. It shows the piece chosen for trade beside the
// placeholder of the piece it turns into, the hint of its exchange entry, the time left in the event, the
// trades left today and the gem price against the gems held, and sends the trade.

#include <string>
#include <vector>

#include "base/Event.h"
#include "features/equipment/exchange/EquipmentExchangeUpModelView.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"

class LabelButton;
class ShowTimeText;

class EquipmentExchangeUpView : public AbstractUiViewBase<EquipmentExchangeUpModelView> {
public:
    static constexpr const char* Name = "EquipmentExchangeUpView";

    engine::NodeRef ExchangeEquipPanel;
    engine::Ref<engine::Text> ExchangeNoticeText;
    engine::Ref<engine::Image> ExchangeEquipIcon;
    engine::NodeRef SelectedEquipRoot;
    engine::Ref<engine::Image> SelectedEquipmentImage;
    std::vector<engine::NodeRef> SelectedEquipStars;
    engine::Ref<engine::Text> SelectedEquipLevelText;
    // Sits in its own holder, hidden for a piece of no suit.
    engine::Ref<engine::Text> SelectedEquipSuitText;
    engine::Ref<engine::Text> RemainTimesNotice;
    engine::Ref<::ShowTimeText> EventLeftTimeNoticeText;
    engine::Ref<engine::Button> SelectEquipButton;
    engine::Ref<::LabelButton> CancelButton;
    engine::Ref<::LabelButton> ExchangeButton;
    engine::Ref<engine::Text> GemCostText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }

    void OnSelectEquipmentButtonClick();
    void OnCancelButtonClick();
    // Sends the trade, or tells in this order that no trade is left today, that no piece is chosen or that
    // the gems held do not cover the price.
    void OnExchangeButtonClick();
    void OnEquipmentSelectEvent(const std::string& equipmentId);

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void ShowSprite(const engine::Ref<engine::Image>& image, const std::string& path);

    EventToken _selectToken = 0;
    EventToken _cancelToken = 0;
    EventToken _exchangeToken = 0;
    Event<const std::string&>::Subscription _pickSubscription;
};
