#include "features/towers/TowerCommands.h"

#include "features/towers/ChallengeEventFinishAutoCommand.h"
#include "features/towers/ClearModeTeamsCommand.h"
#include "features/towers/RefreshChallengeBattleCommand.h"
#include "net/CommandCatalogue.h"
#include "net/records/RecordJson.h"

void RegisterTowerCommands() {
    // Not stashed; built from {"team_type": the kind as a number or its decimal text}, null for any other shape.
    CommandCatalogue::Add({std::string(ClearSpecialTeamCommand::WireName), CommandFamily::Player, false, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               auto type = parameters.find("team_type");
                               if (type == parameters.end()) return nullptr;
                               auto kind = GdsEnumSpecialTeamType::None;
                               try {
                                   record_json::ReadChecked(*type, kind);
                               } catch (const record_json::JsonReadError&) {
                                   return nullptr;
                               }
                               return std::make_shared<ClearSpecialTeamCommand>(time, std::move(data), kind);
                           }});
    // The player state's challenge-mode timers build it with the kind.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, GdsEnumSpecialTeamType>(
        std::string(ClearSpecialTeamCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, GdsEnumSpecialTeamType kind) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<ClearSpecialTeamCommand>(time, std::move(data), kind);
        });
    // The finish of the challenge events each with the ids,
    // built by the player state's automatic-command producer; never sent, stashed or pushed.
    CommandCatalogue::AddIssued<ChallengeEventFinishAutoCommand, std::vector<std::string>>(
        ChallengeEventFinishAutoCommand::WireName, true);
    // The challenge battle's refresh after its view end, issued by the player state's timer.
    CommandCatalogue::AddIssued<RefreshChallengeBattleCommand>(RefreshChallengeBattleCommand::WireName, false);
}
