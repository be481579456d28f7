// The prices of a lucky draw: the price tier reached by the batches of one size already drawn, the tier's
// percentage, the factor that the draw command charges (the lucky discount the server set times the tier's
// percentage) and the cheapest alternative cost the player can pay.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "base/NumberFormat.h"
#include "gamedata/records/events/GdsEventDraw.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "net/CommonData.h"
#include "player/UserData.h"

namespace {

constexpr int32_t Single = 1;
constexpr int32_t Ten = 10;
// A percentage of 100 is the full price.
constexpr int32_t FullPrice = 100;

const GdsEventDraw& EventDrawDesign(std::string_view eventDrawId) {
    return RequiredRecord(GdsManager::IdEventDrawDictionary, eventDrawId);
}

const EventDraw& DrawState(std::string_view eventDrawId) {
    const std::shared_ptr<EventDraw>* draw = CommonData::EventDrawData.get(eventDrawId);
    if (!draw || !*draw)
        throw KeyNotFoundException("The given key '" + std::string(eventDrawId) +
                                   "' was not present in the dictionary.");
    return **draw;
}

const std::vector<GdsEventDraw::CostList>& Tiers(const GdsEventDraw& design, int32_t times) {
    static const std::vector<GdsEventDraw::CostList> none;
    if (times == Ten) return design.PurchaseTenPrice;
    if (times == Single) return design.PurchasePrice;
    return none;
}

// The lucky discount of the batch size as a factor; 0 for a size without one.
float LuckyFactor(const EventDraw& draw, int32_t times) {
    if (times == Ten) return static_cast<float>(draw.LuckyTenDiscount) / 100.0f;
    if (times == Single) return static_cast<float>(draw.LuckyDiscount) / 100.0f;
    return 0.0f;
}

// Every item entry of the alternative is held in the amount the factor asks (at least 1 of an entry above 0).
bool Payable(const UserData& user, const Cost* cost, double factor) {
    if (!cost || !cost->CostItemList) return true;
    for (const ItemNumberGroup& entry : *cost->CostItemList) {
        const float scaled = std::floor(static_cast<float>(entry.ItemNumber) * static_cast<float>(factor));
        const int32_t need = std::max(base::ToInt32(scaled), entry.ItemNumber > 0 ? 1 : 0);
        if (need > user.GetItemCountByItemId(entry.ItemId)) return false;
    }
    return true;
}

}  // namespace

int32_t UserData::GetCostTimesIndex(int32_t times, std::string_view eventDrawId) const {
    const auto& tiers = Tiers(EventDrawDesign(eventDrawId), times);
    const int32_t* drawn = DrawState(eventDrawId).DrawTimesDictionary.get(times);
    if (!drawn) return 0;
    return std::min(*drawn, static_cast<int32_t>(tiers.size()) - 1);
}

int32_t UserData::GetOriginDisCount(int32_t times, std::string_view eventDrawId) const {
    const GdsEventDraw& design = EventDrawDesign(eventDrawId);
    static const std::vector<int32_t> noDiscounts;
    const std::vector<int32_t>& discounts = design.PurchaseDiscount ? *design.PurchaseDiscount : noDiscounts;
    const int32_t* drawn = DrawState(eventDrawId).DrawTimesDictionary.get(times);
    if (drawn) return *drawn >= static_cast<int32_t>(discounts.size()) || *drawn < 0 ? FullPrice : discounts[*drawn];
    return discounts.empty() ? FullPrice : discounts.front();
}

float UserData::GetDiscount(int32_t times, std::string_view eventDrawId) const {
    const float origin = static_cast<float>(GetOriginDisCount(times, eventDrawId));
    if (times != Single && times != Ten) return origin / 100.0f;
    // Left to right in single precision, as the charged factor is rounded afterwards: (lucky / 100) * origin / 100.
    return LuckyFactor(DrawState(eventDrawId), times) * origin / 100.0f;
}

int32_t UserData::GetCostIndex(int32_t times, std::string_view eventDrawId, int32_t timesIndex) const {
    const GdsEventDraw& design = EventDrawDesign(eventDrawId);
    if (times == Ten && design.PurchaseTenPrice.empty()) return -1;
    const auto& tiers = times == Ten ? design.PurchaseTenPrice : design.PurchasePrice;
    if (timesIndex < 0 || timesIndex >= static_cast<int32_t>(tiers.size()))
        throw ArgumentOutOfRangeException(
            "The draw \"" + std::string(eventDrawId) + "\" has no price tier " + std::to_string(timesIndex) + ".",
            "index");
    const GdsEventDraw::CostList& alternatives = tiers[static_cast<size_t>(timesIndex)];
    // The factor of the alternative test: the product in single precision, widened and rounded to one decimal.
    const float product = LuckyFactor(DrawState(eventDrawId), times) *
                          (static_cast<float>(GetOriginDisCount(times, eventDrawId)) / 100.0f);
    const double factor = base::RoundHalfEven(static_cast<double>(product), 1);
    const int32_t count = static_cast<int32_t>(alternatives.size());
    if (count <= 1) return count - 1;
    for (int32_t i = 0; i < count - 1; ++i)
        if (Payable(*this, alternatives[static_cast<size_t>(i)].get(), factor)) return i;
    return count - 1;
}
