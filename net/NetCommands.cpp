/*
 * Fills the command catalogue, so that a command can be made from its wire name without the caller
 * knowing its class. Two kinds of builder are registered: one reads a JSON object, which is a
 * stashed request or a push, and the other takes typed arguments from code that issues the
 * command. Several wire names have both, so a change to a command's constructor has to be followed
 * in two places. A JSON builder that finds its parameters missing or of the wrong kind returns
 * null instead of a half-filled command. ChoiceMember serves the item-use builder, whose choices
 * need more than a plain text or number.
 */
#include "net/NetCommands.h"

#include "net/AccountCommands.h"
#include "net/BagCommands.h"
#include "net/ChangeSettingCommand.h"
#include "net/CommandCatalogue.h"
#include "net/ExchangeResourceWithGemCommand.h"
#include "net/GiftCodeCommand.h"
#include "net/HeartBeatCommand.h"
#include "net/MarkCommands.h"
#include "net/PushCommands.h"
#include "net/PushMaintenanceCommand.h"
#include "net/SaveAchievementCommand.h"
#include "net/StashParameters.h"
#include "net/SwitchServerCommands.h"
#include "net/UpdateAgeCommand.h"

#include "base/EnumNames.h"
#include "base/NumberParse.h"
#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/store/JsonScalar.h"

namespace {

using Json = nlohmann::ordered_json;

using stash_parameters::Int;
using stash_parameters::Text;

// The reward choices "yield_indexes": choice index (as text) -> count.
std::optional<OrderedMap<int32_t, int32_t>> ChoiceMember(const Json& parameters) {
    // Absent and malformed are told apart: a missing or null member gives this empty map and the
    // command is still built, while a wrong shape gives no value and the caller refuses the
    // request.
    OrderedMap<int32_t, int32_t> choices;
    auto it = parameters.find("yield_indexes");
    if (it == parameters.end() || it->is_null()) return choices;
    if (!it->is_object()) return std::nullopt;
    // JSON keys are text, so the index has to be parsed. For example, {"0": 2, "3": 1} becomes 0
    // -> 2 and 3 -> 1, while a key such as "x" or a count that is not an integer refuses the whole
    // object, not just that entry.
    for (const auto& [key, value] : it->items()) {
        std::optional<int32_t> index = base::TryParseInt32(key);
        int32_t count = 0;
        if (!index || json_scalar::ToInteger(value, count) != json_scalar::Fault::None) return std::nullopt;
        // Two key texts that parse to the same number leave one entry, with the later count.
        choices[*index] = count;
    }
    return choices;
}

}  // namespace

// Each row is keyed by the command's WireName constant, so the name that goes out and the name
// looked up here cannot drift apart.
void RegisterNetCommands() {
    // Rebuilt from a stashed request: the one entry of its "setting" object; null for any other shape.
    CommandCatalogue::Add({std::string(ChangeSettingCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               // The setting's name is the key itself, not the value of a fixed
                               // member: {"setting": {"sound": true}} builds the command with the
                               // name "sound" and the value true.
                               auto setting = parameters.find("setting");
                               // The order of the tests matters: the iterator is compared with end
                               // before it is read, and the size is known to be one before begin()
                               // is followed. An empty object or one with two settings is refused.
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
            // The name is taken by value and moved on, so it is not copied a second time.
            return std::make_shared<ChangeSettingCommand>(time, std::move(data), std::move(name), on);
        });
    // A common push: built by CommonData's factory with the push object as its parameters.
    CommandCatalogue::Add({std::string(PushMaintenanceCommand::WireName), CommandFamily::Common, false, true, true,
                           [](int64_t time, std::shared_ptr<Data> data, const nlohmann::ordered_json& parameters) {
                               // The push object is handed over whole; which members it needs is
                               // the command's own business.
                               return std::make_shared<PushMaintenanceCommand>(time, std::move(data), parameters);
                           }});
    // Rebuilt from a stashed request's "token" and "device_id"; null without them.
    CommandCatalogue::Add({std::string(SetPushNotificationCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               auto token = parameters.find("token");
                               auto device = parameters.find("device_id");
                               // Both members must be texts, since get<std::string>() throws on
                               // any other JSON type. Testing here turns a damaged request into a
                               // null result instead of an exception.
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
        // The name is copied into a std::string because the row outlives the string_view
        // parameter. The positional values follow the same order as the rows written out above, so
        // a member added to CommandRow before the builder would shift them all.
        CommandRow row{std::string(name), CommandFamily::Player, false, true, true, std::move(build)};
        // Set by name after the row is made, which keeps the positional list no longer than it has
        // to be.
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
    // The kick and the new battle log below ignore the push object: the arrival of the push is all
    // they are built from.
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
                               // An empty text still passes, as the test is on the member's type
                               // and not on its content.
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
    // The types after the command class are its constructor's arguments beyond the time and the
    // data, in the same order. BroadcastIsCloseCommand takes one bool and ChangeHintCommand a
    // SingleHintType and a bool, so a changed constructor needs this list changed too.
    CommandCatalogue::AddIssued<BroadcastIsCloseCommand, bool>(BroadcastIsCloseCommand::WireName, false);
    CommandCatalogue::AddIssued<ChangeHintCommand, SingleHintType, bool>(ChangeHintCommand::WireName, false);
    CommandCatalogue::AddIssued<GetOwnPlayersCommand>(GetOwnPlayersCommand::WireName, false);
    CommandCatalogue::AddIssued<SwitchServerCommand, std::string>(SwitchServerCommand::WireName, false);

    // Stashed until answered, so each rebuilds from its stored request; a request that does not read builds
    // nothing.
    auto stashed = [](std::string_view name, CommandRow::Builder build) {
        // Uses the same flags as the stashed rows written out above. Commands added through it
        // also get a typed row below, because the JSON builder serves the replay while the typed
        // one serves fresh commands.
        CommandCatalogue::Add({std::string(name), CommandFamily::Player, true, false, false, std::move(build)});
    };
    stashed(BagUseItemCommand::WireName,
            [](int64_t time, std::shared_ptr<Data> data, const Json& p) -> std::shared_ptr<AbstractCommand> {
                auto item = Text(p, "item_id");
                auto count = Int(p, "item_num");
                auto choices = ChoiceMember(p);
                // The choices are missing here just when the member was malformed. A request
                // without "yield_indexes" holds an empty map and passes.
                if (!item || !count || !choices) return nullptr;
                // The pointer leads into a local that ends with this builder, so it is good for
                // the length of the construction and no longer.
                return std::make_shared<BagUseItemCommand>(time, std::move(data), *item, &*choices, *count);
            });
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string, const OrderedMap<int32_t, int32_t>*,
                               int32_t>(
        std::string(BagUseItemCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::string item, const OrderedMap<int32_t, int32_t>* choices,
           int32_t count) -> std::shared_ptr<AbstractCommand> {
            // The choices go on as the caller's own pointer, unchecked and uncopied at this point,
            // so the map behind it has to live at least until the command is built.
            return std::make_shared<BagUseItemCommand>(time, std::move(data), std::move(item), choices, count);
        });
    // Built for the listed ids only, never for all; a type outside the enumeration builds nothing.
    stashed(ChangeFlagCommand::WireName,
            [](int64_t time, std::shared_ptr<Data> data, const Json& p) -> std::shared_ptr<AbstractCommand> {
                auto ids = ReadStringArray(p, "ids");
                auto flag = Int(p, "flag");
                auto type = Int(p, "type");
                // The number is checked before the cast, since a cast from int32_t accepts any
                // value and the command would throw on an unknown type when it is applied. With
                // the present enumeration 0 to 5 pass, while -1 and 6 build nothing. An enumerator
                // added after BattleReplayLog needs this bound moved.
                if (!ids || !flag || !type || *type < 0 ||
                    *type > static_cast<int32_t>(BagRedPointTypeEnum::BattleReplayLog))
                    return nullptr;
                return std::make_shared<ChangeFlagCommand>(time, std::move(data), std::move(*ids),
                                                           static_cast<BagRedPointTypeEnum>(*type), *flag, false);
            });
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::vector<std::string>, BagRedPointTypeEnum, int32_t,
                               bool>(
        std::string(ChangeFlagCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::vector<std::string> ids, BagRedPointTypeEnum type,
           int32_t flag, bool all) -> std::shared_ptr<AbstractCommand> {
            // The one way to a command that marks all battle logs, as the JSON builder above
            // passes a fixed false.
            return std::make_shared<ChangeFlagCommand>(time, std::move(data), std::move(ids), type, flag, all);
        });
    stashed(ExchangeResourceWithGemCommand::WireName,
            [](int64_t time, std::shared_ptr<Data> data, const Json& p) -> std::shared_ptr<AbstractCommand> {
                auto text = Text(p, "resource");
                // The resource is stored as an enumeration name, unlike the task type, which is
                // stored as a number. A missing text and an unknown name both end as an empty
                // optional, so the one test below covers both.
                auto resource = text ? base::TryParseEnum<PlayerResourceEnum>(*text, true) : std::nullopt;
                auto amount = Int(p, "num");
                auto task = Int(p, "task_type");
                if (!resource || !amount || !task) return nullptr;
                return std::make_shared<ExchangeResourceWithGemCommand>(time, std::move(data), *resource, *amount,
                                                                        static_cast<GdsEnumTaskType>(*task));
            });
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, PlayerResourceEnum, int32_t, GdsEnumTaskType>(
        std::string(ExchangeResourceWithGemCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, PlayerResourceEnum resource, int32_t amount,
           GdsEnumTaskType task) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<ExchangeResourceWithGemCommand>(time, std::move(data), resource, amount, task);
        });
    stashed(OpenConditionalLootCommand::WireName,
            [](int64_t time, std::shared_ptr<Data> data, const Json& p) -> std::shared_ptr<AbstractCommand> {
                auto item = Text(p, "item_id");
                auto count = Int(p, "item_num");
                // The tests ask whether the members could be read, not what they hold, so a count
                // of 0 still builds the command.
                if (!item || !count) return nullptr;
                return std::make_shared<OpenConditionalLootCommand>(time, std::move(data), *item, *count);
            });
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string, int32_t>(
        std::string(OpenConditionalLootCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::string item,
           int32_t count) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<OpenConditionalLootCommand>(time, std::move(data), std::move(item), count);
        });
    // Stashed as well: without a row its stash line would stop the replay of every line after it.
    stashed(ChangeLanguageCommand::WireName,
            [](int64_t time, std::shared_ptr<Data> data, const Json& p) -> std::shared_ptr<AbstractCommand> {
                auto newLanguage = Int(p, "new_game_language");
                auto oldLanguage = Int(p, "old_game_language");
                // Both languages are required, although applying the command changes nothing
                // locally: the rebuilt request has to carry the same pair as the first one.
                // Language 0 is accepted, because presence is tested and not the value.
                if (!newLanguage || !oldLanguage) return nullptr;
                return std::make_shared<ChangeLanguageCommand>(time, std::move(data), *newLanguage, *oldLanguage);
            });
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, int32_t, int32_t>(
        std::string(ChangeLanguageCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, int32_t newLanguage,
           int32_t oldLanguage) -> std::shared_ptr<AbstractCommand> {
            // The new language comes before the old one. Both are int32_t, so swapping them would
            // still compile and report the change backwards.
            return std::make_shared<ChangeLanguageCommand>(time, std::move(data), newLanguage, oldLanguage);
        });
}
