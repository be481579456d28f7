#include "features/shop/ShopCommands.h"

#include "features/shop/CheckPassHintCommand.h"
#include "features/shop/GetCyclePackageRefreshCommand.h"
#include "features/shop/OneTimePackageSellOutAutoCommand.h"
#include "features/shop/OpenChoicePackageCommand.h"
#include "features/shop/PassChangeAutoCommand.h"
#include "features/shop/PushFundRewardCommand.h"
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

    // The passes' refresh notice, raised by the player state.
    CommandCatalogue::Add(
        {std::string(PassChangeAutoCommand::WireName), CommandFamily::Player, false, true, false, nullptr});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>>(
        std::string(PassChangeAutoCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<PassChangeAutoCommand>(time, std::move(data));
        });
    // The pass reminders are stashed until answered, so a stashed one is rebuilt from its "is_renew" and
    // "pass_id"; null for any other shape.
    CommandCatalogue::Add({std::string(CheckPassHintCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               auto renew = parameters.find("is_renew");
                               auto pass = parameters.find("pass_id");
                               if (renew == parameters.end() || !renew->is_boolean() || pass == parameters.end() ||
                                   !pass->is_string())
                                   return nullptr;
                               return std::make_shared<CheckPassHintCommand>(time, std::move(data), renew->get<bool>(),
                                                                             pass->get<std::string>());
                           }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, bool, std::string>(
        std::string(CheckPassHintCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, bool isRenew,
           std::string passId) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<CheckPassHintCommand>(time, std::move(data), isRenew, std::move(passId));
        });
    // A server push, built at the player's clock from the whole push object.
    CommandCatalogue::Add({std::string(PushFundRewardCommand::WireName), CommandFamily::Player, false, true, true,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               return std::make_shared<PushFundRewardCommand>(time, std::move(data), parameters);
                           },
                           true});
}
