#pragma once
// The presentation event of a battle's start ("G"): the time limit of the fight type, the drops spread over
// the enemies, the first wave walking in, the board fading in, the 35 pawns and the heroes put on screen; then
// the stage skills, the equipment skills and the premier buffs that the set-up fired are shown, and the board
// becomes playable.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "battle/model/commands/GateInitCommand.h"
#include "battle/presentation/AbstractBattleViewEvent.h"

class SkillPlayProgress;
class FightData;
namespace engine {
class Random;
}

class GateInitBattleViewEvent : public AbstractBattleViewEvent {
public:
    explicit GateInitBattleViewEvent(const GateInitCommand::PostData* eventParam) {
        if (eventParam) EventParam = *eventParam;
    }

    void BeginProcess() override;
    // The gate-init ending: the wave change done, the set-up's skills and buffs shown, then the common ending.
    engine::Routine FinishProcess() override;

    GateInitCommand::PostData EventParam;

    // The fight's battle time in seconds from the design data of its type; -1 for a fight type without a limit.
    // A Loot fight or an unknown type is an ArgumentOutOfRangeException.
    static float LeftTimeOf(const FightData& fight);

    // The 35 pawn views from the pool, bound to their cells, then one PawnGenerateEvent per cell (x outer).
    static void GeneratePawns();
    // InitHeroEvent with the occupied hero slots.
    static void GenerateHeroes();

    // Spreads the stage's food-and-iron and treasure totals over the enemies of every wave, with a generator
    // seeded from the engine's clock (never the battle's).
    static void AssignItemsToEnemies();
    // Spreads one wave's shares over a random number of its enemies, drawn with random. Only occupied slots are
    // drawn; a wave without enemies gets nothing.
    static void AssignItemsToEnemies(const std::vector<std::shared_ptr<BattleUnit>>& wave, int32_t resource,
                                     int32_t treasure, engine::Random& random);
    // The share of each of count parts but the last (total / count, truncated; 0 for no parts) and the last's,
    // which takes the remainder.
    static std::pair<int32_t, int32_t> GetNumbers(int32_t count, int32_t total);

    // Shows an attack result's skill, when it has one, with the playback given (a new one when null) and waits
    // for it; then plays its buff results. A null result does nothing.
    static engine::Routine PlaySkillAndBuffs(std::shared_ptr<NewAttackResult> attackResult,
                                             std::shared_ptr<SkillPlayProgress> playback = nullptr);

private:
    engine::Routine Process();
};
