#pragma once
// The details pop-up of a store offer over StoreItemModelView: name, icon, description, the count with its
// add and reduce buttons, the amount before and after the purchase, the price in the colour of whether the
// player can pay, the count held, and the buy button. Registered as "NormalItemDetailsView" and, for battle
// items and the energy shares, "FightItemDetailsView".

#include <any>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/shop/store/StoreItemModelView.h"
#include "gamedata/records/shop/GdsShopItem.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"

class ItemDetailsView : public AbstractUiViewBase<StoreItemModelView> {
public:
    engine::Color EnoughColor{1, 1, 1, 1};
    engine::Color NotnoughColor{1, 0, 0, 1};
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::Text> DescribeText;
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::Text> NumChangeTextLeft;
    engine::Ref<engine::Text> NumChangeTextRight;
    // Optional.
    engine::Ref<engine::Button> ReduceButton;
    engine::Ref<engine::Button> AddButton;
    engine::Ref<engine::Text> NumText;
    engine::Ref<engine::Text> HaveNumText;
    // Areas laid out again after each refresh.
    std::vector<engine::NodeRef> NeedForceRebuildLayout;

    // An ItemDetailsViewParam: its category, then its offer at count 1; anything else is ignored.
    void SetData(const std::any& param) override;

    // Buys the count chosen with the cost sound when the player can pay, else plays the error sound and opens
    // the gem shortage screen; an offer the table lacks is only logged. Closes in every case.
    void BuyButtonClick();
    void AddButtonClickEvent();
    void ReduceButtonClickEvent();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;
    template <class View>
    static void RegisterFields(engine::ComponentType& type);

private:
    ShopItemType _type = ShopItemType::Resources;
    std::string _iconPath;
    EventToken buyToken_ = 0;
    EventToken addToken_ = 0;
    EventToken reduceToken_ = 0;
};

class NormalItemDetailsView : public ItemDetailsView {
public:
    static constexpr const char* Name = "NormalItemDetailsView";

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    static void RegisterType();
};

class FightItemDetailsView : public ItemDetailsView {
public:
    static constexpr const char* Name = "FightItemDetailsView";

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    static void RegisterType();
};
