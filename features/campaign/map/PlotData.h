#pragma once
// One plot's placement in a province view: the stage number in the province, the plot's kind and its local
// position under the province's plot root.

#include <cstdint>

#include "features/campaign/map/PlotEnum.h"
#include "platform/engine/Geometry.h"

struct PlotData {
    int32_t Index = 0;  // 1-based stage number in the province
    ::PlotEnum PlotEnum = ::PlotEnum::Normal;
    engine::Vector2 Position;

    template <typename D>
    static void Describe(D& d) {
        d.Field("Index", &PlotData::Index)
            .Field("PlotEnum", &PlotData::PlotEnum)
            .Field("Position", &PlotData::Position);
    }
};
