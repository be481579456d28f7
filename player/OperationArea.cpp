/*
 * Looks up the player's kingdom record and tests its area against a list; a kingdom without a
 * record matches only the empty list.
 */
#include "player/OperationArea.h"

#include <algorithm>

#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsKingdom.h"
#include "player/UserData.h"

bool InOperationArea(const UserData& user, const std::vector<std::string>& areas) {
    if (areas.empty()) return true;
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, user.KingdomId);
    return kingdom && std::ranges::find(areas, kingdom->OpArea) != areas.end();
}
