#include "features/traintower/TrainTowerCommands.h"

#include <string>

#include "battle/flow/BattleFeatureHooks.h"
#include "features/traintower/ResetTrainTowerStateCommand.h"
#include "features/traintower/TrainTowerFightCommands.h"
#include "features/traintower/TrainTowerRewardCommands.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"
#include "net/StashRows.h"
#include "net/records/BattleLog.h"
#include "net/records/RecordJson.h"

namespace {

using Json = nlohmann::ordered_json;

using stash_rows::TimeOnlyRow;

}  // namespace

void RegisterTrainTowerCommands() {
    // The trial tower's daily reset: built by the player state's automatic-command producer; never sent,
    // stashed or pushed.
    CommandCatalogue::AddIssued<ResetTrainTowerStateCommand>(ResetTrainTowerStateCommand::WireName, true);
    StaticResetRegistry::Add("ResetTrainTowerStateCommand", &ResetTrainTowerStateCommand::ResetStaticFields);
    CommandCatalogue::AddProcessingFlag(std::string(ResetTrainTowerStateCommand::WireName),
                                        &ResetTrainTowerStateCommand::IsProcessing);

    // The fight begin, sent by the floor screen with the chosen team; not stashed.
    CommandCatalogue::Add(
        {std::string(TrainTowerFightBeginCommand::WireName), CommandFamily::Player, false, false, false, nullptr});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string>(
        std::string(TrainTowerFightBeginCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::string teamId) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<TrainTowerFightBeginCommand>(time, std::move(data), std::move(teamId));
        });
    // The fight end: stashed and rebuilt from its "time", "level" and "log"; the gate view builds it by name at
    // the end of the battle with the log and the current floor's level.
    CommandCatalogue::Add(
        {std::string(TrainTowerFightEndCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             const std::optional<int32_t> level = stash_rows::Value<int32_t>(parameters, "level");
             if (!level) return nullptr;
             auto log = FightEndCommand::StashedLog(parameters);
             if (!log) return nullptr;
             return std::make_shared<TrainTowerFightEndCommand>(time, std::move(data), std::move(log), *level);
         }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::shared_ptr<BattleLog>, int32_t>(
        std::string(BattleFeatureHooks::TrainTowerFightEndName),
        [](int64_t time, std::shared_ptr<Data> data, std::shared_ptr<BattleLog> log,
           int32_t level) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<TrainTowerFightEndCommand>(time, std::move(data), std::move(log), level);
        });
    StaticResetRegistry::Add("TrainTowerFightEndCommand", &TrainTowerFightEndCommand::ResetStaticFields);

    // The idle yield and the leaderboard, stashed; a stashed one rebuilds from the keys it sent.
    CommandCatalogue::Add(
        {std::string(CollectTrainTowerRewardCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             const std::optional<bool> quick = stash_rows::Value<bool>(parameters, "is_quick");
             if (!quick) return nullptr;
             return std::make_shared<CollectTrainTowerRewardCommand>(time, std::move(data), *quick);
         }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, bool>(
        std::string(CollectTrainTowerRewardCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, bool quick) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<CollectTrainTowerRewardCommand>(time, std::move(data), quick);
        });
    CommandCatalogue::Add(TimeOnlyRow<GetTrainTowerPreRewardCommand>(GetTrainTowerPreRewardCommand::WireName));
    CommandCatalogue::Add(TimeOnlyRow<GetTrainTowerRankCommand>(GetTrainTowerRankCommand::WireName));
    // The ticket purchase, stashed and rebuilt from its "time"; the shared fight-times pop-up builds it by name.
    CommandCatalogue::Add(TimeOnlyRow<BuyTrainTowerTicketsCommand>(BuyTrainTowerTicketsCommand::WireName));
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>>(
        std::string(BuyTrainTowerTicketsCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<BuyTrainTowerTicketsCommand>(time, std::move(data));
        });
}
