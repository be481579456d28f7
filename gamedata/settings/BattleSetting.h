#pragma once
// The battle constants of the global settings record: damage formula coefficients per kind of attack, colour
// restraint, caps and floors of unit stats, speed-up, revive costs, buff cover orders, the board strategy
// switch and parameters, the power-ratio tables and the ids of the colour changes the unit views play.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/board/GdsBoardStrategy.h"
#include "gamedata/board/MinMaxIntsPair.h"
#include "gamedata/board/StrongWeakPair.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsSharedEnums.h"

class BattleSetting {
public:
    // Coefficients k1 to k4 in each K array; the damage formula reads entries 0 to 3.
    static constexpr int32_t KNumber = 4;

    BattleSetting() = default;
    // id names the settings record that holds this section in errors.
    explicit BattleSetting(const nlohmann::ordered_json& row, std::string_view id = "1");

    std::vector<double> BattleNormalAttack = std::vector<double>(KNumber);      // key 0
    std::vector<double> BattlePawn = std::vector<double>(KNumber);              // key 1
    std::vector<double> BattleSkill = std::vector<double>(KNumber);             // key 2
    std::vector<double> MonsterSkill = std::vector<double>(KNumber);            // key 3
    std::vector<double> DefenderSkill = std::vector<double>(KNumber);           // key 4
    OrderedMap<ElementEnum, std::shared_ptr<StrongWeakPair>> ColorCounter;      // key 5
    int32_t ComboMax = 0;                                                       // key 6
    OrderedMap<GdsEnumMonsterType, int32_t> EnemyWidths;                        // key 7
    std::shared_ptr<MinMaxIntsPair> RandomLimit;                                // key 8
    std::string HitByPawn;                                                      // key 9
    std::string HitByNormalAttack;                                              // key 10
    std::string HeroManaFull;                                                   // key 11
    std::string NoneBossDying;                                                  // key 12
    std::string BossDying;                                                      // key 13
    std::vector<std::pair<int32_t, int32_t>> PowerRatio;                        // key 14, ascending keys
    int32_t HeroAccuracyMinimum = 0;                                            // key 15
    OrderedMap<int32_t, bool> SpeedUpConfig;                                    // key 16
    int32_t SpeedUpRate = 0;                                                    // key 17
    std::vector<int32_t> PveReviveGemCosts;                                     // key 18
    int32_t ManaSpeedMaximum = 0;                                               // key 19
    OrderedMap<std::string, int32_t> BuffCoverTypeOrders;                       // key 20
    OrderedMap<GdsEnumManaObtainSpeed, int32_t> HeroMaxMana;                    // key 21
    int32_t HealthExtraMaximum = 0;                                             // key 22
    int32_t HealthMinimum = 0;                                                  // key 23
    int32_t NormalAttackMax = 0;                                                // key 24
    int32_t PawnAttackMax = 0;                                                  // key 25
    std::optional<OrderedMap<int32_t, bool>> BoardStrategyConfig;               // key 26, optional
    std::shared_ptr<GdsBoardStrategy> BoardStrategy;                            // key 27, optional
    std::optional<OrderedMap<int32_t, std::vector<int32_t>>> PowerRatioConfig;  // key 28, optional

    // The gem cost of the next revive, index being the revives already made; the last cost repeats.
    int32_t GetPveReviveGemCost(int32_t index) const;
    // The element whose number the text holds in decimal.
    static ElementEnum GetElementColorEnum(std::string_view text);
    // Entry i of list, for every i below its length, from member "k<i+1>" of the object under key.
    static void SetKNumbers(const nlohmann::ordered_json& row, std::string_view key, std::vector<double>& list);

    // The limits the battle relies on: K arrays of at least KNumber entries, at least one revive cost and
    // power-ratio thresholds in pairs. A record that breaks them fails to load.
    void Validate() const;
    void OnAfterDeserialize() { Validate(); }
};
