/*
 * Builds summon pools and accumulation boxes from JSON rows and answers what a pool offers at a
 * given time. GdsSummon's constructor reads the plain fields, then the lists of scheduled entries,
 * then three required parts. The queries take the time from the caller and search those lists in
 * row order, so where periods overlap, the earlier entry wins. The period tests themselves belong
 * to the entries.
 */
#include "gamedata/records/summon/GdsSummon.h"

#include "gamedata/rules/Cost.h"
#include "gamedata/store/JsonRowKinds.h"

using Json = nlohmann::ordered_json;
using json_rows::Int32;
using json_rows::Int64;
using json_rows::ObjectEntries;
using json_rows::Text;

SummonCosts::SummonCosts(const Json& array) {
    for (const auto& option : json_rows::Array(array)) {
        CostAndDependentDataList costs;
        // The option's list exists from its first cost on: an empty "cost_order" leaves it absent.
        for (const auto& entries : GdsAbstractBase::Require(option, "cost_order")) {
            if (!costs.CostList) costs.CostList.emplace();
            costs.CostList->push_back(std::make_shared<Cost>(entries));
        }
        // Added even when it has no costs, so that an option's index stays its position in the
        // JSON array.
        CostList.push_back(std::move(costs));
    }
}

SummonTimeLimits::SummonTimeLimits(const Json& array) {
    for (const auto& element : json_rows::Array(array)) {
        for (const auto& entry : json_rows::Array(element)) {
            // An entry ["be", [100, 200]] gives the window from 100 to 200. Entries with another
            // tag are passed over before their second element is read. Windows of all elements go
            // into one flat list, so an index does not tell which element a window came from.
            if (json_rows::Text(json_rows::At(entry, 0)) != "be") continue;
            const Json& window = json_rows::At(entry, 1);
            TimeLimits.emplace_back(json_rows::Int64(json_rows::At(window, 0)),
                                    json_rows::Int64(json_rows::At(window, 1)));
        }
    }
}

bool SummonTimeLimits::InTimeLimits(int64_t currentTime, int32_t& index) const {
    for (size_t i = 0; i < TimeLimits.size(); ++i) {
        const auto& [start, end] = TimeLimits[i];
        // With a window from 100 to 200, the times 101 and 199 are inside, 100 and 200 are not.
        if (start < currentTime && currentTime < end) {
            index = static_cast<int32_t>(i);
            return true;
        }
    }
    // Index 0 is also the first window, so only the return value tells a miss from a hit there.
    index = 0;
    return false;
}

SummonHeroOrTroopShows::SummonHeroOrTroopShows(const Json& object)
    : HeroOrTroopBaseId(Text(object, "base_id")), IsHero(Int32(object, "type") == 1) {}

SummonHeroOrTroopShow::SummonHeroOrTroopShow(const Json& array) {
    for (const auto& element : json_rows::Array(array))
        ShowStructs.push_back(std::make_shared<SummonHeroOrTroopShows>(element));
}

ScheduledGetMonthHero::ScheduledGetMonthHero(const Json& object)
    : StartTime(Int64(object, "start_time")),
      EndTime(Int64(object, "end_time")),
      GetMonthHero(json_rows::Bool(object, "get_month_hero")) {}

ScheduledPoolGuarantee::ScheduledPoolGuarantee(const Json& object)
    : StartTime(Int64(object, "start_time")), EndTime(Int64(object, "end_time")) {
    // The counters' JSON text read back as a dictionary of integers.
    Json counters = Json::parse(GdsAbstractBase::Require(object, "pool_guarantee").dump());
    for (const auto& [key, value] : json_rows::ObjectOf(counters, "pool_guarantee").items()) {
        if (PoolGuarantee.get(key))
            throw ArgumentException("An item with the same key has already been added. Key: " + key);
        PoolGuarantee.emplace(key, json_rows::Int32(value));
    }
}

bool ScheduledPoolGuarantee::ContainsPoolGuarantee(int64_t time, std::string_view key, int32_t& num) const {
    num = -1;
    if (!InTime(time)) return false;
    // The pointer keeps a stored 0 apart from a missing key: num is 0 both times, but only the
    // stored one returns true.
    if (const int32_t* value = PoolGuarantee.get(key)) {
        num = *value;
        return true;
    }
    num = 0;
    return false;
}

ScheduledSummonRatesDisplay::ScheduledSummonRatesDisplay(const Json& object)
    : StartTime(Int64(object, "start_time")),
      EndTime(Int64(object, "end_time")),
      RateDisplay(Text(object, "rate_display")) {}

GdsSummon::GdsSummon(const Json& row) : GdsAbstractBase(row) {
    OpenLevel = Int32(row, "open_level");
    PopupTimes = Int32(row, "popup_times");
    PopupCd = Int32(row, "popup_cd");
    Order = Int32(row, "order");
    ColorBg = Text(row, "color");
    DisplayName = Text(row, "display_name");
    RatesDisplay = Text(row, "rates_display");
    PopupTemplate = Text(row, "popup_prefab");
    AmBoxId = Text(row, "am_box");
    InSummonList = Int32(row, "in_summon_list");
    // For these three any number but 0 means on, while the two after them need exactly 1: a value
    // of 2 turns DailyDraw on and leaves IsNewProtected off.
    PreviewHero = Int32(row, "preview_hero") != 0;
    ShowCountDown = Int32(row, "show_countdown") != 0;
    DailyDraw = Int32(row, "daily_draw") != 0;
    IsNewProtected = Int32(row, "protected") == 1;
    PoolGuaranteeShow = Int32(row, "pool_guarantee_show") == 1;
    Description = ObjectEntries<ScheduledAdInfo>(row, "scheduled_desc");
    ScheduledRateDisplay = ObjectEntries<ScheduledSummonRatesDisplay>(row, "schedule_rate_display");
    SummonDisplaySetting = ObjectEntries<ScheduledSummonDisplaySetting>(row, "scheduled_summon_display_setting");
    // The leading :: is needed because inside GdsSummon the plain name means the member, not the
    // class.
    ScheduledGetMonthHero = ObjectEntries<::ScheduledGetMonthHero>(row, "schedule_get_month_hero");
    ScheduledPoolGuarantee = ObjectEntries<::ScheduledPoolGuarantee>(row, "schedule_pool_guarantee");
    PopupName = ObjectEntries<I18NImage>(row, "popup_name");
    OpAreaList = json_rows::TextEntries(row, "op_area");
    // These three keys are required, unlike the fields above. Once the constructor has finished,
    // the three pointers are never null.
    SummonCosts = std::make_shared<::SummonCosts>(Require(row, "costs"));
    SummonTimeLimits = std::make_shared<::SummonTimeLimits>(Require(row, "time_limits"));
    SummonHeroOrTroopShow = std::make_shared<::SummonHeroOrTroopShow>(Require(row, "pool_display"));
}

std::optional<std::string> GdsSummon::GetCurrentScheduleDesc(int64_t time) const {
    if (auto entry = ScheduledObject::Current(Description, time)) return entry->AdInfo;
    return std::nullopt;
}

const ::SummonDisplaySetting* GdsSummon::GetCurrentScheduleDisplaySetting(int64_t time) const {
    auto entry = ScheduledObject::Current(SummonDisplaySetting, time);
    // The caller gets a borrowed pointer and must not keep it beyond the life of the setting. It
    // is also null when the entry found has no setting of its own.
    return entry ? entry->DisplaySetting.get() : nullptr;
}

// An entry in force that forbids the month hero does not end the search; a later overlapping entry
// that allows it still gives true.
bool GdsSummon::CanGetMonthHero(int64_t time) const {
    for (const auto& entry : ScheduledGetMonthHero)
        if (entry && entry->CanGetMonthHero(time)) return true;
    return false;
}

bool GdsSummon::ContainsPoolGuarantee(int64_t time, std::string_view key, int32_t& num) const {
    num = -1;
    // Each entry asked overwrites num, also when it answers false. If the first is in force
    // without the key (0) and the second is out of its period (-1), the result is false with num
    // -1; in the opposite order num ends as 0.
    for (const auto& entry : ScheduledPoolGuarantee)
        if (entry && entry->ContainsPoolGuarantee(time, key, num)) return true;
    return false;
}

// Stops at the first entry in force whatever counters it holds, while ContainsPoolGuarantee looks
// on for the key, so with overlapping periods the two can answer from different entries.
const ::ScheduledPoolGuarantee* GdsSummon::GetCurrentSchedulePoolGuarantee(int64_t time) const {
    for (const auto& entry : ScheduledPoolGuarantee)
        if (entry && entry->InTime(time)) return entry.get();
    return nullptr;
}

std::optional<std::string> GdsSummon::GetRateDisplay(int64_t time) const {
    for (const auto& entry : ScheduledRateDisplay)
        if (entry && entry->InTime(time)) return entry->RateDisplay;
    // The pool's own RatesDisplay is not used as a fallback here; the caller sees that no entry is
    // in force.
    return std::nullopt;
}

GdsAmBox::GdsAmBox(const Json& row) : GdsAbstractBase(row) {
    AmBoxInfo = Text(row, "info");
    AmBoxName = Text(row, "name");
    ImagePath = Text(row, "image");
    MaxTimesPerCycle = Int32(row, "max_times_per_cycle");
    Times = Int32(row, "times");
    AnimationOpenedPath = Text(row, "animation_opened");
    // Keys are found by name, so this order is free. In the binary layout the position counts:
    // standby is 9 and opening is 10.
    AnimationOpeningPath = Text(row, "animation_opening");
    AnimationStandbyPath = Text(row, "animation_standby");
}
