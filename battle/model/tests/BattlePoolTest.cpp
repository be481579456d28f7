// The pool behind the battle's per-action records: what it hands out are ordinary shared records, a released block
// is handed out again for the next record of its size, and a block waiting on the free list is out of bounds to the
// address sanitizer, so a use after release is still reported.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "battle/model/BattlePool.h"
#include "battle/model/units/BattleUnitEvent.h"
#include "battle/model/units/BattleUnitEventArgs.h"
#include "battle/model/units/FreshOnCopy.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

struct Counted : std::enable_shared_from_this<Counted> {
    explicit Counted(int32_t* destroyed, std::string name) : Destroyed(destroyed), Name(std::move(name)) {}
    ~Counted() { ++*Destroyed; }
    int32_t* Destroyed;
    std::string Name;
};

struct Large {
    char bytes[BattlePool::LargestPooled + 64] = {};
};

TEST(BattlePoolTest, PooledRecordsAreOrdinarySharedRecords) {
    int32_t destroyed = 0;
    std::weak_ptr<Counted> watch;
    {
        std::shared_ptr<Counted> record = MakePooled<Counted>(&destroyed, "a name longer than the short-string buffer");
        watch = record;
        std::shared_ptr<Counted> again = record->shared_from_this();
        EXPECT_EQ(again, record);
        EXPECT_EQ(record.use_count(), 2);
        again.reset();
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(watch.lock()->Name, "a name longer than the short-string buffer");
    }
    EXPECT_EQ(destroyed, 1) << "destroyed once, with its last owner";
    EXPECT_TRUE(watch.expired());
}

TEST(BattlePoolTest, AReleasedBlockIsHandedOutAgainForItsSizeAndALargeOneIsNotKept) {
    int32_t destroyed = 0;
    // Blocks of one size class, released in turn: each next record takes the block the one before it left.
    const void* first = MakePooled<Counted>(&destroyed, "one").get();
    const size_t kept = BattlePool::FreeBlocks();
    EXPECT_GE(kept, 1u);
    std::shared_ptr<Counted> second = MakePooled<Counted>(&destroyed, "two");
    EXPECT_EQ(static_cast<const void*>(second.get()), first);
    EXPECT_EQ(BattlePool::FreeBlocks(), kept - 1);
    second.reset();
    EXPECT_EQ(BattlePool::FreeBlocks(), kept);

    // A size rounds up to its class: a smaller request of the class takes the block, one of the next class does not.
    void* one = BattlePool::Allocate(BattlePool::ClassBytes);
    BattlePool::Release(one, BattlePool::ClassBytes);
    void* larger = BattlePool::Allocate(BattlePool::ClassBytes + 1);
    EXPECT_NE(larger, one);
    EXPECT_EQ(BattlePool::Allocate(BattlePool::ClassBytes - 3), one) << "the same size class";
    BattlePool::Release(one, BattlePool::ClassBytes - 3);
    BattlePool::Release(larger, BattlePool::ClassBytes + 1);

    // A block above the largest pooled size goes back to the heap.
    const size_t before = BattlePool::FreeBlocks();
    MakePooled<Large>().reset();
    EXPECT_EQ(BattlePool::FreeBlocks(), before);
    EXPECT_EQ(destroyed, 2);
}

// A new thread's lists start empty; its first released block is pooled like every later one, and what its lists
// hold when it ends goes back to the heap (the leak checker of the sanitizer build reports a block left behind).
TEST(BattlePoolTest, ANewThreadPoolsItsFirstReleasedBlockAndGivesItsBlocksBackWhenItEnds) {
    std::thread([] {
        EXPECT_EQ(BattlePool::FreeBlocks(), 0u);
        void* block = BattlePool::Allocate(40);
        BattlePool::Release(block, 40);
        EXPECT_EQ(BattlePool::FreeBlocks(), 1u);
        EXPECT_EQ(BattlePool::Allocate(33), block) << "the same size class";
        void* other = BattlePool::Allocate(200);
        BattlePool::Release(block, 33);
        BattlePool::Release(other, 200);
        EXPECT_EQ(BattlePool::FreeBlocks(), 2u);
        BattlePool::Release(BattlePool::Allocate(0), 0);
        EXPECT_EQ(BattlePool::FreeBlocks(), 2u) << "an empty block is not pooled";
    }).join();
}

#if defined(__SANITIZE_ADDRESS__)
TEST(BattlePoolTest, AFreeBlockIsOutOfBoundsUntilItIsHandedOutAgain) {
    void* block = BattlePool::Allocate(48);
    EXPECT_FALSE(__asan_address_is_poisoned(static_cast<char*>(block) + 40));
    BattlePool::Release(block, 48);
    EXPECT_TRUE(__asan_address_is_poisoned(block));
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(block) + 40));
    void* again = BattlePool::Allocate(48);
    ASSERT_EQ(again, block);
    EXPECT_FALSE(__asan_address_is_poisoned(again));
    EXPECT_FALSE(__asan_address_is_poisoned(static_cast<char*>(again) + 47));
    BattlePool::Release(again, 48);
}
#endif

// A hook assigned from another (a copied unit's) is emptied in place: no handler, nothing waiting, and a raising
// afterwards runs its new handlers in the order a new hook would.
TEST(BattlePoolTest, AnAssignedHookIsEmptiedAsANewOneWouldBe) {
    using Hook = BattleUnitEvent<BattleUnitEventArgs>;
    std::vector<int32_t> journal;
    std::vector<int32_t> owners(40);
    const auto handler = [&](size_t i) {
        return Hook::BattleUnitEventHandle(&owners[i], &owners, [&journal, i](BaseModelObject*, BattleUnitEventArgs&) {
            journal.push_back(static_cast<int32_t>(i));
        });
    };
    FreshOnCopy<Hook> used;
    for (size_t i = 0; i < owners.size(); ++i) used.Add(handler(i), static_cast<int32_t>(i % 3));
    used.IsEnable = false;
    used = FreshOnCopy<Hook>();
    EXPECT_TRUE(used.Delegates().empty());
    EXPECT_TRUE(used.IsEnable);

    FreshOnCopy<Hook> fresh;
    for (Hook* hook : {static_cast<Hook*>(&used), static_cast<Hook*>(&fresh)})
        for (size_t i = 0; i < 20; ++i) hook->Add(handler(i), 1);
    BattleUnitEventArgs args;
    used.Invoke(nullptr, args);
    const std::vector<int32_t> afterUse = journal;
    journal.clear();
    fresh.Invoke(nullptr, args);
    EXPECT_EQ(afterUse, journal);
    EXPECT_EQ(afterUse.size(), 20u);
}

// A list in the pool's storage equals one in other storage exactly when they hold the same values in order,
// whichever side it is on and also inside an optional.
TEST(BattlePoolTest, APooledListEqualsAPlainListOfTheSameValues) {
    using Pooled = std::vector<int32_t, BattlePool::Allocator<int32_t>>;
    using Plain = std::vector<int32_t>;
    struct Case {
        Pooled pooled;
        Plain plain;
        bool equal;
    };
    const std::vector<Case> cases{
        {{}, {}, true},
        {{1, 2, 3}, {1, 2, 3}, true},
        {{1, 2, 3}, {1, 2}, false},
        {{1, 2}, {1, 2, 3}, false},
        {{1, 2, 3}, {1, 2, 4}, false},
        {{}, {0}, false},
        {{3, 2, 1}, {1, 2, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.plain));
        EXPECT_EQ(c.pooled == c.plain, c.equal);
        EXPECT_EQ(c.plain == c.pooled, c.equal);
        EXPECT_EQ(c.pooled != c.plain, !c.equal);
        EXPECT_EQ(std::optional<Pooled>(c.pooled) == c.plain, c.equal);
    }
}

}  // namespace
