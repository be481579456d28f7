#pragma once
// Registers the pawn effects' components (the column trails, the skill-name label and the special pawn entry)
// with the engine's component registry, so the battle scene and the effect templates can name them and copies
// keep their fields. Start-up calls it once; calling it again replaces the records.

void RegisterPawnEffectTypes();
