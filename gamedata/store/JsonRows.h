#pragma once
// The one set of readers of the JSON design rows, on the key readers of GdsRow (whose scalars convert through
// json_scalar): lists, entries, grouped entries, texts, optional texts, nested records and the positional
// elements of rule entries. A required array under a key fails the row naming the key when it is missing or of
// another kind; each element becomes one entry, in array order; an element of the wrong kind fails with
// InvalidOperationException "Expected a JSON <kind> in <key>.". The element, member and scalar readers take a
// policy (DesignRows by default), through which the server records read with their own error and width rule.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/store/GdsRow.h"

// A design row that its record refuses, with the record type, the row id and the key.
class GdsRowException : public std::runtime_error {
public:
    GdsRowException(std::string_view record, std::string_view id, std::string_view key, std::string_view problem);
    std::string Record;
    std::string Id;
    std::string Key;
};

namespace json_rows {

// The error rule of the design rows: a value of the wrong kind fails with InvalidOperationException
// "Expected a JSON <kind> in <where>.", where naming the key or the part of the row that holds it; an element or
// member is named by what holds it. Scalars convert as GdsRow converts them. The readers below take another
// policy of this shape where a reader keeps its own rule on top (the server records: a path to the failing
// value, and integers of their field's width only).
struct DesignRows {
    [[noreturn]] static void WrongKind(std::string_view kind, std::string_view where) {
        throw InvalidOperationException("Expected a JSON " + std::string(kind) + " in " + std::string(where) + ".");
    }
    // read() for the element or member named step of a value; the design rows name the holder only.
    template <class Step, class F>
    static decltype(auto) Within(const Step&, F&& read) {
        return read();
    }
    // A scalar: int32_t, int64_t, double, float, bool or text.
    template <class T>
    static T Scalar(const GdsJsonRow& value, std::string_view where) {
        if constexpr (std::is_same_v<T, bool>)
            return GdsRow::ToBool(value, where);
        else if constexpr (std::is_same_v<T, std::string>)
            return GdsRow::ToText(value, where);
        else if constexpr (std::is_floating_point_v<T>)
            return static_cast<T>(GdsRow::ToDouble(value, where));
        else if constexpr (sizeof(T) <= sizeof(int32_t))
            return static_cast<T>(GdsRow::ToInt32(value, where));
        else
            return static_cast<T>(GdsRow::ToInt64(value, where));
    }
};

// Fails through the policy unless the value is of the kind.
template <class Policy = DesignRows>
void ExpectKind(bool ok, std::string_view kind, std::string_view where) {
    if (!ok) Policy::WrongKind(kind, where);
}

// read(element) for each element of an array value, in array order; where names the array in errors.
template <class Policy = DesignRows, class Read>
auto ElementsOf(const GdsJsonRow& array, std::string_view where, Read&& read) {
    using T = std::decay_t<std::invoke_result_t<Read&, const GdsJsonRow&>>;
    ExpectKind<Policy>(array.is_array(), "array", where);
    std::vector<T> values;
    values.reserve(array.size());
    for (size_t i = 0; i < array.size(); ++i)
        values.push_back(Policy::Within(i, [&]() -> T { return read(array[i]); }));
    return values;
}

// read(key, value) for each member of an object value, in document order; where names the object in errors.
template <class Policy = DesignRows, class Read>
void MembersOf(const GdsJsonRow& object, std::string_view where, Read&& read) {
    ExpectKind<Policy>(object.is_object(), "object", where);
    for (auto it = object.begin(); it != object.end(); ++it)
        Policy::Within(it.key(), [&] { read(it.key(), it.value()); });
}

// Each element of an array value as a scalar T.
template <class T, class Policy = DesignRows>
std::vector<T> ScalarsOf(const GdsJsonRow& array, std::string_view where) {
    return ElementsOf<Policy>(
        array, where, [where](const GdsJsonRow& element) { return Policy::template Scalar<T>(element, where); });
}

// The value under the key, or a JSON null when the row has none (the constructors it feeds treat null as
// empty).
inline const GdsJsonRow& ValueOrNull(const GdsJsonRow& row, std::string_view key) { return GdsRow::Value(row, key); }

// The array under the key; a missing key or another kind of value fails naming the key.
inline const GdsJsonRow& RequireArray(const GdsJsonRow& row, std::string_view key) { return GdsRow::Array(row, key); }

// A text value; JSON null gives the empty text.
inline std::string TextOrEmpty(const GdsJsonRow& value) {
    return value.is_null() ? std::string() : value.get<std::string>();
}

// A flag stored as true/false or as an integer where 1 means true; the key must be present.
inline bool RequiredFlag(const GdsJsonRow& row, std::string_view key) {
    GdsRow::Required(row, key);
    return GdsRow::Flag(row, key);
}

// The integer under a required key (a null fails too).
inline int32_t RequiredInt32(const GdsJsonRow& row, std::string_view key) {
    return GdsRow::ToInt32(GdsRow::Required(row, key), key);
}

// A nested record (a cost, a reward) built from the value under the key; a missing key or a null builds it from
// null, which its reader takes as empty.
template <class T>
std::shared_ptr<T> Record(const GdsJsonRow& row, std::string_view key) {
    return std::make_shared<T>(GdsRow::Value(row, key));
}

// Each element of an array value by T's JSON constructor, each entry held by a shared pointer; where names the
// array in errors.
template <class T>
std::vector<std::shared_ptr<T>> EntriesOf(const GdsJsonRow& array, std::string_view where) {
    return ElementsOf(array, where, [](const GdsJsonRow& element) { return std::make_shared<T>(element); });
}

// Each element by T's JSON constructor, whatever its kind (a cost or reward array, a window object).
template <class T>
std::vector<T> Values(const GdsJsonRow& row, std::string_view key) {
    return ElementsOf(RequireArray(row, key), key, [](const GdsJsonRow& element) { return T(element); });
}

// The same, each entry held by a shared pointer.
template <class T>
std::vector<std::shared_ptr<T>> Entries(const GdsJsonRow& row, std::string_view key) {
    return EntriesOf<T>(RequireArray(row, key), key);
}

// As Entries, for an optional array: a missing key or a null gives no entries.
template <class T>
std::vector<std::shared_ptr<T>> OptionalEntries(const GdsJsonRow& row, std::string_view key) {
    const auto& value = ValueOrNull(row, key);
    if (value.is_null()) return {};
    return EntriesOf<T>(value, key);
}

// Each element, which must be an object, by T's JSON constructor.
template <class T>
std::vector<std::shared_ptr<T>> ObjectEntries(const GdsJsonRow& row, std::string_view key) {
    return ElementsOf(RequireArray(row, key), key, [key](const GdsJsonRow& element) {
        ExpectKind(element.is_object(), "object", key);
        return std::make_shared<T>(element);
    });
}

// An array of groups: each element must itself be an array, whose elements build one entry each.
template <class T>
std::vector<std::vector<std::shared_ptr<T>>> GroupedEntries(const GdsJsonRow& row, std::string_view key) {
    return ElementsOf(RequireArray(row, key), key, [key](const GdsJsonRow& group) { return EntriesOf<T>(group, key); });
}

// Each element's text of an array value (a string as it is, a number or flag as its JSON text, a null as the
// empty text); where names the array in errors.
std::vector<std::string> TextsOf(const GdsJsonRow& array, std::string_view where);
// The same for the required array under the key.
std::vector<std::string> TextEntries(const GdsJsonRow& row, std::string_view key);
// The same for an optional array: none when the key is missing or null.
std::optional<std::vector<std::string>> OptionalTextEntries(const GdsJsonRow& row, std::string_view key);
std::vector<int32_t> Int32Entries(const GdsJsonRow& row, std::string_view key);

// The scalars under a key, as GdsRow reads them: a missing key or a null gives the default.
using GdsRow::Bool;
using GdsRow::Float;
using GdsRow::Int32;
using GdsRow::Int64;

// The value under key, or null when the row has none or is no object (a JSON null counts as present).
const GdsJsonRow* Find(const GdsJsonRow& row, std::string_view key);

// The value under key; nullptr when the key is missing or null, or the value is no object (sections that may
// be absent).
const GdsJsonRow* Member(const GdsJsonRow& object, std::string_view key);
// Sets member to the value under key, taken strictly as T (the JSON model's type error otherwise); a missing key
// or a null leaves it as it is.
template <class T>
void Assign(const GdsJsonRow& object, std::string_view key, T& member) {
    if (const GdsJsonRow* value = Member(object, key)) member = value->get<T>();
}

// Plain text of a value: a string as it is, an array or object as its JSON text, any other value as GdsRow's
// text; null gives the empty text.
std::string TextOf(const GdsJsonRow& value);
// The same for the value under key; a missing key gives the empty text.
std::string Text(const GdsJsonRow& row, std::string_view key);
// Text that stays none when the key is missing or null.
std::optional<std::string> OptionalText(const GdsJsonRow& row, std::string_view key);

// A value whose JSON text is parsed again: a string holding JSON is parsed, any other value is used as is.
GdsJsonRow Reparsed(const GdsJsonRow& value);
// Strings of an array (or of a string holding an array's text); every element must be a string.
std::vector<std::string> StringList(const GdsJsonRow& value);
std::vector<int32_t> Int32List(const GdsJsonRow& value);
// An optional list whose JSON text is parsed only when not empty: a missing key, a null or an empty text
// gives none; "[]" gives an empty list.
std::optional<std::vector<std::string>> OptionalStringList(const GdsJsonRow& row, std::string_view key);

// The elements of a rule entry, an array read by position. A missing element or a value of the wrong kind is
// an ArgumentException naming what was expected.
// The value as an array.
const GdsJsonRow& Array(const GdsJsonRow& value);
// Element index of an array; fails when the value is no array or too short.
const GdsJsonRow& At(const GdsJsonRow& array, size_t index);
// An element's text, as TextOf.
inline std::string Text(const GdsJsonRow& value) { return TextOf(value); }
// An integer, or a text holding one (invariant rules); out of range is an OverflowException.
int32_t Int32(const GdsJsonRow& value);
int64_t Int64(const GdsJsonRow& value);

// The keys of value records, every one required: a missing key or a value of the wrong kind is an
// ArgumentException naming the key; JSON null reads as the empty text.
const GdsJsonRow& KeyAt(const GdsJsonRow& object, const char* key);
std::string TextAt(const GdsJsonRow& object, const char* key);
int32_t Int32At(const GdsJsonRow& object, const char* key);
int64_t Int64At(const GdsJsonRow& object, const char* key);
// A JSON boolean.
bool BoolAt(const GdsJsonRow& object, const char* key);
const GdsJsonRow& ArrayAt(const GdsJsonRow& object, const char* key);

// The elements of the positional arrays of skill conditions and effect data, stricter than a rule entry's: an
// element that is read must be present (the JSON model's index error otherwise) and of the expected kind (its
// type error otherwise).
// A kind or enumeration value given as a number or as decimal text.
int32_t Number(const GdsJsonRow& value);
template <class E>
E EnumOf(const GdsJsonRow& value) {
    return static_cast<E>(Number(value));
}
// Element i of an array.
const GdsJsonRow& ElementAt(const GdsJsonRow& array, size_t i);
// Element 1 of a kind array: the parameter array.
const GdsJsonRow& Parameters(const GdsJsonRow& array);
std::string ElementText(const GdsJsonRow& array, size_t i);
int32_t ElementInt(const GdsJsonRow& array, size_t i);
// A value that is either an array or a text holding an array's JSON text, converted element by element.
template <class T>
std::vector<T> ListOf(const GdsJsonRow& value) {
    return Reparsed(value).get<std::vector<T>>();
}
// An array of enumeration values held as numbers (or decimal texts), or a text holding one.
template <class E>
std::vector<E> EnumListOf(const GdsJsonRow& value) {
    std::vector<E> list;
    for (const auto& element : Reparsed(value)) list.push_back(EnumOf<E>(element));
    return list;
}
// A flag held as a JSON boolean or as an integer (non-zero is true).
bool NonZeroFlag(const GdsJsonRow& value);
// Whether the row holds the key with a non-empty array.
bool HasItems(const GdsJsonRow& row, std::string_view key);

// Reads the keys of one JSON design row with the record's context: a missing key, or a value that its reader
// refuses, fails with GdsRowException naming the record type, the row id and the key. Values convert as GdsRow
// converts them; the base keys "id" and "name" may be missing (a null text).
class RecordRow {
public:
    using Row = nlohmann::ordered_json;

    // The row must be an object; its "id" (text or number) names the row in errors.
    RecordRow(std::string_view record, const Row& row);
    // A section of a larger record, named in errors by the id of the record that holds it.
    RecordRow(std::string_view record, std::string_view id, const Row& row);

    // A row checked for the base keys "id" and "name" before the record base reads them: each, when present
    // and not null, is a text or a number.
    static const Row& WithBaseKeys(std::string_view record, const Row& row);

    bool Has(std::string_view key) const { return row_.find(key) != row_.end(); }

    // read(value) on the value under key; any failure is reported with the key.
    template <class F>
    auto Read(std::string_view key, F&& read) const {
        auto it = row_.find(key);
        if (it == row_.end()) Fail(key, "the key is missing");
        try {
            return read(*it);
        } catch (const GdsRowException&) {
            throw;
        } catch (const std::exception& error) {
            Fail(key, error.what());
        }
    }

    // A scalar under key (int32_t, int64_t, float, double, bool or text); a null is a text only.
    template <class T>
    T Get(std::string_view key) const {
        return Read(key, [key](const Row& value) { return DesignRows::Scalar<T>(value, key); });
    }

    const std::string& Id() const { return id_; }

private:
    [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;

    std::string record_;
    std::string id_;
    const Row& row_;
};

}  // namespace json_rows
