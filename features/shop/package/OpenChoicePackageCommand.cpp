/*
 * Opens the choice package in the player data at the command's time.
 */
#include "features/shop/package/OpenChoicePackageCommand.h"

#include "player/UserData.h"

void OpenChoicePackageCommand::Open(::UserData& user) { user.OpenChoicePackagePackage(Time, PackageId); }
