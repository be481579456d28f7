#pragma once
// The tutorial manager's start-up share: the stored key of the forced tutorials' done mark and the routine
// that loads every tutorial script (and, while forced tutorials remain, the templates of the overlay, the
// drama and the name choice screens) after login. The step machine builds on the scripts loaded here.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/StringHash.h"
#include "foundation/RoutineUtils.h"

namespace engine {
class Component;
}

class TutorialManager {
public:
    static constexpr const char* ForceGuideEndFlagPrefix = "ForceGuideEndFlag_";
    static constexpr const char* ScriptFolder = "Tables/TutorialScripts/";

    // "ForceGuideEndFlag_" followed by the player's id ("ForceGuideEndFlag_" alone before login); 1 stored
    // under it marks every forced tutorial done.
    static std::string ForceGuideEndFlag();

    // Tutorial id -> parsed script; none for a script whose text is empty, that is no JSON object or that
    // cannot be loaded (the last two are logged). Unset until the scripts are loaded.
    static inline std::optional<StringMap<std::optional<nlohmann::json>>> _tutorialConfigDic;

    // Loads every script of the "Tutorial" table, and while forced tutorials remain the "Guide", "Drama" and
    // "PlayerNameChoose" templates bound to the owner; ends once the first two templates and every script
    // have arrived.
    static IteratorRoutine LoadTutorialResourcesRoutine(engine::Component* owner);

    static void ResetStaticFields();
};

// Registers the manager's static reset and fills its StartupHooks slots.
void InstallTutorialHooks();
