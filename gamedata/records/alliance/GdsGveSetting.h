#pragma once
// One co-op mode (table "GVE"): energy, purchase and reward rules, the alliance unlock thresholds, the time
// limit of its battles and its chapters of seasons.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsAbstractBase.h"

// One chapter of a co-op mode: the header and picture of its seasons in the map selection.
class GdsGveChapter {
public:
    GdsGveChapter() = default;
    // "display_name", "picture", and "gve_season_list" (required; an array or a text holding one).
    explicit GdsGveChapter(const nlohmann::ordered_json& object);

    std::string DisplayName;                // 0: text key
    std::string IconPath;                   // 1
    std::vector<std::string> GveSeasonIds;  // 2: in order
};

class GdsGveSetting : public GdsAbstractBase {
public:
    // Values of ActiveType.
    static constexpr std::string_view NormalType = "0";
    static constexpr std::string_view ActivityType = "1";

    GdsGveSetting() = default;
    // "daily_fights_price", "chapter", "unlock_cost" and "op_area" are required; the other keys default.
    explicit GdsGveSetting(const nlohmann::ordered_json& row);

    int32_t ProvinceRewardTimes = 0;                              // 3: claims allowed, the free first one included
    int32_t ChallengeRecovery = 0;                                // 4: seconds between two regenerations
    int32_t RecoveryValue = 0;                                    // 5: energy per regeneration
    int32_t MaxRecoveryTimes = 0;                                 // 6: energy purchases allowed
    int32_t DailyFightsRecoveryTimes = 0;                         // 7: shown in the purchase text
    int32_t BattleLife = 0;                                       // 8: seconds a co-op battle may last
    int32_t CountDown = 0;                                        // 9: the countdown shows from this many seconds left
    int32_t AlliancePower = 0;                                    // 10: historic member power that unlocks the mode
    int32_t AllianceTitanStar = 0;                                // 11: titan stars that unlock the mode
    int32_t InitEnergy = 0;                                       // 12: energy when the fight window opens
    std::string ExchangeShop;                                     // 13
    std::shared_ptr<Cost> ProvincePrice;                          // 14: each province-reward claim after the first
    std::vector<std::shared_ptr<Cost>> DailyFightsPrice;          // 15: by energy purchase, from 0
    std::vector<std::shared_ptr<::GdsGveChapter>> GdsGveChapter;  // 16
    std::vector<std::string> OpArea;                              // 17
    std::string ActiveType;                                       // 18

    // The price of the next energy purchase after times purchases; null (free) past the list.
    std::shared_ptr<Cost> GetEnergyPrice(int32_t times) const;
};

template <>
struct RecordLayout<GdsGveChapter> {
    using R = GdsGveChapter;
    using Fields = FieldList<Field<0, &R::DisplayName>, Field<1, &R::IconPath>, Field<2, &R::GveSeasonIds>>;
};

template <>
struct RecordLayout<GdsGveSetting> {
    using R = GdsGveSetting;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::ProvinceRewardTimes>, Field<4, &R::ChallengeRecovery>,
                             Field<5, &R::RecoveryValue>, Field<6, &R::MaxRecoveryTimes>,
                             Field<7, &R::DailyFightsRecoveryTimes>, Field<8, &R::BattleLife>, Field<9, &R::CountDown>,
                             Field<10, &R::AlliancePower>, Field<11, &R::AllianceTitanStar>, Field<12, &R::InitEnergy>,
                             Field<13, &R::ExchangeShop>, Field<14, &R::ProvincePrice>, Field<15, &R::DailyFightsPrice>,
                             Field<16, &R::GdsGveChapter>, Field<17, &R::OpArea>, Field<18, &R::ActiveType>>;
};
