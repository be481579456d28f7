#pragma once
// What the battle reads of the features above it: the campaign's result-page backgrounds and the tutorial's
// statics. The features fill the slots in their registration functions; the defaults apply until then (and
// in tests that set none). The soft reload leaves the slots alone.

#include <functional>
#include <string>

#include "battle/flow/TutorialStepEventEnum.h"

struct BattleFeatureHooks {
    // StageResourceConfig::StageWinBgPath and StageDefeatBgPath: addresses of the win and defeat page
    // backgrounds. Default: empty (no background).
    static inline std::function<std::string()> StageWinBgPath;
    static inline std::function<std::string()> StageDefeatBgPath;
    // TutorialManager::IsTutorialBattle: the running battle is the tutorial's scripted battle. Default: false.
    static inline std::function<bool()> IsTutorialBattle;

    static std::string WinBgPath() { return StageWinBgPath ? StageWinBgPath() : std::string(); }
    static std::string DefeatBgPath() { return StageDefeatBgPath ? StageDefeatBgPath() : std::string(); }
    static bool TutorialBattle() { return IsTutorialBattle && IsTutorialBattle(); }

    // SoundManager::AdaptionBgmVolume: re-applies the battle music volume. Default: nothing.
    static inline std::function<void()> SoundManagerAdaptionBgmVolume;
    static void AdaptionBgmVolume() {
        if (SoundManagerAdaptionBgmVolume) SoundManagerAdaptionBgmVolume();
    }

    // Tells the tutorial of a step on "tutorial_step_event"; nothing while no one listens (the message
    // table treats a broadcast without listeners as an error).
    static void BroadcastTutorialStep(TutorialStepEventEnum step);
};
