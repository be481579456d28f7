#include "features/arena/ArenaCommands.h"

#include <string>

#include "features/arena/ArenaAutoCommands.h"
#include "features/arena/RefreshArenaTeamCommand.h"
#include "net/CommandCatalogue.h"

void RegisterArenaCommands() {
    // The automatic commands of the player state's arena timers and producer; never sent, stashed or pushed.
    CommandCatalogue::AddIssued<ClearArenaRecordAutoCommand, std::string, GdsEnumArenaType>(
        ClearArenaRecordAutoCommand::WireName, true);
    CommandCatalogue::AddIssued<ResetRankArenaFightTimeAutoCommand>(ResetRankArenaFightTimeAutoCommand::WireName, true);
    CommandCatalogue::AddIssued<RecoverTournamentFightTimesAutoCommand>(
        RecoverTournamentFightTimesAutoCommand::WireName, true);
    CommandCatalogue::AddIssued<TournamentBeginAutoCommand>(TournamentBeginAutoCommand::WireName, true);
    CommandCatalogue::AddIssued<TournamentEndAutoCommand>(TournamentEndAutoCommand::WireName, true);
    // The defence team save of the team editor; not stashed.
    CommandCatalogue::Add(
        {std::string(RefreshArenaTeamCommand::WireName), CommandFamily::Player, false, false, false, nullptr});
}
