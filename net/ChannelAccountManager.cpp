/*
 * Holds the single channel account manager, creating it on first use and replacing it on reset.
 */
#include "net/ChannelAccountManager.h"

#include "net/PlatformAsync.h"

void ChannelAccountEventArgs::Init(const nlohmann::ordered_json& value) {
    // A missing or non-text entry leaves the field as it was.
    if (!value.is_object()) return;
    if (auto it = value.find("ChannelErrorCode"); it != value.end() && it->is_string())
        ChannelErrorCode = it->get<std::string>();
    if (auto it = value.find("ChannelErrorMsg"); it != value.end() && it->is_string())
        ChannelErrorMsg = it->get<std::string>();
}

std::unique_ptr<ChannelAccountManager>& ChannelAccountManager::Current() {
    static std::unique_ptr<ChannelAccountManager> current;
    return current;
}

ChannelAccountManager& ChannelAccountManager::Instance() {
    auto& current = Current();
    if (!current) {
        current = std::make_unique<ChannelAccountManager>();
        current->Init();
    }
    return *current;
}

void ChannelAccountManager::release() {
    PlatformAsync::UnregisterNativeCallback("channelLoginDone");
    PlatformAsync::UnregisterNativeCallback("channelLogoutDone");
}

// The old instance gives up its native callbacks before it is destroyed. A new one is made even if
// none existed, and references obtained earlier from Instance must not be used afterwards.
void ChannelAccountManager::ResetStaticFields() {
    auto& current = Current();
    if (current) current->release();
    current = std::make_unique<ChannelAccountManager>();
    current->Init();
}
