#pragma once
// The one list of static resets that the soft reload calls. Each layer adds the resets of its classes once at
// start-up (foundation's own through RegisterFoundationResets); ResetAll calls them in the order they were
// added. Adding a name twice replaces its reset in place, so a repeated start-up does not call it twice.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class StaticResetRegistry {
public:
    static void Add(std::string_view name, std::function<void()> reset);
    static void ResetAll();
    static std::vector<std::string> Names();
    // Empties the list itself (tests and a full shutdown).
    static void Clear();
};

// Adds the resets of the foundation classes that keep static state.
void RegisterFoundationResets();
