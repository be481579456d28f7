#pragma once
// The commands the player state issues itself: built by the typed builder that a feature registered for the
// wire name in the command catalogue, and executed at once or handed to the caller.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "net/CommandCatalogue.h"
#include "platform/engine/Log.h"

// Builds the command; null (and one logged error) when no feature registered a builder, so the caller skips it.
template <class... Args>
std::shared_ptr<AbstractCommand> BuildPlayerCommand(std::string_view name, Args... args) {
    std::shared_ptr<AbstractCommand> command = CommandCatalogue::Create<Args...>(name, std::move(args)...);
    if (!command) engine::Log::Error("No command builder for \"" + std::string(name) + "\"");
    return command;
}

// Builds and executes the command; false (and one logged error) when no feature registered a builder.
template <class... Args>
bool ExecutePlayerCommand(std::string_view name, Args... args) {
    std::shared_ptr<AbstractCommand> command = BuildPlayerCommand<Args...>(name, std::move(args)...);
    if (!command) return false;
    command->Execute();
    return true;
}
