/*
 * Turns member pointers into type-erased readers and copiers for a component type. AddField picks
 * a FieldTraits specialisation from the member's C++ type at compile time and stores two closures:
 * one fills the member from JSON, the other copies it between instances, passing references
 * through a ReferenceMap. Lists and records recurse into the traits of their elements and extend
 * the path used in error texts, as in "Where.slots[2]". A failed shape check ends in FieldError,
 * which does not return, so the code after it can rely on the JSON's form.
 */
#pragma once
// Describing serialised fields of component types (and of the records nested in them). Included by the code
// that registers types, not by widely used headers:
//
//   auto& t = engine::ComponentRegistry::Instance().Register<Dialog>("Dialog", engine::PhaseNone);
//   engine::AddField(t, "TitleText", &Dialog::TitleText);   // Ref<engine::Text>
//   engine::AddMethod(t, "Close", &Dialog::Close);
//   engine::AddInterface<IView>(t, "IView");
//
// A nested record type R describes itself with `static void Describe(engine::RecordDescription<R>&)`.

#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/SerializedTypes.h"

namespace engine {

namespace detail {
[[noreturn]] void FieldError(const ReferenceResolver& r, const std::string& field, const std::string& what);
}  // namespace detail

// Left undefined on purpose of the language rule: a member whose type matches no specialisation
// fails to compile where it is registered, not when data is read.
template <typename T, typename = void>
struct FieldTraits;

template <typename R>
class RecordDescription {
public:
    // The closures hide the member's type, so fields of different types fit in one list.
    struct Entry {
        std::string name;
        // The last argument is the path of the record field, for error texts ("Where.slots").
        std::function<void(R&, const nlohmann::json&, const ReferenceResolver&, const std::string&)> read;
        std::function<void(const R&, R&, const ReferenceMap&)> copy;
    };
    template <typename M>
    RecordDescription& Field(std::string name, M R::*member) {
        // The entry's initialisers run left to right, so `name` is already moved from when the
        // lambda is made; the lambda captures this copy instead.
        std::string n = name;
        entries.push_back(
            {std::move(name),
             [member, n](R& r, const nlohmann::json& j, const ReferenceResolver& res, const std::string& parent) {
                 FieldTraits<M>::Read(j, r.*member, res, parent + "." + n);
             },
             [member](const R& from, R& to, const ReferenceMap& map) {
                 FieldTraits<M>::Copy(from.*member, to.*member, map);
             }});
        return *this;
    }
    std::vector<Entry> entries;

    // Describe runs once per record type, on first use; later calls share the same description, so
    // it must not depend on state that changes.
    static const RecordDescription& Get() {
        static const RecordDescription d = [] {
            RecordDescription x;
            R::Describe(x);
            return x;
        }();
        return d;
    }
};

template <typename T>
concept DescribedRecord = requires(RecordDescription<T>& d) {
    T::Describe(d);
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    // Covers bool as well as numbers, hence the two checks in Read: JSON true is not a number
    // here, and 1 is not accepted for a bool. A fraction passes the number check, so 2.7 read into
    // an int becomes 2.
    static constexpr FieldKind kind = FieldKind::Value;
    static void Read(const nlohmann::json& j, T& out, const ReferenceResolver& r, const std::string& name) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) detail::FieldError(r, name, "expected true or false");
        } else {
            if (!j.is_number()) detail::FieldError(r, name, "expected a number");
        }
        out = j.get<T>();
    }
    static void Copy(const T& from, T& to, const ReferenceMap&) { to = from; }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static void Read(const nlohmann::json& j, T& out, const ReferenceResolver& r, const std::string& name) {
        if (!j.is_number_integer()) detail::FieldError(r, name, "expected an integer enumeration value");
        // Data holds the enumerator's numeric value, not its name. Renumbering an enumeration
        // therefore changes the meaning of existing data.
        out = static_cast<T>(j.get<std::underlying_type_t<T>>());
    }
    static void Copy(const T& from, T& to, const ReferenceMap&) { to = from; }
};

template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::Value;
    static void Read(const nlohmann::json& j, std::string& out, const ReferenceResolver& r, const std::string& n) {
        if (!j.is_string()) detail::FieldError(r, n, "expected a text");
        out = j.get<std::string>();
    }
    static void Copy(const std::string& from, std::string& to, const ReferenceMap&) { to = from; }
};

template <>
struct FieldTraits<AssetRef> {
    static constexpr FieldKind kind = FieldKind::AssetReference;
    // Accepts null, a plain address text or an object with an "asset" text. Only the address is
    // stored; nothing is loaded here.
    static void Read(const nlohmann::json& j, AssetRef& out, const ReferenceResolver& r, const std::string& n) {
        if (j.is_null()) {
            out = {};
        } else if (j.is_string()) {
            out.address = j.get<std::string>();
        } else if (j.is_object() && j.contains("asset") && j["asset"].is_string()) {
            out.address = j["asset"].get<std::string>();
        } else {
            detail::FieldError(r, n, "expected an asset address");
        }
    }
    static void Copy(const AssetRef& from, AssetRef& to, const ReferenceMap&) { to = from; }
};

namespace detail {
// The reference text of {"ref": "..."}; empty for null.
std::string ReferenceText(const nlohmann::json& j, const ReferenceResolver& r, const std::string& field);
}  // namespace detail

template <typename U>
struct FieldTraits<Ref<U>> {
    static constexpr FieldKind kind =
        std::is_same_v<U, Node> ? FieldKind::NodeReference : FieldKind::ComponentReference;
    static void Read(const nlohmann::json& j, Ref<U>& out, const ReferenceResolver& r, const std::string& n) {
        std::string text = detail::ReferenceText(j, r, n);
        if (text.empty()) {
            out = nullptr;
        } else if constexpr (std::is_same_v<U, Node>) {
            out = r.ResolveNode(text);
        } else {
            Component* c = r.ResolveComponent(text);
            // The cast needs U to be a complete type where the field is registered; a forward
            // declaration is not enough. It yields null for a component of another class, and for
            // a null one, so both end in the error below.
            U* typed = dynamic_cast<U*>(c);
            if (!typed) detail::FieldError(r, n, "reference \"" + text + "\" is not of the field's type");
            out = typed;
        }
    }
    // Goes through the map instead of assigning, so that a copied tree can refer to its own nodes
    // and components rather than the source's.
    static void Copy(const Ref<U>& from, Ref<U>& to, const ReferenceMap& map) { to = map.MapAs<U>(from.Get()); }
};

template <typename E>
struct FieldTraits<std::vector<E>> {
    static constexpr FieldKind kind = FieldKind::List;
    static void Read(const nlohmann::json& j, std::vector<E>& out, const ReferenceResolver& r, const std::string& n) {
        if (!j.is_array()) detail::FieldError(r, n, "expected a list");
        // Clearing first makes resize build fresh elements. Without it, a record element whose
        // JSON omits a field would keep the value from the list's earlier content. The element
        // type must be default constructible.
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldTraits<E>::Read(j[i], out[i], r, n + "[" + std::to_string(i) + "]");
    }
    static void Copy(const std::vector<E>& from, std::vector<E>& to, const ReferenceMap& map) {
        to.clear();
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) FieldTraits<E>::Copy(from[i], to[i], map);
    }
};

template <>
struct FieldTraits<PersistentEvent> {
    static constexpr FieldKind kind = FieldKind::EventBinding;
    static void Read(const nlohmann::json& j, PersistentEvent& out, const ReferenceResolver& r, const std::string& n) {
        if (!j.is_array()) detail::FieldError(r, n, "expected a list of bindings");
        out.calls.clear();
        for (const auto& b : j) {
            if (!b.is_object() || !b.contains("target") || !b.contains("method") || !b["target"].is_string() ||
                !b["method"].is_string())
                detail::FieldError(r, n, "a binding needs a \"target\" and a \"method\"");
            // Target and method are checked while reading, because PersistentEvent::Invoke
            // silently skips a method it cannot find. The target type's methods must therefore be
            // registered before data that binds to them is read.
            Component* target = r.ResolveComponent(b["target"].get<std::string>());
            std::string method = b["method"].get<std::string>();
            if (!target->Type() || !target->Type()->FindMethod(method))
                detail::FieldError(r, n, "no method \"" + method + "\" on " + target->TypeName());
            out.calls.push_back({target, std::move(method)});
        }
    }
    static void Copy(const PersistentEvent& from, PersistentEvent& to, const ReferenceMap& map) {
        to.calls.clear();
        // A binding whose target maps to null still takes its place in the list; Invoke passes
        // over it.
        for (const auto& c : from.calls) to.calls.push_back({map.MapAs<Component>(c.target.Get()), c.method});
    }
};

// An event whose bindings set in data are its member `persistent` (its code listeners are run-time state and
// are not copied).
template <typename T>
concept PersistentEventHolder = requires(T& t) {
    { t.persistent } -> std::same_as<PersistentEvent&>;
};

// A type must not both hold `persistent` and have a Describe function: it would match this
// specialisation and the record one, and neither is preferred.
template <PersistentEventHolder T>
struct FieldTraits<T> {
    static constexpr FieldKind kind = FieldKind::EventBinding;
    static void Read(const nlohmann::json& j, T& out, const ReferenceResolver& r, const std::string& n) {
        FieldTraits<PersistentEvent>::Read(j, out.persistent, r, n);
    }
    static void Copy(const T& from, T& to, const ReferenceMap& map) {
        FieldTraits<PersistentEvent>::Copy(from.persistent, to.persistent, map);
    }
};

template <DescribedRecord R>
struct FieldTraits<R> {
    static constexpr FieldKind kind = FieldKind::Record;
    static void Read(const nlohmann::json& j, R& out, const ReferenceResolver& r, const std::string& n) {
        if (!j.is_object()) detail::FieldError(r, n, "expected a record");
        // Walks the described fields, not the JSON's keys. A field missing from the data keeps its
        // current value, an unknown key is ignored, and fields are read in the order Describe
        // added them.
        for (const auto& e : RecordDescription<R>::Get().entries)
            if (auto it = j.find(e.name); it != j.end()) e.read(out, *it, r, n);
    }
    static void Copy(const R& from, R& to, const ReferenceMap& map) {
        for (const auto& e : RecordDescription<R>::Get().entries) e.copy(from, to, map);
    }
};

// T must be the class that `type` was registered for, or a base of it: the closures use
// static_cast, which checks nothing at run time. The name is captured by value because the
// closures outlive this call.
template <typename T, typename M>
void AddField(ComponentType& type, std::string name, M T::*member) {
    FieldInfo f;
    f.name = name;
    f.kind = FieldTraits<M>::kind;
    f.read = [member, name](Component& c, const nlohmann::json& j, const ReferenceResolver& r) {
        FieldTraits<M>::Read(j, static_cast<T&>(c).*member, r, name);
    };
    f.copy = [member](const Component& from, Component& to, const ReferenceMap& map) {
        FieldTraits<M>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, map);
    };
    type.fields.push_back(std::move(f));
}

// Takes only methods without arguments or result, which lets a binding call one knowing just its
// name. The same rule on T applies as for AddField.
template <typename T>
void AddMethod(ComponentType& type, std::string name, void (T::*method)()) {
    type.methods.push_back({std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); }});
}

template <typename I>
void AddInterface(ComponentType& type, std::string name) {
    type.interfaces.push_back(std::move(name));
}

}  // namespace engine
