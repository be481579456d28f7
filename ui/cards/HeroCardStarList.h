#pragma once
// One star slot of a hero card: the slot node and the lit star inside it. It is the same pair as the star slot
// of the team-slot card, so the two names share one record. Also the grow-star ceiling and the grow-star step
// badge both cards draw.

#include <cstdint>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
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

// The grow-star step inside the current star ("+n" of growStar % 10) on its badge, shown from 1 for every hero
// but a skill card; the badge's image takes the colour of the hero's element (element - 1 indexes the colours,
// an element without one keeps the template's).
void ShowGrowStarStep(const GdsHero& hero, int32_t growStar, const engine::Ref<engine::Text>& step,
                      const engine::NodeRef& badge, const std::vector<engine::Color>& colours);
// Hides the step and its badge.
void HideGrowStarStep(const engine::Ref<engine::Text>& step, const engine::NodeRef& badge);

}  // namespace HeroCard
