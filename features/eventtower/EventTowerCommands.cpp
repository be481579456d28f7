#include "features/eventtower/EventTowerCommands.h"

#include <string>
#include <vector>

#include "battle/flow/BattleFeatureHooks.h"
#include "features/eventtower/CreateEventTowerCommand.h"
#include "features/eventtower/EventTowerFightBeginCommand.h"
#include "features/eventtower/EventTowerFightEndCommand.h"
#include "features/eventtower/EventTowerFinishCommand.h"
#include "features/eventtower/EventTowerQueryCommands.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"
#include "net/records/BattleLog.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

// The stashed request's text "base_id"; none without one.
std::optional<std::string> StashedTowerId(const Json& parameters) {
    auto id = parameters.find("base_id");
    if (id == parameters.end() || !id->is_string()) return std::nullopt;
    return id->get<std::string>();
}

// The stash row of a tower request rebuilt from its "base_id"; null without a text id.
template <class Command>
CommandRow TowerIdRow(std::string_view name) {
    return {std::string(name),
            CommandFamily::Player,
            true,
            false,
            false,
            [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
                const std::optional<std::string> id = StashedTowerId(parameters);
                if (!id) return nullptr;
                return std::make_shared<Command>(time, std::move(data), *id);
            }};
}

}  // namespace

void RegisterEventTowerCommands() {
    // The finish of the towers whose windows have passed, with the ids, built by the player state's
    // automatic-command producer; never sent, stashed or pushed.
    CommandCatalogue::AddIssued<EventTowerFinishCommand, std::vector<std::string>>(EventTowerFinishCommand::WireName,
                                                                                   true);
    // An open tower's creation, issued by the player state with the tower id. It is stashed, so a stashed request
    // rebuilds from its "base_id" rather than ending the replay of the stash; null without a text id. The rebuilt
    // request marks its tower pending as the player state does before the first send, so the tower is not asked
    // for a second time before the reply.
    CommandCatalogue::Add({std::string(CreateEventTowerCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               const std::optional<std::string> id = StashedTowerId(parameters);
                               if (!id) return nullptr;
                               auto command = std::make_shared<CreateEventTowerCommand>(time, std::move(data), *id);
                               if (std::shared_ptr<UserData> user = command->UserData())
                                   user->EventTowerCreateIds.insert(command->EventTowerId);
                               return command;
                           }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string>(
        std::string(CreateEventTowerCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::string id) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<CreateEventTowerCommand>(time, std::move(data), std::move(id));
        });

    // The fight begin, sent by the team editor; not stashed.
    CommandCatalogue::Add(
        {std::string(EventTowerFightBeginCommand::WireName), CommandFamily::Player, false, false, false, nullptr});
    // The fight end: stashed and rebuilt from its "time" and "log"; the gate view builds it by name at the end of
    // the battle with the log.
    CommandCatalogue::Add(FightEndCommand::LogRow<EventTowerFightEndCommand>(EventTowerFightEndCommand::WireName));
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::shared_ptr<BattleLog>>(
        std::string(BattleFeatureHooks::EventTowerFightEndName),
        [](int64_t time, std::shared_ptr<Data> data,
           std::shared_ptr<BattleLog> log) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<EventTowerFightEndCommand>(time, std::move(data), std::move(log));
        });
    StaticResetRegistry::Add("EventTowerFightEndCommand", &EventTowerFightEndCommand::ResetStaticFields);

    // The chest claim and the rank queries are stashed; a stashed one rebuilds from the keys it sent.
    CommandCatalogue::Add(
        {std::string(ClaimEventTowerRewardCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             const std::optional<std::string> id = StashedTowerId(parameters);
             auto index = parameters.find("reward_index");
             if (!id || index == parameters.end() || !index->is_number_integer()) return nullptr;
             int32_t chest = 0;
             try {
                 record_json::ReadChecked(*index, chest);
             } catch (const record_json::JsonReadError&) {
                 return nullptr;
             }
             return std::make_shared<ClaimEventTowerRewardCommand>(time, std::move(data), *id, chest);
         }});
    CommandCatalogue::Add(TowerIdRow<GetMyEventTowerRankInfoCommand>(GetMyEventTowerRankInfoCommand::WireName));
    CommandCatalogue::Add(TowerIdRow<GetAllEventTowerRankInfoCommand>(GetAllEventTowerRankInfoCommand::WireName));
}
