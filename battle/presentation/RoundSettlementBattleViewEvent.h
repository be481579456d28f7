#pragma once
// The presentation event of a round settlement ("RoundSettlement"). The battle model settles the rest of a
// round at once; this event plays its payload in a fixed order with fixed game-time waits (the minions' and
// enemies' attacks, the buff check-outs and changes, the talents, the stage skills, the revivals), then acts on
// the settlement type: nothing, the change to the next wave, or the end of the battle, which it hands to the
// battle model and to the gate view's result routine.
//
// LogPerformPlan traces how far the latest settlement has come; the battle page attaches it to a diagnostic
// record when the player flees mid-settlement.

#include <memory>
#include <string>
#include <vector>

#include "battle/model/commands/RoundSettlementCommand.h"
#include "battle/presentation/AbstractBattleViewEvent.h"

enum class BattleEndType : int32_t;
enum class FightType : int32_t;

class RoundSettlementBattleViewEvent : public AbstractBattleViewEvent {
public:
    // A null payload plays as an empty normal settlement.
    explicit RoundSettlementBattleViewEvent(const std::shared_ptr<RoundSettlementCommandPostData>* postData)
        : _postData(postData ? *postData : nullptr) {}

    // Starts the start routine on the queue's component.
    void BeginProcess() override;
    // The settlement ending: waits for the attacks, the wave change and the win check, plays the weak point,
    // the new wave's stage skills and buffs, tells the gate view the round is over, then the common ending.
    engine::Routine FinishProcess() override;

    // The trace entries of LogPerformPlan, each followed by "\n"; empty when there are none.
    static std::string GetLog();
    // The trace of the latest settlement; emptied when a settlement starts.
    static inline std::vector<std::string> LogPerformPlan;

    // The interval between minion attacks: the enemies' attack interval / 5, rounded to 4 places, halves to even.
    static float MinionInterval(float enemyAttackInterval);
    // The end type shown for a settled battle: Win when won, else TimeOut in Titan and WorldBoss fights and
    // Lose in all others.
    static BattleEndType EndTypeOf(bool win, FightType fightType);

    static void ResetStaticFields();

    std::shared_ptr<RoundSettlementCommandPostData> _postData;
    // Made at a wave clear that has a next wave: one Buff result per enemy of the new wave; played and cleared by
    // the ending.
    std::shared_ptr<NewAttackResult> _nextWaveData;

private:
    engine::Routine StartProcess();
    engine::Routine ProcessRoundSettlement();
    void ProcessSettlementType();
    // Plays a list of attacks: skills through a playback each, normal attacks with their hits after the
    // interval. An absent or empty list spends no delay.
    static engine::Routine ProcessNormalAttackResult(const AttackResultList* attackResults, float delay,
                                                     float interval);
    static engine::Routine ProcessStageSkillResults(
        const std::optional<std::vector<std::shared_ptr<StageSkillChangeResult>>>& results);
    // Plays one skill cast with the mana spend shown and ends when the playback has finished. A cast whose
    // playback cannot be made (design records missing) is logged and plays nothing.
    static engine::Routine PlaySkill(std::shared_ptr<NewAttackResult> attackResult);
    static void Trace(std::string entry) { LogPerformPlan.push_back(std::move(entry)); }
};
