/*
 * Gives the player's countable resources fixed numbers and pairs each number with its text name.
 * The enum is the numeric side, and the EnumNames specialization is a compile-time table that code
 * working on enum names can search in either direction. The two have to change together, since
 * nothing here derives one from the other.
 */
#pragma once
// The player's countable resources. Attribute names map to them with their underscores removed, and cost
// result codes are 100 plus the number of the short resource.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "base/EnumNames.h"

// The numbers run from 0 to 39 without gaps, and they leave the program through the cost result
// codes: being short of Gem (3) gives 103, being short of Jade (6) gives 106. Renumbering an entry
// therefore changes the meaning of a code, so a new resource belongs at the end with the next free
// number.
enum class PlayerResourceEnum : int32_t {
    None = 0,
    Food = 1,
    Iron = 2,
    Gem = 3,
    Recruits = 4,
    WorldEnergy = 5,
    Jade = 6,
    MaxWorldEnergy = 7,
    TitanEnergy = 8,
    MaxTitanEnergy = 9,
    ArenaEnergy = 10,
    MaxArenaEnergy = 11,
    MaxMine = 12,
    MaxFarm = 13,
    MaxFoodStorage = 14,
    MaxIronStorage = 15,
    MaxForge = 16,
    MaxTrainingCamp = 17,
    MaxHouse = 18,
    MaxBarrack = 19,
    MaxFood = 20,
    MaxIron = 21,
    MaxRecruits = 22,
    Exp = 23,
    ToadCoin = 24,
    ChallengeBattleEnergy = 25,
    MaxChallengeBattleEnergy = 26,
    ExtraMaxHeroNum = 27,
    ExtraNormalTeam = 28,
    ExtraEquipmentNum = 29,
    TrainTowerTicket = 30,
    MaxTrainTowerTicket = 31,
    WorldBossEnergy = 32,
    GveEnergy = 33,
    GveActiveTimes = 34,
    GvgEnergy = 35,
    TournamentFightTimes = 36,
    MaxTournamentFightTimes = 37,
    RankArenaFightTimes = 38,
    KingdomOpenAge = 39,
};

// Explicit specialization of the primary template from base/EnumNames.h. It has to be visible
// before code uses EnumNames for this enum, which is why it sits beside the enum itself.
template <>
struct EnumNames<PlayerResourceEnum> {
    // The size 40 is written by hand and has to equal the number of enumerators. One row too many
    // does not compile, but one too few does: the last element is then value-initialized to None
    // with an empty name. The text matches the enumerator's spelling, so an attribute written
    // Max_Food reaches MaxFood once its underscore is gone.
    static constexpr std::array<std::pair<PlayerResourceEnum, std::string_view>, 40> Items{{
        {PlayerResourceEnum::None, "None"},
        {PlayerResourceEnum::Food, "Food"},
        {PlayerResourceEnum::Iron, "Iron"},
        {PlayerResourceEnum::Gem, "Gem"},
        {PlayerResourceEnum::Recruits, "Recruits"},
        {PlayerResourceEnum::WorldEnergy, "WorldEnergy"},
        {PlayerResourceEnum::Jade, "Jade"},
        {PlayerResourceEnum::MaxWorldEnergy, "MaxWorldEnergy"},
        {PlayerResourceEnum::TitanEnergy, "TitanEnergy"},
        {PlayerResourceEnum::MaxTitanEnergy, "MaxTitanEnergy"},
        {PlayerResourceEnum::ArenaEnergy, "ArenaEnergy"},
        {PlayerResourceEnum::MaxArenaEnergy, "MaxArenaEnergy"},
        {PlayerResourceEnum::MaxMine, "MaxMine"},
        {PlayerResourceEnum::MaxFarm, "MaxFarm"},
        {PlayerResourceEnum::MaxFoodStorage, "MaxFoodStorage"},
        {PlayerResourceEnum::MaxIronStorage, "MaxIronStorage"},
        {PlayerResourceEnum::MaxForge, "MaxForge"},
        {PlayerResourceEnum::MaxTrainingCamp, "MaxTrainingCamp"},
        {PlayerResourceEnum::MaxHouse, "MaxHouse"},
        {PlayerResourceEnum::MaxBarrack, "MaxBarrack"},
        {PlayerResourceEnum::MaxFood, "MaxFood"},
        {PlayerResourceEnum::MaxIron, "MaxIron"},
        {PlayerResourceEnum::MaxRecruits, "MaxRecruits"},
        {PlayerResourceEnum::Exp, "Exp"},
        {PlayerResourceEnum::ToadCoin, "ToadCoin"},
        {PlayerResourceEnum::ChallengeBattleEnergy, "ChallengeBattleEnergy"},
        {PlayerResourceEnum::MaxChallengeBattleEnergy, "MaxChallengeBattleEnergy"},
        {PlayerResourceEnum::ExtraMaxHeroNum, "ExtraMaxHeroNum"},
        {PlayerResourceEnum::ExtraNormalTeam, "ExtraNormalTeam"},
        {PlayerResourceEnum::ExtraEquipmentNum, "ExtraEquipmentNum"},
        {PlayerResourceEnum::TrainTowerTicket, "TrainTowerTicket"},
        {PlayerResourceEnum::MaxTrainTowerTicket, "MaxTrainTowerTicket"},
        {PlayerResourceEnum::WorldBossEnergy, "WorldBossEnergy"},
        {PlayerResourceEnum::GveEnergy, "GveEnergy"},
        {PlayerResourceEnum::GveActiveTimes, "GveActiveTimes"},
        {PlayerResourceEnum::GvgEnergy, "GvgEnergy"},
        {PlayerResourceEnum::TournamentFightTimes, "TournamentFightTimes"},
        {PlayerResourceEnum::MaxTournamentFightTimes, "MaxTournamentFightTimes"},
        {PlayerResourceEnum::RankArenaFightTimes, "RankArenaFightTimes"},
        {PlayerResourceEnum::KingdomOpenAge, "KingdomOpenAge"},
    }};
};
