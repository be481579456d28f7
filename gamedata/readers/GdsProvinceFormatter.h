#pragma once
// Reader of the campaign province record: nil, or an array header whose count is not consulted, followed by
// the twenty-two values in a fixed order; values after them are not read.
// Element 20 holds the daily-quest colour as decimal text and element 21 the star boxes as a pair list
// whose keys are stage-mode numbers stored as plain bytes.

#include <cstdint>
#include <memory>

class GdsProvince;
class MessagePackReader;
class TableWriter;

struct GdsProvinceFormatter {
    static constexpr uint32_t ElementCount = 22;
    static std::shared_ptr<GdsProvince> Deserialize(MessagePackReader& reader);
    // The same form, for the content compiler and the tests' tables.
    static void Serialize(TableWriter& writer, const GdsProvince& province);
};
