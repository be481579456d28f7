#pragma once
// Engine conveniences that game code shares: the active scene by name and quitting.

#include <string_view>

namespace PlinthUtils {

class Utility {
public:
    // Makes the loaded engine scene of that name the active scene; a scene that is not loaded changes
    // nothing (false).
    static bool SetActiveSceneByName(std::string_view sceneName);
    // Asks the application to quit (the app loop ends after the frame).
    static void QuitGame();
};

}  // namespace PlinthUtils
