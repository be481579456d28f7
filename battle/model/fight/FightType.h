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

// Fights whose two sides are players' teams, balanced by their power ratio.
inline bool IsArenaTypeFight(FightType type) {
    return type == FightType::Arena || type == FightType::RankingArena || type == FightType::Tournament ||
           type == FightType::Gvg;
}

// Fights of the challenge records (challenge battles, trial towers, co-op stages, event towers) rather than of
// campaign stages.
inline bool IsChallengeTypeFight(FightType type) {
    return type == FightType::ChallengeBattle || type == FightType::TrainTower || type == FightType::Gve ||
           type == FightType::EventTower;
}

// Fights against one boss with a weak point.
inline bool IsWeakPointFight(FightType type) { return type == FightType::Titan || type == FightType::WorldBoss; }
