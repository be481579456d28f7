#pragma once
// The alliance mission: its settings (table "AllianceMissionSetting", record "1"), its chests (table
// "AllianceChest") and the ladders of chests (table "AllianceChestGroup").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsAllianceMissionSetting : public GdsAbstractBase {
public:
    GdsAllianceMissionSetting() = default;
    // "package_name", "newreward_display", "ranking_rewards" and "refresh_cost" are required.
    explicit GdsAllianceMissionSetting(const nlohmann::ordered_json& row);

    std::string GdsAllianceMissionSettingId;                    // 3: copy of the row id
    std::string DisplayName;                                    // 4
    std::shared_ptr<Cost> UnlockCost;                           // 5
    std::vector<std::string> PackageName;                       // 6: builds that offer the activity; empty: all
    std::string PopTemplate;                                    // 7
    int32_t PopupCd = 0;                                        // 8: least seconds between two forced pop-ups
    int32_t GetKeyCost = 0;                                     // 9: alliance score before the chest can be claimed
    std::vector<std::shared_ptr<RankReward>> NewRewardDisplay;  // 10
    int32_t RankingPositions = 0;                               // 11
    std::vector<std::shared_ptr<RankReward>> RankingRewards;    // 12
    bool BountyRefresh = false;                                 // 13: the task list may be refreshed
    std::vector<std::shared_ptr<Cost>> RefreshCost;             // 14: by refresh, from 0

    // The price of the next task refresh after times refreshes: the last price past the list's end, null
    // without prices.
    std::shared_ptr<Cost> GetRefreshCost(int32_t times) const;
};

class GdsAllianceChest : public GdsAbstractBase {
public:
    GdsAllianceChest() = default;
    // "use_yield" and "new_yield" are required.
    explicit GdsAllianceChest(const nlohmann::ordered_json& row);

    std::string GdsAllianceChestId;         // 3: copy of the row id
    std::string DisplayName;                // 4
    std::shared_ptr<YieldResult> UseYield;  // 5: shown for the current chest
    int32_t PointRequirement = 0;           // 6: mission points for this chest level
    std::string IconPath;                   // 7
    std::shared_ptr<YieldResult> NewYield;  // 8: shown in the ladder
};

class GdsAllianceChestGroup : public GdsAbstractBase {
public:
    GdsAllianceChestGroup() = default;
    // "chest_list" is required.
    explicit GdsAllianceChestGroup(const nlohmann::ordered_json& row);

    std::string GdsAllianceChestGroupId;  // 3: copy of the row id
    std::vector<std::string> ChestList;   // 4: chest ids from the lowest level up
};

template <>
struct RecordLayout<GdsAllianceMissionSetting> {
    using R = GdsAllianceMissionSetting;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::GdsAllianceMissionSettingId>, Field<4, &R::DisplayName>, Field<5, &R::UnlockCost>,
                  Field<6, &R::PackageName>, Field<7, &R::PopTemplate>, Field<8, &R::PopupCd>, Field<9, &R::GetKeyCost>,
                  Field<10, &R::NewRewardDisplay>, Field<11, &R::RankingPositions>, Field<12, &R::RankingRewards>,
                  Field<13, &R::BountyRefresh>, Field<14, &R::RefreshCost>>;
};

template <>
struct RecordLayout<GdsAllianceChest> {
    using R = GdsAllianceChest;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::GdsAllianceChestId>, Field<4, &R::DisplayName>, Field<5, &R::UseYield>,
                             Field<6, &R::PointRequirement>, Field<7, &R::IconPath>, Field<8, &R::NewYield>>;
};

template <>
struct RecordLayout<GdsAllianceChestGroup> {
    using R = GdsAllianceChestGroup;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::GdsAllianceChestGroupId>, Field<4, &R::ChestList>>;
};
