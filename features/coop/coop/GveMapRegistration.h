#pragma once
// The co-op map scene's component and screen types, the stage detail with its cards and pop-ups, the HUD with
// the ranking, the score rewards and the broadcast, the fight's result screen, the hall's co-op page, the season
// booking, the hero revival and the start pop-up, and the reset of their statics.

void RegisterGveMapTypes();
