/*
 * Turns a scheduled event's id into a forced pop-up for the city scene, placed by the event's
 * design record, and registers that kind by name.
 */
#include "features/events/EventPopInfos.h"

#include "gamedata/records/events/GdsScheduledTask.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Log.h"
#include "ui/forcepopup/ForcePopupKinds.h"

namespace {

using Type = GdsEnumForcedPopupType;

// The event's Order + 200; an event missing from the table counts as Order 0, with an error logged.
int32_t ScheduledTaskOrder(const std::string& id) {
    const GdsScheduledTask* task = OptionalRecord(GdsManager::IdScheduledTaskDict, id);
    if (!task) engine::Log::Error("ScheduledTaskPopInfo: the scheduled event \"" + id + "\" is not in its table");
    return (task ? task->Order : 0) + ScheduledTaskPopInfo::OrderOffset;
}

}  // namespace

// The base class is initialised before the member, so ScheduledTaskOrder reads the id before it is
// moved away. An Order of 30 gives 230; an unknown event gives 200.
ScheduledTaskPopInfo::ScheduledTaskPopInfo(std::string scheduledTaskId)
    : ScreenPopInfo(Type::EventPreview, SceneEnum::City, ScheduledTaskOrder(scheduledTaskId), ViewName),
      _scheduledTaskId(std::move(scheduledTaskId)) {}

void RegisterEventPopupKinds() {
    ForcePopupKinds::AddKind<ScheduledTaskPopInfo, std::string>("ScheduledTaskPopInfo");
}
