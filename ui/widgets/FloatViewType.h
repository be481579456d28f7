#pragma once
// The kinds of float tip. The view helper maps each accepted kind to the template of its panel; the kinds
// without a panel (SummonCards, Pass, ChoiceItem, Equipment, SeasonEventSpecialLoot, AllianceMissionPoint)
// are mapped to other kinds or screens by the reward cells before they ask for a tip.

#include <cstdint>

enum class FloatViewType : int32_t {
    Item = 0,
    Hero = 1,
    Troop = 2,
    Monster = 3,
    Resource = 4,
    AllianceInfo = 5,
    AllianceScore = 6,
    WantedDesc = 7,
    WantedSkip = 8,
    Normal = 9,
    NormalFat = 10,
    PlayerInfoChat = 11,
    SettingChat = 12,
    LuckyLoot = 13,
    Avatar = 14,
    SummonCards = 15,
    Pass = 16,
    ChoiceItem = 17,
    OnlineTreasure = 18,
    Equipment = 19,
    TalentSelected = 20,
    TalentInactive = 21,
    TalentPending = 22,
    AlliancePositionChange = 23,
    ArenaInfo = 24,
    SeasonEventSpecialLoot = 25,
    AllianceMissionPoint = 26,
};
