/*
 * Keeps one process-wide table from command name to builder, which is filled through Add, searched
 * through Find and emptied by Clear.
 */
#include "net/CallerDataBuilders.h"

#include <utility>

#include "base/Exceptions.h"
#include "base/StringHash.h"

namespace {

StringMap<CallerDataBuilders::Builder>& Builders() {
    // Built on the first call, so Add also works from another file's static initialiser.
    static StringMap<CallerDataBuilders::Builder> builders;
    return builders;
}

}  // namespace

void CallerDataBuilders::Add(std::string name, Builder builder) {
    if (Builders().contains(name))
        throw InvalidOperationException("The caller-data builder \"" + name + "\" is registered twice.");
    Builders().emplace(std::move(name), std::move(builder));
}

// The pointer leads into the table, so it must not be kept across Clear.
const CallerDataBuilders::Builder* CallerDataBuilders::Find(std::string_view name) {
    auto it = Builders().find(name);
    return it != Builders().end() ? &it->second : nullptr;
}

void CallerDataBuilders::Clear() { Builders().clear(); }
