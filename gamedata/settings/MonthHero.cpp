/*
 * Parses the month heroes, their extra-loot tiers and the elemental pool settings from nested JSON
 * arrays, and answers questions about time and progress on them. The templates at the top hold the
 * parsing that the area-based and the older month-hero kinds share. A typical path picks the hero
 * for an area and time, then finds the tier for a summon count, then asks that tier for its reward
 * range. All lookups are linear and the first match wins, so the order of the data matters.
 */
#include "gamedata/settings/MonthHero.h"

#include <algorithm>
#include <limits>

#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/JsonRowKinds.h"

namespace {

using Json = nlohmann::ordered_json;
using B = GdsAbstractBase;

// Builds the elements in place from their explicit JSON constructors and stores them by value;
// EachShared does the same for records held by pointer.
template <class T>
std::vector<T> EachObject(const Json& array) {
    std::vector<T> list;
    for (const auto& element : B::GetListFromData<Json>(array)) list.emplace_back(element);
    return list;
}

template <class T>
std::vector<std::shared_ptr<T>> EachShared(const Json& array) {
    std::vector<std::shared_ptr<T>> list;
    for (const auto& element : B::GetListFromData<Json>(array)) list.push_back(std::make_shared<T>(element));
    return list;
}

// The members both month-hero kinds read: banner, hero id at [0][2][1][0] of the yield list, the period at
// [0][1][0] and [0][1][1] of "duration", and the hero artwork.
template <class T>
void ReadMonthHeroBase(T& hero, const Json& object) {
    hero.BgPath = B::GetText(object, "bg");
    // For a yield list such as [["a", 1, ["b", ["h1", 5]]]] this reads "h1". at() throws when an
    // array is too short, so a differently shaped list stops the load instead of giving a wrong
    // id.
    hero.HeroId = B::ReadText(B::Require(object, "hero").at(0).at(2).at(1).at(0));
    // With [["a", [100, 200]]] the period is 100 to 200.
    const Json& period = B::Require(object, "duration").at(0).at(1);
    hero.StartTime = period.at(0).get<int64_t>();
    hero.EndTime = period.at(1).get<int64_t>();
    hero.HeroImage = B::GetText(object, "hero_image");
}

template <class Image>
std::vector<Image> TitleImages(const Json& array) {
    std::vector<Image> images;
    // Image is filled by position, so any type used here must declare the image first and the
    // language second.
    for (const auto& element : B::GetListFromData<Json>(array))
        images.push_back(Image{B::GetText(element, "image"), B::GetText(element, "language")});
    return images;
}

// The area must match exactly; an empty list serves no area.
bool Serves(const std::vector<std::string>& areas, std::string_view opArea) {
    return std::find(areas.begin(), areas.end(), opArea) != areas.end();
}

}  // namespace

AreaMonthHeroStruct::SummonExtraLoot::SummonExtraLoot(const Json& object) {
    json_rows::ObjectOf(object, "extra_loot");
    SummonTimes = B::Require(object, "summon_times").get<int32_t>();
    Loot = EachShared<YieldWithWeight>(B::Require(object, "loot"));
}

std::shared_ptr<YieldItem> AreaMonthHeroStruct::SummonExtraLoot::GetYieldItemAndMinMaxNum(int32_t& min,
                                                                                          int32_t& max) const {
    // The bounds start reversed so that the first amount replaces both. Amounts 5, 20, 20, 10 give
    // min 5, max 20 and a copy of the second entry's item, because the strict comparison keeps the
    // first of equal maxima. If every entry is skipped as null, the bounds stay reversed and the
    // result is null.
    min = std::numeric_limits<int32_t>::max();
    max = std::numeric_limits<int32_t>::min();
    std::shared_ptr<YieldItem> result;
    for (const auto& entry : Loot) {
        if (!entry || !entry->Item) continue;
        int64_t amount = entry->Item->GetValue(nullptr);
        if (amount > max) {
            max = static_cast<int32_t>(amount);
            result = entry->Item->Copy();
        }
        // Deliberately not an else branch: the first amount has to set both bounds.
        if (amount < min) min = static_cast<int32_t>(amount);
    }
    return result;
}

AreaMonthHeroStruct::AreaTitleImage::AreaTitleImage(const Json& array)
    : TitleImageStructs(TitleImages<AreaTitleImageStruct>(array)) {}

AreaMonthHeroStruct::AreaMonthHeroesStruct::AreaMonthHeroesStruct(const Json& object) {
    ReadMonthHeroBase(*this, object);
    TitleImages = std::make_shared<AreaTitleImage>(B::Require(object, "title_image"));
    Rate = B::Require(object, "rate").get<int32_t>();
    UpperLimit = B::Require(object, "upper_limit").get<int32_t>();
    ExtraLoot = EachShared<SummonExtraLoot>(B::Require(object, "extra_loot"));
}

// With tiers at 10, 30 and 50, a count of 9 gives the first tier and previous 0, 10 gives the
// second tier and previous 10, and 50 gives null with previous 30. Tiers must ascend, as the first
// one above the count is taken. The returned pointer is owned by ExtraLoot, so the caller must not
// delete it or keep it beyond the tier's life.
const AreaMonthHeroStruct::SummonExtraLoot* AreaMonthHeroStruct::AreaMonthHeroesStruct::GetSummonExtraLootBySummonNum(
    int32_t summonNum, int32_t& previous) const {
    previous = 0;
    for (size_t i = 0; i < ExtraLoot.size(); ++i) {
        previous = i == 0 || !ExtraLoot[i - 1] ? 0 : ExtraLoot[i - 1]->SummonTimes;
        if (ExtraLoot[i] && summonNum < ExtraLoot[i]->SummonTimes) return ExtraLoot[i].get();
    }
    return nullptr;
}

AreaMonthHeroStruct::AreaMonthHeroStruct(const Json& object)
    : OpAreaList(json_rows::TextEntries(object, "op_area")),
      MonthHeroData(EachObject<AreaMonthHeroesStruct>(B::Require(object, "month_heroes"))) {}

AreaMonthHero::AreaMonthHero(const Json& array) : AreaMonthHeroData(EachShared<AreaMonthHeroStruct>(array)) {}

// Several entries may serve the same area: when none of one entry's periods fits, the search goes
// on to the next. The result is a copy, but its title images and loot tiers are still shared with
// the stored record.
std::optional<AreaMonthHeroStruct::AreaMonthHeroesStruct> AreaMonthHero::GetMonthHeroData(std::string_view opArea,
                                                                                          int64_t time) const {
    for (const auto& entry : AreaMonthHeroData) {
        if (!entry || !Serves(entry->OpAreaList, opArea)) continue;
        for (const auto& hero : entry->MonthHeroData)
            if (hero.StartTime <= time && time <= hero.EndTime) return hero;
    }
    return std::nullopt;
}

AreaElementalSummon::AreaElementalSummon(const Json& object)
    : OpAreaList(json_rows::TextEntries(object, "op_area")),
      ElementalSummonList(json_rows::TextEntries(object, "elemental_summons")) {}

AreaElementalSummonArray::AreaElementalSummonArray(const Json& array)
    : AreaElementalSummonArrayData(EachShared<AreaElementalSummon>(array)) {}

ElementSummonTimeLimits::ElementSummonTimeLimits(const Json& array) {
    // Windows from all inner arrays go into one flat list, so a window's index counts "be" entries
    // across the whole array, not its place in an inner one.
    for (const auto& inner : B::GetListFromData<Json>(array)) {
        for (const auto& entry : B::GetListFromData<Json>(inner)) {
            // The type is tested first because get<std::string> throws on a tag that is not text.
            if (entry.at(0).is_string() && entry.at(0).get<std::string>() == "be")
                _timeLimits.emplace_back(entry.at(1).at(0).get<int64_t>(), entry.at(1).at(1).get<int64_t>());
        }
    }
}

// For a window of 100 to 200, the times 101 and 199 are inside, 100 and 200 are not.
bool ElementSummonTimeLimits::InTimeLimits(int64_t currentTime, int32_t& index) const {
    for (size_t i = 0; i < _timeLimits.size(); ++i) {
        if (_timeLimits[i].first < currentTime && currentTime < _timeLimits[i].second) {
            index = static_cast<int32_t>(i);
            return true;
        }
    }
    // 0 is also the index of the first window, so callers must check the return value before using
    // it.
    index = 0;
    return false;
}

MonthHero::TitleImage::TitleImage(const Json& array) : TitleImageStructs(TitleImages<TitleImageStruct>(array)) {}

// Reads just the shared members and the title images; this kind has no rate, upper limit or extra
// loot.
MonthHero::MonthHeroStruct::MonthHeroStruct(const Json& object) {
    ReadMonthHeroBase(*this, object);
    TitleImages = std::make_shared<TitleImage>(B::Require(object, "title_image"));
}

MonthHero::MonthHero(const Json& array) : MonthHeroData(EachObject<MonthHeroStruct>(array)) {}
