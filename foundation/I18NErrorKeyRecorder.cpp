#include "foundation/I18NErrorKeyRecorder.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "foundation/I18N.h"

void I18NErrorKeyRecorder::OnEnable() {
    if (enabled_) return;
    enabled_ = true;
    {
        std::lock_guard lock(mutex_);
        _i18NNotKeyStringBuilder.clear();
    }
    keyToken_ = I18N::KeyNotFoundEvent.Add(
        [](const std::string& key) { engine::Log::Warning(std::string(I18NGetStringKey) + ": " + key); });
    // The engine log has one sink: listen by wrapping the current one and passing every message on. The call
    // stack of a message is not available here, so the trace part of a line stays empty.
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
        OnLogMessage(text);
        if (previousSink_)
            previousSink_(level, text);
        else
            std::fprintf(stderr, "[%s] %.*s\n", engine::LogLevelName(level), static_cast<int>(text.size()),
                         text.data());
    });
}

void I18NErrorKeyRecorder::OnDisable() {
    if (!enabled_) return;
    enabled_ = false;
    I18N::KeyNotFoundEvent.Remove(keyToken_);
    keyToken_ = 0;
    // Copied, not moved: a message being written on another thread may still be passing through our sink.
    engine::Log::SetSink(previousSink_);
    previousSink_ = nullptr;
}

void I18NErrorKeyRecorder::OnLogMessage(std::string_view text) {
    if (text.find(I18NGetStringKey) == std::string_view::npos) return;
    std::lock_guard lock(mutex_);
    _i18NNotKeyStringBuilder.append(text);
    _i18NNotKeyStringBuilder += ":::";
    _i18NNotKeyStringBuilder += '\n';
}

void I18NErrorKeyRecorder::WriteToFile(const std::string& folder) const {
    const std::string path = folder + "/" + FileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    const std::string text = Collected();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string I18NErrorKeyRecorder::Collected() const {
    std::lock_guard lock(mutex_);
    return _i18NNotKeyStringBuilder;
}
