// The player state's main tasks: the lists per state, their building at load and the moves between states.

#include <algorithm>

#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "player/UserData.h"

namespace {

constexpr TaskState kStateOrder[] = {TaskState::Unlocked, TaskState::Incomplete, TaskState::Unclaimed,
                                     TaskState::Claimed, TaskState::PlacedTop};

void RemoveEach(UserData::TaskList& list, const UserData::TaskList& gone) {
    for (const auto& task : gone)
        if (auto it = std::ranges::find(list, task); it != list.end()) list.erase(it);
}

}  // namespace

void UserData::InitTaskData() {
    if (_taskDictionary.empty() && _task.empty()) {
        for (TaskState state : kStateOrder) _taskDictionary.insert_or_assign(state, TaskList{});
        if (GdsManager::IdTaskDictionary)
            for (const std::string& id : GdsManager::IdTaskDictionary->Keys()) {
                auto task = std::make_shared<TaskData>(id);
                const TaskState* reported = nullptr;
                if (Missions)
                    if (auto it = Missions->find(id); it != Missions->end()) reported = &it->second;
                // Only the settled states are the server's; anything else is derived here.
                if (reported && (*reported == TaskState::Claimed || *reported == TaskState::Unclaimed))
                    task->State = *reported;
                _taskDictionary.at(task->State).push_back(task);
                _task.insert_or_assign(id, task->State);
            }
        TaskList pending;
        for (TaskState state : kStateOrder)
            if (state != TaskState::Claimed) {
                const TaskList& list = _taskDictionary.at(state);
                pending.insert(pending.end(), list.begin(), list.end());
            }
        _listtemp.clear();
        for (const auto& task : pending) Judge(task);
        RemoveEach(_taskDictionary.at(TaskState::Unlocked), _listtemp);
    }
    TaskProgressChange();
}

void UserData::Judge(const std::shared_ptr<TaskData>& data) {
    const GdsTask& record = RequiredRecord(GdsManager::IdTaskDictionary, data->Id);
    if (data->State != TaskState::Unlocked) return;
    const std::string prerequisite = record.BeginCost ? record.BeginCost->MissionId : std::string("0");
    const bool free = prerequisite == "0";
    if (!free) {
        auto it = _task.find(prerequisite);
        if (it == _task.end() || it->second != TaskState::Claimed) return;
    }
    _taskDictionary.at(TaskState::Incomplete).push_back(data);
    _listtemp.push_back(data);
    data->State = TaskState::Incomplete;
    data->Progress = 0;
    _task.insert_or_assign(data->Id, TaskState::Incomplete);
    if (!free) TaskProgressChange();
}

void UserData::TaskProgressChange() {
    _list.clear();
    auto incomplete = _taskDictionary.find(TaskState::Incomplete);
    if (incomplete == _taskDictionary.end()) return;
    // A snapshot, so a listener of Taskcomplete that changes the lists does not disturb the pass.
    const TaskList running = incomplete->second;
    TaskList promoted;
    for (const auto& task : running) {
        if (task->State != TaskState::Incomplete) continue;
        const GdsTask& record = RequiredRecord(GdsManager::IdTaskDictionary, task->Id);
        if (!record.EndCost) continue;
        task->Progress = GetEndCostProgress(*record.EndCost);
        if (task->Progress < record.EndCost->Min) continue;
        task->Progress = record.EndCost->Min;
        task->State = TaskState::Unclaimed;
        _task.insert_or_assign(task->Id, TaskState::Unclaimed);
        _taskDictionary.at(TaskState::Unclaimed).push_back(task);
        promoted.push_back(task);
        Taskcomplete.Invoke(task->Id);
    }
    RemoveEach(_taskDictionary.at(TaskState::Incomplete), promoted);
    _list = std::move(promoted);
}

void UserData::FinishTask(std::string_view id) {
    _listtemp.clear();
    std::shared_ptr<TaskData> found;
    TaskList* holder = nullptr;
    for (auto& [state, list] : _taskDictionary)
        for (const auto& task : list)
            if (task->Id == id) {
                found = task;
                holder = &list;
            }
    if (!found) return;
    // Taken out of the list that holds it, so the task never sits in two lists.
    RemoveEach(*holder, {found});
    found->State = TaskState::Claimed;
    _task.insert_or_assign(found->Id, TaskState::Claimed);
    _taskDictionary.at(TaskState::Claimed).push_back(found);
    const TaskList unlocked = _taskDictionary.at(TaskState::Unlocked);
    for (const auto& task : unlocked) Judge(task);
    RemoveEach(_taskDictionary.at(TaskState::Unlocked), _listtemp);
}

std::span<std::shared_ptr<TaskData>> UserData::GetTaskDictionary(TaskState state) {
    auto it = _taskDictionary.find(state);
    if (it == _taskDictionary.end()) return {};
    return it->second;
}
