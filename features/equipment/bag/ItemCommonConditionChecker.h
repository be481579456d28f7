#pragma once
// The battle-item availability test of the commands that save a team: an item is available when the player
// holds a record of it, whatever its count.

#include <string_view>

class UserData;

class ItemCommonConditionChecker {
public:
    static bool ItemAvailable(UserData& userData, std::string_view itemId);
};
