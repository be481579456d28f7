/*
 * Builds one tint step from a JSON object, passing each of its three keys through Require before
 * converting the value.
 */
#include "gamedata/rules/ColorChange.h"

#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/JsonRows.h"

ColorChange::ColorChange(const nlohmann::ordered_json& object)
    : ColorA(json_rows::TextOrEmpty(GdsAbstractBase::Require(object, "ColorA"))),
      ColorB(json_rows::TextOrEmpty(GdsAbstractBase::Require(object, "ColorB"))),
      Duration(GdsAbstractBase::Require(object, "Duration").get<int32_t>()) {}
