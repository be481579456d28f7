#pragma once
// Reads the keys of one JSON design row with the record's context: a missing key, or a value that its
// reader refuses, fails with GdsRowException naming the record type, the row id and the key. Values convert
// as the row reader GdsRow converts them; the base keys "id" and "name" may be missing (a null text).

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "gamedata/store/GdsRow.h"

class GdsRowException : public std::runtime_error {
public:
    GdsRowException(std::string_view record, std::string_view id, std::string_view key, std::string_view problem);
    std::string Record;
    std::string Id;
    std::string Key;
};

class RowReader {
public:
    using Row = nlohmann::ordered_json;

    // The row must be an object; its "id" (text or number) names the row in errors.
    RowReader(std::string_view record, const Row& row);
    // A section of a larger record, named in errors by the id of the record that holds it.
    RowReader(std::string_view record, std::string_view id, const Row& row);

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
        return Read(key, [key](const Row& value) {
            if constexpr (std::is_same_v<T, bool>)
                return GdsRow::ToBool(value, key);
            else if constexpr (std::is_same_v<T, std::string>)
                return GdsRow::ToText(value, key);
            else if constexpr (std::is_floating_point_v<T>)
                return static_cast<T>(GdsRow::ToDouble(value, key));
            else if constexpr (sizeof(T) <= sizeof(int32_t))
                return static_cast<T>(GdsRow::ToInt32(value, key));
            else
                return static_cast<T>(GdsRow::ToInt64(value, key));
        });
    }

    const std::string& Id() const { return id_; }

    // A text value; JSON null gives the empty text.
    static std::string TextOrEmpty(const Row& value) {
        return value.is_null() ? std::string() : value.get<std::string>();
    }

private:
    [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;

    std::string record_;
    std::string id_;
    const Row& row_;
};
