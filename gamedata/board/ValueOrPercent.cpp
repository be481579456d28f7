/*
 * Reads a nested pair: ["1", [3]] gives UseValue with Param 3, and at throws when an element is
 * missing.
 */
#include "gamedata/board/ValueOrPercent.h"

#include "gamedata/store/GdsAbstractBase.h"

ValueOrPercent::ValueOrPercent(const nlohmann::ordered_json& array)
    : UseType(static_cast<ValueOrPercentType>(base::ParseInt32(GdsAbstractBase::ReadText(array.at(0))))),
      Param(array.at(1).at(0).get<int32_t>()) {}
