#pragma once
// Captures the engine log for the life of the object, so a test can assert what was (or was not) logged.

#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace testsupport {

class LogCapture {
public:
    struct Entry {
        engine::LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const;
    // True when some entry (of the level, if given) contains the fragment.
    bool Contains(const std::string& fragment) const;
    bool Contains(engine::LogLevel level, const std::string& fragment) const;
    size_t Count(engine::LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    engine::Log::Sink previous_;
    engine::LogLevel previousLevel_;
};

}  // namespace testsupport
