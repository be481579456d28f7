#pragma once
// The string-keyed message table: listeners register under a message name with the argument types they take
// (none to three), and any code broadcasts by name with arguments of exactly those types. A name holds one
// chain of a single listener type; a mismatched signature, a removal under an unknown name and a broadcast
// that finds no listener are programming errors and raise ListenerException or BroadcastException.
// Main thread only.
//
//   Messenger::AddListener<std::string>("tutorial_step_event", Messenger::Callback<std::string>(this, &Guide::OnStep));
//   Messenger::Broadcast<std::string>("tutorial_step_event", step);
//
// Two listeners are the same when they call the same member function on the same object (or the same free
// function); a listener made from a lambda is the same only as its own copies.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "base/OrderedMap.h"
#include "foundation/TypeNames.h"

class Messenger {
public:
    struct ListenerException : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    struct BroadcastException : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    template <typename... Args>
    class Callback {
    public:
        static_assert(sizeof...(Args) <= 3, "a message takes at most three arguments");

        Callback() = default;
        // A free function.
        Callback(void (*function)(Args...)) : call_(function) {  // NOLINT: implicit, like a delegate
            if (function) SetKey(nullptr, function);
        }
        // A member function on an object.
        template <typename C>
        Callback(C* object, void (C::*method)(Args...))
            : call_([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); }) {
            SetKey(object, method);
        }
        // Anything callable; equal only to copies of this callback.
        template <typename F>
        requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Callback>) Callback(F function)
            : call_(std::move(function)) {  // NOLINT: implicit, like a delegate
            static std::atomic<uint64_t> next = 1;
            SetKey(&next, next++);
        }

        void operator()(Args... args) const { call_(std::forward<Args>(args)...); }
        explicit operator bool() const { return static_cast<bool>(call_); }
        friend bool operator==(const Callback& a, const Callback& b) {
            return a.target_ == b.target_ && a.operation_ == b.operation_;
        }

    private:
        template <typename P>
        void SetKey(const void* target, const P& operation) {
            static_assert(sizeof(P) <= sizeof(operation_));
            target_ = target;
            std::memcpy(operation_.data(), &operation, sizeof(P));
        }

        std::function<void(Args...)> call_;
        const void* target_ = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> operation_{};
    };

    // The argument types are given explicitly (none for the zero-argument form).
    template <typename... Args>
    static void AddListener(std::string_view eventType, std::type_identity_t<Callback<Args...>> handler) {
        Entry& entry = EntryFor(eventType);
        if (entry.chain && entry.chain->type != typeid(Callback<Args...>))
            throw ListenerException("正在尝试为事件类型" + std::string(eventType) +
                                    "添加签名不一致的侦听器.当前侦听器的类型为" + entry.chain->typeName +
                                    "，正在添加的侦听器的类型为" + ListenerTypeName<Args...>());
        if (!entry.chain) entry.chain = std::make_unique<Chain<Args...>>();
        static_cast<Chain<Args...>&>(*entry.chain).listeners.push_back(std::move(handler));
    }

    template <typename... Args>
    static void RemoveListener(std::string_view eventType, const std::type_identity_t<Callback<Args...>>& handler) {
        Entry* entry = Table().get(eventType);
        if (!entry)
            throw ListenerException("正在尝试删除类型“" + std::string(eventType) +
                                    "的侦听器，但Messenger不知道此事件类型.");
        if (!entry->chain)
            throw ListenerException("正在尝试删除事件类型为“" + std::string(eventType) + "的侦听器，但当前侦听器为空.");
        if (entry->chain->type != typeid(Callback<Args...>))
            throw ListenerException("正在尝试删除事件类型" + std::string(eventType) +
                                    "的签名不一致的侦听器。当前侦听器的类型为" + entry->chain->typeName +
                                    "，正在删除的侦听器的类型为" + ListenerTypeName<Args...>());
        auto& listeners = static_cast<Chain<Args...>&>(*entry->chain).listeners;
        for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
            if (*it == handler) {
                listeners.erase(std::next(it).base());
                break;
            }
        }
        if (listeners.empty()) Table().erase(eventType);
    }

    // The argument types are given explicitly and must be exactly those of the registered listeners.
    template <typename... Args>
    static void Broadcast(std::string_view eventType, std::type_identity_t<Args>... args) {
        Entry* entry = Table().get(eventType);
        if (!entry)
            throw BroadcastException("正在广播消息“" + std::string(eventType) +
                                     ",但找不到侦听器.试着用Messenger.MarkAsPermanent.");
        if (!entry->chain || entry->chain->type != typeid(Callback<Args...>))
            throw BroadcastException("广播消息“" + std::string(eventType) + ",但侦听器的签名与广播者不同.");
        // A copy: listeners may add or remove listeners of this name while it runs.
        const std::vector<Callback<Args...>> listeners = static_cast<Chain<Args...>&>(*entry->chain).listeners;
        for (const auto& listener : listeners)
            if (listener) listener(args...);
    }

    static void MarkAsPermanent(std::string_view eventType);
    // Drops every name that is not marked permanent.
    static void Cleanup();
    static void PrintEventTable();
    static void ResetStaticFields();

    // Names with listeners, in registration order, and the listener count of a name (0 when absent).
    static std::vector<std::string> EventNames();
    static size_t ListenerCount(std::string_view eventType);
    static const std::vector<std::string>& PermanentMessages();

    template <typename... Args>
    static std::string ListenerTypeName() {
        if constexpr (sizeof...(Args) == 0) {
            return "Callback";
        } else {
            std::string name = "Callback<";
            bool first = true;
            ((name += (first ? "" : ", ") + TypeNameOf<Args>(), first = false), ...);
            return name + ">";
        }
    }

private:
    struct ChainBase {
        ChainBase(std::type_index t, std::string n) : type(t), typeName(std::move(n)) {}
        virtual ~ChainBase() = default;
        virtual size_t Count() const = 0;
        std::type_index type;
        std::string typeName;
    };
    template <typename... Args>
    struct Chain final : ChainBase {
        Chain() : ChainBase(typeid(Callback<Args...>), ListenerTypeName<Args...>()) {}
        size_t Count() const override { return listeners.size(); }
        std::vector<Callback<Args...>> listeners;
    };
    struct Entry {
        std::unique_ptr<ChainBase> chain;  // null: no listener yet
    };

    static OrderedMap<std::string, Entry>& Table();
    static Entry& EntryFor(std::string_view eventType);
};
