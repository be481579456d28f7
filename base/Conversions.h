#pragma once
// Float to integer conversions with defined results: truncation toward zero, and the x86-64 "integer
// indefinite" value (the target type's minimum) for NaN and values out of range, as the original platform.

#include <cmath>
#include <cstdint>
#include <limits>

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

inline int32_t ToInt32(double value) { return TruncateTo<int32_t>(value); }
inline int32_t ToInt32(float value) { return TruncateTo<int32_t>(value); }
inline int64_t ToInt64(double value) { return TruncateTo<int64_t>(value); }
inline int64_t ToInt64(float value) { return TruncateTo<int64_t>(value); }

}  // namespace base
