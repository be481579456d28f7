#pragma once
// The tutorial manager: chooses the tutorial to run (the forced sequence first, then optional tutorials from
// their triggers), walks the running tutorial's steps on step events and records progress on the game server
// ("save_tutorial") and in the device's stored settings. It also loads every tutorial script after login and
// holds the class-wide flags that the rest of the client reads while a tutorial runs. It draws nothing: the
// step executor carries out each dispatched step and the overlay shows it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "base/StringHash.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/tutorial/Tutorial.h"
#include "foundation/GameSingleton.h"
#include "foundation/RoutineUtils.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class Component;
}
class Clickable;
class TutorialAbCondition;
class TutorialGameCondition;
class TutorialInstruction;

class TutorialManager : public GameSingleton<TutorialManager> {
public:
    static constexpr const char* ForceGuideEndFlagPrefix = "ForceGuideEndFlag_";
    static constexpr const char* ScriptFolder = "Tables/TutorialScripts/";
    // Device keys: the ids of every tutorial started here, joined by ","; and, after the player id, the mark
    // that the first forced start was reported.
    static constexpr const char* PassedTutorialKeys = "passed_tutorial_keys";
    static constexpr const char* RegisterKeySuffix = "_appsflyer_register_key";
    // Per-player key prefix of the server time at which a tutorial last ended.
    static constexpr const char* GuideTimePrefix = "guide_";

    // Raised with each dispatched step; the step executor carries it out.
    static inline Event<std::shared_ptr<TutorialInstruction>> ExecuteInstruction;
    // A tutorial ended, or every forced tutorial was skipped.
    static inline Event<> OnTutorialComplete;
    // Every forced tutorial was skipped.
    static inline Event<> OnTutorialSkip;
    // Raised with free = !IsGuiding when a tutorial starts (false) and when it ends or is skipped (true).
    static inline Event<bool> OnTutorialStateChanged;
    // The last dispatched step has been carried out.
    static inline bool IsCurStepComplete = true;
    // The running tutorial offers the skip of every forced tutorial.
    static inline bool CanTutorialSkip = false;
    // A drama started by a step is on screen.
    static inline bool IsDramaShowing = false;
    // The scripted board of the next battle; the battle start consumes it (sets it empty).
    static inline std::optional<std::string> DefaultBoard;
    // The cached skippable list; none until a list was found.
    static inline std::optional<std::vector<int32_t>> _tutorialSkipAbSettingList;

    // Trigger name -> ids of the tutorials that name it, in table order.
    StringMap<std::vector<std::string>> _guideMap;
    // Ids of every tutorial started on this device.
    std::vector<std::string> _passedTutorialIdList;
    // The stage of the tutorial battle being loaded; set by the step executor, read by the battle scene.
    std::string TutorialStageId;

    // Starts LoadTutorialData on the manager.
    void InitTutorialData();
    // Waits (0.1 s at a time) for a non-empty "Tutorial" table, builds the trigger map and loads the ids of
    // the tutorials started on this device.
    engine::Routine LoadTutorialData();
    // A trigger: "loadingEnd" starts the next forced tutorial while the forced sequence runs; once it is over,
    // any trigger may start the first optional tutorial that names it. Nothing while a tutorial guides.
    void StartTutorial(const std::string& trigger, const std::shared_ptr<const TutorialGameCondition>& gameCondition);
    // The first of ids that may start now: not finished for good, its repeat interval passed and its
    // condition met. None when no id qualifies or no player is loaded.
    static std::optional<std::string> GetFirstOptionalTutorial(const std::vector<std::string>& ids,
                                                               const TutorialGameCondition* gameCondition);
    // The player's condition of ab (the first of the player's groups it names, else "default") holds for the
    // game situation; an ab condition with neither never holds.
    static bool CheckCondition(const TutorialAbCondition* ab, const TutorialGameCondition* gameCondition);
    // Starts a tutorial of the "Tutorial" table: dispatches its first step, then sends its begin. A tutorial
    // whose script is missing, empty or unreadable is logged and starts nothing.
    void StartGuide(const std::string& tutorialId);
    // The step machine: a step event dispatches the next step when it is the step's event, jumps forward when
    // it is the step's jump event, follows a chain step into another tutorial, and once every step was
    // dispatched and the last one is complete, ends the tutorial.
    void UpdateState(TutorialStepEventEnum stepEvent);
    // Marks every forced tutorial from the running one on done on the server and ends the forced sequence.
    static void SkipAllForcedTutorial();
    // The progress entry of a step dispatched before its predecessor was completed.
    static void PostAutoNextLog();
    // The ids of the tutorials that offer the skip, for the player's first group that lists some, else the
    // "default" list; cached once found.
    static const std::optional<std::vector<int32_t>>& GetTutorialAbSetting();
    // The running tutorial's step at index; none outside its steps or with no tutorial.
    static std::shared_ptr<TutorialInstruction> GetInstruction(int32_t index);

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
    // "<tutorial id>_<id of the step at max(0, index - 1)>_<log order>"; a missing tutorial or step gives
    // empty parts.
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

    // Every class-wide field back to its initial value; the scripts are forgotten and load again.
    static void ResetStaticFields();

protected:
    void OnCreated() override { InitTutorialData(); }

private:
    void SaveGuideId(const std::string& id);
    void ParseGuideInstruction(std::shared_ptr<Tutorial> tutorial);
};

// Registers the manager's static reset, fills its StartupHooks slots and answers the tutorial queries of the
// battle and of net/.
void InstallTutorialHooks();
