#include "battle/model/BattlePool.h"

namespace BattlePool {
namespace Detail {

constinit thread_local FreeLists lists;

namespace {

// Gives this thread's free blocks back to the heap when the thread ends; made by the first block released to the
// lists. A record released by a static after that goes straight to the heap.
struct ListsGuard {
    ListsGuard() { lists.holding = true; }
    ListsGuard(const ListsGuard&) = delete;
    ListsGuard& operator=(const ListsGuard&) = delete;
    ~ListsGuard() {
        lists.holding = false;
        lists.gone = true;
        for (std::size_t c = 0; c < ClassCount; ++c) {
            while (FreeBlock* block = lists.heads[c]) {
                PL_POOL_UNPOISON(block, BytesOf(c));
                lists.heads[c] = block->next;
                ::operator delete(block);
            }
        }
        lists.count = 0;
    }
};

}  // namespace

void* AllocateMissed(std::size_t size) {
    // An empty class takes a block of the class's full size, so the block can serve any size of the class later.
    if (size == 0 || size > LargestPooled || lists.gone) return ::operator new(size);
    return ::operator new(BytesOf(ClassOf(size)));
}

void ReleaseMissed(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0 || size > LargestPooled || lists.gone) {
        ::operator delete(block);
        return;
    }
    // The first block released on this thread sets up the guard, then joins the lists as every later one does.
    thread_local ListsGuard guard;
    (void)guard;
    Release(block, size);
}

}  // namespace Detail

std::size_t FreeBlocks() noexcept { return Detail::lists.gone ? 0 : Detail::lists.count; }

}  // namespace BattlePool
