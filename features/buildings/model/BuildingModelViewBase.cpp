/*
 * Looks up the building under the id and turns its running work into a progress and the seconds
 * left. The lookup and the level come first, so they are current even when the state ends the
 * update early. The progress is emptied before those early returns, and derived models read an
 * empty value as no work to show.
 */
#include "features/buildings/model/BuildingModelViewBase.h"

#include <algorithm>

#include "base/Wrapping.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "player/BuildingData.h"
#include "player/UserData.h"

namespace {

// Without a cost record the duration is 0, which the update shows as complete work.
int32_t DurationOf(const std::shared_ptr<Cost>& cost) { return cost ? cost->Duration : 0; }

}  // namespace

void BuildingModelViewBase::SetData(std::string id, int64_t time) {
    _id = std::move(id);
    _time = time;
    // Unlike the single setters this announces a change even when both values are the same as
    // before.
    InvokeDataChangeEvent();
}

void BuildingModelViewBase::UpdateInternalDataIfUserDataReady() {
    using S = GdsEnumBuildingState;
    const std::shared_ptr<::UserData> user = UserData();
    const std::shared_ptr<::BuildingData>* found = user && user->Buildings ? user->Buildings->get(_id) : nullptr;
    BuildingData = found ? *found : nullptr;
    if (!BuildingData) return;

    const ::BuildingData& building = *BuildingData;
    const BuildingEnum kind = building.BuildingEnum();
    Level = building.Level;
    GdsBuilding = GdsManager::GetGdsBuilding(kind);
    // Must precede the returns below, or an idle building would keep the progress of its last
    // work. WorkLeftTime is not reset, so it has meaning only while WorkProgress is set.
    WorkProgress.reset();

    const S state = building.BuildingState();
    if (building.BeginTime == 0 || state == S::Idle) return;
    // Done, and waiting for its collection or completion.
    if (_time >= building.EndTime && building.SelectCount >= 1) return;

    const int32_t elapsed = static_cast<int32_t>(base::WrapSub(_time, building.BeginTime));
    int32_t duration = 0;
    int32_t numerator = elapsed;
    switch (state) {
        case S::Upgrading:
            duration = DurationOf(GdsManager::GetGdsBuildingUpgradeCost(kind, Level));
            WorkLeftTime = std::max(base::WrapSub(duration, elapsed), 0);
            break;
        case S::Crafting:
            // The whole queue is left; the progress is that of the unit in hand.
            duration = DurationOf(GdsManager::GetGdsBuildingCraftOrTrainCost(kind, building.SelectId));
            // Three units of 60 s, 90 s in: 180 - 90 = 90 s are left, and 90 % 60 = 30 gives the
            // second unit a progress of 0.5.
            WorkLeftTime = std::max(base::WrapSub(base::WrapMul(duration, building.SelectCount), elapsed), 0);
            // x % -1 is 0, written out since INT32_MIN % -1 overflows.
            if (duration != 0) numerator = duration == -1 ? 0 : elapsed % duration;
            break;
        case S::Researching:
            duration = DurationOf(GdsManager::GetGdsBuildingResearchCost(kind, building.SelectId));
            WorkLeftTime = std::max(base::WrapSub(duration, elapsed), 0);
            break;
        default:
            return;
    }
    // Work that takes no time is complete, rather than 0 / 0.
    WorkProgress = duration == 0 ? 1.0f : std::min(static_cast<float>(numerator) / static_cast<float>(duration), 1.0f);
}
