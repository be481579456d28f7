#include "features/heroes/HeroCommands.h"

#include <string>

#include "features/heroes/RefreshPreHeroAndTroopCommand.h"
#include "features/heroes/commands/ChangeHeroLockCommand.h"
#include "features/heroes/commands/ChangeTroopLockCommand.h"
#include "features/heroes/commands/EvolveSpHeroCommand.h"
#include "features/heroes/commands/SwitchSpHeroCommand.h"
#include "net/CommandCatalogue.h"

namespace {

// A row rebuilt from a request by the text under key; null for a request without it. stashed is the
// command's NeedStash.
template <class Command>
void AddKeyedRow(std::string_view key, bool stashed) {
    CommandCatalogue::Add({std::string(Command::Command), CommandFamily::Player, stashed, false, false,
                           [key](int64_t time, std::shared_ptr<Data> data,
                                 const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               if (!parameters.is_object()) return nullptr;
                               auto id = parameters.find(key);
                               if (id == parameters.end() || !id->is_string()) return nullptr;
                               return std::make_shared<Command>(time, std::move(data), id->get<std::string>());
                           }});
}

}  // namespace

void RegisterHeroCommands() {
    // Rebuilt from a map with "time"; the login builds it by name after the stash replay.
    CommandCatalogue::Add({std::string(RefreshPreHeroAndTroopCommand::WireName), CommandFamily::Player, false, false,
                           false, [](int64_t time, std::shared_ptr<Data> data, const nlohmann::ordered_json&) {
                               return std::make_shared<RefreshPreHeroAndTroopCommand>(time, std::move(data));
                           }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>>(
        std::string(RefreshPreHeroAndTroopCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<RefreshPreHeroAndTroopCommand>(time, std::move(data));
        });
    // The roster's locks and special-hero forms, rebuilt from a stored or pushed request by their id.
    AddKeyedRow<ChangeHeroLockCommand>("hero_id", true);
    AddKeyedRow<ChangeTroopLockCommand>("troop_id", false);
    AddKeyedRow<EvolveSpHeroCommand>("hero_id", true);
    AddKeyedRow<SwitchSpHeroCommand>("hero_id", true);
}
