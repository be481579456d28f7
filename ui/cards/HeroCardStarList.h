#pragma once
// One star slot of a hero card: the slot node and the lit star inside it. It is the same pair as the star slot
// of the team-slot card, so the two names share one record. Also the grow-star ceiling both cards read.

#include <cstdint>

#include "ui/cards/CommonStar.h"

namespace HeroCard {

using StarList = Common::Stars;

// The grow-star ceiling of a hero of that star (a grow-star code such as 60). A missing rules record or entry
// is a design-data fault: it is logged under the caller's name and the hero's own stars are its ceiling.
int32_t GrowStarCeiling(int32_t star, const char* caller);

}  // namespace HeroCard
