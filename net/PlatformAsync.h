#pragma once
// The bridge to the device's native helper. Outgoing: a static method of the helper called by name with one
// text argument, answering one text. Incoming: messages {"method", "data"} dispatched by method name to the
// handlers the features register; the component takes them from the helper on the main thread each frame.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/StringHash.h"
#include "platform/engine/Component.h"

class PlatformAsync : public engine::Component {
public:
    using NativeCallback = std::function<void(const std::string& data)>;

    // The slots the higher layers fill; the soft reload keeps them.
    struct Hooks {
        // Writes an install-attribution event to the analytics log: (event type, the values as JSON text).
        static inline std::function<void(const std::string&, const std::string&)> AnalyticsTrackEvent;
    };

    // Method name -> handler; the first registration under a name holds until it is unregistered.
    static StringMap<NativeCallback> NativeCallbacks;
    // The install-attribution status the native side reported; -1 until it does.
    static int32_t AppFlyStatus;
    // Fetched from the native side on first use, then kept.
    static std::string packageName;

    // The helper's answer; an error is logged after "CallNative error:" and answered with "".
    static std::string CallNative(std::string_view method, std::optional<std::string> argument = std::string());
    // A message from the native side: logged with its secrets masked, then handed to the handler of its method.
    // A message that does not decode, or whose method has no handler, is dropped.
    void CallCSharp(const std::string& message);
    static void RegisterNativeCallback(const std::string& method, NativeCallback handler);
    static void UnregisterNativeCallback(std::string_view method);
    // The message text as it may be logged: the value of every member named like a token, code or password,
    // in the message or in its JSON data, is replaced.
    static std::string MaskSecrets(const std::string& message);

    static std::string GetDeviceIdentifier();
    static std::string GetSystemInfo(const std::string& key);
    static std::string GetOsVersion();
    static std::string GetChannel();
    static std::string GetAppVersionCode();
    static std::string GetPackageName();
    static std::string GetLaunchNotificationId();
    static std::string GetDistro();
    static bool GetNotificationSettingState();
    static void CopyTextToClipboard(std::string_view value);
    static int32_t GetHelpShiftCount();
    static void AppFlyerTrackEvent(const std::string& eventType, const nlohmann::ordered_json& values);
    static std::optional<std::string> GetInviteId();
    static std::string GetAppName();
    static void InitDeepLink(const std::string& parameter);
    static void SharedInviteLink(const std::string& title, const std::string& content);
    static void ShowSocialHome();
    static void UnlockAchievement(const std::string& id, const std::string& unlockKey);
    static void GamesSilentLogin(const std::string& parameter);
    static void ShowAchievementUi();
    static std::string GetCheckFlag();

    // Answered without the helper.
    static std::string GetDeviceType() { return "android"; }
    static std::string GetDeviceName();
    static std::string GetNetType();
    // The system-language number as decimal text; Chinese (6) is reported as Chinese Simplified (40).
    static std::string GetLocalLanguage();
    // The keyboard's height in pixels; the headless view has none.
    static int32_t GetKeyboardHeight() { return 0; }
    // The keyboard's height scaled to a rectangle of the screen: keyboard height / (screen height / rectangle
    // height), truncated; 0 while there is no keyboard.
    static int32_t GetRelativeKeyboardHeight(float /*rectHeight*/) { return GetKeyboardHeight(); }
    static bool IsRunningOnDevice();

    // Registers the handler of "setAppsflyerConversionData", which sets AppFlyStatus.
    static void AppFlyInit();

    static void ResetStaticFields();

protected:
    void OnUpdate() override;
};
