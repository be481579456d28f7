#pragma once
// The calls to the device's native helper.

#include <string>

class PlatformAsync {
public:
    // The id of the notification that launched the application; the headless client is never launched from
    // one, so it is empty.
    static std::string GetLaunchNotificationId() { return {}; }
};
