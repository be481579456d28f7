#pragma once
// The static events of the team editor and the hero level-up page that cards listen to.

#include <string>

#include "base/Event.h"
#include "features/hero_growth/growth/LevelUpPageView.h"
#include "features/hero_growth/team_editor/EditTeamPageView.h"


