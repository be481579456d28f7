#pragma once
// Reward sub-records of the board-game, lucky-bag and arms-race events: the content of a board tile at one
// level, one tile by level, and one step of a point-reward ladder. Stored as maps keyed "0", "1", ... in any
// order; an unknown key is skipped.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Yield.h"

enum class PlotType : int32_t { BlankPlot = 0, FlopPlot = 1, StarPlot = 2 };

// The content of a board tile at one level.
class PlotYieldClass {
public:
    PlotYieldClass() = default;
    // "icon", "plot_yield" (missing: an empty reward), "plot_type", "plot_value".
    explicit PlotYieldClass(const nlohmann::ordered_json& object);

    std::string IconPath;              // "0": icon of a StarPlot tile
    std::shared_ptr<Yield> PlotYield;  // "1": reward of a BlankPlot tile
    ::PlotType PlotType{};             // "2"
    int32_t PlotValue = 0;             // "3": amount shown on a StarPlot tile
};

// One board tile: its content at level 0, 1, ...
class PlotYieldList {
public:
    PlotYieldList() = default;
    // "plot_yield_list" is required: an array of tile-content objects.
    explicit PlotYieldList(const nlohmann::ordered_json& object);

    std::vector<std::shared_ptr<PlotYieldClass>> PlotYieldClasses;  // "0"
};

// One step of a point-reward ladder.
class StarRewardClass {
public:
    StarRewardClass() = default;
    // "star_count", "star_reward" (missing: an empty reward).
    explicit StarRewardClass(const nlohmann::ordered_json& object);

    int32_t StarCount = 0;              // "0": points needed
    std::shared_ptr<Yield> StarReward;  // "1"
};

template <>
struct RecordLayout<PlotYieldClass> {
    using R = PlotYieldClass;
    static constexpr RecordForm Form = RecordForm::Map;
    using Fields =
        FieldList<Field<0, &R::IconPath>, Field<1, &R::PlotYield>, Field<2, &R::PlotType>, Field<3, &R::PlotValue>>;
};
template <>
struct RecordLayout<PlotYieldList> {
    static constexpr RecordForm Form = RecordForm::Map;
    using Fields = FieldList<Field<0, &PlotYieldList::PlotYieldClasses>>;
};
template <>
struct RecordLayout<StarRewardClass> {
    static constexpr RecordForm Form = RecordForm::Map;
    using Fields = FieldList<Field<0, &StarRewardClass::StarCount>, Field<1, &StarRewardClass::StarReward>>;
};
