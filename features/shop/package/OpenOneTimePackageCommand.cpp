/*
 * Opens the one-time package in the player data at the command's time.
 */
#include "features/shop/package/OpenOneTimePackageCommand.h"

#include "player/UserData.h"

void OpenOneTimePackageCommand::Open(::UserData& user) { user.OpenOneTimePackage(PackageId, Time); }
