#pragma once
// A list that keeps its first few elements inside itself and moves them to the heap only once it grows past
// them, so a record's short lists (areas, skill ids, costs) decode without an allocation each. It offers the
// std::vector members that records and their users call. Elements are contiguous; growing past the capacity
// moves them, so pointers into the list last only until it grows.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace inline_list_detail {
// Four elements, or as many as fit in 64 bytes where that is more.
template <class T>
inline constexpr size_t DefaultCapacity = std::max<size_t>(4, 64 / sizeof(T));
}  // namespace inline_list_detail

template <class T, size_t N = inline_list_detail::DefaultCapacity<T>>
class InlineList {
    static_assert(N > 0, "an inline list holds at least one element inline");

public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    static constexpr size_t InlineCapacity = N;

    InlineList() noexcept : data_(Inline()) {}
    InlineList(std::initializer_list<T> items) : InlineList() { assign(items.begin(), items.end()); }
    template <std::input_iterator I, std::sentinel_for<I> S>
    InlineList(I first, S last) : InlineList() {
        assign(std::move(first), std::move(last));
    }
    InlineList(const InlineList& other) : InlineList() { assign(other.begin(), other.end()); }
    InlineList(InlineList&& other) noexcept : InlineList() { TakeFrom(other); }
    ~InlineList() {
        clear();
        ReleaseHeap();
    }

    InlineList& operator=(const InlineList& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    InlineList& operator=(InlineList&& other) noexcept {
        if (this != &other) {
            clear();
            ReleaseHeap();
            data_ = Inline();
            capacity_ = N;
            TakeFrom(other);
        }
        return *this;
    }
    InlineList& operator=(std::initializer_list<T> items) {
        assign(items.begin(), items.end());
        return *this;
    }

    // Replaces the elements with those of the range (which must not be this list's own).
    template <std::input_iterator I, std::sentinel_for<I> S>
    void assign(I first, S last) {
        clear();
        if constexpr (std::forward_iterator<I>) reserve(static_cast<size_t>(std::ranges::distance(first, last)));
        for (; first != last; ++first) emplace_back(*first);
    }

    iterator begin() noexcept { return data_; }
    const_iterator begin() const noexcept { return data_; }
    const_iterator cbegin() const noexcept { return data_; }
    iterator end() noexcept { return data_ + size_; }
    const_iterator end() const noexcept { return data_ + size_; }
    const_iterator cend() const noexcept { return data_ + size_; }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

    size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    size_t capacity() const noexcept { return capacity_; }
    static constexpr size_t max_size() noexcept { return std::allocator_traits<std::allocator<T>>::max_size({}); }
    // Whether the elements live on the heap (the list has grown past its inline capacity).
    bool Spilled() const noexcept { return data_ != Inline(); }

    T* data() noexcept { return data_; }
    const T* data() const noexcept { return data_; }
    T& operator[](size_t index) noexcept { return data_[index]; }
    const T& operator[](size_t index) const noexcept { return data_[index]; }
    T& at(size_t index) {
        if (index >= size_) OutOfRange();
        return data_[index];
    }
    const T& at(size_t index) const {
        if (index >= size_) OutOfRange();
        return data_[index];
    }
    T& front() noexcept { return data_[0]; }
    const T& front() const noexcept { return data_[0]; }
    T& back() noexcept { return data_[size_ - 1]; }
    const T& back() const noexcept { return data_[size_ - 1]; }

    void reserve(size_t count) {
        if (count > capacity_) MoveTo(count);
    }
    void clear() noexcept {
        std::destroy(begin(), end());
        size_ = 0;
    }
    // New elements are value-initialised (numbers start at zero).
    void resize(size_t count) {
        if (count <= size_) {
            std::destroy(begin() + count, end());
            size_ = count;
            return;
        }
        reserve(count);
        for (; size_ < count; ++size_) std::construct_at(data_ + size_);
    }
    template <class... A>
    T& emplace_back(A&&... args) {
        if (size_ < capacity_) {
            T* slot = std::construct_at(data_ + size_, std::forward<A>(args)...);
            ++size_;
            return *slot;
        }
        return GrowAndEmplace(std::forward<A>(args)...);
    }
    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    void pop_back() noexcept {
        --size_;
        std::destroy_at(data_ + size_);
    }

    friend bool operator==(const InlineList& a, const InlineList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    template <class A>
    friend bool operator==(const InlineList& a, const std::vector<T, A>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static_assert(std::is_nothrow_destructible_v<T>, "inline list elements are destroyed without throwing");

    T* Inline() noexcept { return reinterpret_cast<T*>(inline_); }
    const T* Inline() const noexcept { return reinterpret_cast<const T*>(inline_); }

    size_t NextCapacity(size_t needed) const {
        if (needed > max_size()) throw std::length_error("InlineList: too many elements");
        return std::max(needed, capacity_ > max_size() / 2 ? max_size() : capacity_ * 2);
    }

    // Moves the elements into fresh heap storage of at least count elements.
    void MoveTo(size_t count) {
        static_assert(std::is_nothrow_move_constructible_v<T>, "inline list elements move without throwing");
        const size_t capacity = NextCapacity(count);
        T* fresh = std::allocator<T>().allocate(capacity);
        Adopt(fresh, capacity);
    }

    // The element is made in the new storage before the old ones move, so it may be built from one of them.
    template <class... A>
    T& GrowAndEmplace(A&&... args) {
        static_assert(std::is_nothrow_move_constructible_v<T>, "inline list elements move without throwing");
        const size_t capacity = NextCapacity(size_ + 1);
        T* fresh = std::allocator<T>().allocate(capacity);
        try {
            std::construct_at(fresh + size_, std::forward<A>(args)...);
        } catch (...) {
            std::allocator<T>().deallocate(fresh, capacity);
            throw;
        }
        Adopt(fresh, capacity);
        ++size_;
        return data_[size_ - 1];
    }

    // Moves the elements into fresh storage and makes it the list's own.
    void Adopt(T* fresh, size_t capacity) noexcept {
        std::uninitialized_move(begin(), end(), fresh);
        std::destroy(begin(), end());
        ReleaseHeap();
        data_ = fresh;
        capacity_ = capacity;
    }

    void ReleaseHeap() noexcept {
        if (Spilled()) std::allocator<T>().deallocate(data_, capacity_);
    }

    // Takes other's elements into this empty, inline list; other is left empty and inline.
    void TakeFrom(InlineList& other) noexcept {
        static_assert(std::is_nothrow_move_constructible_v<T>, "inline list elements move without throwing");
        if (other.Spilled()) {
            data_ = other.data_;
            capacity_ = other.capacity_;
            size_ = other.size_;
            other.data_ = other.Inline();
            other.capacity_ = N;
            other.size_ = 0;
            return;
        }
        std::uninitialized_move(other.begin(), other.end(), data_);
        size_ = other.size_;
        other.clear();
    }

    [[noreturn]] static void OutOfRange() { throw std::out_of_range("InlineList: index out of range"); }

    T* data_;
    size_t size_ = 0;
    size_t capacity_ = N;
    alignas(T) unsigned char inline_[N * sizeof(T)];
};
