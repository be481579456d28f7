/*
 * Passes the device's notification token to the server as a command; Init's direct query and the
 * native callback both end in SendToServerNotificationToken. A token that arrives before a player
 * state is loaded is dropped, not queued. The login therefore runs Init after that state is in
 * place, and Init asks for the token again.
 */
#include "net/DevicePushNotification.h"

#include <nlohmann/json.hpp>

#include "foundation/Utility.h"
#include "net/AccountCommands.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

void DevicePushNotification::Init() {
    // Registered before the query, so a token that changes after it already has a receiver.
    PlatformAsync::RegisterNativeCallback("refreshNotificationToken", &RefreshNotificationToken);
    const std::string token = PlatformAsync::CallNative("getNotificationToken");
    if (!token.empty()) SendToServerNotificationToken(token);
}

void DevicePushNotification::RefreshNotificationToken(const std::string& data) {
    auto parsed = nlohmann::ordered_json::parse(data, nullptr, false);
    if (!parsed.is_object()) return;
    auto it = parsed.find("token");
    if (it == parsed.end() || !it->is_string()) return;
    const std::string token = it->get<std::string>();
    if (!token.empty()) SendToServerNotificationToken(token);
}

void DevicePushNotification::SendToServerNotificationToken(const std::string& token) {
    if (token.empty() || !PlatformAsync::IsRunningOnDevice()) return;
    auto user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    auto command = std::make_shared<SetPushNotificationCommand>(Foundation::Utility::GetServerTimeStamp(), user, token,
                                                                PlatformAsync::GetDeviceIdentifier());
    command->Execute();
}
