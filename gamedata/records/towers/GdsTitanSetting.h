#pragma once
// The alliance titan's settings (table "TitanSetting", record "1"): its story line, the time limit of a
// titan battle and the titan levels that show each star count. Read from the binary table by its own reader
// (gamedata/readers/GdsTitanSettingFormatter.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/readers/GdsTitanSettingFormatter.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsTitanSetting : public GdsAbstractBase {
public:
    using StarLevelMap = OrderedMap<int32_t, std::vector<int32_t>>;

    GdsTitanSetting() = default;
    // Every key may be missing; a "titan_star_level" that is not an object, or whose property names are not
    // decimal integers, fails the row.
    explicit GdsTitanSetting(const nlohmann::ordered_json& row);

    std::string TitanDramaId;
    int32_t TitanBattleTime = 0;                 // seconds
    std::optional<StarLevelMap> TitanStarLevel;  // star count -> titan levels, in the order read
};

template <>
struct HandWrittenReader<GdsTitanSetting> {
    using Formatter = GdsTitanSettingFormatter;
};
