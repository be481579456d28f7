/*
 * Builds the exchange event and its entries from JSON rows, and finds which schedule window a time
 * falls in. Keys tested with contains are optional; without them the defaults from the header
 * stay.
 */
#include "gamedata/equipment/GdsEquipmentExchange.h"

#include "base/NumberParse.h"
#include "gamedata/store/JsonRows.h"

GdsEquipmentExchangeEvent::GdsEquipmentExchangeEvent(const GdsJsonRow& row) : GdsAbstractBase(row) {
    RequirementCost = json_rows::Record<Cost>(row, "requirement");
    if (row.contains("once_times")) OnceTimes = Require(row, "once_times").get<int32_t>();
    if (row.contains("refresh_duration")) RefreshDuration = Require(row, "refresh_duration").get<int64_t>();
    if (row.contains("schedule"))
        for (const auto& window : GetListFromData<GdsJsonRow>(Require(row, "schedule")))
            ScheduleTimeList.push_back(std::make_shared<ScheduleTime>(window));
}

bool GdsEquipmentExchangeEvent::InTimeLimits(int64_t time, int32_t& index) const {
    for (size_t i = 0; i < ScheduleTimeList.size(); ++i) {
        const auto& window = ScheduleTimeList[i];
        // With fights from 100 to 200 and from 300 to 400, a time of 200 matches nothing and 350
        // gives index 1.
        if (window && window->FightStartTime < time && time < window->FightEndTime) {
            index = static_cast<int32_t>(i);
            return true;
        }
    }
    // A miss writes 0, the same index as a hit in the first window, so callers must go by the
    // return value.
    index = 0;
    return false;
}

GdsEquipmentExchangeItem::GdsEquipmentExchangeItem(const GdsJsonRow& row) : GdsAbstractBase(row) {
    ExchangeCost = json_rows::Record<Cost>(row, "cost");
    if (row.contains("input_equipments")) InputEquipments = GetDataFromArray<std::string>(row, "input_equipments");
    if (row.contains("exchange_type"))
        ExchangeType = static_cast<EquipmentExchangeType>(ParseTextInt32(row, "exchange_type"));
    // The counts become integer keys and the values are parsed from text, so "0": "5" stores 5
    // under 0.
    if (row.contains("guarantee_times"))
        for (const auto& [count, times] : GetIntKeyDataFromObject<GdsJsonRow>(row, "guarantee_times"))
            GuaranteeTimes.emplace(count, base::ParseInt32(ReadText(times)));
}
