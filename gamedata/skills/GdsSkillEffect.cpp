/*
 * Builds a skill's description record from one JSON row, turning each element of the required
 * "target_effect" array into a TargetEffectItem, in order.
 */
#include "gamedata/skills/GdsSkillEffect.h"

TargetEffectItem::TargetEffectItem(const GdsJsonRow& row)
    : GdsEnumOwnerType(static_cast<::GdsEnumOwnerType>(GdsAbstractBase::ParseTextInt32(row, "target_owner_type"))) {}

GdsSkillEffect::GdsSkillEffect(const GdsJsonRow& row)
    : Description(GdsAbstractBase::GetDataFromArray<std::string>(row, "description")) {
    for (const auto& item : GdsAbstractBase::Require(row, "target_effect")) TargetEffect.emplace_back(item);
}
