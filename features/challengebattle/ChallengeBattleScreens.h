#pragma once
// Registers the challenge battle's screens and components, the notice's forced pop-up kind and the static reset
// of the team card's template cache.

void RegisterChallengeBattleScreens();
