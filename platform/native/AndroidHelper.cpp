/*
 * Answers named calls from tables filled beforehand and carries messages back to the client
 * through a queue. CallStatic records the call, throws if a failure is set for the method, passes
 * two of the methods on to the device services and then returns the scripted answer. Send and
 * SendRaw fill the queue that TakeMessages empties. All of it lives in one State behind one mutex,
 * so answers and failures must be set before the call they are meant for.
 */
#include "platform/native/AndroidHelper.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/native/DeviceServices.h"

namespace platform {

struct AndroidHelper::State {
    // Guards all fields below. It is not recursive, so a function holding it must not call another
    // one that locks it.
    std::mutex mutex;
    // The transparent comparison lets find take a string_view without building a std::string.
    std::map<std::string, std::function<std::string(const std::optional<std::string>&)>, std::less<>> answers;
    std::map<std::string, std::string, std::less<>> failures;
    std::vector<Call> calls;
    std::deque<std::string> messages;
    bool runningOnDevice = false;
    // English in the platform's system-language numbering.
    int32_t systemLanguage = 10;
    std::string deviceModel = "headless";
    std::string netType = "wifi";
};

AndroidHelper::State& AndroidHelper::Get() {
    static State state;
    return state;
}

std::string AndroidHelper::CallStatic(std::string_view method, const std::optional<std::string>& argument) {
    // Copied under the lock but run after its release, so that an answer may itself use the helper
    // without a deadlock.
    std::function<std::string(const std::optional<std::string>&)> answer;
    {
        std::lock_guard lock(Get().mutex);
        // Recorded before the failure check, so calls that throw are counted too.
        Get().calls.push_back({std::string(method), argument});
        // A failure takes precedence over a scripted answer, and its throw keeps the call from
        // reaching the device services.
        if (auto failure = Get().failures.find(method); failure != Get().failures.end())
            throw std::runtime_error(failure->second);
        if (auto it = Get().answers.find(method); it != Get().answers.end()) answer = it->second;
    }
    // The device services the helper hands these calls to.
    if (method == "appFlyTrackEvent") AttributionService::Receive(argument);
    // This must run without the lock: a confirmed unlock comes back through Send, which takes the
    // same mutex. The confirmation is therefore already queued when CallStatic returns.
    if (method == "unlockAchievement") AchievementService::Receive(argument);
    return answer ? answer(argument) : std::string();
}

void AndroidHelper::SetAnswer(std::string method, std::string answer) {
    // A fixed text becomes a function that ignores its argument, so CallStatic has one kind of
    // answer to handle.
    SetAnswer(std::move(method), [answer = std::move(answer)](const std::optional<std::string>&) { return answer; });
}

void AndroidHelper::SetAnswer(std::string method,
                              std::function<std::string(const std::optional<std::string>&)> answer) {
    std::lock_guard lock(Get().mutex);
    Get().answers[std::move(method)] = std::move(answer);
}

void AndroidHelper::SetFailure(std::string method, std::string message) {
    std::lock_guard lock(Get().mutex);
    Get().failures[std::move(method)] = std::move(message);
}

void AndroidHelper::ClearFailure(std::string_view method) {
    std::lock_guard lock(Get().mutex);
    if (auto it = Get().failures.find(method); it != Get().failures.end()) Get().failures.erase(it);
}

std::vector<AndroidHelper::Call> AndroidHelper::Calls() {
    std::lock_guard lock(Get().mutex);
    return Get().calls;
}

size_t AndroidHelper::CallCount(std::string_view method) {
    std::lock_guard lock(Get().mutex);
    size_t count = 0;
    for (const auto& call : Get().calls) count += call.method == method ? 1 : 0;
    return count;
}

void AndroidHelper::ClearCalls() {
    std::lock_guard lock(Get().mutex);
    Get().calls.clear();
}

void AndroidHelper::SetRunningOnDevice(bool value) {
    std::lock_guard lock(Get().mutex);
    Get().runningOnDevice = value;
}

bool AndroidHelper::RunningOnDevice() {
    std::lock_guard lock(Get().mutex);
    return Get().runningOnDevice;
}

void AndroidHelper::SetSystemLanguage(int32_t value) {
    std::lock_guard lock(Get().mutex);
    Get().systemLanguage = value;
}

int32_t AndroidHelper::SystemLanguage() {
    std::lock_guard lock(Get().mutex);
    return Get().systemLanguage;
}

void AndroidHelper::SetDeviceModel(std::string value) {
    std::lock_guard lock(Get().mutex);
    Get().deviceModel = std::move(value);
}

std::string AndroidHelper::DeviceModel() {
    std::lock_guard lock(Get().mutex);
    return Get().deviceModel;
}

void AndroidHelper::SetNetType(std::string value) {
    std::lock_guard lock(Get().mutex);
    Get().netType = std::move(value);
}

std::string AndroidHelper::NetType() {
    std::lock_guard lock(Get().mutex);
    return Get().netType;
}

void AndroidHelper::Send(std::string_view method, std::string_view data) {
    // The data travels as a JSON string, not as nested JSON: Send("m", "{}") queues
    // {"method":"m","data":"{}"}, and a receiver has to parse data separately.
    nlohmann::ordered_json message = {{"method", method}, {"data", data}};
    SendRaw(message.dump());
}

void AndroidHelper::SendRaw(std::string message) {
    std::lock_guard lock(Get().mutex);
    Get().messages.push_back(std::move(message));
}

std::vector<std::string> AndroidHelper::TakeMessages() {
    std::lock_guard lock(Get().mutex);
    // Moving the texts and clearing the queue under one lock means that a message sent meanwhile
    // lands in the next batch and is neither lost nor delivered twice.
    std::vector<std::string> taken(std::make_move_iterator(Get().messages.begin()),
                                   std::make_move_iterator(Get().messages.end()));
    Get().messages.clear();
    return taken;
}

void AndroidHelper::Reset() {
    // The services are reset before the lock is taken, so their mutex and this one are never held
    // together here.
    AttributionService::Reset();
    AchievementService::Reset();
    std::lock_guard lock(Get().mutex);
    State& state = Get();
    // State holds a mutex and cannot be assigned afresh, so each field is reset by hand; a new
    // field needs a line here, and the defaults must match those in State.
    state.answers.clear();
    state.failures.clear();
    state.calls.clear();
    state.messages.clear();
    state.runningOnDevice = false;
    state.systemLanguage = 10;
    state.deviceModel = "headless";
    state.netType = "wifi";
}

}  // namespace platform
