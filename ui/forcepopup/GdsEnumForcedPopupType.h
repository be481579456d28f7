#pragma once
// The priority classes of the forced pop-ups; the global settings rank them.

#include <cstdint>

enum class GdsEnumForcedPopupType : int32_t {
    BindAccountReminder = 1,
    OneTimePackage = 2,
    Summon = 3,
    ReconnectResult = 4,
    RewardShow = 5,
    Feedback = 6,
    LoginReward = 7,
    EventPreview = 8,
    ChoicePackage = 9,
    HeroBreakThroughUnlock = 10,
    SeasonOneClear = 11,
    GveStart = 12,
    BattlePass = 13,
    PopupMail = 14,
};
