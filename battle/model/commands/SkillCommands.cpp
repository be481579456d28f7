#include "battle/model/commands/SkillCommands.h"

#include "battle/model/BattleNumberText.h"

using BattleNumberText::FormatInt;

std::vector<std::string> HeroSkillCommand::CommandParams() const {
    return {FormatInt(_index), FormatInt(_targetIndex)};
}

bool HeroSkillCommand::NeedTurnSettlement() const {
    return FightData().WaveClean() || FightData().GetUserWin() == false;
}

std::vector<std::string> LordSkillCommand::CommandParams() const {
    return {FormatInt(_index), FormatInt(_targetIndex)};
}

std::vector<std::string> UseItemCommand::CommandParams() const { return {ItemId, FormatInt(TargetIndex)}; }
