/*
 * Builds a special rule from its row. Both constraint members must be present; an empty array is
 * accepted and gives a constraint without conditions.
 */
#include "gamedata/units/ModeBattleRule.h"

GdsSpecialRule::GdsSpecialRule(const GdsJsonRow& row)
    : GdsAbstractBase(row),
      DisplayName(GetText(row, "display_name")),
      Desc(GetText(row, "desc")),
      Stage(GetText(row, "stage_buff")),
      Constraint(std::make_shared<::Constraint>(Require(row, "constraint_hero"))),
      TroopConstraint(std::make_shared<::Constraint>(Require(row, "constrain_troop"))) {}
