#pragma once
// Static checks over the player state that hero and troop growth, cards and the consumable-hero query share:
// level caps, team membership, the experience of consumed units and the breakthrough steps.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/records/RecordMaps.h"

class GdsHero;
class GdsTroop;
class TeamData;
class UserData;

class HeroHelper {
public:
    static bool IsHeroMaxLevel(const HeroData& heroData, const GdsHero& gdsHero);
    static bool IsHeroInSpecificTeam(const Dict<TeamData>& teams, std::string_view id);
    // The special kinds in order; a kind the player state lacks holds no team.
    static bool IsHeroInSpecialTeams(const UserData& userData, std::string_view id);
    // A normal, arena or special team.
    static bool IsHeroInTeam(const UserData& userData, std::string_view id);
    // The experience the target gains from consuming the list, summed in single precision, halves to even.
    static int32_t GetTotalExp(const HeroData& targetHeroData, const std::vector<std::shared_ptr<HeroData>>& list);
    static bool HeroCanBreakThrough(UserData& userData, std::string_view id);
    // The next grow-star step; only 3- to 5-star designs may be asked, any other star is out of range.
    static bool HeroCanNewBreakThrough(UserData& userData, std::string_view id);
};

class TroopHelper {
public:
    static bool IsTroopMaxLevel(const TroopData& troopData, const GdsTroop& gdsTroop);
    static bool IsTroopInSpecificTeam(const Dict<TeamData>& teams, std::string_view id);
    static bool IsTroopInSpecialTeams(const UserData& userData, std::string_view id);
    static bool IsTroopInTeam(const UserData& userData, std::string_view id);
    // The first argument is not read.
    static int32_t GetTotalExp(const TroopData* troopData, const std::vector<std::shared_ptr<TroopData>>& list);
};
