/*
 * Turns a JSON array into the condition object for its kind. The first element names the kind, and
 * the remaining data is reached through Parameters. Create reads the kind and picks the class;
 * that class's constructor receives the same array, lets the base store the kind again, and takes
 * its own values from fixed parameter positions.
 */
#include "gamedata/skills/GdsSkillCondition.h"

#include "gamedata/store/JsonRows.h"

using namespace json_rows;

namespace {

// An element list, kept only when the data lists at least one element.
std::optional<std::vector<ElementEnum>> ElementsOf(const GdsJsonRow& array) {
    const GdsJsonRow& list = ElementAt(Parameters(array), 0);
    // empty() is true for JSON null as well as for an empty array, so both give no list rather
    // than a list of length zero.
    if (list.empty()) return std::nullopt;
    return EnumListOf<ElementEnum>(list);
}

// Gives all branches of Create one return type. The shared pointer still destroys the object as a
// T.
template <class T>
std::shared_ptr<GdsSkillCondition> MakeCondition(const GdsJsonRow& array) {
    return std::make_shared<T>(array);
}

}  // namespace

GdsSkillCondition::GdsSkillCondition(const GdsJsonRow& array)
    : Type(EnumOf<SkillCheckCondition>(ElementAt(array, 0))) {}

// The whole array is handed on, not just the parameters, because the base constructor needs the
// kind at position 0.
std::shared_ptr<GdsSkillCondition> GdsSkillCondition::Create(const GdsJsonRow& array) {
    using C = SkillCheckCondition;
    switch (EnumOf<C>(ElementAt(array, 0))) {
        case C::TargetElement:
            return MakeCondition<GdsSkillConditionElement>(array);
        case C::SpecificSkillEffect:
            return MakeCondition<GdsSkillConditionSpecificSkill>(array);
        case C::AlliesCount:
            return MakeCondition<GdsSkillConditionAlliesCount>(array);
        case C::Random:
            return MakeCondition<GdsSkillConditionRandom>(array);
        case C::AttackType:
            return MakeCondition<GdsSkillConditionAttackType>(array);
        case C::Expression:
            return MakeCondition<GdsSkillConditionExpression>(array);
        case C::TriggerEvent:
            return MakeCondition<GdsSkillConditionTriggerEvent>(array);
        case C::CasterElement:
            return MakeCondition<GdsSkillConditionCasterElement>(array);
        case C::HeroCheck:
            return MakeCondition<GdsSkillConditionHeroCheck>(array);
        case C::CheckTargetBuff:
            return MakeCondition<GdsSkillConditionCheckTargetBuff>(array);
        case C::MultipulTriggerEvent:
            return MakeCondition<GdsSkillConditionMultipleTriggerEvent>(array);
        case C::CheckNoTargetBuff:
            return MakeCondition<GdsSkillConditionCheckNoTargetBuff>(array);
    }
    // A kind without a case above ends here as null, so callers must check the result, and a new
    // kind needs its own case.
    return nullptr;
}

GdsSkillConditionElement::GdsSkillConditionElement(const GdsJsonRow& array)
    : GdsSkillCondition(array), Elements(ElementsOf(array)) {}

GdsSkillConditionCasterElement::GdsSkillConditionCasterElement(const GdsJsonRow& array)
    : GdsSkillCondition(array), Elements(ElementsOf(array)) {}

GdsSkillConditionExpression::GdsSkillConditionExpression(const GdsJsonRow& array)
    : GdsSkillCondition(array), Expression(ElementText(Parameters(array), 0)) {}

GdsSkillConditionRandom::GdsSkillConditionRandom(const GdsJsonRow& array)
    : GdsSkillCondition(array), RequireValue(ElementInt(Parameters(array), 0)) {}

// Parameters [2, 4] give a minimum of 2 and a maximum of 4. Their order is not checked here.
GdsSkillConditionAlliesCount::GdsSkillConditionAlliesCount(const GdsJsonRow& array)
    : GdsSkillCondition(array),
      MinRequireValue(ElementInt(Parameters(array), 0)),
      MaxRequireValue(ElementInt(Parameters(array), 1)) {}

GdsSkillConditionTriggerEvent::GdsSkillConditionTriggerEvent(const GdsJsonRow& array)
    : GdsSkillCondition(array), EventType(EnumOf<TriggerSkillEvent>(ElementAt(Parameters(array), 0))) {}

GdsSkillConditionSpecificSkill::GdsSkillConditionSpecificSkill(const GdsJsonRow& array)
    : GdsSkillCondition(array), SkillItemIds(ListOf<std::string>(ElementAt(Parameters(array), 0))) {}

// The leading :: selects the global enum, since inside the class the plain name finds the member.
GdsSkillConditionAttackType::GdsSkillConditionAttackType(const GdsJsonRow& array)
    : GdsSkillCondition(array), HitType(EnumOf<::HitType>(ElementAt(Parameters(array), 0))) {}

GdsSkillConditionHeroCheck::GdsSkillConditionHeroCheck(const GdsJsonRow& array)
    : GdsSkillCondition(array), HeroIds(ListOf<std::string>(ElementAt(Parameters(array), 0))) {}

// Positions are fixed: cover types, dispel types, buff ids. Dispel types are kept as plain
// integers, so they are not converted to an enum here.
GdsSkillConditionBuffFilter::GdsSkillConditionBuffFilter(const GdsJsonRow& array)
    : GdsSkillCondition(array),
      CoverTypes(ListOf<std::string>(ElementAt(Parameters(array), 0))),
      DispelTypes(ListOf<int32_t>(ElementAt(Parameters(array), 1))),
      BuffIds(ListOf<std::string>(ElementAt(Parameters(array), 2))) {}

// The first parameter is itself a list: [[3, 5]] gives two events, where the single-event
// condition would read [3].
GdsSkillConditionMultipleTriggerEvent::GdsSkillConditionMultipleTriggerEvent(const GdsJsonRow& array)
    : GdsSkillCondition(array), EventTypeList(EnumListOf<TriggerSkillEvent>(ElementAt(Parameters(array), 0))) {}
