/*
 * Turns a mode's design record and the player's record of the stage into the values a difficulty
 * button displays. SetData stores the inputs and raises the change event; UpdateInternalData
 * derives the name, the reward counts and the right to choose from them and the current user.
 * Without a mode record it returns early and the derived fields keep their last values.
 */
#include "features/campaign/preview/StageModesSelectModelView.h"

#include "foundation/I18N.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "player/records/StageRecords.h"

void StageModesSelectModelView::SetData(const StageModesSelectParam& param, const std::string& romanceId) {
    StageId = param.StageId;
    GdsStageModesData = param.GdsStageModesData;
    IsSelected = param.Selected;
    isRomanceStage = !romanceId.empty();
    InvokeDataChangeEvent();
}

void StageModesSelectModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    if (!GdsStageModesData) return;
    const GdsEnumStageMode mode = GdsStageModesData->ModeName;
    const std::string_view modeKey = Stage::ModeKey(mode);
    DisplayName = I18N::GetString(modeKey);
    const std::shared_ptr<Yield>& reward = GdsStageModesData->FirstFinishYield;
    // A reward whose first entry is null counts as no reward; entries after the first are not
    // looked at.
    HaveFirstFinishReward = reward && !reward->Items.empty() && reward->Items.front();
    // Cleared up front because the lookup below fills them only when both casts and the item
    // search succeed; a rebound button would otherwise keep the previous mode's item.
    RewardIcon.clear();
    RewardId.clear();

    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Romance and campaign progress are separate maps that can hold the same stage id, so the flag
    // picks the map before the search.
    const Stage* record =
        user ? FindStageRecord(isRomanceStage ? user->HistoryStages : user->Stages, StageId) : nullptr;
    FirstFinishReward = nullptr;
    TotalRewardCount = 0;
    ReceivedRewardCount = 0;
    if (HaveFirstFinishReward) {
        FirstFinishReward = reward->Items.front();
        TotalRewardCount = FirstFinishReward->Value;
        // All or nothing: a reward of 50 counts 50 of 50 once the mode has a star entry, even one
        // of 0 stars, and 0 of 50 before.
        ReceivedRewardCount = record && record->HasStars(modeKey) ? TotalRewardCount : 0;
        if (const auto* unified = dynamic_cast<const YieldItemUnifiedAttr*>(FirstFinishReward.get()))
            if (const auto* attr = dynamic_cast<const UnifiedAttrItem*>(unified->UnifiedAttr.get()))
                if (const GdsItem* item = OptionalRecord(GdsManager::IdItemDictionary, attr->Id)) {
                    RewardIcon = item->IconPath;
                    RewardId = item->Id;
                }
    }

    switch (mode) {
        case GdsEnumStageMode::Easy:
            CanChoose = true;
            break;
        case GdsEnumStageMode::Normal:
            // Looks only at the mode directly below. A record with just a Normal entry therefore
            // opens Hard and leaves Normal closed.
            CanChoose = record && record->HasStars(Stage::ModeKey(GdsEnumStageMode::Easy));
            break;
        case GdsEnumStageMode::Hard:
            CanChoose = record && record->HasStars(Stage::ModeKey(GdsEnumStageMode::Normal));
            break;
        default:
            CanChoose = false;
            break;
    }
}

void StageModesSelectModelView::Deactivate() {
    ModelViewBase::Deactivate();
    // An empty StageId makes DataReady false until the next SetData.
    StageId.clear();
}
