#pragma once
// The moves a board offers, held inline: swap codes or trigger cells in listing order. A board lists at most
// one swap per cell and direction, so the list never needs the heap.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

class PawnMoveList {
public:
    static constexpr size_t Capacity = 35 * 4;

    PawnMoveList() = default;
    // Only the listed entries are set, so a list is filled in place rather than copied.
    PawnMoveList(const PawnMoveList&) = delete;
    PawnMoveList& operator=(const PawnMoveList&) = delete;

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    const int32_t* begin() const { return _entries.data(); }
    const int32_t* end() const { return _entries.data() + _size; }
    int32_t operator[](size_t i) const { return _entries[i]; }
    operator std::span<const int32_t>() const { return {_entries.data(), _size}; }

    void push_back(int32_t entry) {
        if (_size == Capacity) throw std::length_error("A board offers at most 140 moves.");
        _entries[_size++] = entry;
    }
    void clear() { _size = 0; }
    // Appends what write(at) puts from at on, returning the end: for a listing that never passes the capacity,
    // with no test per entry.
    template <typename Write>
    void AppendUnchecked(Write&& write) {
        _size = static_cast<size_t>(write(_entries.data() + _size) - _entries.data());
    }

private:
    std::array<int32_t, Capacity> _entries;
    size_t _size = 0;
};
