#include "features/equipment/EquipmentCommands.h"

#include "features/equipment/CreateExchangeEquipmentUpCommand.h"
#include "features/equipment/EquipmentExchangeCountRefreshCommand.h"
#include "features/equipment/commands/EquipmentManyPopupCommand.h"
#include "features/equipment/commands/EquipmentWearCommand.h"
#include "net/CommandCatalogue.h"

void RegisterEquipmentCommands() {
    // Rebuilt from a stashed request by its piece ids and hero id; null for any other shape.
    CommandCatalogue::Add({std::string(EquipmentWearCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               std::optional<std::vector<std::string>> ids =
                                   ReadStringArray(parameters, "equipment_ids");
                               auto hero = parameters.find("hero_id");
                               if (!ids || hero == parameters.end() || !hero->is_string()) return nullptr;
                               return std::make_shared<EquipmentWearCommand>(time, std::move(data), std::move(*ids),
                                                                             hero->get<std::string>());
                           }});
    // The player state's one-key wear builds it.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::vector<std::string>, std::string>(
        std::string(EquipmentWearCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::vector<std::string> ids,
           std::string heroId) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<EquipmentWearCommand>(time, std::move(data), std::move(ids), std::move(heroId));
        });
    // Rebuilt from a stashed request by its "base_id"; null for any other shape. The player state's equipment
    // event check builds it with the event id.
    CommandCatalogue::Add(
        {std::string(CreateExchangeEquipmentUpCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data,
            const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
             auto id = parameters.find("base_id");
             if (id == parameters.end() || !id->is_string()) return nullptr;
             return std::make_shared<CreateExchangeEquipmentUpCommand>(time, std::move(data), id->get<std::string>());
         }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string>(
        std::string(CreateExchangeEquipmentUpCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::string id) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<CreateExchangeEquipmentUpCommand>(time, std::move(data), std::move(id));
        });
    // The player state's producer issues the exchange-count refresh; never sent, stashed or pushed.
    CommandCatalogue::AddIssued<EquipmentExchangeCountRefreshCommand>(EquipmentExchangeCountRefreshCommand::WireName,
                                                                      true);
    // The reward pop-ups clear the crowded-bag mark once they have shown its reminder; never sent.
    CommandCatalogue::AddIssued<EquipmentManyPopupCommand>(EquipmentManyPopupCommand::WireName, true);
}
