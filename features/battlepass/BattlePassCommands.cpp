#include "features/battlepass/BattlePassCommands.h"

#include <memory>

#include "features/battlepass/ToadCommands.h"
#include "net/CommandCatalogue.h"

namespace {

// Neither stashed nor pushed, so never rebuilt from parameters; the player state builds them by wire name.
void AddRow(std::string_view name) {
    CommandCatalogue::Add({std::string(name), CommandFamily::Player, false, false, false, nullptr});
}

}  // namespace

void RegisterBattlePassCommands() {
    AddRow(CreateToadCommand::WireName);
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>>(
        std::string(CreateToadCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<CreateToadCommand>(time, std::move(data));
        });
    AddRow(RefreshToadPackageCommand::WireName);
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, int32_t>(
        std::string(RefreshToadPackageCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, int32_t level) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<RefreshToadPackageCommand>(time, std::move(data), level);
        });
    AddRow(ClearToadPackageCommand::WireName);
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>>(
        std::string(ClearToadPackageCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<ClearToadPackageCommand>(time, std::move(data));
        });
}
