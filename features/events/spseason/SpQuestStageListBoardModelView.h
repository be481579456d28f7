#pragma once
// The special quest board's data: the season and set shown, the page's difficulty, both difficulty schedules
// and the season's banner and name. CanShowDrama answers, after a won fight, whether the stage ends its
// province with an end story not yet played by this player.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/events/spseason/SpQuestStageItemModelView.h"
#include "ui/framework/ModelViewBase.h"

struct GdsProvinceSchedule;

class SpQuestStageListBoardModelView : public ModelViewBase {
public:
    // Per-player stored mark of a played end story, followed by the set id and the stage id.
    static constexpr const char* EndDramaKey = "sp_quest_end_drama_event";

    std::string SeasonStageId;
    std::string QuestStageId;
    int32_t Difficulty = 0;
    int32_t StageCount = 0;
    std::string BannerImg;
    std::string DisplayName;
    std::vector<std::shared_ptr<GdsProvinceSchedule>> EasyList;
    std::vector<std::shared_ptr<GdsProvinceSchedule>> HardList;

    // Sets both ids and announces.
    void SetData(const std::string& seasonId, const std::string& questId);
    // Normal for every page but Easy; no notice.
    void SetDifficulty(SpQuestStageListBoardViewPageType pageType);
    bool DataReady() const override { return !SeasonStageId.empty(); }
    // A schedule the season lacks reads as an empty province list; an unknown season as no provinces at all.
    void UpdateInternalData() override;

    // The province schedules of the season's difficulty; empty when the season or the schedule is missing.
    static const std::vector<std::shared_ptr<GdsProvinceSchedule>>& Schedules(const std::string& seasonId,
                                                                              int32_t difficulty);
    // The end story of the stage's province in the season chosen last in the set, on the difficulty spMode:
    // dramaId is the province's EndDrama, and the answer is true when the stage is the province's last and the
    // story is set and not yet marked played. No held set, no chosen season or no such stage answer false.
    static bool CanShowDrama(const std::string& questId, const std::string& stageId, int32_t spMode,
                             std::string& dramaId);
};
