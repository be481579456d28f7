#pragma once
// Developer component a scene may carry: while enabled, logs every missing text key as a warning and collects
// the log messages that mention a missing key, each as the message, ":::", its stack trace and a line feed, so
// they can be written to a file for the translators. The trace is what the log's listeners hear with the
// message (empty where the platform gives none); the recorder's own warnings carry the current call stack.

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "platform/engine/Component.h"

class I18NErrorKeyRecorder : public engine::Component {
public:
    static constexpr const char* I18NGetStringKey = "I18N.GetString.Key";
    static constexpr const char* FileName = "I18NNotKeyString.txt";

    ~I18NErrorKeyRecorder() override { Unsubscribe(); }

    // Writes the collected lines to I18NNotKeyString.txt in the given folder (the working folder by
    // default), replacing the file.
    void WriteToFile(const std::string& folder = ".") const;
    std::string Collected() const;

protected:
    // Starts an empty buffer and subscribes to missing keys and to the log's messages.
    void OnEnable() override;
    void OnDisable() override { Unsubscribe(); }

private:
    void Unsubscribe();
    void OnLogMessage(std::string_view text, std::string_view stackText);

    mutable std::mutex mutex_;
    std::string _i18NNotKeyStringBuilder;
    EventToken keyToken_ = 0;
    uint64_t logListener_ = 0;
};
