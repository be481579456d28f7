#pragma once
// The base of the plain server queries and the reading of their replies. A query is sent and never stashed,
// passes locally and changes nothing before its reply; its request is the wire name and the common keys
// followed by its own. Every key a reply handler reads must be there and read, so a handler reads all of them
// first and changes the mirror only once they have; a reply that does not read raises the fail event with
// UnreadableReply and changes nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"
#include "net/records/RecordJson.h"

namespace query_reply {

using Json = nlohmann::ordered_json;

inline constexpr int32_t UnreadableReply = 1;

// The reply's member under key; a JsonReadError when the reply is no object or has no such member.
const Json& Member(const Json* reply, std::string_view key);

// A value read from one JSON value: records with a field list and scalars by the checked reader; other wire
// records by their own readers, each of them an object.
template <class T>
T ReadValue(const Json& value) {
    T out{};
    if constexpr (std::is_same_v<T, std::string> || std::is_arithmetic_v<T> || record_json::FieldRecord<T> ||
                  record_json::detail::IsOrderedMap<T>::value) {
        record_json::ReadChecked(value, out);
    } else if constexpr (record_json::detail::IsVector<T>::value) {
        if (!value.is_array()) throw record_json::JsonReadError("an array is expected");
        for (size_t i = 0; i < value.size(); ++i)
            record_json::AtPath(std::to_string(i),
                                [&] { out.push_back(ReadValue<typename T::value_type>(value[i])); });
    } else {
        if (!value.is_object()) throw record_json::JsonReadError("an object is expected");
        out = value.template get<T>();
    }
    return out;
}

// The member under key read as T; a JsonReadError (or the JSON library's error) when it is absent or does
// not read.
template <class T>
T Read(const Json* reply, std::string_view key) {
    const Json& value = Member(reply, key);
    T out{};
    record_json::AtPath(key, [&] { out = ReadValue<T>(value); });
    return out;
}

// The member under key when the reply has it (and it is not null); none otherwise. One that does not read is
// an error as with Read.
template <class T>
std::optional<T> ReadOptional(const Json* reply, std::string_view key) {
    if (!reply || !reply->is_object()) return std::nullopt;
    auto it = reply->find(key);
    if (it == reply->end() || it->is_null()) return std::nullopt;
    return Read<T>(reply, key);
}

// Runs read; when it throws, logs the command's name with the reason, raises the fail event (Server,
// UnreadableReply) and answers false.
bool ReadOrFail(AbstractCommand& command, const std::function<void()>& read);

}  // namespace query_reply

class QueryCommand : public AbstractUserCommand {
public:
    using AbstractUserCommand::AbstractUserCommand;
    using AbstractCommand::ResponseProcess;

    bool NeedStash() const override { return false; }
    // [wire name, {"time", "player_id", the query's own keys}].
    nlohmann::ordered_json RequestData() const override;
    // Allowed unless the query checks.
    int32_t GetResultCode() override { return 0; }
    // No local change unless the query has one.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }

protected:
    virtual void AddRequestKeys(nlohmann::ordered_json&) const {}
};

