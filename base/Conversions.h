#pragma once
// Float to integer conversions with defined results. ToInt32/ToInt64: truncation toward zero, and the x86-64
// "integer indefinite" value (the target type's minimum) for NaN and values out of range, as the processor's
// truncating conversion gives it. SaturateToInt32/SaturateToInt64: the rule the battle simulation fixes
// (below). CheckedToInt32: a checked narrowing of a 64-bit integer.

#include <cmath>
#include <cstdint>
#include <limits>

#include "base/Exceptions.h"

namespace base {

template <typename I, typename F>
inline I TruncateTo(F value) {
    static_assert(std::numeric_limits<I>::is_integer && std::numeric_limits<I>::is_signed);
    // 2^digits is exactly representable; the valid range after truncation is [-2^digits, 2^digits).
    constexpr F limit = static_cast<F>(static_cast<uint64_t>(1) << std::numeric_limits<I>::digits);
    if (std::isnan(value)) return std::numeric_limits<I>::min();
    F truncated = std::trunc(value);
    if (truncated < -limit || truncated >= limit) return std::numeric_limits<I>::min();
    return static_cast<I>(truncated);
}

namespace detail {
// SaturateTo for the values at or beyond the range's ends, and NaN; kept out of line.
template <typename I, typename F>
[[gnu::noinline]] I SaturateOutside(F value) {
    constexpr F limit = static_cast<F>(static_cast<uint64_t>(1) << std::numeric_limits<I>::digits);
    if (std::isnan(value)) return 0;
    if (std::isinf(value)) return std::numeric_limits<I>::min();
    F truncated = std::trunc(value);
    if (truncated >= limit) return std::numeric_limits<I>::max();
    if (truncated < -limit) return std::numeric_limits<I>::min();
    return static_cast<I>(truncated);
}
}  // namespace detail

// The battle's rule: truncation toward zero; a finite value beyond the range saturates to the nearer limit,
// an infinite value (of either sign) gives the minimum, NaN gives 0.
template <typename I, typename F>
inline I SaturateTo(F value) {
    static_assert(std::numeric_limits<I>::is_integer && std::numeric_limits<I>::is_signed);
    constexpr F limit = static_cast<F>(static_cast<uint64_t>(1) << std::numeric_limits<I>::digits);
    // Strictly inside the range (NaN fails both tests) the processor's truncating conversion is the rule, a few
    // instructions that inline where the battle converts its damage.
    if (value > -limit && value < limit) [[likely]]
        return static_cast<I>(value);
    return detail::SaturateOutside<I>(value);
}

inline int32_t SaturateToInt32(double value) { return SaturateTo<int32_t>(value); }
inline int32_t SaturateToInt32(float value) { return SaturateTo<int32_t>(value); }
inline int64_t SaturateToInt64(double value) { return SaturateTo<int64_t>(value); }
inline int64_t SaturateToInt64(float value) { return SaturateTo<int64_t>(value); }

inline int32_t ToInt32(double value) { return TruncateTo<int32_t>(value); }
inline int32_t ToInt32(float value) { return TruncateTo<int32_t>(value); }
inline int64_t ToInt64(double value) { return TruncateTo<int64_t>(value); }
inline int64_t ToInt64(float value) { return TruncateTo<int64_t>(value); }

// A value outside the 32-bit range is an OverflowException.
inline int32_t CheckedToInt32(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw OverflowException("Value was either too large or too small for an Int32.");
    return static_cast<int32_t>(value);
}

}  // namespace base
