#pragma once
// Small readers shared by the JSON constructors of the settings sections, on the row reader GdsRow: every
// key they read is required.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/GdsRow.h"

namespace setting_json {

inline int32_t Int(const GdsJsonRow& object, std::string_view key) {
    return GdsRow::ToInt32(GdsRow::Required(object, key), key);
}

// Every element of an array taken as its text.
inline std::vector<std::string> Texts(const GdsJsonRow& array) {
    std::vector<std::string> texts;
    for (const auto& element : GdsAbstractBase::GetListFromData<GdsJsonRow>(array))
        texts.push_back(GdsAbstractBase::ReadText(element));
    return texts;
}

inline std::vector<std::string> Texts(const GdsJsonRow& object, std::string_view key) {
    return Texts(GdsRow::Array(object, key));
}

// A rule value (cost or reward) whose key may be absent: absent or null gives an empty value.
template <class T>
std::shared_ptr<T> Optional(const GdsJsonRow& row, std::string_view key) {
    return std::make_shared<T>(GdsRow::Value(row, key));
}

}  // namespace setting_json
