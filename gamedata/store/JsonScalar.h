#pragma once
// The conversions of one JSON scalar that both policies of the JSON readers share: the design rows (GdsRow,
// json_rows::DesignRows) and the server records (record_json::ServerRecords). They report a fault, so that each
// policy raises its own error and keeps its own rule on top (a design row also takes an integer from a float or
// a decimal text; a server record takes only a JSON integer of its field's width).

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace json_scalar {

enum class Fault {
    None,
    WrongKind,   // the value is not of the kind asked for
    OutOfWidth,  // an integer that the target type cannot hold
};

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

// number as T, or none when T cannot hold it; signed and unsigned widths alike.
template <Integer T, std::integral N>
std::optional<T> Narrow(N number) {
    if (!std::in_range<T>(number)) return std::nullopt;
    return static_cast<T>(number);
}

// A JSON integer, signed or unsigned, as T. A float is WrongKind even when it has no fraction.
template <Integer T, class Json>
Fault ToInteger(const Json& value, T& out) {
    if (!value.is_number_integer()) return Fault::WrongKind;
    std::optional<T> number = value.is_number_unsigned() ? Narrow<T>(value.template get<uint64_t>())
                                                         : Narrow<T>(value.template get<int64_t>());
    if (!number) return Fault::OutOfWidth;
    out = *number;
    return Fault::None;
}

// Any JSON number, integer or float, as a floating-point value.
template <std::floating_point T, class Json>
Fault ToNumber(const Json& value, T& out) {
    if (!value.is_number()) return Fault::WrongKind;
    out = value.template get<T>();
    return Fault::None;
}

// A JSON true or false; an integer is WrongKind.
template <class Json>
Fault ToBoolean(const Json& value, bool& out) {
    if (!value.is_boolean()) return Fault::WrongKind;
    out = value.template get<bool>();
    return Fault::None;
}

// A JSON string as it is.
template <class Json>
Fault ToString(const Json& value, std::string& out) {
    if (!value.is_string()) return Fault::WrongKind;
    out = value.template get_ref<const std::string&>();
    return Fault::None;
}

}  // namespace json_scalar
