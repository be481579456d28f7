/*
 * Reads and writes the pop-up marks through the engine's current settings, looked up anew on each
 * call. Integer reads try a typed read first and then decimal text, so a number saved either way
 * is understood. With no settings present, reads give their fallback and writes do nothing.
 */
#include "ui/forcepopup/ForcePopupMarks.h"

#include <charconv>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"

namespace {
engine::Settings* Store() { return engine::Engine::CurrentSettings(); }
}  // namespace

std::optional<int64_t> ForcePopupMarks::ParseInt64(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a leading minus but no plus or space; for "12a" it stops at the a, so ptr
    // is not end and the text is refused.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

namespace {
// The integer stored under the key; none when the key holds no integer (the store's typed read gives the
// default then, so two defaults tell the cases apart).
std::optional<int32_t> StoredInt(const engine::Settings& store, std::string_view key) {
    // A stored 7 reads as 7 both times; a text reads as 0 and then 1.
    const int32_t a = store.GetInt(key, 0), b = store.GetInt(key, 1);
    if (a != b) return std::nullopt;
    return a;
}
}  // namespace

int32_t ForcePopupMarks::GetInt(std::string_view key, int32_t fallback) {
    engine::Settings* store = Store();
    if (!store || !store->HasKey(key)) return fallback;
    if (const std::optional<int32_t> value = StoredInt(*store, key)) return *value;
    // An integer kept as text still counts; any other text is missing.
    const std::optional<int64_t> parsed = ParseInt64(store->GetString(key));
    // Checked before the cast: the text 3000000000 fits 64 bits but not 32, and gives the
    // fallback.
    if (!parsed || *parsed < std::numeric_limits<int32_t>::min() || *parsed > std::numeric_limits<int32_t>::max())
        return fallback;
    return static_cast<int32_t>(*parsed);
}

std::string ForcePopupMarks::GetText(std::string_view key, std::string_view fallback) {
    engine::Settings* store = Store();
    return store ? store->GetString(key, fallback) : std::string(fallback);
}

int64_t ForcePopupMarks::GetTime(std::string_view key) {
    engine::Settings* store = Store();
    if (!store || !store->HasKey(key)) return 0;
    if (const std::optional<int32_t> value = StoredInt(*store, key)) return *value;
    // Text keeps its full 64-bit range here, so 3000000000 comes back whole where GetInt would
    // refuse it.
    return ParseInt64(store->GetString(key)).value_or(0);
}

bool ForcePopupMarks::Has(std::string_view key) {
    engine::Settings* store = Store();
    return store && store->HasKey(key);
}

void ForcePopupMarks::SetInt(std::string_view key, int32_t value) {
    if (engine::Settings* store = Store()) {
        store->SetInt(key, value);
        store->Save();
    }
}

void ForcePopupMarks::SetText(std::string_view key, std::string_view value) {
    if (engine::Settings* store = Store()) {
        store->SetString(key, value);
        store->Save();
    }
}

void ForcePopupMarks::Delete(std::string_view key) {
    if (engine::Settings* store = Store()) {
        store->DeleteKey(key);
        store->Save();
    }
}
