#pragma once
// Reader of the titan settings record: nil, or an array header whose count is not consulted, then the base
// strings, the story line, the battle time and the star levels. The star levels are a header of n followed by n pairs
// (star count, array of levels), so 2n values follow a header of length n.

#include <cstdint>
#include <memory>

class GdsTitanSetting;
class MessagePackReader;
class TableWriter;

struct GdsTitanSettingFormatter {
    static constexpr uint32_t ElementCount = 6;
    static std::shared_ptr<GdsTitanSetting> Deserialize(MessagePackReader& reader);
    // The form Deserialize reads; no star levels write an empty pair list.
    static void Serialize(TableWriter& writer, const GdsTitanSetting& titan);
};
