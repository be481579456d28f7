#pragma once
// Readers for the positional JSON arrays of skill conditions and effect data, and the few row forms the skill
// records share. An element that is read must be present (the JSON model's index error otherwise) and of the
// expected kind (its type error otherwise).

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/store/GdsAbstractBase.h"

namespace SkillJson {

// A kind or enumeration value given as a number or as decimal text.
int32_t Number(const GdsJsonRow& value);

template <class E>
E EnumOf(const GdsJsonRow& value) {
    return static_cast<E>(Number(value));
}

// Element i of an array.
const GdsJsonRow& At(const GdsJsonRow& array, size_t i);

// Element 1 of a kind array: the parameter array.
const GdsJsonRow& Parameters(const GdsJsonRow& array);

std::string Text(const GdsJsonRow& array, size_t i);
int32_t Int(const GdsJsonRow& array, size_t i);

// A value that is either an array or a text holding an array's JSON text, converted element by element.
template <class T>
std::vector<T> ListOf(const GdsJsonRow& value) {
    if (value.is_string()) return GdsJsonRow::parse(value.get<std::string>()).get<std::vector<T>>();
    return value.get<std::vector<T>>();
}

// An array of enumeration values held as numbers (or decimal texts).
template <class E>
std::vector<E> EnumListOf(const GdsJsonRow& value) {
    std::vector<E> list;
    for (const auto& element : value.is_string() ? GdsJsonRow::parse(value.get<std::string>()) : value) {
        list.push_back(EnumOf<E>(element));
    }
    return list;
}

// A flag held as a JSON boolean or as an integer (non-zero is true).
bool Flag(const GdsJsonRow& value);

// Whether the row holds the key with a non-empty array.
bool HasItems(const GdsJsonRow& row, std::string_view key);

}  // namespace SkillJson
