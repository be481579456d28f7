/*
 * Counts a stage skill down and casts it. The constructor and the end of each cycle take the
 * length from GetTurns, which reads the current shared battle; OnRoundOver then spends it round by
 * round and reports the counters before and after.
 */
#include "battle/model/fight/StageSkill.h"
#include "battle/model/BattlePool.h"

#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/NewAttackResult.h"
#include "gamedata/units/GdsStageSkill.h"

StageSkill::StageSkill(const GdsStageSkill* data) : GdsData(data) {
    Turns = GetTurns();
    TotalTurns = Turns;
}

int32_t StageSkill::GetTurns() const {
    const int32_t turns = GdsData ? GdsData->Turns : 0;
    const auto battle = AbstractBattleCommand::SharedBattleData();
    if (!battle) return turns;
    const ::FightData& fight = battle->FightData;
    if (fight.WaveIndex < 0 || static_cast<size_t>(fight.WaveIndex) >= fight.Enemies.size()) return turns;
    int32_t alive = 0;
    for (const auto& enemy : fight.WaveEnemies())
        if (enemy && enemy->Health() > 0) ++alive;
    // With 5 record turns and a map of 2 to 3, two living enemies give 3, four give 5.
    if (GdsData && GdsData->DefenderInfluencesTurns) {
        const auto& influences = *GdsData->DefenderInfluencesTurns;
        if (const auto it = influences.find(alive); it != influences.end()) return it->second;
    }
    return turns;
}

std::shared_ptr<StageSkillChangeResult> StageSkill::OnRoundOver() {
    if (TotalTurns == 0) return nullptr;
    auto result = std::make_shared<StageSkillChangeResult>();
    result->BeforeRoundOverTurn = Turns;
    // The cast comes at 1, not 0: a cycle of 3 goes 3 to 2, 2 to 1, then fires.
    if (Turns > 1) {
        --Turns;
    } else {
        // A skill missing from the skill table cannot be cast; the cycle restarts all the same.
        if (const ::GdsSkill* skill = GdsData ? GdsData->SkillEffect() : nullptr)
            result->AttackResult = MakePooled<BattleSkill>(BattleSkillType::Stage, nullptr, skill, -1)->Fire();
        // Counted after the cast, so an enemy it kills no longer counts; a length of 0 ends the
        // countdown for good.
        Turns = GetTurns();
        TotalTurns = Turns;
    }
    result->AfterRoundOverTurn = Turns;
    result->TotalTurn = TotalTurns;
    // Requires a shared_ptr owner, else this throws.
    result->StageSkill = shared_from_this();
    return result;
}
