#pragma once
// Readers of the exchange shop and of its open windows.
//
// ExchangeTimeLimits: nil, or an array header n counting windows (not the integers that follow), then 2n int64
//   values, start and end of each window in turn.
// GdsExchangeShop: nil, or an array header (its count only has to cover the fixed order) and exactly 27 values:
//   Id, Name, ABGroup, ExchangeShopName, DisplayName, IsTimeLimited, EntryTemplate, RefreshDuration, ShopItemId,
//   ShopPath, ShopItemPath, ShowInEvent, EventStyleTemplate, EventTabIcon, Requirements, ScheduledTask,
//   ManualRefresh, DailyRefreshPrices, ManualRefreshTimes, DailyRefreshResetOnOff, SystemRefreshRegular,
//   ShowInMap, ConnectExchangeShopId, the windows in their own form, ShowRefreshTime, ShowAdInfo, ShopInfo.
//   Booleans and integers must not be nil.

#include <cstdint>
#include <memory>

class ExchangeTimeLimits;
class GdsExchangeShop;
class MessagePackReader;
class TableWriter;

struct ExchangeTimeLimitsFormatter {
    static std::shared_ptr<ExchangeTimeLimits> Deserialize(MessagePackReader& reader);
    // Writes the form that Deserialize reads.
    static void Serialize(TableWriter& writer, const ExchangeTimeLimits& record);
};

struct GdsExchangeShopFormatter {
    static constexpr uint32_t ElementCount = 27;
    static std::shared_ptr<GdsExchangeShop> Deserialize(MessagePackReader& reader);
    // Writes the form that Deserialize reads.
    static void Serialize(TableWriter& writer, const GdsExchangeShop& record);
};
