/*
 * Describes at compile time how costs, rewards and attribute addresses map from array elements to
 * members. Each kind lists only the keys it adds, and AllFields walks the Base chain to put the
 * inherited fields in front, so keys must be distinct along the whole chain. No layout here sets a
 * Form, so RecordFormOf gives Filled: the object is built empty, its elements are read by key, and
 * then OnAfterDeserialize runs where the type has it. The union layouts number the concrete kinds,
 * and Cost and Yield are the outer records that hold the items.
 */
#pragma once
// Binary layouts of the rule values: costs and their items, rewards and their items, attribute addresses.
// Include this wherever a record holding these values is decoded. Members that are not stored (ids, keys,
// derived lists) are rebuilt by each type's OnAfterDeserialize.

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"

// Attribute addresses: 0 AttrName; the item and hero kinds 1 Id. Type and TargetKey come from the kind's
// constructor.
template <>
struct RecordLayout<UnifiedAttr> {
    using Fields = FieldList<Field<0, &UnifiedAttr::AttrName>>;
};
// For address kinds that add nothing to AttrName. Fields must exist even when empty, because
// HasRecordLayout and AllFields both name it; the inherited key 0 is then the whole layout.
template <class Kind>
struct UnifiedAttrNamedLayout {
    using Base = UnifiedAttr;
    using Fields = FieldList<>;
};
template <>
struct RecordLayout<UnifiedAttrUserData> : UnifiedAttrNamedLayout<UnifiedAttrUserData> {};
template <>
struct RecordLayout<UnifiedAttrBattleUnit> : UnifiedAttrNamedLayout<UnifiedAttrBattleUnit> {};
template <>
struct RecordLayout<UnifiedAttrHeroData> : UnifiedAttrNamedLayout<UnifiedAttrHeroData> {};
template <>
struct RecordLayout<UnifiedAttrEquipment> : UnifiedAttrNamedLayout<UnifiedAttrEquipment> {};
// Inherited key 0 and own key 1 make a dense table. A one-element array fills AttrName and leaves
// Id as built.
template <>
struct RecordLayout<UnifiedAttrItem> {
    using Base = UnifiedAttr;
    using Fields = FieldList<Field<1, &UnifiedAttrItem::Id>>;
};
template <>
struct RecordLayout<UnifiedAttrHero> {
    using Base = UnifiedAttr;
    using Fields = FieldList<Field<1, &UnifiedAttrHero::Id>>;
};
// The kinds with an Id are numbers 1 and 4, so the number says nothing about the shape of the
// record. Each number belongs to the stored data and must stay with its type.
template <>
struct UnionLayout<UnifiedAttr> {
    static constexpr std::string_view FullName = UnionTypeNames::UnifiedAttr;
    using Kinds = UnionKinds<UnionKind<0, UnifiedAttrUserData>, UnionKind<1, UnifiedAttrItem>,
                             UnionKind<2, UnifiedAttrBattleUnit>, UnionKind<3, UnifiedAttrHeroData>,
                             UnionKind<4, UnifiedAttrHero>, UnionKind<5, UnifiedAttrEquipment>>;
};

// Cost items: 0 Type, 1 RequireValue, 2 BetweenRequireValue; the attribute kinds 3 Attr; the kinds' own
// fields from 3 on.
template <>
struct RecordLayout<CostItem> {
    using Fields = FieldList<Field<0, &CostItem::Type>, Field<1, &CostItem::RequireValue>,
                             Field<2, &CostItem::BetweenRequireValue>>;
};
// A middle layer that gives key 3 to the kinds naming it as Base. It is not a kind of the CostItem
// union, so it has no number there.
template <>
struct RecordLayout<CostItemWithUnifiedAttr> {
    using Base = CostItem;
    using Fields = FieldList<Field<3, &CostItemWithUnifiedAttr::Attr>>;
};
// The chain runs through two bases: CostItem gives keys 0, 1 and 2, CostItemWithUnifiedAttr gives
// 3, and this kind adds none. An array of four elements fills it completely.
template <>
struct RecordLayout<CostItemConsume> {
    using Base = CostItemWithUnifiedAttr;
    using Fields = FieldList<>;
};
// Same keys as CostItemConsume, so the elements alone cannot tell the two apart; the union number
// does, 0 for consume and 1 for between.
template <>
struct RecordLayout<CostItemBetween> {
    using Base = CostItemWithUnifiedAttr;
    using Fields = FieldList<>;
};
// Derives from CostItem directly, so there is no Attr: a fourth element would be skipped.
template <>
struct RecordLayout<CostItemDuration> {
    using Base = CostItem;
    using Fields = FieldList<>;
};
// Own keys start at 3 because the base is plain CostItem. With CostItemWithUnifiedAttr as Base,
// key 3 would occur twice and the key assertion in ReadTable would stop the build. T is just a
// shorthand for the member pointers.
template <>
struct RecordLayout<CostItemAttrPercentage> {
    using T = CostItemAttrPercentage;
    using Base = CostItem;
    using Fields = FieldList<Field<3, &T::CheckAttrName>, Field<4, &T::MaxAttrName>, Field<5, &T::ConsumeAttrName>,
                             Field<6, &T::Percent>, Field<7, &T::Rate>>;
};
// Starts at 4 because Attr already holds key 3. Data with four elements leaves IncludeValue as
// built.
template <>
struct RecordLayout<CostItemInclude> {
    using Base = CostItemWithUnifiedAttr;
    using Fields = FieldList<Field<4, &CostItemInclude::IncludeValue>>;
};
// For a kind that stores just the three common cost fields. Fields is empty but present, as the
// layout machinery requires.
template <class Kind>
struct CostConditionLayout {
    using Base = CostItem;
    using Fields = FieldList<>;
};
template <>
struct RecordLayout<CostItemBeginEndTime> : CostConditionLayout<CostItemBeginEndTime> {};
template <>
struct RecordLayout<CostItemMission> {
    using Base = CostItem;
    using Fields = FieldList<Field<3, &CostItemMission::_missionId>, Field<4, &CostItemMission::_missionState>>;
};
// The id is key 3 and the mode key 4. If they were exchanged, each element would be read into the
// wrong member.
template <>
struct RecordLayout<CostItemStage> {
    using Base = CostItem;
    using Fields = FieldList<Field<3, &CostItemStage::_stageId>, Field<4, &CostItemStage::_stageMode>>;
};
// Same key order as CostItemStage, but through differently named members, so the layout is written
// out separately.
template <>
struct RecordLayout<CostItemFirstFinishStage> {
    using Base = CostItem;
    using Fields =
        FieldList<Field<3, &CostItemFirstFinishStage::StageId>, Field<4, &CostItemFirstFinishStage::StageMode>>;
};
template <>
struct RecordLayout<CostItemDefeatMonster> {
    using Base = CostItem;
    using Fields = FieldList<Field<3, &CostItemDefeatMonster::_monsterId>>;
};
template <>
struct RecordLayout<CostItemBoughtPackage> {
    using Base = CostItem;
    using Fields = FieldList<Field<3, &CostItemBoughtPackage::_packageId>>;
};
template <>
struct RecordLayout<CostItemOwnEquipment> {
    using Base = CostItem;
    using Fields = FieldList<Field<3, &CostItemOwnEquipment::BaseId>>;
};
// The two limits come before the Sku, which is key 5. An array of five elements ends at Max and
// leaves Sku as built.
template <>
struct RecordLayout<CostItemSkuBuyTimes> {
    using T = CostItemSkuBuyTimes;
    using Base = CostItem;
    using Fields = FieldList<Field<3, &T::Min>, Field<4, &T::Max>, Field<5, &T::Sku>>;
};
template <>
struct RecordLayout<CostItemFriendInvite> {
    using Base = CostItem;
    using Fields = FieldList<Field<3, &CostItemFriendInvite::TutorialId>>;
};
template <>
struct RecordLayout<CostItemLabel> {
    using Base = CostItem;
    using Fields = FieldList<Field<3, &CostItemLabel::Label>>;
};
// SummonIds is key 3 and Times key 4, giving keys 0 to 4 with the common fields.
template <>
struct RecordLayout<CostSummonTimes> {
    using Base = CostItem;
    using Fields = FieldList<Field<3, &CostSummonTimes::SummonIds>, Field<4, &CostSummonTimes::Times>>;
};
// "nrp" is JSON only: it has no union key.
template <>
struct UnionLayout<CostItem> {
    // The numbers follow neither the order of the layouts above nor the inheritance.
    // CostItemInclude shares a base with kinds 0 and 1 yet is 14, and CostItemFirstFinishStage is
    // 10 while CostItemStage is 5. A new kind takes an unused number.
    static constexpr std::string_view FullName = UnionTypeNames::CostItem;
    using Kinds = UnionKinds<UnionKind<0, CostItemConsume>, UnionKind<1, CostItemBetween>,
                             UnionKind<2, CostItemDuration>, UnionKind<3, CostItemAttrPercentage>,
                             UnionKind<4, CostItemMission>, UnionKind<5, CostItemStage>,
                             UnionKind<6, CostItemDefeatMonster>, UnionKind<7, CostItemBoughtPackage>,
                             UnionKind<8, CostItemOwnEquipment>, UnionKind<9, CostItemSkuBuyTimes>,
                             UnionKind<10, CostItemFirstFinishStage>, UnionKind<11, CostItemFriendInvite>,
                             UnionKind<12, CostItemLabel>, UnionKind<13, CostSummonTimes>,
                             UnionKind<14, CostItemInclude>, UnionKind<15, CostItemBeginEndTime>>;
};

// Element 0 is the whole item list, so the stored form is an array around a list.
// OnAfterDeserialize, if present, sees Items already filled.
template <>
struct RecordLayout<Cost> {
    using Fields = FieldList<Field<0, &Cost::Items>>;
};

// Reward items: 0 Type, 1 Value, the kinds' own fields from 2 on.
template <>
struct RecordLayout<YieldItem> {
    using Fields = FieldList<Field<0, &YieldItem::Type>, Field<1, &YieldItem::Value>>;
};
// The last name in the pointer is the member UnifiedAttr, not the type of the same name.
template <>
struct RecordLayout<YieldItemUnifiedAttr> {
    using Base = YieldItem;
    using Fields = FieldList<Field<2, &YieldItemUnifiedAttr::UnifiedAttr>>;
};
// Takes BaseId from whichever Kind is given, so it suits only kinds that have a data member of
// that name. It comes after the base's keys 0 and 1, at key 2.
template <class Kind>
struct YieldItemBaseIdLayout {
    using Base = YieldItem;
    using Fields = FieldList<Field<2, &Kind::BaseId>>;
};
template <>
struct RecordLayout<YieldItemHero> : YieldItemBaseIdLayout<YieldItemHero> {};
template <>
struct RecordLayout<YieldItemTroop> : YieldItemBaseIdLayout<YieldItemTroop> {};
template <>
struct RecordLayout<YieldItemEquipment> : YieldItemBaseIdLayout<YieldItemEquipment> {};
// Written out because the stored member is _baseId, while the shared helper names BaseId.
template <>
struct RecordLayout<YieldItemPlayerAvatar> {
    using Base = YieldItem;
    using Fields = FieldList<Field<2, &YieldItemPlayerAvatar::_baseId>>;
};
// Reward items have two common fields where cost items have three, so CheckAttrName is key 2 here
// but key 3 in CostItemAttrPercentage. Field lists cannot be copied between the two families
// without renumbering.
template <>
struct RecordLayout<YieldItemAttrPercentage> {
    using Base = YieldItem;
    using Fields =
        FieldList<Field<2, &YieldItemAttrPercentage::CheckAttrName>, Field<3, &YieldItemAttrPercentage::_maxAttrName>>;
};
template <>
struct RecordLayout<YieldItemAction> {
    using Base = YieldItem;
    using Fields = FieldList<Field<2, &YieldItemAction::_action>>;
};
// Stores only the common Type and Value; a third element would be skipped.
template <>
struct RecordLayout<YieldItemPool> {
    using Base = YieldItem;
    using Fields = FieldList<>;
};
// An array of three elements sets PassId and leaves Duration as built.
template <>
struct RecordLayout<YieldItemPass> {
    using Base = YieldItem;
    using Fields = FieldList<Field<2, &YieldItemPass::PassId>, Field<3, &YieldItemPass::Duration>>;
};
template <>
struct RecordLayout<YieldItemBattlePassPoint> {
    using Base = YieldItem;
    using Fields =
        FieldList<Field<2, &YieldItemBattlePassPoint::BattlePassPointId>, Field<3, &YieldItemBattlePassPoint::Point>>;
};
template <>
struct RecordLayout<YieldItemSeasonEventSpecialLoot> {
    using Base = YieldItem;
    using Fields = FieldList<Field<2, &YieldItemSeasonEventSpecialLoot::SeasonEventId>>;
};
template <>
struct RecordLayout<YieldItemAllianceMissionPoint> {
    using Base = YieldItem;
    using Fields = FieldList<Field<2, &YieldItemAllianceMissionPoint::AllianceMissionPointId>,
                             Field<3, &YieldItemAllianceMissionPoint::Point>>;
};
// Read by its own layout, but no kind of the union.
template <>
struct RecordLayout<YieldItemCyclePackageDiscount> {
    using Base = YieldItem;
    using Fields = FieldList<Field<2, &YieldItemCyclePackageDiscount::CyclePackageId>,
                             Field<3, &YieldItemCyclePackageDiscount::Amount>>;
};
// YieldItemEquipment uses the same layout helper as the hero and troop kinds, but its number is 8,
// not 3. The numbers 0 to 11 are taken, so a further kind would start at 12.
template <>
struct UnionLayout<YieldItem> {
    static constexpr std::string_view FullName = UnionTypeNames::YieldItem;
    using Kinds =
        UnionKinds<UnionKind<0, YieldItemUnifiedAttr>, UnionKind<1, YieldItemHero>, UnionKind<2, YieldItemTroop>,
                   UnionKind<3, YieldItemPlayerAvatar>, UnionKind<4, YieldItemAttrPercentage>,
                   UnionKind<5, YieldItemAction>, UnionKind<6, YieldItemPool>, UnionKind<7, YieldItemPass>,
                   UnionKind<8, YieldItemEquipment>, UnionKind<9, YieldItemBattlePassPoint>,
                   UnionKind<10, YieldItemSeasonEventSpecialLoot>, UnionKind<11, YieldItemAllianceMissionPoint>>;
};

template <>
struct RecordLayout<Yield> {
    using Fields = FieldList<Field<0, &Yield::Items>>;
};
// Reads exactly what Yield reads, Items at key 0, but into a YieldResult object. Members that
// YieldResult adds are not filled from the data unless they are listed here under a key other than
// 0.
template <>
struct RecordLayout<YieldResult> {
    using Base = Yield;
    using Fields = FieldList<>;
};
