#pragma once
// The model of an exchange shop page: the shop shown with its name, window, currencies held and refresh
// settings, and the paid refreshes of the day from the player's record.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/framework/ModelViewBase.h"

namespace ExchangeShop {
// The time of a shop's next change: the end of its window for a time-limited shop (and for a refreshing shop
// whose cycle is below one second, which would divide by zero) while now is before the end; the end of the
// current cycle for a refreshing shop inside its window; none otherwise.
std::optional<int64_t> NextChangeTime(bool timeLimited, int32_t refreshDuration, int64_t start, int64_t end,
                                      int64_t now);
}  // namespace ExchangeShop

class ExchangeShopModelView : public ModelViewBase {
public:
    const std::string& Id() const { return _id; }
    // Announces a change.
    void SetId(std::string id);

    std::string ExchangeShopDisplayName;
    bool IsLimit = false;
    int64_t StartTime = 0;
    int64_t EndTime = 0;
    // (item id, amount held) of each currency the shop takes, in the design's order.
    std::vector<std::pair<std::string, int32_t>> UseItemIconNumList;
    std::string ExchangeShopItemPath;
    int32_t RefreshDuration = 0;
    std::string ScheduleTaskId;
    bool ManualRefresh = false;
    int32_t ManualRefreshTimes = 0;
    bool ShowRefreshTime = false;
    bool ShowAdInfo = false;
    std::string DescInfo;

    int32_t RefreshTimes() const { return _refreshTimes; }
    // No notice.
    void SetRefreshTimes(int32_t times) { _refreshTimes = times; }
    // The paid refreshes still allowed today; none without a daily limit.
    std::optional<int32_t> RefreshesLeft() const;
    std::optional<int64_t> NextChangeTime(int64_t now) const;

    bool DataReady() const override { return !_id.empty(); }
    void UpdateInternalData() override;

private:
    std::string _id;
    int32_t _refreshTimes = 0;
};
