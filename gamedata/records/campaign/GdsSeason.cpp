/*
 * Reads a season's province list and its optional limits per stage mode, and finds the limit for a
 * given mode.
 */
#include "gamedata/records/campaign/GdsSeason.h"

#include "gamedata/store/JsonRows.h"

GdsSeason::GdsSeason(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    Provinces = GdsAbstractBase::GetDataFromArray<std::string>(row, "provinces");
    // The array's text is parsed only when it is not empty; otherwise the list stays null.
    const auto* value = json_rows::Find(row, "multi_difficulty");
    if (value && !json_rows::TextOf(*value).empty()) {
        auto entries = json_rows::Reparsed(*value);
        ExtraDifficulty.emplace();
        // The leading :: selects the type; inside the class the bare name means the member.
        for (const auto& entry : entries) ExtraDifficulty->push_back(::ExtraDifficulty::FromJson(entry));
    }
}

const ::ExtraDifficulty* GdsSeason::GetExtraDifficulty(GdsEnumStageMode stageMode) const {
    if (!ExtraDifficulty) return nullptr;
    for (const auto& entry : *ExtraDifficulty) {
        // Null entries are skipped, and with duplicates the earliest entry wins.
        if (entry && entry->Difficulty == stageMode) return entry.get();
    }
    return nullptr;
}
