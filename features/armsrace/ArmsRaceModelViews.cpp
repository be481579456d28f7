/*
 * Turns the design record, the player's record and the current time window of one arms race into
 * plain fields for the screens. SetData stores the id and announces the change, and
 * UpdateInternalData looks everything up again by that id. A missing source gives zeros or empty
 * lists, so the screens can read the fields without null checks.
 */
#include "features/armsrace/ArmsRaceModelViews.h"

#include "features/armsrace/ArmsRaceRules.h"
#include "foundation/Utility.h"
#include "gamedata/records/events/BoardRewards.h"
#include "gamedata/records/events/GdsArmsRace.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/rules/ScheduleTime.h"

void ArmsRaceModelViewBase::SetData(std::string armsRaceId) {
    _armsRaceId = std::move(armsRaceId);
    InvokeDataChangeEvent();
}

bool ArmsRaceMainModelView::DataReady() const {
    return !_armsRaceId.empty() && arms_race::Design(_armsRaceId) && arms_race::PlayerRecord(_armsRaceId);
}

void ArmsRaceMainModelView::UpdateInternalData() {
    const GdsArmsRace* design = arms_race::Design(_armsRaceId);
    const ArmsRaceData* record = arms_race::PlayerRecord(_armsRaceId);
    Score = record ? record->Score : 0;
    // The list is copied, but its levels are shared with the design, and single entries may be
    // null.
    StarYield = design ? design->StarYield : std::vector<std::shared_ptr<StarRewardClass>>{};
    RewardList = design ? design->RankRewardsDisplay : std::vector<std::shared_ptr<ChallengeRankingReward>>{};
    // The window is picked for the server time of this call; the end times stay fixed until the
    // next update.
    const ScheduleTime* window =
        design ? arms_race::ShownWindow(*design, Foundation::Utility::GetServerTimeStamp()) : nullptr;
    HasWindow = window != nullptr;
    FightEndTime = window ? window->FightEndTime : 0;
    ViewEndTime = window ? window->ViewEndTime : 0;
}

void ArmsRacePointGetPopupModelView::UpdateInternalData() {
    const GdsArmsRace* design = arms_race::Design(_armsRaceId);
    const ArmsRaceData* record = arms_race::PlayerRecord(_armsRaceId);
    DrawScore = record ? record->DrawScore : 0;
    ExchangeScore = record ? record->ExchangeScore : 0;
    AcquireScore = record ? record->AcquireScore : 0;
    // An empty id here makes the draw button of the point popup do nothing.
    EventDrawId = design ? design->EventDraw : std::string();
    EquipmentExchangeEvent = design ? design->EquipmentExchangeEvent : std::string();
}

void ArmsRaceRewardPopupModelView::UpdateInternalData() {
    const GdsArmsRace* design = arms_race::Design(_armsRaceId);
    RewardList = design ? design->RankRewardsDisplay : std::vector<std::shared_ptr<ChallengeRankingReward>>{};
}
