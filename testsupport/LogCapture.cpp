/*
 * Replaces the engine's log sink and minimum level on construction and puts the former ones back
 * on destruction. The sink appends to a vector under the mutex that the queries also take, so
 * another thread may log while a test reads.
 */
#include "testsupport/LogCapture.h"

namespace testsupport {

LogCapture::LogCapture() : previousLevel_(engine::Log::MinimumLevel()) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    // The sink holds this object's address, which is why the class cannot be copied.
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        entries_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order, since each restores the sink it found.
    engine::Log::SetSink(std::move(previous_));
    engine::Log::SetMinimumLevel(previousLevel_);
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

bool LogCapture::Contains(const std::string& fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(engine::LogLevel level, const std::string& fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(engine::LogLevel level) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& e : entries_) n += e.level == level;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace testsupport
