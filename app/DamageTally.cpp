#include "app/DamageTally.h"

#include <algorithm>
#include <any>
#include <set>
#include <string>

#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/EliminateInfo.h"
#include "battle/model/commands/GateInitCommand.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/commands/RoundSettlementCommand.h"
#include "battle/model/commands/SkillCommands.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/model/units/Troop.h"

namespace app {

namespace {

using ResultPtr = std::shared_ptr<NewAttackResult>;

// The slot of a unit among the heroes, or -1.
int32_t HeroSlot(const FightData& fight, const BattleUnit* unit) {
    if (!unit) return -1;
    for (size_t i = 0; i < fight.Heroes.size(); ++i)
        if (fight.Heroes[i].get() == unit) return static_cast<int32_t>(i);
    return -1;
}

// The health lost in one result, before less after, so a hit beyond the health left counts what it took
// (0 for a gain or a result of another kind).
int64_t LossOf(const ActionResult& action) {
    if (const auto* health = std::get_if<HealthChange>(&action.Result)) {
        if (action.ActionResultType != ActionResultType::Health) return 0;
        return std::max<int64_t>(0, int64_t{std::get<1>(*health)} - std::get<2>(*health));
    }
    if (const auto* param = std::get_if<std::shared_ptr<ActionResultParam>>(&action.Result))
        return *param ? std::max<int64_t>(0, int64_t{(*param)->OldValue} - (*param)->CurrentValue) : 0;
    return 0;
}

}  // namespace

DamageTally::DamageTally()
    : _battle(&AbstractBattleCommand::BattleData()),
      _dealt(FightData::HeroTroopNumber),
      _taken(FightData::HeroTroopNumber),
      _subscription(AbstractBattleCommand::BattleEvent().Subscribe(
          [this](const std::string&, const std::any& payload) { OnEvent(payload); })) {}

void DamageTally::Count(const NewAttackResult& result) {
    const FightData& fight = AbstractBattleCommand::FightData();
    // Who dealt it: a hero, or the heroes of a pawn's colour sharing the attack.
    std::vector<int32_t> dealers;
    if (const auto* unit = dynamic_cast<const BattleUnit*>(result.Attacker.get())) {
        if (int32_t slot = HeroSlot(fight, unit); slot >= 0) dealers.push_back(slot);
    } else if (const auto* troop = dynamic_cast<const Fight::Troop*>(result.Attacker.get())) {
        if (troop->SameColorHeroes)
            for (const auto& hero : *troop->SameColorHeroes)
                if (int32_t slot = HeroSlot(fight, hero.get()); slot >= 0) dealers.push_back(slot);
    }
    auto count = [&](const std::shared_ptr<ActionResult>& action) {
        for (const ActionResult* a = action.get(); a; a = a->ExtraAction.get()) {
            // A result is filed in one list, but an event may hand the same attack result over twice.
            if (!_seen.insert(a).second) continue;
            const int64_t loss = LossOf(*a);
            if (loss == 0) continue;
            if (int32_t slot = HeroSlot(fight, a->ActionBattleUnit.get()); slot >= 0) {
                _taken[static_cast<size_t>(slot)] += loss;
            } else if (!dealers.empty()) {
                // An even share each; the remainder goes to the first slots.
                const int64_t n = static_cast<int64_t>(dealers.size());
                for (int64_t i = 0; i < n; ++i)
                    _dealt[static_cast<size_t>(dealers[static_cast<size_t>(i)])] += loss / n + (i < loss % n ? 1 : 0);
            }
        }
    };
    if (result.NormalAttackResults)
        for (const auto& action : *result.NormalAttackResults) count(action);
    if (result.TargetEffectResult)
        for (const auto& effect : *result.TargetEffectResult)
            if (effect && effect->ActionResults)
                for (const auto& action : *effect->ActionResults) count(action);
}

void DamageTally::OnEvent(const std::any& payload) {
    // The first battle set up after the tally began (a presented battle sets up once its scene is loaded) is
    // the one counted from then on; later set-ups (a replay checking the log) are not followed.
    if (!_followed && std::any_cast<GateInitCommand::PostData>(&payload) && !BattleState::TrialRunning() &&
        &AbstractBattleCommand::BattleData() != _battle) {
        _followed = true;
        _battle = &AbstractBattleCommand::BattleData();
        std::fill(_dealt.begin(), _dealt.end(), 0);
        std::fill(_taken.begin(), _taken.end(), 0);
    }
    // Trial moves run on a copy of the battle.
    if (&AbstractBattleCommand::BattleData() != _battle) return;
    _seen.clear();
    auto one = [this](const ResultPtr& result) {
        if (result) Count(*result);
    };
    auto list = [&](const auto& results) {
        for (const auto& result : results) one(result);
    };
    if (const auto* result = std::any_cast<ResultPtr>(&payload)) {
        one(*result);
    } else if (const auto* eliminate = std::any_cast<EliminateEventParams>(&payload)) {
        if (*eliminate)
            for (const auto& pawn : (*eliminate)->PawnEliminateInfoList)
                if (pawn) {
                    one(pawn->AttackResult);
                    one(pawn->SkillResult);
                }
    } else if (const auto* settlement = std::any_cast<RoundSettlementEventParams>(&payload)) {
        if (!*settlement) return;
        const RoundSettlementCommandPostData& post = **settlement;
        list(post.EnemyAttackResults);
        if (post.HeroMinionResults) list(*post.HeroMinionResults);
        if (post.EnemyMinionResults) list(*post.EnemyMinionResults);
        if (post.StageSkillResults)
            for (const auto& stage : *post.StageSkillResults)
                if (stage) one(stage->AttackResult);
        for (const ResultPtr* r :
             {&post.OtherAttackResult, &post.HeroBeforeMoveTriggerTalentAttackResult,
              &post.HeroAfterMoveTriggerTalentAttackResult, &post.EnemyBeforeMoveTriggerTalentAttackResult,
              &post.EnemyAfterMoveTriggerTalentAttackResult, &post.WillReviveResult})
            one(*r);
        if (post.NewWaveStageResults) list(*post.NewWaveStageResults);
    } else if (const auto* lord = std::any_cast<LordSkillCommandPostData>(&payload)) {
        one(lord->SkillAttackResult);
    } else if (const auto* setup = std::any_cast<GateInitCommand::PostData>(&payload)) {
        list(setup->StageSkillResults);
        list(setup->EquipmentSkillResults);
        one(setup->PremierBuffResult);
    }
}

}  // namespace app
