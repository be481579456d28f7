#pragma once
// The client's record of one main task: built for every row of the task table when the player state loads,
// then moved through the task states by the player state's task operations.

#include <cstdint>
#include <string>

#include "player/PlayerEnums.h"

class TaskData {
public:
    explicit TaskData(std::string id) : Id(std::move(id)) {}

    std::string Id;
    ::TaskState State = ::TaskState::Unlocked;
    // The current value of the completion condition, held at the target once reached.
    int64_t Progress = 0;

    // The order of the task screens: the design Order ascending, then the id by code point. Both records must
    // exist (the table's not-found error otherwise).
    int32_t CompareTo(const TaskData& other) const;
};
