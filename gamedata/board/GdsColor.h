#pragma once
// A named colour of the unit tints (table "Color").

#include <string>

#include "gamedata/store/GdsAbstractBase.h"

class GdsColor : public GdsAbstractBase {
public:
    GdsColor() = default;
    explicit GdsColor(const GdsJsonRow& row);

    std::string Color;             // key 3, "#" and six or eight hexadecimal digits, or a colour name
    bool ChangeIntensity = false;  // key 4, the tint's fill intensity at this colour: 1 when true, else 0
};
