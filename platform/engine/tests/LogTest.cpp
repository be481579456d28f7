/*
 * Tests the log's routes and two things beside it, the clocks and the call stack source. A message
 * passes the minimum level and then goes to the innermost live LogCapture or, without one, to the
 * device, which has its own filter level; listeners hear it besides. Levels, counters, listeners
 * and the stack provider are static state shared by the whole process, so the tests compare
 * counters with a starting value and put back what they change.
 */
#include "platform/engine/Log.h"
#include "platform/engine/LogListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "testsupport/LogCapture.h"

TEST(LogTest, CaptureFilterAndRestore) {
    {
        testsupport::LogCapture capture;
        engine::Log::Info("hello");
        // Applies from here on: the earlier Info line stays captured, while the next one is
        // dropped before it reaches the capture.
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        engine::Log::Info("dropped");
        engine::Log::Error("broken");
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "hello"));
        EXPECT_FALSE(capture.Contains("dropped"));
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "broken"));
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
        {
            testsupport::LogCapture inner;  // nested captures restore the outer one
            engine::Log::Error("inner only");
            EXPECT_TRUE(inner.Contains("inner only"));
        }
        engine::Log::Error("outer again");
        EXPECT_TRUE(capture.Contains("outer again"));
        EXPECT_FALSE(capture.Contains("inner only"));
    }
    // Nothing above sets the level back by hand; the end of the capture's scope does.
    EXPECT_EQ(engine::Log::MinimumLevel(), engine::LogLevel::Debug);
}

TEST(ClockTest, ManualClockMovesOnlyWhenTold) {
    // The first argument is the Unix time in milliseconds and the second the UTC offset in
    // seconds. Advance takes seconds, so 1.5 moves 1000 to 2500.
    engine::ManualClock clock(1000, 3600);
    EXPECT_EQ(clock.RealtimeSeconds(), 0.0);
    clock.Advance(1.5);
    EXPECT_EQ(clock.RealtimeSeconds(), 1.5);
    EXPECT_EQ(clock.UnixMillis(), 2500);
    EXPECT_EQ(clock.UtcOffsetSeconds(), 3600);
    engine::SteadyClock steady;
    EXPECT_GE(steady.RealtimeSeconds(), 0.0);
    // Compares with the machine's real wall clock, so it needs a roughly correct system time; a
    // value in seconds would be about a thousand times too small.
    EXPECT_GT(steady.UnixMillis(), 1700000000000);
}

TEST(LogTest, TheDeviceFilterSparesACapture) {
    engine::Log::SetFilterLevel(engine::LogLevel::Error);
    // The counters run on through the whole process, so only their growth is checked.
    uint64_t writes = engine::Log::DeviceWrites();
    uint64_t filtered = engine::Log::DeviceFiltered();
    engine::Log::Warning("a warning the device drops");
    EXPECT_EQ(engine::Log::DeviceFiltered(), filtered + 1);
    EXPECT_EQ(engine::Log::DeviceWrites(), writes);
    engine::Log::WriteToDevice(engine::LogLevel::Error, "an error the device shows");
    EXPECT_EQ(engine::Log::DeviceWrites(), writes + 1);
    {
        testsupport::LogCapture capture;
        engine::Log::Warning("heard by the test");
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "heard by the test"));
        EXPECT_EQ(engine::Log::DeviceFiltered(), filtered + 1) << "a captured message never reaches the device";
    }
    // Undoes the static filter for the tests that follow. The checks above are EXPECTs, which do
    // not leave the test on failure, so this line is still reached.
    engine::Log::SetFilterLevel(engine::LogLevel::Debug);
}

TEST(LogTest, ListenersHearEveryMessageWithStackAndTypeBesideTheSink) {
    testsupport::LogCapture capture;
    struct Heard {
        engine::LogLevel level;
        std::string text, stack;
        engine::LogType type;
    };
    std::vector<Heard> heard;
    const uint64_t id = engine::LogListeners::Add(
        [&](engine::LogLevel level, std::string_view text, std::string_view stack, engine::LogType type) {
            // Stored before the answer is logged, so "broken" precedes "answered". The views are
            // copied into strings because they need not outlive the call.
            heard.push_back({level, std::string(text), std::string(stack), type});
            // A listener may log: it is not under the sink's lock, and hears its own line too.
            if (type == engine::LogType::Error) engine::Log::Warning("answered");
        });
    engine::Log::Info("plain");
    engine::Log::Error("broken");
    engine::LogListeners::Exception("thrown", "A.B()\n");
    // The listener holds a reference to the local vector, so it must be gone before the test
    // returns.
    engine::LogListeners::Remove(id);
    engine::Log::Error("after removal");

    // Plain, broken, its answer and the exception. The exception has level Error but type
    // Exception, so it draws no answer.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].type, engine::LogType::Log);
    EXPECT_EQ(heard[1].text, "broken");
    EXPECT_EQ(heard[1].type, engine::LogType::Error);
    EXPECT_EQ(heard[1].stack, "");
    EXPECT_EQ(heard[2].text, "answered");
    EXPECT_EQ(heard[2].type, engine::LogType::Warning);
    EXPECT_EQ(heard[3].level, engine::LogLevel::Error);
    EXPECT_EQ(heard[3].type, engine::LogType::Exception);
    EXPECT_EQ(heard[3].stack, "A.B()\n");
    // The sink hears them all as well.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "thrown"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "after removal"));
}

TEST(LogTest, TheCallStackIsEmptyHeadlessAndTestsInjectFrames) {
    EXPECT_TRUE(engine::CallStack::Current().empty());
    engine::CallStack::SetProvider([] {
        return std::vector<engine::StackFrame>{{"net/Login.cpp", "Start"}, {"", "Native"}};
    });
    auto frames = engine::CallStack::Current();
    // Comes before the ASSERT, which returns on failure and would otherwise leave the injected
    // provider in place for later tests.
    engine::CallStack::SetProvider(nullptr);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].file, "net/Login.cpp");
    EXPECT_EQ(frames[1].method, "Native");
    EXPECT_TRUE(engine::CallStack::Current().empty());
}
