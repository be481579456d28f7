#pragma once
// Helpers for the command catalogue's stash rows: the row of a stashed request that carries no key of its own,
// and a member of a stashed request read back, none when it is missing or does not read.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/CommandCatalogue.h"
#include "net/records/RecordJson.h"

namespace stash_rows {

template <class Command>
CommandRow TimeOnlyRow(std::string_view name) {
    return {std::string(name),
            CommandFamily::Player,
            true,
            false,
            false,
            [](int64_t time, std::shared_ptr<Data> data, const nlohmann::ordered_json&)
                -> std::shared_ptr<AbstractCommand> { return std::make_shared<Command>(time, std::move(data)); }};
}

template <class T>
std::optional<T> Value(const nlohmann::ordered_json& parameters, const char* key) {
    if (!parameters.is_object()) return std::nullopt;
    auto it = parameters.find(key);
    if (it == parameters.end() || it->is_null()) return std::nullopt;
    try {
        T value{};
        record_json::ReadChecked(*it, value);
        return value;
    } catch (const record_json::JsonReadError&) {
        return std::nullopt;
    }
}

}  // namespace stash_rows
