/*
 * Answers questions about the alliance's titan from the mirrored state and the design tables, and
 * resets the membership fields when the player leaves.
 */
#include "features/alliance/AllianceData.h"

#include <utility>

#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsMonster.h"

AllianceData::AllianceData(std::string allianceId, int64_t updateTime, std::string playerId)
    : PlayerId(std::move(playerId)) {
    Id = std::move(allianceId);
    UpdateTime = updateTime;
}

void AllianceData::LeaveAlliance() {
    Id.clear();
    ChangeStatement = false;
    GetData = false;
}

bool AllianceData::CheckTitanAvailable() const {
    return Titan && Titan->Hp >= 0 && Titan->State == TitanState::Available;
}

const GdsMonster* AllianceData::GetTitanMonster() const {
    if (!Titan) return nullptr;
    // In the WaitingNext state the finished titan is still the one on show, so its old stage id
    // leads the lookup from stage to battle view to monster.
    const std::string& stageId = NeedUseOldTitanData() ? Titan->OldStageId : Titan->StageId;
    const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, stageId);
    if (!stage) return nullptr;
    const GdsBattleView* view = OptionalRecord(GdsManager::IdBattleViewDictionary, stage->BattleView);
    // The empty check has to come before front(), which is undefined on an empty list.
    if (!view || view->BossId.empty()) return nullptr;
    return OptionalRecord(GdsManager::IdMonsterDictionary, view->BossId.front());
}

bool AllianceData::NeedUseOldTitanData() const { return Titan && Titan->State == TitanState::WaitingNext; }
