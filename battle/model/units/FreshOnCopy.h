#pragma once
// A member that a copy of its owner does not carry: copying, and assigning a whole owner, give a fresh,
// default-made value. The battle units use it for what a copy of the battle state for the auto-fight search
// leaves behind (the hooks with their handlers, the talent buffs), so no handler of the source runs in, or on
// behalf of, the copy, and a unit the search assigns anew drops what its earlier trial registered.

#include <utility>

template <typename T>
class FreshOnCopy : public T {
public:
    FreshOnCopy() = default;
    FreshOnCopy(const FreshOnCopy&) : T() {}
    FreshOnCopy(FreshOnCopy&&) = default;
    FreshOnCopy& operator=(const FreshOnCopy& other) {
        if (this != &other) static_cast<T&>(*this) = T();
        return *this;
    }
    FreshOnCopy& operator=(FreshOnCopy&&) = default;
    ~FreshOnCopy() = default;
};
