/*
 * Resolves at compile time which stored element goes to which member, with nothing here run while
 * data is read. RecordFormatter and ConstructorRecord turn the field lists into their read tables,
 * and the helper templates let most kinds inherit their whole layout and add nothing. The two
 * union layouts give each concrete kind a number under its polymorphic base. Constraint and
 * PlayerTriggerEvent are the outer records, each with its Items at key 0. A specialisation must be
 * declared before the first use that would instantiate it.
 */
#pragma once
// Binary layouts of property constraints and player trigger events. Include this wherever a record holding
// a Constraint or a PlayerTriggerEvent is decoded. Tags are not stored for constraints (each kind's
// constructor sets it); a trigger item stores its tag at key 0, which replaces the constructor's.

#include <optional>
#include <string>
#include <utility>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/rules/Constraint.h"
#include "gamedata/rules/PlayerTriggerEvent.h"

// Constraint items: the kind's own field at key 0; the troop-realm payload is skipped whole.
template <class Kind, auto Member>
struct ConstraintFieldLayout {
    using Fields = FieldList<Field<0, Member>>;
};
// With one element stored, _star is read from it. An empty array leaves _star as the empty
// constructor set it, and elements after the first are skipped.
template <>
struct RecordLayout<HeroStarConstraintItem> : ConstraintFieldLayout<HeroStarConstraintItem, &HeroStarConstraintItem::_star> {};
// Only the member pointer is given here. ReadField passes the member itself to ReadInto, so its
// declared type decides how the element is decoded, and changing that type changes the stored form
// expected.
template <>
struct RecordLayout<HeroElementConstraintItem>
    : ConstraintFieldLayout<HeroElementConstraintItem, &HeroElementConstraintItem::_elements> {};
// No Base is named, so AllFieldsOf yields just this one field and the reader leaves the kind's tag
// alone.
template <>
struct RecordLayout<HeroRealmConstraintItem>
    : ConstraintFieldLayout<HeroRealmConstraintItem, &HeroRealmConstraintItem::Realms> {};
template <>
struct RecordLayout<TroopStarConstraintItem>
    : ConstraintFieldLayout<TroopStarConstraintItem, &TroopStarConstraintItem::_star> {};
// The troop kind names _element where the hero kind names _elements. The two are separate members
// with their own types, so a change to one layout does not carry over to the other.
template <>
struct RecordLayout<TroopElementConstraintItem>
    : ConstraintFieldLayout<TroopElementConstraintItem, &TroopElementConstraintItem::_element> {};
template <>
struct RecordLayout<TroopRealmConstraintItem> {
    // Makes the reader skip the value in one call, whatever its shape, and return a new item.
    // Without this line the form would be Filled and the reader would ask for an array header
    // first. Nil still gives null, and OnAfterDeserialize is not called in this form. The empty
    // Fields below stays necessary, because HasRecordLayout looks for it.
    static constexpr RecordForm Form = RecordForm::NoMembers;
    using Fields = FieldList<>;
};
template <>
struct RecordLayout<ItemStarConstraintItem> : ConstraintFieldLayout<ItemStarConstraintItem, &ItemStarConstraintItem::_star> {};
template <>
struct RecordLayout<ItemTypeConstraintItem>
    : ConstraintFieldLayout<ItemTypeConstraintItem, &ItemTypeConstraintItem::_itemType> {};
// The number beside each type belongs to the stored data, so a new kind needs an unused number and
// existing ones must keep theirs. ConstraintItem itself is not a kind.
template <>
struct UnionLayout<ConstraintItem> {
    // HasUnionLayout asks for this name as well as for Kinds. A layout without it would not count
    // as a union.
    static constexpr std::string_view FullName = UnionTypeNames::ConstraintItem;
    using Kinds = UnionKinds<UnionKind<0, HeroStarConstraintItem>, UnionKind<1, HeroElementConstraintItem>,
                             UnionKind<2, HeroRealmConstraintItem>, UnionKind<3, TroopStarConstraintItem>,
                             UnionKind<4, TroopElementConstraintItem>, UnionKind<5, TroopRealmConstraintItem>,
                             UnionKind<6, ItemStarConstraintItem>, UnionKind<7, ItemTypeConstraintItem>>;
};
// The item list is wrapped in an array of its own: the reader takes the array header, then reads
// element 0 into Items. An empty array leaves Items as built, while nil in place of the record
// gives a null Constraint.
template <>
struct RecordLayout<Constraint> {
    using Fields = FieldList<Field<0, &Constraint::Items>>;
};

// Trigger items: key 0 the tag, then the kind's fields in declaration order from key 1.
template <>
struct RecordLayout<BaseTriggerEventItem> {
    using Fields = FieldList<Field<0, &BaseTriggerEventItem::Type>>;
};
// Layout of a trigger kind built by its empty constructor. The specialisation inherits Base and
// Fields, and AllFields puts the base's tag field ahead of the kind's own. The order of Members is
// the stored order: swapping two of them swaps their keys, and nothing fails to compile.
template <class Kind, auto... Members>
struct TriggerLayout {
    using Base = BaseTriggerEventItem;
    using Fields = decltype([]<size_t... I>(std::index_sequence<I...>) {
        return FieldList<Field<static_cast<int32_t>(I + 1), Members>...>{};
    }(std::make_index_sequence<sizeof...(Members)>{}));
};
// The four kinds built through their one-argument constructor: element 0 (the stored tag) is the argument, the
// constructor sets the kind's fixed tag, and element 1, when stored, replaces the product or package id.
template <class Kind, std::optional<std::string> Kind::*Id>
struct ConstructedTriggerLayout {
    // Selects ConstructorRecord, which reads into temporaries before the object exists. Both
    // fields are listed here without a Base, since naming BaseTriggerEventItem as Base would add
    // key 0 a second time and fail the distinct-key assertion.
    static constexpr RecordForm Form = RecordForm::Constructor;
    // One parameter means that the key 0 temporary goes to the constructor and key 1 is assigned
    // afterwards if count exceeds 1. An array of one element therefore keeps the id the
    // constructor left. If this line were absent the number would be 0, and the stored tag would
    // be assigned over the constructor's fixed one.
    static constexpr int32_t ConstructorParameters = 1;
    using Fields = FieldList<Field<0, &BaseTriggerEventItem::Type>, Field<1, Id>>;
};
template <>
struct RecordLayout<SceneChangeTriggerEventItem>
    : TriggerLayout<SceneChangeTriggerEventItem, &SceneChangeTriggerEventItem::SceneEnum> {};
// Five members give keys 1 to 5, or 0 to 5 with the tag. An array of six or more takes the dense
// path in ReadElements. An array of three fills the tag, GetHeroChannelEnum and
// GetHeroChannelEnums, and leaves the other members as built.
template <>
struct RecordLayout<GetHeroTriggerEventItem>
    : TriggerLayout<GetHeroTriggerEventItem, &GetHeroTriggerEventItem::GetHeroChannelEnum,
                    &GetHeroTriggerEventItem::GetHeroChannelEnums, &GetHeroTriggerEventItem::ElementEnum,
                    &GetHeroTriggerEventItem::RealmEnum, &GetHeroTriggerEventItem::Star> {};
template <>
struct RecordLayout<PlayerLevelUpTriggerEventItem>
    : TriggerLayout<PlayerLevelUpTriggerEventItem, &PlayerLevelUpTriggerEventItem::Level> {};
template <>
struct RecordLayout<ChargeTriggerEventItem>
    : ConstructedTriggerLayout<ChargeTriggerEventItem, &ChargeTriggerEventItem::Sku> {};
template <>
struct RecordLayout<EquipmentEnhanceTriggerEventItem>
    : TriggerLayout<EquipmentEnhanceTriggerEventItem, &EquipmentEnhanceTriggerEventItem::EquipmentPartType,
                    &EquipmentEnhanceTriggerEventItem::Result> {};
template <>
struct RecordLayout<ArenaFightTriggerEventItem>
    : TriggerLayout<ArenaFightTriggerEventItem, &ArenaFightTriggerEventItem::Result> {};
template <>
struct RecordLayout<TitanFightTriggerEventItem>
    : TriggerLayout<TitanFightTriggerEventItem, &TitanFightTriggerEventItem::Damage> {};
// The fight kinds do not share one member order. Here Result is key 2 and StageId key 3.
template <>
struct RecordLayout<PveFightTriggerEventItem>
    : TriggerLayout<PveFightTriggerEventItem, &PveFightTriggerEventItem::StageMode, &PveFightTriggerEventItem::Result,
                    &PveFightTriggerEventItem::StageId, &PveFightTriggerEventItem::AppointStage> {};
// StageId comes first, at key 1, with Result at 2 and AppointStage at 3.
template <>
struct RecordLayout<QuestFightTriggerEventItem>
    : TriggerLayout<QuestFightTriggerEventItem, &QuestFightTriggerEventItem::StageId,
                    &QuestFightTriggerEventItem::Result, &QuestFightTriggerEventItem::AppointStage> {};
// The reverse of the quest kind for the first two: Result is key 1 and StageId key 2.
template <>
struct RecordLayout<CeFightTriggerEventItem>
    : TriggerLayout<CeFightTriggerEventItem, &CeFightTriggerEventItem::Result, &CeFightTriggerEventItem::StageId,
                    &CeFightTriggerEventItem::AppointStage> {};
// Two level members take keys 1 and 2, which moves Result to 3 and AppointStage to 4.
template <>
struct RecordLayout<CbFightTriggerEventItem>
    : TriggerLayout<CbFightTriggerEventItem, &CbFightTriggerEventItem::CbLevel, &CbFightTriggerEventItem::StageLevel,
                    &CbFightTriggerEventItem::Result, &CbFightTriggerEventItem::AppointStage> {};
template <>
struct RecordLayout<TrainTowerFightTriggerEventItem>
    : TriggerLayout<TrainTowerFightTriggerEventItem, &TrainTowerFightTriggerEventItem::Level,
                    &TrainTowerFightTriggerEventItem::Result, &TrainTowerFightTriggerEventItem::AppointStage> {};
template <>
struct RecordLayout<RomanceFightTriggerEventItem>
    : TriggerLayout<RomanceFightTriggerEventItem, &RomanceFightTriggerEventItem::StageMode,
                    &RomanceFightTriggerEventItem::Result, &RomanceFightTriggerEventItem::StageId,
                    &RomanceFightTriggerEventItem::AppointStage> {};
template <>
struct RecordLayout<BuildingLevelUpTriggerEventItem>
    : TriggerLayout<BuildingLevelUpTriggerEventItem, &BuildingLevelUpTriggerEventItem::BuildingId,
                    &BuildingLevelUpTriggerEventItem::TargetLevel> {};
template <>
struct RecordLayout<OpenOneTimePackageTriggerEventItem>
    : ConstructedTriggerLayout<OpenOneTimePackageTriggerEventItem, &OpenOneTimePackageTriggerEventItem::PackageId> {};
template <>
struct RecordLayout<LoginTriggerEventItem>
    : TriggerLayout<LoginTriggerEventItem, &LoginTriggerEventItem::Register, &LoginTriggerEventItem::NotAppoint> {};
// No members of its own, so the tag at key 0 is the one element read and later ones are skipped.
template <>
struct RecordLayout<StartGuideTriggerEventItem> : TriggerLayout<StartGuideTriggerEventItem> {};
template <>
struct RecordLayout<JoinAllianceTriggerEventItem> : TriggerLayout<JoinAllianceTriggerEventItem> {};
template <>
struct RecordLayout<PurchaseCheckOutTriggerEventItem>
    : ConstructedTriggerLayout<PurchaseCheckOutTriggerEventItem, &PurchaseCheckOutTriggerEventItem::Sku> {};
template <>
struct RecordLayout<EvaluateTriggerEventItem> : TriggerLayout<EvaluateTriggerEventItem> {};
template <>
struct RecordLayout<PurchaseTriggerEventItem>
    : ConstructedTriggerLayout<PurchaseTriggerEventItem, &PurchaseTriggerEventItem::Sku> {};
template <>
struct RecordLayout<RetentionDayCheckTriggerEventItem>
    : TriggerLayout<RetentionDayCheckTriggerEventItem, &RetentionDayCheckTriggerEventItem::Day> {};
// These numbers are independent of the tag that an item stores at its own key 0, and nothing here
// checks one against the other. BaseTriggerEventItem has a record layout only as the base of its
// kinds and is not a kind itself.
template <>
struct UnionLayout<BaseTriggerEventItem> {
    static constexpr std::string_view FullName = UnionTypeNames::BaseTriggerEventItem;
    using Kinds =
        UnionKinds<UnionKind<0, SceneChangeTriggerEventItem>, UnionKind<1, GetHeroTriggerEventItem>,
                   UnionKind<2, PlayerLevelUpTriggerEventItem>, UnionKind<3, ChargeTriggerEventItem>,
                   UnionKind<4, EquipmentEnhanceTriggerEventItem>, UnionKind<5, ArenaFightTriggerEventItem>,
                   UnionKind<6, TitanFightTriggerEventItem>, UnionKind<7, PveFightTriggerEventItem>,
                   UnionKind<8, QuestFightTriggerEventItem>, UnionKind<9, CeFightTriggerEventItem>,
                   UnionKind<10, CbFightTriggerEventItem>, UnionKind<11, TrainTowerFightTriggerEventItem>,
                   UnionKind<12, RomanceFightTriggerEventItem>, UnionKind<13, BuildingLevelUpTriggerEventItem>,
                   UnionKind<14, OpenOneTimePackageTriggerEventItem>, UnionKind<15, LoginTriggerEventItem>,
                   UnionKind<16, StartGuideTriggerEventItem>, UnionKind<17, JoinAllianceTriggerEventItem>,
                   UnionKind<18, PurchaseCheckOutTriggerEventItem>, UnionKind<19, EvaluateTriggerEventItem>,
                   UnionKind<20, PurchaseTriggerEventItem>, UnionKind<21, RetentionDayCheckTriggerEventItem>>;
};
// If just one element is stored, EventTypes keeps the value it was built with. An
// OnAfterDeserialize member, if the type has one, runs after both elements.
template <>
struct RecordLayout<PlayerTriggerEvent> {
    using Fields = FieldList<Field<0, &PlayerTriggerEvent::Items>, Field<1, &PlayerTriggerEvent::EventTypes>>;
};
