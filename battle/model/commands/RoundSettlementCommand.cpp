#include "battle/model/commands/RoundSettlementCommand.h"
#include "battle/model/BattlePool.h"

#include <algorithm>
#include <optional>
#include <span>

#include "base/ThreadSpares.h"
#include "base/Wrapping.h"
#include "battle/model/BattleSort.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/fight/LordStageSkill.h"
#include "battle/model/fight/StageSkill.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/BuffChangeData.h"
#include "battle/model/units/Enemy.h"
#include "battle/model/units/Minion.h"
#include "gamedata/units/GdsManaSetting.h"
#include "gamedata/units/GdsStageSkill.h"

namespace {

// The titan and the world boss change their weak point every third round.
constexpr int32_t WeakPointRounds = 3;
// Weak points are numbered 1 to 5.
constexpr int32_t WeakPointMin = 1;
constexpr int32_t WeakPointEnd = 6;

std::shared_ptr<NewAttackResult> NewHolder() { return MakePooled<NewAttackResult>(); }

// The settlement's record of its other results, made when first asked for.
const std::shared_ptr<NewAttackResult>& OtherOf(RoundSettlementCommandPostData& post) {
    if (!post.OtherAttackResult) post.OtherAttackResult = NewHolder();
    return post.OtherAttackResult;
}

using Units = std::vector<std::shared_ptr<BattleUnit>>;

// What one side's units hold that the round-end steps act on.
struct SideMarks {
    bool minions = false;
    // A hook that is not idle.
    bool beforeRoundOver = false;
    // A round-over hook that is not idle, a buff or a stage buff.
    bool roundOver = false;
    bool buffs = false;
    // A living unit whose talent hook is not idle.
    bool talentAfterMove = false;
    bool talentBeforeMove = false;
    // A unit whose hooks may have handlers.
    bool handlers = false;
    // The present units: the slots keep them through the settlement.
    uint32_t units = 0;

    // Whether a step of the side's round end has something to do for a unit, buffs left aside.
    bool AnyStep() const { return minions || beforeRoundOver || roundOver || talentAfterMove; }
    // No unit holds a minion, a buff or a stage buff, or has a handler.
    bool Quiet() const { return !minions && !buffs && !roundOver && !handlers; }
};

void Mark(const Units& units, SideMarks& marks) {
    marks = SideMarks();
    for (const auto& slot : units) {
        if (!slot) continue;
        const BattleUnit& unit = *slot;
        ++marks.units;
        marks.minions |= !unit.Minions.empty();
        const bool buffs = !unit.BuffList.empty();
        marks.buffs |= buffs;
        // Most units never get a handler: then no hook of theirs is active, and one count says so.
        if (unit.NoneRegistered()) {
            marks.roundOver |= buffs || !unit.StageBuffList.empty();
            continue;
        }
        marks.handlers = true;
        marks.beforeRoundOver |= !unit.BeforeRoundOverEvent.Idle();
        marks.roundOver |= !unit.RoundOverEvent.Idle() || buffs || !unit.StageBuffList.empty();
        if (unit.Health() >= 1) {
            marks.talentAfterMove |= !unit.TalentTriggerAfterMoveEvent.Idle();
            marks.talentBeforeMove |= !unit.TalentTriggerBeforeMoveEvent.Idle();
        }
    }
}

// Both sides' marks, walked once and walked again only when asked for after a step that acted. A step whose
// mark no unit holds would find nothing to do for any unit, so it changes nothing and the marks still stand.
class SettlementMarks {
public:
    SettlementMarks(const Units& heroes, const Units& enemies) : heroes_(heroes), enemies_(enemies) {}

    const SideMarks& Of(const Units& side) {
        if (!fresh_) Refresh();
        return &side == &heroes_ ? heroMarks_ : enemyMarks_;
    }
    bool AnyBuffs() {
        if (!fresh_) Refresh();
        return heroMarks_.buffs || enemyMarks_.buffs;
    }
    // The present units of both sides, which any walk counts.
    uint32_t PresentUnits() {
        if (!walked_) Refresh();
        return heroMarks_.units + enemyMarks_.units;
    }
    // A step acted: anything a unit holds may have changed.
    void Acted() { fresh_ = false; }
    // The marks stand and say that no unit of either side holds anything or has a handler: then a normal attack
    // changes nothing they read, as it raises no hook and finds no buff to drop.
    bool Quiet() const { return fresh_ && heroMarks_.Quiet() && enemyMarks_.Quiet(); }

private:
    // One call walks both sides and writes the marks in place; out of line, as many steps ask for them.
    [[gnu::noinline]] void Refresh() {
        Mark(heroes_, heroMarks_);
        Mark(enemies_, enemyMarks_);
        fresh_ = walked_ = true;
    }

    const Units& heroes_;
    const Units& enemies_;
    SideMarks heroMarks_, enemyMarks_;
    bool fresh_ = false;
    bool walked_ = false;
};

}  // namespace

void RoundSettlementCommand::DirectUpdate() {
    AbstractBattleCommand::DirectUpdate();
    ::BattleData& battle = BattleData();
    battle.HasTurnNotSettlement = false;
    ::FightData& fight = battle.FightData;
    if (battle.PawnsData.Combo > fight.MaxCombo) fight.MaxCombo = battle.PawnsData.Combo;
    battle.PawnsData.Combo = 0;

    // The record is shared with the listeners; with none, it is never posted and lives here.
    const bool heard = !BattleEvent().Empty();
    std::shared_ptr<RoundSettlementCommandPostData> shared;
    if (heard) shared = MakePooled<RoundSettlementCommandPostData>();
    RoundSettlementCommandPostData unheard;
    RoundSettlementCommandPostData* const post = heard ? shared.get() : &unheard;
    // With no listener the record of the other results is read by nobody but the hooks a step hands it to, so it
    // is made only when a step hands it on (most settlements none), and its reporting lists are left out.
    if (heard) {
        NewAttackResult& other = *OtherOf(*post);
        other.ManaActionResults.emplace();
        other.EnemyTurnChangeResults.emplace();
    }
    // The talents' and the revivals' holders are for the listeners: with none, a holder is made only when a
    // talent is raised or a unit revives into it.
    const bool observed = heard && Observed();
    std::shared_ptr<NewAttackResult> willRevive;
    if (observed) {
        post->HeroBeforeMoveTriggerTalentAttackResult = NewHolder();
        post->HeroAfterMoveTriggerTalentAttackResult = NewHolder();
        post->EnemyBeforeMoveTriggerTalentAttackResult = NewHolder();
        post->EnemyAfterMoveTriggerTalentAttackResult = NewHolder();
        willRevive = NewHolder();
    }

    // The slots are walked in place: only the battle's set-up fills them, and the wave changes only at the
    // very end, after the last walk of the enemies.
    const Units& heroes = fight.Heroes;
    const Units& enemies = fight.WaveEnemies();
    const auto forEach = [](const Units& units, auto&& action) {
        for (const auto& unit : units)
            if (unit) action(*unit);
    };

    if (EndCheck(*post, shared)) return;
    // Most units have nothing for most round-end steps: the steps are asked of the units only when the marks say
    // some unit has something for them.
    SettlementMarks marks(heroes, enemies);
    // Whether a step since the last end check may have changed the outcome. A step that raised no hook, moved no
    // minion and held no buff changed no unit, so the check before it still stands and is not made again; the
    // alive check drops the fallen's buffs, which may hold a revival.
    bool unsettled = false;
    if (marks.AnyBuffs()) {
        fight.CheckBattleUnitsAlive(nullptr);
        marks.Acted();
        unsettled = true;
    }

    const auto endCheck = [&](bool changed) {
        if (changed) marks.Acted();
        unsettled = unsettled || changed;
        if (!unsettled) return false;
        unsettled = false;
        return EndCheck(*post, shared);
    };
    // A unit's step that would find nothing to do (no buff to count down, an idle hook, no buff to drop) is
    // not called: most units have nothing for most steps, and every step walks every unit.
    const auto buffRoundChange = [&](CasterType casterType) {
        bool changed = false;
        const auto change = [&](BattleUnit& unit) {
            if (unit.BuffList.empty()) return;
            changed = true;
            unit.BuffRoundChange(OtherOf(*post), casterType);
        };
        forEach(heroes, change);
        forEach(enemies, change);
        return changed;
    };
    // With nothing for any step of a side's round end, only its minion step's list is set (MinionAttacks' list
    // for a side without minions; an empty list is for the listeners alone), and the steps' end checks come to
    // one. Inline, as most rounds of most sides have nothing.
    const auto sideIdle = [&](const Units& side, std::optional<AttackResultList>& minionResults) {
        const SideMarks& sideMarks = marks.Of(side);
        if (sideMarks.AnyStep() || marks.AnyBuffs()) return false;
        if (sideMarks.units == 0)
            minionResults.reset();
        else if (heard)
            minionResults.emplace();
        return true;
    };
    // The end of one side's round, when it is not idle: minions, equipment buffs, buffs, the other side's buff
    // turns, after-move talents. True when the battle ended on the way. What a step may change is read before
    // each unit's part.
    const auto sideRoundOver = [&](const Units& side, std::optional<AttackResultList>& minionResults,
                                   CasterType buffCaster, std::shared_ptr<NewAttackResult>& afterMove) {
        bool changed = marks.Of(side).minions;
        MinionAttacks(side, minionResults, changed);
        if (endCheck(changed)) return true;
        changed = false;
        if (marks.Of(side).beforeRoundOver)
            forEach(side, [&](BattleUnit& unit) {
                if (unit.BeforeRoundOverEvent.Idle()) return;
                changed = true;
                unit.BeforeRoundOver(OtherOf(*post));
            });
        if (endCheck(changed)) return true;
        changed = false;
        if (marks.Of(side).roundOver)
            forEach(side, [&](BattleUnit& unit) {
                if (unit.RoundOverEvent.Idle() && unit.BuffList.empty() && unit.StageBuffList.empty()) return;
                changed = true;
                unit.OnRoundOver(OtherOf(*post));
            });
        if (endCheck(changed)) return true;
        changed = marks.AnyBuffs() && buffRoundChange(buffCaster);
        if (changed) marks.Acted();
        if (marks.Of(side).talentAfterMove)
            changed = RaiseTalents(side, TriggerSkillEvent::TalentTriggerAfterMove, afterMove) || changed;
        return endCheck(changed);
    };

    if (sideIdle(heroes, post->HeroMinionResults) ? endCheck(false)
                                                  : sideRoundOver(heroes, post->HeroMinionResults, CasterType::Enemy,
                                                                  post->HeroAfterMoveTriggerTalentAttackResult))
        return;
    // Enemies that only count down their turns change nothing the end check or the marks read; normal attacks in
    // a quiet battle change nothing the marks read, though they may decide it.
    bool acted = marks.Of(enemies).talentBeforeMove && RaiseTalents(enemies, TriggerSkillEvent::TalentTriggerBeforeMove,
                                                                    post->EnemyBeforeMoveTriggerTalentAttackResult);
    const NormalAttackRecord attackRecord =
        observed ? NormalAttackRecord::Listed : (heard ? NormalAttackRecord::Kept : NormalAttackRecord::Unread);
    switch (EnemyAttacks(enemies, *post, attackRecord)) {
        case EnemyRound::Waited:
            break;
        case EnemyRound::NormalAttacks:
            // The marks, made before the attacks, still stand while nothing has acted since.
            if (marks.Quiet()) {
                unsettled = true;
                break;
            }
            [[fallthrough]];
        case EnemyRound::More:
            acted = true;
            break;
    }
    if (endCheck(acted)) return;
    if (sideIdle(enemies, post->EnemyMinionResults) ? endCheck(false)
                                                    : sideRoundOver(enemies, post->EnemyMinionResults, CasterType::Hero,
                                                                    post->EnemyAfterMoveTriggerTalentAttackResult))
        return;

    if (fight.LordStageSkills) {
        std::vector<int32_t> turns;
        for (const auto& lordSkill : *fight.LordStageSkills) lordSkill->OnRoundOver();
        for (const auto& lordSkill : *fight.LordStageSkills) turns.push_back(lordSkill->Turns);
        OtherOf(*post)->RefreshLordSkillResult =
            MakePooled<ActionResult>(nullptr, std::move(turns), ActionResultType::LordSkillRefresh, false);
    }
    // The stage skills' results are kept to the settlement's end; without stage skills the empty list is for the
    // listeners alone.
    if (fight.StageSkills || heard) {
        auto& stageResults = post->StageSkillResults.emplace();
        if (fight.StageSkills)
            for (const auto& stageSkill : *fight.StageSkills)
                if (auto result = stageSkill->OnRoundOver()) stageResults.push_back(std::move(result));
    }
    if (endCheck(fight.LordStageSkills.has_value() || fight.StageSkills.has_value())) return;

    // The units' buff states are only for the observers: with none, the snapshots (pure reads) are not taken,
    // though each still takes its result's index.
    if (!observed) {
        if (heard) post->OtherAttackResult->BuffResults.emplace();
        for (uint32_t i = marks.PresentUnits(); i > 0; --i) ActionResult::SkipIndex();
    } else {
        ActionResultList& buffResults = post->OtherAttackResult->BuffResults.emplace();
        // The lists of the settlement are sized once to what they will hold, rather than grown an entry at a time.
        buffResults.reserve(heroes.size() + enemies.size());
        const auto snapshot = [&](const Units& units) {
            for (const auto& unit : units)
                if (unit)
                    buffResults.push_back(MakePooled<ActionResult>(unit, MakePooled<BuffChangeData>(unit),
                                                                   ActionResultType::Buff, false));
        };
        snapshot(heroes);
        snapshot(enemies);
    }
    // The snapshots only read the units; what the alive check removes, the marks are walked again for.
    if (marks.AnyBuffs()) {
        fight.CheckBattleUnitsAlive(nullptr);
        marks.Acted();
    }
    fight.TotalRoundNum = base::WrapAdd(fight.TotalRoundNum, 1);
    // Only the titan and the world boss have a weak point; the test is made here, where most fights end it.
    if (IsWeakPointFight(fight.FightType))
        if (auto weakPoint = RefreshWeakPoint()) OtherOf(*post)->RefreshWeakPointResult = std::move(weakPoint);
    if (marks.Of(heroes).talentBeforeMove)
        RaiseTalents(heroes, TriggerSkillEvent::TalentTriggerBeforeMove, post->HeroBeforeMoveTriggerTalentAttackResult);
    // The walk that clears the round's targets also finds whether any unit waits to revive (clearing changes
    // neither), so the revival walk, after every unit's clearing, is made only then.
    bool reviving = false;
    const auto clearTargets = [&](BattleUnit& unit) {
        ClearRoundNormalAttackTargets(unit);
        reviving |= unit.IsWillRevive();
    };
    forEach(heroes, clearTargets);
    forEach(enemies, clearTargets);
    const auto processWillRevive = [&](BattleUnit& unit) {
        if (!unit.IsWillRevive()) return;
        if (!willRevive) willRevive = NewHolder();
        unit.ProcessWillRevive(willRevive);
    };
    if (reviving) {
        forEach(heroes, processWillRevive);
        forEach(enemies, processWillRevive);
    }

    if (fight.WaveClean()) {
        // The last wave may fall after the last end check (a before-move talent): the battle is won then, and
        // moving past the last wave would leave a battle that never ends.
        if (fight.GetUserWin().value_or(false)) {
            post->WillReviveResult = willRevive;
            EndBattle(*post, shared, true);
            return;
        }
        fight.WaveIndex = base::WrapAdd(fight.WaveIndex, 1);
        post->NewWaveStageResults = NewWaveStageSkills();
        post->SettlementType = RoundSettlementType::WaveClear;
    } else {
        EnemiesGainMana(enemies, *post, observed);
        post->SettlementType = RoundSettlementType::Normal;
    }
    post->WillReviveResult = willRevive;
    post->Win = false;
    if (shared) PostEvent(Command, RoundSettlementEventParams(std::move(shared)));
}

bool RoundSettlementCommand::EndCheck(RoundSettlementCommandPostData& post,
                                      std::shared_ptr<RoundSettlementCommandPostData>& shared) {
    const std::optional<bool> win = FightData().GetUserWin();
    if (!win) return false;
    EndBattle(post, shared, *win);
    return true;
}

void RoundSettlementCommand::EndBattle(RoundSettlementCommandPostData& post,
                                       std::shared_ptr<RoundSettlementCommandPostData>& shared, bool win) {
    ::FightData& fight = FightData();
    const auto clearTargets = [](const Units& units) {
        for (const auto& unit : units)
            if (unit) ClearRoundNormalAttackTargets(*unit);
    };
    clearTargets(fight.Heroes);
    clearTargets(fight.WaveEnemies());
    fight.BattleHasEnd = true;
    post.SettlementType = RoundSettlementType::BattleEnd;
    post.Win = win;
    if (shared) PostEvent(Command, RoundSettlementEventParams(std::move(shared)));
}

RoundSettlementCommand::EnemyRound RoundSettlementCommand::EnemyAttacks(const Units& enemies,
                                                                        RoundSettlementCommandPostData& post,
                                                                        NormalAttackRecord record) {
    ::FightData& fight = FightData();
    // Only enemies act in this step; a wave holds nothing else.
    const auto standing = [&](size_t slot) {
        const BattleUnit* unit = enemies[slot].get();
        return unit && Enemy::Is(*unit) && unit->Health() >= 1;
    };
    const auto turnOf = [&](size_t slot) { return EnemyTurn{static_cast<Enemy*>(enemies[slot].get()), slot, false}; };
    size_t first = 0;
    while (first < enemies.size() && !standing(first)) ++first;
    if (first == enemies.size()) return EnemyRound::Waited;
    size_t second = first + 1;
    while (second < enemies.size() && !standing(second)) ++second;

    // Most rounds one enemy at most stands, and its turn needs no order. Else the order is sorted in a list lent
    // by this thread, so its storage is reused; it holds plain pointers and slot numbers, as the wave's slots
    // keep their units through the settlement.
    const EnemyTurn lone = turnOf(first);
    std::span<const EnemyTurn> attackers(&lone, 1);
    std::optional<base::LentList<std::vector<EnemyTurn>>> lent;
    if (second < enemies.size()) {
        std::vector<EnemyTurn>& order = *lent.emplace();
        order.push_back(lone);
        for (size_t slot = second; slot < enemies.size(); ++slot)
            if (standing(slot)) order.push_back(turnOf(slot));
        // Those that can cast now first, then by slot; slots are distinct, so the order is total. Whether one can
        // cast does not change while the order is sorted, so it is read once an enemy rather than at every
        // comparison.
        for (EnemyTurn& turn : order) turn.casts = turn.enemy->CanCastSkill();
        BattleSort::Sort(
            order,
            [](const EnemyTurn& a, const EnemyTurn& b) {
                if (a.casts != b.casts) return a.casts ? -1 : 1;
                const int32_t indexA = a.enemy->Index, indexB = b.enemy->Index;
                return indexA < indexB ? -1 : (indexA > indexB ? 1 : 0);
            },
            BattleSort::GrownCapacity(order.size()));
        attackers = order;
    }

    // Observed, the settlement is heard: its record is made.
    ActionResultList* const turns =
        record == NormalAttackRecord::Listed ? &*post.OtherAttackResult->EnemyTurnChangeResults : nullptr;
    if (turns) turns->reserve(turns->size() + attackers.size());
    EnemyRound round = EnemyRound::Waited;
    for (size_t i = 0; i < attackers.size(); ++i) {
        Enemy& enemy = *attackers[i].enemy;
        bool decided = false;
        if (enemy.CanAttack()) {
            if (round == EnemyRound::Waited) round = EnemyRound::NormalAttacks;
            // Unread, a normal attack gives no record when no hook could be given it.
            if (auto result = enemy.DoAttack(record)) {
                // A cast's result names its skill; a normal attack's does not.
                if (result->Skill) round = EnemyRound::More;
                // Most rounds no enemy attacks: the list is sized when the first attack lands.
                if (post.EnemyAttackResults.empty()) post.EnemyAttackResults.reserve(attackers.size() - i);
                post.EnemyAttackResults.push_back(std::move(result));
            }
            decided = fight.GetUserWin().has_value();
            fight.CheckBattleUnitsAlive(nullptr);
        } else if (enemy.Turn() > 0 && !enemy.Stunned) {
            enemy.SetTurn(enemy.Turn() - 1);
        }
        if (turns)
            turns->push_back(
                MakePooled<ActionResult>(enemies[attackers[i].slot], enemy.Turn(), ActionResultType::Turns, false));
        else
            ActionResult::SkipIndex();
        if (decided) return EnemyRound::More;
    }
    return round;
}

void RoundSettlementCommand::MinionAttacks(const Units& units, std::optional<AttackResultList>& results,
                                           bool anyMinion) {
    results.reset();
    for (const auto& unit : units) {
        if (!unit) continue;
        AttackResultList& list = results ? *results : results.emplace();
        // The list is all a side without minions gets.
        if (!anyMinion) return;
        // Minions summoned during the step wait for the next round; those that go shorten the walk.
        const size_t count = unit->Minions.size();
        for (size_t i = 0; i < count && i < unit->Minions.size(); ++i) {
            const std::shared_ptr<Minion> minion = unit->Minions[i];
            if (!minion || minion->Health() <= 0) continue;
            if (auto result = minion->DoAttack()) list.push_back(std::move(result));
            if (FightData().GetUserWin().has_value()) return;
        }
    }
}

bool RoundSettlementCommand::RaiseTalents(const Units& units, TriggerSkillEvent eventType,
                                          std::shared_ptr<NewAttackResult>& holder) {
    bool raised = false;
    for (const auto& unit : units) {
        if (!unit || unit->Health() < 1) continue;
        auto& hook = eventType == TriggerSkillEvent::TalentTriggerAfterMove ? unit->TalentTriggerAfterMoveEvent
                                                                            : unit->TalentTriggerBeforeMoveEvent;
        if (hook.Idle()) continue;
        if (!holder) holder = NewHolder();
        BattleUnitEventArgs args(0, holder, nullptr);
        args.EventType = eventType;
        hook.Invoke(unit.get(), args);
        raised = true;
    }
    return raised;
}

void RoundSettlementCommand::ClearRoundNormalAttackTargets(BattleUnit& unit) {
    unit.CurrentRoundNormalAttackTargets.clear();
    unit.TriggerTalentProtect = 0;
    unit.TriggerTalentCompanion = 0;
}

std::shared_ptr<ActionResult> RoundSettlementCommand::RefreshWeakPoint() {
    ::FightData& fight = FightData();
    if (fight.TotalRoundNum % WeakPointRounds != 0) return nullptr;
    // A fight without a boss slot has no weak point to move.
    if (fight.Enemies.empty() || fight.Enemies[0].empty() || !fight.Enemies[0][0]) return nullptr;
    BattleUnit& boss = *fight.Enemies[0][0];
    BattleRandom& random = *BattleData().Random;
    int32_t weakPoint = 0;
    do {
        weakPoint = random.Next(WeakPointMin, WeakPointEnd);
    } while (weakPoint == boss.WeakPointIndex);
    boss.WeakPointIndex = weakPoint;
    return MakePooled<ActionResult>(fight.Enemies[0][0], weakPoint, ActionResultType::WeakPointRefresh, false);
}

AttackResultList RoundSettlementCommand::NewWaveStageSkills() {
    ::FightData& fight = FightData();
    AttackResultList results;
    if (fight.WaveIndex >= static_cast<int32_t>(fight.Enemies.size()) || !fight.StageSkills) return results;
    for (const auto& stageSkill : *fight.StageSkills) {
        if (stageSkill->Turns != 0) continue;
        // A skill missing from the skill table cannot be cast, as on the round's own stage skills.
        const ::GdsSkill* data = stageSkill->GdsData ? stageSkill->GdsData->SkillEffect() : nullptr;
        if (!data) continue;
        results.push_back(MakePooled<BattleSkill>(BattleSkillType::Stage, nullptr, data, -1)->Fire());
    }
    return results;
}

void RoundSettlementCommand::EnemiesGainMana(const Units& enemies, RoundSettlementCommandPostData& post,
                                             bool observed) {
    // Observed, the settlement is heard: its record is made.
    ActionResultList* const manas = observed ? &*post.OtherAttackResult->ManaActionResults : nullptr;
    if (manas) manas->reserve(manas->size() + enemies.size());
    for (const auto& enemy : enemies) {
        if (!enemy || enemy->Health() < 1) continue;
        const int64_t before = enemy->Mana();
        // Every enemy has a mana setting; a unit without one gains nothing. The record goes only to a hook, so a
        // unit without a handler is given the record as it stands, made or not.
        if (enemy->ManaSetting)
            enemy->ChangeMana(enemy->ManaSetting->ManaEachTurn,
                              enemy->NoneRegistered() ? post.OtherAttackResult : OtherOf(post), nullptr);
        if (manas)
            manas->push_back(MakePooled<ActionResult>(
                enemy, ManaChange(static_cast<int32_t>(before), static_cast<int32_t>(enemy->Mana()), false),
                ActionResultType::Mana, false));
        else
            ActionResult::SkipIndex();
    }
}

bool RoundSettlementCommand::Observed() {
    // A search trial's settlement is heard by its scorer, which reads only eliminations, and by the screen's
    // listeners, which leave a trial's steps unshown.
    return !BattleState::TrialRunning();
}
