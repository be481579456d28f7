#pragma once
// The availability tests that the growth and team commands share: a unit is available when the player holds
// it and it does not carry the pre mark.

#include <string_view>

class UserData;

class HeroCommonConditionChecker {
public:
    static bool HeroAvailable(const UserData& userData, std::string_view heroId);
    static bool TroopAvailable(const UserData& userData, std::string_view troopId);
};
