#pragma once
// The commands around the end of a battle: revive ("R"), time-out ("TimeEnd") and battle over
// ("BattleOver"). None of them leaves a round settlement owed.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/model/commands/AbstractBattleCommand.h"

class ReviveCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "R";

    std::string CommandName() const override { return Command; }
    bool NeedTurnSettlement() const override { return false; }
    // A revive is tested on its own rules only, even after the battle has ended.
    BattleEventResponseEnum CheckBattleEnd() const override { return GetNotAutoEventResponseEnum(); }
};

class BattleTimeEndCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "TimeEnd";
    // The fight time used, in whole seconds.
    explicit BattleTimeEndCommand(int32_t costTime) : _costTime(costTime) {}

    std::string CommandName() const override { return Command; }
    std::vector<std::string> CommandParams() const override;
    bool NeedTurnSettlement() const override { return false; }
    int32_t CostTime() const { return _costTime; }

private:
    int32_t _costTime;
};

class BattleOverCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "BattleOver";
    // The client's running time in seconds when the battle closed.
    explicit BattleOverCommand(float endTime) : _endTime(endTime) {}

    std::string CommandName() const override { return Command; }
    std::vector<std::string> CommandParams() const override;
    bool NeedTurnSettlement() const override { return false; }
    // Always accepted, however often it comes.
    BattleEventResponseEnum CheckBattleEnd() const override { return BattleEventResponseEnum::Success; }
    float EndTime() const { return _endTime; }

private:
    float _endTime;
};
