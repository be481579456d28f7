#pragma once
// What the lucky draw page shows and decides, from the stored state of one draw, its design row and jackpot
// and the player's stocks: the plate, the single and ten-draw prices with their discounts and chosen
// alternatives, whether the player can pay, the manual and regular refresh rules, the event window and the
// cumulative-recharge reward bound to the draw. Beside it the page choice of the prize-record screen and the
// plate cell's component.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/StringHash.h"
#include "gamedata/records/events/GdsEventDraw.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/TimeSchedules.h"
#include "net/AbstractCommand.h"
#include "ui/framework/UserDataModelView.h"

class GdsJackPot;
class Yield;

class EventDrawModelView : public UserDataModelView {
public:
    // Why a manual refresh is refused.
    enum class RefreshTimes : int32_t { CanRefresh = 0, NotGetAll = 1, NotGetKey = 2, NotTimes = 3 };

    std::vector<std::shared_ptr<Yield>> JackPotItem;  // the plate, one entry per cell
    EventDrawType ItemUnique = EventDrawType::GridPlate;
    int32_t OneCostIndex = 0;
    int32_t TenCostIndex = 0;  // -1: no ten-draw price
    std::string OneCostIcon;
    std::string TenCostIcon;
    bool IsHaveTenCost = false;
    float OneTimesDiscount = 0.0f;
    float TenTimesDiscount = 0.0f;
    PlayerResourceEnum PlayerResourceEnumOne = PlayerResourceEnum::None;  // None for an item price
    PlayerResourceEnum PlayerResourceEnumTen = PlayerResourceEnum::None;
    int32_t OneNormalPrice = 0;  // undiscounted
    int32_t TenNormalPrice = 0;
    int32_t OneNeed = 0;  // a resource price's discounted amount minus the stock: positive is a shortfall
    int32_t TenNeed = 0;
    std::string PotId;
    std::vector<int32_t> KeyItemIndex;
    bool CanManualRefresh = false;
    bool ManualRefreshOnOff = false;
    RefreshConditionType ManualRefreshCondition = RefreshConditionType::AllHaveGet;
    int32_t ManualRefreshTimes = 0;
    bool ManualRefreshByGemEnough = false;
    bool ManualRefreshByItemEnough = false;
    bool ManualRefreshOpen = false;  // the refresh button is shown
    PlayerResourceEnum ManualRefreshIcon = PlayerResourceEnum::None;
    int32_t ManualRefreshUse = 0;
    RefreshTimes RefreshTimesEnum = RefreshTimes::CanRefresh;
    bool SystemRefreshRegular = false;
    bool SystemRefreshNow = false;
    int64_t RefreshRegularClock = 0;
    int64_t NextRefreshTime = 0;
    bool OneItemEnough = true;
    bool TenItemEnough = true;
    bool DrawOff = false;
    bool HaveGetAll = false;
    std::string OneItemId;
    std::string TenItemId;
    std::string TicketId;
    std::string InfoTitleKey;
    std::string InfoDescKey;
    std::string RefreshItem;
    int32_t RefreshItemCount = 0;
    int32_t AccrueMaxGemPoint = 0;
    int32_t AccrueCurrentGemPoint = 0;
    std::string AccrueTitleText;
    int64_t AccrueLeftTime = 0;  // the reward's end time
    bool IsAccrueActive = false;
    float AccrueMaxChargeMoney = 0.0f;
    bool CanCollectReward = false;
    bool IsAccrueRewardCollected = false;
    std::string AccrueTaskId;
    int32_t AccrueIndex = 0;
    ::EventTimeSchedule EventTimeSchedule;

    ~EventDrawModelView() override;

    // Stores the draw id and announces a change.
    void SetData(std::string drawId);
    void Refresh() { InvokeDataChangeEvent(); }
    bool DataReady() const override { return !drawId_.empty(); }
    // The server's clock and the player of the update manager.
    static int64_t Time();
    // The earliest regular refresh becomes now plus the period.
    void RefreshRegular();
    // The refresh rule: CanManualRefresh and RefreshTimesEnum.
    void ManualRefresh();
    // Whether the player can pay a coupon (useItem) or a resource refresh; a resource refresh also sets the
    // price's resource and amount.
    bool ManualRefresh(const std::string& drawId, bool useItem);

    // The base enabling, then the command subscription and one cumulative-recharge refresh.
    void Activate() override;
    // Empties the stored draw states, then the base disabling and the subscription removed.
    void Deactivate() override;
    void UpdateInternalData() override;
    void UpdateInternalDataIfUserDataReady() override {}

    const std::string& DrawId() const { return drawId_; }

private:
    void UpdatePrices(const GdsEventDraw& design);
    void UpdateAccrue();
    void Unsubscribe();
    // One log line per reason and draw.
    void LogOnce(const std::string& text);

    std::string drawId_;
    int32_t oneTier_ = 0;
    int32_t tenTier_ = 0;
    const GdsJackPot* jackPot_ = nullptr;
    int64_t earliestRegularRefresh_ = 0;
    EventToken successToken_ = 0;
    StringSet logged_;
};

class DetailRecordModelView : public UserDataModelView {
public:
    enum class PageType : int32_t { None = 0, Self = 1, AllPeople = 2 };

    PageType CurrentPageType() const { return currentPageType_; }
    // A change is announced.
    void SetCurrentPageType(PageType value) { SetValue(currentPageType_, value); }
    bool DataReady() const override { return currentPageType_ != PageType::None; }
    void UpdateInternalData() override { UserDataModelView::UpdateInternalData(); }
    void UpdateInternalDataIfUserDataReady() override {}

private:
    PageType currentPageType_ = PageType::None;
};
