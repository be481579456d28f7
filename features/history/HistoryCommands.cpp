/*
 * Gives the command catalogue two ways to build each history command: from the JSON parameters of
 * a stashed request, and from typed arguments passed in code. The two commands with a single text
 * share one template; the letter unlock has its own function because its id may be absent and its
 * row also sets the clock flag. Each registration looks up its wire name first, so a repeated call
 * leaves the catalogue as it was.
 */
#include "features/history/HistoryCommands.h"

#include <optional>
#include <string>

#include "features/history/ReplyHistoryLetterCommand.h"
#include "features/history/UnlockHistoryLetterCommand.h"
#include "features/history/UploadSelectRomanceCommand.h"
#include "net/CommandCatalogue.h"

namespace {

// A stashed command with one text member: rebuilt from a request whose `key` is a text, null otherwise.
template <class Command>
void RegisterTextCommand(const char* key) {
    if (CommandCatalogue::Find(Command::WireName)) return;
    // The builder captures `key` as a bare pointer, so the caller must pass text that lives as
    // long as the row, as the string literals below do.
    CommandCatalogue::Add({std::string(Command::WireName), CommandFamily::Player, true, false, false,
                           [key](int64_t time, std::shared_ptr<Data> data,
                                 const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               if (!parameters.is_object()) return nullptr;
                               auto value = parameters.find(key);
                               // The type is tested before get<std::string>(), which throws on a
                               // JSON value that is not a string. A missing key or a number such
                               // as 5 therefore gives null.
                               if (value == parameters.end() || !value->is_string()) return nullptr;
                               return std::make_shared<Command>(time, std::move(data), value->get<std::string>());
                           }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string>(
        std::string(Command::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::string id) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<Command>(time, std::move(data), std::move(id));
        });
}

}  // namespace

void RegisterUnlockHistoryLetterCommand() {
    if (CommandCatalogue::Find(UnlockHistoryLetterCommand::WireName)) return;
    // Rebuilt from a stashed request or a push by its "letter_id" (a text or null), at the player's clock.
    CommandRow row{std::string(UnlockHistoryLetterCommand::WireName),
                   CommandFamily::Player,
                   true,
                   false,
                   false,
                   [](int64_t time, std::shared_ptr<Data> data,
                      const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                       // A missing key and an explicit null both leave letterId empty and still
                       // build a command; a value of another type, such as a number, builds none.
                       auto id = parameters.find("letter_id");
                       std::optional<std::string> letterId;
                       if (id != parameters.end() && id->is_string())
                           letterId = id->get<std::string>();
                       else if (id != parameters.end() && !id->is_null())
                           return nullptr;
                       return std::make_shared<UnlockHistoryLetterCommand>(time, std::move(data), std::move(letterId));
                   }};
    // The initialiser above leaves this member out, so it is set by name before the move hands the
    // row over.
    row.Clock = true;
    CommandCatalogue::Add(std::move(row));
    // The login, the fight drop and the history hub unlock letters by id.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::optional<std::string>>(
        std::string(UnlockHistoryLetterCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data,
           std::optional<std::string> id) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<UnlockHistoryLetterCommand>(time, std::move(data), std::move(id));
        });
}

void RegisterHistoryCommands() {
    RegisterUnlockHistoryLetterCommand();
    // The argument is the JSON member that must hold the text in the stashed request.
    RegisterTextCommand<ReplyHistoryLetterCommand>("letter_id");
    RegisterTextCommand<UploadSelectRomanceCommand>("romance_id");
}
