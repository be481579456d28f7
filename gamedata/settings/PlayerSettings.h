#pragma once
// The player section of the global settings: experience and rewards per level, level attribute effects,
// energy recovery times, renaming cost, achievement labels and quick-use items.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/settings/BuffEffect.h"

// Achievement statistic key to the text key of its label.
class Achievement {
public:
    Achievement() = default;
    explicit Achievement(const nlohmann::ordered_json& object);

    OrderedMap<std::string, std::string> AchievementDictionary;  // 0
};

class Player {
public:
    Player() = default;
    explicit Player(const nlohmann::ordered_json& object);

    BuffEffectDict AttrPerLevel;                   // 0: effects that follow the player's level
    int32_t TitanEnergyRecDur = 0;                 // 1: seconds per titan energy
    std::shared_ptr<Cost> ChangeNameCost;          // 2
    std::vector<int32_t> ExpPerLevel;              // 3: entry l is the experience to rise from level l
    int32_t FreeSummonDur = 0;                     // 4
    int32_t ArenaEnergyRecDur = 0;                 // 5
    std::vector<std::shared_ptr<Yield>> RewardPerLevel;  // 6: entry l is granted on rising from level l
    int32_t WorldEnergyRecDur = 0;                 // 7
    std::shared_ptr<::Achievement> Achievement;    // 8
    int32_t ChallengeBattleEnergyRecDur = 0;       // 9
    int32_t PlayerMaxLevel = 0;                    // 10
    int32_t TrainTowerTicketRef = 0;               // 11: -1 turns the daily ticket reset off (JSON default)
    std::vector<std::string> QuickUseFoodItems;    // 12
    std::vector<std::string> QuickUseIronItems;    // 13
};

template <>
struct RecordLayout<Achievement> {
    using Fields = FieldList<Field<0, &Achievement::AchievementDictionary>>;
};

template <>
struct RecordLayout<Player> {
    using P = Player;
    using Fields =
        FieldList<Field<0, &P::AttrPerLevel>, Field<1, &P::TitanEnergyRecDur>, Field<2, &P::ChangeNameCost>,
                  Field<3, &P::ExpPerLevel>, Field<4, &P::FreeSummonDur>, Field<5, &P::ArenaEnergyRecDur>,
                  Field<6, &P::RewardPerLevel>, Field<7, &P::WorldEnergyRecDur>, Field<8, &P::Achievement>,
                  Field<9, &P::ChallengeBattleEnergyRecDur>, Field<10, &P::PlayerMaxLevel>,
                  Field<11, &P::TrainTowerTicketRef>, Field<12, &P::QuickUseFoodItems>,
                  Field<13, &P::QuickUseIronItems>>;
};
