#include "player/PlayerResets.h"

#include "foundation/StaticResetRegistry.h"
#include "player/UserData.h"

void RegisterPlayerResets() { StaticResetRegistry::Add("UserData", &UserData::ResetStaticFields); }
