#include "features/arena/ArenaCommands.h"

#include <memory>
#include <string>

#include "features/arena/ArenaAutoCommands.h"
#include "features/arena/ArenaMatchCommands.h"
#include "features/arena/JuniorArenaCommands.h"
#include "features/arena/RankArenaCommands.h"
#include "features/arena/RefreshArenaTeamCommand.h"
#include "features/arena/TournamentApplyCommand.h"
#include "features/arena/TournamentCommands.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"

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
    // So is the revival; the gem confirmation builds it with its typed builder.
    CommandCatalogue::Add({std::string(TournamentReviveCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json&) -> std::shared_ptr<AbstractCommand> {
                               return std::make_shared<TournamentReviveCommand>(time, std::move(data));
                           }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>>(
        std::string(TournamentReviveCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<TournamentReviveCommand>(time, std::move(data));
        });

    // The queries of the arena screens: sent, never stashed.
    CommandCatalogue::AddIssued<ArenaSearchCommand, bool>(ArenaSearchCommand::WireName, false);
    CommandCatalogue::AddIssued<GetArenaFullDataCommand, GdsEnumArenaType>(GetArenaFullDataCommand::WireName, false);
    CommandCatalogue::AddIssued<GetArenaHistoryCommand, GdsEnumArenaType>(GetArenaHistoryCommand::WireName, false);
    CommandCatalogue::AddIssued<GetArenaListCommand>(GetArenaListCommand::WireName, false);
    CommandCatalogue::AddIssued<GetArenaRankListCommand, bool>(GetArenaRankListCommand::WireName, false);
    CommandCatalogue::AddIssued<GetArenaTargetInfoCommand, std::string>(GetArenaTargetInfoCommand::WireName, false);
    CommandCatalogue::AddIssued<GetTournamentDataCommand>(GetTournamentDataCommand::WireName, false);
    CommandCatalogue::AddIssued<GetRankArenaDataCommand>(GetRankArenaDataCommand::WireName, false);
    // The ranked arena's fight purchase; the shared fight-times pop-up builds it by name.
    CommandCatalogue::AddIssued<BuyRankArenaFightTimesCommand>(BuyRankArenaFightTimesCommand::WireName, false);
    CommandCatalogue::AddIssued<GetTournamentRankListCommand, bool>(GetTournamentRankListCommand::WireName, false);
    // The matchmaking searches, polled by the matchmaking screen.
    CommandCatalogue::AddIssued<RankArenaSearchCommand, int32_t, bool>(RankArenaSearchCommand::WireName, false);
    CommandCatalogue::AddIssued<TournamentSearchCommand, int32_t>(TournamentSearchCommand::WireName, false);

    // The server's push of a fight against the player's defence: automatic, built at the player's clock from
    // the push's "record".
    CommandRow push{std::string(PushArenaRecordCommand::WireName), CommandFamily::Player, false, true, true,
                    [](int64_t, std::shared_ptr<Data> data, const nlohmann::ordered_json& parameters) {
                        return AbstractUserCommand::GetPushArenaRecordCommand(
                            std::dynamic_pointer_cast<UserData>(std::move(data)), parameters);
                    }};
    push.Clock = true;
    CommandCatalogue::Add(std::move(push));
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::optional<ArenaRecord>>(
        std::string(PushArenaRecordCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::optional<ArenaRecord> record)
            -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<PushArenaRecordCommand>(time, std::move(data), std::move(record));
        });
}
