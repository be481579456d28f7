#pragma once
// The war map scene's component types, their static resets and the war page's entry into the map.
void RegisterGvgMapTypes();
