/*
 * Holds the part of the messenger that needs no argument types: the name table, the list of
 * permanent names and the housekeeping on both. Typed chains are created and cast in the header's
 * templates; here they are reached only through their common base.
 */
#include "foundation/Messenger.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace {

std::vector<std::string>& Permanent() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

OrderedMap<std::string, Messenger::Entry>& Messenger::Table() {
    static OrderedMap<std::string, Entry> table;
    return table;
}

Messenger::Entry& Messenger::EntryFor(std::string_view eventType) {
    // A new entry starts with a null chain, which AddListener then fills.
    if (Entry* entry = Table().get(eventType)) return *entry;
    return Table().emplace(std::string(eventType)).first->second;
}

// Shields the name from Cleanup only and adds no table entry; marking twice is harmless.
void Messenger::MarkAsPermanent(std::string_view eventType) { Permanent().emplace_back(eventType); }

void Messenger::Cleanup() {
    auto& table = Table();
    for (auto it = table.begin(); it != table.end();) {
        const bool keep = std::find(Permanent().begin(), Permanent().end(), it->first) != Permanent().end();
        // Erasing yields the next position, so the loop never steps from a removed entry.
        it = keep ? std::next(it) : table.erase(it);
    }
}

void Messenger::PrintEventTable() {
    engine::Log::Debug("----------事件表内容----------");
    for (const auto& [name, entry] : Table())
        engine::Log::Debug("\t\t\t" + name + "\t\t" + (entry.chain ? entry.chain->typeName : std::string("null")));
}

void Messenger::ResetStaticFields() {
    Table().clear();
    Permanent().clear();
}

std::vector<std::string> Messenger::EventNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Table()) names.push_back(name);
    return names;
}

size_t Messenger::ListenerCount(std::string_view eventType) {
    const Entry* entry = Table().get(eventType);
    return entry && entry->chain ? entry->chain->Count() : 0;
}

const std::vector<std::string>& Messenger::PermanentMessages() { return Permanent(); }
