#pragma once
// The trigger-event bus: code that sees something design data may react to (a scene change, a fight, a level)
// posts a trigger item under its event type, and everyone registered for that type hears it. Two kinds of
// listener: plain handlers of the item, and listener records that carry an info text (a package, tracking or
// achievement id) handed back with the item. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Event.h"
#include "base/StringHash.h"

class BaseTriggerEventItem;

// The handler of a listener record. Copies share one identity, so a record kept by its owner finds itself
// again on removal; two handlers made apart are different even when they call the same function.
class ListenerHandler {
public:
    using Function = std::function<void(const BaseTriggerEventItem& item, const std::string& info)>;

    ListenerHandler() = default;
    ListenerHandler(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, ListenerHandler> &&
             std::is_invocable_v<F&, const BaseTriggerEventItem&, const std::string&>) ListenerHandler(F&& function)
        : function_(std::make_shared<const Function>(std::forward<F>(function))) {}

    explicit operator bool() const { return function_ && *function_; }
    void operator()(const BaseTriggerEventItem& item, const std::string& info) const { (*function_)(item, info); }
    bool operator==(const ListenerHandler& other) const = default;

private:
    std::shared_ptr<const Function> function_;
};

struct ListenerInfo {
    std::string Info;
    std::shared_ptr<const std::vector<std::string>> EventTypes;
    ListenerHandler Handler;

    // The same info, the same type list object and the same handler.
    bool operator==(const ListenerInfo& other) const = default;
};

class NewMessenger {
public:
    using PlainHandler = std::function<void(const BaseTriggerEventItem& item)>;

    // Appends the record to the list of every type it names; a type's list is made for its first record.
    static void AddListener(const ListenerInfo& listenerInfo);
    // Appends a plain handler to the chain of one type; the token removes it.
    static EventToken AddListener(const std::string& eventType, PlainHandler handler);
    // Removes the first equal record from the list of every type it names that has one.
    static void RemoveListener(const ListenerInfo& listenerInfo);
    // Removes a plain handler; the type goes when its chain becomes empty. Unknown types are left alone.
    static void RemoveListener(const std::string& eventType, EventToken token);

    // Delivers the item when the type equals the item's own type: the plain chain first, then the records in
    // registration order. Nothing when nobody listens. A handler's exception reaches the poster and skips the
    // handlers after it. Handlers may add or remove listeners meanwhile: the records run as registered when the
    // delivery began (one removed meanwhile still runs), while a plain handler removed before its turn is skipped.
    static void Broadcast(std::string_view eventType, const BaseTriggerEventItem& info);

    // The records registered for a type, in registration order.
    static std::vector<ListenerInfo> Listeners(std::string_view eventType);

    static void ResetStaticFields();
};
