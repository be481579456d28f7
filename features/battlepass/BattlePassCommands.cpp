#include "features/battlepass/BattlePassCommands.h"

#include "features/battlepass/ToadCommands.h"
#include "net/CommandCatalogue.h"

void RegisterBattlePassCommands() {
    CommandCatalogue::AddIssued<CreateToadCommand>(CreateToadCommand::WireName, false);
    CommandCatalogue::AddIssued<RefreshToadPackageCommand, int32_t>(RefreshToadPackageCommand::WireName, false);
    CommandCatalogue::AddIssued<ClearToadPackageCommand>(ClearToadPackageCommand::WireName, false);
}
