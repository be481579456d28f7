#pragma once
// A small-object pool for the records every battle action makes (attack and action results, elimination infos,
// pawns, pawn attackers): a freed block goes onto a free list of its size class and the next record of that size
// takes it, so the actions of a battle and the search's trials reuse the blocks of the actions before them rather
// than going to the heap. The records stay ordinary shared pointers; only where their block comes from changes.

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define PL_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define PL_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define PL_POOL_POISON(p, n) ((void)(p), (void)(n))
#define PL_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace BattlePool {

// Blocks are pooled in size classes of this many bytes, up to the largest; a larger block comes from the heap.
inline constexpr std::size_t ClassBytes = 16;
inline constexpr std::size_t LargestPooled = 512;

namespace Detail {

inline constexpr std::size_t ClassCount = LargestPooled / ClassBytes;

// A free block holds the next free block of its class.
struct FreeBlock {
    FreeBlock* next;
};

// One thread's free lists. Constant-initialised and trivially destructible, so the inline paths below reach them
// without a thread-local set-up call; a separate guard gives their blocks back to the heap when the thread ends,
// set up by the first block released to them (holding is false until then, and again once the thread's lists
// are gone).
struct FreeLists {
    std::array<FreeBlock*, ClassCount> heads{};
    std::size_t count = 0;
    bool holding = false;
    bool gone = false;
};
extern constinit thread_local FreeLists lists;

inline std::size_t ClassOf(std::size_t size) { return (size - 1) / ClassBytes; }
inline constexpr std::size_t BytesOf(std::size_t sizeClass) { return (sizeClass + 1) * ClassBytes; }

// The paths that go to the heap, or set up the lists' guard.
void* AllocateMissed(std::size_t size);
void ReleaseMissed(void* block, std::size_t size) noexcept;

}  // namespace Detail

// A block of at least size bytes, aligned for any object; never null (throws bad_alloc as operator new does).
inline void* Allocate(std::size_t size) {
    // Sizes 1 to LargestPooled; 0 wraps above it.
    if (size - 1 < LargestPooled) {
        Detail::FreeLists& lists = Detail::lists;
        const std::size_t sizeClass = Detail::ClassOf(size);
        if (Detail::FreeBlock* block = lists.heads[sizeClass]) {
            PL_POOL_UNPOISON(block, Detail::BytesOf(sizeClass));
            lists.heads[sizeClass] = block->next;
            --lists.count;
            return block;
        }
    }
    return Detail::AllocateMissed(size);
}

// Gives back a block that Allocate returned for the same size.
inline void Release(void* block, std::size_t size) noexcept {
    Detail::FreeLists& lists = Detail::lists;
    if (block && size - 1 < LargestPooled && lists.holding) {
        const std::size_t sizeClass = Detail::ClassOf(size);
        auto* free = static_cast<Detail::FreeBlock*>(block);
        free->next = lists.heads[sizeClass];
        lists.heads[sizeClass] = free;
        ++lists.count;
        // Under the address sanitizer a pooled block is out of bounds until it is handed out again, so a use
        // after release is still reported.
        PL_POOL_POISON(block, Detail::BytesOf(sizeClass));
        return;
    }
    Detail::ReleaseMissed(block, size);
}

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
