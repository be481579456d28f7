// Choice packages in the player state: one unit of a package bought, its rewards released one by one.

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsKingdom.h"
#include "player/OfferRules.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"

namespace {

// A null result means the tables hold no such package, and each caller here handles it: the
// package is marked for removal, cannot open, pop up or take a purchase, and shows no time left.
const GdsChoicePackage* Design(std::string_view id) {
    return OptionalRecord(GdsManager::IdChoicePackageDictionary, id);
}

// The chosen unit's id doubles as the purchase flag, so a held package counts as unbought exactly
// while that id is empty.
bool Bought(const ChoicePackage& held) { return !held.ChoiceUnitId.empty(); }

// The reward of a bought package's unit at index; null when the unit or the reward is missing.
const ChoicePackageUnit* Reward(const ChoicePackage& held, int32_t index) {
    const GdsChoicePackageUnit* unit = OptionalRecord(GdsManager::IdChoicePackageUnitDictionary, held.ChoiceUnitId);
    // Indexes count from zero: with three rewards, 0 to 2 are valid and 3 gives null. The reward
    // returned still belongs to the design's unit, so callers only read it.
    if (!unit || index < 0 || static_cast<size_t>(index) >= unit->IntervalRewards.size()) return nullptr;
    return unit->IntervalRewards[static_cast<size_t>(index)].get();
}

}  // namespace

// Finished packages are only marked here, not erased. The marks keep them from being opened again
// or popping up, and they are rebuilt from nothing on each call, so an id can lose its mark.
void UserData::InitChoicePackage() {
    RemoveChoicePackageDictionary.clear();
    if (!ChoicePackagesTriggerDict) ChoicePackagesTriggerDict.emplace();
    if (!ChoicePackages) {
        ChoicePackages.emplace();
        return;
    }
    // The end is exclusive: with EndTime 1000, an unbought package has not run out at UpdateTime
    // 999 but is marked at 1000.
    for (const auto& [id, held] : *ChoicePackages) {
        // A bought package stays, however old its window, until every reward is collected.
        const bool gone =
            !Design(id) || (!Bought(held) && held.EndTime - UpdateTime <= 0) || (Bought(held) && held.IsCollectAll());
        if (gone || !CheckChoicePackageAbGroup(id)) RemoveChoicePackageDictionary.insert(id);
    }
}

// Serves both to open new packages and to mark held ones, so a change in the player's groups also
// reaches packages that are already open.
bool UserData::CheckChoicePackageAbGroup(std::string_view packageId) const {
    const GdsChoicePackage* design = Design(packageId);
    return design && InPlayerGroups(design->AbGroupKey, design->NotInGroupKeys);
}

void UserData::CheckOpenChoicePackage(int64_t time) {
    if (!GdsManager::IdChoicePackageDictionary) return;
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, KingdomId);
    // An unknown kingdom leaves the area empty. Designs without an area list still pass, since an
    // empty list means no limit by area.
    const std::string area = kingdom ? kingdom->OpArea : std::string();
    // Ids are copied out first and the commands run after the walk, so a change a command makes to
    // the player state cannot disturb the selection.
    std::vector<std::string> open;
    for (auto [id, design] : *GdsManager::IdChoicePackageDictionary) {
        if (!design) continue;
        const auto& areas = design->OpAreaList;
        if (!areas.empty() && std::find(areas.begin(), areas.end(), area) == areas.end()) continue;
        if (RemoveChoicePackageDictionary.contains(design->Id)) continue;
        if (ChoicePackages && ChoicePackages->contains(design->Id)) continue;
        if (CheckChoiceRequirements(time, design)) open.push_back(design->Id);
    }
    // The command takes the player as a shared pointer, which can be had only while a shared_ptr
    // owns this object; without one nothing is opened.
    std::shared_ptr<UserData> self = weak_from_this().lock();
    if (!self) return;
    for (std::string& id : open)
        ExecutePlayerCommand<int64_t, std::shared_ptr<Data>, std::string>("check_show_choice_package", time, self,
                                                                          std::move(id));
}

// The trigger dictionary remembers the StartTime of the run in which a package was opened. If 500
// is stored and the design still starts at 500, the package stays shut even after it was erased
// from ChoicePackages; once the design starts at 900, it may open again.
bool UserData::CheckChoiceRequirements(int64_t time, const GdsChoicePackage* package) {
    if (!package) return false;
    const std::string& id = package->Id;
    if (RemoveChoicePackageDictionary.contains(id)) return false;
    // This run of the design was opened once already.
    if (const int64_t* opened = ChoicePackagesTriggerDict ? ChoicePackagesTriggerDict->get(id) : nullptr;
        opened && *opened == package->StartTime)
        return false;
    if (ChoicePackages && ChoicePackages->contains(id)) return false;
    if (!CheckChoicePackageAbGroup(id)) return false;
    if (!MeetsOfferRequirements(time, package->PlayerRequirements)) return false;
    return offer_rules::InOpenWindow(*package, time);
}

void UserData::OpenChoicePackagePackage(int64_t currentTime, std::string_view packageId) {
    const GdsChoicePackage* design = Design(packageId);
    if (!design) return;
    if (!ChoicePackages) ChoicePackages.emplace();
    const std::string id(packageId);
    ChoicePackages->emplace(id, currentTime, packageId);
    if (!ChoicePackagesTriggerDict) ChoicePackagesTriggerDict.emplace();
    // Stores the design's StartTime, not currentTime, because CheckChoiceRequirements compares it
    // with the design to recognise the run.
    ChoicePackagesTriggerDict->insert_or_assign(id, design->StartTime);
}

// Only the unit id is given, so the package is found by searching the designs of the held packages
// for that unit. The first match takes the purchase and its id is returned; nullopt means no held
// package offers the unit and nothing was changed.
std::optional<std::string> UserData::BuyChoicePackageSuccessBySku(int64_t currentTime, std::string_view unitId) {
    if (!ChoicePackages) return std::nullopt;
    for (auto& [id, held] : *ChoicePackages) {
        const GdsChoicePackage* design = Design(id);
        if (!design || std::find(design->Units.begin(), design->Units.end(), unitId) == design->Units.end()) continue;
        held.OnChoicePackageBuySuccess(currentTime, unitId);
        return id;
    }
    return std::nullopt;
}

std::vector<std::string> UserData::CheckChoicePackagePopup(int64_t time) const {
    std::vector<std::string> ids;
    if (!ChoicePackages) return ids;
    for (const auto& [id, held] : *ChoicePackages)
        if (!RemoveChoicePackageDictionary.contains(id) && !held.IsPopupRre && ChoicePackageCheckPopup(time, id))
            ids.push_back(id);
    return ids;
}

bool UserData::ChoicePackageCheckPopup(int64_t time, std::string_view packageId) const {
    const ChoicePackage* held = ChoicePackages ? ChoicePackages->get(packageId) : nullptr;
    const GdsChoicePackage* design = Design(packageId);
    if (!held || !design) return false;
    // A bought package pops up only while a reward waits to be collected.
    if (Bought(*held) && held->GetCanCollectNumberByTimeCheck(time) < 1) return false;
    // Bought and unbought packages alike must pass these shared popup rules; for an unbought one
    // they are the only test beyond being held and having a design.
    return offer_rules::PopupAllowed(*held, *design, time);
}

void UserData::ChoicePackagePopupView(int64_t time, std::string_view packageId) {
    if (ChoicePackage* held = ChoicePackages ? ChoicePackages->get(packageId) : nullptr)
        offer_rules::CountPopup(*held, time);
}

// The entry in ChoicePackagesTriggerDict is left in place, which stops CheckChoiceRequirements
// from offering the same run again.
void UserData::ChoicePackageExpire(std::string_view packageId) {
    if (ChoicePackages) ChoicePackages->erase(packageId);
}

int32_t UserData::GetChoicePackageLastTime(int64_t time, std::string_view packageId) const {
    const ChoicePackage* held = ChoicePackages ? ChoicePackages->get(packageId) : nullptr;
    const GdsChoicePackage* design = Design(packageId);
    if (!held || !design) return 0;
    // Counts from the held start with the design's current duration: a start of 1000 and a
    // duration of 600 end at 1600, so time 1500 gives 100 and time 1700 is raised to 0.
    const int64_t end = base::WrapAdd(held->StartTime, int64_t{design->Duration});
    return static_cast<int32_t>(std::max<int64_t>(base::WrapSub(end, time), 0));
}

// The status is the id of the unit bought. An empty string covers both a package not held and one
// held but not yet bought.
std::string UserData::GetChoicePackageStatus(std::string_view packageId) const {
    const ChoicePackage* held = ChoicePackages ? ChoicePackages->get(packageId) : nullptr;
    return held ? held->ChoiceUnitId : std::string();
}

int32_t UserData::GetChoicePackageRewardToStartRemainTime(int64_t time, std::string_view packageId,
                                                          int32_t index) const {
    const ChoicePackage* held = ChoicePackages ? ChoicePackages->get(packageId) : nullptr;
    const ChoicePackageUnit* reward = held && Bought(*held) ? Reward(*held, index) : nullptr;
    // The largest int32 stands for a reward that will not come due, because 0 already means it is
    // due now.
    if (!reward) return std::numeric_limits<int32_t>::max();
    // Each interval runs from the purchase, not from the previous reward: bought at 1000 with
    // interval 3600, the reward is due at 4600, so time 2000 gives 2600.
    const int64_t due = base::WrapAdd(held->BuyTime, int64_t{reward->Interval});
    return static_cast<int32_t>(std::max<int64_t>(0, base::WrapSub(due, time)));
}

void UserData::GetChoicePackageReward(std::string_view packageId, std::string_view index) {
    ChoicePackage* held = ChoicePackages ? ChoicePackages->get(packageId) : nullptr;
    if (!held || !Bought(*held)) return;
    if (!held->CollectDict) held->CollectDict.emplace();
    held->CollectDict->insert_or_assign(std::string(index), true);
    // Collecting the last reward ends the package. The erase destroys what held points to, so held
    // must not be used after it.
    if (held->IsCollectAll()) ChoicePackages->erase(packageId);
}
