/*
 * Checks the hook that battle units raise at their events: the order in which handlers run, how
 * they are identified, and what happens when they change the hook while it is being raised.
 * Listeners write their names into a shared journal, and the tests compare that journal with the
 * expected calls. One argument record is passed by reference through all handlers of a raising, so
 * a later handler sees what an earlier one wrote and the raising code reads the final state. The
 * last tests cover the argument records themselves: the event type each constructor sets and the
 * fields handlers use to answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "battle/model/units/BattleUnitEvent.h"
#include "battle/model/units/BattleUnitEventArgs.h"

namespace {

using Hook = BattleUnitEvent<BattleUnitEventArgs>;
using Handle = Hook::BattleUnitEventHandle;

// A listener that writes its name into a shared journal when called.
struct Listener {
    Listener(std::string name, std::vector<std::string>* journal, Hook* owner)
        : Name(std::move(name)), Journal(journal), Owner(owner) {}

    std::string Name;
    std::vector<std::string>* Journal = nullptr;
    Hook* Owner = nullptr;
    bool RemoveSelf = false;
    // Left at its default it matches no registered handler, so the Remove call in OnEvent then
    // does nothing.
    Handle RemoveOther;

    // The journal entry comes first, so a handler that removes itself is still on record as having
    // run. The added 1 turns Delta into a count of the listeners that received the same record.
    void OnEvent(BaseModelObject*, BattleUnitEventArgs& args) {
        Journal->push_back(Name);
        args.Delta += 1;
        if (RemoveSelf) Owner->Remove(Self());
        Owner->Remove(RemoveOther);
    }
    // The apostrophe tells this operation apart from OnEvent of the same listener in the journal.
    void OnOther(BaseModelObject*, BattleUnitEventArgs&) { Journal->push_back(Name + "'"); }
    // Builds a new handle on each call. That works because handles compare by object and
    // operation, so Remove finds the entry that an earlier Self() registered.
    Handle Self() { return Handle::Bind<&Listener::OnEvent>(this); }
};

class BattleUnitEventTest : public ::testing::Test {
protected:
    // The returned reference and the handles bound to the listener rely on its address staying the
    // same. A deque keeps its elements in place when more are added at the end, while a vector
    // could move them.
    Listener& Make(const std::string& name) {
        listeners.emplace_back(name, &journal, &hook);
        return listeners.back();
    }
    // Clears the journal first, so the result holds the calls of this raising alone.
    std::vector<std::string> Raise() {
        journal.clear();
        BattleUnitEventArgs args;
        hook.Invoke(nullptr, args);
        return journal;
    }

    Hook hook;
    std::vector<std::string> journal;
    std::deque<Listener> listeners;
};

}  // namespace

TEST_F(BattleUnitEventTest, HandlersRunByOrderAndEqualOrdersFollowTheListSort) {
    struct Case {
        std::vector<int32_t> orders;  // registered as A, B, C, ...
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{3, 1, 2}, {"A1", "A2", "A0"}},
        // Three entries: compare-and-swap (first, second), (first, third), (second, third) turns A, B, C round.
        {{5, 5, 1}, {"A2", "A1", "A0"}},
        // Four to sixteen entries: insertion sort, equal orders stay in registration order.
        {{7, 7, 7, 7}, {"A0", "A1", "A2", "A3"}},
        {{2, 1, 2, 1, 0}, {"A4", "A1", "A3", "A0", "A2"}},
        {{1, 1}, {"A0", "A1"}},
        {{2, 1}, {"A1", "A0"}},
        // The comparison subtracts with wrap-around: the smallest order counts as greater than 1.
        {{std::numeric_limits<int32_t>::min(), 1}, {"A1", "A0"}},
    };
    for (const auto& c : cases) {
        // A fresh hook for each case, since leftover handlers would change the number of entries
        // and with it the sorting path.
        Hook local;
        std::deque<Listener> own;
        std::vector<std::string> ran;
        for (size_t i = 0; i < c.orders.size(); ++i) {
            // The number in the name is the place in registration, so the expected lists show
            // directly how equal orders end up. For {5, 5, 1} only the swap of first and third
            // happens: A2 moves to the front and A0 falls behind its equal, A1.
            own.emplace_back("A" + std::to_string(i), &ran, &local);
            local.Add(own.back().Self(), c.orders[i]);
        }
        BattleUnitEventArgs args;
        local.Invoke(nullptr, args);
        EXPECT_EQ(ran, c.expected) << ::testing::PrintToString(c.orders);
        EXPECT_EQ(args.Delta, static_cast<int64_t>(c.orders.size())) << "every handler saw the same record";
    }
}

TEST_F(BattleUnitEventTest, LongListsAreSortedWithTheStorageBudget) {
    // More than sixteen handlers take the partition path; the result is ascending by order.
    for (int32_t i = 0; i < 40; ++i) hook.Add(Make("h" + std::to_string(i)).Self(), (i * 7) % 5);
    // Sorting takes place in the raising, not in Add, so the list has to be raised once before its
    // order is checked.
    Raise();
    std::vector<int32_t> orders;
    for (const auto& entry : hook.Delegates()) orders.push_back(entry->Order);
    // Compares the orders alone. The registered ones repeat 0, 2, 4, 1, 3, eight handlers each,
    // and which of eight equals comes first is left open.
    EXPECT_TRUE(std::is_sorted(orders.begin(), orders.end()));
    EXPECT_EQ(journal.size(), 40u);
}

// Covers a handler removing itself and one removing a handler whose turn is still to come. Neither
// may disturb the walk: "second" still runs after "first" has left, and "third" is passed over.
TEST_F(BattleUnitEventTest, RemovalDuringARaisingWaitsForItsEnd) {
    Listener& first = Make("first");
    Listener& second = Make("second");
    Listener& third = Make("third");
    first.RemoveSelf = true;
    second.RemoveOther = third.Self();
    hook.Add(first.Self(), 1);
    hook.Add(second.Self(), 2);
    hook.Add(third.Self(), 3);

    EXPECT_EQ(Raise(), (std::vector<std::string>{"first", "second"})) << "a later removed handler is skipped";
    EXPECT_EQ(hook.Find(first.Self()), nullptr);
    EXPECT_EQ(hook.Find(third.Self()), nullptr);
    // "second" asks again for the removal of "third", which is already gone, and that has no
    // effect.
    EXPECT_EQ(Raise(), (std::vector<std::string>{"second"}));
}

TEST_F(BattleUnitEventTest, AHandlerRemovedDuringARaisingCannotBeAddedBackInIt) {
    Listener& quitter = Make("quitter");
    quitter.RemoveSelf = true;
    Listener& readder = Make("readder");
    hook.Add(quitter.Self(), 1);
    // The second handler adds the first back while the raising still finds it: nothing happens.
    hook.Add(Handle(&readder, "readd",
                    [&](BaseModelObject*, BattleUnitEventArgs&) {
                        journal.push_back("readd");
                        // The removed entry stays findable until the walk ends, so this counts as
                        // adding a handler that is already there. Afterwards the entry is dropped,
                        // and "quitter" ends up unregistered.
                        hook.Add(quitter.Self(), 0);
                    }),
             2);
    EXPECT_EQ(Raise(), (std::vector<std::string>{"quitter", "readd"}));
    EXPECT_EQ(hook.Find(quitter.Self()), nullptr);
    EXPECT_EQ(hook.Delegates().size(), 1u);
}

TEST_F(BattleUnitEventTest, HandlersAreKnownByObjectAndOperation) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    EXPECT_EQ(a.Self(), a.Self());
    EXPECT_FALSE(a.Self() == b.Self()) << "same operation, other object";
    EXPECT_FALSE(a.Self() == Handle::Bind<&Listener::OnOther>(&a)) << "same object, other operation";

    // A second Add keeps the first order.
    hook.Add(a.Self(), 5);
    hook.Add(b.Self(), 3);
    hook.Add(a.Self(), 1);
    hook.Add(Handle::Bind<&Listener::OnOther>(&a), 4);
    // Orders 3, 4 and 5. Had the second Add moved "a" to order 1, it would run first.
    EXPECT_EQ(Raise(), (std::vector<std::string>{"b", "a'", "a"}));

    hook.Remove(b.Self());
    hook.Remove(b.Self());  // not registered any more: nothing happens
    EXPECT_EQ(Raise(), (std::vector<std::string>{"a'", "a"}));
    hook.RemoveAll();
    EXPECT_TRUE(Raise().empty());
}

TEST_F(BattleUnitEventTest, ASwitchedOffHookNeitherCallsNorSorts) {
    Listener& late = Make("late");
    Listener& early = Make("early");
    hook.Add(late.Self(), 2);
    hook.Add(early.Self(), 1);
    hook.IsEnable = false;
    EXPECT_TRUE(Raise().empty());
    EXPECT_TRUE(hook.isNeedSort);
    // The handler with order 2 was registered first and is still in front, which shows that the
    // skipped raising left the list unsorted.
    EXPECT_EQ(hook.Delegates().front()->Order, 2);
    // It still takes registrations.
    hook.Remove(late.Self());
    hook.IsEnable = true;
    // The removal made while the hook was off has taken effect, and this first real raising also
    // does the pending sort.
    EXPECT_EQ(Raise(), (std::vector<std::string>{"early"}));
    EXPECT_FALSE(hook.isNeedSort);
}

// The walk must notice that the list became empty under it, or it would go on to an entry that no
// longer exists.
TEST_F(BattleUnitEventTest, AHandlerThatEmptiesTheHookEndsTheWalk) {
    Listener& after = Make("after");
    Listener& owner = Make("owner");
    hook.Add(Handle(&owner, "clear",
                    [&](BaseModelObject*, BattleUnitEventArgs&) {
                        journal.push_back("clear");
                        hook.RemoveAll();
                    }),
             1);
    hook.Add(after.Self(), 2);
    EXPECT_EQ(Raise(), (std::vector<std::string>{"clear"}));
    EXPECT_TRUE(Raise().empty());
}

// Health and mana records pick their type by the sign of the change, and zero falls on the minus
// side: a health change of 0 or -3 is HpMinus, and just a positive one is HpPlus.
TEST(BattleUnitEventArgsTest, ConstructorsSetTheirEventType) {
    struct Case {
        TriggerSkillEvent actual;
        TriggerSkillEvent expected;
    };
    const Case cases[] = {
        {BattleUnitEventArgs(5, nullptr, nullptr).EventType, TriggerSkillEvent::ManaPlus},  // left at 0
        {AttackEventArgs(nullptr, 0, nullptr, nullptr).EventType, TriggerSkillEvent::HpMinus},
        {AttackEventArgs(nullptr, -3, nullptr, nullptr).EventType, TriggerSkillEvent::HpMinus},
        {AttackEventArgs(nullptr, 1, nullptr, nullptr).EventType, TriggerSkillEvent::HpPlus},
        {ChangeManaArgs(0, nullptr, nullptr).EventType, TriggerSkillEvent::ManaMinus},
        {ChangeManaArgs(2, nullptr, nullptr).EventType, TriggerSkillEvent::ManaPlus},
        {ApplySkillEffectArgs(nullptr, 0, nullptr, std::shared_ptr<SkillItem>()).EventType,
         TriggerSkillEvent::ApplySkillEffect},
        {ApplySkillEffectArgs(nullptr, 0, nullptr, std::shared_ptr<BattleBuff>()).EventType,
         TriggerSkillEvent::ApplySkillEffect},
        {BuffChangeArgs(nullptr, nullptr, nullptr).EventType, TriggerSkillEvent::BuffChange},
        {BeforeCalculateAtkArgs(nullptr, nullptr, true, std::nullopt, nullptr).EventType,
         TriggerSkillEvent::BeforeCalculateAtk},
        {ActiveAttackMiss(nullptr, nullptr, false, std::nullopt, nullptr, nullptr).EventType,
         TriggerSkillEvent::ActiveAttackMiss},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << i;

    // Both deltas start equal. Handlers change Delta, while RealDelta keeps the amount the record
    // was made with.
    AttackEventArgs attack(nullptr, -40, nullptr, nullptr);
    EXPECT_EQ(attack.RealDelta, -40);
    EXPECT_EQ(attack.Delta, -40);
    BeforeCalculateAtkArgs before(nullptr, nullptr, true, BattleUnitList{}, nullptr);
    EXPECT_TRUE(before.IsPawnAttack);
    EXPECT_FALSE(before.TriggerJinx || before.TriggerPierce);
    EXPECT_EQ(before.AdditionRate, 0);
    // The empty pointer needs its type: the last argument may be a skill item or a buff, and a
    // bare nullptr would fit both constructors.
    ApplySkillEffectArgs apply(nullptr, 0, nullptr, std::shared_ptr<SkillItem>());
    EXPECT_EQ(apply.Result, ApplySkillEffectResult::Ok);
}

TEST(BattleUnitEventArgsTest, RaisingCodeReadsBackWhatTheHandlersWrote) {
    // A health hook whose handlers halve the damage and then mark a pierce, in order.
    BattleUnitEvent<AttackEventArgs> changeHealth;
    // Serves purely as an address for the handles. The handlers share it and are told apart by
    // their operation names.
    int owner = 0;
    // Registered first but run second. After the halving Delta is -50, which is above -60, so the
    // flag is set; run in the other order it would see -100 and leave the flag false.
    changeHealth.Add({&owner, "pierce", [](BaseModelObject*, AttackEventArgs& a) { a.TriggerPierce = a.Delta > -60; }},
                     2);
    changeHealth.Add({&owner, "halve", [](BaseModelObject*, AttackEventArgs& a) { a.Delta /= 2; }}, 1);
    AttackEventArgs args(nullptr, -100, nullptr, nullptr);
    changeHealth.Invoke(nullptr, args);
    EXPECT_EQ(args.Delta, -50);
    EXPECT_EQ(args.RealDelta, -100);
    EXPECT_TRUE(args.TriggerPierce);

    // The apply hook answers through its own Result, beside the base's attack result.
    BattleUnitEvent<ApplySkillEffectArgs> apply;
    apply.Add(
        {&owner, "taunt", [](BaseModelObject*, ApplySkillEffectArgs& a) { a.Result = ApplySkillEffectResult::Taunt; }},
        0);
    ApplySkillEffectArgs effect(nullptr, 0, nullptr, std::shared_ptr<SkillItem>());
    apply.Invoke(nullptr, effect);
    EXPECT_EQ(effect.Result, ApplySkillEffectResult::Taunt);
    // The derived record has a Result of its own that hides the base's, so the base's must be
    // named in full.
    EXPECT_EQ(effect.BattleUnitEventArgs::Result, nullptr);
}
