/*
 * Turns a season id and a difficulty into province schedules from the design tables and fills the
 * board's data with them. The model's lists and the end story check both go through Schedules, so
 * a missing season reads as an empty list in either. CanShowDrama is static and takes the season
 * from the player's held quest data, not from the model's fields, so it needs no board instance.
 */
#include "features/events/spseason/SpQuestStageListBoardModelView.h"

#include "gamedata/records/campaign/GdsSPQuestSets.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

const std::vector<std::shared_ptr<GdsProvinceSchedule>> kNoSchedules;

}  // namespace

void SpQuestStageListBoardModelView::SetData(const std::string& seasonId, const std::string& questId) {
    SeasonStageId = seasonId;
    QuestStageId = questId;
    InvokeDataChangeEvent();
}

void SpQuestStageListBoardModelView::SetDifficulty(SpQuestStageListBoardViewPageType pageType) {
    Difficulty = pageType == SpQuestStageListBoardViewPageType::Easy ? 0 : 1;
}

// Hands out a reference into the table's record, or to kNoSchedules, and makes no copy; a caller
// that keeps the list has to copy it, as UpdateInternalData does for EasyList and HardList.
const std::vector<std::shared_ptr<GdsProvinceSchedule>>& SpQuestStageListBoardModelView::Schedules(
    const std::string& seasonId, int32_t difficulty) {
    const GdsSPSeasons* season = OptionalRecord(GdsManager::IdSPSeasonsDictionary, seasonId);
    if (!season || difficulty < 0 || static_cast<size_t>(difficulty) >= season->Schedules.size()) return kNoSchedules;
    const auto& schedule = season->Schedules[static_cast<size_t>(difficulty)];
    return schedule ? schedule->ProvinceSchedule : kNoSchedules;
}

void SpQuestStageListBoardModelView::UpdateInternalData() {
    const GdsSPSeasons* season = OptionalRecord(GdsManager::IdSPSeasonsDictionary, SeasonStageId);
    if (!season) engine::Log::Error("SpQuestStageListBoardView: no special season " + SeasonStageId + " in the tables");
    EasyList = Schedules(SeasonStageId, 0);
    HardList = Schedules(SeasonStageId, 1);
    StageCount = static_cast<int32_t>(Schedules(SeasonStageId, Difficulty).size());
    // Without a season the banner and the name are emptied too, so nothing of the season shown
    // before stays.
    BannerImg = season ? season->BannerImg : std::string();
    DisplayName = season ? season->DisplayName : std::string();
}

bool SpQuestStageListBoardModelView::CanShowDrama(const std::string& questId, const std::string& stageId,
                                                  int32_t spMode, std::string& dramaId) {
    dramaId.clear();
    if (PlayerPrefsUtil::HasKey(EndDramaKey + questId + stageId)) return false;
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    if (!user || !user->SpQuestDataDic) return false;
    auto held = user->SpQuestDataDic->find(questId);
    if (held == user->SpQuestDataDic->end() || !held->second.SelectIds || held->second.SelectIds->empty()) return false;
    const std::string& seasonId = held->second.SelectIds->back().first;
    for (const auto& schedule : Schedules(seasonId, spMode)) {
        if (!schedule) continue;
        for (const std::string& provinceId : schedule->Province) {
            const GdsSPProvinces* province = OptionalRecord(GdsManager::IdSPProvincesDictionary, provinceId);
            if (!province) continue;
            for (size_t i = 0; i < province->Stages.size(); ++i) {
                if (province->Stages[i] != stageId) continue;
                // Set before the test, so a middle stage still hands back the story id along with
                // the answer false. With three stages, index 1 gives 2 == 3 and false; index 2
                // gives 3 == 3 and true if a story is set.
                dramaId = province->EndDrama;
                return i + 1 == province->Stages.size() && !province->EndDrama.empty();
            }
        }
    }
    return false;
}
