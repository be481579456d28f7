/*
 * Reads a fund's reward steps from JSON and maps tracking kinds to their analytics parameter keys.
 * The two jobs share no state: the ladder is built once by its constructors, while the key lookup
 * is a static function.
 */
#include "gamedata/records/events/GdsPrizeSchedule.h"

#include "base/Exceptions.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;

GdsPrizeSchedule::PrizeStruct::PrizeStruct(const Json& object)
    : Progress(json_rows::Int32(object, "progress")),
      RewardYield(std::make_shared<Yield>(json_rows::ValueOrNull(object, "reward"))) {}

GdsPrizeSchedule::GdsPrizeSchedule(const Json& row) : GdsAbstractBase(row) {
    FundRewardId = json_rows::Text(row, "id");
    FundRewardName = json_rows::Text(row, "name");
    // Steps are kept in row order; nothing is sorted by progress here.
    for (const auto& step : Require(row, "prize")) PrizeStructsList.push_back(std::make_shared<PrizeStruct>(step));
}

std::string GdsTrackEvent::GetTrackTypeEnumToStr(TrackTypeEnum typeEnum) {
    switch (typeEnum) {
        case TrackTypeEnum::AfLevel:
            return "af_level";
        case TrackTypeEnum::AfPrice:
            return "af_price";
        case TrackTypeEnum::AfSku:
            return "af_sku";
        case TrackTypeEnum::AfCurrency:
            return "af_currency";
        case TrackTypeEnum::AfRevenue:
            return "af_revenue";
    }
    // The switch has no default, so a number cast to the enum without a matching member ends here,
    // as would a new member added without a case.
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values. (Parameter 'typeEnum')",
                                      "typeEnum");
}
