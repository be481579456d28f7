/*
 * Builds tile contents and ladder steps from JSON objects, giving each its own newly allocated
 * Yield, so the reward pointer is set here but null in a default-constructed record.
 */
#include "gamedata/records/events/BoardRewards.h"

#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;

PlotYieldClass::PlotYieldClass(const Json& object)
    : IconPath(GdsRow::Text(object, "icon")),
      PlotYield(std::make_shared<Yield>(GdsRow::Value(object, "plot_yield"))),
      PlotType(static_cast<::PlotType>(GdsRow::Int32(object, "plot_type"))),
      PlotValue(GdsRow::Int32(object, "plot_value")) {}

// A tile's level is its position in the array, so the source order matters.
PlotYieldList::PlotYieldList(const Json& object)
    : PlotYieldClasses(json_rows::ObjectEntries<PlotYieldClass>(object, "plot_yield_list")) {}

StarRewardClass::StarRewardClass(const Json& object)
    : StarCount(GdsRow::Int32(object, "star_count")),
      StarReward(std::make_shared<Yield>(GdsRow::Value(object, "star_reward"))) {}
