#pragma once
// Listeners of the engine's log and the current call stack. Listeners hear every message at or above the
// log's minimum level beside the one replaceable sink, with its stack text (empty where the platform gives
// none) and its type. They run after the sink, outside its lock, on the thread that logs, so a listener may
// log in turn (it then hears its own message too and must not answer it in kind).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"

namespace engine {

// What kind of message a listener hears. Debug and Info lines are Log; Exception is an error-level message
// written with an exception's stack. Assert is the platform's failed assertion.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class LogListeners {
public:
    using Listener = std::function<void(LogLevel, std::string_view text, std::string_view stackText, LogType)>;
    // Adds a listener and returns its id for Remove.
    static uint64_t Add(Listener listener);
    static void Remove(uint64_t id);

    // A message with the stack text the platform gives: the sink hears the text, listeners all three.
    static void Write(LogLevel level, std::string_view text, std::string_view stackText, LogType type);
    // An exception's message and stack: level Error, type Exception.
    static void Exception(std::string_view text, std::string_view stackText) {
        Write(LogLevel::Error, text, stackText, LogType::Exception);
    }
};

// One frame of the current call stack; the file is empty for a frame without source information.
struct StackFrame {
    std::string file;
    std::string method;
};

// The current call stack, innermost first. The headless engine has no frames; tests install a provider.
class CallStack {
public:
    using Provider = std::function<std::vector<StackFrame>()>;
    static std::vector<StackFrame> Current();
    // A null provider restores the default (no frames).
    static void SetProvider(Provider provider);
};

}  // namespace engine
