#pragma once
// The automatic settlement of a round, owed after a player command; never logged.

#include "battle/model/commands/AbstractBattleCommand.h"

class RoundSettlementCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "RoundSettlement";
    bool IsAutoEvent() const override { return true; }
    bool NeedTurnSettlement() const override { return FightData().WaveClean(); }
};
