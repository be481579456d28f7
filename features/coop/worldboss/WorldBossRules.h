#pragma once
// The world boss rules the screens share: the phase of a window at a time, the countdown to the next free
// challenge, the purchase offer with its price and texts, and the damage reward ladder.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/coop/worldboss/WorldBossRecords.h"
#include "features/heroes/handbook/PictorialBookRewardModelView.h"

class Cost;
class GdsMonster;
class GdsStage;
class GdsWorldBossStage;
struct WorldBossStateData;

namespace world_boss {

using RewardStatus = PictorialBookRewardItemModelView::RewardStatus;

// The phase of the window at t; none outside it (before its view start or after its view end). battleTime is
// the length of the settling phase after the fight end.
std::optional<WorldBossState> PhaseAt(const WorldBossStateData& window, int64_t t, int64_t battleTime);

// Seconds from t to the next free challenge grant of the interval, when the countdown is shown: the grant must
// come before the fight end. An interval of 0 or less grants nothing, so nothing is shown.
std::optional<int64_t> NextGrantIn(const WorldBossStateData& window, int64_t t, int64_t interval);

// A purchase is offered while purchases remain; -1 purchases (no purchase data) offers none.
bool PurchaseOffered(int32_t buyTimes, int32_t maxBuyTimes);
// The price of the purchase after buyTimes purchases, the last price repeating; null for an empty list or a
// negative count.
const Cost* PurchasePrice(const std::vector<std::shared_ptr<Cost>>& prices, int32_t buyTimes);
// "ui_world_boss_buy_chances" with the purchase number and the amount of the price's first item; none without a
// price.
std::optional<std::string> PurchaseText(const std::vector<std::shared_ptr<Cost>>& prices, int32_t buyTimes);
// "{0}/{1}": the purchases left (never below 0) of the most.
std::string RemainingPurchasesText(int32_t buyTimes, int32_t maxBuyTimes);

// Where the player's total damage stands on the thresholds.
struct DamageLadder {
    int32_t Level = 0;      // thresholds reached
    int64_t Target = 0;     // the next threshold, the highest once every one is reached; 0 without thresholds
    float Progress = 0.0f;  // from the previous threshold to the target; 1 once every threshold is reached
    bool Full = false;      // every threshold is reached (never without thresholds)
    int32_t Unclaimed = 0;  // reached thresholds whose reward is not yet claimed
};

// The damage thresholds of the boss's rewards, ascending.
std::vector<int32_t> Thresholds(const GdsWorldBossStage& boss);
DamageLadder LadderOf(const std::vector<int32_t>& thresholds, int64_t totalDamage, size_t claimedCount);
RewardStatus ThresholdState(int32_t threshold, int64_t totalDamage, const std::vector<int32_t>* claimed);

// The boss of a boss stage row: the row, its battle stage and the first boss of the stage's battle view.
struct ResolvedBoss {
    const GdsWorldBossStage* BossStage = nullptr;
    const GdsStage* Stage = nullptr;
    const GdsMonster* Monster = nullptr;
};
// None when the row, the stage, its battle view or the monster is missing from the design data.
std::optional<ResolvedBoss> ResolveBoss(const std::string& bossStageId);

}  // namespace world_boss
