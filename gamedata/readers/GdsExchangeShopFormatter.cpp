/*
 * Decodes and writes an exchange shop as a flat run of values, with its open windows nested in a
 * form of their own. Position alone ties a value to its member, so the reads and the writer's
 * argument lists must keep the same order. The header count is checked before the first member is
 * read and used again at the end to step over surplus elements. The windows carry a count of
 * pairs, which is why they have a separate reader and a type check on each bound.
 */
#include "gamedata/readers/GdsExchangeShopFormatter.h"

#include <string>

#include "gamedata/readers/FixedElementRecord.h"
#include "gamedata/readers/MessagePackErrors.h"
#include "gamedata/readers/ReaderChain.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/shop/GdsExchangeShop.h"

namespace {

// One bound of a window. The header counts windows, so a header larger than what follows would otherwise read
// the shop's next elements (or the bytes after the record) as times.
int64_t ReadWindowTime(MessagePackReader& reader, uint32_t window, uint32_t windows) {
    // End is tested first, so the type is looked at only when a value is left. In a shop, a header
    // of 3 over two pairs fails at window 2 (counted from zero), because the value after the
    // windows is a boolean.
    if (reader.End() || reader.NextType() != MessagePackType::Integer)
        throw MessagePackInvalidDataException("ExchangeTimeLimits header counts " + std::to_string(windows) +
                                              " windows but window " + std::to_string(window) + " is not two integers");
    return reader.ReadInt64();
}

}  // namespace

std::shared_ptr<ExchangeTimeLimits> ExchangeTimeLimitsFormatter::Deserialize(MessagePackReader& reader) {
    if (reader.TryReadNil()) return nullptr;
    const uint32_t windows = reader.ReadArrayHeader();
    std::vector<std::pair<int64_t, int64_t>> limits;
    // The header's count passes through ReserveFor instead of being reserved directly;
    // emplace_back still grows the list if less room was set aside.
    limits.reserve(formatter_detail::ReserveFor(reader, windows));
    for (uint32_t i = 0; i < windows; ++i) {
        // Start and end are read in separate statements because C++ does not fix the order in
        // which function arguments are evaluated; two reads inside emplace_back could swap them.
        int64_t start = ReadWindowTime(reader, i, windows);
        int64_t end = ReadWindowTime(reader, i, windows);
        limits.emplace_back(start, end);
    }
    return std::make_shared<ExchangeTimeLimits>(std::move(limits));
}

void ExchangeTimeLimitsFormatter::Serialize(TableWriter& writer, const ExchangeTimeLimits& record) {
    // The header is the number of pairs: two windows write 2 and then four integers.
    writer.ArrayHeader(static_cast<uint32_t>(record.TimeLimits.size()));
    for (const auto& [start, end] : record.TimeLimits) writer.Int(start).Int(end);
}

std::shared_ptr<GdsExchangeShop> GdsExchangeShopFormatter::Deserialize(MessagePackReader& reader) {
    if (reader.TryReadNil()) return nullptr;
    DepthScope depth(reader);
    const uint32_t count = fixed_record::ReadHeader(reader, "GdsExchangeShop", ElementCount);
    auto shop = std::make_shared<GdsExchangeShop>();
    ReadInto(reader, shop->Id);
    ReadInto(reader, shop->Name);
    ReadInto(reader, shop->ABGroup);
    ReadInto(reader, shop->ExchangeShopName);
    ReadInto(reader, shop->DisplayName);
    shop->IsTimeLimited = reader.ReadBoolean();
    ReadInto(reader, shop->EntryTemplate);
    shop->RefreshDuration = reader.ReadInt32();
    ReadInto(reader, shop->ShopItemId);
    ReadInto(reader, shop->ShopPath);
    ReadInto(reader, shop->ShopItemPath);
    shop->ShowInEvent = reader.ReadBoolean();
    ReadInto(reader, shop->EventStyleTemplate);
    ReadInto(reader, shop->EventTabIcon);
    ReadInto(reader, shop->Requirements);
    ReadInto(reader, shop->ScheduledTask);
    shop->ManualRefresh = reader.ReadBoolean();
    ReadInto(reader, shop->DailyRefreshPrices);
    shop->ManualRefreshTimes = reader.ReadInt32();
    shop->DailyRefreshResetOnOff = reader.ReadBoolean();
    shop->SystemRefreshRegular = reader.ReadBoolean();
    shop->ShowInMap = reader.ReadBoolean();
    ReadInto(reader, shop->ConnectExchangeShopId);
    // A generic read or skip would take the header as the number of elements and stop after n of
    // the 2n integers, leaving the rest to be read as ShowRefreshTime and later members.
    shop->ExchangeTimeLimits = ExchangeTimeLimitsFormatter::Deserialize(reader);
    shop->ShowRefreshTime = reader.ReadBoolean();
    shop->ShowAdInfo = reader.ReadBoolean();
    ReadInto(reader, shop->ShopInfo);
    // The count covers the shop's own values, with the windows as one of them: a count of 28 skips
    // one value here.
    fixed_record::SkipSurplus(reader, count, ElementCount);
    return shop;
}

void GdsExchangeShopFormatter::Serialize(TableWriter& writer, const GdsExchangeShop& s) {
    writer.ArrayHeader(ElementCount);
    // These 24 values and the three below make up ElementCount. A new member needs a read at the
    // same position and a higher count.
    writer.WriteAll(s.Id, s.Name, s.ABGroup, s.ExchangeShopName, s.DisplayName, s.IsTimeLimited, s.EntryTemplate,
                    s.RefreshDuration, s.ShopItemId, s.ShopPath, s.ShopItemPath, s.ShowInEvent, s.EventStyleTemplate,
                    s.EventTabIcon, s.Requirements, s.ScheduledTask, s.ManualRefresh, s.DailyRefreshPrices,
                    s.ManualRefreshTimes, s.DailyRefreshResetOnOff, s.SystemRefreshRegular, s.ShowInMap,
                    s.ConnectExchangeShopId, s.ExchangeTimeLimits);
    writer.WriteAll(s.ShowRefreshTime, s.ShowAdInfo, s.ShopInfo);
}
