/*
 * Fills the command catalogue with the task commands, so that a command can be made from its name
 * plus arguments or rebuilt from JSON parameters. A row's builder takes the JSON of a stashed
 * request or a server push, reads the fields it needs and returns null when a needed one cannot be
 * read. A typed builder takes the same values as C++ arguments and makes the same command without
 * any parsing. RegisterTaskCommands adds the collect command's entries and then calls the two
 * group functions, so one call to it registers them all.
 */
#include "features/tasks/TaskCommands.h"

#include <memory>
#include <optional>
#include <string>

#include "features/tasks/ActiveTaskCommands.h"
#include "features/tasks/MissionCollectCommand.h"
#include "features/tasks/NewGuideTaskCommands.h"
#include "net/CommandCatalogue.h"
#include "net/StashParameters.h"

void RegisterTaskCommands() {
    // The task card and the guide mission entry claim a task; a stashed claim is rebuilt from its "mission_id".
    CommandCatalogue::Add({std::string(MissionCollectCommand::Command), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               // Without a readable mission_id the builder returns null rather
                               // than a claim with an empty id, so whoever calls it has to expect
                               // null.
                               std::optional<std::string> id = stash_parameters::Text(parameters, "mission_id");
                               if (!id) return nullptr;
                               return std::make_shared<MissionCollectCommand>(time, std::move(data), std::move(*id));
                           }});
    // The template arguments repeat the lambda's parameters in order, so a change to what the
    // command is built from has to be made in both, and in the JSON builder above.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string>(
        std::string(MissionCollectCommand::Command),
        [](int64_t time, std::shared_ptr<Data> data, std::string id) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<MissionCollectCommand>(time, std::move(data), std::move(id));
        });
    RegisterActiveTaskCommands();
    RegisterNewGuideTaskCommands();
}

void RegisterActiveTaskCommands() {
    using Parameters = const nlohmann::ordered_json&;
    // The event entries and the ranked arena open a task; a stashed creation is rebuilt from its "id".
    CommandCatalogue::Add(
        {std::string(CreateActiveTaskCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, Parameters parameters) -> std::shared_ptr<AbstractCommand> {
             std::optional<std::string> id = stash_parameters::Text(parameters, "id");
             if (!id) return nullptr;
             return std::make_shared<CreateActiveTaskCommand>(time, std::move(data), std::move(*id));
         }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string>(
        std::string(CreateActiveTaskCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::string id) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<CreateActiveTaskCommand>(time, std::move(data), std::move(id));
        });
    // The server's mission statuses, built at the player's clock from the whole push object.
    CommandCatalogue::Add(
        {std::string(PushActiveTaskProgressCommand::WireName), CommandFamily::Player, false, true, true,
         [](int64_t time, std::shared_ptr<Data> data, Parameters parameters) -> std::shared_ptr<AbstractCommand> {
             // The push object is handed over unread, so this builder has no null result: reading
             // the task id and the statuses is left to the command.
             return std::make_shared<PushActiveTaskProgressCommand>(time, std::move(data), parameters);
         },
         true});
    // The final false leaves the row unstashed, so a reload is not among the commands rebuilt from
    // the stash.
    CommandCatalogue::AddIssued<RefreshActiveTaskCommand, std::string>(RefreshActiveTaskCommand::WireName, false);
    // The mission card claims a mission; a stashed claim is rebuilt from its "id" and "mission_id".
    CommandCatalogue::Add(
        {std::string(ClaimActiveMissionRewardCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, Parameters parameters) -> std::shared_ptr<AbstractCommand> {
             std::optional<std::string> id = stash_parameters::Text(parameters, "id");
             std::optional<std::string> mission = stash_parameters::Text(parameters, "mission_id");
             // The id names the task and the mission_id a mission within it. With only one of them
             // there is nothing definite to claim, so no command is built.
             if (!id || !mission) return nullptr;
             return std::make_shared<ClaimActiveMissionRewardCommand>(time, std::move(data), std::move(*id),
                                                                      std::move(*mission));
         }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string, std::string>(
        std::string(ClaimActiveMissionRewardCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::string id,
           std::string mission) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<ClaimActiveMissionRewardCommand>(time, std::move(data), std::move(id),
                                                                     std::move(mission));
        });
    // The types are the constructor's arguments after time and player data: score, task id and
    // threshold key, for example 2, "1" and "2".
    CommandCatalogue::AddIssued<ClaimActivityActiveReward, int32_t, std::string, std::string>(
        ClaimActivityActiveReward::WireName, false);
    // Nothing issues it and its rule check refuses it; a stashed one would be rebuilt from its "acp_ids".
    CommandCatalogue::Add(
        {std::string(CreateAchievementPackageCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, Parameters parameters) -> std::shared_ptr<AbstractCommand> {
             Dict<int64_t> ids;
             // Parameters that are not an object take the end iterator, so the next check turns
             // them away together with an object that lacks the key.
             const auto found = parameters.is_object() ? parameters.find("acp_ids") : parameters.end();
             if (found == parameters.end() || !found->is_object()) return nullptr;
             for (const auto& [id, count] : found->items()) {
                 // One count that is not an integer refuses the whole command: {"acp1": 2} gives
                 // one entry, while {"acp1": 2, "acp2": 2.5} gives null, not a package with acp2
                 // left out. An empty object passes and gives an empty map.
                 if (!count.is_number_integer()) return nullptr;
                 ids.insert_or_assign(id, count.get<int64_t>());
             }
             return std::make_shared<CreateAchievementPackageCommand>(time, std::move(data), std::move(ids));
         }});
}
