// Cycle packages in the player state: purchases per day, week or month cycle, the server's refreshes and the
// discount coupon's one purchase beyond the stock.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Wrapping.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/records/shop/GdsSku.h"
#include "player/OfferRules.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"

namespace {

// The cycle types the client refreshes: day, week and month.
constexpr std::array<std::string_view, 3> RefreshedTypes = {"0", "1", "2"};

// Types outside the list are left alone by the refresh check and by the total of free packages,
// even if the player state holds a refresh time for them.
bool IsRefreshedType(std::string_view type) {
    for (std::string_view refreshed : RefreshedTypes)
        if (type == refreshed) return true;
    return false;
}

const GdsCyclePackage* CyclePackageDesign(std::string_view id) {
    return offer_rules::ServerRecord(GdsManager::IdCyclePackageDictionary, id);
}

}  // namespace

// Ids without a design are gathered first and erased afterwards, since erasing during the walk
// could invalidate the iterator in use.
void UserData::InitCyclePackages() {
    if (!CyclePackages) return;
    std::vector<std::string> unknown;
    for (const auto& [id, held] : *CyclePackages)
        if (!CyclePackageDesign(id)) unknown.push_back(id);
    for (const std::string& id : unknown) CyclePackages->erase(id);
}

void UserData::CheckCyclePackageRefresh(int64_t time) {
    // Cleared before any early return, so the list never keeps types from an earlier check.
    _cyclePackagesRefreshCheckList.clear();
    if (!CyclePackagesRefreshTime) return;
    // A refresh time equal to the current time is already due: with 1000 stored, the type is
    // listed at 1000 but not at 999.
    for (const auto& [type, refreshTime] : *CyclePackagesRefreshTime)
        if (refreshTime <= time && IsRefreshedType(type)) _cyclePackagesRefreshCheckList.push_back(type);
    if (_cyclePackagesRefreshCheckList.empty()) return;
    std::shared_ptr<UserData> self = weak_from_this().lock();
    if (!self) return;
    // The command moves the type's refresh time an hour ahead, so the list is walked on a copy.
    const std::vector<std::string> due = _cyclePackagesRefreshCheckList;
    for (const std::string& type : due)
        ExecutePlayerCommand<int64_t, std::shared_ptr<Data>, std::string>("refresh_cycle_package", time, self, type);
}

// Starts a new cycle for one type: the held packages of that type get their full stock back, and
// the given time becomes the one CheckCyclePackageRefresh next compares. The time is stored even
// when no package is held, so the type stays on schedule.
void UserData::RefreshCyclePackages(int64_t refreshTime, std::string_view cyclePackageType) {
    if (CyclePackages)
        for (auto& [id, held] : *CyclePackages)
            if (const GdsCyclePackage* design = CyclePackageDesign(id);
                design && design->CyclePackageType == cyclePackageType)
                held.BuyTimes = 0;
    if (!CyclePackagesRefreshTime) CyclePackagesRefreshTime.emplace();
    CyclePackagesRefreshTime->insert_or_assign(std::string(cyclePackageType), refreshTime);
}

std::optional<std::string> UserData::WhenCyclePackageChargeSuccess(std::string_view packageId) {
    CyclePackage* held = CyclePackages ? CyclePackages->get(packageId) : nullptr;
    if (!held) return std::nullopt;
    // The count rises whatever the stock, which lets the coupon's purchase carry it one past the
    // stock.
    held->BuyTimes = base::WrapAdd(held->BuyTimes, int32_t{1});
    return std::string(packageId);
}

// With a stock of 3, counts 0 to 2 may be charged. At 3 only the coupon's package may; that charge
// makes the count 4, which fails both tests until a refresh sets it back to 0.
bool UserData::CheckCyclePackageCanCharge(std::string_view packageId) const {
    const CyclePackage* held = CyclePackages ? CyclePackages->get(packageId) : nullptr;
    const GdsCyclePackage* design = CyclePackageDesign(packageId);
    if (!held || !design) return false;
    // The coupon's one purchase beyond the stock; its count and end are tested where it is used.
    if (CyclePackageDiscount && CyclePackageDiscount->CypId == packageId && held->BuyTimes == design->Stock)
        return design->Available;
    return design->Available && held->BuyTimes < design->Stock;
}

// Counts the packages of one type that can be claimed free right now. A package without a sku, or
// whose sku has no record, is not counted, and one whose stock is used up drops out through
// CheckCyclePackageCanCharge.
int32_t UserData::GetCyclePackageFreeSku(std::string_view cyclePackageType) const {
    if (!CyclePackages) return 0;
    int32_t free = 0;
    for (const auto& [id, held] : *CyclePackages) {
        const GdsCyclePackage* design = CyclePackageDesign(id);
        if (!design || design->CyclePackageType != cyclePackageType || !design->Sku) continue;
        const GdsSku* sku = offer_rules::ServerRecord(GdsManager::IdSkuDictionary, *design->Sku);
        if (sku && sku->FreeClaim && CheckCyclePackageCanCharge(id)) ++free;
    }
    return free;
}

int32_t UserData::GetAllCyclePackageSkuFree() const {
    int32_t free = 0;
    for (std::string_view type : RefreshedTypes) free = base::WrapAdd(free, GetCyclePackageFreeSku(type));
    return free;
}

// An empty type asks about the coupon whatever its package's type; otherwise the types must match.
// The end is exclusive and measured against UpdateTime: with EndTime 1000, the coupon no longer
// counts at 1000. The package's own stock is not looked at here.
bool UserData::GetAllCyclePackageDiscount(std::string_view cyclePackageType) const {
    if (!CyclePackageDiscount || CyclePackageDiscount->CypId.empty()) return false;
    const GdsCyclePackage* design = CyclePackageDesign(CyclePackageDiscount->CypId);
    if (!design) return false;
    if (!cyclePackageType.empty() && cyclePackageType != design->CyclePackageType) return false;
    return CyclePackageDiscount->Count > 0 && UpdateTime < CyclePackageDiscount->EndTime;
}
