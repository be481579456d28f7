#pragma once
// The chest list pop-up "EventTowerChestPopup" with its rows, and the floor-chest offer "FloorChestPopupView".
// A free row claims its chest on the server behind the common mask; a paid row and the offer start a store
// purchase, and the rows redraw (the offer closes) only once the server confirms it.

#include <any>
#include <memory>
#include <string>

#include "base/Event.h"
#include "features/eventtower/EventTowerChestModelViews.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/ViewBase.h"

namespace engine {
class LoopListView;
}
class AsynchronousLoadSpriteComponent;
class UiYield;
struct EventTowerChestPopupViewIps;
class EventTowerRewardResponseData;

class EventTowerChestPopupView : public AbstractUiViewBase<EventTowerChestPopupModelView> {
public:
    static constexpr const char* Name = "EventTowerChestPopup";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;
    static constexpr const char* FreeItemTemplate = "EventTowerChestItem";
    static constexpr const char* PayItemTemplate = "EventTowerChestItemBig";

    engine::Ref<engine::LoopListView> ChestList;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // An EventTowerChestPopupViewIps gives its tower to the model view; anything else is ignored.
    void SetData(const std::any& param) override;

    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::shared_ptr<EventTowerChestPopupViewIps> _param;
    Event<const std::shared_ptr<EventTowerRewardResponseData>&>::Subscription claim_;
};

// One row of the chest list, free or paid.
class EventTowerChestItem : public ViewBase<EventTowerChestItemModelView> {
public:
    static constexpr const char* NameKey = "ui_complete_floor_gain_reward";

    engine::Ref<engine::Text> NameText;
    engine::Ref<UiYield> RewardList;
    engine::Ref<engine::Button> FreeButton;
    engine::Ref<engine::Button> StoreButton;
    engine::Ref<engine::Button> PackageButton;
    engine::NodeRef ClaimedMark;
    engine::NodeRef Glow;
    engine::Ref<AsynchronousLoadSpriteComponent> ChestImage;
    engine::Ref<engine::Text> BubbleText;
    engine::Ref<engine::Text> PriceText;

    void SetData(const EventTowerChestItemData& data) { ModelView().SetData(data); }

    void OnFreeButtonClick();
    void OnStoreButtonClick();
    void OnPackageButtonClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken freeToken_ = 0;
    EventToken storeToken_ = 0;
    EventToken packageToken_ = 0;
};

class FloorChestPopupView : public AbstractUiViewBase<FloorChestPopupModelView> {
public:
    static constexpr const char* Name = "FloorChestPopupView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;

    engine::Ref<engine::Text> DiscountText;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<UiYield> RewardList;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // A FloorChestPopupViewIps gives its tower and package to the model view; anything else is ignored.
    void SetData(const std::any& param) override;

    void OnBuyButtonClick();

    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken buyToken_ = 0;
    Event<>::Subscription charge_;
};
