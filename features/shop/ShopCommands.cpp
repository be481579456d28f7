#include "features/shop/ShopCommands.h"

#include "features/shop/GetCyclePackageRefreshCommand.h"
#include "features/shop/OneTimePackageSellOutAutoCommand.h"
#include "features/shop/OpenChoicePackageCommand.h"
#include "net/CommandCatalogue.h"

namespace {

// The three commands the player state issues itself, each with its time, the player state and one id.
template <class Command>
void AddIssuedByPlayerState(bool automatic) {
    const std::string name(Command::WireName);
    // Neither stashed nor pushed, so never rebuilt from parameters.
    CommandCatalogue::Add({name, CommandFamily::Player, false, automatic, false, nullptr});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string>(
        name, [](int64_t time, std::shared_ptr<Data> data, std::string id) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<Command>(time, std::move(data), std::move(id));
        });
}

}  // namespace

void RegisterShopCommands() {
    AddIssuedByPlayerState<OneTimePackageSellOutAutoCommand>(true);
    AddIssuedByPlayerState<OpenChoicePackageCommand>(false);
    AddIssuedByPlayerState<GetCyclePackageRefreshCommand>(false);
}
