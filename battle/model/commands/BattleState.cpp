#include "battle/model/commands/BattleState.h"

#include <string>

#include "base/Exceptions.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleEndCommands.h"
#include "battle/model/commands/GateInitCommand.h"
#include "battle/model/commands/LogParameters.h"
#include "battle/model/commands/LogText.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/commands/RoundSettlementCommand.h"
#include "battle/model/commands/SkillCommands.h"

using LogParameters::At;
using LogParameters::IntAt;

BattleEventResponseEnum BattleState::UpdateState(AbstractBattleCommand* command) {
    AbstractBattleCommand::BattleData().EnsureCommandsRecorder();
    const BattleEventResponseEnum code = command ? command->UpdateStateWithEvent() : BattleEventResponseEnum::Success;
    while (std::unique_ptr<AbstractBattleCommand> autoEvent = GetAutoEvent()) autoEvent->UpdateStateWithEvent();
    // A set-up command has replaced the battle by now; the combo belongs to the current one.
    BattleData& battle = AbstractBattleCommand::BattleData();
    if (battle.PawnsData.Combo > battle.FightData.MaxCombo) battle.FightData.MaxCombo = battle.PawnsData.Combo;
    battle.PawnsData.Combo = 0;
    return code;
}

std::unique_ptr<AbstractBattleCommand> BattleState::GetAutoEvent() {
    BattleData& battle = AbstractBattleCommand::BattleData();
    PawnsData& pawns = battle.PawnsData;
    if (pawns.CanBeEliminated() && !battle.FightData.GetUserWin().has_value()) {
        return std::make_unique<PawnsEliminateCommand>();
    }
    // A battle that was never set up has no fill generator: nothing to do.
    if (!pawns.FillPawnGenerator) return nullptr;
    if (pawns.CanFill()) return std::make_unique<PawnsFillCommand>();
    if (!pawns.HasPossibleCombines() || pawns.ItemTriggerRearrange) {
        pawns.ItemTriggerRearrange = false;
        return std::make_unique<PawnsRearrangeCommand>();
    }
    if (battle.HasTurnNotSettlement) return std::make_unique<RoundSettlementCommand>();
    return nullptr;
}

std::unique_ptr<AbstractBattleCommand> BattleState::GetCommandFromStringFunc(std::string_view commandString) {
    const std::vector<std::string_view> pieces =
        LogText::Split(commandString, AbstractBattleCommand::ParamSeparateChar);
    const std::string_view name = pieces[0];
    // Parameters are read left to right, so a text with several faults reports the first one.
    if (name == PawnsExchangeCommand::Command) {
        const int32_t index0 = IntAt(pieces, 1);
        return std::make_unique<PawnsExchangeCommand>(index0, IntAt(pieces, 2));
    }
    if (name == PawnTriggerCommand::Command) return std::make_unique<PawnTriggerCommand>(IntAt(pieces, 1));
    if (name == HeroSkillCommand::Command) {
        const int32_t index = IntAt(pieces, 1);
        return std::make_unique<HeroSkillCommand>(index, IntAt(pieces, 2));
    }
    if (name == LordSkillCommand::Command) {
        const int32_t index = IntAt(pieces, 1);
        return std::make_unique<LordSkillCommand>(index, IntAt(pieces, 2));
    }
    if (name == UseItemCommand::Command) {
        std::string itemId(At(pieces, 1));
        return std::make_unique<UseItemCommand>(std::move(itemId), IntAt(pieces, 2));
    }
    if (name == ReviveCommand::Command) return std::make_unique<ReviveCommand>();
    if (name == BattleTimeEndCommand::Command) return std::make_unique<BattleTimeEndCommand>(IntAt(pieces, 1));
    if (name == BattleOverCommand::Command) return std::make_unique<BattleOverCommand>(LogParameters::SingleAt(pieces, 1));
    if (name == GateInitCommand::Command) return GateInitCommand::FromLogParameters(pieces);
    throw ArgumentOutOfRangeException("Unknown battle command \"" + std::string(name) + "\".", "commandString");
}
