#pragma once
// A co-op season (table "GVESeason"): one map of provinces with its score rewards, its story texts and the
// season that opens it; and a co-op province (table "GVEProvince"): its stages in display order and the stage
// sets whose kills open it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

// Values of GdsGveSeason::GveType.
struct GveTypeValue {
    static constexpr std::string_view Normal = "0";
    static constexpr std::string_view Activity = "1";
};

// A score reward of a season: the alliance score that earns it.
class GveSeasonReward {
public:
    GveSeasonReward() = default;
    // "rank", "rewards".
    explicit GveSeasonReward(const nlohmann::ordered_json& object);

    int32_t Rank = 0;                // 0
    std::shared_ptr<Yield> Rewards;  // 1
};

class GdsGveSeason : public GdsAbstractBase {
public:
    GdsGveSeason() = default;
    // "rewards" and "gve_provinces" are required (arrays, or texts holding them).
    explicit GdsGveSeason(const nlohmann::ordered_json& row);

    std::string GveType;                                    // 3: "0" normal mode, anything else activity mode
    std::string GveSeasonUnlock;                            // 4: season whose map status opens this one; empty: open
    std::string DisplayName;                                // 5
    std::string StartDrama;                                 // 6
    std::string EndDrama;                                   // 7
    std::string DisplayStory;                               // 8
    int32_t MaxScore = 0;                                   // 9: highest Rank of Rewards, at least 0
    int32_t Order = 0;                                      // 10
    std::vector<std::shared_ptr<GveSeasonReward>> Rewards;  // 11: rising thresholds
    std::vector<std::string> GveProvinces;                  // 12: province ids in order

    // The chapter of this season's mode (normalGveId for GveType "0", else activityGveId) that lists the
    // season; kept once found, so later calls return it whatever ids they pass. Null when no chapter lists it.
    // A mode id missing from "GVE" is the table's not-found error.
    const GdsGveChapter* GetGveChapter(std::string_view normalGveId, std::string_view activityGveId) const;
    // The picture of that chapter; none without a chapter.
    std::optional<std::string> GetSeasonPath(std::string_view normalGveId, std::string_view activityGveId) const;
    // The first province of GveProvinces whose stages hold stageId; none when no province does.
    std::optional<std::string> GetGveStageForProvince(std::string_view stageId) const;

private:
    mutable std::shared_ptr<GdsGveChapter> _chapter;  // not stored
};

// One set of stages that must all be killed.
class UnlockStageId {
public:
    UnlockStageId() = default;
    // An array of stage ids.
    explicit UnlockStageId(const nlohmann::ordered_json& array);

    std::vector<std::string> StageIds;  // 0
};

class GdsGveProvince : public GdsAbstractBase {
public:
    GdsGveProvince() = default;
    // "gve_stages" and "province_cost" are required.
    explicit GdsGveProvince(const nlohmann::ordered_json& row);

    bool IsFinalProvince = false;                                // 3: holds the final reward
    std::string RewardDesc;                                      // 4
    std::shared_ptr<Yield> Rewards;                              // 5
    std::vector<std::string> GveStages;                          // 6: display order
    std::vector<std::shared_ptr<UnlockStageId>> UnlockStageIds;  // 7: any one set opens it; empty: open
};

template <>
struct RecordLayout<GveSeasonReward> {
    using Fields = FieldList<Field<0, &GveSeasonReward::Rank>, Field<1, &GveSeasonReward::Rewards>>;
};

template <>
struct RecordLayout<GdsGveSeason> {
    using R = GdsGveSeason;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::GveType>, Field<4, &R::GveSeasonUnlock>, Field<5, &R::DisplayName>,
                  Field<6, &R::StartDrama>, Field<7, &R::EndDrama>, Field<8, &R::DisplayStory>, Field<9, &R::MaxScore>,
                  Field<10, &R::Order>, Field<11, &R::Rewards>, Field<12, &R::GveProvinces>>;
};

template <>
struct RecordLayout<UnlockStageId> {
    using Fields = FieldList<Field<0, &UnlockStageId::StageIds>>;
};

template <>
struct RecordLayout<GdsGveProvince> {
    using R = GdsGveProvince;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::IsFinalProvince>, Field<4, &R::RewardDesc>, Field<5, &R::Rewards>,
                             Field<6, &R::GveStages>, Field<7, &R::UnlockStageIds>>;
};
