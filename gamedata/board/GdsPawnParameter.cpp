/*
 * Loads pawn look records and serves their strings through a static map keyed by colour, kind and
 * state. Each record is built from a JSON row; once the table is loaded, Init copies the strings
 * of its records into the map. The getters then go through Entry, which picks one string by its
 * position in the DataList. Before Init, and after ResetStaticFields, each getter returns nullopt.
 */
#include "gamedata/board/GdsPawnParameter.h"

#include "gamedata/store/GdsManager.h"
#include "gamedata/store/JsonRows.h"

// Shared by all the static getters, and replaced as a whole by Init.
std::map<GdsPawnParameter::Key, GdsPawnParameter::DataList> GdsPawnParameter::_pawnParameterDictionary;

GdsPawnParameter::GdsPawnParameter(const GdsJsonRow& row)
    : GdsAbstractBase(json_rows::RecordRow::WithBaseKeys("GdsPawnParameter", row)) {
    json_rows::RecordRow reader("GdsPawnParameter", row);
    auto number = [](const GdsJsonRow& value) { return base::ParseInt32(ReadText(value)); };
    PawnColor = static_cast<ElementEnum>(reader.Read("pawn_color", number));
    PawnType = static_cast<GdsEnumPawnType>(reader.Read("pawn_type", number));
    // Has guards the optional column, so a row without it keeps the member's default, Normal.
    if (reader.Has("pawn_status")) PawnStatus = static_cast<GdsEnumPawnStatus>(reader.Read("pawn_status", number));
    Idle = reader.Get<std::string>("idle_template");
    Delete = reader.Get<std::string>("delete_template");
    PawnExtraEffect = reader.Get<std::string>("pawn_extra_effect");
    Icon = reader.Get<std::string>("icon");
    Description = reader.Get<std::string>("description");
}

// Collects the records in the order of the table's Keys, which decides the winner among
// duplicates. When the table pointer is null, the list stays empty and the call below just clears
// the lookup.
void GdsPawnParameter::Init() {
    std::vector<const GdsPawnParameter*> records;
    if (const auto& table = GdsManager::IdPawnParameterDictionary) {
        records.reserve(table->Keys().size());
        for (const auto& id : table->Keys()) records.push_back(table->Item(id));
    }
    Init(records);
}

void GdsPawnParameter::Init(const std::vector<const GdsPawnParameter*>& records) {
    // Clearing first keeps combinations of an earlier load from surviving a second Init.
    _pawnParameterDictionary.clear();
    for (const auto& record : records) {
        if (!record) continue;
        // The strings are copied, so the lookup does not depend on the records staying alive.
        // Their order must match the indexes 0 to 4 that the getters pass to Entry. Assigning
        // through operator[] is what lets a later duplicate replace an earlier one.
        _pawnParameterDictionary[Key{record->PawnColor, record->PawnType, record->PawnStatus}] =
            DataList{record->Idle, record->Delete, record->PawnExtraEffect, record->Icon, record->Description};
    }
}

void GdsPawnParameter::ResetStaticFields() { _pawnParameterDictionary.clear(); }

// The returned pointer refers into the map, so it must not be kept across a later Init or
// ResetStaticFields.
const GdsPawnParameter::DataList* GdsPawnParameter::GetPawnParameterDataList(ElementEnum color, GdsEnumPawnType type,
                                                                             GdsEnumPawnStatus status) {
    auto it = _pawnParameterDictionary.find(Key{color, type, status});
    return it == _pawnParameterDictionary.end() ? nullptr : &it->second;
}

// Returns a copy of the string, and tells a missing combination (nullopt) from a record whose
// string is empty. The index is not checked, so callers must pass 0 to 4.
std::optional<std::string> GdsPawnParameter::Entry(size_t index, ElementEnum color, GdsEnumPawnType type,
                                                   GdsEnumPawnStatus status) {
    const DataList* list = GetPawnParameterDataList(color, type, status);
    if (!list) return std::nullopt;
    return (*list)[index];
}

std::optional<std::string> GdsPawnParameter::GetPawnIdleTemplate(ElementEnum color, GdsEnumPawnType type,
                                                                 GdsEnumPawnStatus status) {
    return Entry(0, color, type, status);
}
std::optional<std::string> GdsPawnParameter::GetPawnDeleteTemplate(ElementEnum color, GdsEnumPawnType type,
                                                                   GdsEnumPawnStatus status) {
    return Entry(1, color, type, status);
}
std::optional<std::string> GdsPawnParameter::GetPawnExtraSkill(ElementEnum color, GdsEnumPawnType type,
                                                               GdsEnumPawnStatus status) {
    return Entry(2, color, type, status);
}
std::optional<std::string> GdsPawnParameter::GetPawnIcon(ElementEnum color, GdsEnumPawnType type,
                                                         GdsEnumPawnStatus status) {
    return Entry(3, color, type, status);
}
std::optional<std::string> GdsPawnParameter::GetPawnDescription(ElementEnum color, GdsEnumPawnType type,
                                                                GdsEnumPawnStatus status) {
    return Entry(4, color, type, status);
}
