#pragma once
// The kind checks and record readers of the JSON design rows that the table families share, on json_rows and
// under its one error rule: a value of the wrong kind fails with InvalidOperationException
// "Expected a JSON <kind> in <where>.", where names the key or the part of the row that holds it; a missing
// required key fails naming the key.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/store/JsonRows.h"

namespace json_rows {

// The value, which must be an array.
inline const GdsJsonRow& ArrayOf(const GdsJsonRow& value, std::string_view where) {
    ExpectKind(value.is_array(), "array", where);
    return value;
}

// The value, which must be an object.
inline const GdsJsonRow& ObjectOf(const GdsJsonRow& value, std::string_view where) {
    ExpectKind(value.is_object(), "object", where);
    return value;
}

// The object under a required key (a null fails as another kind).
inline const GdsJsonRow& ObjectAt(const GdsJsonRow& row, std::string_view key) {
    return ObjectOf(GdsRow::Present(row, key), key);
}

// The array under a required key, given as an array or as a text holding an array's JSON text.
inline GdsJsonRow ReparsedArray(const GdsJsonRow& row, std::string_view key) {
    GdsJsonRow array = Reparsed(GdsRow::Present(row, key));
    ExpectKind(array.is_array(), "array", key);
    return array;
}

// A nested record built from the value under a required key; a null builds it from null.
template <class T>
std::shared_ptr<T> RequiredRecord(const GdsJsonRow& row, std::string_view key) {
    return std::make_shared<T>(GdsRow::Present(row, key));
}

// A nested record when the row holds a value under the key, none when the key is missing or null.
template <class T>
std::shared_ptr<T> RecordIfPresent(const GdsJsonRow& row, std::string_view key) {
    const GdsJsonRow* value = GdsRow::Find(row, key);
    return value ? std::make_shared<T>(*value) : nullptr;
}

// A nested record built from the object under the key; none when the key is missing or null, and a value of
// another kind fails.
template <class T>
std::shared_ptr<T> ObjectRecordIfPresent(const GdsJsonRow& row, std::string_view key) {
    const GdsJsonRow* value = GdsRow::Find(row, key);
    return value ? std::make_shared<T>(ObjectOf(*value, key)) : nullptr;
}

// The texts of an optional array; none when the key is missing or null.
inline std::vector<std::string> TextEntriesOrEmpty(const GdsJsonRow& row, std::string_view key) {
    return OptionalTextEntries(row, key).value_or(std::vector<std::string>{});
}

// Each element of the required array under the key by T's constructor from the element and the extra arguments
// (the id of the record that holds them, say).
template <class T, class... Args>
std::vector<std::shared_ptr<T>> EntriesWith(const GdsJsonRow& row, std::string_view key, const Args&... args) {
    return ElementsOf(RequireArray(row, key), key,
                      [&](const GdsJsonRow& element) { return std::make_shared<T>(element, args...); });
}

// Each element of an array value by T's JSON constructor, kept where it stands; a null element stays a null
// entry.
template <class T>
std::vector<std::shared_ptr<T>> EntriesOrNull(const GdsJsonRow& array, std::string_view where) {
    return ElementsOf(array, where, [](const GdsJsonRow& element) {
        return element.is_null() ? nullptr : std::make_shared<T>(element);
    });
}

}  // namespace json_rows
