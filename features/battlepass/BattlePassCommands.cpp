#include "features/battlepass/BattlePassCommands.h"

#include "features/battlepass/BattlePassRefreshNewDayCommand.h"
#include "features/battlepass/ToadCommands.h"
#include "net/CommandCatalogue.h"

void RegisterBattlePassCommands() {
    CommandCatalogue::AddIssued<CreateToadCommand>(CreateToadCommand::WireName, false);
    CommandCatalogue::AddIssued<RefreshToadPackageCommand, int32_t>(RefreshToadPackageCommand::WireName, false);
    CommandCatalogue::AddIssued<ClearToadPackageCommand>(ClearToadPackageCommand::WireName, false);
    // The player state's producer issues the new-day report with the day count; it is sent, never stashed.
    CommandCatalogue::AddIssued<BattlePassRefreshNewDayCommand, int32_t>(BattlePassRefreshNewDayCommand::WireName,
                                                                         false);
}
