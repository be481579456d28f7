/*
 * Declares two plain records that can be filled in two ways: by the constructor taking a JSON row,
 * or through the RecordLayout specialisations, which pair a number with each member. Both ways
 * have to cover the same members, so a new field needs a line in the constructor and an entry in
 * the layout.
 */
#pragma once
// The newbie guide (table "GuideTask"): a line of chapters (table "GuideTaskChapter"), each a group of
// missions with a chapter reward.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsGuideTask : public GdsAbstractBase {
public:
    GdsGuideTask() = default;
    explicit GdsGuideTask(const nlohmann::ordered_json& row);

    std::shared_ptr<Cost> UnlockCost;
    std::string DisplayName;
    std::vector<std::string> TaskChapter;  // chapter ids in order
};

class GdsGuideTaskChapter : public GdsAbstractBase {
public:
    GdsGuideTaskChapter() = default;
    explicit GdsGuideTaskChapter(const nlohmann::ordered_json& row);

    std::string DisplayName;
    std::string Banner;
    std::shared_ptr<Yield> Rewards;
    std::vector<std::string> Tasks;  // sub-task ids
    std::string Detail;
};

// The numbers start at 3 in both layouts that name GdsAbstractBase as Base. They bind to members
// by pointer, so the declaration order in the class does not matter to them.
template <>
struct RecordLayout<GdsGuideTask> {
    using R = GdsGuideTask;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::UnlockCost>, Field<4, &R::DisplayName>, Field<5, &R::TaskChapter>>;
};
template <>
struct RecordLayout<GdsGuideTaskChapter> {
    using R = GdsGuideTaskChapter;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::DisplayName>, Field<4, &R::Banner>, Field<5, &R::Rewards>,
                             Field<6, &R::Tasks>, Field<7, &R::Detail>>;
};
