#pragma once
// The kinds of fight; the number travels in the battle log and in the fight-begin and fight-end commands.

#include <cstdint>

enum class FightType : int32_t {
    None = 0,
    Pve = 1,
    Titan = 2,
    Arena = 3,
    Quest = 4,
    ChallengeEvent = 5,
    ChallengeBattle = 6,
    TrainTower = 7,
    Loot = 8,
    Romance = 9,
    RankingArena = 10,
    WorldBoss = 11,
    Gve = 12,
    Tournament = 13,
    Gvg = 14,
    EventTower = 15,
    SpQuest = 16,
    DailyQuest = 17,
};
