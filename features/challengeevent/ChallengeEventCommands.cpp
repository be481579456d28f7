#include "features/challengeevent/ChallengeEventCommands.h"

#include <optional>
#include <string>

#include "features/challengeevent/ChallengeEventFinishAutoCommand.h"
#include "features/challengeevent/ChallengeEventQueryCommands.h"
#include "features/challengeevent/ClearModeTeamsCommand.h"
#include "net/CommandCatalogue.h"
#include "net/records/RecordJson.h"

namespace {

using Json = nlohmann::ordered_json;

// A query's row: not stashed; built from {"challenge_event_id": a text or null, "index": an integer}, null for
// any other shape.
template <class Command>
void AddQuery() {
    CommandCatalogue::Add(
        {std::string(Command::WireName), CommandFamily::Player, false, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             if (!parameters.is_object()) return nullptr;
             auto id = parameters.find("challenge_event_id");
             auto index = parameters.find("index");
             if (id == parameters.end() || index == parameters.end()) return nullptr;
             std::optional<std::string> eventId;
             int32_t modesIndex = 0;
             try {
                 if (!id->is_null()) {
                     std::string text;
                     record_json::ReadChecked(*id, text);
                     eventId = std::move(text);
                 }
                 record_json::ReadChecked(*index, modesIndex);
             } catch (const record_json::JsonReadError&) {
                 return nullptr;
             }
             return std::make_shared<Command>(time, std::move(data), std::move(eventId), modesIndex);
         }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::optional<std::string>, int32_t>(
        std::string(Command::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::optional<std::string> id,
           int32_t index) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<Command>(time, std::move(data), std::move(id), index);
        });
}

}  // namespace

void RegisterChallengeEventCommands() {
    // Not stashed; built from {"team_type": the kind as a number or its decimal text}, null for any other shape.
    CommandCatalogue::Add(
        {std::string(ClearSpecialTeamCommand::WireName), CommandFamily::Player, false, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             auto type = parameters.find("team_type");
             if (type == parameters.end()) return nullptr;
             auto kind = GdsEnumSpecialTeamType::None;
             try {
                 record_json::ReadChecked(*type, kind);
             } catch (const record_json::JsonReadError&) {
                 return nullptr;
             }
             return std::make_shared<ClearSpecialTeamCommand>(time, std::move(data), kind);
         }});
    // The player state's challenge-mode timers and the tavern of legend's finish build it with the kind.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, GdsEnumSpecialTeamType>(
        std::string(ClearSpecialTeamCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, GdsEnumSpecialTeamType kind) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<ClearSpecialTeamCommand>(time, std::move(data), kind);
        });
    // The finish of the challenge events with the ids, built by the player state's automatic-command producer;
    // never sent, stashed or pushed.
    CommandCatalogue::AddIssued<ChallengeEventFinishAutoCommand, std::vector<std::string>>(
        ChallengeEventFinishAutoCommand::WireName, true);
    AddQuery<GetChallengeEventSelfInfoCommand>();
    AddQuery<GetChallengeEventLeaderBoardCommand>();
}
