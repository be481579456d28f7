#pragma once
// The summon screens: the animation screen, the results screen and its card, with their static resets.

void RegisterSummonScreens();
