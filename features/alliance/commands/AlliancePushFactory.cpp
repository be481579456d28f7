/*
 * Maps the name of an alliance push to the command that applies it. Three names are built here
 * directly and the names in CatalogueRows go through the command catalogue, while any other name
 * throws. The push listener's AllianceFactory hook calls it with the current mirror, which may be
 * null, and the player's id.
 */
#include "features/alliance/commands/AlliancePushFactory.h"

#include <array>
#include <cstdint>

#include "base/Exceptions.h"
#include "features/alliance/commands/AlliancePushCommands.h"
#include "features/alliance/commands/AllianceServerCommands.h"
#include "features/alliance/model/AllianceData.h"
#include "net/CommandCatalogue.h"
#include "net/records/RecordJson.h"

namespace {

using Json = nlohmann::ordered_json;

// The co-op and war pushes, built by their features' typed catalogue builders.
constexpr std::array<std::string_view, 6> CatalogueRows = {
    "get_titan_damage_list",          "push_teams", "push_gve_stage", "push_alliance_war_player",
    "push_alliance_war_match_result", "push_titan"};

// The value starts out value-initialised, so whatever Read does not write stays 0, false or empty
// text.
template <class T>
T Value(const Json& object, std::string_view key) {
    T value{};
    record_json::Read(object, key, value);
    return value;
}

}  // namespace

// Time and player id come from the pushed object, not from the mirror or the userId given to
// GetCommandFromStringFunc.
std::shared_ptr<AbstractCommand> AlliancePushFactory::GetSearchAllianceCommand(
    const std::shared_ptr<AllianceData>& allianceData, const Json& jObject) {
    return std::make_shared<SearchAllianceCommand>(Value<int64_t>(jObject, "time"), allianceData,
                                                   Value<std::string>(jObject, "player_id"),
                                                   Value<std::string>(jObject, "query_keywords"));
}

std::shared_ptr<AbstractCommand> AlliancePushFactory::GetSetAllianceCommand(
    const std::shared_ptr<AllianceData>& allianceData, const Json& jObject) {
    return std::make_shared<SetAllianceCommand>(
        Value<int64_t>(jObject, "time"), allianceData, Value<std::string>(jObject, "player_id"),
        Value<std::string>(jObject, "alliance_name"), Value<std::string>(jObject, "description"),
        Value<std::string>(jObject, "statement"), Value<std::string>(jObject, "flag"),
        Value<std::string>(jObject, "icon"), Value<std::string>(jObject, "join_type"), Value<bool>(jObject, "war_type"),
        Value<int32_t>(jObject, "required_trophies"), Value<std::string>(jObject, "language"));
}

std::shared_ptr<AbstractCommand> AlliancePushFactory::GetCommandFromStringFunc(
    const std::shared_ptr<AllianceData>& allianceData, std::string_view command, const Json& jObject,
    const std::string& userId) {
    // The mirror's own update time stamps the push and the catalogue commands; without a mirror it
    // is 0.
    const int64_t time = allianceData ? allianceData->UpdateTime : 0;
    if (command == PushAllianceCommand::WireName)
        return std::make_shared<PushAllianceCommand>(time, allianceData, jObject);
    if (command == SearchAllianceCommand::WireName) return GetSearchAllianceCommand(allianceData, jObject);
    if (command == SetAllianceCommand::WireName) return GetSetAllianceCommand(allianceData, jObject);
    // The explicit template arguments fix the types and order handed to the catalogue: time,
    // mirror, player id, pushed object. The result can be null when the row has no builder, so a
    // listed name does not guarantee a command.
    for (std::string_view row : CatalogueRows)
        if (command == row)
            return CommandCatalogue::Create<int64_t, std::shared_ptr<AllianceData>, std::string, Json>(
                row, time, allianceData, userId, jObject);
    // Reached only when no name matched, so a new push needs a branch above or an entry in
    // CatalogueRows.
    throw ArgumentOutOfRangeException("The alliance push \"" + std::string(command) + "\" is not known.");
}
