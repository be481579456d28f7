#pragma once
// The commands around the end of a battle: revive ("R"), time-out ("TimeEnd") and battle over
// ("BattleOver"). None of them leaves a round settlement owed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/units/NewAttackResult.h"

class ActionResult;

// Brings every hero back to full health once all have fallen, paid from the battle's revive gem budget.
class ReviveCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "R";

    std::string CommandName() const override { return Command; }
    bool NeedTurnSettlement() const override { return false; }
    // A revive is tested on its own rules only, even after the battle has ended.
    BattleEventResponseEnum CheckBattleEnd() const override { return GetNotAutoEventResponseEnum(); }
    // Takes the next revive's cost off the budget on every test, then answers NotEnoughGem (9) when the budget
    // is below 0 and NotAllHeroesDead (10) while a hero lives.
    BattleEventResponseEnum GetNotAutoEventResponseEnum() const override;
    // Reopens the battle, revives every hero at full health and posts "R" with one buff result per hero.
    void DirectUpdate() override;

    // The cost found by the last test.
    int32_t NeedGem() const { return _needGem; }
    const ActionResultList& BuffClearActionResults() const { return _buffClearActionResults; }

private:
    ActionResultList _buffClearActionResults;
    mutable int32_t _needGem = 0;
};

// Ends a timed fight when its countdown has run out.
class BattleTimeEndCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "TimeEnd";
    // The fight time used, in whole seconds.
    explicit BattleTimeEndCommand(int32_t costTime) : _costTime(costTime) {}

    std::string CommandName() const override { return Command; }
    ParamList CommandParams() const override;
    bool NeedTurnSettlement() const override { return false; }
    // BattleTimeOut (16) when the time used exceeds the fight type's limit.
    BattleEventResponseEnum GetNotAutoEventResponseEnum() const override;
    // Ends the battle without a settlement and posts "TimeEnd" with no payload.
    void DirectUpdate() override;
    int32_t CostTime() const { return _costTime; }

    // The time limit in seconds of the current fight's type, none for the types without one. A missing
    // settings record raises the tables' not-found error.
    static std::optional<int32_t> TimeLimit(const ::FightData& fight);

private:
    int32_t _costTime;
};

// Closes every battle and records how long it lasted.
class BattleOverCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "BattleOver";
    // The client's running time in seconds when the battle closed.
    explicit BattleOverCommand(float endTime) : _endTime(endTime) {}

    std::string CommandName() const override { return Command; }
    ParamList CommandParams() const override;
    bool NeedTurnSettlement() const override { return false; }
    // Always accepted, however often it comes.
    BattleEventResponseEnum CheckBattleEnd() const override { return BattleEventResponseEnum::Success; }
    // Sets TotalFightTime and posts "BattleOver" with no payload.
    void DirectUpdate() override;
    float EndTime() const { return _endTime; }

private:
    float _endTime;
};
