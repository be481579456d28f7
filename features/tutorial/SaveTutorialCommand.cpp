/*
 * Reports tutorial progress to the server and applies the same progress to the local user data. A
 * command can carry a single tutorial with its state, a map of finished tutorials, or both, and
 * each part is handled on its own. The registration at the end rebuilds a command from saved
 * request parameters, so the keys written by RequestData must match those read there.
 */
#include "features/tutorial/SaveTutorialCommand.h"

#include "net/CommandCatalogue.h"
#include "net/StashParameters.h"
#include "player/UserData.h"

namespace {

// Keeps no list apart from an empty list: the first leaves "tutorial_states" out of the request,
// the second sends an empty object. Repeated ids collapse into one entry.
std::optional<OrderedMap<std::string, int32_t>> DoneMap(const std::optional<std::vector<std::string>>& ids) {
    if (!ids) return std::nullopt;
    OrderedMap<std::string, int32_t> map;
    for (const std::string& id : *ids) map.insert_or_assign(id, 1);
    return map;
}

}  // namespace

SaveTutorialCommand::SaveTutorialCommand(int64_t time, std::shared_ptr<::Data> data,
                                         std::optional<std::string> tutorialId, TutorialStateEnum state,
                                         std::optional<std::vector<std::string>> tutorialIds)
    : AbstractUserCommand(time, std::move(data)),
      _tutorialId(std::move(tutorialId)),
      _state(state),
      _tutorialStates(DoneMap(tutorialIds)) {}

nlohmann::ordered_json SaveTutorialCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    if (_tutorialId && !_tutorialId->empty()) {
        parameters["tutorial_id"] = *_tutorialId;
        parameters["tutorial_state"] = std::to_string(static_cast<int32_t>(_state));
    }
    if (_tutorialStates) {
        nlohmann::ordered_json states = nlohmann::ordered_json::object();
        for (const auto& [id, value] : *_tutorialStates) states[id] = value;
        parameters["tutorial_states"] = std::move(states);
    }
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

void SaveTutorialCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // The reset precedes the user check, so changeInfo is cleared even when there is no user to
    // update.
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (!user->Tutoirals) user->Tutoirals.emplace();
    // A single tutorial is marked only in the End state, and an entry already present keeps its
    // value. The map below overwrites instead.
    if (_state == TutorialStateEnum::End && _tutorialId && !_tutorialId->empty() &&
        !user->Tutoirals->contains(*_tutorialId))
        user->Tutoirals->insert_or_assign(*_tutorialId, 1);
    if (_tutorialStates)
        for (const auto& [id, value] : *_tutorialStates) user->Tutoirals->insert_or_assign(id, value);
}

void RegisterTutorialCommands() {
    using Json = nlohmann::ordered_json;
    CommandCatalogue::Add(
        {std::string(SaveTutorialCommand::Command), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             // The map of a skip goes with the replay, or the server would never hear the tutorials skipped.
             std::optional<std::vector<std::string>> skipped;
             if (const auto it = parameters.find("tutorial_states"); it != parameters.end() && it->is_object()) {
                 skipped.emplace();
                 // Only the ids are kept; the constructor gives each the value 1 again.
                 for (const auto& [id, value] : it->items()) skipped->push_back(id);
             }
             const std::optional<int32_t> state = stash_parameters::Int(parameters, "tutorial_state");
             // A state that is present must be 0 or 1, even beside a map: 2 is rejected. Without a
             // state the map is required, and the state then defaults to End.
             if (state ? *state != 0 && *state != 1 : !skipped) return nullptr;
             return std::make_shared<SaveTutorialCommand>(
                 time, std::move(data), stash_parameters::Text(parameters, "tutorial_id"),
                 static_cast<TutorialStateEnum>(state.value_or(static_cast<int32_t>(TutorialStateEnum::End))),
                 std::move(skipped));
         }});
}
