#pragma once
// The mall's cycle package page: the day, week and month tabs with their red points, the countdown to the
// period's refresh, and one card per package of the period in design order. A settled cycle package purchase
// refreshes it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/shop/ShopCardList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

namespace engine {
class Template;
}
class RedPointButton;
class ShowTimeText;
class UiYield;

class CyclePackagePage : public engine::Component {
public:
    engine::Ref<engine::Button> DayPageButton;
    engine::Ref<engine::Button> WeekPageButton;
    engine::Ref<engine::Button> MonthPageButton;
    engine::Ref<::RedPointButton> DayRedPointButton;
    engine::Ref<::RedPointButton> WeekRedPointButton;
    engine::Ref<::RedPointButton> MonthRedPointButton;
    engine::NodeRef Content;
    engine::Ref<::ShowTimeText> ShowTimeText;

    // Each selects its period ("0" day, "1" week, "2" month): its own tab not interactable, the others so, and
    // refreshes the page.
    void DayPageButtonClick() { SetCyclePackagePageType("0"); }
    void WeekPageButtonClick() { SetCyclePackagePageType("1"); }
    void MonthPageButtonClick() { SetCyclePackagePageType("2"); }
    void SetCyclePackagePageType(const std::string& type);
    const std::string& CyclePackageType() const { return _cyclePackageType; }

    void RefreshView();
    // The held, available packages of the period by design order.
    static std::vector<std::string> GetAvailableCyclePackage(const std::string& type);
    const std::vector<std::pair<size_t, engine::NodeRef>>& Cards() const { return _cyclePackageItems.Cards(); }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CardLoaded(uint64_t generation, size_t position, size_t total, const std::string& id,
                    const engine::Template& card);

    std::string _cyclePackageType = "0";
    ShopCardList _cyclePackageItems;
    std::vector<EventToken> _tabTokens;
    EventToken _chargeToken = 0;
};

class CyclePackageItem : public engine::Component {
public:
    static constexpr const char* TypeName = "CyclePackageItem";

    engine::Ref<::UiYield> UiYield;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> StockText;
    engine::NodeRef FreeRedDot;
    engine::Ref<engine::Button> BuyButton;
    engine::NodeRef IconContent;
    engine::NodeRef DiscountRootObject;
    engine::Ref<engine::Button> DiscountButton;
    engine::Ref<engine::Text> DiscountText;
    engine::Ref<engine::Text> DiscountPriceText;
    engine::Ref<engine::Text> OriginalText;
    engine::Ref<::ShowTimeText> DiscountLeftTimeText;
    engine::NodeRef DiscountSelectObject;

    void SetData(const std::string& packageId);
    void SetGray(bool gray);
    // Both buttons: the mask, then the server's consent for the package.
    void BuyButtonClick();
    const std::string& PackageId() const { return _packageId; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Consent(const std::string& packageId);

    std::string _packageId;
    uint64_t _iconRequest = 0;
    EventToken _buyToken = 0;
    EventToken _discountToken = 0;
    EventToken _consentToken = 0;
};
