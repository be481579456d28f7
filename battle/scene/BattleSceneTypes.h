#pragma once
// Registers the battle scene's components with the engine's component registry, so the Battle scene and the
// map top templates can name them and copies keep their fields. Start-up calls it once; calling it again
// replaces the records.

void RegisterBattleSceneTypes();
