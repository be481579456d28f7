/*
 * Gathers missing keys by way of the log: one listener turns each missing key into a warning, and
 * another keeps every log message that contains the marker text, whoever wrote it. The mutex
 * guards only the collected text. A non-zero logListener_ stands for "subscribed" and pairs
 * OnEnable with Unsubscribe.
 */
#include "foundation/I18NErrorKeyRecorder.h"

#include <fstream>
#include <stdexcept>

#include "foundation/I18N.h"
#include "platform/engine/LogListener.h"

namespace {

// The current call stack as trace text: one frame a line, innermost first.
std::string CurrentStackText() {
    std::string text;
    for (const auto& frame : engine::CallStack::Current())
        text += frame.file.empty() ? frame.method + "\n" : frame.method + " (at " + frame.file + ")\n";
    return text;
}

}  // namespace

void I18NErrorKeyRecorder::OnEnable() {
    // Enabling again while subscribed neither clears the buffer nor adds the listeners twice.
    if (logListener_) return;
    {
        // Cleared before the listeners exist, so nothing they collect is lost; the lock ends
        // before the log is called.
        std::lock_guard lock(mutex_);
        _i18NNotKeyStringBuilder.clear();
    }
    keyToken_ = I18N::KeyNotFoundEvent.Add([](const std::string& key) {
        engine::LogListeners::Write(engine::LogLevel::Warning, std::string(I18NGetStringKey) + ": " + key,
                                    CurrentStackText(), engine::LogType::Warning);
    });
    // This listener captures the recorder itself, so it must be removed before the object dies;
    // the destructor sees to that.
    logListener_ = engine::LogListeners::Add([this](engine::LogLevel, std::string_view text, std::string_view stackText,
                                                    engine::LogType) { OnLogMessage(text, stackText); });
}

void I18NErrorKeyRecorder::Unsubscribe() {
    if (!logListener_) return;
    I18N::KeyNotFoundEvent.Remove(keyToken_);
    keyToken_ = 0;
    engine::LogListeners::Remove(logListener_);
    logListener_ = 0;
}

void I18NErrorKeyRecorder::OnLogMessage(std::string_view text, std::string_view stackText) {
    // Tested before locking, so unrelated messages never wait for the buffer.
    if (text.find(I18NGetStringKey) == std::string_view::npos) return;
    std::lock_guard lock(mutex_);
    _i18NNotKeyStringBuilder.append(text);
    _i18NNotKeyStringBuilder += ":::";
    _i18NNotKeyStringBuilder.append(stackText);
    _i18NNotKeyStringBuilder += '\n';
}

void I18NErrorKeyRecorder::WriteToFile(const std::string& folder) const {
    const std::string path = folder + "/" + FileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    // Works on a copy taken under the lock, so messages can still be collected during the write
    // but miss this file.
    const std::string text = Collected();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string I18NErrorKeyRecorder::Collected() const {
    std::lock_guard lock(mutex_);
    return _i18NNotKeyStringBuilder;
}
