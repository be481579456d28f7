#pragma once
// The special quest sets: the season choice command, the season list, confirmation, pop-up and board
// components, their static resets, and the battle flow's end-story rule.

void RegisterSpSeason();
