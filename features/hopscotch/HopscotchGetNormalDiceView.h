#pragma once
// The purchase of normal dice ("HopscotchGetNormalDiceView"): the number to buy chosen with plus and minus
// (tapped or held) or typed, limited to what the period has left; the price shown and checked against the
// player's resource; the purchase confirmed in a dialogue and sent under the mask; the screen closes on the
// server's answer and shows the bought dice.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/hopscotch/HopscotchCommands.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class Cost;
class RepeatButton;
class ShowTimeText;
class YieldResult;

class HopscotchGetNormalDiceModelViewView : public ModelViewBase {
public:
    bool DataReady() const override { return !EventId.empty(); }
    void SetData(std::string eventId, BuyActiveItemEnum activeType);
    void Refresh() { InvokeDataChangeEvent(); }
    void UpdateInternalData() override;

    std::string EventId;
    BuyActiveItemEnum ActiveType = BuyActiveItemEnum::Hopscotch;
    std::vector<std::shared_ptr<Cost>> GetItemCost;
    std::string ItemId;
    int32_t DicePurchaseLimit = 0;
    int32_t HavePurchaseDiceTimes = 0;
    int32_t CanGetMaxNum = 0;
    int64_t NextRefreshTime = 0;

    // The price of `number` dice; 0 for another active type and for no dice.
    int32_t Price(int32_t number) const;
    // The player's amount of the resource the first price asks for.
    int64_t Held() const;
    // The resource the first price asks for; None without a price.
    PlayerResourceEnum PriceResource() const;
};

class HopscotchGetNormalDiceView : public AbstractUiViewBase<HopscotchGetNormalDiceModelViewView> {
public:
    static constexpr const char* Name = "HopscotchGetNormalDiceView";

    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<engine::Button> PlusButton;
    engine::Ref<engine::Button> MinusButton;
    engine::Ref<RepeatButton> PlusRepeat;
    engine::Ref<RepeatButton> MinusRepeat;
    engine::Ref<engine::InputField> NumberInput;
    engine::Ref<engine::Text> RemainText;
    engine::Ref<engine::Text> OwnedText;
    engine::Ref<engine::Text> PriceText;
    engine::NodeRef RefreshNode;
    engine::Ref<engine::Image> ItemImage;
    engine::Ref<engine::Image> PriceIcon;
    // The countdown to the period's next refresh, under the refresh node.
    engine::Ref<ShowTimeText> RefreshTime;

    // The name of the screen's own node, which carries the registered name.
    std::string ViewName() const override { return GetNode() ? GetNode()->Name() : std::string(Name); }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A pair (event id, active type); anything else is ignored.
    void SetData(const std::any& param) override;

    int32_t Number() const { return number_; }
    void AddButtonClick();
    void ReduceButtonClick();
    void AddBtnLongPress();
    void AddBtnRelease();
    void RemoveBtnLongPress();
    void RemoveBtnRelease();
    void OnInputValueChange(const std::string& text);
    void ConfirmButtonClick();
    void ConfirmPurchase();
    void GetSuccess(const std::shared_ptr<YieldResult>& rewards);

    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    void RefreshTexts();
    bool PlusMayRepeat();
    int32_t Left();

    int32_t number_ = 1;
    bool plusPressed_ = false;
    bool minusPressed_ = false;
    EventToken confirmToken_ = 0;
    std::vector<Event<>::Subscription> repeats_;
    Event<const std::string&>::Subscription typed_;
    Event<const std::shared_ptr<YieldResult>&>::Subscription bought_;
    Event<>::Subscription created_;
};
