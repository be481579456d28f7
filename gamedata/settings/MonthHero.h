#pragma once
// Month heroes and elemental summon pools by operating area, with the time windows of the elemental pools.
// Month-hero periods include both ends; elemental windows exclude both.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/SettingFormatters.h"
#include "gamedata/rules/WeightedRewards.h"

class AreaMonthHeroStruct {
public:
    // One extra-loot tier of repeated month-hero summons.
    class SummonExtraLoot {
    public:
        SummonExtraLoot() = default;
        explicit SummonExtraLoot(const nlohmann::ordered_json& object);

        int32_t SummonTimes = 0;                             // 0: summon count that completes this tier
        std::vector<std::shared_ptr<YieldWithWeight>> Loot;  // 1: the tier's weighted rewards

        // A copy of the reward of the first entry with the largest amount, or null for an empty list; min and
        // max receive the smallest and largest amounts (int32 max and min when the list is empty).
        std::shared_ptr<YieldItem> GetYieldItemAndMinMaxNum(int32_t& min, int32_t& max) const;
    };

    class AreaTitleImage {
    public:
        struct AreaTitleImageStruct {
            std::string Image;     // 0
            std::string Language;  // 1
        };

        AreaTitleImage() = default;
        explicit AreaTitleImage(const nlohmann::ordered_json& array);

        std::vector<AreaTitleImageStruct> TitleImageStructs;  // 0
    };

    struct AreaMonthHeroesStruct {
        AreaMonthHeroesStruct() = default;
        explicit AreaMonthHeroesStruct(const nlohmann::ordered_json& object);

        std::string BgPath;                                       // 0
        std::string HeroId;                                       // 1
        int64_t StartTime = 0;                                    // 2: first second of the period
        int64_t EndTime = 0;                                      // 3: last second of the period
        std::shared_ptr<AreaTitleImage> TitleImages;              // 4
        std::string HeroImage;                                    // 5
        int32_t UpperLimit = 0;                                   // 6
        std::vector<std::shared_ptr<SummonExtraLoot>> ExtraLoot;  // 7: ascending SummonTimes
        int32_t Rate = 0;                                         // 8: hundredths of a per cent

        // The tier the player works towards at summonNum, or null past the last; previous receives the count at
        // which that tier began (after the walk: the second-to-last tier's count).
        const SummonExtraLoot* GetSummonExtraLootBySummonNum(int32_t summonNum, int32_t& previous) const;
    };

    AreaMonthHeroStruct() = default;
    explicit AreaMonthHeroStruct(const nlohmann::ordered_json& object);

    std::vector<std::string> OpAreaList;               // 0: operating areas this list serves
    std::vector<AreaMonthHeroesStruct> MonthHeroData;  // 1
};

class AreaMonthHero {
public:
    AreaMonthHero() = default;
    explicit AreaMonthHero(const nlohmann::ordered_json& array);

    std::vector<std::shared_ptr<AreaMonthHeroStruct>> AreaMonthHeroData;  // 0

    // The first month hero in force (StartTime <= time <= EndTime) of the entries that serve opArea.
    std::optional<AreaMonthHeroStruct::AreaMonthHeroesStruct> GetMonthHeroData(std::string_view opArea,
                                                                               int64_t time) const;
};

class AreaElementalSummon {
public:
    AreaElementalSummon() = default;
    explicit AreaElementalSummon(const nlohmann::ordered_json& object);

    std::vector<std::string> OpAreaList;           // 0
    std::vector<std::string> ElementalSummonList;  // 1: pool ids in rotation order
};

class AreaElementalSummonArray {
public:
    AreaElementalSummonArray() = default;
    explicit AreaElementalSummonArray(const nlohmann::ordered_json& array);

    std::vector<std::shared_ptr<AreaElementalSummon>> AreaElementalSummonArrayData;  // 0
};

class ElementSummonTimeLimits {
public:
    ElementSummonTimeLimits() = default;
    // An array of arrays of [tag, [start, end]] entries; only "be" entries are windows.
    explicit ElementSummonTimeLimits(const nlohmann::ordered_json& array);
    explicit ElementSummonTimeLimits(std::vector<std::pair<int64_t, int64_t>> windows)
        : _timeLimits(std::move(windows)) {}

    std::vector<std::pair<int64_t, int64_t>> _timeLimits;

    // True with the window's index when start < currentTime < end for a window; else false and index 0.
    bool InTimeLimits(int64_t currentTime, int32_t& index) const;
};

// The older month-hero list without operating areas.
class MonthHero {
public:
    class TitleImage {
    public:
        struct TitleImageStruct {
            std::string Image;     // 0
            std::string Language;  // 1
        };

        TitleImage() = default;
        explicit TitleImage(const nlohmann::ordered_json& array);

        std::vector<TitleImageStruct> TitleImageStructs;  // 0
    };

    struct MonthHeroStruct {
        MonthHeroStruct() = default;
        explicit MonthHeroStruct(const nlohmann::ordered_json& object);

        std::string BgPath;                       // 0
        std::string HeroId;                       // 1
        int64_t StartTime = 0;                    // 2
        int64_t EndTime = 0;                      // 3
        std::shared_ptr<TitleImage> TitleImages;  // 4
        std::string HeroImage;                    // 5
    };

    MonthHero() = default;
    explicit MonthHero(const nlohmann::ordered_json& array);

    std::vector<MonthHeroStruct> MonthHeroData;  // 0
};

template <>
struct RecordLayout<AreaMonthHeroStruct::SummonExtraLoot> {
    using Fields = FieldList<Field<0, &AreaMonthHeroStruct::SummonExtraLoot::SummonTimes>,
                             Field<1, &AreaMonthHeroStruct::SummonExtraLoot::Loot>>;
};
template <>
struct RecordLayout<AreaMonthHeroStruct::AreaTitleImage::AreaTitleImageStruct> {
    using T = AreaMonthHeroStruct::AreaTitleImage::AreaTitleImageStruct;
    static constexpr RecordForm Form = RecordForm::Value;
    using Fields = FieldList<Field<0, &T::Image>, Field<1, &T::Language>>;
};
template <>
struct RecordLayout<AreaMonthHeroStruct::AreaTitleImage> {
    using Fields = FieldList<Field<0, &AreaMonthHeroStruct::AreaTitleImage::TitleImageStructs>>;
};
template <>
struct RecordLayout<AreaMonthHeroStruct::AreaMonthHeroesStruct> {
    using T = AreaMonthHeroStruct::AreaMonthHeroesStruct;
    static constexpr RecordForm Form = RecordForm::Value;
    using Fields = FieldList<Field<0, &T::BgPath>, Field<1, &T::HeroId>, Field<2, &T::StartTime>, Field<3, &T::EndTime>,
                             Field<4, &T::TitleImages>, Field<5, &T::HeroImage>, Field<6, &T::UpperLimit>,
                             Field<7, &T::ExtraLoot>, Field<8, &T::Rate>>;
};
template <>
struct RecordLayout<AreaMonthHeroStruct> {
    using Fields = FieldList<Field<0, &AreaMonthHeroStruct::OpAreaList>, Field<1, &AreaMonthHeroStruct::MonthHeroData>>;
};
template <>
struct RecordLayout<AreaMonthHero> {
    using Fields = FieldList<Field<0, &AreaMonthHero::AreaMonthHeroData>>;
};
template <>
struct RecordLayout<AreaElementalSummon> {
    using Fields =
        FieldList<Field<0, &AreaElementalSummon::OpAreaList>, Field<1, &AreaElementalSummon::ElementalSummonList>>;
};
template <>
struct RecordLayout<AreaElementalSummonArray> {
    using Fields = FieldList<Field<0, &AreaElementalSummonArray::AreaElementalSummonArrayData>>;
};
template <>
struct RecordLayout<MonthHero::TitleImage::TitleImageStruct> {
    using T = MonthHero::TitleImage::TitleImageStruct;
    static constexpr RecordForm Form = RecordForm::Value;
    using Fields = FieldList<Field<0, &T::Image>, Field<1, &T::Language>>;
};
template <>
struct RecordLayout<MonthHero::TitleImage> {
    using Fields = FieldList<Field<0, &MonthHero::TitleImage::TitleImageStructs>>;
};
template <>
struct RecordLayout<MonthHero::MonthHeroStruct> {
    using T = MonthHero::MonthHeroStruct;
    static constexpr RecordForm Form = RecordForm::Value;
    using Fields = FieldList<Field<0, &T::BgPath>, Field<1, &T::HeroId>, Field<2, &T::StartTime>, Field<3, &T::EndTime>,
                             Field<4, &T::TitleImages>, Field<5, &T::HeroImage>>;
};
template <>
struct RecordLayout<MonthHero> {
    using Fields = FieldList<Field<0, &MonthHero::MonthHeroData>>;
};

template <>
struct HandWrittenReader<ElementSummonTimeLimits> {
    using Formatter = ElementSummonTimeLimitsFormatter;
};
