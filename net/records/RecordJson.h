#pragma once
// Reading the declared keys of the server snapshots: a missing key or a null leaves the field as it is,
// as the reply serialiser does; a value of another kind is an error of the JSON library.

#include <string_view>

#include <nlohmann/json.hpp>

namespace record_json {

template <class T>
void Read(const nlohmann::ordered_json& json, std::string_view key, T& field) {
    if (!json.is_object()) return;
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    field = it->template get<T>();
}

}  // namespace record_json
