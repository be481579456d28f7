// The player state's scheduled mission events: when to ask the server to create, unregister or clear one,
// the reward bookkeeping the replies apply, the queries of the event screens, and the two checks that run
// beside them (accumulated-purchase rewards and equipment exchange events).

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Wrapping.h"
#include "gamedata/equipment/GdsEquipmentExchange.h"
#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/records/events/GdsScheduledSubTask.h"
#include "gamedata/records/events/GdsScheduledTask.h"
#include "gamedata/records/shop/GdsAccrueReward.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/AbstractUserCommand.h"
#include "player/OperationArea.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"

namespace {

const GdsScheduledTask* DesignOf(std::string_view id) { return OptionalRecord(GdsManager::IdScheduledTaskDict, id); }

// The scheduled-event and exchange-event commands are built with (time, player, event id).
void ExecuteEventCommand(std::string_view name, int64_t time, const std::shared_ptr<UserData>& self, std::string id) {
    // The template arguments are spelled out so that the player travels as a pointer to Data, not
    // to UserData, and the id as an owned string.
    ExecutePlayerCommand<int64_t, std::shared_ptr<Data>, std::string>(name, time, self, std::move(id));
}

// Only Accepted counts, so a mission leaves the count once its reward is marked Collected.
// Missions the column lists but the event lacks are passed over.
int32_t CountAccepted(const ScheduledTaskData& event, const ScheduledTaskColumn& column) {
    int32_t count = 0;
    if (!event.Tasks) return 0;
    for (const std::string& mission : column.Tasks)
        if (auto it = event.Tasks->find(mission);
            it != event.Tasks->end() && it->second == ScheduledTaskStatus::Accepted)
            ++count;
    return count;
}

}  // namespace

void UserData::CheckScheduledTask(int64_t time) {
    if (!GdsManager::IdScheduledTaskDict) return;
    // The commands need shared ownership of the player. If no shared pointer owns this object any
    // more, nothing is sent and nothing is marked.
    std::shared_ptr<UserData> self = weak_from_this().lock();
    if (!self) return;
    std::vector<std::string> due;
    for (const auto& [id, record] : *GdsManager::IdScheduledTaskDict) {
        if (!record || !InOperationArea(*this, record->OpAreaList)) continue;
        // Skips events that are already open, already asked for, or waiting for a removal reply.
        // Without the last two sets, each run of this check would send the same request again
        // until the reply came.
        if ((ScheduledTask && ScheduledTask->contains(id)) || SendCommandScheduledTask.contains(id) ||
            RemoveScheduledTask.contains(id))
            continue;
        // The fixed period includes its start and excludes its end: with StartTime 1000 and a
        // duration of 500, an event can be created from 1000 to 1499. Events without a fixed start
        // skip this test.
        if (record->StartTimeFixed &&
            (time < record->StartTime || time >= base::WrapAdd(record->StartTime, int64_t{record->GetDuration()})))
            continue;
        // Tested without the missing-resource notice: the HUD runs this check every few seconds.
        if (record->Requirements && AbstractUserCommand::GetCostResponseEnum(this, *record->Requirements,
                                                                             GdsEnumTaskType::None, false, time) != 0)
            continue;
        if (!CheckScheduledTaskAbGroup(id)) continue;
        // Only protected events are held back during this period; they are looked at again on the
        // next check.
        if (record->Protected && IsInPeriodBySecondPlan(time)) continue;
        due.push_back(id);
    }
    for (std::string& id : due) {
        // The mark has to be set before the id is moved into the command on the next line. It
        // stays until OpenScheduledTask stores the event.
        SendCommandScheduledTask.insert(id);
        ExecuteEventCommand("create_schedule", time, self, std::move(id));
    }
}

// The player must hold AbGroupKey, if one is set, and none of NotInGroupKeys. For a player in
// group A, an event with key A and exclusion B passes, and one with exclusion A fails.
bool UserData::CheckScheduledTaskAbGroup(std::string_view scheduleId) const {
    const GdsScheduledTask* record = DesignOf(scheduleId);
    if (!record) return false;
    // With no group data nothing is held, so an event that names a key is refused, while one with
    // exclusions only is let through.
    const auto holds = [this](const std::string& key) { return PlayerGroup && PlayerGroup->contains(key); };
    if (!record->AbGroupKey.empty() && !holds(record->AbGroupKey)) return false;
    return std::ranges::none_of(record->NotInGroupKeys, holds);
}

void UserData::CheckAccrueTask(int64_t time) {
    if (!AccrueCharges || AccrueCharges->empty()) return;
    // Ids are gathered first and erased after the loop, because erasing from the map while walking
    // it could invalidate the iteration.
    std::vector<std::string> gone;
    for (const auto& [id, charge] : *AccrueCharges) {
        const GdsAccrueReward* record = OptionalRecord(GdsManager::IdAccrueRewardDictionary, id);
        const ScheduleTime* window = record ? record->TimeSchedule.get() : nullptr;
        // Both ends of the view period are inclusive here. An entry whose design or schedule is
        // missing is dropped as well.
        if (!window || time < window->ViewStartTime || time > window->ViewEndTime) gone.push_back(id);
    }
    for (const std::string& id : gone) AccrueCharges->erase(id);
}

void UserData::CheckEquipmentEventTask(int64_t time) {
    // Record "0" acts as the gate for all exchange events: without it, or with its requirement
    // unmet, none is requested. Finding it also shows that the dictionary dereferenced below is
    // present.
    const GdsEquipmentExchangeEvent* current = OptionalRecord(GdsManager::IdEquipmentExchangeEventDictionary, "0");
    if (!current) return;
    if (current->RequirementCost && current->RequirementCost->Check(this, nullptr) != 0) return;
    std::shared_ptr<UserData> self = weak_from_this().lock();
    if (!self) return;
    std::vector<std::string> due;
    for (const auto& [id, event] : *GdsManager::IdEquipmentExchangeEventDictionary) {
        // Events the player already has are skipped, so only new ones are requested.
        if (!event || (EquipmentUpEvents && EquipmentUpEvents->contains(id))) continue;
        // One matching window is enough. Each runs from FightStartTime up to but not including
        // FightEndTime, so two windows that meet leave no gap and do not overlap.
        const bool running = std::ranges::any_of(event->ScheduleTimeList, [time](const auto& window) {
            return window && window->FightStartTime <= time && time < window->FightEndTime;
        });
        if (running) due.push_back(id);
    }
    for (std::string& id : due) ExecuteEventCommand("create_exchange_equipment_up", time, self, std::move(id));
}

std::vector<ScheduledTaskData> UserData::GetShowScheduledTask() const {
    std::vector<ScheduledTaskData> shown;
    if (!ScheduledTask) return shown;
    // Events waiting for a removal reply are hidden at once, before the server has answered. The
    // group rule is tested again, so an event stops showing if the player's groups no longer fit.
    for (const auto& [id, event] : *ScheduledTask)
        if (!RemoveScheduledTask.contains(id) && DesignOf(id) && !event.Expired && CheckScheduledTaskAbGroup(id))
            shown.push_back(event);
    return shown;
}

void UserData::CheckScheduledTaskExpire(int64_t time) {
    if (!ScheduledTask) return;
    std::shared_ptr<UserData> self = weak_from_this().lock();
    if (!self) return;
    // The commands run only after the loop, so whatever they do to ScheduledTask cannot disturb
    // the iteration. The names are string literals, which is why a view can be stored.
    std::vector<std::pair<std::string, std::string_view>> due;  // id, wire name
    for (const auto& [id, event] : *ScheduledTask) {
        if (RemoveScheduledTask.contains(id) || event.Expired) continue;
        const GdsScheduledTask* record = DesignOf(id);
        if (!record) continue;
        // The longer limit has to be tested first, since a time past it is normally past the
        // duration too. With StartTime 0, duration 700 and remain time 900, time 800 leads to
        // unregistering and time 950 to clearing.
        if (time >= base::WrapAdd(event.StartTime, int64_t{record->GetRemainTime()})) {
            due.emplace_back(id, "clear_schedule_final_rewards");
        } else if (time >= base::WrapAdd(event.StartTime, int64_t{record->GetDuration()})) {
            // A mission already Ended marks a period the server has closed (ChallengeEnd is not saved).
            const bool closed = event.Tasks && std::ranges::any_of(*event.Tasks, [](const auto& entry) {
                                    return entry.second == ScheduledTaskStatus::Ended;
                                });
            // Skipping closed events keeps the check from sending the unregister command over and
            // over between the two limits.
            if (!closed && !event.ChallengeEnd) due.emplace_back(id, "unregister_schedule_task");
        }
    }
    for (auto& [id, name] : due) {
        // Marked before sending, so a reply handled during the call finds the mark, and before the
        // id is moved away.
        RemoveScheduledTask.insert(id);
        ExecuteEventCommand(name, time, self, std::move(id));
    }
}

void UserData::ScheduledTaskCommandCallBack(std::string_view scheduledId) {
    // Lifts the mark set by CheckScheduledTaskExpire. From then on the event, if still held, can
    // be shown and checked again, and if it is gone it can be created anew. An id without a mark
    // is ignored.
    if (auto it = RemoveScheduledTask.find(scheduledId); it != RemoveScheduledTask.end()) RemoveScheduledTask.erase(it);
}

void UserData::OpenScheduledTask(std::string_view scheduledId, ScheduledTaskData schedule) {
    if (!ScheduledTask) ScheduledTask.emplace();
    // Replaces any earlier record of the event as a whole, including its points and reward states.
    ScheduledTask->insert_or_assign(std::string(scheduledId), std::move(schedule));
    // The request is answered, so the mark goes. The stored event now keeps CheckScheduledTask
    // from asking again.
    if (auto it = SendCommandScheduledTask.find(scheduledId); it != SendCommandScheduledTask.end())
        SendCommandScheduledTask.erase(it);
}

void UserData::UpdatePlayerProgress(std::string_view scheduledId, OptDict<int32_t> data,
                                    OptDict<ScheduledTaskStatus> status) {
    ScheduledTaskData* event = ScheduledTask ? ScheduledTask->get(scheduledId) : nullptr;
    if (!event) return;
    // Both maps are replaced, not merged, so a mission missing from the new data is gone.
    // TaskPoint and the multi-step states are left alone.
    event->PlayerProgress = std::move(data);
    event->Tasks = std::move(status);
}

void UserData::GetScheduledTaskActiveReward(std::string_view scheduledId, int32_t index) {
    ScheduledTaskData* event = ScheduledTask ? ScheduledTask->get(scheduledId) : nullptr;
    if (!event) return;
    if (!event->MultiYields) event->MultiYields.emplace();
    // Steps are keyed by their index as text. The state is written without looking at the earlier
    // one, and a missing step is added.
    event->MultiYields->insert_or_assign(std::to_string(index), ScheduledTaskStatus::Collected);
}

void UserData::GetScheduledTaskMissionReward(std::string_view scheduledId, std::string_view missionId) {
    ScheduledTaskData* event = ScheduledTask ? ScheduledTask->get(scheduledId) : nullptr;
    const GdsScheduledSubTask* mission = OptionalRecord(GdsManager::IdScheduledSubTaskDict, missionId);
    // Everything is checked before the first write, so an unknown event or mission changes neither
    // the status nor the points.
    if (!event || !mission || !event->Tasks || !event->Tasks->contains(missionId)) return;
    event->Tasks->at(missionId) = ScheduledTaskStatus::Collected;
    // The points must be added before the update below, which compares the steps with TaskPoint.
    // With 40 points and a mission worth 10, a step needing 50 opens on this very claim.
    event->TaskPoint = base::WrapAdd(event->TaskPoint, mission->Point);
    UpdateScheduledTaskMultipleStatus(scheduledId);
}

void UserData::UpdateScheduledTaskMultipleStatus(std::string_view scheduledId) {
    ScheduledTaskData* event = ScheduledTask ? ScheduledTask->get(scheduledId) : nullptr;
    const GdsScheduledTask* record = DesignOf(scheduledId);
    if (!event || !record || !event->MultiYields) return;
    const auto count = static_cast<int32_t>(event->MultiYields->size());
    // Steps are looked up under the keys "0" to count - 1, with the design's list as a second
    // limit. Three states against two designed steps means only 0 and 1 are examined.
    for (int32_t i = 0; i < count; ++i) {
        // A threshold the design does not list, or a step the reward map lacks, stays as it is.
        if (!record->MultipleFinalRewards || i >= static_cast<int32_t>(record->MultipleFinalRewards->size())) break;
        const auto& step = (*record->MultipleFinalRewards)[static_cast<size_t>(i)];
        ScheduledTaskStatus* status = event->MultiYields->get(std::to_string(i));
        // Only an Unaccepted step is raised. A step already Collected therefore stays so however
        // many points are added.
        if (step && status && event->TaskPoint >= step->NeedNumber && *status == ScheduledTaskStatus::Unaccepted)
            *status = ScheduledTaskStatus::Accepted;
    }
}

// Taking the final reward also settles the missions left at Accepted, so they no longer count as
// claimable. Missions in other states, TaskPoint and the multi-step states are not changed.
void UserData::GetScheduledTaskFinalReward(std::string_view scheduledId) {
    ScheduledTaskData* event = ScheduledTask ? ScheduledTask->get(scheduledId) : nullptr;
    if (!event) return;
    if (event->Tasks)
        for (auto& [mission, status] : *event->Tasks)
            if (status == ScheduledTaskStatus::Accepted) status = ScheduledTaskStatus::Collected;
    event->FinalYieldState = ScheduledTaskStatus::Collected;
}

ScheduledTaskStatus UserData::GetScheduledTaskStatus(std::string_view scheduledId, std::string_view missionId) const {
    const ScheduledTaskData* event = ScheduledTask ? ScheduledTask->get(scheduledId) : nullptr;
    const ScheduledTaskStatus* status = event && event->Tasks ? event->Tasks->get(missionId) : nullptr;
    // An unknown event or mission reads as Unaccepted, whereas GetMultiYield answers Ended for an
    // unknown step.
    return status ? *status : ScheduledTaskStatus::Unaccepted;
}

int32_t UserData::GetScheduledTaskRemainTime(int64_t currentTime, std::string_view scheduledId) const {
    const ScheduledTaskData* event = ScheduledTask ? ScheduledTask->get(scheduledId) : nullptr;
    const GdsScheduledTask* record = DesignOf(scheduledId);
    if (!event || !record) return 0;
    // Time left until GetDuration() has passed since the player's own start of the event. Start
    // 1000 and duration 500 give 200 at time 1300, and 0 from 1500 on.
    const int64_t left = base::WrapSub(base::WrapAdd(event->StartTime, int64_t{record->GetDuration()}), currentTime);
    return static_cast<int32_t>(std::max<int64_t>(0, left));
}

int32_t UserData::GetScheduledTaskEndTime(int64_t currentTime, std::string_view scheduledId) const {
    const ScheduledTaskData* event = ScheduledTask ? ScheduledTask->get(scheduledId) : nullptr;
    const GdsScheduledTask* record = DesignOf(scheduledId);
    // A result of 0 can mean an unknown event as well as one that is over; CanGetFinalYield relies
    // on this to refuse events without a design.
    if (!event || !record) return 0;
    // Measured against GetRemainTime(), the same limit at which CheckScheduledTaskExpire clears
    // the event, not against the duration.
    const int64_t left = base::WrapSub(base::WrapAdd(event->StartTime, int64_t{record->GetRemainTime()}), currentTime);
    return static_cast<int32_t>(std::max<int64_t>(0, left));
}

int64_t UserData::GetScheduledTaskTabStartTime(std::string_view scheduledId, int32_t index) const {
    const ScheduledTaskData* event = ScheduledTask ? ScheduledTask->get(scheduledId) : nullptr;
    const GdsScheduledTask* record = DesignOf(scheduledId);
    if (!event || !record) return 0;
    // Tabs open one after another at a fixed interval, tab 0 together with the event. With start
    // 1000 and interval 100, tab 2 opens at 1200.
    return base::WrapAdd(event->StartTime, base::WrapMul(int64_t{index}, int64_t{record->UnlockInterval}));
}

int32_t UserData::GetScheduledTaskFinishNumberByColumn(std::string_view scheduledId, int32_t tabIndex,
                                                       int32_t columnIndex) const {
    const ScheduledTaskData* event = ScheduledTask ? ScheduledTask->get(scheduledId) : nullptr;
    const GdsScheduledTask* record = DesignOf(scheduledId);
    // An index outside the design gives 0 instead of failing. The sign is tested before the cast
    // to size_t, which would turn a negative index into a huge one.
    if (!event || !record || tabIndex < 0 || tabIndex >= static_cast<int32_t>(record->ScheduledTaskTabs.size()))
        return 0;
    const auto& tab = record->ScheduledTaskTabs[static_cast<size_t>(tabIndex)];
    if (!tab || columnIndex < 0 || columnIndex >= static_cast<int32_t>(tab->ScheduledTaskColumns.size())) return 0;
    const auto& column = tab->ScheduledTaskColumns[static_cast<size_t>(columnIndex)];
    return column ? CountAccepted(*event, *column) : 0;
}

// Adds up the columns of one tab. A mission listed in two columns is counted once for each.
int32_t UserData::GetScheduledTaskFinishNumberByDay(std::string_view scheduledId, int32_t tabIndex) const {
    const GdsScheduledTask* record = DesignOf(scheduledId);
    if (!record || tabIndex < 0 || tabIndex >= static_cast<int32_t>(record->ScheduledTaskTabs.size())) return 0;
    const auto& tab = record->ScheduledTaskTabs[static_cast<size_t>(tabIndex)];
    int32_t count = 0;
    if (tab)
        for (int32_t column = 0; column < static_cast<int32_t>(tab->ScheduledTaskColumns.size()); ++column)
            count += GetScheduledTaskFinishNumberByColumn(scheduledId, tabIndex, column);
    return count;
}

int32_t UserData::GetScheduledTaskFinishNumberByAll(int64_t currentTime, std::string_view scheduledId) const {
    const GdsScheduledTask* record = DesignOf(scheduledId);
    if (!record) return 0;
    int32_t count = 0;
    // Tabs that have not opened yet are left out, even if missions in them are already Accepted.
    // For an event the player lacks, the start time reads 0 and the tabs pass, but each then
    // counts 0.
    for (int32_t tab = 0; tab < static_cast<int32_t>(record->ScheduledTaskTabs.size()); ++tab)
        if (GetScheduledTaskTabStartTime(scheduledId, tab) <= currentTime)
            count += GetScheduledTaskFinishNumberByDay(scheduledId, tab);
    return count;
}

bool UserData::CanGetFinalYield(int64_t currentTime, std::string_view scheduledId) const {
    const ScheduledTaskData* event = ScheduledTask ? ScheduledTask->get(scheduledId) : nullptr;
    // The final reward can be taken only between the two limits: with start 0, duration 700 and
    // remain time 900, from 700 to 899. The player also needs at least one point and a final state
    // of Accepted.
    return event && GetScheduledTaskRemainTime(currentTime, scheduledId) == 0 &&
           GetScheduledTaskEndTime(currentTime, scheduledId) > 0 && event->TaskPoint > 0 &&
           event->FinalYieldState == ScheduledTaskStatus::Accepted;
}

ScheduledTaskStatus UserData::GetMultiYield(std::string_view scheduledId, int32_t index) const {
    const ScheduledTaskData* event = ScheduledTask ? ScheduledTask->get(scheduledId) : nullptr;
    const ScheduledTaskStatus* status =
        event && event->MultiYields ? event->MultiYields->get(std::to_string(index)) : nullptr;
    // A step with no stored state reads as Ended, so it is not mistaken for one that can still be
    // reached.
    return status ? *status : ScheduledTaskStatus::Ended;
}
