/*
 * Binds the members of four campaign records to numeric keys, which the record reader and
 * TableWriter both follow, so changing a key changes the stored format in both directions.
 */
#pragma once
// Element layouts of the campaign's small value records; includes the rule values' layouts they nest.

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/StageValueRecords.h"

// Written in array form, the largest key sets the header: key 7 here gives eight elements, and a
// key left out of the list would be written as nil.
template <>
struct RecordLayout<ExtraDifficulty> {
    using Fields = FieldList<Field<0, &ExtraDifficulty::Difficulty>, Field<1, &ExtraDifficulty::PopupTemplate>,
                             Field<2, &ExtraDifficulty::FurthestProvince>, Field<3, &ExtraDifficulty::MapTint>,
                             Field<4, &ExtraDifficulty::PreviewTint>, Field<5, &ExtraDifficulty::FullStarToLoot>,
                             Field<6, &ExtraDifficulty::UnlockYield>, Field<7, &ExtraDifficulty::UnlockCost>>;
};

template <>
struct RecordLayout<StarsConfig> {
    using Fields = FieldList<Field<0, &StarsConfig::EnumStarCondition>, Field<1, &StarsConfig::Variable>,
                             Field<2, &StarsConfig::StarDesc>>;
};

template <>
struct RecordLayout<PawnChangeRuleDisplay> {
    using Fields =
        FieldList<Field<0, &PawnChangeRuleDisplay::Description>, Field<1, &PawnChangeRuleDisplay::PawnDisplay>>;
};

template <>
struct RecordLayout<StarReward> {
    using Fields = FieldList<Field<0, &StarReward::StarCount>, Field<1, &StarReward::StarRewardYield>>;
};
