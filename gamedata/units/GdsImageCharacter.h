#pragma once
// A picture that rich texts embed by the record's id (table "ImageCharacter"), with one path per language.

#include <string>
#include <string_view>

#include "base/OrderedMap.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsImageCharacter : public GdsAbstractBase {
public:
    static constexpr std::string_view FallbackLanguage = "999";

    GdsImageCharacter() = default;
    explicit GdsImageCharacter(const GdsJsonRow& row);

    OrderedMap<std::string, std::string> Path;  // 3: language number in decimal -> picture path

    // The path of the language, else of the default language, else of "999"; null when none of them has one.
    const std::string* GetPath(std::string_view language, std::string_view defaultLanguage) const;
};

template <>
struct RecordLayout<GdsImageCharacter> {
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &GdsImageCharacter::Path>>;
};
