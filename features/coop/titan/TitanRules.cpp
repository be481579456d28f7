// The titan rules declared on the alliance mirror. Each reads the titan record as the server last sent it and
// changes nothing.

#include <algorithm>

#include "base/Conversions.h"
#include "features/alliance/model/AllianceData.h"
#include "features/coop/titan/TitanBoss.h"
#include "foundation/I18N.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/towers/GdsTitanSetting.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsMonster.h"
#include "net/CommonData.h"

// Zero health still passes while the state is Available; a missing titan or negative health does
// not.
bool AllianceData::CheckTitanAvailable() const {
    return Titan && Titan->Hp >= 0 && Titan->State == TitanState::Available;
}

// While the alliance waits for the next titan, the record's current stage and level already name
// that next one, so the getters below switch to the Old fields to keep describing the finished
// titan.
bool AllianceData::NeedUseOldTitanData() const { return Titan && Titan->State == TitanState::WaitingNext; }

// Follows stage, battle view and first boss id to the monster record; a gap at any step gives
// null, which GetTitanName turns into an empty name.
const GdsMonster* TitanBossOfStage(const std::string& stageId) {
    const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, stageId);
    if (!stage) return nullptr;
    const GdsBattleView* view = OptionalRecord(GdsManager::IdBattleViewDictionary, stage->BattleView);
    if (!view || view->BossId.empty()) return nullptr;
    return OptionalRecord(GdsManager::IdMonsterDictionary, view->BossId.front());
}

const GdsMonster* AllianceData::GetTitanMonster() const {
    if (!Titan) return nullptr;
    return TitanBossOfStage(NeedUseOldTitanData() ? Titan->OldStageId : Titan->StageId);
}

std::string AllianceData::GetTitanName() const {
    const GdsMonster* monster = GetTitanMonster();
    return monster ? I18N::GetString(monster->DisplayName) : std::string();
}

int32_t AllianceData::GetTitanLevel() const {
    if (!Titan) return 0;
    return NeedUseOldTitanData() ? Titan->OldLevel : Titan->Level;
}

int32_t AllianceData::GetTitanStars() const {
    if (!Titan) return 0;
    // Without the titan setting no level has stars.
    const GdsTitanSetting* setting = OptionalRecord(GdsManager::IdTitanSettingDictionary, "1");
    if (!setting || !setting->TitanStarLevel) return 0;
    const int32_t level = GetTitanLevel();
    // Each entry maps a star count to the levels that earn it, so level 5 found in the list under
    // 3 gives 3 stars; an unlisted level gives 0.
    for (const auto& [stars, levels] : *setting->TitanStarLevel)
        if (std::find(levels.begin(), levels.end(), level) != levels.end()) return stars;
    return 0;
}

int32_t AllianceData::GetTitanHp() const {
    if (!Titan) return 0;
    return base::ToInt32(NeedUseOldTitanData() ? Titan->OldHp : Titan->Hp);
}

int64_t AllianceData::GetNextTitanBeginTime() const {
    if (!Titan) return 0;
    // Outside Processing the record's own end time is the answer. During Processing it is
    // computed: a cycle begun at 1000 with a life of 600 and a pause of 60 gives 1660.
    if (Titan->State != TitanState::Processing) return Titan->EndTime;
    // A login reply without the push setting counts neither the life nor the pause.
    const auto& setting = CommonData::PushSetting;
    const int64_t life = setting ? setting->TitanLife : 0;
    const int64_t pause = setting ? setting->TitanCd : 0;
    return Titan->CycleBeginTime + life + pause;
}
