#pragma once
// The stand-in of the device's native helper class: static methods called by name with one text argument,
// answering with a scripted text, and messages {"method", "data"} sent back to the client. Every call is
// recorded with its argument; a method can be made to fail. Messages wait until the main thread takes them
// (TakeMessages), so their handlers run there as on a device.

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AndroidHelper {
public:
    struct Call {
        std::string method;
        std::optional<std::string> argument;
    };

    // The helper's answer to a static method; a failing method throws std::runtime_error with its message.
    // Methods without a scripted answer give the empty text.
    static std::string CallStatic(std::string_view method, const std::optional<std::string>& argument);

    static void SetAnswer(std::string method, std::string answer);
    // The answer computed per call (e.g. from the argument).
    static void SetAnswer(std::string method, std::function<std::string(const std::optional<std::string>&)> answer);
    static void SetFailure(std::string method, std::string message);
    static void ClearFailure(std::string_view method);

    static std::vector<Call> Calls();
    static size_t CallCount(std::string_view method);
    static void ClearCalls();

    // Whether the client runs on a device (false: the editor-like headless run, where device-only calls are
    // skipped).
    static void SetRunningOnDevice(bool value);
    static bool RunningOnDevice();

    // Device facts the client reads without calling the helper.
    static void SetSystemLanguage(int32_t value);
    static int32_t SystemLanguage();
    static void SetDeviceModel(std::string value);
    static std::string DeviceModel();
    static void SetNetType(std::string value);
    static std::string NetType();

    // Any thread: queues a message {"method": method, "data": data} for the client.
    static void Send(std::string_view method, std::string_view data);
    static void SendRaw(std::string message);
    // Main thread: the queued messages, oldest first; the queue is emptied.
    static std::vector<std::string> TakeMessages();

    // Back to the state at start: no answers, failures, calls or messages; not on a device; the device
    // services (DeviceServices.h) emptied.
    static void Reset();

private:
    struct State;
    static State& Get();
};

}  // namespace platform
