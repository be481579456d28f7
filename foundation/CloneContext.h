#pragma once
// Deep copies of record graphs. Values, lists and maps copy deeply through their copy constructors; what
// needs help is shared ownership: a shared object is copied once per clone, and every place that shared it in
// the source shares the one copy in the clone (cycles included).
//
// A record with shared members opts in with a member function
//     void CloneMembers(Foundation::CloneContext& context) { context.Deep(hero); context.Deep(teams); }
// and a polymorphic base held by shared pointer with
//     virtual std::shared_ptr<Base> CloneObject() const;   // a plain copy of the most derived type

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Foundation {

class CloneContext {
public:
    // Replaces the members of a fresh copy that still point into the source.
    template <typename T>
    void Deep(T& value) {
        if constexpr (IsSharedPtr<T>::value) {
            value = Share(value);
        } else if constexpr (IsOptional<T>::value) {
            if (value) Deep(*value);
        } else if constexpr (requires { value.CloneMembers(*this); }) {
            value.CloneMembers(*this);
        } else if constexpr (requires {
                                 typename T::mapped_type;
                                 value.begin();
                             }) {
            for (auto& entry : value) Deep(entry.second);
        } else if constexpr (requires {
                                 typename T::value_type;
                                 value.begin();
                             } &&
                             !std::is_same_v<T, std::string>) {
            for (auto& element : value) DeepElement(element);
        }
    }

    // The copy of a shared object: made once, then handed out again for every later reference.
    template <typename T>
    std::shared_ptr<T> Share(const std::shared_ptr<T>& source) {
        if (!source) return nullptr;
        if (const Slot* known = Find(source.get()))
            return known->holder ? std::static_pointer_cast<T>(known->share(known->holder))
                                 : std::static_pointer_cast<T>(known->copy);
        std::shared_ptr<T> copy;
        if constexpr (requires {
                          { source->CloneObject() } -> std::convertible_to<std::shared_ptr<T>>;
                      })
            copy = std::static_pointer_cast<T>(source->CloneObject());
        else
            copy = std::make_shared<std::remove_const_t<T>>(*source);
        bool claimed = false;
        FindOrClaim(source.get(), claimed).copy = copy;  // before descending, so a cycle finds it
        Deep(*std::const_pointer_cast<std::remove_const_t<T>>(copy));
        return copy;
    }

    // Registers copy, made by the caller from source in storage of its own, as source's copy, so every later
    // reference to source shares it; false (nothing registered) when source has a copy already. Its members are
    // the caller's to repair, with Deep once every such copy is registered.
    template <typename T>
    bool Adopt(const std::shared_ptr<T>& source, std::shared_ptr<T> copy) {
        if (!source || !copy) return false;
        bool claimed = false;
        Slot& slot = FindOrClaim(source.get(), claimed);
        if (claimed) slot.copy = std::move(copy);
        return claimed;
    }

    // As Adopt, for a copy that holder owns and keeps, where it is, until Clear: the table borrows the copy from
    // holder rather than holding it too, which spares a count up and down on the copy's owner.
    template <typename T>
    bool Lend(const std::shared_ptr<T>& source, const std::shared_ptr<T>& holder) {
        if (!source || !holder) return false;
        bool claimed = false;
        Slot& slot = FindOrClaim(source.get(), claimed);
        if (claimed) {
            slot.holder = &holder;
            slot.share = [](const void* held) -> std::shared_ptr<void> {
                return *static_cast<const std::shared_ptr<T>*>(held);
            };
        }
        return claimed;
    }

    // Whether source has a copy registered.
    bool Knows(const void* source) const { return Find(source) != nullptr; }

    // Forgets every copy, letting go of the context's hold on them; the table keeps its storage, so a context
    // used for clone after clone stops allocating. Inline for the table that holds nothing, as most do.
    void Clear() {
        if (!filled_.empty()) ClearFilled();
    }

private:
    template <typename T>
    struct IsSharedPtr : std::false_type {};
    template <typename T>
    struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
    template <typename T>
    struct IsOptional : std::false_type {};
    template <typename T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    // std::vector<bool> hands out proxies, which hold no pointers.
    template <typename E>
    void DeepElement(E& element) {
        if constexpr (std::is_lvalue_reference_v<E&> && !std::is_same_v<std::remove_cv_t<E>, bool>) Deep(element);
    }

    // Open addressing with linear probing over a power-of-two table, kept at most half full; an empty slot has a
    // null key. The filled slots are listed, so clearing visits only them. A slot holds its copy, or borrows it
    // from a holder (a shared pointer of its own type, which share turns into the copy).
    struct Slot {
        const void* key = nullptr;
        std::shared_ptr<void> copy;
        const void* holder = nullptr;
        std::shared_ptr<void> (*share)(const void* holder) = nullptr;
    };

    // The slot registered for key, or null. Most lookups of a battle copy ask for objects not registered (is this
    // unit already copied?), so a 64-bit filter with one bit per registered key answers most of those inline.
    const Slot* Find(const void* key) const { return (filter_ & FilterBit(key)) != 0 ? FindSlot(key) : nullptr; }
    static uint64_t FilterBit(const void* key) {
        // The top six bits of the same Fibonacci hash as SlotOf, whose index comes from lower bits.
        return uint64_t{1} << ((static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull) >>
                               58);
    }
    const Slot* FindSlot(const void* key) const;
    // Clear for a table with slots filled.
    void ClearFilled();
    // The slot registered for key; or, when there is none (claimed), a new empty slot registered for it, which the
    // caller fills with a copy or a holder. The reference stays good until the next registration.
    Slot& FindOrClaim(const void* key, bool& claimed);
    size_t SlotOf(const void* key) const;

    std::vector<Slot> slots_;
    std::vector<size_t> filled_;
    // The FilterBit of every registered key; a clear bit means the key is not registered.
    uint64_t filter_ = 0;
};

}  // namespace Foundation
