/*
 * Gives the board records their numbered keys and lets polymorphic conditions and actions be told
 * apart by a kind number. PawnConditions and PawnChangeActions hold the item lists, the two unions
 * choose the concrete item for an entry, and the item's own layout then supplies its field.
 * GdsPawnChangeRule ties both lists to a change count. Everything here is resolved at compile time
 * and has no state, so the order of the specialisations matters only in that each must precede its
 * first instantiation.
 */
#pragma once
// Binary layouts of the board records and their polymorphic values: pawn looks, pawn change rules with their
// conditions and change actions (unions by kind key) and change counts, the board strategy, the two value
// pairs of the battle settings, and the colour tint records. Pawn boards have their own reader, included here.

#include "gamedata/board/GdsBoardStrategy.h"
#include "gamedata/board/GdsColor.h"
#include "gamedata/board/GdsColorChange.h"
#include "gamedata/board/GdsPawnChangeRule.h"
#include "gamedata/board/GdsPawnParameter.h"
#include "gamedata/board/MinMaxIntsPair.h"
#include "gamedata/board/PawnChangeActions.h"
#include "gamedata/board/PawnConditions.h"
#include "gamedata/board/StrongWeakPair.h"
#include "gamedata/board/ValueOrPercent.h"
#include "gamedata/readers/GdsPawnBoardFormatter.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/rules/ColorChange.h"

// The five condition items each have a single field under key 0. That key says nothing about which
// condition is stored; the kind number in the union below does.
template <>
struct RecordLayout<PawnElementConditionItem> {
    using Fields = FieldList<Field<0, &PawnElementConditionItem::Elements>>;
};
template <>
struct RecordLayout<PawnTypeConditionItem> {
    using Fields = FieldList<Field<0, &PawnTypeConditionItem::PawnTypeList>>;
};
template <>
struct RecordLayout<PawnStatusConditionItem> {
    using Fields = FieldList<Field<0, &PawnStatusConditionItem::PawnStatusList>>;
};
template <>
struct RecordLayout<BattleTurnConditionItem> {
    using Fields = FieldList<Field<0, &BattleTurnConditionItem::Turn>>;
};
template <>
struct RecordLayout<ActionTimeConditionItem> {
    using Fields = FieldList<Field<0, &ActionTimeConditionItem::ActionTimes>>;
};
// The kind number decides how the item's fields are understood: kind 0 takes key 0 as Elements,
// while kind 3 takes the same key as Turn. Numbers in use must keep their record, and a further
// condition would take 5.
template <>
struct UnionLayout<PawnConditionItem> {
    static constexpr std::string_view FullName = UnionTypeNames::PawnConditionItem;
    using Kinds = UnionKinds<UnionKind<0, PawnElementConditionItem>, UnionKind<1, PawnTypeConditionItem>,
                             UnionKind<2, PawnStatusConditionItem>, UnionKind<3, BattleTurnConditionItem>,
                             UnionKind<4, ActionTimeConditionItem>>;
};
template <>
struct RecordLayout<PawnConditions> {
    using Fields = FieldList<Field<0, &PawnConditions::Items>>;
};

// As with the conditions, each change action has one field under key 0 and is identified by its
// kind.
template <>
struct RecordLayout<PawnElementChangeActionItem> {
    using Fields = FieldList<Field<0, &PawnElementChangeActionItem::Element>>;
};
template <>
struct RecordLayout<PawnTypeChangeActionItem> {
    using Fields = FieldList<Field<0, &PawnTypeChangeActionItem::PawnType>>;
};
template <>
struct RecordLayout<PawnStatusChangeActionItem> {
    using Fields = FieldList<Field<0, &PawnStatusChangeActionItem::PawnStatus>>;
};
// Kinds are numbered separately from those of the conditions: 1 means PawnTypeChangeActionItem
// here and PawnTypeConditionItem there. A kind number therefore has a meaning only together with
// the union it is read for.
template <>
struct UnionLayout<PawnChangeActionItem> {
    static constexpr std::string_view FullName = UnionTypeNames::PawnChangeActionItem;
    using Kinds = UnionKinds<UnionKind<0, PawnElementChangeActionItem>, UnionKind<1, PawnTypeChangeActionItem>,
                             UnionKind<2, PawnStatusChangeActionItem>>;
};
template <>
struct RecordLayout<PawnChangeActions> {
    using Fields = FieldList<Field<0, &PawnChangeActions::Items>>;
};

// Param has to be read together with UseType: the two are stored as independent values, and the
// layout does not check one against the other.
template <>
struct RecordLayout<ValueOrPercent> {
    using Fields = FieldList<Field<0, &ValueOrPercent::UseType>, Field<1, &ValueOrPercent::Param>>;
};

// The two pairs are built through their two-argument constructors once both elements are read.
template <>
struct RecordLayout<MinMaxIntsPair> {
    static constexpr RecordForm Form = RecordForm::Constructor;
    // Equals the number of fields listed below, one for each constructor argument. Adding a field
    // means changing this count and the constructor with it.
    static constexpr int32_t ConstructorParameters = 2;
    using Fields = FieldList<Field<0, &MinMaxIntsPair::Min>, Field<1, &MinMaxIntsPair::Max>>;
};
template <>
struct RecordLayout<StrongWeakPair> {
    // Built like the pair above, with the strong element under key 0 and the weak one under key 1.
    // Swapping the two keys would still compile if both members have the same type, but would
    // reverse the pair.
    static constexpr RecordForm Form = RecordForm::Constructor;
    static constexpr int32_t ConstructorParameters = 2;
    using Fields = FieldList<Field<0, &StrongWeakPair::StrongElementEnum>, Field<1, &StrongWeakPair::WeakElementEnum>>;
};

// The Num and DynamicWeight groups are numbered in different orders: default, suppressed,
// suppressing are 2, 3, 4, whereas suppressed, default, suppressing are 5, 6, 7. Adding 3 to a Num
// key thus does not give its matching weight.
template <>
struct RecordLayout<GdsBoardStrategy> {
    using T = GdsBoardStrategy;
    using Fields =
        FieldList<Field<0, &T::DynamicWeightMin>, Field<1, &T::DynamicDelt>, Field<2, &T::DefaultNum>,
                  Field<3, &T::SuppressedNum>, Field<4, &T::SuppressingNum>, Field<5, &T::SuppressedDynamicWeight>,
                  Field<6, &T::DefaultDynamicWeight>, Field<7, &T::SuppressingDynamicWeight>>;
};

// Own keys run from 3 to 10, after those left to GdsAbstractBase. The first three describe the
// pawn by colour, type and status; the others follow from key 6.
template <>
struct RecordLayout<GdsPawnParameter> {
    using T = GdsPawnParameter;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &T::PawnColor>, Field<4, &T::PawnType>, Field<5, &T::PawnStatus>, Field<6, &T::Idle>,
                  Field<7, &T::Delete>, Field<8, &T::PawnExtraEffect>, Field<9, &T::Icon>, Field<10, &T::Description>>;
};

// T::PawnConditions, T::PawnChangeActions and T::ValueOrPercent name members of the rule, although
// classes of the same names are laid out above. The T:: prefix is what selects the member.
template <>
struct RecordLayout<GdsPawnChangeRule> {
    using T = GdsPawnChangeRule;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &T::PawnConditions>, Field<4, &T::PawnChangeActions>, Field<5, &T::ValueOrPercent>>;
};

// A plain record without a Base, so its keys start at 0, unlike GdsColorChange below, whose own
// keys start at 3.
template <>
struct RecordLayout<ColorChange> {
    using Fields =
        FieldList<Field<0, &ColorChange::ColorA>, Field<1, &ColorChange::ColorB>, Field<2, &ColorChange::Duration>>;
};
template <>
struct RecordLayout<GdsColor> {
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &GdsColor::Color>, Field<4, &GdsColor::ChangeIntensity>>;
};
// TotalDuration is stored under its own key; the layout does not derive it from the Duration of
// the entries.
template <>
struct RecordLayout<GdsColorChange> {
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &GdsColorChange::Colors>, Field<4, &GdsColorChange::TotalDuration>>;
};
