#pragma once
// The response rows of the commands that begin and end fights and of the campaign rewards that follow them,
// and their reactions. After every fight end the battle stash goes and the fight's outcome is posted on the
// trigger-event bus; level-ups are announced, a newly unlocked extra difficulty is claimed, a new romance or
// letter of the history book is remembered, and a lost fight that the player acknowledged is told to the battle
// and defeat screens. These reactions open no result page of a fought battle (the battle's own flow does);
// only the raid opens the automatic win page.
//
// The extra-difficulty claim is built through the command catalogue by wire name with the typed arguments
//   "get_stage_mode_unlock_yield"   (int64_t update time, shared_ptr<Data> player state, seasonId, GdsEnumStageMode)
// and executed; a name without a builder is logged and skipped.

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/store/GdsSharedEnums.h"

class FightSettlement;

namespace engine {
class Component;
}

class BattleRespondReactions {
public:
    static constexpr std::string_view GetStageModeUnlockYieldName = "get_stage_mode_unlock_yield";
    // Stored settings of the player (per-player keys): ids not yet seen, joined with ",".
    static constexpr std::string_view NewLetterCacheKey = "has_new_letter";
    static constexpr std::string_view NewRomanceCacheKey = "has_new_romance";

    // The wire names whose local check and reply are fight ends.
    static const std::vector<std::string_view>& FightEndNames();

    // ---- Posted reactions of the rows.
    // The local check of a fight end, with its change information (present or not): the stash goes, then the
    // outcome by fight type.
    static void FightEndByCommandLocal(const std::any& changeInfo);
    // The reply of a fight end, with the (wire name, change information) pair: the toad check, then the
    // outcome by fight type; the lost-fight notice only for "fight_failed".
    static void FightEndByCommandResponse(const std::any& namedChangeInfo);
    // A StageFightSettlement: the raid event, the automatic win page, the toad check, the win page's old level
    // and the level-up check. Other data does nothing.
    static void BattleRaidSuccess(const std::any& changeInfo);
    // A StageModeUnlockInfo: its pop-up joins the forced pop-up queue while the queue listens.
    static void OnStageModeUnlockYieldEvent(const std::any& changeInfo);
    // A YieldResult: the rewards' pop-up without a close callback.
    static void OnCollectProvinceStarRewardEvent(const std::any& changeInfo);
    // The letter id (the text of the data) is appended to "has_new_letter", even when it is already there.
    static void UnlockNewHistoryLetter(const std::any& changeInfo);
    // The hub's red point follows the world-boss entry.
    static void UpdateWorldBossRedPoint(const std::any& ignored);

    // ---- Checks.
    // One "player_level" per level above oldLevel up to currentLevel, in increasing order.
    static void CheckPlayerLevelUp(int32_t oldLevel, int32_t currentLevel);
    // Claims at most one newly unlocked extra difficulty of the campaign map's season.
    static void CheckExtraDifficultyUnlock();
    // Marks the romance that a first clear unlocked as new, and refreshes the hub's history red point.
    static void UpdateRomanceRedPoint(const FightSettlement& settlement);
    // The login routine on the listener's component: once per frame until the campaign map's province views
    // exist, then the extra-difficulty check once.
    static void StartCheckExtraDifficultyUnlock(engine::Component& owner);

    // A stored list: split at ","; an empty value is an empty list.
    static std::vector<std::string> ReadList(std::string_view key);
};

// Adds the rows of these commands to the routing tables and fills the listener's login-routine slot.
void RegisterBattleRespondRoutes();
