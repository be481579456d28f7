#pragma once
// The player's casts: a hero's skill ("S"), a lord skill ("LordSkill") and a battle item ("I"). Each checks
// its rules in a fixed order, the first failing one giving the code; an accepted one resets the combo count,
// fires its skill and posts its event, and leaves a round settlement owed only when the wave is cleared (for
// a hero skill also when the battle is lost).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/model/commands/AbstractBattleCommand.h"

namespace Fight {
class Hero;
}
class ActionResult;
class GdsSkill;
class ItemInfo;
class NewAttackResult;

class HeroSkillCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "S";
    // index: the hero's slot in the fight; targetIndex: an enemy slot of the current wave, or -1. Takes the hero
    // of that slot of the current fight; an empty slot or an index outside the slots gives none.
    HeroSkillCommand(int32_t index, int32_t targetIndex);

    std::string CommandName() const override { return Command; }
    ParamList CommandParams() const override;
    std::string ToString() const override { return ShortText(); }
    char* WriteShortText(char* out) const override {
        static_assert(ShortTextFits(Command, 2));
        return WriteInts(out, Command, {_index, _targetIndex});
    }
    // Owed once the wave is cleared or the battle is lost.
    bool NeedTurnSettlement() const override;
    // A hero skill is tested on its own rules only, even after the battle has ended.
    BattleEventResponseEnum CheckBattleEnd() const override { return GetNotAutoEventResponseEnum(); }
    BattleEventResponseEnum GetNotAutoEventResponseEnum() const override;
    // Stores the target, lets the hero act (its skill when its mana is full and it is not silenced) and posts
    // "S" with the result, null when the hero did nothing.
    void DirectUpdate() override;
    int32_t Index() const { return _index; }
    int32_t TargetIndex() const { return _targetIndex; }

private:
    int32_t _index;
    int32_t _targetIndex;
    // Null for an empty slot, and for a slot not holding a hero of the player.
    std::shared_ptr<BattleUnit> _hero;
};

class LordSkillCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "LordSkill";
    // index: position in the fight's lord skills; targetIndex: an enemy slot, or -1.
    LordSkillCommand(int32_t index, int32_t targetIndex) : _index(index), _targetIndex(targetIndex) {}

    std::string CommandName() const override { return Command; }
    ParamList CommandParams() const override;
    std::string ToString() const override { return ShortText(); }
    char* WriteShortText(char* out) const override {
        static_assert(ShortTextFits(Command, 2));
        return WriteInts(out, Command, {_index, _targetIndex});
    }
    bool NeedTurnSettlement() const override;
    // An index outside the lord skills answers NoLordSkillCanCast, like a fight without them.
    BattleEventResponseEnum GetNotAutoEventResponseEnum() const override;
    // Fires the ready lord skill, restarts its count and posts "LordSkill" with a LordSkillCommandPostData.
    void DirectUpdate() override;
    int32_t Index() const { return _index; }
    int32_t TargetIndex() const { return _targetIndex; }

private:
    int32_t _index;
    int32_t _targetIndex;
};

class UseItemCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "I";
    // Takes the last item of the current fight's item map whose id is itemId; none when there is no such item.
    UseItemCommand(std::string itemId, int32_t targetIndex);

    std::string CommandName() const override { return Command; }
    ParamList CommandParams() const override;
    bool NeedTurnSettlement() const override;
    // The target is not checked: the item's skill finds its own.
    BattleEventResponseEnum GetNotAutoEventResponseEnum() const override;
    // Spends one item, fires its skill and posts "I" with the result.
    void DirectUpdate() override;
    // Fires the item's skill with no caster at TargetIndex.
    std::shared_ptr<NewAttackResult> UseItem();

    std::string ItemId;
    int32_t TargetIndex;

private:
    // The item slot of the current fight; resolved through its key so the command never holds into a map.
    ItemInfo* Item() const;

    std::optional<int32_t> _itemKey;
};

// The payload of the "LordSkill" event.
class LordSkillCommandPostData {
public:
    std::shared_ptr<NewAttackResult> SkillAttackResult;
    // Of kind LordSkillRefresh, no unit; its payload holds the lord skill's new Turns.
    std::shared_ptr<::ActionResult> LordSkillChangeResult;
};
