#pragma once
// A shared pointer whose assignment from one that already shares its object is a comparison, done inline: the
// search's trial units are assigned anew for every trial from units whose records (troop boosts, hero and enemy
// infos) never change, and the library's assignment is a call even when it has nothing to do.

#include <cstddef>
#include <memory>
#include <utility>

template <typename T>
class KeptShared : public std::shared_ptr<T> {
public:
    using std::shared_ptr<T>::shared_ptr;
    using std::shared_ptr<T>::operator=;
    KeptShared() = default;
    explicit KeptShared(const std::shared_ptr<T>& other) noexcept : std::shared_ptr<T>(other) {}
    explicit KeptShared(std::shared_ptr<T>&& other) noexcept : std::shared_ptr<T>(std::move(other)) {}
    KeptShared(const KeptShared&) = default;
    KeptShared(KeptShared&&) = default;
    KeptShared& operator=(const KeptShared& other) noexcept {
        // The same object with the same owner: nothing to take.
        if (this->get() != other.get() || this->owner_before(other) || other.owner_before(*this))
            std::shared_ptr<T>::operator=(other);
        return *this;
    }
    KeptShared& operator=(KeptShared&&) = default;
    KeptShared& operator=(std::nullptr_t) noexcept {
        this->reset();
        return *this;
    }
    ~KeptShared() = default;
};
