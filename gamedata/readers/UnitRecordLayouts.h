/*
 * Maps element positions of stored records to the members they fill, entirely at compile time,
 * through specializations of RecordLayout. Layouts that name a Base list their own members from
 * element 3 upward; those without one start at element 0. Three layouts also set Form: one selects
 * the value form and two are built through a constructor. The positions are the stored format, so
 * a member can be renamed freely, but giving it another number changes which stored value it
 * receives.
 */
#pragma once
// Binary layouts of the talent records, the special training and special rule records, the leaderboard reward
// table and the classified shop output. Include this wherever one of them is decoded.

#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleConditionLayouts.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/units/GdsSpTrainHero.h"
#include "gamedata/units/ModeBattleRule.h"
#include "gamedata/units/GdsTalent.h"
#include "gamedata/units/KingdomRewards.h"
#include "gamedata/units/OutputData.h"

template <>
struct RecordLayout<GdsTalentPoint> {
    using T = GdsTalentPoint;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &T::DisplayName>, Field<4, &T::Description>, Field<5, &T::Icon>, Field<6, &T::ExtraAttr>,
                  Field<7, &T::ExtraSkill>, Field<8, &T::ExtraPower>, Field<9, &T::VariableTag>>;
};
template <>
struct RecordLayout<GdsTalentTree> {
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &GdsTalentTree::Tree>>;
};
template <>
struct RecordLayout<GdsTalentSetting> {
    using T = GdsTalentSetting;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &T::ResetItem>, Field<4, &T::ResetRate>, Field<5, &T::SkillToTalent>,
                             Field<6, &T::ResetCostGemRate>>;
};

// The list follows stored positions, not related members: IconPath is element 5 while
// IconPathBlack is element 13, after the costs and hero ids.
template <>
struct RecordLayout<GdsSpTrainHero> {
    using T = GdsSpTrainHero;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &T::GdsSpTrainHeroId>, Field<4, &T::BannerPath>, Field<5, &T::IconPath>,
                             Field<6, &T::DisplayName>, Field<7, &T::Description>, Field<8, &T::TrainCondition>,
                             Field<9, &T::TrainCost>, Field<10, &T::NormalHero>, Field<11, &T::SpHero>,
                             Field<12, &T::UnlockCost>, Field<13, &T::IconPathBlack>>;
};
template <>
struct RecordLayout<GdsSpecialRule> {
    using T = GdsSpecialRule;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &T::DisplayName>, Field<4, &T::Desc>, Field<5, &T::Stage>,
                             Field<6, &T::Constraint>, Field<7, &T::TroopConstraint>>;
};

template <>
struct RecordLayout<KingdomReward> {
    using T = KingdomReward;
    // Selects the value form explicitly; the reward table below leaves Form at its default.
    static constexpr RecordForm Form = RecordForm::Value;
    using Fields = FieldList<Field<0, &T::Description>, Field<1, &T::MaxShowPlayer>, Field<2, &T::RewardItems>,
                             Field<3, &T::Order>>;
};
template <>
struct RecordLayout<KingdomRewards> {
    using Fields = FieldList<Field<0, &KingdomRewards::KingdomRewardDic>>;
};

// The four lists are not stored: OnAfterDeserialize classifies MYield into them.
template <>
struct RecordLayout<OutputData> {
    using Fields = FieldList<Field<0, &OutputData::MYield>>;
};
// Has the same two-element shape as the item outputs below but sets no Form, so it does not go
// through their constructor path.
template <>
struct RecordLayout<FixedResourceOutputData> {
    using T = FixedResourceOutputData;
    using Fields = FieldList<Field<0, &T::ResourceType>, Field<1, &T::ResourceNum>>;
};
// Built through their two-argument constructors once both elements are read.
template <>
struct RecordLayout<CommonItemOutputData> {
    static constexpr RecordForm Form = RecordForm::Constructor;
    // Agrees with the two entries in Fields, the item id at element 0 and the number at element 1.
    // A change to the constructor's parameters has to change this count and the list together.
    static constexpr int32_t ConstructorParameters = 2;
    using Fields = FieldList<Field<0, &CommonItemOutputData::ItemId>, Field<1, &CommonItemOutputData::ItemNumber>>;
};
template <>
struct RecordLayout<AttributeItemOutputData> {
    static constexpr RecordForm Form = RecordForm::Constructor;
    static constexpr int32_t ConstructorParameters = 2;
    using Fields =
        FieldList<Field<0, &AttributeItemOutputData::ItemId>, Field<1, &AttributeItemOutputData::ItemNumber>>;
};
