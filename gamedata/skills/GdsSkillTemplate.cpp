/*
 * Fills a skill template record from one JSON row, base class first and then the members in
 * declaration order, each column looked up by its key.
 */
#include "gamedata/skills/GdsSkillTemplate.h"

#include "gamedata/store/JsonRows.h"

using namespace json_rows;

// The two float columns are read with the JSON library's own conversion, which throws on a string,
// so "0.5" written as text is refused.
GdsSkillTemplate::GdsSkillTemplate(const GdsJsonRow& row)
    : GdsAbstractBase(row),
      Template(GetText(row, "template")),
      Alignment(EnumOf<GdsEnumSkillTemplateAlignment>(Require(row, "alignment"))),
      Rotate(NonZeroFlag(Require(row, "rotate"))),
      Reservation(EnumOf<GdsEnumSkillReservation>(Require(row, "reservation"))),
      StretchType(EnumOf<GdsEnumSkillStretchType>(Require(row, "stretch_type"))),
      CloneType(EnumOf<GdsEnumSkillCloneType>(Require(row, "clone_type"))),
      SequenceDelay(Require(row, "sequence_delay").get<float>()),
      RelativelyRotate(NonZeroFlag(Require(row, "relatively_rotate"))),
      CasterColorChange(GetText(row, "caster_color_change")),
      TargetColorChange(GetText(row, "target_color_change")),
      MultiplyTargetScale(Require(row, "multiply_target_scale").get<float>()) {}
