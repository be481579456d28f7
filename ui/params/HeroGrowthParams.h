#pragma once
// The hero growth screens' parameters: the decompose confirmation and the level-up or ascension result.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/params/ParamRecord.h"

class Cost;

// A hero's values before and after one growth step (level-up, ascension or breakthrough); a field the step
// does not set stays 0 or empty.
struct HeroLevelUpOrAscendParam {
    std::string HeroId;
    int32_t StartLevel = 0;
    int32_t EndLevel = 0;
    int32_t StartExp = 0;
    int32_t EndExp = 0;
    int32_t ChangeExp = 0;
    int32_t StartAscensionLevel = 0;
    int32_t EndAscensionLevel = 0;
    int32_t StartSkillLevel = 0;
    int32_t EndSkillLevel = 0;
    int32_t StartAttack = 0;
    int32_t EndAttack = 0;
    int32_t StartDefence = 0;
    int32_t EndDefence = 0;
    int32_t StartHealth = 0;
    int32_t EndHealth = 0;
    int32_t GrowStar = 0;
    // Base ids of the consumed heroes, in the order consumed.
    std::vector<std::string> CostHeroIdList;
};

// The growth step a result screen shows.
enum class ViewType : int32_t { HeroLevelUp = 1, HeroAscend = 2, TroopLevelUp = 3, HeroBreakThrough = 4 };

// A troop's level and experience before one level-up and the troops it consumed; the end values come with the
// reply's troop record.
struct TroopLevelUpParam {
    std::string LevelUpTroopId;
    int32_t StartLevel = 0;
    int32_t EndLevel = 0;
    int32_t StartExp = 0;
    int32_t ChangeLevel = 0;
    int32_t ChangeExp = 0;
    // Base ids of the consumed troops, in the order consumed.
    std::vector<std::string> CostTroopIdList;
};

// What the troop level-up result screen opens with: the step, the troop and the troops it consumes.
struct TroopLevelUpResultViewParam : ParamRecord {
    TroopLevelUpResultViewParam(::ViewType viewType, std::string heroId, std::vector<std::string> expHeroIdList,
                                std::shared_ptr<::Cost> costAndDependentData)
        : ViewType(viewType),
          HeroId(std::move(heroId)),
          ExpHeroIdList(std::move(expHeroIdList)),
          CostAndDependentData(std::move(costAndDependentData)) {}
    ::ViewType ViewType;
    std::string HeroId;
    std::vector<std::string> ExpHeroIdList;
    std::shared_ptr<::Cost> CostAndDependentData;
};

enum class DecomposeType : int32_t { Hero = 0, Equipment = 1 };

struct SingleHeroDecomposePopupViewIps : ParamRecord {
    ::DecomposeType DecomposeType = ::DecomposeType::Hero;
    std::vector<std::string> Ids;
    // Called when the player confirms.
    std::function<void()> ConfirmEvent;
};

struct HeroLevelUpResultViewParam : ParamRecord {
    ::ViewType ViewType = ::ViewType::HeroLevelUp;
    // The growing hero's instance id.
    std::string HeroId;
    // The heroes a level-up consumes.
    std::optional<std::vector<std::string>> ExpHeroIdList;
    // What an ascension or a breakthrough consumes.
    std::shared_ptr<::Cost> Cost;
    // The heroes the detail page browses when it reopens after an ascension.
    std::optional<std::vector<std::string>> ReturnList;
    // The step's before/after record when it is already known.
    std::shared_ptr<HeroLevelUpOrAscendParam> Param;
};
