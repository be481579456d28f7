#pragma once
// The floor screen's parameter: whether to play the floor-change transition, and the top images of the floor
// left and the floor reached. A screen opened without one plays no transition.

#include <optional>
#include <string>

#include "ui/params/ParamRecord.h"

struct TrainTowerDetailParam : ParamRecord {
    bool IsNewStage = false;
    std::string LastStageBattleTopImage;
    std::string NewStageBattleTopImage;

    TrainTowerDetailParam() = default;
    TrainTowerDetailParam(bool isNewStage, std::string last, std::string next)
        : IsNewStage(isNewStage), LastStageBattleTopImage(std::move(last)), NewStageBattleTopImage(std::move(next)) {}
};
