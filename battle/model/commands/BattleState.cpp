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

namespace {

enum class AutoEventKind { None, Eliminate, Fill, Rearrange, Settlement };

// The automatic command the battle owes now, in the order the board and the round settle.
AutoEventKind NextAutoEvent() {
    BattleData& battle = AbstractBattleCommand::BattleData();
    PawnsData& pawns = battle.PawnsData;
    if (pawns.CanBeEliminated() && !battle.FightData.GetUserWin().has_value()) return AutoEventKind::Eliminate;
    // A battle that was never set up has no fill generator: nothing to do.
    if (!pawns.FillPawnGenerator) return AutoEventKind::None;
    if (pawns.CanFill()) return AutoEventKind::Fill;
    if (!pawns.HasPossibleCombines() || pawns.ItemTriggerRearrange) {
        pawns.ItemTriggerRearrange = false;
        return AutoEventKind::Rearrange;
    }
    if (battle.HasTurnNotSettlement) {
        // A trial whose scorer alone listens ends before a settlement that cannot change its score.
        const bool scorerAlone = BattleState::TrialRunning() && AbstractBattleCommand::BattleEvent().Count() == 1;
        return scorerAlone && BattleState::SkipsTrialSettlement(battle) ? AutoEventKind::None
                                                                        : AutoEventKind::Settlement;
    }
    return AutoEventKind::None;
}

// Calls use.template operator()<Command>() with the type of the owed automatic command, or returns none.
template <typename Result, typename Use>
Result WithNextAutoEvent(Use&& use, Result none) {
    switch (NextAutoEvent()) {
        case AutoEventKind::Eliminate:
            return use.template operator()<PawnsEliminateCommand>();
        case AutoEventKind::Fill:
            return use.template operator()<PawnsFillCommand>();
        case AutoEventKind::Rearrange:
            return use.template operator()<PawnsRearrangeCommand>();
        case AutoEventKind::Settlement:
            return use.template operator()<RoundSettlementCommand>();
        case AutoEventKind::None:
            break;
    }
    return none;
}

// Applies the owed automatic command in place, as GetAutoEvent's would be: a battle settles several times
// after every move, and a command made on the heap for each would be an allocation apiece. An automatic command
// is accepted without a check and never logged, so applying it is all UpdateStateWithEvent would do; its type is
// known here, so the set-up test there (a type comparison by name) is left out too.
bool ApplyNextAutoEvent() {
    return WithNextAutoEvent(
        []<typename Command>() {
            Command command;
            if (command.IsAutoEvent())
                command.DirectUpdate();
            else
                command.UpdateStateWithEvent();
            return true;
        },
        false);
}

}  // namespace

BattleEventResponseEnum BattleState::UpdateState(AbstractBattleCommand* command) {
    AbstractBattleCommand::BattleData().EnsureCommandsRecorder();
    return SettleAfter(command ? command->UpdateStateWithEvent() : BattleEventResponseEnum::Success);
}

BattleEventResponseEnum BattleState::SettleAfter(BattleEventResponseEnum code) {
    while (ApplyNextAutoEvent()) {
    }
    // A set-up command has replaced the battle by now; the combo belongs to the current one.
    BattleData& battle = AbstractBattleCommand::BattleData();
    if (battle.PawnsData.Combo > battle.FightData.MaxCombo) battle.FightData.MaxCombo = battle.PawnsData.Combo;
    battle.PawnsData.Combo = 0;
    return code;
}

std::unique_ptr<AbstractBattleCommand> BattleState::GetAutoEvent() {
    return WithNextAutoEvent(
        []<typename Command>() -> std::unique_ptr<AbstractBattleCommand> { return std::make_unique<Command>(); },
        std::unique_ptr<AbstractBattleCommand>());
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
    if (name == BattleOverCommand::Command)
        return std::make_unique<BattleOverCommand>(LogParameters::SingleAt(pieces, 1));
    if (name == GateInitCommand::Command) return GateInitCommand::FromLogParameters(pieces);
    throw ArgumentOutOfRangeException("Unknown battle command \"" + std::string(name) + "\".", "commandString");
}
