/*
 * Keeps text values by key in one JSON object on disk. Get, Set and Delete each read the whole
 * file through Load, and no copy stays in memory between calls. Set and a Delete that finds its
 * key then pass the changed map to Write, which replaces the entire content.
 */
#include "platform/native/CredentialStore.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace platform {

CredentialStore::CredentialStore(std::filesystem::path dataFolder) : file_(std::move(dataFolder) / FileName) {}

std::map<std::string, std::string, std::less<>> CredentialStore::Load() const {
    std::map<std::string, std::string, std::less<>> values;
    if (!engine::Files::Exists(file_)) return values;
    const std::optional<std::string> text = engine::Files::ReadAllText(file_);
    // Parsing without exceptions yields a discarded value for broken text, and a failed read
    // yields null; neither is an object, so both end in the error below.
    const nlohmann::json parsed = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!parsed.is_object()) {
        engine::Log::Error("CredentialStore: " + file_.string() + " is not a credential store; it reads as empty");
        return values;
    }
    // Entries that are not text are skipped, so the next write drops them: {"a":"x","b":5} keeps
    // only a.
    for (const auto& [key, value] : parsed.items())
        if (value.is_string()) values.emplace(key, value.get<std::string>());
    return values;
}

bool CredentialStore::Write(const std::map<std::string, std::string, std::less<>>& values) const {
    // Starting from an explicit object makes an empty map write {}; a default value would write
    // null, which Load rejects.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values) object[key] = value;
    if (engine::Files::WriteAtomic(file_, object.dump(), engine::Files::OwnerOnly)) return true;
    engine::Log::Error("CredentialStore: " + file_.string() + " cannot be written");
    return false;
}

std::optional<std::string> CredentialStore::Get(std::string_view key) const {
    const auto values = Load();
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool CredentialStore::Set(std::string_view key, std::string_view value) {
    auto values = Load();
    values.insert_or_assign(std::string(key), std::string(value));
    return Write(values);
}

bool CredentialStore::Delete(std::string_view key) {
    auto values = Load();
    auto it = values.find(key);
    // An absent key already meets the request, so this counts as success and the file is not
    // touched.
    if (it == values.end()) return true;
    values.erase(it);
    return Write(values);
}

}  // namespace platform
