#pragma once
// What the game asks of the application and the device: quitting, opening an address in the browser or the
// store, version and package identifier, platform, device language, target frame rate, screen sleep, the
// editor flag and the screen. The
// headless client quits nothing and opens nothing: both requests are recorded for the app loop and tests.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/SystemLanguage.h"

namespace engine {

enum class RuntimePlatform : int32_t { Android = 0, IPhone = 1, Desktop = 2 };

// A rectangle in screen pixels, origin at the bottom left.
struct ScreenArea {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const ScreenArea&) const = default;
};

class Application {
public:
    Application();

    // Requests; the app loop polls QuitRequested and ends after the frame.
    void Quit(int32_t exitCode = 0);
    bool QuitRequested() const { return quitRequested_; }
    int32_t ExitCode() const { return exitCode_; }
    void OpenAddress(std::string_view address);
    const std::vector<std::string>& OpenedAddresses() const { return openedAddresses_; }

    const std::string& Version() const { return version_; }
    void SetVersion(std::string version) { version_ = std::move(version); }
    const std::string& PackageId() const { return packageId_; }
    void SetPackageId(std::string id) { packageId_ = std::move(id); }
    RuntimePlatform Platform() const { return platform_; }
    void SetPlatform(RuntimePlatform platform) { platform_ = platform; }
    bool IsMobilePlatform() const {
        return platform_ == RuntimePlatform::Android || platform_ == RuntimePlatform::IPhone;
    }
    SystemLanguage DeviceLanguage() const { return language_; }
    void SetDeviceLanguage(SystemLanguage language) { language_ = language; }

    // Frames per second the loop aims at; -1 means the platform's default.
    int32_t TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int32_t fps) { targetFrameRate_ = fps; }

    // Screen sleep: a timeout in seconds, or NeverSleep, or SystemSetting (the device's own setting, the
    // default).
    static constexpr int32_t NeverSleep = -1;
    static constexpr int32_t SystemSetting = -2;
    int32_t SleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int32_t timeout) { sleepTimeout_ = timeout; }
    // Whether the game runs inside the engine's editor: never for this client.
    bool IsEditor() const { return false; }

    int32_t ScreenWidth() const { return screenWidth_; }
    int32_t ScreenHeight() const { return screenHeight_; }
    // Changing the screen resets the safe area to the whole screen.
    void SetScreenSize(int32_t width, int32_t height);
    const ScreenArea& SafeArea() const { return safeArea_; }
    void SetSafeArea(ScreenArea area) { safeArea_ = area; }

private:
    bool quitRequested_ = false;
    int32_t exitCode_ = 0;
    std::vector<std::string> openedAddresses_;
    std::string version_;
    std::string packageId_;
    RuntimePlatform platform_ = RuntimePlatform::Android;
    SystemLanguage language_ = SystemLanguage::English;
    int32_t targetFrameRate_ = -1;
    int32_t sleepTimeout_ = SystemSetting;
    int32_t screenWidth_ = 0;
    int32_t screenHeight_ = 0;
    ScreenArea safeArea_;
};

}  // namespace engine
