/*
 * Fills the command catalogue with the rows for one-time packages, so that a command can be built
 * from its wire name. Three rows only list the argument types, while the purchase and the server's
 * push bring their own builder functions. Registration touches no player data; the builders
 * receive time, data and parameters when a command is made.
 */
#include <memory>
#include <string>

#include "features/shop/package/OneTimePackageCommands.h"
#include "features/shop/package/OneTimePackageRegistration.h"
#include "net/CommandCatalogue.h"

void RegisterOneTimePackageCommands() {
    using S = std::string;
    using Json = nlohmann::ordered_json;
    CommandCatalogue::AddIssued<OneTimePackagePopupViewCommand, S>(OneTimePackagePopupViewCommand::WireName, false);
    // The three S stand for the package, product and entrance strings that follow time and data in
    // the constructor.
    CommandCatalogue::AddIssued<OtpChargeCheckCommand, S, S, S>(OtpChargeCheckCommand::WireName, false);
    CommandCatalogue::AddIssued<OneTimePackageExpireAutoCommand, S>(OneTimePackageExpireAutoCommand::WireName, true);
    // Stashed until answered: rebuilt from its three request keys, all texts; null for any other shape.
    CommandCatalogue::Add(
        {std::string(BuyOtpItemCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             // The pointer refers into parameters and is good only during this call, hence the
             // copies made by get below. A missing key and a value that is not a text both give
             // null; an empty text passes.
             const auto text = [&](const char* key) -> const Json* {
                 const auto it = parameters.find(key);
                 return it != parameters.end() && it->is_string() ? &*it : nullptr;
             };
             const Json* package = text("package_id");
             const Json* deal = text("gem_deal_id");
             const Json* entrance = text("enterance");
             if (!package || !deal || !entrance) return nullptr;
             return std::make_shared<BuyOtpItemCommand>(time, std::move(data), package->get<S>(), deal->get<S>(),
                                                        entrance->get<S>());
         }});
    // The server's push, built at the player's clock from its "package".
    CommandRow push{std::string(PushOneTimePackageCommand::WireName),
                    CommandFamily::Player,
                    false,
                    true,
                    true,
                    [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
                        return PushOneTimePackageCommand::FromPush(time, std::move(data), parameters);
                    }};
    // Clock is not among the six values listed above, so it is set by name before the row is moved
    // away.
    push.Clock = true;
    CommandCatalogue::Add(std::move(push));
}
