#pragma once
// Reading and writing the declared keys of the server snapshots: a missing key or a null leaves the field as
// it is, as the reply serialiser does; a value of another kind is an error of the JSON library.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "base/NumberParse.h"
#include "base/OrderedMap.h"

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

template <class T>
void Read(const nlohmann::ordered_json& json, std::string_view key, std::optional<T>& field) {
    if (!json.is_object()) return;
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    field = it->template get<T>();
}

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
