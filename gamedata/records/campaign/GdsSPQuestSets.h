#pragma once
// Special quests: an event window (table "SPQuestSets") in which the player chooses special seasons (table
// "SPSeasons"); each season holds per difficulty a schedule of steps that open at offsets from the event's
// start, and each step names special provinces (table "SPProvinces") made of ordinary stages.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsSPQuestSets : public GdsAbstractBase {
public:
    std::shared_ptr<Cost> UnlockCost;  // condition to meet before the event is offered
    std::string PopupTemplate;
    std::string BannerTemplate;
    int64_t StartTime = 0;  // excluded; base of the steps' offsets
    int64_t EndTime = 0;    // excluded
    std::vector<std::string> SeasonLists;
    int32_t ChooseCount = 0;
    int64_t PopupTime = 0;   // seconds between two pop-ups
    int32_t PopupTimes = 0;  // most pop-ups shown

    GdsSPQuestSets() = default;
    explicit GdsSPQuestSets(const nlohmann::ordered_json& row);
};

// One step of a difficulty: when it opens and its special provinces (the first is the step's province).
struct GdsProvinceSchedule {
    int64_t StartLimit = 0;  // seconds after the event's start
    std::vector<std::string> Province;

    GdsProvinceSchedule() = default;
    explicit GdsProvinceSchedule(const nlohmann::ordered_json& object);
};

struct GdsDifficultySchedule {
    std::string DifficultyName;
    std::vector<std::shared_ptr<GdsProvinceSchedule>> ProvinceSchedule;

    GdsDifficultySchedule() = default;
    explicit GdsDifficultySchedule(const nlohmann::ordered_json& object);
};

class GdsSPSeasons : public GdsAbstractBase {
public:
    std::string DisplayName;
    std::vector<std::string> ShowItems;
    std::vector<std::string> ShowBoss;
    std::string Banner;
    bool CanRepeat = false;
    std::vector<std::shared_ptr<GdsDifficultySchedule>> Schedules;  // index = difficulty number
    std::string QuestStageItem;
    std::string BannerImg;

    GdsSPSeasons() = default;
    explicit GdsSPSeasons(const nlohmann::ordered_json& row);
};

class GdsSPProvinces : public GdsAbstractBase {
public:
    std::string DisplayName;
    std::string StartDrama;  // story line before the first fight; empty: none
    std::string EndDrama;    // story line after a battle on the last stage; empty: none
    std::vector<std::string> Stages;

    GdsSPProvinces() = default;
    explicit GdsSPProvinces(const nlohmann::ordered_json& row);
};

template <>
struct RecordLayout<GdsSPQuestSets> {
    using R = GdsSPQuestSets;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::UnlockCost>, Field<4, &R::PopupTemplate>, Field<5, &R::BannerTemplate>,
                             Field<6, &R::StartTime>, Field<7, &R::EndTime>, Field<8, &R::SeasonLists>,
                             Field<9, &R::ChooseCount>, Field<10, &R::PopupTime>, Field<11, &R::PopupTimes>>;
};

template <>
struct RecordLayout<GdsProvinceSchedule> {
    using Fields = FieldList<Field<0, &GdsProvinceSchedule::StartLimit>, Field<1, &GdsProvinceSchedule::Province>>;
};

template <>
struct RecordLayout<GdsDifficultySchedule> {
    using Fields =
        FieldList<Field<0, &GdsDifficultySchedule::DifficultyName>, Field<1, &GdsDifficultySchedule::ProvinceSchedule>>;
};

template <>
struct RecordLayout<GdsSPSeasons> {
    using R = GdsSPSeasons;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::DisplayName>, Field<4, &R::ShowItems>, Field<5, &R::ShowBoss>,
                             Field<6, &R::Banner>, Field<7, &R::CanRepeat>, Field<8, &R::Schedules>,
                             Field<9, &R::QuestStageItem>, Field<10, &R::BannerImg>>;
};

template <>
struct RecordLayout<GdsSPProvinces> {
    using R = GdsSPProvinces;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::DisplayName>, Field<4, &R::StartDrama>, Field<5, &R::EndDrama>, Field<6, &R::Stages>>;
};
