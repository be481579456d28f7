#pragma once
// The member names of the special team kinds, for the requests that send a kind by its name.

#include <array>
#include <string_view>
#include <utility>

#include "base/EnumNames.h"
#include "player/PlayerEnums.h"

template <>
struct EnumNames<GdsEnumSpecialTeamType> {
    static constexpr std::array<std::pair<GdsEnumSpecialTeamType, std::string_view>, 9> Items{
        {{GdsEnumSpecialTeamType::None, "None"},
         {GdsEnumSpecialTeamType::ChallengeEvent, "ChallengeEvent"},
         {GdsEnumSpecialTeamType::RankArena, "RankArena"},
         {GdsEnumSpecialTeamType::AllianceWar, "AllianceWar"},
         {GdsEnumSpecialTeamType::ChallengeBattle, "ChallengeBattle"},
         {GdsEnumSpecialTeamType::Gve, "Gve"},
         {GdsEnumSpecialTeamType::ToL, "ToL"},
         {GdsEnumSpecialTeamType::Tournament, "Tournament"},
         {GdsEnumSpecialTeamType::EventTower, "EventTower"}}};
};
