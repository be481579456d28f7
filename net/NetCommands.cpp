#include "net/NetCommands.h"

#include "net/AccountCommands.h"
#include "net/ChangeSettingCommand.h"
#include "net/CommandCatalogue.h"
#include "net/HeartBeatCommand.h"
#include "net/PushMaintenanceCommand.h"

void RegisterNetCommands() {
    // Rebuilt from a stashed request: the one entry of its "setting" object; null for any other shape.
    CommandCatalogue::Add({std::string(ChangeSettingCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               auto setting = parameters.find("setting");
                               if (setting == parameters.end() || !setting->is_object() || setting->size() != 1 ||
                                   !setting->begin().value().is_boolean())
                                   return nullptr;
                               return std::make_shared<ChangeSettingCommand>(
                                   time, std::move(data), setting->begin().key(), setting->begin().value().get<bool>());
                           }});
    // The player state stores a setting's default through it.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string, bool>(
        std::string(ChangeSettingCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::string name, bool on) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<ChangeSettingCommand>(time, std::move(data), std::move(name), on);
        });
    // A common push: built by CommonData's factory with the push object as its parameters.
    CommandCatalogue::Add({std::string(PushMaintenanceCommand::WireName), CommandFamily::Common, false, true, true,
                           [](int64_t time, std::shared_ptr<Data> data, const nlohmann::ordered_json& parameters) {
                               return std::make_shared<PushMaintenanceCommand>(time, std::move(data), parameters);
                           }});
    // Rebuilt from a stashed request's "token" and "device_id"; null without them.
    CommandCatalogue::Add({std::string(SetPushNotificationCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               auto token = parameters.find("token");
                               auto device = parameters.find("device_id");
                               if (token == parameters.end() || !token->is_string() || device == parameters.end() ||
                                   !device->is_string())
                                   return nullptr;
                               return std::make_shared<SetPushNotificationCommand>(
                                   time, std::move(data), token->get<std::string>(), device->get<std::string>());
                           }});
    // Takes its time from the parameters and keeps none of the texts.
    CommandCatalogue::Add({std::string(RevokeAccountCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t, std::shared_ptr<Data> data, const nlohmann::ordered_json& parameters) {
                               return std::make_shared<RevokeAccountCommand>(std::move(data), parameters);
                           }});
    // The keep-alive, rebuilt at the player's clock whatever its parameters.
    CommandCatalogue::Add({std::string(HeartBeatCommand::WireName), CommandFamily::Player, false, false, false,
                           [](int64_t time, std::shared_ptr<Data> data, const nlohmann::ordered_json&) {
                               return std::make_shared<HeartBeatCommand>(time, std::move(data));
                           },
                           true});
}
