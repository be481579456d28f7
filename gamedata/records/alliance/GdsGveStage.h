#pragma once
// A co-op stage (table "GVEStage"): the challenge battle it is fought on, the alliance score that opens it,
// its kind and its name.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/store/GdsAbstractBase.h"

// Batman: an ordinary stage, named by its position in the province.
enum class GveStageType : int32_t { Batman = 0, Gate = 1, Boss = 2 };

class GdsGveStage : public GdsAbstractBase {
public:
    GdsGveStage() = default;
    // Every key is required.
    explicit GdsGveStage(const nlohmann::ordered_json& row);

    std::string DisplayName;                        // 3: text key; for Batman stages a format with the stage's position
    std::string ChallengeBattleId;                  // 4: id of table "ChallengeBattle"
    int32_t StageUnlockScore = 0;                   // 5
    int32_t TeamPower = 0;                          // 6
    GveStageType StageType = GveStageType::Batman;  // 7

    // The localised name; a Batman stage's text is formatted with its 1-based position in the stages of
    // province provinceId (0 when that province does not list it). A province missing from "GVEProvince" is the
    // table's not-found error.
    std::string GetStageName(std::string_view provinceId) const;
};

template <>
struct RecordLayout<GdsGveStage> {
    using R = GdsGveStage;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::DisplayName>, Field<4, &R::ChallengeBattleId>, Field<5, &R::StageUnlockScore>,
                             Field<6, &R::TeamPower>, Field<7, &R::StageType>>;
};
