#include "features/towers/TowerCommands.h"

#include "features/towers/ClearModeTeamsCommand.h"
#include "features/towers/ResetTrainTowerStateCommand.h"
#include "foundation/StaticResetRegistry.h"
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
    // The trial tower's daily reset: built by the player state's automatic-command producer; never sent,
    // stashed or pushed.
    CommandCatalogue::Add(
        {std::string(ResetTrainTowerStateCommand::WireName), CommandFamily::Player, false, true, false, nullptr});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>>(
        std::string(ResetTrainTowerStateCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<ResetTrainTowerStateCommand>(time, std::move(data));
        });
    StaticResetRegistry::Add("ResetTrainTowerStateCommand", &ResetTrainTowerStateCommand::ResetStaticFields);
}
