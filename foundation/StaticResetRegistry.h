#pragma once
// The static resets of the classes that keep static state, each under its class's name. Each layer adds the
// resets of its classes once at start-up (foundation's own through RegisterFoundationResets, in foundation/game);
// the soft reload finds them by name and calls them in its own list's order, ResetAll in the order they were
// added. Adding a name twice replaces its reset in place, so a repeated start-up does not call it twice.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class StaticResetRegistry {
public:
    static void Add(std::string_view name, std::function<void()> reset);
    static void ResetAll();
    // The reset registered under the name; empty when none is.
    static std::function<void()> Find(std::string_view name);
    static std::vector<std::string> Names();
    // Empties the list itself (tests and a full shutdown).
    static void Clear();
};
