#pragma once
// One stage of a special quest province on the special quest board: the running set, the season, the
// province of the difficulty's schedule, the stage and its state, and the province's opening story. The stage
// the player picked last (its season, quest set and board page) stays as a static selection; the board
// reopens with it after a fight of that stage.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "net/records/ChallengeBattleStage.h"
#include "ui/framework/ModelViewBase.h"

class GdsStage;

// The board's page, also the index of the difficulty schedule of a special season.
enum class SpQuestStageListBoardViewPageType : int32_t { Easy = 0, Normal = 1 };

// Parameter of "SpQuestStageListBoardView": (quest set id, season id, page).
using SpQuestStageListBoardParam =
    std::tuple<std::optional<std::string>, std::optional<std::string>, SpQuestStageListBoardViewPageType>;

class SpQuestStageItemModelView : public ModelViewBase {
public:
    std::string QuestSetId;
    std::optional<std::string> SeasonSetId;
    std::string ProvinceId;
    int32_t ProvinceIndex = 0;
    int32_t StageIndex = 0;
    const std::optional<std::string>& StageId() const { return _stageId; }
    const GdsStage* CurStage = nullptr;
    bool IsLast = false;
    std::string StartDrama;
    SpQuestStageListBoardViewPageType StageListBoardViewPageType = SpQuestStageListBoardViewPageType::Easy;
    int32_t DotNum = 2;
    PvePlotOpenEnum QuestStageEnum = PvePlotOpenEnum::Locked;

    static inline std::optional<std::string> SelectedSeasonId;
    static inline std::optional<std::string> SelectedQuestSetId;
    static inline SpQuestStageListBoardViewPageType SelectedStageListBoardViewPageType =
        SpQuestStageListBoardViewPageType::Easy;

    // The province is the first of the schedule entry `provinceIndex` of the season's schedule `index`, the
    // stage entry `stageIndex` of its stages. The stage id comes last and always announces, so the one notice
    // sees every value. A season, schedule, province or stage the design lacks leaves no stage (logged).
    void SetData(const std::string& questId, const std::string& seasonId, int32_t provinceIndex, int32_t index,
                 int32_t stageIndex, SpQuestStageListBoardViewPageType pageType);
    bool DataReady() const override { return _stageId.has_value() && !QuestSetId.empty(); }
    // State, last flag and opening story; nothing without a season. A broken design is logged and leaves them.
    void UpdateInternalData() override;
    // Recomputes the state and announces.
    void RefreshItemStatus();
    void Selected();
    // Forgets the stage without announcing.
    void ClearData() override;

    // The difficulty schedule a page reads.
    static int32_t DifficultyIndex(SpQuestStageListBoardViewPageType pageType) {
        return pageType == SpQuestStageListBoardViewPageType::Normal ? 1 : 0;
    }
    static SpQuestStageListBoardParam BoardParam() {
        return {SelectedQuestSetId, SelectedSeasonId, SelectedStageListBoardViewPageType};
    }
    static void ResetStaticFields() {
        SelectedSeasonId.reset();
        SelectedQuestSetId.reset();
        SelectedStageListBoardViewPageType = SpQuestStageListBoardViewPageType::Easy;
    }

private:
    void ClearStage();

    std::optional<std::string> _stageId;
};
