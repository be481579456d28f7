#pragma once
// One use of a skill record in a battle. Fire picks a weighted sub-skill with the battle's generator, turns
// its effect records into effect instances, finds the targets of each, checks conditions and the hit test per
// target and applies each effect in data order, followed by its related effects. Buffs derive from it and use
// the same effect processing without Fire.
//
// Every draw of the battle's generator made here, and its order, is part of the replay contract.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/StringHash.h"
#include "battle/model/BattlePool.h"
#include "battle/model/skills/SkillConditionVariables.h"
#include "battle/model/skills/SkillTargets.h"
#include "battle/model/units/BattleUnitEventArgs.h"
#include "platform/formula/FormulaEvaluator.h"

namespace Foundation {
class CloneContext;
}
class BattleUnit;
class GdsSkill;
class GdsSkillEffectItem;
class NewAttackResult;
class SkillItem;

enum class BattleSkillType : int32_t {
    Stage = 0,    // stage skills
    Normal = 1,   // every other cast, and buffs added by effects
    Premier = 2,  // premier buffs given at battle set-up
};

class BattleSkill : public std::enable_shared_from_this<BattleSkill> {
public:
    using UnitList = std::vector<std::shared_ptr<BattleUnit>>;
    // A target filter over candidate units.
    using SelectFunction = std::function<bool(const BattleUnit&)>;

    // Takes the next sequence number.
    BattleSkill(BattleSkillType type, const std::shared_ptr<BattleUnit>& owner, const ::GdsSkill* skillData,
                int32_t selectTargetIndex);
    virtual ~BattleSkill();

    // The caster; none for stage, lord, item and pawn skills. Held weakly: units keep their buffs, and a buff
    // may be the unit's own.
    std::shared_ptr<BattleUnit> Owner() const { return _owner.lock(); }
    BattleSkillType Type;
    // Pawns of each colour on the board at the last count.
    int32_t YellowPawnNum = 0;
    int32_t PurplePawnNum = 0;
    int32_t RedPawnNum = 0;
    int32_t BluePawnNum = 0;
    int32_t GreenPawnNum = 0;
    // The instances of the current cast (of a buff: its effects for its whole life); none after Release.
    std::optional<std::vector<std::shared_ptr<SkillItem>>> Items;
    // Per cast: how often each target has received each effect kind, keyed by the target's Guid followed by the
    // kind's name. A cast reaches a few targets, so the entries are a short list searched in order, which costs
    // less than hashing the long keys; its entries and texts come from the battle's pool, as every cast makes one.
    using PooledText = std::basic_string<char, std::char_traits<char>, BattlePool::Allocator<char>>;
    class TargetTimes {
    public:
        // The count under the key guid + kind, added as 0 when absent.
        int32_t& Count(std::string_view guid, std::string_view kind);
        // The count under a whole key; throws std::out_of_range when absent.
        int32_t at(std::string_view key) const;
        size_t size() const { return entries_.size(); }

    private:
        using Entry = std::pair<PooledText, int32_t>;
        std::vector<Entry, BattlePool::Allocator<Entry>> entries_;
    };
    std::optional<TargetTimes> EffectTargetTimes;
    // The skill record; a copy takes it from the skill copied from.
    const ::GdsSkill* SkillData = nullptr;
    int32_t SequenceId = 0;
    // Set and read by the taunt-related effect kinds during a cast.
    bool isDispelTaunt = false;
    // Whether the pawns were counted: an application then sets "YellowPawnNum" ... "GreenPawnNum" to the counts.
    bool pawnsCounted = false;

    // The last sequence number handed out.
    static int32_t GlobalSequenceId;
    static void ResetStaticFields() { GlobalSequenceId = 0; }

    std::shared_ptr<NewAttackResult> Fire();
    // Processes one effect instance; targets, variables and args may be null.
    void ProcessSkillEffect(const std::shared_ptr<NewAttackResult>& result, const std::shared_ptr<SkillItem>& item,
                            std::shared_ptr<SkillTargets> targets, SkillConditionVariables* variables,
                            BattleUnitEventArgs* args);
    // Applies the instance to target after asking the target; a reflected effect goes to the caster, at most
    // one reflection deep. Always true.
    bool ApplySkillItemEffect(std::shared_ptr<BattleUnit> target, const std::shared_ptr<SkillItem>& item,
                              SkillConditionVariables& variables, BattleUnitEventArgs* args, int32_t depth);
    void CalculatePawnCount();
    void CreateSkillItems(const std::vector<GdsSkillEffectItem*>& effectItems);
    void CreateSkillItem(const GdsSkillEffectItem* effectItem);
    // Releases every instance and drops the list.
    void Release();

    // A copy carrying what a copy of the battle state carries (not the record); ProcessAfterClone completes it.
    virtual std::shared_ptr<BattleSkill> CloneObject() const;
    void CloneMembers(Foundation::CloneContext& context);
    virtual void ProcessAfterClone(const BattleSkill& source);

    // Target finding.
    std::shared_ptr<SkillTargets> FindTarget(const std::shared_ptr<SkillItem>& item, int32_t index,
                                             const std::shared_ptr<SkillTargets>& derivedTargets,
                                             SkillConditionVariables* variables);
    // Whether a taunting opponent stands in some slot; if so, index becomes its slot. One draw.
    bool FindTauntTarget(const GdsSkillEffectItem& effectItem, int32_t& index);
    std::shared_ptr<BattleUnit> RandomTarget(const std::shared_ptr<SkillItem>& item, const UnitList& units,
                                             int32_t index, const SelectFunction& select,
                                             SkillConditionVariables* variables, const BattleUnit* excluded);
    // Into a unit list or a target list (SkillTargets::TargetList).
    template <typename List>
    void AddNearbyTarget(const std::shared_ptr<BattleUnit>& mainTarget, const UnitList& units, List& targets) const;
    template <typename List>
    void AddLinkedNearbyTarget(const std::shared_ptr<BattleUnit>& mainTarget, const UnitList& units,
                               List& targets) const;
    bool IsHeroSkill() const;
    UnitList GetSelves() const;
    UnitList GetOpponents() const;
    // The caster's list itself, or the wave's: read it before anything can change the units.
    const UnitList& GetAllOpponents() const;
    // The filter of a target condition; outside 0 to 5 it fails with "not implement".
    SelectFunction GetSelectFunction(int32_t targetCondition) const;

protected:
    BattleSkill(const BattleSkill& other) = default;
    BattleSkill& operator=(const BattleSkill&) = delete;

    // The variables of one application: the presets of a new set (one draw) followed by the pawn variables,
    // with the owner's element as attack element.
    SkillConditionVariables::Lease NewApplicationVariables() const;

private:
    void ProcessAllSkillEffects(const std::shared_ptr<NewAttackResult>& result);
    // Unit slots are on the other side of the caster.
    bool IsOtherSide(const BattleUnit& unit) const;

    std::weak_ptr<BattleUnit> _owner;
    // The slot chosen by the player or the caller; -1 for none.
    int32_t _selectTargetIndex = -1;
    // Whether units of the other side may avoid the effects by the hit test; Fire sets it.
    bool _isDodgeCheck = false;
};
