#include "features/alliance/AllianceCommands.h"

#include "features/alliance/AutoRefreshAllianceMissionTaskCommand.h"
#include "net/CommandCatalogue.h"

void RegisterAllianceCommands() {
    // Built by the player state's automatic-command producer with the change type; never sent.
    CommandCatalogue::AddIssued<AutoRefreshAllianceMissionTaskCommand, int32_t>(
        AutoRefreshAllianceMissionTaskCommand::WireName, true);
}
