#pragma once
// The co-op map scene's component and screen types, and the reset of the map's statics.

void RegisterGveMapTypes();
