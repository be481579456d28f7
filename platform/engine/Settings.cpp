/*
 * Keeps typed values by key in memory and stores them as one JSON file. Construction loads the
 * file; setters and deletions change memory only, and nothing reaches the disk until Save. Each
 * entry carries a type tag, which Load uses to rebuild the same kind of value. Unreadable or
 * malformed content is logged and leaves the settings empty instead of throwing to the caller.
 */
#include "platform/engine/Settings.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

// The file says what it is, so a later layout can tell it apart and an unknown one is refused.
constexpr const char* kFormat = "settings/1";

// JSON has no spelling for these, so they are written as texts.
nlohmann::json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Widening to double is exact, so reading the number back and narrowing it gives the same
    // float.
    return static_cast<double>(value);
}

// Whole numbers are accepted too, so 1 reads as 1.0. Any other text or type throws, which makes
// Load reject the file.
float FloatFromJson(const nlohmann::json& j) {
    if (j.is_number()) return static_cast<float>(j.get<double>());
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    throw std::runtime_error("float value expected");
}

}  // namespace

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) { Load(); }

// Replaces everything in memory, so changes not yet saved are lost.
void Settings::Load() {
    values_.clear();
    auto text = Files::ReadAllText(file_);
    if (!text) {
        // A missing file is the normal first start and is not logged; one that exists but gave no
        // text is.
        if (Files::Exists(file_))
            Log::Error("Stored settings file " + file_.string() + " cannot be read; starting with empty settings");
        return;
    }
    try {
        auto root = nlohmann::json::parse(*text);
        // The default covers a missing format; one that is not a string makes value() throw, which
        // ends in the same handler.
        if (!root.is_object() || root.value("format", "") != kFormat)
            throw std::runtime_error("not a settings file of format " + std::string(kFormat));
        const auto& entries = root.at("entries");
        if (!entries.is_object()) throw std::runtime_error("\"entries\" is not an object");
        // Filled apart from values_ and moved over at the end, so one bad entry rejects the whole
        // file and never leaves half of it loaded.
        decltype(values_) loaded;
        for (const auto& [key, entry] : entries.items()) {
            const std::string& type = entry.at("type").get_ref<const std::string&>();
            const auto& value = entry.at("value");
            if (type == "int") {
                if (!value.is_number_integer()) throw std::runtime_error("key " + key + ": integer expected");
                // Read as 64 bits so the range can be checked: 3000000000 is refused rather than
                // cut down to a wrong 32-bit number.
                auto n = value.get<int64_t>();
                if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
                    throw std::runtime_error("key " + key + ": integer out of range");
                loaded.emplace(key, static_cast<int32_t>(n));
            } else if (type == "float") {
                loaded.emplace(key, FloatFromJson(value));
            } else if (type == "string") {
                loaded.emplace(key, value.get<std::string>());
            } else {
                throw std::runtime_error("key " + key + ": unknown type " + type);
            }
        }
        values_ = std::move(loaded);
    } catch (const std::exception& e) {
        Log::Error("Stored settings file " + file_.string() + " is corrupt (" + e.what() +
                   "); starting with empty settings");
        values_.clear();
    }
}

// Gives null both for a missing key and for a value of another type. Nothing is converted: after
// SetInt with 3, GetFloat on that key returns its default. The pointer refers into values_, so use
// it before the map changes.
template <typename T>
const T* Settings::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

// Setting an existing key replaces its type along with its value.
void Settings::SetInt(std::string_view key, int32_t value) { values_.insert_or_assign(std::string(key), value); }
void Settings::SetFloat(std::string_view key, float value) { values_.insert_or_assign(std::string(key), value); }
void Settings::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

int32_t Settings::GetInt(std::string_view key, int32_t defaultValue) const {
    const int32_t* v = Find<int32_t>(key);
    return v ? *v : defaultValue;
}

float Settings::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

// True whatever the stored type, so a getter of another type can still return its default for this
// key.
bool Settings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// A missing key is left as a no-op.
void Settings::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void Settings::DeleteAll() { values_.clear(); }

// Builds the whole document in memory before writing. The result is that of WriteAtomic, and the
// values in memory stay as they are either way.
bool Settings::Save() const {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        nlohmann::json entry;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The tag is needed because a JSON number alone does not say whether it was set as
                // an int or a float. The last branch takes whatever type is left, so a new value
                // type needs its own branch here and in Load.
                if constexpr (std::is_same_v<T, int32_t>) {
                    entry = {{"type", "int"}, {"value", v}};
                } else if constexpr (std::is_same_v<T, float>) {
                    entry = {{"type", "float"}, {"value", FloatToJson(v)}};
                } else {
                    entry = {{"type", "string"}, {"value", v}};
                }
            },
            value);
        entries[key] = std::move(entry);
    }
    nlohmann::json root = {{"format", kFormat}, {"entries", std::move(entries)}};
    // Invalid UTF-8 in a text is replaced rather than making the whole store unwritable.
    return Files::WriteAtomic(file_, root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace engine
