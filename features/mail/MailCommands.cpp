#include "features/mail/MailCommands.h"

#include "features/history/HistoryCommands.h"
#include "features/mail/ClaimPopupMailCommand.h"
#include "features/mail/CreatePopupMailCommand.h"
#include "features/mail/GetMailCommand.h"
#include "features/mail/InboxDeleteCommand.h"
#include "features/mail/InboxGainCommand.h"
#include "features/mail/InboxReadCommand.h"
#include "features/mail/InboxYieldCommand.h"
#include "features/mail/PushMailCommand.h"
#include "net/CommandCatalogue.h"

namespace {

template <class Command>
void RegisterMailListCommand() {
    CommandCatalogue::Add({std::string(Command::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               std::optional<std::vector<std::string>> ids = ReadStringArray(parameters, "mail_ids");
                               if (!ids) return nullptr;
                               return std::make_shared<Command>(time, std::move(data), std::move(*ids));
                           }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::vector<std::string>>(
        std::string(Command::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::vector<std::string> ids) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<Command>(time, std::move(data), std::move(ids));
        });
}

}  // namespace

void RegisterMailCommands() {
    // Rebuilt from a request by its "base_ids"; null for any other shape.
    CommandCatalogue::Add({std::string(InboxYieldCommand::WireName), CommandFamily::Player, false, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               std::optional<std::vector<std::string>> ids = ReadStringArray(parameters, "base_ids");
                               if (!ids) return nullptr;
                               return std::make_shared<InboxYieldCommand>(time, std::move(data), std::move(*ids));
                           }});
    // The player state's inbox start builds both.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>>(
        std::string(GetMailCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<GetMailCommand>(time, std::move(data));
        });
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::vector<std::string>>(
        std::string(InboxYieldCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::vector<std::string> ids) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<InboxYieldCommand>(time, std::move(data), std::move(ids));
        });
    // The player state asks for each pop-up mail whose requirements it meets.
    CommandCatalogue::AddIssued<CreatePopupMailCommand, std::string>(CreatePopupMailCommand::WireName, false);
    // The pop-up mail's collect button claims it.
    CommandCatalogue::AddIssued<ClaimPopupMailCommand, std::string>(ClaimPopupMailCommand::WireName, false);
    // Delete and read: stashed until answered, rebuilt from their "mail_ids"; the player state's inbox queries
    // build them with the list.
    RegisterMailListCommand<InboxDeleteCommand>();
    RegisterMailListCommand<InboxReadCommand>();
    // The claim: issued by the inbox screens with the client's version, never stashed or pushed.
    CommandCatalogue::AddIssued<InboxGainCommand, std::vector<std::string>, std::string>(InboxGainCommand::WireName,
                                                                                         false);
    // A server push, built at the player's clock from the whole push object.
    CommandCatalogue::Add({std::string(PushMailCommand::WireName), CommandFamily::Player, false, true, true,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               return std::make_shared<PushMailCommand>(time, std::move(data), parameters);
                           },
                           true});
    // The history letter unlock, which the login and the fight drops issue.
    RegisterUnlockHistoryLetterCommand();
}
