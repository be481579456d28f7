#pragma once
// One star slot of a hero card: the slot node and the lit star inside it. It is the same pair as the star slot
// of the team-slot card, so the two names share one record. Also the grow-star ceiling both cards read.

#include <cstdint>
#include <vector>

#include "ui/cards/CommonStar.h"

class GdsHero;

namespace HeroCard {

using StarList = Common::Stars;

// The grow-star ceiling of a hero of that star (a grow-star code such as 60). A missing rules record or entry
// is a design-data fault: it is logged under the caller's name and the hero's own stars are its ceiling.
int32_t GrowStarCeiling(int32_t star, const char* caller);

// The star slots of a team card: below three stars and for heroes that are not ordinary, the record's own
// stars framed and lit; an ordinary hero from three stars frames the stars it can reach (its ceiling / 10) and
// lights the ones it has grown (growStar / 10). Slot i of `stars` and of `spStars` (where it has one) alike.
void ShowTeamCardStars(const GdsHero& hero, int32_t growStar, const std::vector<StarList>& stars,
                       const std::vector<StarList>& spStars, const char* caller);

}  // namespace HeroCard
