/*
 * Works out what the research list shows: the page model picks the entry ids and counts finished
 * queue units, and the row model turns one id into a status, texts and remaining time. The page's
 * update publishes its building in the static CurrentBuilding, which the rows read through
 * BuildingData(), so the page has to update before its rows. Progress is computed from the
 * building's stored begin and end times and the model's _time; nothing is counted down.
 */
#include "features/buildings/screens/ResearchListPageModelView.h"

#include <algorithm>
#include <limits>

#include "foundation/I18N.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/ExtraAttrItem.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsTrainHero.h"
#include "net/UserDataUpdateManager.h"
#include "player/BuildingData.h"
#include "player/UserData.h"

namespace {

using S = GdsEnumBuildingState;
using R = ResearchListItemStatusEnum;

// The building's entry lists by level; null without any.
const ExtraAttrItem::TextListList* CraftLists(const GdsBuilding* design) {
    const ExtraAttrItem* items = design ? design->GetExtraAttr(ExtraAttrEnum::CraftItems) : nullptr;
    return items ? items->DataListList() : nullptr;
}

// A missing cost counts as duration zero, which is why code that divides by a duration tests for
// zero first.
int64_t DurationOf(const std::shared_ptr<Cost>& cost) { return cost ? cost->Duration : 0; }

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
int32_t ToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Whether the player has researched the entry in buildings of that kind.
bool Researched(const UserData& user, BuildingEnum kind, const std::string& id) {
    const std::optional<Dict<int32_t>>* plans = kind == BuildingEnum::TrainingCamp ? &user.HeroProductionPlans
                                                : kind == BuildingEnum::Forge      ? &user.ItemProductionPlans
                                                                                   : nullptr;
    return plans && *plans && (*plans)->contains(id);
}

}  // namespace

int32_t ResearchListPageModelView::TrainedCount() const { return CurrentBuilding ? CurrentBuilding->SelectCount : 0; }

// A running research leaves CurrentCount at 0, so its bar depends on the second test: at least one
// unit is selected and the end time has been reached.
bool ResearchListPageModelView::ShowBottom() const {
    if (CurrentCount > 0) return true;
    return CurrentBuilding && CurrentBuilding->SelectCount >= 1 && _time >= CurrentBuilding->EndTime;
}

void ResearchListPageModelView::UpdateInternalDataIfUserDataReady() {
    BuildingModelViewBase::UpdateInternalDataIfUserDataReady();
    if (_id.empty()) return;
    CurrentBuilding = BuildingData;
    ProductionList.clear();
    if (!BuildingData || !GdsBuilding) return;
    const ::BuildingData& building = *BuildingData;
    // The entries of the next two levels show as locked rows. A level beyond the lists takes the last one.
    if (const ExtraAttrItem::TextListList* lists = CraftLists(GdsBuilding); lists && !lists->empty()) {
        // At level 3 of 10 with five lists, 3 + 2 gives 5 and the clamp brings it down to index 4.
        // The list is known not to be empty, so the upper bound is never negative.
        const int64_t index =
            std::clamp<int64_t>(std::min<int64_t>(static_cast<int64_t>(Level) + 2, GdsBuilding->MaxLevel), 0,
                                static_cast<int64_t>(lists->size()) - 1);
        ProductionList = (*lists)[static_cast<size_t>(index)];
    }
    const S state = building.BuildingState();
    if (state == S::Idle || state == S::Researching) {
        // Neither state has a production queue, so a count left from an earlier one is cleared.
        CurrentCount = 0;
    } else if (_time >= building.EndTime) {
        CurrentCount = building.SelectCount;
    } else if (state == S::Crafting) {
        const int64_t duration =
            DurationOf(GdsManager::GetGdsBuildingCraftOrTrainCost(building.BuildingEnum(), building.SelectId));
        // Begun at 1000 with 300 per unit, at time 1700 this gives 700 / 300 = 2 finished units;
        // the third, still in work, does not count.
        CurrentCount = duration == 0 ? 0 : ToInt32((_time - building.BeginTime) / duration);
    }
}

bool ResearchListItemModelView::IsForge() const {
    return BuildingData() && BuildingData()->BuildingEnum() == BuildingEnum::Forge;
}

void ResearchListItemModelView::RefreshStatus() {
    const std::shared_ptr<::BuildingData>& building = BuildingData();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!building || !user) return;
    const BuildingEnum kind = building->BuildingEnum();
    // Only the list of the building's own level is open; a level without a list offers nothing.
    const ExtraAttrItem::TextListList* lists = CraftLists(GdsManager::GetGdsBuilding(kind));
    // The level is checked against both bounds before it serves as an index: with three lists,
    // level 2 is looked up and level 3 offers nothing. The page lists ids from up to two levels
    // further on, and those not found here come out as Locked.
    const bool offered = lists && building->Level >= 0 && static_cast<size_t>(building->Level) < lists->size() &&
                         std::ranges::find((*lists)[static_cast<size_t>(building->Level)], Id) !=
                             (*lists)[static_cast<size_t>(building->Level)].end();
    if (!offered) {
        Status = R::Locked;
        return;
    }
    const bool researched = Researched(*user, kind, Id);
    CanToResearch = researched;
    const R base = researched ? R::CanCraft : R::CanResearch;
    const S state = building->BuildingState();
    // Asked only for an entry not yet researched while this building is idle; a busy building is
    // judged by its own job below.
    if (!researched && state == S::Idle)
        for (const std::shared_ptr<::BuildingData>& other : user->GetBuildingsByBuildingEnum(kind))
            if (other && other->SelectId == Id) {
                Status = R::CurrentItemIsResearchingInOtherBuilding;
                return;
            }
    if (state == S::Idle) {
        Status = base;
        return;
    }
    if (Id != building->SelectId) {
        Status = R::OtherItemIsResearchingOrCrafting;
        return;
    }
    const bool forge = kind == BuildingEnum::Forge;
    if (state == S::Crafting) {
        // At exactly EndTime the work already counts as collectable, which matches the page's
        // comparison in ShowBottom.
        Status = _time < building->EndTime ? (forge ? R::IsCrafting : R::IsTraining)
                                           : (forge ? R::CanCollectItem : R::CanCollectHero);
    } else if (state == S::Researching) {
        Status = _time < building->EndTime ? R::IsResearching : R::CanCollectResearch;
    }
    // Any other state keeps the previous one.
}

void ResearchListItemModelView::UpdateInternalData() {
    // Has to run first: the running test further down reads Status.
    RefreshStatus();
    const std::shared_ptr<::BuildingData>& building = BuildingData();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!building || !user) return;
    const BuildingEnum kind = building->BuildingEnum();
    const auto fill = [this](const auto& record) {
        Name = I18N::GetString(record.DisplayName);
        Describe = I18N::GetString(record.Description);
        Icon = record.IconPath;
    };
    if (kind == BuildingEnum::TrainingCamp) {
        const GdsTrainHero* plan = OptionalRecord(GdsManager::IdTrainHeroDictionary, Id);
        if (!plan) return;
        fill(*plan);
        MaxCount = user->GetCanTrainHeroCount(*plan);
    } else if (kind == BuildingEnum::Forge) {
        const GdsItem* item = OptionalRecord(GdsManager::IdItemDictionary, Id);
        if (!item) return;
        fill(*item);
        MaxCount = user->GetCanCraftItemCount(*item);
        OwnItemCount = user->GetItemCountByItemId(Id);
    } else {
        return;
    }
    // The collectable states do not count as running, so finished work falls into the branch that
    // zeroes both figures.
    const bool running = Status == R::IsResearching || Status == (IsForge() ? R::IsCrafting : R::IsTraining);
    if (!running) {
        LeftTime = 0;
        CraftingOrTrainingCount = 0;
        return;
    }
    const S state = building->BuildingState();
    const int64_t unit = DurationOf(GdsManager::GetGdsBuildingCraftOrTrainCost(kind, Id));
    int64_t end = 0;
    // The end covers the whole queue, not just the current unit: begun at 1000 with 5 units of
    // 300, it is 2500, so at 1700 LeftTime is 800.
    if (state == S::Crafting)
        end = building->BeginTime + unit * building->SelectCount;
    else if (state == S::Researching)
        end = building->BeginTime + DurationOf(GdsManager::GetGdsBuildingResearchCost(kind, Id));
    LeftTime = ToInt32(end - _time);
    const int64_t finished = unit == 0 ? 0 : (_time - building->BeginTime) / unit;
    // The unit in work still counts as open: in the same example 700 / 300 = 2 are finished and 5
    // - 2 = 3 remain. The lower bound keeps a time past the end from giving a negative number.
    CraftingOrTrainingCount = ToInt32(std::max<int64_t>(0, building->SelectCount - finished));
}

void ResearchListItemModelView::Deactivate() {
    // Cleared before the base call, so DataReady() is already false while the base class
    // deactivates.
    Id.clear();
    ModelViewBase::Deactivate();
}
