#pragma once
// Reading one member of a command's reply into a record with the player state's checked reader. A missing
// member, or one of the wrong shape, is a FormatException naming it, which the command pipeline reports as an
// unreadable reply.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "net/records/RecordJson.h"

template <class T>
T ReadReplyMember(const nlohmann::ordered_json* reply, std::string_view key) {
    const std::string name(key);
    if (!reply || !reply->is_object() || !reply->contains(name) || (*reply)[name].is_null())
        throw FormatException("the reply has no \"" + name + "\"");
    T value{};
    try {
        record_json::ReadChecked((*reply)[name], value);
    } catch (const record_json::JsonReadError& e) {
        throw FormatException("\"" + name + "\": " + e.what());
    }
    return value;
}
