#pragma once
// "collect_building": takes what a building has made. So far it holds the production arithmetic that the
// completion of a watch tower's work banks with.

#include <cstdint>
#include <tuple>

#include "features/buildings/commands/AbstractBuildingCommand.h"

enum class ExtraAttrEnum : int32_t;

class BuildingCollectCommand : public AbstractBuildingCommand {
public:
    static constexpr std::string_view Command = "collect_building";

    // The building's value of a production attribute at its level. A farm answers the food keys from its
    // Production and Capacity attributes and 0 for the iron keys, a mine the reverse; any other kind reads the
    // key itself. A missing attribute or level is an error naming it.
    static int32_t GetExtraAttr(const ::BuildingData& building, ExtraAttrEnum key);
    // Banks a watch tower's production since its ResourceCollectTime at its present rates: (food, iron, time),
    // each accumulation raised by the whole units begun and capped by the tower's capacity. The building is
    // not changed; the caller stores the results.
    static std::tuple<int64_t, int64_t, int64_t> UpdateWatchTowerCollectTime(int64_t time,
                                                                             const ::BuildingData& building);
};
