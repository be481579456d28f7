#pragma once
// The bounty orders' catalogue rows, card and tip component types.

void RegisterWanted();
