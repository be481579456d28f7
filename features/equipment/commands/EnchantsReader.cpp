/*
 * Turns a server reply into enchant lines keyed by slot. Bad data is treated at two levels: a name
 * that is no slot number costs only its own line, while a malformed container or value throws and
 * leaves the caller with no lines at all.
 */
#include "features/equipment/commands/EnchantsReader.h"

#include <charconv>
#include <string>

#include "base/Exceptions.h"
#include "foundation/Utility.h"
#include "net/records/RecordJson.h"

namespace EnchantsReader {

namespace {

// The whole name must parse: "12a" stops at the letter and "3000000000" is out of the 32-bit
// range, so both give nothing, while "-1" passes.
std::optional<int32_t> SlotNumber(const std::string& name) {
    int32_t slot = 0;
    const char* end = name.data() + name.size();
    auto [at, error] = std::from_chars(name.data(), end, slot);
    if (name.empty() || error != std::errc() || at != end) return std::nullopt;
    return slot;
}

}  // namespace

OrderedMap<int32_t, EquipmentBuffData> Read(const nlohmann::ordered_json* reply) {
    OrderedMap<int32_t, EquipmentBuffData> lines;
    if (!reply || !reply->is_object()) return lines;
    auto enchants = reply->find("enchants");
    if (enchants == reply->end() || enchants->is_null()) return lines;
    if (!enchants->is_object()) throw FormatException("\"enchants\" is not an object");
    for (const auto& [name, value] : enchants->items()) {
        const std::optional<int32_t> slot = SlotNumber(name);
        if (!slot) {
            Foundation::Utility::LogWarning("The enchant slot \"" + name + "\" is not a number; the line is skipped.");
            continue;
        }
        EquipmentBuffData line;
        try {
            record_json::ReadChecked(value, line);
        } catch (const record_json::JsonReadError& e) {
            throw FormatException("\"enchants\"[\"" + name + "\"]: " + e.what());
        }
        // "1" and "01" parse to the same slot, and the later value then replaces the earlier one.
        lines.insert_or_assign(*slot, std::move(line));
    }
    return lines;
}

}  // namespace EnchantsReader
