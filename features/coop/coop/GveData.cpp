/*
 * Closes a map's window in place and answers lookups in which a missing season record or stage
 * list counts as a plain negative result.
 */
#include "features/coop/coop/GveData.h"

#include "gamedata/records/alliance/GdsGveSeason.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"

void GveData::GveEnd() {
    FightEndTime = NextTime;
    ViewEndTime = NextTime;
    ViewStartTime = NextTime;
    FightStartTime = NextTime;
    MemberScore.clear();
    SimpleRecord.clear();
    ManualChoice = false;
    StageData.reset();
}

bool GveData::GetGveSeasonUnlock(std::string_view gveSeasonId) const {
    const GdsGveSeason* season = OptionalRecord(GdsManager::IdGveSeasonDictionary, gveSeasonId);
    if (!season) return false;
    // A prerequisite id only has to be a key of MapStatus; the bool stored under it is not read.
    return season->GveSeasonUnlock.empty() || MapStatus.contains(season->GveSeasonUnlock);
}

GveStageData* GveData::FindStage(std::string_view stageId) const {
    return StageData ? StageData->get(stageId) : nullptr;
}
