#pragma once
// Lookups of the skill family's records in the design store. A missing table or id fails with the store's
// "not found data with Id:" error.

#include <string_view>

class GdsSkillEffectItem;
class GdsSkillVisualEffect;
class GdsSkillTemplate;

namespace SkillTables {

GdsSkillEffectItem* Effect(std::string_view id);
// Null when the table lacks the id.
GdsSkillEffectItem* FindEffect(std::string_view id);
const GdsSkillVisualEffect* VisualEffect(std::string_view id);
const GdsSkillTemplate* Template(std::string_view id);

}  // namespace SkillTables
