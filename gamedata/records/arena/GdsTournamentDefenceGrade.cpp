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
    // A missing text reads as empty, so an entry without one falls through to the fallback.
    if (const auto* text = FindText(language); text && !text->Content.empty()) return text->Content;
    if (const auto* text = FindText(GdsI18NText::FallbackLanguage)) return text->Content;
    return {};
}
