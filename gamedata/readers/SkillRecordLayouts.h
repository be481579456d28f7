/*
 * Maps the members of the skill records to their element numbers at compile time; it holds no
 * reading code of its own. A RecordLayout lists the members a type adds and names in Base the type
 * whose layout supplies the lower keys, so a derived record continues where its base stops. The
 * two UnionLayouts then give each concrete condition or effect data type the kind key that selects
 * it. The key numbers are the stored format: the compiler checks that a named member exists, but
 * it cannot tell whether its number matches the data.
 */
#pragma once
// Binary layouts of the skill family: skills and sub-skills, skill effects with their conditions and effect
// data (unions by kind key, which is not the Type), buffs, skill templates and minions. The visual effect is
// hand-read (GdsSkillVisualEffectFormatter).

#include "gamedata/readers/BoardRecordLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/skills/GdsMinion.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/skills/GdsSkillCondition.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/skills/GdsSkillItemData.h"
#include "gamedata/skills/GdsSkillTemplate.h"
#include "gamedata/skills/GdsSkillVisualEffect.h"
#include "gamedata/store/GdsAbstractBase.h"

// The skill's own members take keys 3 to 10, leaving 0 to 2 to the GdsAbstractBase part. The other
// records here with that base start at 3 for the same reason.
template <>
struct RecordLayout<GdsSkill> {
    using T = GdsSkill;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &T::DisplayName>, Field<4, &T::Icon>, Field<5, &T::Description>,
                             Field<6, &T::VariableCount>, Field<7, &T::VariableFormula>, Field<8, &T::MaxLevel>,
                             Field<9, &T::SubSkills>, Field<10, &T::SubSkillMaxWeight>>;
};

// Elements 0 and 1 of a sub-skill are skipped.
template <>
struct RecordLayout<GdsSubSkill> {
    using Fields = FieldList<Field<2, &GdsSubSkill::Weight>, Field<3, &GdsSubSkill::_skillEffectItemIds>>;
};

// Own keys run from 3 to 9. Conditions and EffectItemData, at keys 3 and 6, lead to the two
// polymorphic families laid out further down, so a change to a kind there also changes what is
// stored inside this record.
template <>
struct RecordLayout<GdsSkillEffectItem> {
    using T = GdsSkillEffectItem;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &T::Conditions>, Field<4, &T::TargetCount>, Field<5, &T::TargetCondition>,
                             Field<6, &T::EffectItemData>, Field<7, &T::_visualEffectId>,
                             Field<8, &T::_relatedEffectIds>, Field<9, &T::AccuracyCorrection>>;
};

// Own keys run from 3 to 15. Members that share a name with GdsSkill do not share its keys:
// DisplayName is 5 here and 3 there, Description 4 here and 5 there, so a field list can't be
// copied from one record to the other.
template <>
struct RecordLayout<GdsBattleBuff> {
    using T = GdsBattleBuff;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &T::BuffType>, Field<4, &T::Description>, Field<5, &T::DisplayName>,
                  Field<6, &T::DispelType>, Field<7, &T::CoverType>, Field<8, &T::Icon>, Field<9, &T::VariableCount>,
                  Field<10, &T::VariableFormula>, Field<11, &T::IsPossibleToDispel>, Field<12, &T::Turns>,
                  Field<13, &T::_skillEffectItemIds>, Field<14, &T::IsHide>, Field<15, &T::IsTrueUnDispellable>>;
};

// Eleven own members at keys 3 to 13 without a gap. A new member belongs at 14, since putting it
// in the middle would renumber the ones after it and no longer match data already stored.
template <>
struct RecordLayout<GdsSkillTemplate> {
    using T = GdsSkillTemplate;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &T::Template>, Field<4, &T::Alignment>, Field<5, &T::Rotate>, Field<6, &T::Reservation>,
                  Field<7, &T::StretchType>, Field<8, &T::CloneType>, Field<9, &T::SequenceDelay>,
                  Field<10, &T::RelativelyRotate>, Field<11, &T::CasterColorChange>, Field<12, &T::TargetColorChange>,
                  Field<13, &T::MultiplyTargetScale>>;
};

// Own keys run from 3 to 11. Icon comes before DisplayName here, the reverse of GdsSkill, and the
// numbers follow the stored order of this record alone.
template <>
struct RecordLayout<GdsMinion> {
    using T = GdsMinion;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &T::Icon>, Field<4, &T::DisplayName>, Field<5, &T::InheritAttr>,
                             Field<6, &T::AttackRate>, Field<7, &T::DefenceRate>, Field<8, &T::HpRate>,
                             Field<9, &T::SkillId>, Field<10, &T::SkillTurns>, Field<11, &T::IsNormalAttack>>;
};

// Conditions: the Type at element 0, the kind's members from 1.
template <>
struct RecordLayout<GdsSkillCondition> {
    using Fields = FieldList<Field<0, &GdsSkillCondition::Type>>;
};
// A stored condition of this kind has two elements: the Type at 0, through the base layout, and
// Elements at 1.
template <>
struct RecordLayout<GdsSkillConditionElement> {
    using Base = GdsSkillCondition;
    using Fields = FieldList<Field<1, &GdsSkillConditionElement::Elements>>;
};
// Has the same shape as GdsSkillConditionElement, so the elements alone can't tell the two apart.
// The union's kind key does: 0 for that one, 1 for this one.
template <>
struct RecordLayout<GdsSkillConditionCasterElement> {
    using Base = GdsSkillCondition;
    using Fields = FieldList<Field<1, &GdsSkillConditionCasterElement::Elements>>;
};
template <>
struct RecordLayout<GdsSkillConditionExpression> {
    using Base = GdsSkillCondition;
    using Fields = FieldList<Field<1, &GdsSkillConditionExpression::Expression>>;
};
template <>
struct RecordLayout<GdsSkillConditionRandom> {
    using Base = GdsSkillCondition;
    using Fields = FieldList<Field<1, &GdsSkillConditionRandom::RequireValue>>;
};
// Three elements in all: Type, minimum, maximum. The lower bound comes first, and exchanging the
// two keys would exchange the bounds without changing the record's length.
template <>
struct RecordLayout<GdsSkillConditionAlliesCount> {
    using T = GdsSkillConditionAlliesCount;
    using Base = GdsSkillCondition;
    using Fields = FieldList<Field<1, &T::MinRequireValue>, Field<2, &T::MaxRequireValue>>;
};
// Holds a single EventType at key 1. The kind that takes a list of events is a separate type with
// its own kind key, 10 against 5 here.
template <>
struct RecordLayout<GdsSkillConditionTriggerEvent> {
    using Base = GdsSkillCondition;
    using Fields = FieldList<Field<1, &GdsSkillConditionTriggerEvent::EventType>>;
};
template <>
struct RecordLayout<GdsSkillConditionSpecificSkill> {
    using Base = GdsSkillCondition;
    using Fields = FieldList<Field<1, &GdsSkillConditionSpecificSkill::SkillItemIds>>;
};
template <>
struct RecordLayout<GdsSkillConditionAttackType> {
    using Base = GdsSkillCondition;
    using Fields = FieldList<Field<1, &GdsSkillConditionAttackType::HitType>>;
};
template <>
struct RecordLayout<GdsSkillConditionHeroCheck> {
    using Base = GdsSkillCondition;
    using Fields = FieldList<Field<1, &GdsSkillConditionHeroCheck::HeroIds>>;
};
// A shared middle layer for the two buff checks below. It is not among the union's kinds, so no
// kind key selects it; its layout is reached through the Base of those two.
template <>
struct RecordLayout<GdsSkillConditionBuffFilter> {
    using T = GdsSkillConditionBuffFilter;
    using Base = GdsSkillCondition;
    using Fields = FieldList<Field<1, &T::CoverTypes>, Field<2, &T::DispelTypes>, Field<3, &T::BuffIds>>;
};
// Adds nothing of its own, but the empty list still has to be there as the end of the chain.
// Through Base the elements come to Type at 0, CoverTypes at 1, DispelTypes at 2 and BuffIds at 3.
template <>
struct RecordLayout<GdsSkillConditionCheckTargetBuff> {
    using Base = GdsSkillConditionBuffFilter;
    using Fields = FieldList<>;
};
// Stored exactly like GdsSkillConditionCheckTargetBuff. Kind key 11 against 9 is what separates
// the two, so mixing up those keys would still read without a shape mismatch and yield the
// opposite type.
template <>
struct RecordLayout<GdsSkillConditionCheckNoTargetBuff> {
    using Base = GdsSkillConditionBuffFilter;
    using Fields = FieldList<>;
};
// Key 1 holds EventTypeList here, where GdsSkillConditionTriggerEvent has its EventType.
template <>
struct RecordLayout<GdsSkillConditionMultipleTriggerEvent> {
    using Base = GdsSkillCondition;
    using Fields = FieldList<Field<1, &GdsSkillConditionMultipleTriggerEvent::EventTypeList>>;
};
// Ties each kind key to the type to build, whose RecordLayout then gives the elements. Keys run
// from 0 to 11 and do not follow the order of the layouts above:
// GdsSkillConditionCheckNoTargetBuff is defined before the multiple-event kind but has key 11,
// after its 10.
template <>
struct UnionLayout<GdsSkillCondition> {
    // The view does not own its characters; they belong to the constant in UnionTypeNames.
    static constexpr std::string_view FullName = UnionTypeNames::GdsSkillCondition;
    using Kinds = UnionKinds<UnionKind<0, GdsSkillConditionElement>, UnionKind<1, GdsSkillConditionCasterElement>,
                             UnionKind<2, GdsSkillConditionExpression>, UnionKind<3, GdsSkillConditionRandom>,
                             UnionKind<4, GdsSkillConditionAlliesCount>, UnionKind<5, GdsSkillConditionTriggerEvent>,
                             UnionKind<6, GdsSkillConditionSpecificSkill>, UnionKind<7, GdsSkillConditionAttackType>,
                             UnionKind<8, GdsSkillConditionHeroCheck>, UnionKind<9, GdsSkillConditionCheckTargetBuff>,
                             UnionKind<10, GdsSkillConditionMultipleTriggerEvent>,
                             UnionKind<11, GdsSkillConditionCheckNoTargetBuff>>;
};

// Effect data: Type and UniqueKey at elements 0 and 1, the kind's members from 2.
template <>
struct RecordLayout<GdsSkillItemData> {
    using Fields = FieldList<Field<0, &GdsSkillItemData::Type>, Field<1, &GdsSkillItemData::UniqueKey>>;
};

// A kind with its own members from key 2 on.
template <class... F>
struct SkillItemDataLayout {
    using Base = GdsSkillItemData;
    using Fields = FieldList<F...>;
};

// Defines the RecordLayout of one effect data kind by deriving it from SkillItemDataLayout, which
// brings in Base and Fields. The preprocessor splits Field<2, &X::Y> at its comma, and the
// variadic part puts the pieces together again, so field lists pass through intact. The expansion
// ends in a semicolon, so the uses need none. Both macros are undefined after the last use and do
// not reach the files that include this header.
#define PAWNLINE_SKILL_ITEM_LAYOUT(Kind, ...) \
    template <>                               \
    struct RecordLayout<Kind> : SkillItemDataLayout<__VA_ARGS__> {};
// For kinds that store just Type and UniqueKey. It is a macro of its own because, before C++20, a
// variadic macro expects at least one argument for its ellipsis.
#define PAWNLINE_SKILL_ITEM_NO_MEMBERS(Kind) \
    template <>                              \
    struct RecordLayout<Kind> : SkillItemDataLayout<> {};

// The uses run in the order of the kind keys, 0 to 33, but that order has no effect; the keys are
// set in the union below. Own members start at 2, so a GdsSkillItemDataHealHp is stored as Type,
// UniqueKey, ValueFormula. Equal names don't mean equal keys: ValueFormula is 2 there, 4 in
// GdsSkillItemDataChangeUnifiedAttr and 3 in GdsChangeMaxHealthLimit, while TriggerRate is 3 in
// GdsSkillItemJinx but 2 in GdsSkillItemPierce and GdsSkillItemWound.
PAWNLINE_SKILL_ITEM_NO_MEMBERS(GdsSkillItemDataNone)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemDataChangeUnifiedAttr, Field<2, &GdsSkillItemDataChangeUnifiedAttr::Operator>,
                           Field<3, &GdsSkillItemDataChangeUnifiedAttr::Attr>,
                           Field<4, &GdsSkillItemDataChangeUnifiedAttr::ValueFormula>,
                           Field<5, &GdsSkillItemDataChangeUnifiedAttr::StackFormula>,
                           Field<6, &GdsSkillItemDataChangeUnifiedAttr::MaxValueFormula>,
                           Field<7, &GdsSkillItemDataChangeUnifiedAttr::IsResetLastEffect>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemDataAbsorbHp, Field<2, &GdsSkillItemDataAbsorbHp::DamageFormula>,
                           Field<3, &GdsSkillItemDataAbsorbHp::HealFormula>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemDataNormalAttackAbsorbHp,
                           Field<2, &GdsSkillItemDataNormalAttackAbsorbHp::HealFormula>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemDataHealHp, Field<2, &GdsSkillItemDataHealHp::ValueFormula>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemDataReflectAttack, Field<2, &GdsSkillItemDataReflectAttack::ValueFormula>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemDataCounterAttack, Field<2, &GdsSkillItemDataCounterAttack::ValueFormula>)
PAWNLINE_SKILL_ITEM_NO_MEMBERS(GdsSkillItemDataShareAttack)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemDataAddBuff, Field<2, &GdsSkillItemDataAddBuff::BuffIds>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemDataResistSkill, Field<2, &GdsSkillItemDataResistSkill::ResistUniqueKeys>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemDataReflectSkill, Field<2, &GdsSkillItemDataReflectSkill::ReflectUniqueKeys>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemDataClearBuff, Field<2, &GdsSkillItemDataClearBuff::DispelType>,
                           Field<3, &GdsSkillItemDataClearBuff::IsUnDispellable>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemDataNormalAttack, Field<2, &GdsSkillItemDataNormalAttack::ValueFormula>,
                           Field<3, &GdsSkillItemDataNormalAttack::IsElementRestrain>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemDataSummon, Field<2, &GdsSkillItemDataSummon::Count>,
                           Field<3, &GdsSkillItemDataSummon::MinionId>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemDataRevive, Field<2, &GdsSkillItemDataRevive::HpFormula>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemDataChangeManaDelta, Field<2, &GdsSkillItemDataChangeManaDelta::ValueFormula>,
                           Field<3, &GdsSkillItemDataChangeManaDelta::IsStopManaGeneration>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemDataChangeHpDelta, Field<2, &GdsSkillItemDataChangeHpDelta::ValueFormula>)
PAWNLINE_SKILL_ITEM_NO_MEMBERS(GdsSkillItemDataResetBoard)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemStealManaChange, Field<2, &GdsSkillItemStealManaChange::formulaValue>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemStealHpChange, Field<2, &GdsSkillItemStealHpChange::formulaValue>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemCheckoutBuff, Field<2, &GdsSkillItemCheckoutBuff::DispelTypes>,
                           Field<3, &GdsSkillItemCheckoutBuff::CoverTypes>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemDataSkillAttackAbsorbHp,
                           Field<2, &GdsSkillItemDataSkillAttackAbsorbHp::HealFormula>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemChange, Field<2, &GdsSkillItemChange::AttackFormula>,
                           Field<3, &GdsSkillItemChange::manaReduceRate>)
PAWNLINE_SKILL_ITEM_NO_MEMBERS(GdsSkillItemTaunt)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsChangeMaxHealthLimit, Field<2, &GdsChangeMaxHealthLimit::Attr>,
                           Field<3, &GdsChangeMaxHealthLimit::ValueFormula>)
PAWNLINE_SKILL_ITEM_NO_MEMBERS(GdsClearMinions)
PAWNLINE_SKILL_ITEM_NO_MEMBERS(GdsSkillItemGhost)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemDataAbsorbMana, Field<2, &GdsSkillItemDataAbsorbMana::DamageFormula>,
                           Field<3, &GdsSkillItemDataAbsorbMana::HealFormula>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemChangePawnStatus, Field<2, &GdsSkillItemChangePawnStatus::RequireElements>,
                           Field<3, &GdsSkillItemChangePawnStatus::RequireTypes>,
                           Field<4, &GdsSkillItemChangePawnStatus::FromState>,
                           Field<5, &GdsSkillItemChangePawnStatus::ToState>,
                           Field<6, &GdsSkillItemChangePawnStatus::Count>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemWillRevive, Field<2, &GdsSkillItemWillRevive::HpFormula>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemJinx, Field<2, &GdsSkillItemJinx::Formula>,
                           Field<3, &GdsSkillItemJinx::TriggerRate>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemTriggerTalent, Field<2, &GdsSkillItemTriggerTalent::TalentSkillType>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemPierce, Field<2, &GdsSkillItemPierce::TriggerRate>,
                           Field<3, &GdsSkillItemPierce::PierceBuffType>)
PAWNLINE_SKILL_ITEM_LAYOUT(GdsSkillItemWound, Field<2, &GdsSkillItemWound::TriggerRate>,
                           Field<3, &GdsSkillItemWound::BuffIds>)

#undef PAWNLINE_SKILL_ITEM_LAYOUT
#undef PAWNLINE_SKILL_ITEM_NO_MEMBERS

template <>
struct UnionLayout<GdsSkillItemData> {
    // The list below has 34 kinds at keys 0 to 33 without a gap. A new kind needs both a layout
    // above and an entry here with an unused key, 34 being the next. Reusing or shifting a key
    // would make stored effect data come back as another type. For example, kinds 23, 25 and 26
    // have no members of their own, so their stored elements would not show the mistake.
    static constexpr std::string_view FullName = UnionTypeNames::GdsSkillItemData;
    using Kinds =
        UnionKinds<UnionKind<0, GdsSkillItemDataNone>, UnionKind<1, GdsSkillItemDataChangeUnifiedAttr>,
                   UnionKind<2, GdsSkillItemDataAbsorbHp>, UnionKind<3, GdsSkillItemDataNormalAttackAbsorbHp>,
                   UnionKind<4, GdsSkillItemDataHealHp>, UnionKind<5, GdsSkillItemDataReflectAttack>,
                   UnionKind<6, GdsSkillItemDataCounterAttack>, UnionKind<7, GdsSkillItemDataShareAttack>,
                   UnionKind<8, GdsSkillItemDataAddBuff>, UnionKind<9, GdsSkillItemDataResistSkill>,
                   UnionKind<10, GdsSkillItemDataReflectSkill>, UnionKind<11, GdsSkillItemDataClearBuff>,
                   UnionKind<12, GdsSkillItemDataNormalAttack>, UnionKind<13, GdsSkillItemDataSummon>,
                   UnionKind<14, GdsSkillItemDataRevive>, UnionKind<15, GdsSkillItemDataChangeManaDelta>,
                   UnionKind<16, GdsSkillItemDataChangeHpDelta>, UnionKind<17, GdsSkillItemDataResetBoard>,
                   UnionKind<18, GdsSkillItemStealManaChange>, UnionKind<19, GdsSkillItemStealHpChange>,
                   UnionKind<20, GdsSkillItemCheckoutBuff>, UnionKind<21, GdsSkillItemDataSkillAttackAbsorbHp>,
                   UnionKind<22, GdsSkillItemChange>, UnionKind<23, GdsSkillItemTaunt>,
                   UnionKind<24, GdsChangeMaxHealthLimit>, UnionKind<25, GdsClearMinions>,
                   UnionKind<26, GdsSkillItemGhost>, UnionKind<27, GdsSkillItemDataAbsorbMana>,
                   UnionKind<28, GdsSkillItemChangePawnStatus>, UnionKind<29, GdsSkillItemWillRevive>,
                   UnionKind<30, GdsSkillItemJinx>, UnionKind<31, GdsSkillItemTriggerTalent>,
                   UnionKind<32, GdsSkillItemPierce>, UnionKind<33, GdsSkillItemWound>>;
};
