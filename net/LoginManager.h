#pragma once
// The login of the session layer. For now only the account notice that the loading screen shows.

#include <string>

#include "base/Event.h"

class LoginManager {
public:
    // The account text for the loading screen.
    static inline Event<const std::string&> GetUserEvent;

    static void ResetStaticFields() { GetUserEvent.Clear(); }
};
