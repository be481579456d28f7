#include "features/buildings/commands/BuildingCommands.h"

#include "features/buildings/city/CityTypes.h"
#include "features/buildings/commands/BuildingBeginWorkCommand.h"
#include "features/buildings/commands/BuildingCancelCraftOrTrainCommand.h"
#include "features/buildings/commands/BuildingCollectCommand.h"
#include "features/buildings/commands/BuildingWorkCompleteCommand.h"
#include "features/buildings/commands/BuildingWorkSkipCommand.h"
#include "features/buildings/commands/ExchangeBuildingCommand.h"
#include "features/buildings/model/BuildingModelViews.h"
#include "features/buildings/screens/BuildingScreens.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"
#include "net/StashParameters.h"
#include "player/UserData.h"

void RegisterBuildingCommands() {
    // Built by the player state's producer of due work with the building id; never sent, stashed or pushed.
    CommandCatalogue::AddIssued<BuildingWorkCompleteCommand, std::string>(BuildingWorkCompleteCommand::Command, true);

    // Collect, skip, cancel and swap: stashed until answered and rebuilt from their request's ids; a request
    // without them (or with ids that are no text) builds nothing.
    using Json = nlohmann::ordered_json;
    using stash_parameters::Text;
    const auto byBuildingId = [](std::string_view name, auto make) {
        CommandCatalogue::Add({std::string(name), CommandFamily::Player, true, false, false,
                               [make](int64_t time, std::shared_ptr<Data> data,
                                      const Json& parameters) -> std::shared_ptr<AbstractCommand> {
                                   std::optional<std::string> id = Text(parameters, "building_id");
                                   if (!id) return nullptr;
                                   return make(time, std::move(data), *id);
                               }});
    };
    // A replayed collection is a player's, never the automatic one of an upgrade.
    byBuildingId(BuildingCollectCommand::Command, [](int64_t time, std::shared_ptr<Data> data, const std::string& id) {
        return std::make_shared<BuildingCollectCommand>(time, std::move(data), id, false);
    });
    byBuildingId(BuildingWorkSkipCommand::Command, [](int64_t time, std::shared_ptr<Data> data, const std::string& id) {
        return std::make_shared<BuildingWorkSkipCommand>(time, std::move(data), id);
    });
    byBuildingId(BuildingCancelCraftOrTrainCommand::Command,
                 [](int64_t time, std::shared_ptr<Data> data, const std::string& id) {
                     return std::make_shared<BuildingCancelCraftOrTrainCommand>(time, std::move(data), id);
                 });
    CommandCatalogue::Add(
        {std::string(ExchangeBuildingCommand::Command), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             std::optional<std::string> a = Text(parameters, "building_id1");
             std::optional<std::string> b = Text(parameters, "building_id2");
             if (!a || !b) return nullptr;
             return std::make_shared<ExchangeBuildingCommand>(time, std::move(data), *a, *b);
         }});
    StaticResetRegistry::Add("BuildingCollectCommand", &BuildingCollectCommand::ResetStaticFields);

    // Begin-task: stashed and rebuilt from "building_id", the optional "select_id" (absent or null for a plain
    // upgrade) and "task_type" (its number as text, or a number). Ids that are no text, or a task type that is
    // no building task, build nothing.
    CommandCatalogue::Add({std::string(BuildingBeginWorkCommand::Command), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               std::optional<std::string> id = stash_parameters::Text(parameters, "building_id");
                               const std::optional<int32_t> type = stash_parameters::Int(parameters, "task_type");
                               if (!id || !type || *type < static_cast<int32_t>(GdsEnumTaskType::UpgradeBuilding) ||
                                   *type > static_cast<int32_t>(GdsEnumTaskType::UnlockCraft))
                                   return nullptr;
                               std::optional<std::string> select;
                               if (auto it = parameters.find("select_id"); it != parameters.end() && !it->is_null()) {
                                   if (!it->is_string()) return nullptr;
                                   select = it->get<std::string>();
                               }
                               return std::make_shared<BuildingBeginWorkCommand>(time, std::move(data), std::move(*id),
                                                                                 std::move(select),
                                                                                 static_cast<GdsEnumTaskType>(*type));
                           }});
    // The model views' static resets.
    RegisterBuildingModelViews();
    // The city scene's component types and resets.
    RegisterCityTypes();
    // The building screens and their widgets.
    RegisterBuildingScreens();
}

void InstallBuildingHooks() {
    UserData::GetMaxAreasUnlockedIndexFunc = &BuildingBeginWorkCommand::GetMaxAreasUnlockedIndex;
    // The city scene: the selection clear of start-up and the deep links' building slots.
    InstallCityHooks();
}
