#pragma once
// Quest sets (table "QuestSets"): steps that run one after another, each a province per difficulty, and the
// daily quest sets (table "QuestSetsDaily") whose weekday slots rotate province lists week by week.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/store/GdsAbstractBase.h"

enum class QuestType : int32_t { Normal = 0, TavernOfLegend = 1 };

enum class WeekEnum : int32_t {
    Monday = 0,
    Tuesday = 1,
    Wednesday = 2,
    Thursday = 3,
    Friday = 4,
    Weekends = 5,
    Count = 6
};

class GdsQuestSet : public GdsAbstractBase {
public:
    int64_t StartTime = 0;                   // start of step 0
    std::vector<std::string> EasyQuestList;  // the province of every step; fixes the steps and their timing
    std::optional<std::vector<std::string>> NormalQuestList;  // null when the row has none
    std::optional<std::vector<std::string>> HardQuestList;
    int64_t Interval = 0;  // seconds between the end of a step and the start of the next
    std::optional<std::string> PveListEntry;
    ::QuestType QuestType = ::QuestType::Normal;

    GdsQuestSet() = default;
    explicit GdsQuestSet(const nlohmann::ordered_json& row);
};

// One weekday slot of a daily set: one province list of the rotation is in force per week.
struct DailyQuest {
    WeekEnum WeekType = WeekEnum::Monday;
    std::vector<std::vector<std::string>> ProvincesList;

    DailyQuest() = default;
    explicit DailyQuest(const nlohmann::ordered_json& object);
};

class GdsQuestSetDaily : public GdsAbstractBase {
public:
    int64_t StartTime = 0;  // included
    int64_t EndTime = 0;    // excluded
    std::vector<DailyQuest> DailyQuestList;

    GdsQuestSetDaily() = default;
    explicit GdsQuestSetDaily(const nlohmann::ordered_json& row);
};

template <>
struct RecordLayout<GdsQuestSet> {
    using R = GdsQuestSet;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::StartTime>, Field<4, &R::EasyQuestList>, Field<5, &R::NormalQuestList>,
                             Field<6, &R::HardQuestList>, Field<7, &R::Interval>, Field<8, &R::PveListEntry>,
                             Field<9, &R::QuestType>>;
};

// A value record: a nil entry cannot be read.
template <>
struct RecordLayout<DailyQuest> {
    static constexpr RecordForm Form = RecordForm::Value;
    using Fields = FieldList<Field<0, &DailyQuest::WeekType>, Field<1, &DailyQuest::ProvincesList>>;
};

template <>
struct RecordLayout<GdsQuestSetDaily> {
    using R = GdsQuestSetDaily;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::StartTime>, Field<4, &R::EndTime>, Field<5, &R::DailyQuestList>>;
};
