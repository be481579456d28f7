#pragma once
// The one table of commands by wire name: each row names the command's family, whether it is stashed until
// answered, whether it is automatic and whether the server may push it, and builds it from a parameter object.
// Beside it, builders by wire name with typed arguments for the commands the player state issues itself.
// Features add their rows in one registration function each; start-up and test fixtures call them, so net/
// and player/ never include features/. The soft reload keeps the table.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "base/StringHash.h"
#include "net/AbstractCommand.h"

enum class CommandFamily : int32_t { Player = 0, Alliance = 1, Chat = 2, Common = 3 };

struct CommandRow {
    using Builder = std::function<std::shared_ptr<AbstractCommand>(int64_t time, std::shared_ptr<Data> data,
                                                                   const nlohmann::ordered_json& parameters)>;
    std::string Name;
    CommandFamily Family = CommandFamily::Player;
    bool Stashed = false;
    bool Automatic = false;
    bool Pushable = false;
    Builder Build;
    // Built at the player's clock rather than at the parameters' "time".
    bool Clock = false;
    // Built only when the caller hands its own data; the stash replay and the pushes never do.
    bool NeedsCallerData = false;
};

class CommandCatalogue {
public:
    // A name registered twice is an InvalidOperationException.
    static void Add(CommandRow row);
    static const CommandRow* Find(std::string_view name);
    static const std::vector<CommandRow>& Rows();
    // The command of a row built from its parameters; null for a name without a row.
    static std::shared_ptr<AbstractCommand> Build(std::string_view name, int64_t time, std::shared_ptr<Data> data,
                                                  const nlohmann::ordered_json& parameters);
    // Problems of the table, one text each: stashed rows without a builder, and pushable rows that do not build
    // an automatic command of their own wire name from an empty parameter object. Empty when the table is sound.
    static std::vector<std::string> Check(int64_t time, const std::shared_ptr<Data>& data);

    template <class... Args>
    static void AddTyped(std::string name,
                         std::type_identity_t<std::function<std::shared_ptr<AbstractCommand>(Args...)>> builder) {
        if (TypedBuilders().contains(name))
            throw InvalidOperationException("The command builder \"" + name + "\" is registered twice.");
        TypedBuilders().emplace(std::move(name), std::any(std::move(builder)));
    }
    // A command that the player state issues itself: its row, neither stashed nor pushed and so never rebuilt
    // from parameters, and its typed builder from the time, the player state and Args.
    template <class Command, class... Args>
    static void AddIssued(std::string_view name, bool automatic) {
        Add({std::string(name), CommandFamily::Player, false, automatic, false, nullptr});
        AddTyped<int64_t, std::shared_ptr<Data>, Args...>(
            std::string(name),
            [](int64_t time, std::shared_ptr<Data> data, Args... args) -> std::shared_ptr<AbstractCommand> {
                return std::make_shared<Command>(time, std::move(data), std::move(args)...);
            });
    }
    // The command built by the typed builder of name; null when none is registered. Arguments of other types
    // than the builder's are an InvalidOperationException.
    template <class... Args>
    static std::shared_ptr<AbstractCommand> Create(std::string_view name, Args... args) {
        auto it = TypedBuilders().find(name);
        if (it == TypedBuilders().end()) return nullptr;
        using Builder = std::function<std::shared_ptr<AbstractCommand>(Args...)>;
        const auto* builder = std::any_cast<Builder>(&it->second);
        if (!builder)
            throw InvalidOperationException("The command builder \"" + std::string(name) + "\" takes other arguments.");
        return (*builder)(std::move(args)...);
    }

    // The class-level processing flag of a command that falls due on an exact second, by wire name: the player
    // state's producers set and clear it so the command is not produced twice within that second. The flag is
    // owned by the command's class; null for a name without one.
    static void AddProcessingFlag(std::string name, bool* flag);
    static bool* ProcessingFlag(std::string_view name);

    // Empties the tables (tests).
    static void Clear();

private:
    static StringMap<std::any>& TypedBuilders();
    static StringMap<bool*>& ProcessingFlags();
};

// The array of texts under key of a row builder's parameters; nullopt when the parameters are no object, the key
// is missing or not an array, or an element is not a text, so the builder refuses a malformed request.
std::optional<std::vector<std::string>> ReadStringArray(const nlohmann::ordered_json& parameters, std::string_view key);
