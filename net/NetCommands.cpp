#include "net/NetCommands.h"

#include "net/AccountCommands.h"
#include "net/ChangeSettingCommand.h"
#include "net/CommandCatalogue.h"
#include "net/GiftCodeCommand.h"
#include "net/HeartBeatCommand.h"
#include "net/PushCommands.h"
#include "net/PushMaintenanceCommand.h"
#include "net/SaveAchievementCommand.h"
#include "net/UpdateAgeCommand.h"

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

    // The player pushes: automatic, built at the player's clock from the push object.
    auto push = [](std::string_view name, CommandRow::Builder build) {
        CommandRow row{std::string(name), CommandFamily::Player, false, true, true, std::move(build)};
        row.Clock = true;
        CommandCatalogue::Add(std::move(row));
    };
    push(PushBroadcastCommand::WireName, [](int64_t time, std::shared_ptr<Data> data, const nlohmann::ordered_json& p) {
        return std::make_shared<PushBroadcastCommand>(time, std::move(data), p);
    });
    push(PushDiffCommand::WireName, [](int64_t time, std::shared_ptr<Data> data, const nlohmann::ordered_json& p) {
        return std::make_shared<PushDiffCommand>(time, std::move(data), p);
    });
    push(PushFeedBackCommand::WireName, [](int64_t time, std::shared_ptr<Data> data, const nlohmann::ordered_json& p) {
        return std::make_shared<PushFeedBackCommand>(time, std::move(data), p);
    });
    push(PushKickCommand::WireName, [](int64_t time, std::shared_ptr<Data> data, const nlohmann::ordered_json&) {
        return std::make_shared<PushKickCommand>(time, std::move(data));
    });
    push(PushLeaveAllianceCommand::WireName,
         [](int64_t time, std::shared_ptr<Data> data, const nlohmann::ordered_json& p) {
             return std::make_shared<PushLeaveAllianceCommand>(time, std::move(data), p);
         });
    push(PushNewBattleLogCommand::WireName,
         [](int64_t time, std::shared_ptr<Data> data, const nlohmann::ordered_json&) {
             return std::make_shared<PushNewBattleLogCommand>(time, std::move(data));
         });
    push(PushWantedCommand::WireName, [](int64_t time, std::shared_ptr<Data> data, const nlohmann::ordered_json& p) {
        return std::make_shared<PushWantedCommand>(time, std::move(data), p);
    });
    // Stashed until answered, so the next login rebuilds it from its "achievement_id"; null without one.
    CommandCatalogue::Add({std::string(SaveAchievementCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               auto id = parameters.find("achievement_id");
                               if (id == parameters.end() || !id->is_string()) return nullptr;
                               return std::make_shared<SaveAchievementCommand>(time, std::move(data),
                                                                               id->get<std::string>());
                           }});
    // The player state's producer issues the age update; the achievement handler the achievement record.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, int32_t>(
        std::string(UpdateAgeCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, int32_t age) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<UpdateAgeCommand>(time, std::move(data), age);
        });

    // The general player commands.
    CommandCatalogue::AddIssued<GiftCodeCommand, std::string>(GiftCodeCommand::WireName, false);
}
