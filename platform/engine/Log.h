#pragma once
// The engine's log: levels, one replaceable sink, a minimum level and the device's filter. Safe to call from
// any thread.
// - The minimum level drops messages before any sink hears them.
// - Without an installed sink messages go to the device's output (standard error), which also applies the
//   filter level (SetFilterLevel; Debug by default). An installed sink (a test's capture, a listener) hears
//   every message at or above the minimum level whatever the filter says; a listener that passes messages
//   on to the device uses WriteToDevice, which applies the filter.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Replaces the sink and returns the previous one; a null sink restores the default (standard error).
    static Sink SetSink(Sink sink);
    // Messages below this level are dropped before they reach the sink.
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    // The device's filter: messages below it do not reach the device's output.
    static void SetFilterLevel(LogLevel level);
    static LogLevel FilterLevel();
    static void WriteToDevice(LogLevel level, std::string_view text);
    // Messages the device's output has taken and dropped by the filter since start (tests of the filter).
    static uint64_t DeviceWrites();
    static uint64_t DeviceFiltered();
};

}  // namespace engine
