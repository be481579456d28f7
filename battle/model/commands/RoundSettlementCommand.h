#pragma once
// The automatic settlement of a round, owed after a player command; never logged. Every side acts in a fixed
// order (minions, buffs and talents of the heroes, the enemies' attacks and turns, the enemies' minions, buffs
// and talents, lord and stage skills, the weak point, will-revive) and the round ends in a wave change or the
// enemies' mana gain. An outcome found after a step ends the battle at once.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/model/BattlePool.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/PooledPayload.h"
#include "battle/model/units/NewAttackResult.h"
#include "gamedata/skills/SkillEnums.h"

class BattleUnit;
class Enemy;
enum class NormalAttackRecord : uint8_t;

enum class RoundSettlementType : int32_t {
    // The round ended and the wave goes on.
    Normal = 1,
    // The wave was cleared and the next one begins.
    WaveClear = 2,
    // The battle was decided during the settlement.
    BattleEnd = 3,
};

// The settlement's lists of attack results; their storage comes from the battle's pool, as the records' own does.
using AttackResultList =
    std::vector<std::shared_ptr<NewAttackResult>, BattlePool::Allocator<std::shared_ptr<NewAttackResult>>>;

// The record of "RoundSettlement" (posted as RoundSettlementEventParams): the results of every step, in order.
class RoundSettlementCommandPostData {
public:
    // Provided rather than defaulted: a new record (the pool's make value-initialises) then only marks its lists
    // absent instead of first clearing all of its storage.
    RoundSettlementCommandPostData() {}

    // One per enemy attack, in attack order.
    AttackResultList EnemyAttackResults;
    // Absent when no unit of the side is present or the step has not run.
    std::optional<AttackResultList> HeroMinionResults;
    std::optional<AttackResultList> EnemyMinionResults;
    // Absent until the stage-skill step has run.
    std::optional<std::vector<std::shared_ptr<StageSkillChangeResult>>> StageSkillResults;
    // Buff effects, turn counters, enemy mana, final buff states, lord skill turns, the new weak point. A search
    // trial's settlement leaves out the turn counters, the mana gains and the final buff states.
    std::shared_ptr<NewAttackResult> OtherAttackResult;
    std::shared_ptr<NewAttackResult> HeroBeforeMoveTriggerTalentAttackResult;
    std::shared_ptr<NewAttackResult> HeroAfterMoveTriggerTalentAttackResult;
    std::shared_ptr<NewAttackResult> EnemyBeforeMoveTriggerTalentAttackResult;
    std::shared_ptr<NewAttackResult> EnemyAfterMoveTriggerTalentAttackResult;
    // Absent when the battle ended before the will-revive step.
    std::shared_ptr<NewAttackResult> WillReviveResult;
    // Present only for WaveClear.
    std::optional<AttackResultList> NewWaveStageResults;
    RoundSettlementType SettlementType = RoundSettlementType::Normal;
    // For BattleEnd: whether the player won.
    bool Win = false;
};

// The payload of "RoundSettlement".
using RoundSettlementEventParams = PooledPayload<std::shared_ptr<RoundSettlementCommandPostData>>;

class RoundSettlementCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "RoundSettlement";

    RoundSettlementCommand() = default;

    bool IsAutoEvent() const override { return true; }
    bool NeedTurnSettlement() const override { return FightData().WaveClean(); }
    void DirectUpdate() override;

private:
    using Units = std::vector<std::shared_ptr<BattleUnit>>;

    // Ends the battle when it is decided: true when it ended (and the event is posted when shared, the record
    // the listeners get, is set: it is moved into the event).
    bool EndCheck(RoundSettlementCommandPostData& post, std::shared_ptr<RoundSettlementCommandPostData>& shared);
    void EndBattle(RoundSettlementCommandPostData& post, std::shared_ptr<RoundSettlementCommandPostData>& shared,
                   bool win);
    // An enemy in the attack order: its slot in the wave, and whether it could cast when the order was sorted.
    struct EnemyTurn {
        Enemy* enemy;
        size_t slot;
        bool casts;
    };
    // What the enemies did: only counted down their turns, attacked normally, or more (a skill attack, or an
    // attack that decided the battle).
    enum class EnemyRound : uint8_t { Waited, NormalAttacks, More };
    // The attacks' records as record says: listed when observed, kept when heard, else unread.
    EnemyRound EnemyAttacks(const Units& enemies, RoundSettlementCommandPostData& post, NormalAttackRecord record);
    // The minions of each present unit attack, their results made in place; absent when no unit is present.
    // Stops at an outcome. anyMinion false says no unit has a minion: only the list is set.
    static void MinionAttacks(const Units& units, std::optional<AttackResultList>& results, bool anyMinion);
    // Raises the talent hook of every living unit that has one; a null holder is made at the first hook raised.
    // True when a hook was raised.
    static bool RaiseTalents(const Units& units, TriggerSkillEvent eventType, std::shared_ptr<NewAttackResult>& holder);
    static void ClearRoundNormalAttackTargets(BattleUnit& unit);
    // In a weak-point fight, the boss's new weak point when it moves this round, else null.
    std::shared_ptr<ActionResult> RefreshWeakPoint();
    static AttackResultList NewWaveStageSkills();
    static void EnemiesGainMana(const Units& enemies, RoundSettlementCommandPostData& post, bool observed);
    // Whether a battle that has listeners is followed outside a search trial. The records that only report a state
    // (the turn counters, the mana gains, the buff states) and the enemies' normal attacks' results are made for
    // such listeners alone, each left out still taking its index; what the units' other steps record stays.
    static bool Observed();
};
