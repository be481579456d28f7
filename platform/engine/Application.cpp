/*
 * Keeps quit and address requests as plain records, and keeps the screen size and the safe area in
 * step.
 */
#include "platform/engine/Application.h"

#include "base/Exceptions.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {
// A landscape phone screen, the shape the game's layouts are made for.
constexpr int32_t kDefaultWidth = 2560;
constexpr int32_t kDefaultHeight = 1242;
}  // namespace

Application::Application() : version_(PAWNLINE_VERSION), packageId_("com.pawnline.client") {
    SetScreenSize(kDefaultWidth, kDefaultHeight);
}

// Repeated requests log once, but the last exit code wins: Quit(1) and then Quit(2) leaves 2.
void Application::Quit(int32_t exitCode) {
    if (!quitRequested_) Log::Info("Application quit requested");
    quitRequested_ = true;
    exitCode_ = exitCode;
}

void Application::OpenAddress(std::string_view address) {
    Log::Info("Open address: " + std::string(address));
    openedAddresses_.emplace_back(address);
}

void Application::SetScreenSize(int32_t width, int32_t height) {
    // Checked before anything is assigned, so a rejected size leaves the old screen intact.
    if (width <= 0 || height <= 0)
        throw ArgumentOutOfRangeException(
            "Screen size must be positive: " + std::to_string(width) + "x" + std::to_string(height),
            width <= 0 ? "width" : "height");
    screenWidth_ = width;
    screenHeight_ = height;
    safeArea_ = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace engine
