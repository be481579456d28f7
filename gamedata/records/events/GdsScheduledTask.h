#pragma once
// A scheduled mission event (table "ScheduledTask"): missions in tabs that unlock one after another from the
// player's start, and a final reward for the event's points, either in proportion to them (Fixed) or in
// steps at point thresholds (Multiple).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/records/events/ScheduledTaskPrizeData.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

enum class ScheduledTaskType : int32_t { Fixed = 0, Multiple = 1 };

class ScheduledTaskColumn {
public:
    ScheduledTaskColumn() = default;
    // "display_name", "display_desc", the required "tasks".
    explicit ScheduledTaskColumn(const nlohmann::ordered_json& token);

    std::string DisplayName;
    std::string DisplayDesc;         // empty: no tip
    std::vector<std::string> Tasks;  // "ScheduledSubTask" ids
};

class ScheduledTaskTab {
public:
    ScheduledTaskTab() = default;
    // "display_name", the required "tabs" (the columns).
    explicit ScheduledTaskTab(const nlohmann::ordered_json& token);

    std::string DisplayName;
    std::vector<std::shared_ptr<ScheduledTaskColumn>> ScheduledTaskColumns;
};

class GdsScheduledTask : public GdsAbstractBase {
public:
    GdsScheduledTask() = default;
    explicit GdsScheduledTask(const nlohmann::ordered_json& row);

    int64_t StartTime = 0;  // used only when StartTimeFixed
    int32_t UnlockInterval = 0;
    bool StartTimeFixed = false;
    std::string ScheduledTaskTemplate;
    std::string PopupTemplate;
    std::string DisplayName;
    std::string TabIconPath;
    std::string FloatInfo;
    std::string EntryTemplate;
    std::shared_ptr<Cost> Requirements;
    std::shared_ptr<Yield> FixedFinalRewards;  // Fixed kind: its first item's Value is the reward per point
    std::optional<std::vector<std::shared_ptr<ScheduledTaskPrizeData>>> MultipleFinalRewards;  // Multiple kind
    std::vector<std::shared_ptr<ScheduledTaskTab>> ScheduledTaskTabs;
    ::ScheduledTaskType ScheduledTaskType = ::ScheduledTaskType::Fixed;
    int32_t ViewNextAmount = 0;
    std::string AbGroupKey;
    std::vector<std::string> NotInGroupKeys;
    int32_t Order = 0;
    int32_t FinalPeriod = 0;
    int32_t ExpirePeriod = 0;
    bool Protected = false;
    std::vector<std::string> OpAreaList;  // empty: every area
    std::string ExchangeShopId;

    // Seconds of the mission phase: the final period plus one unlock interval per tab (32-bit, wrapping).
    int32_t GetDuration() const;
    // Seconds from the player's start until the event is cleared.
    int32_t GetRemainTime() const;
    // Fixed: the points of every listed mission; Multiple: the last step's threshold. Kept once non-zero.
    int32_t GetAllPoint() const;
    // The reward per point; 0 without a Fixed reward.
    int32_t GetFixedProportion() const;

private:
    mutable int32_t _allPoint = 0;  // 0: not computed
};

template <>
struct RecordLayout<ScheduledTaskColumn> {
    using R = ScheduledTaskColumn;
    using Fields = FieldList<Field<0, &R::DisplayName>, Field<1, &R::DisplayDesc>, Field<2, &R::Tasks>>;
};
template <>
struct RecordLayout<ScheduledTaskTab> {
    using Fields =
        FieldList<Field<0, &ScheduledTaskTab::DisplayName>, Field<1, &ScheduledTaskTab::ScheduledTaskColumns>>;
};
template <>
struct RecordLayout<GdsScheduledTask> {
    using R = GdsScheduledTask;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::StartTime>, Field<4, &R::UnlockInterval>, Field<5, &R::StartTimeFixed>,
                  Field<6, &R::ScheduledTaskTemplate>, Field<7, &R::PopupTemplate>, Field<8, &R::DisplayName>,
                  Field<9, &R::TabIconPath>, Field<10, &R::FloatInfo>, Field<11, &R::EntryTemplate>,
                  Field<12, &R::Requirements>, Field<13, &R::FixedFinalRewards>, Field<14, &R::MultipleFinalRewards>,
                  Field<15, &R::ScheduledTaskTabs>, Field<16, &R::ScheduledTaskType>, Field<17, &R::ViewNextAmount>,
                  Field<18, &R::AbGroupKey>, Field<19, &R::NotInGroupKeys>, Field<20, &R::Order>,
                  Field<21, &R::FinalPeriod>, Field<22, &R::ExpirePeriod>, Field<23, &R::Protected>,
                  Field<24, &R::OpAreaList>, Field<25, &R::ExchangeShopId>>;
};
