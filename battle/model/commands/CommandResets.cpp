#include "battle/model/commands/CommandResets.h"

#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "foundation/StaticResetRegistry.h"

void RegisterBattleCommandResets() {
    // The event hook first: a reload drops every battle listener, then the auto-fight's trial score.
    StaticResetRegistry::Add("AbstractBattleCommand", &AbstractBattleCommand::ResetStaticFields);
    StaticResetRegistry::Add("BattleState", &BattleState::ResetStaticFields);
}
