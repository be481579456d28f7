#pragma once
// The match groups of the board, held inline: a group never has more cells than the board, and a board never
// has more runs than its rows and columns hold, so finding and merging them needs no heap.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <utility>

// A match group or run: cell indexes in insertion order, without repeats.
class PawnCombine {
public:
    static constexpr size_t Capacity = 35;

    // Only the first size() cells are ever written, so a new group sets nothing but its size.
    PawnCombine() : _size(0) {}
    PawnCombine(std::initializer_list<int32_t> cells) : _size(0) {
        for (const int32_t cell : cells) push_back(cell);
    }

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    const uint8_t* begin() const { return _cells.data(); }
    const uint8_t* end() const { return _cells.data() + _size; }
    int32_t front() const { return _cells[0]; }
    int32_t back() const { return _cells[_size - 1]; }
    int32_t operator[](size_t i) const { return _cells[i]; }
    bool contains(int32_t cell) const { return std::find(begin(), end(), cell) != end(); }

    void push_back(int32_t cell) {
        if (_size == Capacity) throw std::length_error("A match group holds at most the board's 35 cells.");
        _cells[_size++] = static_cast<uint8_t>(cell);
    }
    void clear() { _size = 0; }
    // Makes the group a run: count cells from first on, step apart.
    void AssignSteps(int32_t first, int32_t step, int32_t count) {
        if (count < 0 || static_cast<size_t>(count) > Capacity)
            throw std::length_error("A match group holds at most the board's 35 cells.");
        for (int32_t k = 0; k < count; ++k) _cells[static_cast<size_t>(k)] = static_cast<uint8_t>(first + k * step);
        _size = static_cast<uint8_t>(count);
    }

    friend bool operator==(const PawnCombine& a, const PawnCombine& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    friend class PawnCombines;
    // A list's slot, whose size the list sets when it adds the group: a new list writes nothing in its slots.
    struct Unset {};
    explicit PawnCombine(Unset) {}

    std::array<uint8_t, Capacity> _cells;
    uint8_t _size;
};

// The groups of one scan, in the order found.
class PawnCombines {
public:
    // Along a row of 7 at most two runs of three fit, along a column of 5 one: 5 * 2 + 7 * 1.
    static constexpr size_t Capacity = 17;
    using value_type = PawnCombine;
    using iterator = const PawnCombine*;
    using const_iterator = const PawnCombine*;

    PawnCombines() : _groups(UnsetGroups(std::make_index_sequence<Capacity>{})) {}

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    const PawnCombine* begin() const { return _groups.data(); }
    const PawnCombine* end() const { return _groups.data() + _size; }
    const PawnCombine& operator[](size_t i) const { return _groups[i]; }
    PawnCombine& operator[](size_t i) { return _groups[i]; }

    // A new empty group at the end.
    PawnCombine& emplace_back() {
        if (_size == Capacity) throw std::length_error("A board holds at most 17 runs.");
        PawnCombine& group = _groups[_size++];
        group.clear();
        return group;
    }
    void erase(size_t i) {
        std::move(_groups.begin() + static_cast<ptrdiff_t>(i) + 1, _groups.begin() + static_cast<ptrdiff_t>(_size),
                  _groups.begin() + static_cast<ptrdiff_t>(i));
        --_size;
    }

    friend bool operator==(const PawnCombines& a, std::span<const PawnCombine> b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    template <size_t... I>
    static std::array<PawnCombine, Capacity> UnsetGroups(std::index_sequence<I...>) {
        return {((void)I, PawnCombine(PawnCombine::Unset{}))...};
    }

    std::array<PawnCombine, Capacity> _groups;
    uint8_t _size = 0;
};
