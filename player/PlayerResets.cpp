/*
 * Registers one static reset function per class under its name, UserData before AccountData.
 */
#include "player/PlayerResets.h"

#include "foundation/StaticResetRegistry.h"
#include "player/AccountData.h"
#include "player/UserData.h"

void RegisterPlayerResets() {
    StaticResetRegistry::Add("UserData", &UserData::ResetStaticFields);
    StaticResetRegistry::Add("AccountData", &AccountData::ResetStaticFields);
}
