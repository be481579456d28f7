#pragma once
// The player's casts: a hero's skill ("S"), a lord skill ("LordSkill") and a battle item ("I").

#include <cstdint>
#include <string>
#include <vector>

#include "battle/model/commands/AbstractBattleCommand.h"

class HeroSkillCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "S";
    // index: the hero's slot in the fight; targetIndex: an enemy slot of the current wave, or -1.
    HeroSkillCommand(int32_t index, int32_t targetIndex) : _index(index), _targetIndex(targetIndex) {}

    std::string CommandName() const override { return Command; }
    std::vector<std::string> CommandParams() const override;
    // Owed once the wave is cleared or the battle is lost.
    bool NeedTurnSettlement() const override;
    // A hero skill is tested on its own rules only, even after the battle has ended.
    BattleEventResponseEnum CheckBattleEnd() const override { return GetNotAutoEventResponseEnum(); }
    int32_t Index() const { return _index; }
    int32_t TargetIndex() const { return _targetIndex; }

private:
    int32_t _index;
    int32_t _targetIndex;
};

class LordSkillCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "LordSkill";
    // index: position in the fight's lord skills; targetIndex: an enemy slot, or -1.
    LordSkillCommand(int32_t index, int32_t targetIndex) : _index(index), _targetIndex(targetIndex) {}

    std::string CommandName() const override { return Command; }
    std::vector<std::string> CommandParams() const override;
    bool NeedTurnSettlement() const override { return FightData().WaveClean(); }
    int32_t Index() const { return _index; }
    int32_t TargetIndex() const { return _targetIndex; }

private:
    int32_t _index;
    int32_t _targetIndex;
};

class UseItemCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "I";
    UseItemCommand(std::string itemId, int32_t targetIndex) : ItemId(std::move(itemId)), TargetIndex(targetIndex) {}

    std::string CommandName() const override { return Command; }
    std::vector<std::string> CommandParams() const override;
    bool NeedTurnSettlement() const override { return FightData().WaveClean(); }

    std::string ItemId;
    int32_t TargetIndex;
};
