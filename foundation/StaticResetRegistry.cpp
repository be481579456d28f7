/*
 * Keeps named reset functions in one insertion-ordered list, searched linearly by name, so a name
 * occurs in it at most once.
 */
#include "foundation/StaticResetRegistry.h"

namespace {

struct Entry {
    std::string name;
    std::function<void()> reset;
};

// Built on first use, so Add also works from another file's static initialisers.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void StaticResetRegistry::Add(std::string_view name, std::function<void()> reset) {
    for (Entry& e : Entries()) {
        if (e.name == name) {
            e.reset = std::move(reset);
            return;
        }
    }
    Entries().push_back({std::string(name), std::move(reset)});
}

void StaticResetRegistry::ResetAll() {
    // A copy, so a reset that registers or clears does not disturb the walk.
    const std::vector<Entry> entries = Entries();
    // An entry may hold an empty function, and calling that would throw std::bad_function_call.
    for (const Entry& e : entries)
        if (e.reset) e.reset();
}

std::function<void()> StaticResetRegistry::Find(std::string_view name) {
    for (const Entry& e : Entries())
        if (e.name == name) return e.reset;
    // Callers must test the result before calling it.
    return {};
}

std::vector<std::string> StaticResetRegistry::Names() {
    std::vector<std::string> names;
    for (const Entry& e : Entries()) names.push_back(e.name);
    return names;
}

void StaticResetRegistry::Clear() { Entries().clear(); }
