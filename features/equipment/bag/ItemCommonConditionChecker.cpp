/*
 * Reduces availability to one lookup: a null record means not available.
 */
#include "features/equipment/bag/ItemCommonConditionChecker.h"

#include "player/UserData.h"

bool ItemCommonConditionChecker::ItemAvailable(UserData& userData, std::string_view itemId) {
    return userData.GetItemByItemId(itemId) != nullptr;
}
