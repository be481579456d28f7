/*
 * Warns once per name about calls to unfilled slots, remembering the names in a mutex-guarded set
 * until it is cleared.
 */
#include "ui/respond/RespondFeatureHooks.h"

#include <mutex>
#include <set>
#include <string>

#include "platform/engine/Log.h"

namespace {
std::mutex loggedMutex;
std::set<std::string, std::less<>>& Logged() {
    static std::set<std::string, std::less<>> logged;
    return logged;
}
}  // namespace

void RespondFeatureHooks::ForgetLogged() {
    std::lock_guard lock(loggedMutex);
    Logged().clear();
}

void RespondFeatureHooks::LogUnset(std::string_view name) {
    {
        // The inner scope releases the lock before the warning is written.
        std::lock_guard lock(loggedMutex);
        if (!Logged().emplace(name).second) return;
    }
    engine::Log::Warning("RespondFeatureHooks::" + std::string(name) + " is not filled; the call does nothing");
}
