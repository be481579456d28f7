#pragma once
// The board's commands: the player's swap ("E") and trigger ("T"), and the automatic elimination pass, fill
// and rearrange that the driver issues until the board is stable.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/model/commands/AbstractBattleCommand.h"

class PawnsExchangeCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "E";
    // Board cell indexes, x + 7 * y.
    PawnsExchangeCommand(int32_t index0, int32_t index1) : _index0(index0), _index1(index1) {}

    std::string CommandName() const override { return Command; }
    std::vector<std::string> CommandParams() const override;
    int32_t Index0() const { return _index0; }
    int32_t Index1() const { return _index1; }

private:
    int32_t _index0;
    int32_t _index1;
};

// Shared by the elimination pass and the trigger.
class AbstractPawnsEliminateCommand : public AbstractBattleCommand {};

class PawnTriggerCommand : public AbstractPawnsEliminateCommand {
public:
    static constexpr const char* Command = "T";
    explicit PawnTriggerCommand(int32_t index) : _index(index) {}

    std::string CommandName() const override { return Command; }
    std::vector<std::string> CommandParams() const override;
    int32_t Index() const { return _index; }

private:
    int32_t _index;
};

class PawnsEliminateCommand : public AbstractPawnsEliminateCommand {
public:
    static constexpr const char* Command = "PawnsEliminate";
    bool IsAutoEvent() const override { return true; }
    bool NeedTurnSettlement() const override { return FightData().WaveClean(); }
};

class PawnsFillCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "PawnsFill";
    bool IsAutoEvent() const override { return true; }
    bool NeedTurnSettlement() const override { return false; }
};

class PawnsRearrangeCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "PawnsRearrange";
    bool IsAutoEvent() const override { return true; }
    bool NeedTurnSettlement() const override { return false; }
};
