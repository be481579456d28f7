#include "features/tasks/TaskCommands.h"

#include <memory>
#include <optional>
#include <string>

#include "features/tasks/MissionCollectCommand.h"
#include "net/CommandCatalogue.h"
#include "net/StashParameters.h"

void RegisterTaskCommands() {
    // The task card and the guide mission entry claim a task; a stashed claim is rebuilt from its "mission_id".
    CommandCatalogue::Add({std::string(MissionCollectCommand::Command), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               std::optional<std::string> id = stash_parameters::Text(parameters, "mission_id");
                               if (!id) return nullptr;
                               return std::make_shared<MissionCollectCommand>(time, std::move(data), std::move(*id));
                           }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string>(
        std::string(MissionCollectCommand::Command),
        [](int64_t time, std::shared_ptr<Data> data, std::string id) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<MissionCollectCommand>(time, std::move(data), std::move(id));
        });
}
