/*
 * Reads a picture's path for each language and picks one by falling back through languages.
 */
#include "gamedata/units/GdsImageCharacter.h"

GdsImageCharacter::GdsImageCharacter(const GdsJsonRow& row) : GdsAbstractBase(row) {
    for (const auto& [language, path] : GetDataFromObject<GdsJsonRow>(row, "path"))
        Path.emplace(language, ReadText(path));
}

const std::string* GdsImageCharacter::GetPath(std::string_view language, std::string_view defaultLanguage) const {
    // The first language with an entry wins, even if its path is empty text.
    for (auto key : {language, defaultLanguage, FallbackLanguage})
        if (const auto* path = Path.get(key)) return path;
    return nullptr;
}
