/*
 * Carries a cast from its sub-skill roll to the finished attack result, and holds the effect
 * processing that runs for one effect instance at a time. Fire builds the instances, and
 * ProcessAllSkillEffects walks them, offering the targets of one as the starting point of the
 * next. ProcessSkillEffect handles the targets one by one through ApplySkillItemEffect and calls
 * itself for related effects. An instance's EffectResult is set only while it is being processed,
 * whereas EffectTargetTimes counts across the whole cast. A copy is made by CloneObject, then
 * CloneMembers, then ProcessAfterClone, as the last one pairs the copied instances with their
 * sources.
 */
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/BattlePool.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/EnumNames.h"
#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/skills/SkillConditionVariables.h"
#include "battle/model/skills/SkillItem.h"
#include "battle/model/skills/SkillTargets.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/NewAttackResult.h"
#include "foundation/CloneContext.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/skills/GdsSkillEffectItem.h"

int32_t BattleSkill::GlobalSequenceId = 0;

namespace {

// The names an application sets, kept in slots of its variables.
const platform::FormulaName& kPawnNumRun = SkillConditionVariables::SlotNames().Run(
    {"YellowPawnNum", "PurplePawnNum", "RedPawnNum", "BluePawnNum", "GreenPawnNum"});
// These names are resolved once, so the code that runs per target sets its variables by slot
// instead of by text.
const platform::FormulaName& kHitTimes = SkillConditionVariables::SlotNames().Name("HitTimes");
const platform::FormulaName& kEffectTargetTimes = SkillConditionVariables::SlotNames().Name("EffectTargetTimes");

// The shown miss of a unit: its health unchanged.
HealthChange UnchangedHealth(AttackResultEnum kind, const BattleUnit& unit) {
    const auto health = static_cast<int32_t>(unit.Health());
    return HealthChange(kind, health, health, 0, ElementEnum::None);
}

}  // namespace

BattleSkill::BattleSkill(BattleSkillType type, const std::shared_ptr<BattleUnit>& owner, const ::GdsSkill* skillData,
                         int32_t selectTargetIndex)
    : Type(type), SkillData(skillData), _owner(owner), _selectTargetIndex(selectTargetIndex) {
    // The wrapping add keeps the counter defined past the largest int32_t. The first skill after
    // ResetStaticFields gets 1. A skill made by the copy constructor does not pass here and keeps
    // the number of its source.
    GlobalSequenceId = base::WrapAdd(GlobalSequenceId, 1);
    SequenceId = GlobalSequenceId;
}

BattleSkill::~BattleSkill() = default;

std::shared_ptr<NewAttackResult> BattleSkill::Fire() {
    // Ends the instances of an earlier cast, so firing the same skill again starts from an empty
    // list.
    Release();
    _isDodgeCheck = true;
    Items.emplace();

    // The roll is taken before the sub-skills are looked at, so a skill without them still uses
    // one draw. Moving it into the branch below would shift the later draws of the battle.
    const int32_t r = PawnsData::Random().Next(SkillData->SubSkillMaxWeight);
    CalculatePawnCount();

    // The first sub-skill whose running weight passes the roll, else the last one.
    const GdsSubSkill* chosen = nullptr;
    if (SkillData->SubSkills && !SkillData->SubSkills->empty()) {
        // With weights 30, 50 and 20, a roll of 29 picks the first, as 29 < 30. A roll of 30 fails
        // that test and picks the second, as 30 < 80.
        int32_t sum = 0;
        for (const auto& subSkill : *SkillData->SubSkills) {
            sum = base::WrapAdd(sum, subSkill->Weight);
            if (r < sum) {
                chosen = subSkill.get();
                break;
            }
        }
        // Reached when the weights add up to no more than the roll: weights 30 and 50 with a roll
        // of 90 give the second sub-skill.
        if (!chosen) chosen = SkillData->SubSkills->back().get();
    }
    if (chosen && chosen->GdsSkillEffectItems) CreateSkillItems(*chosen->GdsSkillEffectItems);

    auto result = MakePooled<NewAttackResult>();
    // Needs the skill to be owned by a shared_ptr already; shared_from_this throws for one that is
    // not.
    result->Skill = shared_from_this();
    result->Attacker = Owner();
    result->TargetEffectResult.emplace();
    result->NormalAttackResults.emplace();
    // Replaces the counts of an earlier cast, so they begin at zero here. A skill that has never
    // been fired has no counter, and ApplySkillItemEffect then leaves the matching variable unset.
    EffectTargetTimes.emplace();

    ProcessAllSkillEffects(result);
    AbstractBattleCommand::FightData().CheckBattleUnitsAlive(result);
    return result;
}

SkillConditionVariables::Lease BattleSkill::NewApplicationVariables() const {
    SkillConditionVariables::Lease variables;
    if (const auto owner = Owner()) variables->AttackElement = owner->Element();
    if (pawnsCounted) {
        // The order must match the names in kPawnNumRun, because the values are assigned by
        // position. Swapping two of them would give formulas the wrong colour without an error.
        const std::array<double, 5> counts{static_cast<double>(YellowPawnNum), static_cast<double>(PurplePawnNum),
                                           static_cast<double>(RedPawnNum), static_cast<double>(BluePawnNum),
                                           static_cast<double>(GreenPawnNum)};
        variables->FormulaVariables.AssignSlots(kPawnNumRun, counts);
    }
    return variables;
}

void BattleSkill::ProcessAllSkillEffects(const std::shared_ptr<NewAttackResult>& result) {
    // One set serves the whole cast, so values set while one effect is handled are still there for
    // the next unless they are set again.
    const auto variables = NewApplicationVariables();
    std::shared_ptr<SkillTargets> previous;
    // The list as it stands now: an effect that releases this skill leaves the walk on the old entries.
    std::vector<std::shared_ptr<SkillItem>, BattlePool::Allocator<std::shared_ptr<SkillItem>>> items;
    if (Items) items.assign(Items->begin(), Items->end());
    for (const auto& item : items) {
        if (!item->EffectItem) continue;  // released by an effect that released this skill
        std::shared_ptr<SkillTargets> targets;
        if (item->EffectItem->TargetCount != SkillEffectObject::None) {
            targets = FindTarget(item, _selectTargetIndex, previous, variables.get());
        } else if (previous) {
            // The effect takes the units of the one before it. It gets a copy because processing
            // appends a show flag per target and stores the object in the effect's record; a
            // shared object would mix the flags of two effects.
            targets = previous->Copy();
        }
        ProcessSkillEffect(result, item, targets, variables.get(), nullptr);
        // Targets that ProcessSkillEffect had to find for itself do not come back here, since the
        // pointer is passed by value. The next effect then starts without derived targets.
        previous = targets;
    }
}

// Runs one instance in four stages: settle targets and variables, open a record in the result,
// handle the targets in order, then start the related effects. The variables are reused by the
// related effects, so they must stay valid until the last of those returns.
void BattleSkill::ProcessSkillEffect(const std::shared_ptr<NewAttackResult>& result,
                                     const std::shared_ptr<SkillItem>& item, std::shared_ptr<SkillTargets> targets,
                                     SkillConditionVariables* variables, BattleUnitEventArgs* args) {
    // Related effects are resolved without being initialised; the record finishes itself at first use.
    auto& effect = const_cast<GdsSkillEffectItem&>(*item->EffectItem);
    if (!effect.HasInit) effect.Init();
    const auto owner = Owner();

    // The targets of the round's normal attacks are looked up here even if the caller passed some,
    // so the list is the one at this moment. With a caster, the taunt search in FindTarget takes
    // its draw again as well.
    if (!targets || effect.TargetCount == SkillEffectObject::CurrentRoundNormalAttackTargets) {
        if (!owner) throw InvalidOperationException("The skill effect has no targets and its skill no caster.");
        const int32_t index = owner->IsEnemy() ? -1 : AbstractBattleCommand::FightData().SelectedEnemyIndex;
        targets = FindTarget(item, index, nullptr, variables);
    }

    std::optional<SkillConditionVariables::Lease> ownVariables;
    if (!variables) {
        variables = ownVariables.emplace().get();
        if (owner) variables->AttackElement = owner->Element();
    }
    // The related effects reuse this variable set, so each run first names its own instance as the
    // one being evaluated.
    variables->SetOwnerSkillItem(item);

    auto& effectResults = result->TargetEffectResult;
    if (!effectResults) effectResults.emplace();
    // A record that is still set is kept, so a nested run of the same instance adds its actions to
    // that record instead of opening another.
    if (!item->EffectResult) {
        auto created = MakePooled<TargetEffectResult>(result);
        created->TargetEffectItemId = effect.Id;
        created->Targets = targets;
        created->ActionResults.emplace();
        item->EffectResult = created;
    }
    // Kept here as well: a nested application of the same instance clears the field when it ends.
    const std::shared_ptr<TargetEffectResult> effectResult = item->EffectResult;
    effectResult->IsTriggered = item->IsTriggered;
    // The record enters the result before a target is handled, so records appended while this
    // effect is being applied follow it.
    effectResults->push_back(effectResult);

    bool applied = false;
    // A board effect is applied once with a null target; the conditions, the hit test and the
    // questions to the target are all skipped.
    if (targets->IsUseToBoard) {
        item->ApplyEffect(nullptr, variables->FormulaVariables, effectResult, args);
        applied = true;
    } else {
        for (size_t i = 0; i < targets->AllTargets.size(); ++i) {
            // The loop goes by index, reads the size anew and copies the pointer, so it stays
            // valid and keeps the target alive if applying the effect changes the list.
            const std::shared_ptr<BattleUnit> target = targets->AllTargets[i];
            if (!target) continue;
            // If B is the main target and A and C are its neighbours, only B counts as main. For
            // GroupAttack, or when no main target was set, A, B and C all do.
            const bool isMain = effect.TargetCount == SkillEffectObject::GroupAttack || !targets->MainTarget ||
                                target == targets->MainTarget;
            variables->SetTarget(target, isMain);
            bool show = false;
            if (item->CheckConditions(*variables, true)) {
                // The hit test is asked only in a fired skill with a caster and a target on the
                // other side. In the remaining cases the effect hits, so a miss below implies that
                // owner is not null.
                const bool hit = !_isDodgeCheck || BattleUnit::IsSameSide(owner.get(), *target) || !owner ||
                                 owner->IsHit(*target, effect.AccuracyCorrection);
                if (hit) {
                    applied = ApplySkillItemEffect(target, item, *variables, args, 0);
                    show = applied;
                } else {
                    // The miss event is raised only when this processing is not itself handling an
                    // event. The miss is still recorded for display in both cases.
                    if (!args) {
                        ActiveAttackMiss miss(owner, target, false, std::nullopt, effectResult->AttackResult.lock(),
                                              item);
                        owner->ActiveAttackMissEvent.Invoke(owner.get(), miss);
                    }
                    SkillItem::AppendActionResult(
                        effectResult, MakePooled<ActionResult>(target, UnchangedHealth(AttackResultEnum::Miss, *target),
                                                               ActionResultType::Health, true));
                    show = true;
                }
            } else if (item->IsMustShowEffect && !dynamic_cast<const BattleBuff*>(this)) {
                SkillItem::AppendActionResult(
                    effectResult, MakePooled<ActionResult>(target, UnchangedHealth(AttackResultEnum::Miss, *target),
                                                           ActionResultType::None, true));
                show = true;
            }
            targets->IsShowEffect.push_back(show);
            // Done after each target whether or not it was hit, so the next one is evaluated with
            // renewed values whatever happened to this one.
            variables->Redraw();
        }
    }

    // The record was added in advance, so one that collected no actions is taken out again.
    if (!effectResult->ActionResults || effectResult->ActionResults->empty()) {
        auto it = std::find(effectResults->begin(), effectResults->end(), effectResult);
        if (it != effectResults->end()) effectResults->erase(it);
    }
    item->EffectResult = nullptr;

    // Once true, applied stays true, because ApplySkillItemEffect returns nothing else. One target
    // that was reached is therefore enough, even if a later one was missed, and a resisted effect
    // counts as well.
    if (!applied || !effect.RelatedEffects || effect.RelatedEffects->empty()) return;
    // A caster that died during its own effect starts no related ones. A skill without a caster
    // carries on.
    if (owner && owner->Health() < 1) return;
    std::shared_ptr<SkillTargets> current = targets;
    // Targets pass along the chain: a related effect may start from those of the one before it,
    // the first from those of the main effect. Each runs through this same method, so its own
    // related effects follow too, and the records must not lead back to themselves.
    for (const GdsSkillEffectItem* related : *effect.RelatedEffects) {
        if (dynamic_cast<const GdsSkillItemDataNone*>(related->EffectItemData.get())) continue;
        const auto temporary = SkillItem::Create(this, related);
        if (related->TargetCount != SkillEffectObject::None) {
            const int32_t index =
                (!owner || !owner->IsEnemy()) ? AbstractBattleCommand::FightData().SelectedEnemyIndex : -1;
            current = FindTarget(temporary, index, current, variables);
        } else if (current) {
            current = current->Copy();
        }
        ProcessSkillEffect(result, temporary, current, variables, nullptr);
        // The temporary instance was never put in Items, so the skill's own Release would not
        // reach it.
        temporary->Release();
    }
}

bool BattleSkill::ApplySkillItemEffect(std::shared_ptr<BattleUnit> target, const std::shared_ptr<SkillItem>& item,
                                       SkillConditionVariables& variables, BattleUnitEventArgs* args, int32_t depth) {
    // An effect that answers an ApplySkillEffect event is not put to the target again, and neither
    // is one of the TriggerTalent type; both go straight to the application.
    const bool asked = !(args && args->EventType == TriggerSkillEvent::ApplySkillEffect) &&
                       item->Type() != SkillEffectItemType::TriggerTalent;
    if (asked) {
        const std::shared_ptr<TargetEffectResult>& effectResult = item->EffectResult;
        switch (target->CheckApplySkillEffect(effectResult, item)) {
            case ApplySkillEffectResult::Ok:
                break;
            case ApplySkillEffectResult::Reflect: {
                const auto caster = item->Skill ? item->Skill->Owner() : nullptr;
                // Without an opposing caster there is nobody to reflect to, and the effect is
                // applied to the target after all.
                if (!caster || BattleUnit::IsSameSide(caster.get(), *target)) break;
                SkillItem::AppendActionResult(
                    effectResult, MakePooled<ActionResult>(
                                      target, HealthChange(AttackResultEnum::Reflect, 0, 0, 0, ElementEnum::None),
                                      ActionResultType::Health, true));
                target = caster;
                // The caster is asked in its turn at depth 1. If it reflects too, caster and
                // target are now the same unit, so the same-side check above ends the exchange and
                // the caster takes the effect.
                if (depth <= 1) return ApplySkillItemEffect(caster, item, variables, args, depth + 1);
                break;
            }
            case ApplySkillEffectResult::Resist:
                SkillItem::AppendActionResult(effectResult, MakePooled<ActionResult>(target, AttackResultEnum::Resist,
                                                                                     ActionResultType::Resist, true));
                // True although nothing was applied: the target is marked as shown and the related
                // effects may still follow.
                return true;
            // Only adds a note to the record; the effect is then applied as for Ok.
            case ApplySkillEffectResult::Taunt:
                SkillItem::AppendActionResult(
                    effectResult, MakePooled<ActionResult>(target, std::monostate{}, ActionResultType::Taunt, true));
                break;
            case ApplySkillEffectResult::ProtectedByTaunt:
                SkillItem::AppendActionResult(
                    effectResult,
                    MakePooled<ActionResult>(target, std::monostate{}, ActionResultType::ProtectedByTaunt, true));
                return true;
            case ApplySkillEffectResult::Ghost:
                SkillItem::AppendActionResult(
                    effectResult, MakePooled<ActionResult>(target, std::monostate{}, ActionResultType::Ghost, true));
                return true;
            default:
                throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.",
                                                  "ApplySkillEffectResult");
        }
    }

    variables.Set(kHitTimes, static_cast<double>(item->HitTimes()));
    if (EffectTargetTimes) {
        // The count is raised before it is published, so the first application of a kind to a
        // target sees 1 and the second sees 2. The reference points into a vector and can be
        // invalidated by a later new entry, so it is not used after ApplyEffect.
        int32_t& count = EffectTargetTimes->Count(target->Guid, base::EnumName(item->Type()));
        count = base::WrapAdd(count, 1);
        variables.Set(kEffectTargetTimes, static_cast<double>(count));
    }
    item->ApplyEffect(target, variables.FormulaVariables, item->EffectResult, args);
    return true;
}

int32_t& BattleSkill::TargetTimes::Count(std::string_view guid, std::string_view kind) {
    // Equal to the whole key exactly when the text is guid followed by kind.
    const size_t length = guid.size() + kind.size();
    // Comparing length, start and end avoids building a joined key for each lookup. For guid "u1"
    // and kind "Heal", only "u1Heal" has length 6 and fits at both ends.
    for (Entry& entry : entries_) {
        const std::string_view key(entry.first);
        if (key.size() == length && key.starts_with(guid) && key.ends_with(kind)) return entry.second;
    }
    PooledText key;
    key.reserve(length);
    key.append(guid).append(kind);
    return entries_.emplace_back(std::move(key), 0).second;
}

int32_t BattleSkill::TargetTimes::at(std::string_view key) const {
    for (const Entry& entry : entries_)
        if (std::string_view(entry.first) == key) return entry.second;
    throw std::out_of_range("No count under that key");
}

void BattleSkill::CalculatePawnCount() {
    // One count per element value, None included; a pawn of a value outside the enumeration counts nowhere.
    std::array<int32_t, 6> counts{};
    const ::PawnsData& pawns = AbstractBattleCommand::PawnsData();
    // The board's colour masks, kept in step with its cells, give each count at once; a board with a colour
    // they cannot hold is walked.
    if (const PawnCellMasks& masks = pawns.Masks(); masks.fit) {
        // A mask holds one bit per cell: bits 0, 1 and 3 set, the value 11, count as 3 pawns.
        for (size_t element = 0; element < counts.size(); ++element)
            counts[element] = std::popcount(masks.colors[element]);
    } else {
        for (int32_t index = 0; index < PawnsData::ElementCount; ++index) {
            const auto& pawn = pawns.GetBattleElement(index);
            if (!pawn) continue;
            // As an unsigned number a negative value becomes very large, so the single comparison
            // below rejects values on both sides of the range.
            const auto element = static_cast<uint32_t>(static_cast<::ElementEnum>(pawn->ElementEnum));
            if (element < counts.size()) ++counts[element];
        }
    }
    YellowPawnNum = counts[static_cast<size_t>(ElementEnum::Yellow)];
    PurplePawnNum = counts[static_cast<size_t>(ElementEnum::Purple)];
    RedPawnNum = counts[static_cast<size_t>(ElementEnum::Red)];
    BluePawnNum = counts[static_cast<size_t>(ElementEnum::Blue)];
    GreenPawnNum = counts[static_cast<size_t>(ElementEnum::Green)];
    pawnsCounted = true;
}

void BattleSkill::CreateSkillItems(const std::vector<GdsSkillEffectItem*>& effectItems) {
    for (const GdsSkillEffectItem* effectItem : effectItems) CreateSkillItem(effectItem);
}

void BattleSkill::CreateSkillItem(const GdsSkillEffectItem* effectItem) {
    // Release leaves no list at all, so an instance can be added without going through Fire.
    if (!Items) Items.emplace();
    Items->push_back(SkillItem::Create(this, effectItem));
}

void BattleSkill::Release() {
    // The instances are released one by one because others may still hold them: the walk in
    // ProcessAllSkillEffects has its own list and recognises them by their missing EffectItem.
    if (Items)
        for (const auto& item : *Items)
            if (item) item->Release();
    Items.reset();
}

std::shared_ptr<BattleSkill> BattleSkill::CloneObject() const {
    // The copy constructor is protected, so make_shared cannot call it. The new object still
    // shares its instances with the source until CloneMembers replaces them.
    return std::shared_ptr<BattleSkill>(new BattleSkill(*this));
}

void BattleSkill::CloneMembers(Foundation::CloneContext& context) {
    // The owner is mapped through the context, so that the copy refers to the unit that belongs to
    // the copied state; an expired owner is passed on as null.
    _owner = context.Share(_owner.lock());
    context.Deep(Items);
}

void BattleSkill::ProcessAfterClone(const BattleSkill& source) {
    SkillData = source.SkillData;
    if (!Items || !source.Items) return;
    // Instances are paired by position, which relies on the copy keeping the order of the source.
    // The double bound stops at the shorter list.
    for (size_t i = 0; i < Items->size() && i < source.Items->size(); ++i)
        if ((*Items)[i] && (*source.Items)[i]) (*Items)[i]->ProcessAfterClone(*(*source.Items)[i]);
}
