#pragma once
// A rank of the ranked arena (table "ArenaRank"): its name, score range and icon. A RankScoreMax of -1
// marks the open top rank.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/store/GdsAbstractBase.h"

// Arena tiers, best first; there is no value 0.
enum class GdsEnumArenaRanking : int32_t {
    King = 1,
    Master = 2,
    Diamond = 3,
    Platinum = 4,
    Gold = 5,
    Silver = 6,
    Copper = 7,
};

class GdsArenaRank : public GdsAbstractBase {
public:
    static constexpr int32_t OpenTopScore = -1;

    GdsArenaRank() = default;
    // "rank_enum" fills both Rank and RankEnum.
    explicit GdsArenaRank(const nlohmann::ordered_json& row);

    std::string DisplayName;         // 3
    int32_t RankScoreMin = 0;        // 4
    int32_t RankScoreMax = 0;        // 5: -1 for the open top rank
    std::string RankIcon;            // 6
    int32_t Rank = 0;                // 7: a GdsEnumArenaRanking number
    GdsEnumArenaRanking RankEnum{};  // not stored; set by the JSON row only

    bool IsOpenTopRank() const { return RankScoreMax == OpenTopScore; }
};

template <>
struct RecordLayout<GdsArenaRank> {
    using R = GdsArenaRank;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::DisplayName>, Field<4, &R::RankScoreMin>, Field<5, &R::RankScoreMax>,
                             Field<6, &R::RankIcon>, Field<7, &R::Rank>>;
};
