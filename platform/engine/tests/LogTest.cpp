#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include "platform/engine/Clock.h"
#include "testsupport/LogCapture.h"

TEST(LogTest, CaptureFilterAndRestore) {
    {
        testsupport::LogCapture capture;
        engine::Log::Info("hello");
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
    EXPECT_EQ(engine::Log::MinimumLevel(), engine::LogLevel::Debug);
}

TEST(ClockTest, ManualClockMovesOnlyWhenTold) {
    engine::ManualClock clock(1000, 3600);
    EXPECT_EQ(clock.RealtimeSeconds(), 0.0);
    clock.Advance(1.5);
    EXPECT_EQ(clock.RealtimeSeconds(), 1.5);
    EXPECT_EQ(clock.UnixMillis(), 2500);
    EXPECT_EQ(clock.UtcOffsetSeconds(), 3600);
    engine::SteadyClock steady;
    EXPECT_GE(steady.RealtimeSeconds(), 0.0);
    EXPECT_GT(steady.UnixMillis(), 1700000000000);
}

TEST(LogTest, TheDeviceFilterSparesACapture) {
    engine::Log::SetFilterLevel(engine::LogLevel::Error);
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
    engine::Log::SetFilterLevel(engine::LogLevel::Debug);
}
