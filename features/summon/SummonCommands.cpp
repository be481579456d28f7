/*
 * Enters the summon commands in the catalogue, so that a command can be rebuilt from its JSON
 * request, and hands two static reset functions to the reset registry. Each JSON creator reads its
 * parameters through ReadText and ReadInt32, which give an empty optional for a missing or wrongly
 * typed value, and returns null instead of building a command from incomplete data.
 */
#include "features/summon/SummonCommands.h"

#include <limits>
#include <optional>
#include <string>

#include "features/summon/SummonShowModelView.h"
#include "features/summon/UseAmBoxCommand.h"
#include "features/summon/UserSummonCommand.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"

using Json = nlohmann::ordered_json;

namespace {

std::optional<std::string> ReadText(const Json& parameters, const char* key) {
    if (!parameters.is_object()) return std::nullopt;
    auto it = parameters.find(key);
    // No conversion takes place: a number 12 is not read as the text "12", and a JSON null counts
    // as absent.
    if (it == parameters.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<int32_t> ReadInt32(const Json& parameters, const char* key) {
    if (!parameters.is_object()) return std::nullopt;
    auto it = parameters.find(key);
    if (it == parameters.end() || !it->is_number_integer()) return std::nullopt;
    // The library stores non-negative parsed integers as unsigned. Reading 18446744073709551615 as
    // int64_t would give -1 and pass the range check below, so such values are compared as
    // uint64_t first.
    if (it->is_number_unsigned())
        return it->get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())
                   ? std::nullopt
                   : std::optional<int32_t>(static_cast<int32_t>(it->get<uint64_t>()));
    const int64_t value = it->get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace

void RegisterSummonCommands() {
    // Both are stashed until answered and rebuilt from their own requests; null for any other shape.
    CommandCatalogue::Add(
        {std::string(UserSummonCommand::Command), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             auto summonId = ReadText(parameters, "summon_id");
             auto times = ReadInt32(parameters, "times_index");
             auto costIndex = ReadInt32(parameters, "cost_index");
             // Tests presence, not value, so a times_index or cost_index of 0 is accepted.
             if (!summonId || !times || !costIndex) return nullptr;
             return std::make_shared<UserSummonCommand>(time, std::move(data), *summonId, *times, *costIndex);
         }});
    // The request names its box "box_id"; an older form under "summon_id" still rebuilds with its box.
    CommandCatalogue::Add(
        {std::string(UseAmBoxCommand::Command), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             std::optional<std::string> boxId = ReadText(parameters, "box_id");
             // Falls back only when box_id is absent. A box_id of the wrong type, such as the
             // number 7, does not lead to summon_id but to null.
             if (!boxId && !(parameters.is_object() && parameters.contains("box_id")))
                 boxId = ReadText(parameters, "summon_id");
             if (!boxId) return nullptr;
             return std::make_shared<UseAmBoxCommand>(time, std::move(data), *boxId);
         }});
    // The bag's lucky-loot screen opens a box by its id.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string>(
        std::string(UseAmBoxCommand::Command),
        [](int64_t time, std::shared_ptr<Data> data, std::string boxId) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<UseAmBoxCommand>(time, std::move(data), std::move(boxId));
        });

    StaticResetRegistry::Add("UserSummonCommand", &UserSummonCommand::ResetStaticFields);
    StaticResetRegistry::Add("SummonShowModelView", &SummonShowModelView::ResetStaticFields);
}
