#pragma once
// The co-op map scene's component and screen types, the stage detail with its cards and pop-ups, and the
// reset of their statics.

void RegisterGveMapTypes();
