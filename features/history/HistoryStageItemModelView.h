#pragma once
// One stage entry of a history book page: its state, reward counts, title and skills. The statics hold the
// history stage the player picked last (its romance, province, stage and season; none and -1 until a pick),
// read by the stage detail, the team editor's romance fight and the result pages.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/records/ChallengeBattleStage.h"
#include "ui/framework/ModelViewBase.h"

struct GdsStageSkill;

class HistoryStageItemModelView : public ModelViewBase {
public:
    static inline std::string SelectRomanceId;
    static inline int32_t SelectProvinceIndex = -1;
    static inline int32_t SelectStageIndex = -1;
    static inline int32_t SelectSeason = -1;

    static void ResetStaticFields() {
        SelectRomanceId.clear();
        SelectProvinceIndex = -1;
        SelectStageIndex = -1;
        SelectSeason = -1;
    }

    std::string RomanceId;
    std::string Season;
    int32_t ProvinceIndex = -1;
    int32_t StageIndex = -1;
    PvePlotOpenEnum StageOpenEnum = PvePlotOpenEnum::Locked;
    int32_t MaxRewardItemCount = 0;
    int32_t CurRewardItemCount = 0;
    std::string RewardItemIcon;
    std::string StageTitle;
    std::vector<std::shared_ptr<GdsStageSkill>> StageSkills;
    std::vector<std::shared_ptr<GdsStageSkill>> LordSkills;

    void SetRomanceId(std::string id) { SetValue(RomanceId, std::move(id)); }
    bool DataReady() const override { return !RomanceId.empty(); }
    void UpdateInternalData() override;
    // Makes this stage the picked one; a season that is not a decimal number is stored as -1.
    void Select();
};
