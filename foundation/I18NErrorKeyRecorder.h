#pragma once
// Developer aid: while enabled, logs every missing text key as a warning and collects the log messages that
// mention a missing key, so they can be written to a file for the translators.

#include <mutex>
#include <string>

#include "base/Event.h"
#include "platform/engine/Log.h"

class I18NErrorKeyRecorder {
public:
    static constexpr const char* I18NGetStringKey = "I18N.GetString.Key";
    static constexpr const char* FileName = "I18NNotKeyString.txt";

    I18NErrorKeyRecorder() = default;
    I18NErrorKeyRecorder(const I18NErrorKeyRecorder&) = delete;
    I18NErrorKeyRecorder& operator=(const I18NErrorKeyRecorder&) = delete;
    ~I18NErrorKeyRecorder() { OnDisable(); }

    // Starts an empty buffer and subscribes to missing keys and to the log.
    void OnEnable();
    void OnDisable();
    // Writes the collected lines to I18NNotKeyString.txt in the given folder (the working folder by
    // default), replacing the file.
    void WriteToFile(const std::string& folder = ".") const;
    std::string Collected() const;

private:
    void OnLogMessage(std::string_view text);

    mutable std::mutex mutex_;
    std::string _i18NNotKeyStringBuilder;
    EventToken keyToken_ = 0;
    bool enabled_ = false;
    engine::Log::Sink previousSink_;
};
