#include "features/towers/TowerCommands.h"

#include "features/towers/ChallengeEventFinishAutoCommand.h"
#include "features/towers/ClearModeTeamsCommand.h"
#include "features/towers/CreateEventTowerCommand.h"
#include "features/towers/EventTowerFightBeginCommand.h"
#include "features/towers/EventTowerFinishCommand.h"
#include "features/towers/RefreshChallengeBattleCommand.h"
#include "features/towers/ResetTrainTowerStateCommand.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"
#include "net/records/RecordJson.h"
#include "player/UserData.h"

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
    // The trial tower's daily reset: built by the player state's automatic-command producer; never sent,
    // stashed or pushed.
    CommandCatalogue::AddIssued<ResetTrainTowerStateCommand>(ResetTrainTowerStateCommand::WireName, true);
    StaticResetRegistry::Add("ResetTrainTowerStateCommand", &ResetTrainTowerStateCommand::ResetStaticFields);
    CommandCatalogue::AddProcessingFlag(std::string(ResetTrainTowerStateCommand::WireName),
                                        &ResetTrainTowerStateCommand::IsProcessing);
    // The finish of the challenge events and of the event towers whose windows have passed, each with the ids,
    // built by the player state's automatic-command producer; never sent, stashed or pushed.
    CommandCatalogue::AddIssued<ChallengeEventFinishAutoCommand, std::vector<std::string>>(
        ChallengeEventFinishAutoCommand::WireName, true);
    CommandCatalogue::AddIssued<EventTowerFinishCommand, std::vector<std::string>>(EventTowerFinishCommand::WireName,
                                                                                   true);
    // The challenge battle's refresh after its view end, issued by the player state's timer.
    CommandCatalogue::AddIssued<RefreshChallengeBattleCommand>(RefreshChallengeBattleCommand::WireName, false);
    // An open tower's creation, issued by the player state with the tower id. It is stashed, so a stashed request
    // rebuilds from its "base_id" rather than ending the replay of the stash; null without a text id. The rebuilt
    // request marks its tower pending as the player state does before the first send, so the tower is not asked
    // for a second time before the reply.
    // The event tower's fight begin, sent by the team editor; not stashed.
    CommandCatalogue::Add(
        {std::string(EventTowerFightBeginCommand::WireName), CommandFamily::Player, false, false, false, nullptr});
    CommandCatalogue::Add({std::string(CreateEventTowerCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               auto id = parameters.find("base_id");
                               if (id == parameters.end() || !id->is_string()) return nullptr;
                               auto command = std::make_shared<CreateEventTowerCommand>(time, std::move(data),
                                                                                        id->get<std::string>());
                               if (std::shared_ptr<UserData> user = command->UserData())
                                   user->EventTowerCreateIds.insert(command->EventTowerId);
                               return command;
                           }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string>(
        std::string(CreateEventTowerCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::string id) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<CreateEventTowerCommand>(time, std::move(data), std::move(id));
        });
}
