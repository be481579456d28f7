#include "ui/cards/HeroCardStarList.h"

#include <string>

#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsGrowStar.h"
#include "platform/engine/Log.h"

namespace HeroCard {

int32_t GrowStarCeiling(int32_t star, const char* caller) {
    const GdsGrowStar* rules = nullptr;
    if (GdsManager::IdGrowStarDictionary) GdsManager::IdGrowStarDictionary->TryGetValue(GdsGrowStar::RecordId, rules);
    if (rules) {
        const auto it = rules->AscentCeilingDictionary.find(static_cast<RealStarEnum>(star));
        if (it != rules->AscentCeilingDictionary.end()) return static_cast<int32_t>(it->second);
    }
    engine::Log::Error(std::string(caller) + ": no grow-star ceiling for heroes of " + std::to_string(star) + " stars");
    return star * 10;
}

}  // namespace HeroCard
