/*
 * Keeps the listeners of the event bus and delivers items to them. Two static tables, both keyed
 * by event type, hold the listener records and the chains of plain handlers; adding and removing
 * edit these tables, and Broadcast runs the chain of a type before its records.
 */
#include "foundation/messenger/NewMessenger.h"

#include <algorithm>

#include "gamedata/rules/PlayerTriggerEvent.h"

namespace {

struct Tables {
    StringMap<std::vector<ListenerInfo>> NewEventTable;
    StringMap<std::unique_ptr<Event<const BaseTriggerEventItem&>>> NewEventTableX;
};

// Built on first use, so a registration made while other static objects are still being set up
// finds the tables ready.
Tables& T() {
    static Tables tables;
    return tables;
}

}  // namespace

void NewMessenger::AddListener(const ListenerInfo& listenerInfo) {
    if (!listenerInfo.EventTypes) return;
    for (const std::string& type : *listenerInfo.EventTypes) T().NewEventTable[type].push_back(listenerInfo);
}

void NewMessenger::RemoveListener(const ListenerInfo& listenerInfo) {
    if (!listenerInfo.EventTypes) return;
    for (const std::string& type : *listenerInfo.EventTypes) {
        auto it = T().NewEventTable.find(type);
        if (it == T().NewEventTable.end()) continue;
        // A copy of the registered record matches; one rebuilt from the same texts does not,
        // because its type list and handler are other objects.
        auto found = std::find(it->second.begin(), it->second.end(), listenerInfo);
        // One entry goes per named type, so a record added twice needs two removals. An emptied
        // list stays under its key.
        if (found != it->second.end()) it->second.erase(found);
    }
}

EventToken NewMessenger::AddListener(const std::string& eventType, PlainHandler handler) {
    auto& chain = T().NewEventTableX[eventType];
    if (!chain) chain = std::make_unique<Event<const BaseTriggerEventItem&>>();
    return chain->Add(std::move(handler));
}

void NewMessenger::RemoveListener(const std::string& eventType, EventToken token) {
    auto it = T().NewEventTableX.find(eventType);
    if (it == T().NewEventTableX.end()) return;
    it->second->Remove(token);
    if (it->second->Empty()) T().NewEventTableX.erase(it);
}

void NewMessenger::Broadcast(std::string_view eventType, const BaseTriggerEventItem& info) {
    // An item without a type, or posted under a type other than its own, is dropped without an
    // error.
    if (!info.Type || *info.Type != eventType) return;
    if (auto it = T().NewEventTableX.find(eventType); it != T().NewEventTableX.end()) {
        // The chain is held, so a handler that removes the last listener does not pull it away mid-call.
        it->second->Invoke(info);
    }
    auto it = T().NewEventTable.find(eventType);
    if (it == T().NewEventTable.end()) return;
    // A copy: a handler may add or remove records of this type.
    const std::vector<ListenerInfo> listeners = it->second;
    // Records without a handler are skipped, since calling an empty one would dereference a null
    // pointer.
    for (const ListenerInfo& listener : listeners)
        if (listener.Handler) listener.Handler(info, listener.Info);
}

std::vector<ListenerInfo> NewMessenger::Listeners(std::string_view eventType) {
    auto it = T().NewEventTable.find(eventType);
    return it == T().NewEventTable.end() ? std::vector<ListenerInfo>() : it->second;
}

void NewMessenger::ResetStaticFields() {
    T().NewEventTable.clear();
    T().NewEventTableX.clear();
}
