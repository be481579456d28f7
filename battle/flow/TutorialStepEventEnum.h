#pragma once
// The steps the battle tells the tutorial on the message "tutorial_step_event".

#include <cstdint>

enum class TutorialStepEventEnum : int32_t {
    PlayerTurn = 1,
    BattleEnd = 33,
    WaveBegin = 34,
    UpgradePopClose = 63,
};

// The message name the tutorial listens on.
inline constexpr const char* TutorialStepEventName = "tutorial_step_event";
