/*
 * Builds gem deals and gem deal sets from table rows and works out which deal of a set is running
 * at a given time. A set holds only deal ids and looks up durations in GdsManager's dictionary on
 * each query, so the deals must be loaded before a set is queried, though not before it is built.
 * Callers first get the start of the current run from GetStartTime and then pass it to
 * GetCurrentInfo, which walks the deals from there.
 */
#include "gamedata/records/shop/GdsGemDeal.h"

#include <algorithm>
#include <limits>

#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRows.h"
#include "gamedata/store/RequiredRecord.h"

using Json = nlohmann::ordered_json;
using GdsRow::Int32;
using GdsRow::Int64;

namespace {

const GdsGemDeal& Deal(const std::string& id) { return RequiredRecord(GdsManager::IdGemDealDictionary, id); }

}  // namespace

GdsGemDeal::GdsGemDeal(const Json& row) : GdsAbstractBase(row) {
    BackgroundTemplates = GdsRow::Text(row, "background_pfb");
    Duration = Int32(row, "countdown");
    GuaranteeInfo = GdsRow::Text(row, "guarantee_info");
    HudEntryTemplates = GdsRow::Text(row, "hud_entry_pfb");
    ImageTemplates = GdsRow::Text(row, "image_pfb");
    Order = Int32(row, "order");
    Price = std::make_shared<Cost>(GdsRow::Value(row, "price"));
    RateDesc = GdsRow::Text(row, "rate_desc");
    Stock = Int32(row, "stock");
    Title = GdsRow::Text(row, "title");
    YieldItemTemplate = std::make_shared<Yield>(GdsRow::Value(row, "yield_item_pfb"));
    ShowRateDesc = GdsRow::Flag(row, "show_rate_desc");
    const Json table = json_rows::Reparsed(Require(row, "draw_times"));
    if (!table.is_null()) {
        // Created before any member is read, so an empty table stays distinct from null;
        // GetAtLeastNumber answers differently for the two.
        auto& counts = _drawTimesDic.emplace();
        json_rows::MembersOf(table, "draw_times", [&counts](const std::string& count, const Json& value) {
            counts.insert_or_assign(count, value.get<int32_t>());
        });
    }
}

int32_t GdsGemDeal::GetAtLeastNumber() const {
    if (!_drawTimesDic) return 0;
    int32_t least = std::numeric_limits<int32_t>::max();
    // The keys are text and are compared as numbers, so "5" beats "10".
    for (const auto& [count, value] : *_drawTimesDic) least = std::min(least, base::ParseInt32(count));
    return least;
}

GdsGemDealSet::GdsGemDealSet(const Json& row) : GdsAbstractBase(row) {
    _gemDealInterval = Int32(row, "interval");
    IsCycle = GdsRow::Flag(row, "is_cycle");
    _startAltogether = GdsRow::Flag(row, "start_altogether");
    _sets = json_rows::StringList(Require(row, "sets"));
    _startTime = Int64(row, "start_time");
    // Copied from the deal interval, so it must come after that has been read.
    _setInterval = _gemDealInterval;
    AbGroupKey = GdsRow::Text(row, "ab_group");
}

int32_t GdsGemDealSet::GetGemDealSetDuration() const {
    int32_t length = 0;
    for (const auto& id : _sets) length = base::WrapAdd(length, Deal(id).Duration);
    // Three deals have two gaps. An empty set gives -1 and so a length of minus one interval,
    // which cancels against an equal _setInterval to a period of 0 in GetStartTime.
    int32_t gaps = static_cast<int32_t>(_sets.size()) - 1;
    return base::WrapAdd(length, base::WrapMul(_gemDealInterval, gaps));
}

int64_t GdsGemDealSet::GetStartTime(int64_t currentTime, int64_t registerTime) const {
    int64_t start = _startAltogether ? _startTime : registerTime;
    if (!IsCycle) return start;
    // Runs follow each other every L + J seconds; a period of 0 or less would never advance, so the first run
    // is kept then.
    const int64_t period = static_cast<int64_t>(GetGemDealSetDuration()) + _setInterval;
    if (period <= 0 || currentTime < start + period) return start;
    // The division drops the unfinished run. Deals of 100 and 200 seconds with intervals of 10
    // give a period of 320; from a start of 1000, time 1700 is 700 seconds in, two full runs, so
    // the current run began at 1640.
    return start + (currentTime - start) / period * period;
}

GemDealCurrentInfo GdsGemDealSet::GetCurrentInfo(int64_t currentTime, int64_t startTime) const {
    GemDealCurrentInfo info;
    int64_t start = startTime;
    int32_t index = 0;
    for (const auto& id : _sets) {
        const int32_t duration = Deal(id).Duration;
        // The end is excluded, so a deal of 0 seconds is never in force.
        if (start <= currentTime && currentTime < start + duration) {
            info.DealId = id;
            info.Index = index;
            info.SecondsLeft = static_cast<int32_t>(start + duration - currentTime);  // 1 to duration
            return info;
        }
        // Leaving here keeps index on the deal that has just ended, with DealId empty and
        // SecondsLeft 0.
        if (currentTime >= start + duration && currentTime < start + duration + _gemDealInterval) break;
        ++index;
        start += base::WrapAdd(duration, _gemDealInterval);
    }
    const auto count = static_cast<int32_t>(_sets.size());
    // Only the gap after the last deal ends the loop at count - 1. Running through the whole loop
    // gives count, which covers a time before the start, a time past the last gap and an empty
    // set.
    if (index == count - 1)
        info.Index = -1;
    else if (index == count)
        info.Index = -2;
    else
        info.Index = index;
    return info;
}
