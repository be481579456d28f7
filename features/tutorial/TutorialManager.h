#pragma once
// The tutorial manager's start-up share: the stored key of the forced tutorials' done mark and the routine
// that loads every tutorial script (and, while forced tutorials remain, the templates of the overlay, the
// drama and the name choice screens) after login. The step machine builds on the scripts loaded here. The
// class-wide flags that the story screens read, the story step counter and the progress log are here too.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/StringHash.h"
#include "features/tutorial/Tutorial.h"
#include "foundation/RoutineUtils.h"
#include "platform/engine/Object.h"

namespace engine {
class Component;
}
class Clickable;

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

    // A tutorial guide is running. The one flag: the hook in net/ reads it once the registration ran.
    static inline bool IsGuiding = false;
    // The running tutorial is the scripted tutorial battle; the story screen then stays open at a story's end.
    static inline bool IsTutorialBattle = false;
    // Story steps finished during this tutorial: each completed or skipped story adds its step count - 1.
    static inline int32_t StoryLineCount = 0;
    // Index of the next step of the running tutorial.
    static inline int32_t _instructionIndex = 0;
    // The guide id of the last progress log entry recorded.
    static inline std::optional<std::string> _lastTutorialLogId;

    // The order number of a progress log entry: the story step on screen plus the story steps finished plus
    // the steps dispatched, less one, never below 0.
    static int32_t GetCurrentLogOrder();
    // "<tutorial id>_<id of the last dispatched step>_<log order>"; a missing tutorial or step gives empty
    // parts.
    static std::string GetLogGuideId();
    // Records a progress entry for the current guide (duration 0), unless it has no talk id and its guide id
    // is the one last recorded.
    static void UploadTutorialLog(const std::string& talkId, bool isSkip,
                                  const std::optional<std::vector<std::string>>& skipTalks,
                                  const std::optional<std::vector<std::string>>& skipSteps);

    // The running tutorial; none between tutorials.
    static inline std::shared_ptr<Tutorial> CurTutorial;
    // The scene tap area to which the overlay last forwarded a tap; none when none.
    static inline engine::Ref<Clickable> CurClickable;
    // A forced tutorial is guiding: scene objects then count only a tap on CurClickable.
    static bool ForcedGuiding() { return IsGuiding && CurTutorial && CurTutorial->IsForced(); }
    // Level-up pop-ups may show: no guide, or the running tutorial does not hold them back.
    static bool CanShowUpgrade() { return !IsGuiding || !CurTutorial || !CurTutorial->IsHideUpgrade(); }

    static void ResetStaticFields();
};

// Registers the manager's static reset, fills its StartupHooks slots and answers the guide query of net/.
void InstallTutorialHooks();
