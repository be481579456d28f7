/*
 * Fetches the arena's mission task and lists its missions as sorted cards in a recycling grid.
 * SetData shows the waiting content and sends the request; the subscription made in Activate marks
 * the model ready on a reply and raises the data change. UpdateInternalData then rebuilds the
 * sorted ids, and Refresh gives their count to the grid, which asks GetItemByRowColumn for the
 * cards. The absence of an id list, as opposed to an empty one, is what keeps the grid hidden.
 */
#include "features/arena/ranked/RankArenaMissionPopupView.h"

#include <algorithm>
#include <memory>

#include "features/arena/ranked/RankArenaMissionItemView.h"
#include "features/tasks/ActiveTaskCommands.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/records/campaign/GdsActiveTask.h"
#include "gamedata/records/events/GdsScheduledSubTask.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Log.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"
#include "player/records/TaskRecords.h"

using PlinthUtils::Utility;

namespace {

// The arena's mission task id; empty without a ranked arena.
std::string RankArenaMissionTaskId() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const GdsRankingArena* arena = user && user->RankArenaId
                                       ? OptionalRecord(GdsManager::IdRankingArenaDictionary, *user->RankArenaId)
                                       : nullptr;
    return arena ? arena->ArenaMissionId : std::string();
}

// Ready to collect, under way, ended, collected.
int32_t MissionStatusRank(ScheduledTaskStatus status) {
    // The result is a sort key, lowest first. A value outside the four named ones falls through to
    // 4 and sorts last.
    switch (status) {
        case ScheduledTaskStatus::Accepted: return 0;
        case ScheduledTaskStatus::Unaccepted: return 1;
        case ScheduledTaskStatus::Ended: return 2;
        case ScheduledTaskStatus::Collected: return 3;
    }
    return 4;
}

}  // namespace

void RankArenaMissionPopupModelView::UpdateInternalData() {
    ActiveTaskId = RankArenaMissionTaskId();
    const ActiveTask* task = active_task::Held(UserDataUpdateManager::UserDataInstance.get(), ActiveTaskId);
    if (!task) return;
    const GdsActiveTask* row = OptionalRecord(GdsManager::IdActiveTaskDictionary, ActiveTaskId);
    const int32_t level = task->MissionIndex;
    // The level is a zero-based index: three levels accept 0 to 2. The order of the tests matters,
    // as the row must exist before its list is measured and the index must be in range before the
    // element is read.
    if (!row || level < 0 || static_cast<size_t>(level) >= row->MissionList.size() || !row->MissionList[level]) {
        engine::Log::Error("RankArenaMissionPopupView: the task \"" + ActiveTaskId + "\" has no mission level " +
                           std::to_string(level) + "; the list is kept");
        return;
    }
    struct Entry {
        std::string id;
        int32_t status;
        int32_t order;
    };
    std::vector<Entry> entries;
    for (const std::string& id : row->MissionList[level]->MissionList) {
        // A mission the player's task does not hold counts as under way, the same default the card
        // uses.
        ScheduledTaskStatus status = ScheduledTaskStatus::Unaccepted;
        if (task->Tasks)
            if (const ScheduledTaskStatus* held = task->Tasks->get(id)) status = *held;
        const GdsScheduledSubTask* mission = OptionalRecord(GdsManager::IdScheduledSubTaskDict, id);
        // A mission without a game record is still listed; its order of 0 puts it ahead of
        // positive orders within its status.
        entries.push_back({id, MissionStatusRank(status), mission ? mission->Order : 0});
    }
    // Status decides first, order second: collected/1, under way/5, ready/9, under way/2 becomes
    // ready/9, under way/2, under way/5, collected/1. The sort is stable, so full ties keep the
    // sequence of the level's list.
    std::ranges::stable_sort(entries, [](const Entry& a, const Entry& b) {
        return a.status != b.status ? a.status < b.status : a.order < b.order;
    });
    std::vector<std::string> ids;
    for (Entry& entry : entries) ids.push_back(std::move(entry.id));
    // Assigned as a whole at the end, so the returns above leave the former list intact. Even an
    // empty result sets the optional, which Refresh takes as a loaded list.
    MissionIds = std::move(ids);
}

void RankArenaMissionPopupModelView::Activate() {
    // The handler captures this model, so Deactivate has to end the subscription.
    _successSubscription = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            if (kind != AbstractCommand::CommandExecuteEnum::Response) return;
            // A reply for any activity task counts.
            const std::string name = command.Name().value_or("");
            if (name != RefreshActiveTaskCommand::WireName && name != ClaimActiveMissionRewardCommand::WireName)
                return;
            // Set before the event, because DataReady reports this flag and an update triggered by
            // the event depends on it.
            GetResponse = true;
            InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

void RankArenaMissionPopupModelView::Deactivate() {
    _successSubscription.Reset();
    ModelViewBase::Deactivate();
}

void RankArenaMissionPopupView::SetData(const std::any&) {
    // Covers a list left from an earlier opening until the reply is in. Without a user nothing is
    // sent and the waiting content stays.
    Utility::SetActive(WaitContent, true);
    if (engine::LoopGridView* grid = MissionGrid.Get()) grid->GetNode()->SetActive(false);
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        ExecutePlayerCommand<int64_t, std::shared_ptr<Data>, std::string>(
            "refresh_activity_task", Foundation::Utility::GetServerTimeStamp(), user, RankArenaMissionTaskId());
}

void RankArenaMissionPopupView::Refresh() {
    const RankArenaMissionPopupModelView& model = ModelView();
    engine::LoopGridView* grid = MissionGrid.Get();
    // No list was ever built, for instance because the player lacks the task: the grid is hidden
    // and the waiting content is left as it is.
    if (!model.MissionIds) {
        if (grid) grid->GetNode()->SetActive(false);
        return;
    }
    Utility::SetActive(WaitContent, false);
    if (!grid) return;
    grid->GetNode()->SetActive(true);
    Utility::LoopGridRefresh(
        *grid,
        [this](engine::LoopGridView& g, int index, int row, int column) {
            return GetItemByRowColumn(g, index, row, column);
        },
        static_cast<int32_t>(model.MissionIds->size()));
}

engine::Node* RankArenaMissionPopupView::GetItemByRowColumn(engine::LoopGridView& grid, int index, int, int) {
    const RankArenaMissionPopupModelView& model = ModelView();
    // The grid asks by position, so an index outside the current list is answered with null before
    // a cell is taken from the template.
    if (!model.MissionIds || index < 0 || index >= static_cast<int>(model.MissionIds->size())) return nullptr;
    engine::Node* item = grid.NewListViewItem(ItemTemplate);
    if (!item) return nullptr;
    // The card gets the task id along with the mission id, since it looks up status and progress
    // in the task itself. A cell without the card component is returned unfilled.
    if (auto* card = item->GetComponent<RankArenaMissionItemView>())
        card->SetData(model.ActiveTaskId, (*model.MissionIds)[static_cast<size_t>(index)]);
    return item;
}

void RankArenaMissionPopupView::Register() {
    using V = RankArenaMissionPopupView;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "MissionGrid", &V::MissionGrid);
    engine::AddField(type, "WaitContent", &V::WaitContent);
}
