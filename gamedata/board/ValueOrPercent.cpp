#include "gamedata/board/ValueOrPercent.h"

#include "gamedata/board/JsonText.h"

ValueOrPercent::ValueOrPercent(const nlohmann::ordered_json& array)
    : UseType(static_cast<ValueOrPercentType>(ParseDecimalText(array.at(0)))),
      Param(array.at(1).at(0).get<int32_t>()) {}
