// One-time, tab and achievement packages in the player state.

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/Wrapping.h"
#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractUserCommand.h"
#include "player/OfferRules.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"

namespace {

using offer_rules::ServerRecord;

// The result is null for a package without a design record, and each caller tests for that before
// reading it.
const GdsOneTimePackage* OneTimePackageDesign(std::string_view id) {
    return ServerRecord(GdsManager::IdOneTimePackageDictionary, id);
}

// A missing dictionary and a missing id both read as 0, so a product without a counter counts as
// having no purchases left.
int32_t Left(const OptDict<int32_t>& counts, std::string_view id) {
    const int32_t* left = counts ? counts->get(id) : nullptr;
    return left ? *left : 0;
}

bool FreeClaim(const std::optional<std::string>& sku) {
    const GdsSku* record = sku ? ServerRecord(GdsManager::IdSkuDictionary, *sku) : nullptr;
    return record && record->FreeClaim;
}

// Null stands for an index outside the list, including the -1 that GetTabOtpIndex gives when no
// tab is open, and for an empty entry.
const ScheduledSkuSet* Tab(const GdsOneTimePackage& design, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= design.ScheduledSkuSets.size()) return nullptr;
    return design.ScheduledSkuSets[static_cast<size_t>(index)].get();
}

// Tab times are relative to the moment the player's package started, so one design opens at
// different times for different players. A package started at 1000 with a countdown of 86400 and a
// duration of 3600 has this tab open from 87400 to 91000.
int64_t TabStart(const OneTimePackage& held, const ScheduledSkuSet& tab) {
    return base::WrapAdd(held.StartTime, int64_t{tab.StartCountdown});
}

int64_t TabEnd(const OneTimePackage& held, const ScheduledSkuSet& tab) {
    return base::WrapAdd(TabStart(held, tab), int64_t{tab.Duration});
}

}  // namespace

// An empty abGroupKey asks for no group. A player without any group data fails a named key but
// passes the exclusion list, since there is nothing to exclude.
bool UserData::InPlayerGroups(const std::string& abGroupKey, const std::vector<std::string>& notInGroupKeys) const {
    const bool hasGroups = PlayerGroup.has_value();
    if (!abGroupKey.empty() && !(hasGroups && PlayerGroup->contains(abGroupKey))) return false;
    if (hasGroups)
        for (const std::string& key : notInGroupKeys)
            if (PlayerGroup->contains(key)) return false;
    return true;
}

// Absent requirements are met by everyone; otherwise a response of 0 means they are met.
bool UserData::MeetsOfferRequirements(int64_t time, const std::shared_ptr<Cost>& requirements) {
    return !requirements ||
           AbstractUserCommand::GetCostResponseEnum(this, *requirements, GdsEnumTaskType::None, true, time) == 0;
}

// Marks the held packages that should go, without erasing them during the walk. Other methods look
// only for the id in RemoveOtpDictionary, so the stored 0 carries no meaning here.
void UserData::InitOneTimePackage() {
    // The old marks must go first: CheckTabPackageStatus asks GetTabOtpRemainTimes, which returns
    // 0 for a marked id, so a stale mark would make a tab package with purchases left look sold
    // out.
    RemoveOtpDictionary.clear();
    if (!OneTimePackages) OneTimePackages.emplace();
    if (!OneTimePackageBuyCount) OneTimePackageBuyCount.emplace();
    for (const auto& [id, held] : *OneTimePackages) {
        const GdsOneTimePackage* design = OneTimePackageDesign(id);
        // A package is over in the second of its EndTime. A tab package also goes early when no
        // tab is still to come and no open one has purchases left.
        const bool gone = !design || held.EndTime - UpdateTime <= 0 ||
                          (design->PackageType == PackageType::TabPackage && !CheckTabPackageStatus(UpdateTime, id));
        if (gone || !CheckOneTimePackageAbGroup(id)) RemoveOtpDictionary.insert_or_assign(id, 0);
    }
}

bool UserData::CheckOneTimePackageAbGroup(std::string_view packageId) const {
    const GdsOneTimePackage* design = OneTimePackageDesign(packageId);
    return design && InPlayerGroups(design->AbGroupKey, design->NotInGroupKeys);
}

// Tells whether the package may be newly offered. A package already held or marked for removal is
// refused, and the open window is tested last, after the player's own conditions.
bool UserData::CheckOneTimePackageRequirements(int64_t time, const GdsOneTimePackage* package) {
    if (!package) return false;
    const std::string& id = package->Id;
    if (RemoveOtpDictionary.contains(id)) return false;
    // Only the presence of the id matters, not the count. OneTimePackageExpire stores a 0 for a
    // package that ran out, which is enough to keep a non-repeatable one from coming back.
    if (!package->Repeatable && OneTimePackageBuyCount && OneTimePackageBuyCount->contains(id)) return false;
    if (OneTimePackages && OneTimePackages->contains(id)) return false;
    if (!CheckOneTimePackageAbGroup(id)) return false;
    if (package->Protected && IsInPeriodBySecondPlan(time)) return false;
    if (!MeetsOfferRequirements(time, package->PlayerRequirements)) return false;
    return offer_rules::InOpenWindow(*package, time);
}

// A package already held keeps its record and start time, so opening it twice does not restart its
// tabs.
void UserData::OpenOneTimePackage(std::string_view packageId, int64_t startTime) {
    if (!OneTimePackages) OneTimePackages.emplace();
    if (OneTimePackages->contains(packageId)) return;
    OneTimePackages->emplace(std::string(packageId), packageId, startTime);
}

// Both the player's record and the design are needed, so a held package whose design is gone does
// not pop up.
bool UserData::OtpPackageCheckPopup(int64_t time, std::string_view packageId) const {
    const OneTimePackage* held = OneTimePackages ? OneTimePackages->get(packageId) : nullptr;
    const GdsOneTimePackage* design = OneTimePackageDesign(packageId);
    return held && design && offer_rules::PopupAllowed(*held, *design, time);
}

void UserData::OneTimePackagePopupView(int64_t time, std::string_view packageId) {
    if (OneTimePackage* held = OneTimePackages ? OneTimePackages->get(packageId) : nullptr)
        offer_rules::CountPopup(*held, time);
}

// Goes negative once the end has passed. A package that is not held gives 0, which
// OneTimePackageExpire therefore treats as expired.
int64_t UserData::GetOneTimePackageRemainTime(int64_t currentTime, std::string_view packageId) const {
    const OneTimePackage* held = OneTimePackages ? OneTimePackages->get(packageId) : nullptr;
    return held ? held->EndTime - currentTime : 0;
}

// Gives the seconds until the tab opens, and 0 once it has. For a tab that opens at 87400, time
// 87000 gives 400 and time 90000 gives 0. A package not held or without a design gives the largest
// value, so it never looks started.
int64_t UserData::GetTabOtpStartTime(int64_t currentTime, std::string_view packageId, int32_t index) const {
    const OneTimePackage* held = OneTimePackages ? OneTimePackages->get(packageId) : nullptr;
    const GdsOneTimePackage* design = OneTimePackageDesign(packageId);
    if (!held || !design) return std::numeric_limits<int64_t>::max();
    const ScheduledSkuSet* tab = Tab(*design, index);
    // An index without a tab also gives 0, so a 0 alone does not prove that a tab is open;
    // GetTabOtpRemainTime returns 0 for such an index.
    if (!tab) return 0;
    return std::max<int64_t>(0, TabStart(*held, *tab) - currentTime);
}

int32_t UserData::GetTabPackageLastTime(int64_t time, std::string_view packageId, int32_t index) const {
    return GetTabOtpRemainTime(time, packageId, index);
}

// Counts to the tab's end whether or not it has started, and goes negative afterwards. A tab open
// from 87400 to 91000 gives 4000 at time 87000, so callers that need an open tab also check
// GetTabOtpStartTime.
int32_t UserData::GetTabOtpRemainTime(int64_t currentTime, std::string_view packageId, int32_t index) const {
    const OneTimePackage* held = OneTimePackages ? OneTimePackages->get(packageId) : nullptr;
    const GdsOneTimePackage* design = OneTimePackageDesign(packageId);
    const ScheduledSkuSet* tab = design ? Tab(*design, index) : nullptr;
    if (!held || !tab) return 0;
    return static_cast<int32_t>(TabEnd(*held, *tab) - currentTime);
}

// The search runs from the last tab down, so where the times of two tabs overlap the later one in
// the list wins. -1 means that no tab is open or the package is not held.
int32_t UserData::GetTabOtpIndex(int64_t currentTime, std::string_view packageId) const {
    const GdsOneTimePackage* design = OneTimePackageDesign(packageId);
    if (!design || !OneTimePackages || !OneTimePackages->contains(packageId)) return -1;
    for (auto i = static_cast<int32_t>(design->ScheduledSkuSets.size()) - 1; i >= 0; --i)
        if (GetTabOtpRemainTime(currentTime, packageId, i) >= 1 && GetTabOtpStartTime(currentTime, packageId, i) == 0)
            return i;
    return -1;
}

// Adds up the purchases left over all gem deals and products of one tab: a deal with 2 left and
// products with 1 and 3 left give 6. A package marked for removal gives 0 whatever its counters
// say.
int32_t UserData::GetTabOtpRemainTimes(std::string_view packageId, int32_t index) const {
    const OneTimePackage* held = OneTimePackages ? OneTimePackages->get(packageId) : nullptr;
    const GdsOneTimePackage* design = OneTimePackageDesign(packageId);
    if (!held || !design || RemoveOtpDictionary.contains(packageId)) return 0;
    if (design->PackageType == PackageType::OneTimePackage) return 0;
    const ScheduledSkuSet* tab = Tab(*design, index);
    if (!tab) return 0;
    int32_t left = 0;
    for (const std::string& deal : tab->GemDealSets)
        left = base::WrapAdd(left, Left(held->GemDealRemainPurchaseTimes, deal));
    for (const auto& set : tab->SkuSets)
        if (set && set->Sku) left = base::WrapAdd(left, Left(held->SkuRemainPurchaseTimes, *set->Sku));
    return left;
}

// A tab package stays alive while any tab can still sell something.
bool UserData::CheckTabPackageStatus(int64_t time, std::string_view packageId) const {
    const GdsOneTimePackage* design = OneTimePackageDesign(packageId);
    if (!design || !OneTimePackages || !OneTimePackages->contains(packageId)) return false;
    if (design->PackageType == PackageType::OneTimePackage) return false;
    for (auto i = 0; static_cast<size_t>(i) < design->ScheduledSkuSets.size(); ++i) {
        // A tab still to come is enough, even if every earlier one is sold out. The package is
        // known to be held and designed here, so the largest value of GetTabOtpStartTime does not
        // occur.
        if (GetTabOtpStartTime(time, packageId, i) != 0) return true;
        if (GetTabOtpRemainTime(time, packageId, i) > 0 && GetTabOtpRemainTimes(packageId, i) > 0) return true;
    }
    return false;
}

int32_t UserData::GetOneTimePackagesRemainTimes(std::string_view packageId, std::string_view skuId) const {
    const OneTimePackage* held = OneTimePackages ? OneTimePackages->get(packageId) : nullptr;
    return held ? Left(held->SkuRemainPurchaseTimes, skuId) : 0;
}

int32_t UserData::GetPackageGemDealRemainTimes(std::string_view packageId, std::string_view gemDealId) const {
    const OneTimePackage* held = OneTimePackages ? OneTimePackages->get(packageId) : nullptr;
    return held ? Left(held->GemDealRemainPurchaseTimes, gemDealId) : 0;
}

// Returns the id for any held package, even if the product has no counter; nullopt means the
// package is not held.
std::optional<std::string> UserData::BuyOtpSuccessBySku(std::string_view packageId, std::string_view sku) {
    OneTimePackage* held = OneTimePackages ? OneTimePackages->get(packageId) : nullptr;
    if (!held) return std::nullopt;
    // The sell-out check may remove the record the id came from.
    std::string id(packageId);
    if (int32_t* left = held->SkuRemainPurchaseTimes ? held->SkuRemainPurchaseTimes->get(sku) : nullptr)
        *left = base::WrapSub(*left, int32_t{1});
    // The counter is lowered first so that the purchase of the last item is seen as selling out.
    CheckOtpOut(id);
    return id;
}

void UserData::BuyOtpSuccessByGemDeal(std::string_view packageId, std::string_view gemDealId) {
    OneTimePackage* held = OneTimePackages ? OneTimePackages->get(packageId) : nullptr;
    if (!held) return;
    const std::string id(packageId);
    // A counter already at 0 stays there, so a repeated report does not push it below zero.
    if (int32_t* left = held->GemDealRemainPurchaseTimes ? held->GemDealRemainPurchaseTimes->get(gemDealId) : nullptr;
        left && *left != 0)
        *left = base::WrapSub(*left, int32_t{1});
    CheckOtpOut(id);
}

// Runs the sell-out command once no product or gem deal has a positive counter. A missing
// dictionary holds nothing back, so a package without any counters counts as sold out too.
void UserData::CheckOtpOut(std::string_view packageId) {
    const OneTimePackage* held = OneTimePackages ? OneTimePackages->get(packageId) : nullptr;
    if (!held) return;
    for (const auto* counts : {&held->SkuRemainPurchaseTimes, &held->GemDealRemainPurchaseTimes})
        if (*counts)
            for (const auto& [id, left] : **counts)
                if (left > 0) return;
    // The command needs shared ownership of the player state; if no shared owner exists the
    // command is not run.
    if (auto self = weak_from_this().lock())
        ExecutePlayerCommand<int64_t, std::shared_ptr<Data>, std::string>("otp_sell_out", UpdateTime, self,
                                                                          std::string(packageId));
}

// Only lowers the counter; unlike the one-time packages, no sell-out check follows.
std::optional<std::string> UserData::BuyAchievementPackageSuccessBySku(std::string_view packageId,
                                                                       std::string_view sku) {
    AchievementPackage* held = AchievementPackages ? AchievementPackages->get(packageId) : nullptr;
    if (!held) return std::nullopt;
    if (int32_t* left = held->SkuRemainPurchaseTimes ? held->SkuRemainPurchaseTimes->get(sku) : nullptr)
        *left = base::WrapSub(*left, int32_t{1});
    return std::string(packageId);
}

// Tells whether something can be claimed for free now. A tab package is judged by the first
// product of its tabs, any other package by its whole product list.
bool UserData::GetOneTimePackageCanFree(int64_t time, std::string_view packageId) const {
    const OneTimePackage* held = OneTimePackages ? OneTimePackages->get(packageId) : nullptr;
    const GdsOneTimePackage* design = OneTimePackageDesign(packageId);
    if (!held || !design) return false;
    if (design->PackageType == PackageType::TabPackage) {
        // With no open tab this is -1, so the loop does not run and the answer is false.
        const int32_t last = GetTabOtpIndex(time, packageId);
        for (int32_t i = 0; i <= last; ++i) {
            const ScheduledSkuSet* tab = Tab(*design, i);
            // Tabs before the open one may have run out, and a free product in them no longer
            // counts.
            if (!tab || GetTabOtpRemainTime(time, packageId, i) <= 0 || tab->SkuSets.empty()) continue;
            const auto& first = tab->SkuSets.front();
            if (first && first->Sku && Left(held->SkuRemainPurchaseTimes, *first->Sku) > 0 && FreeClaim(first->Sku))
                return true;
        }
        return false;
    }
    const bool sequence = design->PackageType == PackageType::OneTimePackage && design->IsInSequence;
    for (const auto& set : design->SkuSets) {
        if (!set || !set->Sku || Left(held->SkuRemainPurchaseTimes, *set->Sku) < 1) continue;
        // In a sequence, a free product is held back until the one before it is used up.
        if (sequence && GetOneTimePackageLimitSku(packageId, *set->Sku)) continue;
        if (FreeClaim(set->Sku)) return true;
    }
    return false;
}

// True means the product is locked because its direct predecessor still has purchases left. For a
// list A, B, C, product C is locked while B has any left, whatever A has, and A is never locked. A
// product outside the list waits for C.
bool UserData::GetOneTimePackageLimitSku(std::string_view packageId, std::string_view skuId) const {
    const GdsOneTimePackage* design = OneTimePackageDesign(packageId);
    if (!design || !design->IsInSequence) return false;
    // The product before skuId in the list; one not listed follows the last product.
    const std::string* previous = nullptr;
    const std::string* last = nullptr;
    bool listed = false;
    for (const auto& set : design->SkuSets) {
        if (!set || !set->Sku) continue;
        if (*set->Sku == skuId) {
            listed = true;
            previous = last;
            break;
        }
        // Entries without a product are passed over, so the predecessor is the nearest earlier
        // entry that has one.
        last = &*set->Sku;
    }
    if (!listed) previous = last;
    const OneTimePackage* held = OneTimePackages ? OneTimePackages->get(packageId) : nullptr;
    if (!previous || !held || !held->SkuRemainPurchaseTimes) return false;
    // A predecessor without a counter does not lock the next product.
    const int32_t* left = held->SkuRemainPurchaseTimes->get(*previous);
    return left && *left != 0;
}

void UserData::OneTimePackageExpire(int64_t currentTime, std::string_view packageId) {
    if (GetOneTimePackageRemainTime(currentTime, packageId) >= 1) return;
    // The caller's view may point into the record about to be erased, so the id is copied first.
    const std::string id(packageId);
    if (OneTimePackages) OneTimePackages->erase(id);
    if (!OneTimePackageBuyCount) OneTimePackageBuyCount.emplace();
    // Leaves a trace of the package; CheckOneTimePackageRequirements finds the id and does not
    // offer a non-repeatable package again.
    OneTimePackageBuyCount->emplace(id, 0);
}
