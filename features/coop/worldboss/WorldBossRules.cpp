/*
 * Pure functions that turn design rows and a player's counters into the values the world boss
 * screens show. Times, counts and lists arrive as arguments; only ResolveBoss looks records up
 * itself, through the GdsManager dictionaries. Prices flow from PurchasePrice into PurchaseText,
 * and Thresholds supplies the ascending list that LadderOf depends on. Nothing is kept between
 * calls, so the functions can be called in any order.
 */
#include "features/coop/worldboss/WorldBossRules.h"

#include <algorithm>

#include "base/Wrapping.h"
#include "foundation/I18N.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsMonster.h"
#include "player/records/EventRecords.h"

namespace world_boss {

std::optional<ResolvedBoss> ResolveBoss(const std::string& bossStageId) {
    ResolvedBoss boss;
    boss.BossStage = OptionalRecord(GdsManager::IdWorldBossStageDictionary, bossStageId);
    // Each lookup depends on the one before, so a missing record turns the later pointers null and
    // the monster check below covers the whole chain.
    boss.Stage = boss.BossStage ? OptionalRecord(GdsManager::IdStageDictionary, boss.BossStage->StageId) : nullptr;
    const GdsBattleView* view =
        boss.Stage ? OptionalRecord(GdsManager::IdBattleViewDictionary, boss.Stage->BattleView) : nullptr;
    boss.Monster =
        view && !view->BossId.empty() ? OptionalRecord(GdsManager::IdMonsterDictionary, view->BossId.front()) : nullptr;
    if (!boss.Monster) return std::nullopt;
    return boss;
}

// With a view of 100 to 1000, a fight of 200 to 800 and battleTime 50: 150 is Preview, 200
// Fighting, 800 InProgress, 850 WaitingNext, and exactly 1000 is None, which differs from the
// empty result outside the window.
std::optional<WorldBossState> PhaseAt(const WorldBossStateData& window, int64_t t, int64_t battleTime) {
    if (t < window.ViewStartTime || t > window.ViewEndTime) return std::nullopt;
    if (t == window.ViewEndTime) return WorldBossState::None;
    if (t < window.FightStartTime) return WorldBossState::Preview;
    if (t < window.FightEndTime) return WorldBossState::Fighting;
    if (t < base::WrapAdd(window.FightEndTime, battleTime)) return WorldBossState::InProgress;
    return WorldBossState::WaitingNext;
}

std::optional<int64_t> NextGrantIn(const WorldBossStateData& window, int64_t t, int64_t interval) {
    if (interval <= 0) return std::nullopt;
    const int64_t elapsed = base::WrapSub(t, window.FightStartTime);
    // Once the fight has begun a grant is at most one interval away, so requiring more than a
    // whole interval before the end keeps it inside the fight. With start 1000, interval 300 and t
    // 1700, elapsed is 700 and the result 300 - 100 = 200.
    if (interval >= base::WrapSub(window.FightEndTime, t)) return std::nullopt;
    // At a grant second the next grant is a whole interval away.
    return elapsed >= interval ? interval - elapsed % interval : base::WrapSub(interval, elapsed);
}

bool PurchaseOffered(int32_t buyTimes, int32_t maxBuyTimes) { return buyTimes >= 0 && buyTimes < maxBuyTimes; }

const Cost* PurchasePrice(const std::vector<std::shared_ptr<Cost>>& prices, int32_t buyTimes) {
    if (buyTimes < 0 || prices.empty()) return nullptr;
    // The index is clamped to the last entry: with three prices, buyTimes 5 reads index 2.
    return prices[std::min(static_cast<size_t>(buyTimes), prices.size() - 1)].get();
}

std::optional<std::string> PurchaseText(const std::vector<std::shared_ptr<Cost>>& prices, int32_t buyTimes) {
    const Cost* price = PurchasePrice(prices, buyTimes);
    if (!price) return std::nullopt;
    const int64_t amount =
        !price->Items.empty() && price->Items.front() ? price->Items.front()->GetRequireValue(nullptr) : 0;
    return I18N::GetString("ui_world_boss_buy_chances", {base::WrapAdd<int32_t>(buyTimes, 1), amount});
}

std::string RemainingPurchasesText(int32_t buyTimes, int32_t maxBuyTimes) {
    const int64_t left = std::max<int64_t>(static_cast<int64_t>(maxBuyTimes) - buyTimes, 0);
    return std::to_string(left) + "/" + std::to_string(maxBuyTimes);
}

std::vector<int32_t> Thresholds(const GdsWorldBossStage& boss) {
    std::vector<int32_t> thresholds;
    for (const auto& [threshold, reward] : boss.DamageRewardDic) thresholds.push_back(threshold);
    // LadderOf stops at the first threshold not reached, so it needs ascending order whatever
    // order the dictionary yields.
    std::sort(thresholds.begin(), thresholds.end());
    return thresholds;
}

// For thresholds 100, 300, 600, damage 400 and one claim: Level 2, Target 600, Progress (400 -
// 300) / (600 - 300) = 0.33, Unclaimed 1.
DamageLadder LadderOf(const std::vector<int32_t>& thresholds, int64_t totalDamage, size_t claimedCount) {
    DamageLadder ladder;
    if (thresholds.empty()) return ladder;
    for (const int32_t threshold : thresholds) {
        ladder.Target = threshold;
        if (totalDamage < threshold) break;
        ++ladder.Level;
    }
    ladder.Full = static_cast<size_t>(ladder.Level) == thresholds.size();
    if (ladder.Full) {
        ladder.Progress = 1.0f;
    } else {
        const int64_t previous = ladder.Level == 0 ? 0 : thresholds[static_cast<size_t>(ladder.Level) - 1];
        const int64_t span = ladder.Target - previous;
        ladder.Progress = span > 0 ? static_cast<float>(totalDamage - previous) / static_cast<float>(span) : 0.0f;
    }
    // Claims are only counted, not matched to thresholds; a count above the level gives 0.
    const int64_t unclaimed = static_cast<int64_t>(ladder.Level) - static_cast<int64_t>(claimedCount);
    ladder.Unclaimed = unclaimed > 0 ? static_cast<int32_t>(unclaimed) : 0;
    return ladder;
}

RewardStatus ThresholdState(int32_t threshold, int64_t totalDamage, const std::vector<int32_t>* claimed) {
    // A claim wins over the damage comparison, and a null list counts as nothing claimed.
    if (claimed && std::find(claimed->begin(), claimed->end(), threshold) != claimed->end())
        return RewardStatus::HaveCollect;
    return totalDamage < threshold ? RewardStatus::UnCollect : RewardStatus::CanCollect;
}

}  // namespace world_boss
