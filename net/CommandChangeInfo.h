#pragma once
// The change information a command's success event carries: none, or one record held as a shared pointer to
// its family's base class (a YieldResult travels as a Yield). A type test goes through dynamic_pointer_cast, so
// asking for the family base also accepts every derived record, and asking for a derived type accepts only it.

#include <any>
#include <memory>
#include <type_traits>

#include "gamedata/rules/Yield.h"

// The base class a record travels as. A family whose members derive from a base specialises this for them.
template <class T>
struct ChangeInfoFamily {
    using type = T;
};
template <>
struct ChangeInfoFamily<YieldResult> {
    using type = Yield;
};

class CommandChangeInfo {
public:
    CommandChangeInfo() = default;
    template <class T>
    CommandChangeInfo(std::shared_ptr<T> record) {  // NOLINT: implicit, so a command can assign its record
        Set(std::move(record));
    }

    template <class T>
    void Set(std::shared_ptr<T> record) {
        using Family = typename ChangeInfoFamily<std::remove_const_t<T>>::type;
        if (record)
            value_ = std::shared_ptr<Family>(std::move(record));
        else
            value_.reset();
    }
    void Reset() { value_.reset(); }
    bool HasValue() const { return value_.has_value(); }

    // The record as T when it is a T (or derives from it); null otherwise.
    template <class T>
    std::shared_ptr<T> As() const {
        using Family = typename ChangeInfoFamily<T>::type;
        if (const auto* held = std::any_cast<std::shared_ptr<Family>>(&value_)) {
            if constexpr (std::is_same_v<Family, T>)
                return *held;
            else
                return std::dynamic_pointer_cast<T>(*held);
        }
        return nullptr;
    }

private:
    std::any value_;
};
