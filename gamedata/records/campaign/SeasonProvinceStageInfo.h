#pragma once
// Campaign positions: a (season, province, stage) triple of 1-based numbers, and a stage's place within its
// province.

#include <cstdint>

#include "gamedata/readers/RecordLayout.h"

struct SeasonProvinceStageInfo {
    int32_t Season = 0;
    int32_t Province = 0;
    int32_t Stage = 0;

    friend bool operator==(const SeasonProvinceStageInfo&, const SeasonProvinceStageInfo&) = default;
};

struct StageUpInfo {
    int32_t Process = 0;     // 1-based position of the stage within its province
    int32_t StageCount = 0;  // number of stages of that province

    StageUpInfo() = default;
    StageUpInfo(int32_t process, int32_t stageCount) : Process(process), StageCount(stageCount) {}

    friend bool operator==(const StageUpInfo&, const StageUpInfo&) = default;
};

template <>
struct RecordLayout<StageUpInfo> {
    using Fields = FieldList<Field<0, &StageUpInfo::Process>, Field<1, &StageUpInfo::StageCount>>;
};
