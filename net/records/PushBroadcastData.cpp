/*
 * Reads one broadcast entry with the checked reader, then rebuilds its parameters in key order;
 * the type text is parsed into a number on request.
 */
#include "net/records/PushBroadcastData.h"

#include <algorithm>
#include <charconv>
#include <vector>

PushBroadcastData PushBroadcastData::Read(const nlohmann::ordered_json& json) {
    PushBroadcastData data;
    record_json::ReadChecked(json, data);
    if (data.Params) {
        std::vector<std::pair<std::string, std::string>> sorted(data.Params->begin(), data.Params->end());
        // Keys compare as text, so "10" sorts before "2".
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        OrderedMap<std::string, std::string> params;
        for (auto& [key, value] : sorted) params.insert_or_assign(std::move(key), std::move(value));
        data.Params = std::move(params);
    }
    return data;
}

std::optional<int32_t> PushBroadcastData::Kind() const {
    const char* first = BroadcastType.data();
    const char* last = first + BroadcastType.size();
    int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars stops at the first unusable character: "12a" gives 12 without an error but leaves
    // end short of last, hence the last test.
    if (first == last || error != std::errc() || end != last) return std::nullopt;
    return value;
}
