/*
 * Connects the pass feature to the rest of the program through three separate entry points:
 * commands, the forced pop-up kind, and screens with their component types. The commands that
 * carry parameters get a function that rebuilds them from JSON, checking the shape first. The pass
 * hint command also gets a typed constructor for callers that already hold its values.
 */
#include "features/shop/pass/PassRegistration.h"

#include <memory>
#include <string>

#include "features/shop/pass/CheckPassHintCommand.h"
#include "features/shop/pass/CollectPassRewardCommand.h"
#include "features/shop/pass/PassAdPopupView.h"
#include "features/shop/pass/PassChangeAutoCommand.h"
#include "features/shop/pass/PassDailyAwardsCollectPosition.h"
#include "features/shop/pass/PassExpireTipPopupView.h"
#include "features/shop/pass/PassHudButton.h"
#include "features/shop/pass/PassPopupInfo.h"
#include "features/shop/pass/PassView.h"
#include "net/CommandCatalogue.h"
#include "ui/forcepopup/ForcePopupKinds.h"

void RegisterPassCommands() {
    // The daily reward is stashed until answered: rebuilt from its "pass_id"; null for any other shape.
    CommandCatalogue::Add({std::string(CollectPassRewardCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               auto pass = parameters.find("pass_id");
                               // The type is tested before the value is read because get throws on
                               // a mismatch: a "pass_id" of 7 yields null here, not an exception.
                               if (pass == parameters.end() || !pass->is_string()) return nullptr;
                               return std::make_shared<CollectPassRewardCommand>(time, std::move(data),
                                                                                 pass->get<std::string>());
                           }});
    // The passes' refresh notice.
    CommandCatalogue::AddIssued<PassChangeAutoCommand>(PassChangeAutoCommand::WireName, true);
    // The pass reminders are stashed until answered, so a stashed one is rebuilt from its "is_renew" and
    // "pass_id"; null for any other shape.
    CommandCatalogue::Add({std::string(CheckPassHintCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               auto renew = parameters.find("is_renew");
                               auto pass = parameters.find("pass_id");
                               // Each iterator is compared with end before it is dereferenced, and
                               // the order of the tests matters for that. The flag must be a real
                               // JSON boolean: an "is_renew" of 1 is a number, so the result is
                               // null.
                               if (renew == parameters.end() || !renew->is_boolean() || pass == parameters.end() ||
                                   !pass->is_string())
                                   return nullptr;
                               return std::make_shared<CheckPassHintCommand>(time, std::move(data), renew->get<bool>(),
                                                                             pass->get<std::string>());
                           }});
    // The listed types must match the lambda's parameters in order: time, data, renew flag, pass
    // id.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, bool, std::string>(
        std::string(CheckPassHintCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, bool isRenew,
           std::string passId) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<CheckPassHintCommand>(time, std::move(data), isRenew, std::move(passId));
        });
}

// The argument types follow the PassPopupInfo constructor, id first and flag second, the reverse
// of the hint command's order.
void RegisterPassPopupKind() { ForcePopupKinds::AddKind<PassPopupInfo, std::string, bool>("PassPopupInfo"); }

// The tab, the HUD button and the city pet each look up their type name first, so calling this
// again changes nothing for those three.
void RegisterPassScreens() {
    PassAdPopupView::Register();
    PassExpireTipPopupView::Register();
    PassView::RegisterType();
    PassHudButton::RegisterType();
    PassDailyAwardsCollectPosition::RegisterType();
}
