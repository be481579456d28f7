#pragma once
// The availability tests that the growth and team commands share: a unit is available when the player holds
// it and it does not carry the pre mark. The two ascension tests expect a hero the player holds.

#include <string>
#include <string_view>
#include <vector>

class UserData;

class HeroCommonConditionChecker {
public:
    static bool HeroAvailable(const UserData& userData, std::string_view heroId);
    // Every id available; true for an empty list. Stops at the first id that is not.
    static bool HeroAvailable(const UserData& userData, const std::vector<std::string>& heroIds);
    static bool TroopAvailable(const UserData& userData, std::string_view troopId);
    static bool TroopAvailable(const UserData& userData, const std::vector<std::string>& troopIds);
    // The hero stands at the highest ascension of its design's star.
    static bool HeroIsMaxAscension(const UserData& userData, std::string_view heroId);
    // The hero's level has reached the highest level of its star at its current ascension.
    static bool HeroIsMaxLevelInCurrentAscensionLevel(const UserData& userData, std::string_view heroId);
};
