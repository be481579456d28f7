/*
 * Orders two tasks by their design records, using the id to break ties so that different tasks
 * never compare equal.
 */
#include "player/TaskData.h"

#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"

int32_t TaskData::CompareTo(const TaskData& other) const {
    const int32_t order = RequiredRecord(GdsManager::IdTaskDictionary, Id).Order;
    const int32_t otherOrder = RequiredRecord(GdsManager::IdTaskDictionary, other.Id).Order;
    if (order != otherOrder) return order < otherOrder ? -1 : 1;
    // UTF-8 texts compared byte by byte compare by code point.
    const int c = Id.compare(other.Id);
    // Reduces the comparison, whose size is unspecified, to -1, 0 or 1.
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}
