#include "battle/model/commands/BattleEndCommands.h"

#include "battle/model/BattleNumberText.h"

std::vector<std::string> BattleTimeEndCommand::CommandParams() const {
    return {BattleNumberText::FormatInt(_costTime)};
}

std::vector<std::string> BattleOverCommand::CommandParams() const { return {BattleNumberText::FormatSingle(_endTime)}; }
