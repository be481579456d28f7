/*
 * Carries a log line from the calls of Log and LogListeners to its outputs. Log::Write forwards to
 * LogListeners::Write, which tests the minimum level, hands the text to the sink or, without one,
 * to WriteToDevice, and then calls the listeners on the same thread. The sink, the listener list
 * and the stack provider each have their own mutex, while the levels and counters are atomics read
 * without one.
 */
#include "platform/engine/Log.h"

#include "platform/engine/LogListener.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {
// A function-local static is built on first use, so code that logs while another source file's
// statics are being initialised still finds it ready.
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

struct Listeners {
    std::mutex mutex;
    std::vector<std::pair<uint64_t, std::shared_ptr<LogListeners::Listener>>> entries;
    uint64_t next = 1;
};
Listeners& AllListeners() {
    static Listeners listeners;
    return listeners;
}
LogType TypeOf(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return LogType::Error;
        case LogLevel::Warning:
            return LogType::Warning;
        default:
            return LogType::Log;
    }
}

std::mutex& ProviderMutex() {
    static std::mutex m;
    return m;
}
CallStack::Provider& CurrentProvider() {
    static CallStack::Provider provider;
    return provider;
}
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

void Log::Write(LogLevel level, std::string_view text) { LogListeners::Write(level, text, {}, TypeOf(level)); }

void LogListeners::Write(LogLevel level, std::string_view text, std::string_view stackText, LogType type) {
    if (static_cast<int>(level) < minimumLevel.load(std::memory_order_relaxed)) return;
    {
        // The sink runs with this mutex held, so SetSink waits for a running call to finish.
        // std::mutex is not recursive: a sink must not log through Write or call SetSink itself.
        std::lock_guard lock(SinkMutex());
        if (CurrentSink()) {
            CurrentSink()(level, text);
        } else {
            Log::WriteToDevice(level, text);
        }
    }
    // A copy of the list, so a listener may add or remove listeners or log while it runs.
    std::vector<std::shared_ptr<Listener>> listeners;
    {
        auto& all = AllListeners();
        std::lock_guard lock(all.mutex);
        listeners.reserve(all.entries.size());
        // The shared pointer keeps a listener alive even if Remove erases it meanwhile; one
        // already copied here still gets this message after its removal.
        for (auto& [id, listener] : all.entries) listeners.push_back(listener);
    }
    for (auto& listener : listeners) (*listener)(level, text, stackText, type);
}

uint64_t LogListeners::Add(Listener listener) {
    auto& all = AllListeners();
    std::lock_guard lock(all.mutex);
    // Ids start at 1 and only count up, so 0 names no listener and removing an id twice does
    // nothing.
    const uint64_t id = all.next++;
    all.entries.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
    return id;
}

void LogListeners::Remove(uint64_t id) {
    auto& all = AllListeners();
    std::lock_guard lock(all.mutex);
    std::erase_if(all.entries, [id](const auto& entry) { return entry.first == id; });
}

std::vector<StackFrame> CallStack::Current() {
    Provider provider;
    {
        // Copied here and called after unlocking, so a provider may itself call SetProvider
        // without locking the mutex twice.
        std::lock_guard lock(ProviderMutex());
        provider = CurrentProvider();
    }
    return provider ? provider() : std::vector<StackFrame>{};
}

void CallStack::SetProvider(Provider provider) {
    std::lock_guard lock(ProviderMutex());
    CurrentProvider() = std::move(provider);
}

void Log::WriteToDevice(LogLevel level, std::string_view text) {
    // With the filter at Warning (2), Info (1) is counted as filtered and Error (3) is written.
    if (static_cast<int>(level) < filterLevel.load(std::memory_order_relaxed)) {
        ++deviceFiltered;
        return;
    }
    ++deviceWrites;
    // A string_view need not end in a zero byte, so its length goes along as the precision.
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
