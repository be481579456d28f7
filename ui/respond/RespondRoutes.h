#pragma once
// The routing tables of the response listener: one success row and at most one failure row per command wire
// name (the empty name is a name too). Rows are data: which result kinds a row takes, whether it needs change
// information, and its reaction, posted to the main-thread queue or run inside the dispatch. Each area adds its
// rows from one registration function, all before the first command event; a second row for one name throws.

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/Event.h"
#include "base/StringHash.h"
#include "net/CommandChangeInfo.h"

class Yield;

// A reaction takes one untyped argument: the change information (a CommandChangeInfo), the boxed result code
// (an int32_t), a (wire name, change information) pair, or nothing, as its row says.
using RespondReaction = std::function<void(const std::any& argument)>;

// What a posted reaction is handed.
enum class RespondArgument : int32_t {
    ChangeInfo = 0,         // the event's change information
    None = 1,               // nothing
    NameAndChangeInfo = 2,  // RespondNamedChangeInfo: the fight-end replies
};

// The fight-end reply's argument.
using RespondNamedChangeInfo = std::pair<std::string, CommandChangeInfo>;

// How a success row reacts to one result kind. A kind reacts when either part is set; AtOnce runs inside the
// dispatch (with the change information), Posted goes to the main-thread queue, after AtOnce.
struct SuccessReaction {
    RespondReaction AtOnce;
    RespondReaction Posted;
    RespondArgument Argument = RespondArgument::ChangeInfo;
    // "(with data)": nothing at all when the event carries no change information.
    bool NeedsChangeInfo = false;

    bool Reacts() const { return AtOnce || Posted; }
    static SuccessReaction Post(RespondReaction reaction, bool withData = false) {
        return {nullptr, std::move(reaction), RespondArgument::ChangeInfo, withData};
    }
    static SuccessReaction PostNothing(RespondReaction reaction) {
        return {nullptr, std::move(reaction), RespondArgument::None, false};
    }
    static SuccessReaction Now(RespondReaction reaction, bool withData = false) {
        return {std::move(reaction), nullptr, RespondArgument::ChangeInfo, withData};
    }
};

struct SuccessRoute {
    std::string Name;
    SuccessReaction LocalCheck;  // kind LocalCheckSuccess
    SuccessReaction Response;    // kind Response
};

// The failure kinds a failure row takes.
enum class FailureKinds : int32_t {
    Any = 0,
    ServerOnly = 1,      // Response or Server
    LocalCheckOnly = 2,  // LocalCheckSuccess
};

struct FailureRoute {
    std::string Name;
    FailureKinds Kinds = FailureKinds::Any;
    // Empty: silent (the failure is logged and nothing else happens). Otherwise handed the boxed code.
    RespondReaction Reaction;
    // Runs inside the dispatch instead of being posted.
    bool AtOnce = false;
};

class RespondRoutes {
public:
    // Adds a row; a second row for the name throws std::logic_error "Duplicate success route: <name>" (or
    // "Duplicate failure route: <name>").
    static void AddSuccess(SuccessRoute route);
    static void AddFailure(FailureRoute route);

    // The row of a wire name, or null: one hash of the name and one full comparison.
    static const SuccessRoute* FindSuccess(std::string_view name);
    static const FailureRoute* FindFailure(std::string_view name);

    static size_t SuccessCount();
    static size_t FailureCount();
    // Drops every row (tests; the rows are fixed while the game runs, so the soft reload keeps them).
    static void Clear();

private:
    static StringMap<SuccessRoute>& Successes();
    static StringMap<FailureRoute>& Failures();
};

// Reading a reaction's argument.
namespace RespondArgs {
// The change information the argument holds; null for another argument.
const CommandChangeInfo* ChangeInfo(const std::any& argument);
// The record of type T in the change information the argument holds; null otherwise.
template <class T>
std::shared_ptr<T> Record(const std::any& argument) {
    const CommandChangeInfo* info = ChangeInfo(argument);
    return info ? info->As<T>() : nullptr;
}
// The boxed result code; none for another argument.
std::optional<int32_t> Code(const std::any& argument);
// "The text of the data": a text as itself, a number in decimal, a JSON text as its string or a JSON value as
// its dump; empty for no data.
std::string Text(const CommandChangeInfo& info);
}  // namespace RespondArgs

// What the row registrations and their reactions share.
namespace RespondRows {
// Raises a listener event only when it has subscribers, as every reaction does.
inline void Raise(const Event<>& event) {
    if (!event.Empty()) event.Invoke();
}
template <class... Args, class... Given>
void Raise(const Event<Args...>& event, Given&&... args) {
    if (!event.Empty()) event.Invoke(std::forward<Given>(args)...);
}
// A row whose reaction is posted for the reply only, or for the local check only.
inline void OnReply(const char* name, RespondReaction reaction, bool withData = false) {
    RespondRoutes::AddSuccess({name, {}, SuccessReaction::Post(std::move(reaction), withData)});
}
inline void OnLocalCheck(const char* name, RespondReaction reaction, bool withData = false) {
    RespondRoutes::AddSuccess({name, SuccessReaction::Post(std::move(reaction), withData), {}});
}
// The text of the data a posted argument holds; empty for another argument.
std::string Text(const std::any& argument);
// The localised text of a result code, "error_" + the code.
std::string ErrorText(int32_t code);
void HideCommonMask();
// The won rewards in the common reward pop-up.
void ShowRewards(std::shared_ptr<Yield> yield);
// A notice tip with the text.
void Tip(const std::string& text);
}  // namespace RespondRows
