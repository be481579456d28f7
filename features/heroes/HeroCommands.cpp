#include "features/heroes/HeroCommands.h"

#include "features/heroes/RefreshPreHeroAndTroopCommand.h"
#include "net/CommandCatalogue.h"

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
}
