#pragma once
// The map scene's camera, cloud, background tint and stage resource components: their types with the fields
// the scene sets, their static resets, and the result-page backgrounds handed to the battle.

void RegisterMapSceneTypes();
