#pragma once
// Two's-complement wrapping arithmetic for 32- and 64-bit signed integers, the results the server's battle
// replays hold, without C++'s undefined behaviour on overflow.

#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace base {

template <typename T>
concept WrappingInt = std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>;

template <WrappingInt T>
constexpr T WrapAdd(T a, T b) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) + static_cast<U>(b));
}

template <WrappingInt T>
constexpr T WrapSub(T a, T b) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) - static_cast<U>(b));
}

template <WrappingInt T>
constexpr T WrapMul(T a, T b) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) * static_cast<U>(b));
}

template <WrappingInt T>
constexpr T WrapNeg(T a) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(U{0} - static_cast<U>(a));
}

// Truncating division; MIN / -1 wraps to MIN. Division by zero throws.
template <WrappingInt T>
constexpr T WrapDiv(T a, T b) {
    if (b == 0) throw std::domain_error("Attempted to divide by zero.");
    if (b == -1) return WrapNeg(a);
    return a / b;
}

// Remainder with the sign of the dividend; MIN % -1 is 0.
template <WrappingInt T>
constexpr T WrapRem(T a, T b) {
    if (b == 0) throw std::domain_error("Attempted to divide by zero.");
    if (b == -1) return 0;
    return a % b;
}

// |a - b|, exact for any two values (the unsigned type holds every distance).
template <WrappingInt T>
constexpr std::make_unsigned_t<T> AbsDiff(T a, T b) {
    using U = std::make_unsigned_t<T>;
    return a > b ? static_cast<U>(a) - static_cast<U>(b) : static_cast<U>(b) - static_cast<U>(a);
}

}  // namespace base
