#pragma once
// The summon screens: the pool page with its background pages, dots and rate panel, the animation screen, the
// results screen and its card, with their static resets.

void RegisterSummonScreens();
