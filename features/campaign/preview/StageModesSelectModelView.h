#pragma once
// One difficulty button of the stage preview: the mode's name, its first-finish reward with the received and
// total counts, the reward's item icon, and whether the player may choose the mode (Easy always, Normal after
// Easy, Hard after Normal, Titan never; only Easy without a record of the stage).

#include <cstdint>
#include <memory>
#include <string>

#include "ui/framework/ModelViewBase.h"

class GdsStageModesData;
class YieldItem;

// What the page hands each difficulty button.
struct StageModesSelectParam {
    std::string StageId;
    const ::GdsStageModesData* GdsStageModesData = nullptr;
    bool Selected = false;
};

class StageModesSelectModelView : public ModelViewBase {
public:
    const ::GdsStageModesData* GdsStageModesData = nullptr;
    std::string StageId;
    bool IsSelected = false;
    bool isRomanceStage = false;
    std::string DisplayName;
    bool HaveFirstFinishReward = false;
    std::shared_ptr<YieldItem> FirstFinishReward;
    int32_t TotalRewardCount = 0;
    int32_t ReceivedRewardCount = 0;
    std::string RewardIcon;
    std::string RewardId;
    bool CanChoose = false;

    void SetData(const StageModesSelectParam& param, const std::string& romanceId);
    bool DataReady() const override { return !StageId.empty(); }
    void UpdateInternalData() override;
    // A disabled button forgets its stage.
    void Deactivate() override;
};
