#pragma once
// A special battle rule of the ranked arena, the tournament or the alliance war: the stage whose battle map
// and stage skills its fights use, and the conditions every hero and troop of a team must meet.

#include <memory>
#include <string>

#include "gamedata/rules/Constraint.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsSpecialRule : public GdsAbstractBase {
public:
    GdsSpecialRule() = default;
    explicit GdsSpecialRule(const GdsJsonRow& row);

    std::string DisplayName;                        // 3
    std::string Desc;                               // 4
    std::string Stage;                              // 5: stage record id
    std::shared_ptr<::Constraint> Constraint;       // 6: every hero of a team
    std::shared_ptr<::Constraint> TroopConstraint;  // 7: every troop of a team
};
