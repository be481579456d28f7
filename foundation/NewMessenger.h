#pragma once
// The trigger-event bus: code that sees something design data may react to (a scene change, a fight, a level)
// posts a trigger item under its event type, and everyone registered for that type hears it. Two kinds of
// listener: plain handlers of the item, and listener records that carry an info object (a package or
// tracking id) handed back with the item. Main thread only.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "base/StringHash.h"

class BaseTriggerEventItem;

struct ListenerInfo {
    using HandlerType = std::function<void(const BaseTriggerEventItem& item, const std::any& info)>;

    std::any Info;
    std::shared_ptr<const std::vector<std::string>> EventTypes;
    HandlerType Handler;
};

class NewMessenger {
public:
    using PlainHandler = std::function<void(const BaseTriggerEventItem& item)>;

    // Appends the record to the list of every type it names.
    static void AddListener(const ListenerInfo& listenerInfo);
    // Appends a plain handler to the chain of one type; the token removes it.
    static EventToken AddListener(const std::string& eventType, PlainHandler handler);
    // Removes a plain handler; the type goes when its chain becomes empty. Unknown types are left alone.
    static void RemoveListener(const std::string& eventType, EventToken token);

    // Delivers the item when the type equals the item's own type: the plain chain first, then the records in
    // registration order. Nothing when nobody listens. A handler's exception reaches the poster.
    static void Broadcast(std::string_view eventType, const BaseTriggerEventItem& info);

    static void ResetStaticFields();
};
