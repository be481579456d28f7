#include "battle/flow/BattleFlowCommands.h"

#include "battle/flow/EnergyGenerateCommand.h"
#include "net/CommandCatalogue.h"

void RegisterBattleFlowCommands() {
    // Built by the player state's automatic-command producer with its kind; never sent, stashed or pushed.
    CommandCatalogue::AddIssued<EnergyGenerateCommand, EnergyEnum>(EnergyGenerateCommand::WireName, true);
}
