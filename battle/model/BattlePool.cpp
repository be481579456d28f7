#include "battle/model/BattlePool.h"

#include <array>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define PL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define PL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define PL_POISON(p, n) ((void)(p), (void)(n))
#define PL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace BattlePool {
namespace {

constexpr std::size_t ClassCount = LargestPooled / ClassBytes;

// A free block holds the next free block of its class.
struct FreeBlock {
    FreeBlock* next;
};

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / ClassBytes; }
std::size_t BytesOf(std::size_t sizeClass) { return (sizeClass + 1) * ClassBytes; }

// One thread's free lists. A block freed on another thread than the one that made it joins that thread's lists;
// the lists give their blocks back to the heap when their thread ends.
struct FreeLists {
    std::array<FreeBlock*, ClassCount> heads{};
    std::size_t count = 0;
    ~FreeLists();
};

// Set once this thread's lists are gone (a record released by a static at exit goes straight to the heap).
// Trivially destructible, so it can still be read then.
thread_local bool listsGone = false;
thread_local FreeLists lists;

FreeLists::~FreeLists() {
    listsGone = true;
    for (std::size_t c = 0; c < ClassCount; ++c) {
        while (FreeBlock* block = heads[c]) {
            PL_UNPOISON(block, BytesOf(c));
            heads[c] = block->next;
            ::operator delete(block);
        }
    }
    count = 0;
}

}  // namespace

void* Allocate(std::size_t size) {
    if (size > LargestPooled || listsGone) return ::operator new(size);
    const std::size_t sizeClass = ClassOf(size);
    FreeBlock* block = lists.heads[sizeClass];
    if (!block) return ::operator new(BytesOf(sizeClass));
    PL_UNPOISON(block, BytesOf(sizeClass));
    lists.heads[sizeClass] = block->next;
    --lists.count;
    return block;
}

void Release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > LargestPooled || listsGone) {
        ::operator delete(block);
        return;
    }
    const std::size_t sizeClass = ClassOf(size);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.heads[sizeClass];
    lists.heads[sizeClass] = free;
    ++lists.count;
    // Under the address sanitizer a pooled block is out of bounds until it is handed out again, so a use after
    // release is still reported.
    PL_POISON(block, BytesOf(sizeClass));
}

std::size_t FreeBlocks() noexcept { return listsGone ? 0 : lists.count; }

}  // namespace BattlePool
