#pragma once
// One star slot of a hero card: the slot node and the lit star inside it. It is the same pair as the star slot
// of the team-slot card, so the two names share one record. Also the grow-star ceiling both cards read.

#include <cstdint>
#include <string>

#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsGrowStar.h"
#include "platform/engine/Log.h"
#include "ui/cards/CommonStar.h"

namespace HeroCard {

using StarList = Common::Stars;

// The grow-star ceiling of a hero of that star (a grow-star code such as 60). A missing rules record or entry
// is a design-data fault: it is logged under the caller's name and the hero's own stars are its ceiling.
inline int32_t GrowStarCeiling(int32_t star, const char* caller) {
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
