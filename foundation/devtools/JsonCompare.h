#pragma once
// Lists the differences between two JSON values, for developers comparing server replies or saved states.
// Optionally, unequal numbers that look like times are written readably: large ones as dates, mid-sized ones
// as durations.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One difference: the path from the root (object keys, array indices in decimal) and the two values there;
// a missing value is null.
struct DifferentInfo {
    std::vector<std::string> KeyList;
    nlohmann::ordered_json Data0;
    nlohmann::ordered_json Data1;

    bool operator==(const DifferentInfo&) const = default;
};

class JsonCompare {
public:
    // Appends the differences below the path list. JSON values of another kind than object, array, number,
    // text, boolean and null are an ArgumentOutOfRangeException.
    static void GetDifferentInfos(const nlohmann::ordered_json& jToken0, const nlohmann::ordered_json& jToken1,
                                  const std::vector<std::string>& list, std::vector<DifferentInfo>& differentInfos,
                                  bool dataCompareJson);
    // Compares two members or elements that may be missing (null pointers).
    static void CompareItems(std::vector<DifferentInfo>& differentInfos, const nlohmann::ordered_json* item0,
                             const std::vector<std::string>& keyList, const nlohmann::ordered_json* item1,
                             bool dataCompareJson);
    // Adds the object's keys that the list does not hold yet, in order.
    static void CollectKeys(const nlohmann::ordered_json& jObject, std::vector<std::string>& keys);
    // Whole seconds (truncated) as "1d 03:46:40" from a day on, "03:46:40" from an hour, "00:46:40" from a
    // minute and "00:00:40" below.
    static std::string FormattingTime(double duration);
    // Seconds since 1970-01-01 00:00 on the calendar's clock (UTC+8), as "yyyy-MM-dd hh:mm:ss" (12-hour).
    static std::string FormattingDate(int64_t seconds);
};
