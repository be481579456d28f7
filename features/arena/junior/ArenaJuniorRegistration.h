#pragma once
// The arena list with its cards, the junior arena screen, its rewards and last-season pop-ups, and the junior
// arena result screen.

void RegisterArenaJunior();
