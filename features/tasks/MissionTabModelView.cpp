/*
 * Builds the ordered tab list and keeps the index of the selected tab, from which the view takes
 * its page. SetData gathers the default, activity and battle pass tabs, sorts them and only then
 * resolves the opening parameter to an index, since sorting moves positions. An index of -1 means
 * nothing is selected and the model counts as not ready.
 */
#include "features/tasks/MissionTabModelView.h"

#include <algorithm>
#include <utility>

#include "features/tasks/ActiveTaskCommands.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/events/GdsBattlePass.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "player/records/TaskRecords.h"

void MissionTabModelView::SetData(const std::vector<MissionTabData>& defaultTabs, const std::any& param) {
    MissionTabDataList = defaultTabs;
    if (std::optional<MissionTabData> activity = GetActivityTask()) MissionTabDataList.push_back(std::move(*activity));
    for (MissionTabData& tab : GetBattlePassShow()) MissionTabDataList.push_back(std::move(tab));
    // Tabs of equal Order keep the order they were added in, defaults first. A default of Order 3
    // lands between the activity tab (2) and the battle passes (4).
    std::stable_sort(MissionTabDataList.begin(), MissionTabDataList.end(),
                     [](const MissionTabData& a, const MissionTabData& b) { return a.Order < b.Order; });
    ::MissionItemType type = ::MissionItemType::Null;
    std::optional<std::string> id;
    // The pointer form of any_cast gives null for another type instead of throwing, so an empty or
    // unknown parameter leaves Null and opens tab 0.
    if (const auto* kind = std::any_cast<::MissionItemType>(&param)) {
        type = *kind;
    } else if (const auto* pair = std::any_cast<std::pair<::MissionItemType, std::string>>(&param)) {
        type = pair->first;
        id = pair->second;
    }
    JumpToView(type, id);
}

std::optional<MissionTabData> MissionTabModelView::GetActivityTask() const {
    if (!active_task::Held(UserDataUpdateManager::UserDataInstance.get(), ActivityTaskId)) return std::nullopt;
    return MissionTabData{::MissionItemType::ActivityTask, ActivityTaskId, "ui_mission_daily", 2, ActivityPagePath};
}

std::vector<MissionTabData> MissionTabModelView::GetBattlePassShow() const {
    std::vector<MissionTabData> tabs;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->BattlePassDataDic) return tabs;
    const int64_t now = UserDataUpdateManager::Time;
    const std::string package = PlinthUtils::Utility::GetPackageName();
    for (const auto& [id, pass] : *user->BattlePassDataDic) {
        // Both ends are exclusive: with a start of 100 and an end of 200, the pass shows from 101
        // to 199.
        if (!(pass.StartTime < now && now < pass.ViewEndTime)) continue;
        // A season the design data lacks has no tab (the package check would need its row).
        const GdsBattlePass* row = OptionalRecord(GdsManager::IdBattlePassDictionary, id);
        if (!row || !user->AdjustBattlePassPackage(package, id)) continue;
        tabs.push_back({::MissionItemType::BattlePassShow, id, row->BpDisplayName, 4, BattlePassPagePath});
    }
    // Ids compare as text, so "10" comes before "9"; the later stable sort by Order keeps this
    // sequence.
    std::stable_sort(tabs.begin(), tabs.end(),
                     [](const MissionTabData& a, const MissionTabData& b) { return a.ViewId < b.ViewId; });
    return tabs;
}

int32_t MissionTabModelView::GetTabIndex(::MissionItemType type, const std::optional<std::string>& viewId) const {
    if (type == ::MissionItemType::Null) return 0;
    for (size_t i = 0; i < MissionTabDataList.size(); ++i) {
        const MissionTabData& tab = MissionTabDataList[i];
        if (tab.MissionItemType == type && (!viewId || tab.ViewId == *viewId)) return static_cast<int32_t>(i);
    }
    return 0;
}

void MissionTabModelView::JumpToView(::MissionItemType type, const std::optional<std::string>& viewId) {
    SetValue(ViewIndex, GetTabIndex(type, viewId));
}

bool MissionTabModelView::CheckActivity() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    return user && user->ActiveTasks && !user->ActiveTasks->empty();
}

void MissionTabModelView::ButtonClick(const MissionTabData& tab) {
    // Matches on every field, so a tab that is no longer in the list leaves the selection alone.
    const auto it = std::find(MissionTabDataList.begin(), MissionTabDataList.end(), tab);
    if (it != MissionTabDataList.end()) SetValue(ViewIndex, static_cast<int32_t>(it - MissionTabDataList.begin()));
}

const MissionTabData* MissionTabModelView::Selected() const {
    // Covers -1 as well as index 0 on an empty list. The pointer aims into MissionTabDataList and
    // holds only until SetData rebuilds it.
    if (ViewIndex < 0 || ViewIndex >= static_cast<int32_t>(MissionTabDataList.size())) return nullptr;
    return &MissionTabDataList[ViewIndex];
}
