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
    // Emptied in place where the value can be (keeping its storage for what the next trial registers), else
    // replaced by a default-made one.
    FreshOnCopy& operator=(const FreshOnCopy& other) {
        if (this == &other) return *this;
        if constexpr (requires(T & value) { value.MakeFresh(); })
            this->MakeFresh();
        else if constexpr (requires(T & value) { value.clear(); })
            this->clear();
        else
            static_cast<T&>(*this) = T();
        return *this;
    }
    FreshOnCopy& operator=(FreshOnCopy&&) = default;
    ~FreshOnCopy() = default;
};
