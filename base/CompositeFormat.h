#pragma once
// Composite formatting of the design texts: "{index[,alignment][:format]}" items, "{{" and "}}"
// for literal braces. A malformed item, a lone brace or an index past the arguments is a FormatException.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/DateTime.h"

namespace base {

// One argument of a composite format: integers, reals, texts, booleans and date-times.
class FormatArg {
public:
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>) FormatArg(T v)
        : value_(static_cast<int64_t>(v)) {}
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_unsigned_v<T>) FormatArg(T v)
        : value_(static_cast<uint64_t>(v)) {}
    FormatArg(bool v) : value_(v) {}
    FormatArg(char v) : value_(std::string(1, v)) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(float v) : value_(v) {}
    FormatArg(std::string v) : value_(std::move(v)) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
    FormatArg(const DateTime& v) : value_(v) {}

    // The argument written with a format text (empty: its plain text).
    std::string ToString(std::string_view format) const;

private:
    std::variant<int64_t, uint64_t, bool, double, float, std::string, DateTime> value_;
};

std::string Format(std::string_view format, std::span<const FormatArg> args);

inline std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
    return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
}

template <typename... A>
std::string Format(std::string_view format, const A&... args) {
    const FormatArg list[] = {FormatArg(args)...};
    return Format(format, std::span<const FormatArg>(list, sizeof...(A)));
}

inline std::string Format(std::string_view format) { return Format(format, std::span<const FormatArg>()); }

}  // namespace base
