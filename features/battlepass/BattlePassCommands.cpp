#include "features/battlepass/BattlePassCommands.h"

#include <memory>

#include "features/battlepass/ToadCommands.h"
#include "net/CommandCatalogue.h"

namespace {

// A command the player state builds by wire name with its time, itself and Args. Neither stashed nor pushed,
// so never rebuilt from parameters.
template <class Command, class... Args>
void AddIssuedByPlayerState() {
    const std::string name(Command::WireName);
    CommandCatalogue::Add({name, CommandFamily::Player, false, false, false, nullptr});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, Args...>(
        name, [](int64_t time, std::shared_ptr<Data> data, Args... args) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<Command>(time, std::move(data), args...);
        });
}

}  // namespace

void RegisterBattlePassCommands() {
    AddIssuedByPlayerState<CreateToadCommand>();
    AddIssuedByPlayerState<RefreshToadPackageCommand, int32_t>();
    AddIssuedByPlayerState<ClearToadPackageCommand>();
}
