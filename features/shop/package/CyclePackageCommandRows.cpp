/*
 * Enters the consent check for cycle packages in the command catalogue under its wire name.
 */
#include <string>

#include "features/shop/package/CheckCyclePackageCommand.h"
#include "features/shop/package/CyclePackageRegistration.h"
#include "net/CommandCatalogue.h"

void RegisterCyclePackageCommands() {
    CommandCatalogue::AddIssued<CheckCyclePackageCommand, std::string>(CheckCyclePackageCommand::WireName, false);
}
