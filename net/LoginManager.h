#pragma once
// The login of the session layer. For now the account notice that the loading screen shows and the clock
// set-up that the login and the resynchronisation share.

#include <cstdint>
#include <string>

#include "base/Event.h"

class LoginManager {
public:
    // The account text for the loading screen.
    static inline Event<const std::string&> GetUserEvent;

    // Sets the server clock from a server time: the device-to-server offset, then the holder's time.
    static void TimeInit(int64_t serverTime);

    static void ResetStaticFields() { GetUserEvent.Clear(); }
};
