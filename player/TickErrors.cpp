/*
 * Turns repeated failures into one log line per pair of source and error type; the reported pairs
 * are remembered until ResetStaticFields empties the set.
 */
#include "player/TickErrors.h"

#include <set>
#include <string>
#include <typeinfo>
#include <utility>

#include "platform/engine/Log.h"

namespace {

std::set<std::pair<std::string, std::string>>& Logged() {
    static std::set<std::pair<std::string, std::string>> logged;
    return logged;
}

}  // namespace

void TickErrors::Report(std::string_view source, const std::exception* e) {
    const std::string kind = e ? typeid(*e).name() : "unknown";
    // The message is not part of the key, so a new text under a known pair stays silent.
    if (!Logged().emplace(std::string(source), kind).second) return;
    engine::Log::Error(std::string(source) + " failed and is skipped: " +
                       (e ? std::string(e->what()) : std::string("an exception of an unknown type")));
}

void TickErrors::ResetStaticFields() { Logged().clear(); }
