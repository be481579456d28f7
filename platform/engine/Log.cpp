#include "platform/engine/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
std::atomic<int> minimumLevel{static_cast<int>(LogLevel::Debug)};
std::atomic<int> filterLevel{static_cast<int>(LogLevel::Debug)};
std::atomic<uint64_t> deviceWrites{0};
std::atomic<uint64_t> deviceFiltered{0};
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "Debug";
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    if (static_cast<int>(level) < minimumLevel.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, text);
    } else {
        WriteToDevice(level, text);
    }
}

void Log::WriteToDevice(LogLevel level, std::string_view text) {
    if (static_cast<int>(level) < filterLevel.load(std::memory_order_relaxed)) {
        ++deviceFiltered;
        return;
    }
    ++deviceWrites;
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
}

void Log::SetFilterLevel(LogLevel level) { filterLevel.store(static_cast<int>(level)); }
LogLevel Log::FilterLevel() { return static_cast<LogLevel>(filterLevel.load()); }
uint64_t Log::DeviceWrites() { return deviceWrites.load(); }
uint64_t Log::DeviceFiltered() { return deviceFiltered.load(); }

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) { minimumLevel.store(static_cast<int>(level)); }
LogLevel Log::MinimumLevel() { return static_cast<LogLevel>(minimumLevel.load()); }

}  // namespace engine
