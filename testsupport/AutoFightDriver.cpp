#include "testsupport/AutoFightDriver.h"

#include <memory>
#include <string>

#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"

namespace testsupport {

void SetColourCycle(BattleSetting& settings) {
    const std::vector<ElementEnum> cycle{ElementEnum::Red, ElementEnum::Green, ElementEnum::Yellow, ElementEnum::Blue,
                                         ElementEnum::Purple};
    for (size_t i = 0; i < cycle.size(); ++i) {
        settings.ColorCounter.insert_or_assign(
            cycle[i], std::make_shared<StrongWeakPair>(cycle[(i + 1) % cycle.size()],
                                                       cycle[(i + cycle.size() - 1) % cycle.size()]));
    }
}

BattleJson WeakEnemiesModeRow() {
    BattleJson mode = StageModeRow(kMode, {{0, 0}, {1, 1}, {3, 0}});
    for (const char* key : {"monster_extra_hp", "elite_monster_extra_hp", "boss_extra_hp"}) mode[key] = 100;
    return mode;
}

int32_t AutoFightToEnd(bool search, int32_t maxCalls, const std::function<bool(const AutoFightStep&)>& onStep) {
    int32_t calls = 0;
    while (calls < maxCalls && !AbstractBattleCommand::FightData().GetUserWin().has_value()) {
        AutoFightStep step;
        step.call = ++calls;
        if (onStep) {
            const PawnsData& board = AbstractBattleCommand::PawnsData();
            step.gems = board.GetAvailableGemTriggers();
            step.bombs = board.GetAvailableBombTriggers();
            step.commandsBefore = AbstractBattleCommand::BattleData().EnsureCommandsRecorder().CommandCount();
        }
        step.cast = BattleState::AutoFightOnce(search);
        if (onStep && !onStep(step)) break;
    }
    return calls;
}

}  // namespace testsupport
