#pragma once
// A summon pool (table "Summon"): who sees it and when, what its pulls cost, how it looks and what it says in
// each period, its month-hero periods, guarantee counters and accumulation box. Periods differ by entry kind:
// descriptions and looks hold start <= time < end; month-hero, guarantee and rates entries include their
// end; the pool's open windows exclude both bounds. Every list query takes the first entry that qualifies.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/records/summon/SummonDisplaySetting.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/rules/TimeSchedules.h"
#include "gamedata/store/GdsAbstractBase.h"

// The costs of each pull option: 0 one pull, 1 ten pulls, 2 thirty pulls.
class SummonCosts {
public:
    SummonCosts() = default;
    // The "costs" array: one option per element, one Cost per inner array of its "cost_order".
    explicit SummonCosts(const nlohmann::ordered_json& array);

    std::vector<CostAndDependentDataList> CostList;
};

// The open windows of a pool; a window holds a time when start < time < end.
class SummonTimeLimits {
public:
    SummonTimeLimits() = default;
    // The "time_limits" array: each element a list of tagged entries; only "be" entries give a window.
    explicit SummonTimeLimits(const nlohmann::ordered_json& array);

    std::vector<std::pair<int64_t, int64_t>> TimeLimits;

    // The index of the first window holding the time; index 0 and false when none does.
    bool InTimeLimits(int64_t currentTime, int32_t& index) const;
};

class SummonHeroOrTroopShows {
public:
    SummonHeroOrTroopShows() = default;
    // "base_id", "type" (1 a hero, anything else a troop).
    explicit SummonHeroOrTroopShows(const nlohmann::ordered_json& object);

    std::string HeroOrTroopBaseId;
    bool IsHero = false;
};

class SummonHeroOrTroopShow {
public:
    SummonHeroOrTroopShow() = default;
    explicit SummonHeroOrTroopShow(const nlohmann::ordered_json& array);

    std::vector<std::shared_ptr<SummonHeroOrTroopShows>> ShowStructs;
};

// A period, end included, that allows or forbids the month hero.
class ScheduledGetMonthHero {
public:
    ScheduledGetMonthHero() = default;
    explicit ScheduledGetMonthHero(const nlohmann::ordered_json& object);

    int64_t StartTime = 0;
    int64_t EndTime = 0;
    bool GetMonthHero = false;

    bool CanGetMonthHero(int64_t time) const { return StartTime <= time && time <= EndTime && GetMonthHero; }
};

// Guarantee counters of a period, end included ("hero5": pulls within which the guaranteed hero comes).
class ScheduledPoolGuarantee {
public:
    ScheduledPoolGuarantee() = default;
    // "pool_guarantee" must be present.
    explicit ScheduledPoolGuarantee(const nlohmann::ordered_json& object);

    int64_t StartTime = 0;
    int64_t EndTime = 0;
    OrderedMap<std::string, int32_t> PoolGuarantee;

    bool InTime(int64_t time) const { return StartTime <= time && time <= EndTime; }
    // In the period: num is the key's counter (0 and false when the key is missing). Outside: false, num -1.
    bool ContainsPoolGuarantee(int64_t time, std::string_view key, int32_t& num) const;
};

// The rates text key of a period, end included.
class ScheduledSummonRatesDisplay {
public:
    ScheduledSummonRatesDisplay() = default;
    explicit ScheduledSummonRatesDisplay(const nlohmann::ordered_json& object);

    int64_t StartTime = 0;
    int64_t EndTime = 0;
    std::string RateDisplay;

    bool InTime(int64_t time) const { return StartTime <= time && time <= EndTime; }
};

class GdsSummon : public GdsAbstractBase {
public:
    GdsSummon() = default;
    explicit GdsSummon(const nlohmann::ordered_json& row);

    std::string ColorBg;
    std::vector<std::shared_ptr<ScheduledAdInfo>> Description;
    std::string RatesDisplay;
    std::string DisplayName;
    bool PreviewHero = false;
    bool ShowCountDown = false;
    bool DailyDraw = false;
    std::shared_ptr<::SummonCosts> SummonCosts;
    int32_t InSummonList = 0;  // 1: the pool may appear in the pool list
    std::shared_ptr<::SummonTimeLimits> SummonTimeLimits;
    int32_t OpenLevel = 0;
    std::vector<std::shared_ptr<ScheduledSummonDisplaySetting>> SummonDisplaySetting;
    std::string PopupTemplate;
    std::vector<std::shared_ptr<I18NImage>> PopupName;
    int32_t PopupTimes = 0;  // 0: never forced
    int32_t PopupCd = 0;
    int32_t Order = 0;
    std::string AmBoxId;  // empty: no accumulation box
    std::shared_ptr<::SummonHeroOrTroopShow> SummonHeroOrTroopShow;
    std::vector<std::shared_ptr<::ScheduledGetMonthHero>> ScheduledGetMonthHero;
    std::vector<std::shared_ptr<::ScheduledPoolGuarantee>> ScheduledPoolGuarantee;
    bool IsNewProtected = false;
    bool PoolGuaranteeShow = false;
    std::vector<std::string> OpAreaList;  // empty: every area
    std::vector<std::shared_ptr<ScheduledSummonRatesDisplay>> ScheduledRateDisplay;

    // Null when no entry holds the time.
    std::optional<std::string> GetCurrentScheduleDesc(int64_t time) const;
    const ::SummonDisplaySetting* GetCurrentScheduleDisplaySetting(int64_t time) const;
    bool CanGetMonthHero(int64_t time) const;
    // num -1 unless an entry in force answers; true at the first entry in force that holds the key.
    bool ContainsPoolGuarantee(int64_t time, std::string_view key, int32_t& num) const;
    const ::ScheduledPoolGuarantee* GetCurrentSchedulePoolGuarantee(int64_t time) const;
    std::optional<std::string> GetRateDisplay(int64_t time) const;
};

// An accumulation box: pulls fill it, a player opens a limited number per cycle.
class GdsAmBox : public GdsAbstractBase {
public:
    GdsAmBox() = default;
    explicit GdsAmBox(const nlohmann::ordered_json& row);

    std::string AmBoxInfo;
    std::string AmBoxName;  // the same JSON key as the base name
    std::string ImagePath;
    int32_t MaxTimesPerCycle = 0;
    int32_t Times = 0;  // pulls that fill one box
    std::string AnimationOpenedPath;
    std::string AnimationStandbyPath;
    std::string AnimationOpeningPath;
};

template <>
struct RecordLayout<SummonCosts> {
    using Fields = FieldList<Field<0, &SummonCosts::CostList>>;
};
template <>
struct RecordLayout<SummonTimeLimits> {
    using Fields = FieldList<Field<0, &SummonTimeLimits::TimeLimits>>;
};
template <>
struct RecordLayout<SummonHeroOrTroopShows> {
    using Fields =
        FieldList<Field<0, &SummonHeroOrTroopShows::HeroOrTroopBaseId>, Field<1, &SummonHeroOrTroopShows::IsHero>>;
};
template <>
struct RecordLayout<SummonHeroOrTroopShow> {
    using Fields = FieldList<Field<0, &SummonHeroOrTroopShow::ShowStructs>>;
};
template <>
struct RecordLayout<ScheduledGetMonthHero> {
    using R = ScheduledGetMonthHero;
    using Fields = FieldList<Field<0, &R::StartTime>, Field<1, &R::EndTime>, Field<2, &R::GetMonthHero>>;
};
template <>
struct RecordLayout<ScheduledPoolGuarantee> {
    using R = ScheduledPoolGuarantee;
    using Fields = FieldList<Field<0, &R::StartTime>, Field<1, &R::EndTime>, Field<2, &R::PoolGuarantee>>;
};
template <>
struct RecordLayout<ScheduledSummonRatesDisplay> {
    using R = ScheduledSummonRatesDisplay;
    using Fields = FieldList<Field<0, &R::StartTime>, Field<1, &R::EndTime>, Field<2, &R::RateDisplay>>;
};
template <>
struct RecordLayout<GdsSummon> {
    using R = GdsSummon;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::ColorBg>, Field<4, &R::Description>, Field<5, &R::RatesDisplay>,
                  Field<6, &R::DisplayName>, Field<7, &R::PreviewHero>, Field<8, &R::ShowCountDown>,
                  Field<9, &R::DailyDraw>, Field<10, &R::SummonCosts>, Field<11, &R::InSummonList>,
                  Field<12, &R::SummonTimeLimits>, Field<13, &R::OpenLevel>, Field<14, &R::SummonDisplaySetting>,
                  Field<15, &R::PopupTemplate>, Field<16, &R::PopupName>, Field<17, &R::PopupTimes>,
                  Field<18, &R::PopupCd>, Field<19, &R::Order>, Field<20, &R::AmBoxId>,
                  Field<21, &R::SummonHeroOrTroopShow>, Field<22, &R::ScheduledGetMonthHero>,
                  Field<23, &R::ScheduledPoolGuarantee>, Field<24, &R::IsNewProtected>,
                  Field<25, &R::PoolGuaranteeShow>, Field<26, &R::OpAreaList>, Field<27, &R::ScheduledRateDisplay>>;
};
template <>
struct RecordLayout<GdsAmBox> {
    using R = GdsAmBox;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::AmBoxInfo>, Field<4, &R::AmBoxName>, Field<5, &R::ImagePath>,
                             Field<6, &R::MaxTimesPerCycle>, Field<7, &R::Times>, Field<8, &R::AnimationOpenedPath>,
                             Field<9, &R::AnimationStandbyPath>, Field<10, &R::AnimationOpeningPath>>;
};
