/*
 * Turns the player's held tower record and the tower's game data into plain fields that a screen
 * can draw. SetData sends the rank query; its reply, a claim reply or a resource change then
 * raises the data change event. UpdateInternalData does the recomputing in a fixed order: record,
 * game data, phase, rows, summary values. Later steps read what earlier ones stored, such as Tower
 * and Status. Subscriptions live from Activate to Deactivate.
 */
#include "features/eventtower/EventTowerModelView.h"

#include <algorithm>

#include "features/eventtower/EventTowerQueryCommands.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/records/towers/GdsEventTower.h"
#include "gamedata/rules/Constraint.h"
#include "gamedata/rules/ScheduleTime.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/EventTowerRewardResponseData.h"
#include "player/UserData.h"
#include "player/records/ModeRecords.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/ModelViewRespondListener.h"

using FunctionStatus = TimeRelatedFunctionStatus;

namespace {

// BoxStatus is keyed by the chest's index written as decimal text, so chest 2 is looked up under
// "2". A record without the map counts as having nothing collected.
bool ChestCollected(const EventTowerData& record, size_t index) {
    if (!record.BoxStatus) return false;
    const ScheduledTaskStatus* status = record.BoxStatus->get(std::to_string(index));
    // A chest the record does not list has not been collected.
    return status && *status == ScheduledTaskStatus::Collected;
}

// The pointer is borrowed from the player's data and may go stale when the record is replaced, so
// it is fetched anew for an update and not kept in a field.
EventTowerData* HeldRecord(const std::string& id) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->EventTowerDataDict) return nullptr;
    return user->EventTowerDataDict->get(id);
}

// Null stands for both an unknown tower and one without chests, so callers need a single check
// before looping.
const std::vector<std::shared_ptr<EventFloorChest>>* Chests(const GdsEventTower* tower) {
    return tower && tower->ProgressChest ? &tower->ProgressChest->EventFloorChests : nullptr;
}

}  // namespace

void EventTowerModelView::SetData(const std::string& eventTowerId) {
    // Cleared before the request goes out, so the flag stays false until the success handler in
    // Activate sees the reply.
    DataReceived = false;
    EventTowerId = eventTowerId;
    auto command = std::make_shared<GetMyEventTowerRankInfoCommand>(
        Foundation::Utility::GetServerTimeStamp(), UserDataUpdateManager::UserDataInstance, EventTowerId);
    command->Execute();
}

void EventTowerModelView::ClaimEventTowerReward() {
    // Sends RewardIndex as UpdateBasic last left it. That value is 0 both for the first chest and
    // when no chest was found, so CanGetChest has to be read first to tell the two apart.
    auto command = std::make_shared<ClaimEventTowerRewardCommand>(
        Foundation::Utility::GetServerTimeStamp(), UserDataUpdateManager::UserDataInstance, EventTowerId, RewardIndex);
    command->Execute();
}

void EventTowerModelView::ClearData() {
    ModelViewBase::ClearData();
    DataReceived = false;
}

void EventTowerModelView::Activate() {
    claim_ = ModelViewRespondListener::ClaimEventTowerRewardEvent.Subscribe(
        [this](const std::shared_ptr<EventTowerRewardResponseData>&) { InvokeDataChangeEvent(); });
    success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            // The success event is shared by all commands, so the handler filters by kind and wire
            // name. The query command writes the rank into the record before it raises the event,
            // so the update that follows reads the new values.
            if (kind != AbstractCommand::CommandExecuteEnum::Response ||
                command.Name() != std::string(GetMyEventTowerRankInfoCommand::WireName))
                return;
            DataReceived = true;
            InvokeDataChangeEvent();
        });
    change_ = AnyDataChangeListener::AnyDataChangeEvent.Subscribe(
        [this](UserDataChangeTypeEnum kind, const CommandChangeInfo&) {
            if (kind == UserDataChangeTypeEnum::ResourceChange) InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

void EventTowerModelView::Deactivate() {
    // The handlers capture this, so they are dropped before the base class deactivates and cannot
    // run on an inactive model.
    claim_.Reset();
    success_.Reset();
    change_.Reset();
    ModelViewBase::Deactivate();
}

void EventTowerModelView::UpdateInternalData() {
    EventTowerData* record = HeldRecord(EventTowerId);
    if (!record) {
        // Only the phase changes here; rows, rank and the other fields keep their last values, so
        // readers must look at Status first.
        Status = FunctionStatus::End;
        return;
    }
    // A replaced record (after every fight end) has no rank information: ask again.
    if (!record->HasMyRankInfo) {
        SetData(EventTowerId);
        // Nothing is computed from a record without rank information; the reply raises the change
        // event and brings control back here.
        return;
    }
    Tower = OptionalRecord(GdsManager::IdEventTowerDictionary, EventTowerId);
    // The battle's id comes from the tower, so Tower has to be resolved first. Without a tower
    // both pointers are null, and the steps below cope with that.
    Battle = Tower ? OptionalRecord(GdsManager::IdChallengeBattleDictionary, Tower->InitBattle) : nullptr;
    // Must run before UpdateRows, because the rows copy Status.
    UpdateTime(*record);
    if (Status == FunctionStatus::NotBegin || Status == FunctionStatus::End) return;
    UpdateRows(*record);
    UpdateBasic(*record);
}

void EventTowerModelView::UpdateTime(EventTowerData& record) {
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const std::shared_ptr<const ScheduleTime> window = record.GetScheduleTime(now);
    if (!window) {
        // No window holds now: the record's own view end tells whether it is over or still to come.
        Status = now >= record.ViewEndTime ? FunctionStatus::End : FunctionStatus::NotBegin;
        return;
    }
    // The phases are half-open spans, so a boundary moment belongs to the later phase. With a
    // preview from 100 and a fight from 200 to 500, a time of 150 gives InPreview with 50 left,
    // and 200 gives InProgress with 300 left. NotBegin and End set no text or time, so the old
    // ones remain.
    if (window->ViewStartTime <= now && now < window->FightStartTime) {
        Status = FunctionStatus::InPreview;
        LeftTimeInfo = I18N::GetString("gvg_war_start_cd");
        RemainTime = window->FightStartTime - now;
    } else if (window->FightStartTime <= now && now < window->FightEndTime) {
        Status = FunctionStatus::InProgress;
        LeftTimeInfo = I18N::GetString("gvg_war_end_cd");
        RemainTime = window->FightEndTime - now;
    } else if (window->FightEndTime <= now && now < window->ViewEndTime) {
        Status = FunctionStatus::InResult;
        LeftTimeInfo = I18N::GetString("ui_rank_arena_cd");
        RemainTime = window->ViewEndTime - now;
    } else if (now < window->ViewStartTime) {
        Status = FunctionStatus::NotBegin;
    } else if (now >= window->ViewEndTime) {
        Status = FunctionStatus::End;
    }
}

void EventTowerModelView::UpdateRows(const EventTowerData& record) {
    ItemDataList.clear();
    const int32_t won = record.WinLevel;
    const int32_t floors = Battle ? static_cast<int32_t>(Battle->NormalStages.size()) : 0;
    // Floors are 0-based while WinLevel is a count. With 3 won of 5, floors 0 to 2 are complete,
    // floor 3 is unlocked and floor 4 is neither.
    for (int32_t i = 0; i < floors; ++i)
        ItemDataList.push_back({EventTowerId, i, i < won, i == won, EventTowerStageItemType::Stage, Status});
    const auto* chests = Chests(Tower);
    if (!chests) return;
    for (size_t j = 0; j < chests->size(); ++j) {
        const int32_t cleared = (*chests)[j] ? (*chests)[j]->StagesCleared : 0;
        // Chests inserted earlier push later rows down by one, hence the added index. Chests after
        // 5 and 10 floors land at 5 + 0 = 5 and 10 + 1 = 11, right behind floors 4 and 9. This
        // relies on the chests being listed by rising StagesCleared.
        const int32_t at = cleared + static_cast<int32_t>(j);
        EventTowerStageItemData row{
            EventTowerId, at, ChestCollected(record, j), won >= cleared, EventTowerStageItemType::Chest, Status};
        // A chest placed beyond the rows goes last rather than past the end.
        const size_t position = at < 0 ? 0 : std::min(static_cast<size_t>(at), ItemDataList.size());
        ItemDataList.insert(ItemDataList.begin() + static_cast<std::ptrdiff_t>(position), row);
    }
}

void EventTowerModelView::UpdateBasic(const EventTowerData& record) {
    const int32_t won = record.WinLevel;
    MayGainReward = Tower ? Tower->TalentTokens : nullptr;
    // Cleared first, so a tower without a constraint does not keep the list of the tower shown
    // before.
    ConstraintItems.clear();
    if (Tower && Tower->HeroConstraint && Tower->HeroConstraint->Items) ConstraintItems = *Tower->HeroConstraint->Items;
    StageLevel = won;
    MyScore = record.HasMyRankInfo ? record.MyScore : -1;
    // The record counts ranks from 0 and the screen from 1, so a stored 0 becomes 1.
    MyRank = record.HasMyRankInfo ? record.MyRankNumber + 1 : -1;
    CanGetChest = false;
    RewardIndex = 0;
    int32_t passed = 0;
    const auto* chests = Chests(Tower);
    for (size_t j = 0; chests && j < chests->size(); ++j) {
        const int32_t cleared = (*chests)[j] ? (*chests)[j]->StagesCleared : 0;
        if (cleared >= won) continue;
        ++passed;
        // The lowest uncollected index wins, and later chests no longer change it. The loop still
        // goes on, because passed must count the rest.
        if (!CanGetChest && !ChestCollected(record, j)) {
            CanGetChest = true;
            RewardIndex = static_cast<int32_t>(j);
        }
    }
    // Converts a floor count to a row index by adding the chest rows that lie before it. With 6
    // floors won and chests after 5 and 10, passed is 1 and the result 7, which is the row of
    // floor 6.
    MoveToIndex = won + passed;
}
