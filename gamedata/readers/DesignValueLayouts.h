/*
 * Supplies the key numbers by which small shared design records are decoded, most of them plain
 * structures with keys from 0. The scheduled records share their time window through the Base
 * alias, and two records use the value form instead of the default one. The layouts are
 * compile-time data without state, and they have to be declared before a decoder instantiates them
 * for these types.
 */
#pragma once
// Element layouts of the shared small structures of the design data: time windows and scheduled values, rank
// and star rewards, weighted rewards and drop displays, challenge set-ups, talents, texts and navigation
// targets. Value records (EventTimeSchedule, CostAndDependentDataList) fail on nil.

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleConditionLayouts.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/rules/TimeSchedules.h"
#include "gamedata/rules/ViewJump.h"
#include "gamedata/rules/WeightedRewards.h"

// The keys follow the window from outside start to outside end: viewing starts, fighting starts,
// fighting ends, viewing ends. So key 2 is FightTimeEnd and the end of viewing comes last; the
// layout does not check that the times are in this order.
template <>
struct RecordLayout<EventTimeSchedule> {
    static constexpr RecordForm Form = RecordForm::Value;
    using Fields = FieldList<Field<0, &EventTimeSchedule::ViewTimeStart>, Field<1, &EventTimeSchedule::FightTimeStart>,
                             Field<2, &EventTimeSchedule::FightTimeEnd>, Field<3, &EventTimeSchedule::ViewTimeEnd>>;
};
// Holds the window shared by the three records below, StartTime under key 0 and EndTime under key
// 1. They name it as Base and do not list these two again.
template <>
struct RecordLayout<ScheduledObject> {
    using Fields = FieldList<Field<0, &ScheduledObject::StartTime>, Field<1, &ScheduledObject::EndTime>>;
};
// The own key comes from ScheduledObject::StartKeyIndex, not from a literal, so the base class
// decides where its derived records begin. The constant must stay clear of 0 and 1, which the
// window uses. Changing it moves the payload key of ScheduledSummon, ScheduledHero and
// ScheduledAdInfo together.
template <>
struct RecordLayout<ScheduledSummon> {
    using Base = ScheduledObject;
    using Fields = FieldList<Field<ScheduledObject::StartKeyIndex, &ScheduledSummon::Summon>>;
};
template <>
struct RecordLayout<ScheduledHero> {
    using Base = ScheduledObject;
    using Fields = FieldList<Field<ScheduledObject::StartKeyIndex, &ScheduledHero::Hero>>;
};
template <>
struct RecordLayout<ScheduledAdInfo> {
    using Base = ScheduledObject;
    using Fields = FieldList<Field<ScheduledObject::StartKeyIndex, &ScheduledAdInfo::AdInfo>>;
};
// Has its own time window under keys 2 and 3 and no Base, so the key numbers of ScheduledObject do
// not apply here.
template <>
struct RecordLayout<EventButtonIcon> {
    using Fields = FieldList<Field<0, &EventButtonIcon::IconPath>, Field<1, &EventButtonIcon::TextKey>,
                             Field<2, &EventButtonIcon::_startTime>, Field<3, &EventButtonIcon::_endTime>>;
};
template <>
struct RecordLayout<HudButtonStyle> {
    using Fields = FieldList<Field<0, &HudButtonStyle::HudButtonType>, Field<1, &HudButtonStyle::DefaultIconPath>,
                             Field<2, &HudButtonStyle::DefaultKey>, Field<3, &HudButtonStyle::Judge>,
                             Field<4, &HudButtonStyle::TimeControlIconList>>;
};

// Rewards come first here and the bounds after them. ChallengeRankingReward below has the reverse
// order, with the bounds under 0 and 1 and Rewards under 2, so the two layouts are not
// interchangeable.
template <>
struct RecordLayout<RankReward> {
    using Fields = FieldList<Field<0, &RankReward::Rewards>, Field<1, &RankReward::_min>, Field<2, &RankReward::_max>>;
};
template <>
struct RecordLayout<ChallengeRankingReward> {
    using T = ChallengeRankingReward;
    using Fields = FieldList<Field<0, &T::RankingBegin>, Field<1, &T::RankingEnd>, Field<2, &T::Rewards>>;
};
template <>
struct RecordLayout<YieldWithWeight> {
    using Fields = FieldList<Field<0, &YieldWithWeight::Item>, Field<1, &YieldWithWeight::Weight>>;
};
// MayEmpty sits between the items and YieldItemWeight, so the weight has key 2, not 1 as in
// YieldWithWeight above.
template <>
struct RecordLayout<YieldItemList> {
    using Fields = FieldList<Field<0, &YieldItemList::YieldItems>, Field<1, &YieldItemList::MayEmpty>,
                             Field<2, &YieldItemList::YieldItemWeight>>;
};
// Both drop layers have a single field Dic under key 0. They remain separate records, and the type
// being decoded tells which layer is meant.
template <>
struct RecordLayout<DropInfoLayer2> {
    using Fields = FieldList<Field<0, &DropInfoLayer2::Dic>>;
};
template <>
struct RecordLayout<DropInfoLayer1> {
    using Fields = FieldList<Field<0, &DropInfoLayer1::Dic>>;
};
// Keys 3 to 5 are three separate dictionaries for times, total weights and items. The layout does
// not require them to have the same keys, so code that combines them must allow for an entry
// missing from one.
template <>
struct RecordLayout<TournamentRewardDisplay> {
    using T = TournamentRewardDisplay;
    using Fields = FieldList<Field<0, &T::YieldList>, Field<1, &T::MinDropCount>, Field<2, &T::MaxDropCount>,
                             Field<3, &T::DropTypeTimesDic>, Field<4, &T::DropTypeTotalWeightDic>,
                             Field<5, &T::DropTypeItemsDic>>;
};
template <>
struct RecordLayout<ItemLimit> {
    using Fields = FieldList<Field<0, &ItemLimit::Item>, Field<1, &ItemLimit::Num>, Field<2, &ItemLimit::CD>,
                             Field<3, &ItemLimit::ShowLimit>, Field<4, &ItemLimit::Desc>>;
};
// The order matches RankReward: the content under key 0, then the lower and upper bound under 1
// and 2.
template <>
struct RecordLayout<LaurelStage> {
    using Fields =
        FieldList<Field<0, &LaurelStage::Stage>, Field<1, &LaurelStage::_min>, Field<2, &LaurelStage::_max>>;
};
// Even with one field this is a record of its own, in value form, and CostList is its key 0 rather
// than the whole value.
template <>
struct RecordLayout<CostAndDependentDataList> {
    static constexpr RecordForm Form = RecordForm::Value;
    using Fields = FieldList<Field<0, &CostAndDependentDataList::CostList>>;
};

// Province and RankingReward come first, followed by the three constraints for hero, troop and
// item under keys 2 to 4.
template <>
struct RecordLayout<ChallengeModes> {
    using Fields = FieldList<Field<0, &ChallengeModes::Province>, Field<1, &ChallengeModes::RankingReward>,
                             Field<2, &ChallengeModes::HeroConstraint>, Field<3, &ChallengeModes::TroopConstraint>,
                             Field<4, &ChallengeModes::ItemConstraint>>;
};
template <>
struct RecordLayout<ChallengeRule> {
    using Fields =
        FieldList<Field<0, &ChallengeRule::SpecialRule>, Field<1, &ChallengeRule::Min>, Field<2, &ChallengeRule::Max>>;
};
template <>
struct RecordLayout<TalentPointAttr> {
    using Fields = FieldList<Field<0, &TalentPointAttr::Attr>, Field<1, &TalentPointAttr::Num>>;
};
// LevelType lies between the talent points and UnlockCost, which makes the cost key 2.
template <>
struct RecordLayout<TalentTreeLevel> {
    using Fields = FieldList<Field<0, &TalentTreeLevel::TalentPoints>, Field<1, &TalentTreeLevel::LevelType>,
                             Field<2, &TalentTreeLevel::UnlockCost>>;
};
// One entry pairs a language with its content, so a text in several languages needs several such
// records.
template <>
struct RecordLayout<GdsI18NText> {
    using Fields = FieldList<Field<0, &GdsI18NText::Language>, Field<1, &GdsI18NText::Content>>;
};
// JumpType, JumpValue and ViewData are stored side by side as ordinary fields. No UnionLayout is
// involved, so the layout does not use JumpType to choose how the other two are read.
template <>
struct RecordLayout<ViewJump> {
    using Fields = FieldList<Field<0, &ViewJump::JumpType>, Field<1, &ViewJump::JumpValue>, Field<2, &ViewJump::ViewData>>;
};
