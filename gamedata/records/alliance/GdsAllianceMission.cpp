/*
 * Builds the alliance mission records from JSON rows. The base constructor runs first and supplies
 * Id, which each record then copies into its own id member. Lists keep the order of the row, and
 * the refresh price lookup depends on that.
 */
#include "gamedata/records/alliance/GdsAllianceMission.h"

#include "gamedata/records/alliance/YieldResultEntries.h"
#include "gamedata/records/shop/LastRepeating.h"
#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRowKinds.h"

using Json = nlohmann::ordered_json;
using GdsRow::Int32;

GdsAllianceMissionSetting::GdsAllianceMissionSetting(const Json& row) : GdsAbstractBase(row) {
    GdsAllianceMissionSettingId = Id;
    DisplayName = GdsRow::Text(row, "display_name");
    // The Cost object is created in every case, so the pointer itself is not null after this
    // constructor.
    UnlockCost = std::make_shared<Cost>(GdsRow::Value(row, "unlock_cost"));
    PackageName = json_rows::TextEntries(row, "package_name");
    PopTemplate = GdsRow::Text(row, "popup_prefab");
    PopupCd = Int32(row, "popup_cd");
    GetKeyCost = Int32(row, "getkey_cost");
    NewRewardDisplay = json_rows::ObjectEntries<RankReward>(row, "newreward_display");
    RankingPositions = Int32(row, "ranking_positions");
    RankingRewards = json_rows::ObjectEntries<RankReward>(row, "ranking_rewards");
    BountyRefresh = GdsRow::Bool(row, "bounty_refresh");
    // The position in the list is the number of refreshes already made, so the entries must stay
    // in row order.
    for (const Json& price : json_rows::ReparsedArray(row, "refresh_cost"))
        RefreshCost.push_back(std::make_shared<Cost>(price));
}

std::shared_ptr<Cost> GdsAllianceMissionSetting::GetRefreshCost(int32_t times) const {
    // With three prices, times 0 gives the first, and times 2 and 5 both give the third.
    return LastRepeating(RefreshCost, times);
}

GdsAllianceChest::GdsAllianceChest(const Json& row) : GdsAbstractBase(row) {
    GdsAllianceChestId = Id;
    DisplayName = GdsRow::Text(row, "display_name");
    // Both yields are converted to item lists by the same helper; they differ only in the column
    // they come from.
    UseYield = reward_entries::ItemsOf(row, "use_yield");
    PointRequirement = Int32(row, "point_requirement");
    IconPath = GdsRow::Text(row, "icon_path");
    NewYield = reward_entries::ItemsOf(row, "new_yield");
}

GdsAllianceChestGroup::GdsAllianceChestGroup(const Json& row) : GdsAbstractBase(row) {
    GdsAllianceChestGroupId = Id;
    ChestList = json_rows::TextEntries(row, "chest_list");
}
