#pragma once
// One star slot of a hero card: the slot node and the lit star inside it. It is the same pair as the star slot
// of the team-slot card, so the two names share one record.

#include "ui/cards/CommonStar.h"

namespace HeroCard {

using StarList = Common::Stars;

}  // namespace HeroCard
