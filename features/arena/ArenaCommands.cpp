#include "features/arena/ArenaCommands.h"

#include <memory>
#include <string>

#include "features/arena/ArenaAutoCommands.h"
#include "features/arena/RefreshArenaTeamCommand.h"
#include "features/arena/TournamentApplyCommand.h"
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
    // The tournament sign-up is stashed until answered, so a stashed one is rebuilt at its "time".
    CommandCatalogue::Add({std::string(TournamentApplyCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json&) -> std::shared_ptr<AbstractCommand> {
                               return std::make_shared<TournamentApplyCommand>(time, std::move(data));
                           }});
}
