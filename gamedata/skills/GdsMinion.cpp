/*
 * Fills a minion record from its JSON row in one pass, leaving the skill as an id for others to
 * look up.
 */
#include "gamedata/skills/GdsMinion.h"

#include "gamedata/store/JsonRows.h"

// The normal attack flag is set by exactly 1; another number, such as 2, leaves it false.
GdsMinion::GdsMinion(const GdsJsonRow& row)
    : GdsAbstractBase(row),
      Icon(GetText(row, "icon")),
      DisplayName(GetText(row, "display_name")),
      InheritAttr(json_rows::EnumOf<SkillEffectObject>(Require(row, "inherit_from"))),
      AttackRate(Require(row, "attack_rate").get<int32_t>()),
      DefenceRate(Require(row, "defence_rate").get<int32_t>()),
      HpRate(Require(row, "hp_rate").get<int32_t>()),
      SkillId(GetText(row, "skill")),
      SkillTurns(Require(row, "skill_turns").get<int32_t>()),
      IsNormalAttack(Require(row, "is_normal_attack").get<int64_t>() == 1) {}
