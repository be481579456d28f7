#pragma once
// Reading and writing the declared keys of the server snapshots: a missing key or a null leaves the field as
// it is, as the reply serialiser does; a value of another kind is an error of the JSON library.

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/EnumNames.h"
#include "base/NumberParse.h"
#include "base/OrderedMap.h"
#include "gamedata/store/JsonRows.h"
#include "gamedata/store/JsonScalar.h"

// The shapes the records share: a missing value or a null reference is JSON null; an insertion-ordered map is
// a JSON object in its own order, a number or enumeration key written as its decimal text.
namespace nlohmann {

template <class T>
struct adl_serializer<std::optional<T>> {
    template <class Json>
    static void to_json(Json& json, const std::optional<T>& value) {
        if (value)
            json = *value;
        else
            json = nullptr;
    }
    template <class Json>
    static void from_json(const Json& json, std::optional<T>& value) {
        if (json.is_null())
            value.reset();
        else
            value = json.template get<T>();
    }
};

template <class T>
struct adl_serializer<std::shared_ptr<T>> {
    template <class Json>
    static void to_json(Json& json, const std::shared_ptr<T>& value) {
        if (value)
            json = *value;
        else
            json = nullptr;
    }
    template <class Json>
    static void from_json(const Json& json, std::shared_ptr<T>& value) {
        value = json.is_null() ? nullptr : std::make_shared<T>(json.template get<T>());
    }
};

template <class K, class V>
struct adl_serializer<OrderedMap<K, V>> {
    static_assert(std::is_same_v<K, std::string> || std::is_integral_v<K> || std::is_enum_v<K>,
                  "map keys are texts, numbers or enumerations");

    template <class Json>
    static void to_json(Json& json, const OrderedMap<K, V>& map) {
        json = Json::object();
        for (const auto& [key, value] : map) json[KeyText(key)] = value;
    }
    template <class Json>
    static void from_json(const Json& json, OrderedMap<K, V>& map) {
        if (!json.is_object()) throw std::invalid_argument("a JSON object is expected for a map");
        map.clear();
        for (auto it = json.begin(); it != json.end(); ++it)
            map.insert_or_assign(KeyFromText(it.key()), it.value().template get<V>());
    }

private:
    static std::string KeyText(const K& key) {
        if constexpr (std::is_same_v<K, std::string>)
            return key;
        else
            return std::to_string(static_cast<int64_t>(key));
    }
    // A number key that is not a decimal text is a FormatException.
    static K KeyFromText(const std::string& text) {
        if constexpr (std::is_same_v<K, std::string>)
            return text;
        else if constexpr (sizeof(K) <= sizeof(int32_t))
            return static_cast<K>(base::ParseInt32(text));
        else
            return static_cast<K>(base::ParseInt64(text));
    }
};

}  // namespace nlohmann

namespace record_json {

// A missing value is written as null.
template <class T>
nlohmann::ordered_json Write(const std::optional<T>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
}

template <class T>
void Read(const nlohmann::ordered_json& json, std::string_view key, T& field) {
    if (!json.is_object()) return;
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    field = it->template get<T>();
}

// Records that list their keys once: fields(record, visit) calls visit(key, member) for every serialised member
// in key order, and serves writing and reading alike.
template <class Record, class Fields>
void WriteFields(nlohmann::ordered_json& json, const Record& record, Fields fields) {
    json = nlohmann::ordered_json::object();
    fields(record, [&json](const char* key, const auto& member) { json[key] = member; });
}

template <class Record, class Fields>
void ReadFields(const nlohmann::ordered_json& json, Record& record, Fields fields) {
    fields(record, [&json](const char* key, auto& member) { Read(json, key, member); });
}

}  // namespace record_json

// Checked reading, for the player state and its nested records. A record lists its keys once in a static member
// template `Fields(record, field)` that calls field(key, member) for every serialised member; with it the
// record is written and read without further code. The rules: an unknown member is ignored; an absent member
// keeps the field's value; null stores none where the field can be none (an optional, a shared pointer, a
// text becomes empty) and keeps the value of a number, flag or record; a value of the wrong kind, or an integer
// outside its field's width, is a JsonReadError naming the path to it; maps keep document order; enumerations
// are read from a number or from a number text or member name. Arrays, objects and single values read through
// the design rows' readers (json_rows) with this reader's policy, ServerRecords: the path in the error, and the
// stricter rule that an integer field takes a JSON integer of its width only.
namespace record_json {

// The path to the failing value (keys and indexes joined by "."), and what is wrong with it.
class JsonReadError : public std::runtime_error {
public:
    explicit JsonReadError(const std::string& reason) : JsonReadError(std::string(), reason) {}
    JsonReadError(const std::string& path, const std::string& reason)
        : std::runtime_error(path.empty() ? reason : path + ": " + reason), path_(path), reason_(reason) {}
    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

template <class T>
concept FieldRecord = requires(T& record) {
    T::Fields(record, [](const char*, auto&) {});
};

// A member that reads its key's value itself (ReadJson) and is never written: a record lists it in Fields only
// when it is being read (non-const), so its key stays out of the record's JSON form. A type opts in with a
// nested `using SelfReading = void;`, so a class that merely has a ReadJson does not skip the checked reading.
template <class T>
concept SelfReadingMember = requires(T& member, const nlohmann::ordered_json& value) {
    typename T::SelfReading;
    member.ReadJson(value);
};

template <class T>
void ReadChecked(const nlohmann::ordered_json& value, T& out);

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V>
struct IsOrderedMap<OrderedMap<K, V>> : std::true_type {
    using Key = K;
    using Value = V;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class E>
E EnumFromText(std::string_view text) {
    using U = std::underlying_type_t<E>;
    if (std::optional<int64_t> number = base::TryParseInt64(text)) {
        if (std::optional<U> member = json_scalar::Narrow<U>(*number)) return static_cast<E>(*member);
        throw JsonReadError("\"" + std::string(text) + "\" is outside the enumeration's width");
    }
    if constexpr (base::NamedEnum<E>) {
        if (auto member = base::TryParseEnum<E>(text)) return *member;
    }
    throw JsonReadError("\"" + std::string(text) + "\" is no member of the enumeration");
}

template <class K>
K KeyFromText(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        return EnumFromText<K>(text);
    } else {
        std::optional<int64_t> number = base::TryParseInt64(text);
        std::optional<K> key = number ? json_scalar::Narrow<K>(*number) : std::nullopt;
        if (!key) throw JsonReadError("the key \"" + text + "\" is not a number of the key's width");
        return *key;
    }
}

}  // namespace detail

// Runs read, prefixing the path step to a JsonReadError it raises.
template <class F>
decltype(auto) AtPath(std::string_view step, F&& read) {
    try {
        return read();
    } catch (const JsonReadError& e) {
        throw JsonReadError(e.Path().empty() ? std::string(step) : std::string(step) + "." + e.Path(), e.Reason());
    }
}

// The server records' policy of the json_rows readers: a wrong kind is a JsonReadError, an element or member
// adds its index or key to the path, and a scalar converts strictly (an integer field takes a JSON integer of
// its width, a flag true or false, a text a string).
struct ServerRecords {
    [[noreturn]] static void WrongKind(std::string_view kind, std::string_view) {
        if (kind == "boolean") throw JsonReadError("true or false is expected");
        bool vowel = !kind.empty() && std::string_view("aeiou").find(kind.front()) != std::string_view::npos;
        throw JsonReadError(std::string(vowel ? "an " : "a ") + std::string(kind) + " is expected");
    }
    template <class F>
    static decltype(auto) Within(std::string_view key, F&& read) {
        return AtPath(key, std::forward<F>(read));
    }
    template <class F>
    static decltype(auto) Within(size_t index, F&& read) {
        return AtPath(std::to_string(index), std::forward<F>(read));
    }
    template <class T>
    static T Scalar(const nlohmann::ordered_json& value, std::string_view where) {
        T out{};
        json_scalar::Fault fault;
        std::string_view kind;
        if constexpr (std::is_same_v<T, bool>) {
            fault = json_scalar::ToBoolean(value, out), kind = "boolean";
        } else if constexpr (std::is_integral_v<T>) {
            fault = json_scalar::ToInteger(value, out), kind = "integer";
        } else if constexpr (std::is_floating_point_v<T>) {
            fault = json_scalar::ToNumber(value, out), kind = "number";
        } else {
            static_assert(std::is_same_v<T, std::string>, "a scalar is a flag, a number or a text");
            fault = json_scalar::ToString(value, out), kind = "text";
        }
        if (fault == json_scalar::Fault::OutOfWidth)
            throw JsonReadError(value.dump() + " is outside the field's width");
        json_rows::ExpectKind<ServerRecords>(fault == json_scalar::Fault::None, kind, where);
        return out;
    }
};

template <FieldRecord Record>
void ReadCheckedFields(const nlohmann::ordered_json& json, Record& record) {
    json_rows::ExpectKind<ServerRecords>(json.is_object(), "object", "");
    Record::Fields(record, [&json](const char* key, auto& member) {
        auto it = json.find(key);
        if (it == json.end()) return;
        ServerRecords::Within(key, [&] { ReadChecked(*it, member); });
    });
}

template <class T>
void ReadChecked(const nlohmann::ordered_json& value, T& out) {
    if constexpr (detail::IsOptional<T>::value) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        if (!out) out.emplace();
        ReadChecked(value, *out);
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        // A fresh object: a record held by several owners is never changed under the others.
        auto fresh = std::make_shared<typename T::element_type>();
        ReadChecked(value, *fresh);
        out = std::move(fresh);
    } else if (value.is_null()) {
        if constexpr (std::is_same_v<T, std::string>) out.clear();
    } else if constexpr (std::is_enum_v<T>) {
        if (value.is_string())
            out = detail::EnumFromText<T>(value.get_ref<const std::string&>());
        else
            out = static_cast<T>(ServerRecords::Scalar<std::underlying_type_t<T>>(value, ""));
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        out = ServerRecords::Scalar<T>(value, "");
    } else if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
        out = value;
    } else if constexpr (detail::IsOrderedMap<T>::value) {
        using Map = detail::IsOrderedMap<T>;
        T map;
        json_rows::MembersOf<ServerRecords>(value, "", [&map](const std::string& key, const auto& member) {
            typename Map::Value item{};
            ReadChecked(member, item);
            map.insert_or_assign(detail::KeyFromText<typename Map::Key>(key), std::move(item));
        });
        out = std::move(map);
    } else if constexpr (detail::IsVector<T>::value) {
        out = json_rows::ElementsOf<ServerRecords>(value, "", [](const auto& element) {
            typename T::value_type item{};
            ReadChecked(element, item);
            return item;
        });
    } else if constexpr (SelfReadingMember<T>) {
        out.ReadJson(value);
    } else if constexpr (FieldRecord<T>) {
        ReadCheckedFields(value, out);
    } else {
        static_assert(FieldRecord<T>, "no checked reading for this type");
    }
}

template <FieldRecord Record>
void WriteCheckedFields(nlohmann::ordered_json& json, const Record& record) {
    json = nlohmann::ordered_json::object();
    Record::Fields(record, [&json](const char* key, const auto& member) { json[key] = member; });
}

}  // namespace record_json

// A record with a key list is written and read through it.
namespace nlohmann {

template <record_json::FieldRecord T>
struct adl_serializer<T, void> {
    template <class Json>
    static void to_json(Json& json, const T& record) {
        record_json::WriteCheckedFields(json, record);
    }
    static void from_json(const nlohmann::ordered_json& json, T& record) {
        record_json::ReadCheckedFields(json, record);
    }
};

}  // namespace nlohmann
