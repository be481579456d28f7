#include "gamedata/skills/GdsBattleBuff.h"

GdsBattleBuff::GdsBattleBuff(const nlohmann::ordered_json& row)
    : GdsAbstractBase(row), Turns(row.at("turns").get<int32_t>()) {}
