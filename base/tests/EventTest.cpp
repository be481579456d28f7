/*
 * Checks an event that calls its handlers in the order they were added and removes them by token.
 * The handlers record their calls in a list, so one comparison shows both which ran and in what
 * order. The cases cover handlers that change the event while it is being invoked, and
 * subscriptions that end before or after the event.
 */
#include "base/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(EventTest, HandlersRunInAddOrderAndRemoveByToken) {
    Event<int> event;
    std::vector<std::string> calls;
    event.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    EventToken b = event.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Add([&](int v) { calls.push_back("c" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_TRUE(event.Remove(b));
    EXPECT_FALSE(event.Remove(b));
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
    EXPECT_EQ(event.Count(), 2u);
    event.Clear();
    event.Invoke(3);
    EXPECT_EQ(calls.size(), 5u);
    EXPECT_TRUE(event.Empty());
}

TEST(EventTest, ChangesDuringInvoke) {
    Event<> event;
    std::vector<std::string> calls;
    // The handlers capture these by reference because a token exists only once Add has returned;
    // they are read later, when Invoke runs.
    EventToken later = 0, self = 0;
    // The first handler removes a later one (which must not run) and adds a new one (which runs next time).
    event.Add([&] {
        calls.push_back("first");
        event.Remove(later);
        event.Add([&] { calls.push_back("added"); });
    });
    self = event.Add([&] {
        calls.push_back("self");
        event.Remove(self);  // removing itself while running is safe
    });
    later = event.Add([&] { calls.push_back("later"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
    calls.clear();
    event.Invoke();
    // The handler added in the first round runs now. This round adds another, which again has to
    // wait, and removing the same token a second time changes nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, NestedInvokeAndClearDuringInvoke) {
    Event<int> event;
    std::vector<int> seen;
    event.Add([&](int depth) {
        seen.push_back(depth);
        if (depth == 0) event.Invoke(1);
    });
    event.Add([&](int depth) {
        seen.push_back(10 + depth);
        if (depth == 0) event.Clear();
    });
    event.Add([&](int depth) { seen.push_back(20 + depth); });
    event.Invoke(0);
    // The first handler records 0 and invokes again, which gives 1, 11 and 21. The outer round
    // then goes on with 10 and clears the event, so the third handler never records 20.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 11, 21, 10}));
    EXPECT_EQ(event.Count(), 0u);
}

TEST(EventTest, SubscriptionRemovesOnScopeExitAndOutlivesEvent) {
    int calls = 0;
    Event<> event;
    {
        auto sub = event.Subscribe([&] { ++calls; });
        event.Invoke();
        EXPECT_TRUE(sub.Active());
    }
    event.Invoke();
    // Only the invoke inside the scope counted; the one after it found no handler.
    EXPECT_EQ(calls, 1);

    Event<>::Subscription survivor;
    {
        Event<> shortLived;
        survivor = shortLived.Subscribe([&] { ++calls; });
    }
    EXPECT_FALSE(survivor.Active());
    survivor.Reset();  // the event is gone: nothing to remove, no crash
}
