#pragma once
// Small value records of the campaign's design rows: a season's extra difficulty, a stage mode's star
// conditions, a stage's board-rule display and a province's star boxes. Each is built empty by the binary
// reader (gamedata/readers/StageValueLayouts.h) or from its JSON object.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsSharedEnums.h"

enum class GdsEnumStarCondition : int32_t { StageClear = 0, HeroDiedNum = 1, DeadTimes = 2, ReviveTimes = 3 };

// An extra difficulty mode of a season, confined to the season's provinces up to FurthestProvince.
struct ExtraDifficulty {
    GdsEnumStageMode Difficulty = GdsEnumStageMode::Easy;
    std::string PopupTemplate;
    std::string FurthestProvince;
    std::string MapTint;
    std::string PreviewTint;
    bool FullStarToLoot = false;
    std::shared_ptr<Yield> UnlockYield;
    std::shared_ptr<Cost> UnlockCost;

    ExtraDifficulty() = default;
    // Member by member: a key the object lacks leaves its member as it is.
    static std::shared_ptr<ExtraDifficulty> FromJson(const nlohmann::ordered_json& object);
};

// One star condition of a stage mode.
struct StarsConfig {
    GdsEnumStarCondition EnumStarCondition = GdsEnumStarCondition::StageClear;
    int32_t Variable = 0;
    std::string StarDesc;

    StarsConfig() = default;
    // Every key is required.
    explicit StarsConfig(const nlohmann::ordered_json& object);
};

// How a stage's board rule is introduced: a text key and the pawns shown with it.
struct PawnChangeRuleDisplay {
    std::string Description;
    std::vector<std::string> PawnDisplay;

    PawnChangeRuleDisplay() = default;
    // Both keys are required.
    explicit PawnChangeRuleDisplay(const nlohmann::ordered_json& object);
};

// One star box of a province: the stars needed and the reward.
struct StarReward {
    int32_t StarCount = 0;
    std::shared_ptr<Yield> StarRewardYield;

    StarReward() = default;
    // Member by member: "star_count" and "star_reward" (a reward array), each optional.
    static std::shared_ptr<StarReward> FromJson(const nlohmann::ordered_json& object);
};
