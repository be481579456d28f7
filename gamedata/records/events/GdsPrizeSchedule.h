#pragma once
// The reward ladder of a kingdom fund (table "PrizeSchedule"), and the analytics tracking rules (table
// "TrackEvent"), complete only in their binary form.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleConditionLayouts.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsPrizeSchedule : public GdsAbstractBase {
public:
    // One step: its reward once the fund's progress reaches Progress.
    class PrizeStruct {
    public:
        PrizeStruct() = default;
        // "progress", "reward" (a missing reward gives an empty one).
        explicit PrizeStruct(const nlohmann::ordered_json& object);

        int32_t Progress = 0;
        std::shared_ptr<Yield> RewardYield;
    };

    GdsPrizeSchedule() = default;
    explicit GdsPrizeSchedule(const nlohmann::ordered_json& row);

    std::string FundRewardId;
    std::string FundRewardName;
    std::vector<std::shared_ptr<PrizeStruct>> PrizeStructsList;
};

enum class TrackTypeEnum : int32_t { AfLevel = 0, AfPrice = 1, AfSku = 2, AfCurrency = 3, AfRevenue = 4 };

class GdsTrackEvent : public GdsAbstractBase {
public:
    GdsTrackEvent() = default;
    // Only the id and name: the rule itself comes from the binary form.
    explicit GdsTrackEvent(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {}

    std::string EventName;
    std::shared_ptr<::Cost> Cost;  // must check to 0
    std::shared_ptr<PlayerTriggerEvent> TriggerEvent;
    std::optional<std::vector<TrackTypeEnum>> TrackParam;

    // The analytics parameter key of a kind; any other value is an ArgumentOutOfRangeException.
    static std::string GetTrackTypeEnumToStr(TrackTypeEnum typeEnum);
};

template <>
struct RecordLayout<GdsPrizeSchedule::PrizeStruct> {
    using R = GdsPrizeSchedule::PrizeStruct;
    using Fields = FieldList<Field<0, &R::Progress>, Field<1, &R::RewardYield>>;
};
template <>
struct RecordLayout<GdsPrizeSchedule> {
    using R = GdsPrizeSchedule;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::FundRewardId>, Field<4, &R::FundRewardName>, Field<5, &R::PrizeStructsList>>;
};
template <>
struct RecordLayout<GdsTrackEvent> {
    using R = GdsTrackEvent;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::EventName>, Field<4, &R::Cost>, Field<5, &R::TriggerEvent>, Field<6, &R::TrackParam>>;
};
