#include "battle/model/commands/PawnCommands.h"

#include "battle/model/BattleNumberText.h"

using BattleNumberText::FormatInt;

std::vector<std::string> PawnsExchangeCommand::CommandParams() const {
    return {FormatInt(_index0), FormatInt(_index1)};
}

std::vector<std::string> PawnTriggerCommand::CommandParams() const { return {FormatInt(_index)}; }
