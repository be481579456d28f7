#pragma once
// Registers the device's notification token with the game server, at login and whenever the native side
// reports a new one. An empty token is never sent.

#include <string>

class DevicePushNotification {
public:
    // Registers RefreshNotificationToken under "refreshNotificationToken", then sends the current token.
    static void Init();
    // (data): a JSON object text whose "token" is sent when it is not empty.
    static void RefreshNotificationToken(const std::string& data);
    // Only on a device and with a loaded player state: executes the token command at the server time.
    static void SendToServerNotificationToken(const std::string& token);
};
