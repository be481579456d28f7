/*
 * Fills the two records from their JSON rows, after the base constructor has read the shared keys.
 * For the lists and the displayed rewards, a missing key and an explicit null mean the same: the
 * field stays unset.
 */
#include "gamedata/records/shop/GdsAccrueReward.h"

#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRowKinds.h"

using Json = nlohmann::ordered_json;
using GdsRow::Int32;
using GdsRow::Int64;

GdsAccrueReward::GdsAccrueReward(const Json& row) : GdsAbstractBase(row) {
    if (const Json* points = GdsRow::Find(row, "gem_point_count"); points && !points->is_null())
        GemPointCountList = json_rows::Int32List(*points);
    if (const Json* skus = GdsRow::Find(row, "sku"); skus && !skus->is_null()) SkuList = json_rows::StringList(*skus);
    // Unlike the lists above, the schedule is mandatory: a missing "event_time" fails the row.
    TimeSchedule = std::make_shared<ScheduleTime>(json_rows::ObjectOf(Require(row, "event_time"), "event_time"));
    EventDrawId = GdsRow::OptionalText(row, "event_draw");
}

GdsAdViewSetting::GdsAdViewSetting(const Json& row) : GdsAbstractBase(row) {
    ABGroup = GdsRow::Text(row, "ab_group");
    AdType = static_cast<AdViewTypeEnum>(Int32(row, "ad_type"));
    AdWatchTimesPurDay = Int32(row, "times");
    LootBoxId = GdsRow::OptionalText(row, "ad_reward");
    IntervalBetweenAds = Int64(row, "intervals", -1);
    ResourcesRatio = Int32(row, "resource_multiple");
    WorldEnergyTrigger = Int32(row, "world_energy_trigger");
    BoxRewardActive = GdsRow::Bool(row, "apply_box");
    BoxRewardRequiredCount = Int32(row, "box_times", -1);
    if (const Json* rewards = GdsRow::Find(row, "display_reward"); rewards && !rewards->is_null())
        DisplayRewards = std::make_shared<Yield>(*rewards);
    // The member CycleType hides the enum of the same name inside this class, so the type needs
    // the leading "::".
    CycleType = static_cast<::CycleType>(Int32(row, "cycle_type"));
    IsShuffling = GdsRow::Bool(row, "is_shuffling");
}
