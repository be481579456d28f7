/*
 * Exercises a static table that maps an event name to a chain of listeners sharing one signature.
 * Tests add object methods, lambdas and a free function under a name, broadcast to it and look at
 * what the listeners recorded. Signatures are checked at run time, so a mismatch ends in an
 * exception whose text the tests compare in full. The table outlives a test, which is why the
 * fixture resets it on both sides.
 */
#include "foundation/Messenger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/LogCapture.h"

namespace {

// Both methods have the same signature, so a test can vary the object or the method of a listener
// and keep everything else equal.
struct Guide {
    std::vector<std::string> steps;
    void OnStep(std::string step) { steps.push_back(step); }
    void OnOther(std::string step) { steps.push_back("other " + step); }
};

// Global because a plain function cannot capture a place to record to; SetUp empties it for each
// test.
std::vector<int> freeCalls;
void FreeListener(int value) { freeCalls.push_back(value); }

class MessengerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Messenger::ResetStaticFields();
        freeCalls.clear();
    }
    void TearDown() override { Messenger::ResetStaticFields(); }

    // Runs the call and turns the two messenger exceptions into text with a prefix that tells
    // which kind was thrown. Another exception type passes through and fails the test.
    template <typename F>
    static std::string ErrorOf(F&& f) {
        try {
            f();
        } catch (const Messenger::ListenerException& e) {
            return std::string("listener: ") + e.what();
        } catch (const Messenger::BroadcastException& e) {
            return std::string("broadcast: ") + e.what();
        }
        return "no error";
    }
};

TEST_F(MessengerTest, BroadcastCallsTheChainInOrderWithTheArguments) {
    Guide guide;
    std::vector<std::string> calls;
    // The braces build the callback from an object pointer and a method pointer, so the object has
    // to stay alive while broadcasts can reach it.
    Messenger::AddListener<std::string>("tutorial_step_event", {&guide, &Guide::OnStep});
    Messenger::AddListener<std::string>("tutorial_step_event", [&](std::string s) { calls.push_back("lambda " + s); });
    Messenger::AddListener<std::string>("tutorial_step_event", {&guide, &Guide::OnStep});  // twice: runs twice
    Messenger::Broadcast<std::string>("tutorial_step_event", "step 3");
    EXPECT_EQ(guide.steps, (std::vector<std::string>{"step 3", "step 3"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"lambda step 3"}));

    int zeroArgs = 0;
    std::string story;
    Messenger::AddListener("storyLine_stage_end", [&] { ++zeroArgs; });
    Messenger::AddListener<int, std::string, bool>(
        "three", [&](int a, std::string b, bool c) { story = std::to_string(a) + b + (c ? "!" : "?"); });
    Messenger::Broadcast("storyLine_stage_end");
    Messenger::Broadcast<int, std::string, bool>("three", 7, "x", true);
    EXPECT_EQ(zeroArgs, 1);
    EXPECT_EQ(story, "7x!");
}

TEST_F(MessengerTest, ErrorsCarryTheirExactTextsAndLeaveTheTableAlone) {
    // The one entry that the cases below collide with: "hp" with a single listener taking an int.
    Messenger::AddListener<int>("hp", FreeListener);
    // The type names in the expected messages are asked from the messenger, and only the one for
    // int is pinned to a literal.
    const std::string intName = Messenger::ListenerTypeName<int>();
    const std::string pairName = Messenger::ListenerTypeName<int, int>();
    EXPECT_EQ(intName, "Callback<int>");

    // One failing call, a label for the failure output and the whole expected text, prefix of
    // ErrorOf included.
    struct Case {
        std::string what;
        std::function<void()> act;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"broadcast to a name nobody listens to", [] { Messenger::Broadcast<std::string>("tutorial_step_event", "1"); },
         "broadcast: 正在广播消息“tutorial_step_event,但找不到侦听器.试着用Messenger.MarkAsPermanent."},
        {"broadcast with other argument types", [] { Messenger::Broadcast<std::string>("hp", "1"); },
         "broadcast: 广播消息“hp,但侦听器的签名与广播者不同."},
        {"broadcast with no arguments", [] { Messenger::Broadcast("hp"); },
         "broadcast: 广播消息“hp,但侦听器的签名与广播者不同."},
        {"add of another signature", [] { Messenger::AddListener<int, int>("hp", [](int, int) {}); },
         "listener: 正在尝试为事件类型hp添加签名不一致的侦听器.当前侦听器的类型为" + intName +
             "，正在添加的侦听器的类型为" + pairName},
        {"remove under an unknown name", [] { Messenger::RemoveListener<int>("mp", FreeListener); },
         "listener: 正在尝试删除类型“mp的侦听器，但Messenger不知道此事件类型."},
        {"remove of another signature", [] { Messenger::RemoveListener<int, int>("hp", [](int, int) {}); },
         "listener: 正在尝试删除事件类型hp的签名不一致的侦听器。当前侦听器的类型为" + intName +
             "，正在删除的侦听器的类型为" + pairName},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf(c.act), c.expected) << c.what;
        // Checked after each case, so a failed add or remove that left a trace in the table is
        // reported with the case that caused it.
        EXPECT_EQ(Messenger::EventNames(), (std::vector<std::string>{"hp"})) << c.what;
        EXPECT_EQ(Messenger::ListenerCount("hp"), 1u) << c.what;
    }
    // The original listener must still answer after six failed calls.
    Messenger::Broadcast<int>("hp", 5);
    EXPECT_EQ(freeCalls, (std::vector<int>{5}));
}

TEST_F(MessengerTest, RemoveTakesTheLastOccurrenceAndTheNameGoesWithItsLastListener) {
    Guide a, b;
    Messenger::AddListener<std::string>("e", {&a, &Guide::OnStep});
    Messenger::AddListener<std::string>("e", {&b, &Guide::OnStep});
    Messenger::AddListener<std::string>("e", {&a, &Guide::OnStep});
    // Same object, other method; other object, same method: neither is the listener.
    Messenger::RemoveListener<std::string>("e", {&a, &Guide::OnOther});
    // A remove that matches no listener under a known name with the right signature does nothing
    // and does not throw.
    EXPECT_EQ(Messenger::ListenerCount("e"), 3u);
    // One remove takes one registration: from a, b, a this leaves a, b, and the next remove leaves
    // a single a, which hears "x" once.
    Messenger::RemoveListener<std::string>("e", {&a, &Guide::OnStep});
    Messenger::RemoveListener<std::string>("e", {&b, &Guide::OnStep});
    Messenger::Broadcast<std::string>("e", "x");
    EXPECT_EQ(a.steps, (std::vector<std::string>{"x"}));
    EXPECT_TRUE(b.steps.empty());

    // A lambda listener is removed through its own copy.
    Messenger::Callback<std::string> lambda([](std::string) {});
    Messenger::AddListener<std::string>("e", lambda);
    // A different lambda with the same signature is not equal to the registered one, so the count
    // stays at two: the lambda and the remaining method of a.
    Messenger::RemoveListener<std::string>("e", Messenger::Callback<std::string>([](std::string) {}));
    EXPECT_EQ(Messenger::ListenerCount("e"), 2u);
    Messenger::RemoveListener<std::string>("e", lambda);
    Messenger::RemoveListener<std::string>("e", {&a, &Guide::OnStep});
    EXPECT_TRUE(Messenger::EventNames().empty());
    // Once its last listener is gone the name is unknown again, and broadcasting to it fails like
    // a name that was never added.
    EXPECT_EQ(ErrorOf([] { Messenger::Broadcast<std::string>("e", "y"); }),
              "broadcast: 正在广播消息“e,但找不到侦听器.试着用Messenger.MarkAsPermanent.");
}

TEST_F(MessengerTest, ListenersMayChangeTheTableWhileABroadcastRuns) {
    std::vector<std::string> calls;
    // Kept as a callback object because removal needs a copy of the very listener that was added;
    // the first listener captures such a copy.
    Messenger::Callback<> second([&] { calls.push_back("second"); });
    Messenger::AddListener("e", [&, second] {
        calls.push_back("first");
        // The removed listener still runs in this broadcast, and the one added next does not,
        // since both changes affect later broadcasts.
        Messenger::RemoveListener("e", second);
        Messenger::AddListener("e", [&] { calls.push_back("added"); });
    });
    Messenger::AddListener("e", second);
    Messenger::Broadcast("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));  // the chain as it was when broadcast
}

TEST_F(MessengerTest, CleanupKeepsPermanentNamesAndResetDropsEverything) {
    Messenger::AddListener<std::string>("tutorial_step_event", [](std::string) {});
    Messenger::AddListener<int>("hp", FreeListener);
    Messenger::AddListener("storyLine_stage_begin", [] {});
    // Marking a name protects its listeners as well: "hp" is unmarked and disappears in the
    // cleanup, while the broadcast afterwards still finds its listener.
    Messenger::MarkAsPermanent("tutorial_step_event");
    Messenger::MarkAsPermanent("storyLine_stage_begin");
    Messenger::MarkAsPermanent("storyLine_stage_begin");  // duplicates allowed
    Messenger::Cleanup();
    EXPECT_EQ(Messenger::EventNames(), (std::vector<std::string>{"tutorial_step_event", "storyLine_stage_begin"}));
    EXPECT_NO_THROW(Messenger::Broadcast<std::string>("tutorial_step_event", "1"));

    testsupport::LogCapture log;
    // Lowered so that messages at Debug level reach the capture too.
    engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    Messenger::PrintEventTable();
    EXPECT_TRUE(log.Contains("----------事件表内容----------"));
    // A table line holds the event name, two tabs and the type name of its listeners.
    EXPECT_TRUE(log.Contains("tutorial_step_event\t\tCallback<std::string>"));

    // Unlike Cleanup, the reset also drops permanent names and the marks themselves.
    Messenger::ResetStaticFields();
    EXPECT_TRUE(Messenger::EventNames().empty());
    EXPECT_TRUE(Messenger::PermanentMessages().empty());
}

}  // namespace
