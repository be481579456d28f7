#pragma once
// A defence grade of the tournament (table "TournamentDefenceGrade", ids "1", "2", ...): its name per
// language, "999" being the fallback.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsTournamentDefenceGrade : public GdsAbstractBase {
public:
    GdsTournamentDefenceGrade() = default;
    explicit GdsTournamentDefenceGrade(const nlohmann::ordered_json& row);

    std::vector<std::shared_ptr<GdsI18NText>> GradeKeys;  // 3

    // The name in the language when its entry's text is not null (an empty text included), else the fallback
    // entry's text, else empty.
    std::string GetCurrentLanguageContent(std::string_view language) const;
    // The first entry of the language; null when there is none.
    const GdsI18NText* FindText(std::string_view language) const;
};

template <>
struct RecordLayout<GdsTournamentDefenceGrade> {
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &GdsTournamentDefenceGrade::GradeKeys>>;
};
