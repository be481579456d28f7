#include "gamedata/rules/ColorChange.h"

#include "gamedata/board/RowReader.h"
#include "gamedata/store/GdsAbstractBase.h"

ColorChange::ColorChange(const nlohmann::ordered_json& object)
    : ColorA(RowReader::TextOrEmpty(GdsAbstractBase::Require(object, "ColorA"))),
      ColorB(RowReader::TextOrEmpty(GdsAbstractBase::Require(object, "ColorB"))),
      Duration(GdsAbstractBase::Require(object, "Duration").get<int32_t>()) {}
