/*
 * Resolves a settlement's stage and mode from the game data on demand and adds up the challenge
 * event score.
 */
#include "battle/flow/FightSettlement.h"

#include <string>

#include "base/Wrapping.h"
#include "battle/flow/StageModes.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "player/records/StageRecords.h"

GdsEnumStageMode FightSettlement::StageMode() {
    if (StageId.empty()) return GdsEnumStageMode::Easy;
    // Set StageId and SelectModeIndex before the first read, because the cached mode ignores later
    // changes to them.
    if (!_stageMode) _stageMode = StageModeAt(GdsStage(), SelectModeIndex).ModeName;
    return *_stageMode;
}

std::string FightSettlement::StageModeName() { return std::string(Stage::ModeKey(StageMode())); }

const ::GdsStage& FightSettlement::GdsStage() const { return RequiredRecord(GdsManager::IdStageDictionary, StageId); }

int32_t ChallengeEventFightSettlement::TotalScore() const {
    // Parts of 500, 200, 100, 50, -300 and 0 give 550. WrapAdd keeps an overflowing sum defined,
    // where plain signed addition would not be.
    int32_t total = ChallengeEventEnemyScore;
    for (int32_t part : {ChallengeEventHealthScore, ChallengeEventTimeScore, ChallengeEventMatchScore,
                         ChallengeEventContinuePenalty, ChallengeEventRareEnemyBonus})
        total = base::WrapAdd(total, part);
    return total;
}
