/*
 * Reads values out of JSON design rows and turns unusable ones into exceptions. Numeric texts pass
 * through three steps: the key is looked up, the value becomes text, and the text is parsed as an
 * int32. A row may therefore hold 3 or "3" for the same member.
 */
#include "gamedata/store/GdsAbstractBase.h"

#include "gamedata/store/GdsRow.h"

GdsAbstractBase::GdsAbstractBase(const GdsJsonRow& row)
    : Id(GdsRow::Text(row, "id")), Name(GdsRow::Text(row, "name")) {}

const GdsJsonRow& GdsAbstractBase::Require(const GdsJsonRow& row, std::string_view key) {
    return GdsRow::Present(row, key);
}

std::string GdsAbstractBase::ReadText(const GdsJsonRow& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number() || value.is_boolean()) return value.dump();
    // Null, arrays and objects end here, so a key that is present but null fails instead of
    // reading as empty text.
    throw InvalidOperationException("Cannot read a JSON " + std::string(value.type_name()) + " as text.");
}

int32_t GdsAbstractBase::ParseTextInt32(const GdsJsonRow& row, std::string_view key) {
    return base::ParseInt32(GetText(row, key));
}

ElementEnum GdsAbstractBase::GetElementEnum(const GdsJsonRow& row) {
    return static_cast<ElementEnum>(ParseTextInt32(row, "element"));
}

void GdsAbstractBase::RequireKind(bool ok, std::string_view expected) {
    if (!ok) throw InvalidOperationException("Expected a JSON " + std::string(expected) + ".");
}

void GdsAbstractBase::DuplicateKey(std::string_view key) {
    throw ArgumentException("An item with the same key has already been added. Key: " + std::string(key));
}
