#pragma once
// A small-object pool for the records every battle action makes (attack and action results, elimination infos,
// pawns, pawn attackers): a freed block goes onto a free list of its size class and the next record of that size
// takes it, so the actions of a battle and the search's trials reuse the blocks of the actions before them rather
// than going to the heap. The records stay ordinary shared pointers; only where their block comes from changes.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace BattlePool {

// Blocks are pooled in size classes of this many bytes, up to the largest; a larger block comes from the heap.
inline constexpr std::size_t ClassBytes = 16;
inline constexpr std::size_t LargestPooled = 512;

// A block of at least size bytes, aligned for any object; never null (throws bad_alloc as operator new does).
void* Allocate(std::size_t size);
// Gives back a block that Allocate returned for the same size.
void Release(void* block, std::size_t size) noexcept;
// The free blocks held for reuse on this thread (what the pool keeps from the heap).
std::size_t FreeBlocks() noexcept;

// The allocator of the pooled shared records (their object and reference counts in one block).
template <typename T>
class Allocator {
public:
    using value_type = T;

    Allocator() noexcept = default;
    template <typename U>
    Allocator(const Allocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "the pool aligns for fundamental types only");
        return static_cast<T*>(Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { Release(p, n * sizeof(T)); }

    template <typename U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

// A list in the pool's storage equals a list of the same values in other storage.
template <typename T, typename OtherAllocator>
requires(!std::is_same_v<OtherAllocator, Allocator<T>>) bool operator==(const std::vector<T, Allocator<T>>& pooled,
                                                                        const std::vector<T, OtherAllocator>& other) {
    return std::equal(pooled.begin(), pooled.end(), other.begin(), other.end());
}

}  // namespace BattlePool

// A shared record whose block comes from the battle's pool.
template <typename T, typename... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(BattlePool::Allocator<T>{}, std::forward<Args>(args)...);
}
