#pragma once
// A leaderboard (table "Leaderboard"): title, places shown, rewards by reward key, list background and the
// ranking kind that sorts it into one of the ranking screen's four lists.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/UnitRecordLayouts.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/units/KingdomRewards.h"

class GdsLeaderBoard : public GdsAbstractBase {
public:
    // RankType values; any other keeps the board out of the ranking lists.
    static constexpr int32_t KingdomPlayers = 0;
    static constexpr int32_t KingdomAlliances = 1;
    static constexpr int32_t AllPlayers = 2;
    static constexpr int32_t AllAlliances = 3;

    GdsLeaderBoard() = default;
    explicit GdsLeaderBoard(const nlohmann::ordered_json& row);

    std::string DisplayName;                        // 3
    int32_t MaxShowNum = 0;                         // 4
    std::shared_ptr<KingdomRewards> KingdomReward;  // 5: null when the row has no reward object
    std::string BgImage;                            // 6
    int32_t RankType = 0;                           // 7
};

template <>
struct RecordLayout<GdsLeaderBoard> {
    using R = GdsLeaderBoard;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::DisplayName>, Field<4, &R::MaxShowNum>, Field<5, &R::KingdomReward>,
                             Field<6, &R::BgImage>, Field<7, &R::RankType>>;
};
