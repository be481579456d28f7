#pragma once
// Reading and writing the declared keys of the server snapshots: a missing key or a null leaves the field as
// it is, as the reply serialiser does; a value of another kind is an error of the JSON library.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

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

}  // namespace record_json
