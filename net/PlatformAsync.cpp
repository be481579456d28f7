/*
 * Wraps calls to the device's helper in typed functions and hands the helper's queued messages to
 * registered handlers. Outgoing calls that carry a method name pass through CallNative, which
 * turns an exception into an empty text, so the wrappers decide what empty means to their callers.
 * Incoming messages travel from OnUpdate to CallCSharp, which logs a masked copy and looks the
 * method up in NativeCallbacks. That map, the attribution status and the cached package name are
 * static and shared by every instance; AppFlyInit has to run before a status message arrives, or
 * the message finds no handler.
 */
#include "net/PlatformAsync.h"

#include <optional>

#include "base/NumberParse.h"
#include "platform/engine/Log.h"
#include "platform/native/AndroidHelper.h"

StringMap<PlatformAsync::NativeCallback> PlatformAsync::NativeCallbacks;
int32_t PlatformAsync::AppFlyStatus = -1;
std::string PlatformAsync::packageName;

namespace {

// The system-language number of Chinese, and the one the server expects in its place.
constexpr int32_t ChineseLanguage = 6;
constexpr int32_t ChineseSimplifiedLanguage = 40;

// Works on its own lowercased copy and matches substrings, so "accessToken" counts as secret, and
// so does "versionCode" because it contains "code".
bool IsSecretKey(std::string key) {
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key.find("token") != std::string::npos || key.find("code") != std::string::npos ||
           key.find("password") != std::string::npos;
}

// Walks the value in place and recursively. A secret member is replaced whole, even when it is an
// object or array; a null one stays null, so the log still shows that nothing was sent.
void MaskMembers(nlohmann::ordered_json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (IsSecretKey(it.key()) && !it.value().is_null())
                it.value() = "***";
            else
                MaskMembers(it.value());
        }
    } else if (value.is_array()) {
        for (auto& element : value) MaskMembers(element);
    } else if (value.is_string()) {
        // Data is often itself a JSON object text.
        const auto& text = value.get_ref<const std::string&>();
        // Only text that starts like an object or array is decoded, so plain text such as "42"
        // keeps its exact form.
        if (text.empty() || (text.front() != '{' && text.front() != '[')) return;
        auto inner = nlohmann::ordered_json::parse(text, nullptr, false);
        if (inner.is_discarded()) return;
        MaskMembers(inner);
        // The masked object goes back as text, keeping the message's shape: data "{"token":"abc"}"
        // becomes "{"token":"***"}". The reference to the old text must not be used after this
        // assignment.
        value = inner.dump();
    }
}

}  // namespace

// Callers cannot tell a failed call from an empty answer, since both come back as "". Exceptions
// not derived from std::exception still pass through.
std::string PlatformAsync::CallNative(std::string_view method, std::optional<std::string> argument) {
    try {
        return platform::AndroidHelper::CallStatic(method, argument);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("CallNative error:") + error.what());
        return {};
    }
}

std::string PlatformAsync::MaskSecrets(const std::string& message) {
    auto parsed = nlohmann::ordered_json::parse(message, nullptr, false);
    // Text that does not decode cannot be masked, so none of it is returned.
    if (parsed.is_discarded()) return "<unreadable message>";
    MaskMembers(parsed);
    return parsed.dump();
}

void PlatformAsync::CallCSharp(const std::string& message) {
    auto parsed = nlohmann::ordered_json::parse(message, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Warning("CallCSharp: a native message that is not a JSON object was dropped");
        return;
    }
    // A member that is absent or not a string reads as "", so a handler receives "" when data
    // arrives as a bare object instead of as JSON text.
    auto text = [&](const char* key) {
        auto it = parsed.find(key);
        return it != parsed.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string method = text("method");
    const std::string data = text("data");
    // Logged before the lookup, so messages without a handler also leave a trace.
    engine::Log::Debug("CallCSharp " + MaskSecrets(message));
    auto it = NativeCallbacks.find(method);
    if (it == NativeCallbacks.end() || !it->second) return;
    // A copy: the handler may unregister itself.
    NativeCallback handler = it->second;
    handler(data);
}

void PlatformAsync::RegisterNativeCallback(const std::string& method, NativeCallback handler) {
    // try_emplace leaves an existing handler in place, so replacing one takes an unregister first.
    NativeCallbacks.try_emplace(method, std::move(handler));
}

void PlatformAsync::UnregisterNativeCallback(std::string_view method) {
    if (auto it = NativeCallbacks.find(method); it != NativeCallbacks.end()) NativeCallbacks.erase(it);
}

std::string PlatformAsync::GetDeviceIdentifier() { return CallNative("getUniquePsuedoID", std::nullopt); }

std::string PlatformAsync::GetSystemInfo(const std::string& key) { return CallNative("getSystemInfo", key); }

std::string PlatformAsync::GetOsVersion() {
    // Release "14" and SDK "34" give "14(34)"; if both calls fail the result is "()".
    return GetSystemInfo("Build.VERSION.RELEASE") + "(" + GetSystemInfo("Build.VERSION.SDK") + ")";
}

std::string PlatformAsync::GetChannel() { return CallNative("getChannel"); }

std::string PlatformAsync::GetAppVersionCode() {
    if (!IsRunningOnDevice()) return "0";
    return CallNative("getAppVersionCode");
}

std::string PlatformAsync::GetPackageName() {
    // An empty answer is not kept as a result: after a failed call the next caller asks the helper
    // again.
    if (packageName.empty()) packageName = CallNative("getPackageName");
    return packageName;
}

std::string PlatformAsync::GetLaunchNotificationId() { return CallNative("getLaunchNotificationId"); }

std::string PlatformAsync::GetDistro() { return CallNative("getLaunchNotificationId"); }

bool PlatformAsync::GetNotificationSettingState() { return !CallNative("getNotificationSettingState").empty(); }

void PlatformAsync::CopyTextToClipboard(std::string_view value) {
    const auto first = value.find_first_not_of(" \t\r\n\f\v");
    // Blank text returns here, so the helper is not called for it.
    if (first == std::string_view::npos) return;
    const auto last = value.find_last_not_of(" \t\r\n\f\v");
    // For "  abc \n" first is 2 and last is 4, so three characters from index 2 remain: "abc".
    std::string trimmed(value.substr(first, last - first + 1));
    engine::Log::Debug("copyTextToClipboard value:" + trimmed);
    CallNative("copyTextToClipboard", trimmed);
}

int32_t PlatformAsync::GetHelpShiftCount() {
    // An empty or non-numeric answer, including a failed call, counts as 0.
    return base::TryParseInt32(CallNative("getHelpshiftNotificationCount")).value_or(0);
}

void PlatformAsync::AppFlyerTrackEvent(const std::string& eventType, const nlohmann::ordered_json& values) {
    if (!IsRunningOnDevice()) return;
    nlohmann::ordered_json argument = {{"eventType", eventType}, {"values", values}};
    // The helper gets name and values wrapped in one object, while the hook below gets them apart.
    // A std::exception from the helper is swallowed in CallNative, so the hook still runs.
    CallNative("appFlyTrackEvent", argument.dump());
    if (Hooks::AnalyticsTrackEvent) Hooks::AnalyticsTrackEvent(eventType, values.dump());
}

std::optional<std::string> PlatformAsync::GetInviteId() {
    std::string id = CallNative("getLinkData");
    if (id.empty()) return std::nullopt;
    return id;
}

std::string PlatformAsync::GetAppName() { return CallNative("getAppName"); }

void PlatformAsync::InitDeepLink(const std::string& parameter) { CallNative("initDeepLink", parameter); }

void PlatformAsync::SharedInviteLink(const std::string& title, const std::string& content) {
    nlohmann::ordered_json argument = {{"title", title}, {"content", content}};
    CallNative("sharedInviteLink", argument.dump());
}

void PlatformAsync::ShowSocialHome() { CallNative("showSocialHome", std::nullopt); }

void PlatformAsync::UnlockAchievement(const std::string& id, const std::string& unlockKey) {
    nlohmann::ordered_json argument = {{"id", id}, {"unlock_key", unlockKey}};
    CallNative("unlockAchievement", argument.dump());
}

void PlatformAsync::GamesSilentLogin(const std::string& parameter) { CallNative("gameSilentLogin", parameter); }

void PlatformAsync::ShowAchievementUi() { CallNative("showAchievementUi"); }

std::string PlatformAsync::GetCheckFlag() { return CallNative("getCheckFlag"); }

std::string PlatformAsync::GetDeviceName() { return platform::AndroidHelper::DeviceModel(); }

std::string PlatformAsync::GetNetType() { return platform::AndroidHelper::NetType(); }

std::string PlatformAsync::GetLocalLanguage() {
    int32_t language = platform::AndroidHelper::SystemLanguage();
    if (language == ChineseLanguage) language = ChineseSimplifiedLanguage;
    return std::to_string(language);
}

bool PlatformAsync::IsRunningOnDevice() { return platform::AndroidHelper::RunningOnDevice(); }

void PlatformAsync::AppFlyInit() {
    RegisterNativeCallback("setAppsflyerConversionData", [](const std::string& data) {
        auto parsed = nlohmann::ordered_json::parse(data, nullptr, false);
        // A failed parse yields a discarded value, which is not an object and ends here. The check
        // for "status" must precede the subscript, which would otherwise insert a null member.
        if (!parsed.is_object() || !parsed.contains("status")) return;
        const auto& status = parsed["status"];
        std::optional<int32_t> value;
        // The status is accepted as the text "1" or the number 1; anything else leaves
        // AppFlyStatus as it was.
        if (status.is_string()) value = base::TryParseInt32(status.get_ref<const std::string&>());
        if (value)
            AppFlyStatus = *value;
        else if (status.is_number_integer())
            AppFlyStatus = status.get<int32_t>();
    });
}

void PlatformAsync::OnUpdate() {
    for (const std::string& message : platform::AndroidHelper::TakeMessages()) CallCSharp(message);
}

// Clearing the name makes GetPackageName ask the helper again. Registered handlers are not touched
// and stay in force.
void PlatformAsync::ResetStaticFields() {
    AppFlyStatus = -1;
    packageName.clear();
}
