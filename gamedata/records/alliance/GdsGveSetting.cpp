/*
 * Reads one co-op mode from its JSON row and prices its energy purchases. Scalars are copied as
 * they stand except the claim count, which is raised by one, so a row value of 2 allows 3 claims.
 * Prices and chapters become shared objects in row order, and that order is what GetEnergyPrice
 * indexes.
 */
#include "gamedata/records/alliance/GdsGveSetting.h"

#include "base/Wrapping.h"
#include "gamedata/records/alliance/AllianceUnlockCost.h"
#include "gamedata/store/JsonRowKinds.h"

using Json = nlohmann::ordered_json;
using json_rows::Int32;
using json_rows::Text;

GdsGveChapter::GdsGveChapter(const Json& object) {
    json_rows::ObjectOf(object, "chapter");
    DisplayName = Text(object, "display_name");
    IconPath = Text(object, "picture");
    GveSeasonIds = json_rows::StringList(GdsAbstractBase::Require(object, "gve_season_list"));
}

GdsGveSetting::GdsGveSetting(const Json& row) : GdsAbstractBase(row) {
    // The row counts the paid claims; the free first claim is added.
    ProvinceRewardTimes = base::WrapAdd(Int32(row, "rewards_times"), 1);
    ChallengeRecovery = Int32(row, "get_duration");
    RecoveryValue = Int32(row, "get_time");
    MaxRecoveryTimes = Int32(row, "get_max");
    DailyFightsRecoveryTimes = Int32(row, "daily_fights_price_times");
    BattleLife = Int32(row, "battle_life");
    CountDown = Int32(row, "countdown");
    // One "unlock_cost" value fills both threshold fields, which are passed by reference.
    alliance_json::ReadUnlockThresholds(Require(row, "unlock_cost"), AlliancePower, AllianceTitanStar);
    InitEnergy = Int32(row, "challenge_times");
    ExchangeShop = Text(row, "exchange_shop");
    // The Cost object is created even without the key, so ProvincePrice is not null on a mode
    // built from a row.
    ProvincePrice = std::make_shared<Cost>(json_rows::ValueOrNull(row, "rewards_cost"));
    for (const auto& price : json_rows::ReparsedArray(row, "daily_fights_price"))
        DailyFightsPrice.push_back(std::make_shared<Cost>(price));
    for (const auto& chapter : json_rows::ReparsedArray(row, "chapter"))
        GdsGveChapter.push_back(std::make_shared<::GdsGveChapter>(chapter));
    OpArea = GetDataFromArray<std::string>(row, "op_area");
    ActiveType = Text(row, "active_type");
}

std::shared_ptr<Cost> GdsGveSetting::GetEnergyPrice(int32_t times) const {
    // With three prices, times 0 to 2 pick one and 3 gives null; a negative count gives null too.
    // The sign is tested before the cast to an unsigned index.
    if (times < 0 || static_cast<size_t>(times) >= DailyFightsPrice.size()) return nullptr;
    return DailyFightsPrice[static_cast<size_t>(times)];
}
