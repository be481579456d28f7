#include "gamedata/records/arena/GdsTournamentDefenceGrade.h"

#include "gamedata/store/JsonRows.h"

GdsTournamentDefenceGrade::GdsTournamentDefenceGrade(const nlohmann::ordered_json& row)
    : GdsAbstractBase(row), GradeKeys(json_rows::ObjectEntries<GdsI18NText>(row, "grade_key")) {}

const GdsI18NText* GdsTournamentDefenceGrade::FindText(std::string_view language) const {
    for (const auto& text : GradeKeys)
        if (text && text->Language == language) return text.get();
    return nullptr;
}

std::string GdsTournamentDefenceGrade::GetCurrentLanguageContent(std::string_view language) const {
    // Only a null text falls through to the fallback: an empty one is the language's name and shows blank.
    if (const auto* text = FindText(language); text && text->Content) return *text->Content;
    if (const auto* text = FindText(GdsI18NText::FallbackLanguage); text && text->Content) return *text->Content;
    return {};
}
