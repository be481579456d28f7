/*
 * Reads the grow-star record to answer whether star growth is open to a player and which value
 * follows another.
 */
#include "features/hero_growth/commands/GrowStarRules.h"

#include <algorithm>
#include <iterator>

#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsGrowStar.h"
#include "player/UserData.h"

bool GrowStarRules::Unlocked(const UserData& user) {
    const GdsGrowStar* growStar = OptionalRecord(GdsManager::IdGrowStarDictionary, GdsGrowStar::RecordId);
    // An empty cost list or a null first entry also keeps the feature closed.
    if (!growStar || growStar->UnlockCost.empty() || !growStar->UnlockCost.front()) return false;
    return user.Level >= growStar->UnlockCost.front()->MinPlayerLevel;
}

// In a progression 1, 2, 3, the value 2 would give 3, while 3 and 7 would both give 0.
int32_t GrowStarRules::Successor(int32_t growStar) {
    // The progression is fixed by the record's constructor, so a default record gives it.
    static const GdsGrowStar rules;
    const auto& process = rules.GrowStarProcess;
    auto at = std::ranges::find(process, growStar);
    if (at == process.end() || std::next(at) == process.end()) return 0;
    return *std::next(at);
}
