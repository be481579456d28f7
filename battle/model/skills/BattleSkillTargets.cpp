// Target selection of a cast: the units each effect goes to, by the effect's target kind and filter, the slot
// the player chose, the targets of the previous effect and the cast's formula variables. Random picks draw
// from the battle's generator; a taunting opponent draws single-target attacks.

#include <algorithm>

#include "base/Exceptions.h"
#include "battle/model/BattlePool.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/skills/SkillConditionVariables.h"
#include "battle/model/skills/SkillItem.h"
#include "battle/model/skills/SkillTargets.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/Enemy.h"
#include "battle/model/units/Minion.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/units/GdsEnemyFormation.h"
#include "net/records/StageEnemyInfo.h"

namespace {

using UnitList = BattleSkill::UnitList;

// The kinds whose single-target picks a taunting opponent draws.
bool SearchesTaunt(SkillEffectObject kind) {
    // A kind listed here costs one draw in FindTauntTarget whenever there is a caster. OpponentAll
    // and CurrentRoundNormalAttackTargets make no use of the slot found, yet removing them would
    // shift the draws that follow.
    switch (kind) {
        case SkillEffectObject::Target:
        case SkillEffectObject::TargetNearBy:
        case SkillEffectObject::OpponentAll:
        case SkillEffectObject::GroupAttack:
        case SkillEffectObject::EnemyRandomOne:
        case SkillEffectObject::TargetAndLinks:
        case SkillEffectObject::VelkorExtra:
        case SkillEffectObject::EdgeAttack:
        case SkillEffectObject::CurrentRoundNormalAttackTargets:
            return true;
        default:
            return false;
    }
}

template <typename List>
bool Contains(const List& units, const std::shared_ptr<BattleUnit>& unit) {
    // Compares pointers, so two entries are equal only if they are the same unit.
    return std::find(units.begin(), units.end(), unit) != units.end();
}

// Whether b stands on a neighbouring position of a's in the current wave's formation; false for a unit that
// is not an enemy of a wave or a wave without formation.
bool IsFormationNeighbour(const BattleUnit& a, const BattleUnit& b) {
    const auto* from = dynamic_cast<const Enemy*>(&a);
    const auto* to = dynamic_cast<const Enemy*>(&b);
    // Both units need a position, as neighbourhood is defined between positions of the formation.
    if (!from || !to || !from->FormationPos || !to->FormationPos) return false;
    const ::FightData& fight = AbstractBattleCommand::FightData();
    if (!fight.StageEnemyInfo || fight.WaveIndex < 0) return false;
    const auto& formations = fight.StageEnemyInfo->WaveFormationInfo;
    const auto wave = static_cast<size_t>(fight.WaveIndex);
    if (wave >= formations.size() || !formations[wave]) return false;
    // The position ids decide, not the slots in the wave's list: the enemies in slots 0 and 1 need
    // not be neighbours.
    return formations[wave]->IsNearby(from->FormationPos->Id, to->FormationPos->Id);
}

// The units of a list, in order, as an effect's targets.
void Assign(SkillTargets::TargetList& list, const UnitList& units) { list.assign(units.begin(), units.end()); }

// The caster a filter or kind needs; a cast without one cannot use it.
const BattleUnit& RequiredOwner(const std::shared_ptr<BattleUnit>& owner) {
    // The filters call this while testing a unit, not when they are built, so a cast without a
    // caster fails only once there is a candidate to test.
    if (!owner) throw InvalidOperationException("The target kind or filter needs a caster.");
    return *owner;
}

}  // namespace

bool BattleSkill::IsHeroSkill() const {
    const auto owner = Owner();
    // A skill without a caster counts as one of the heroes' side.
    return !owner || !owner->IsEnemy();
}

// For a hero skill an enemy gives true == true, and for an enemy's skill a hero gives false ==
// false: both are on the other side. The two remaining pairs differ and give false.
bool BattleSkill::IsOtherSide(const BattleUnit& unit) const { return unit.IsEnemy() == IsHeroSkill(); }

BattleSkill::UnitList BattleSkill::GetSelves() const {
    if (const auto owner = Owner()) return owner->Selves();
    return AbstractBattleCommand::FightData().Heroes;
}

BattleSkill::UnitList BattleSkill::GetOpponents() const {
    if (const auto owner = Owner()) return owner->Opponents();
    return AbstractBattleCommand::FightData().WaveEnemies();
}

const BattleSkill::UnitList& BattleSkill::GetAllOpponents() const {
    if (const auto owner = Owner()) return owner->AllOpponets();
    return AbstractBattleCommand::FightData().WaveEnemies();
}

// Returns a predicate that does not refer to the skill. The two colour filters hold the caster by
// shared_ptr, so it lives at least as long as they do.
BattleSkill::SelectFunction BattleSkill::GetSelectFunction(int32_t targetCondition) const {
    switch (static_cast<TargetCondition>(targetCondition)) {
        case TargetCondition::Alive:
            return [](const BattleUnit& u) { return u.Health() > 0; };
        case TargetCondition::Dead:
            return [](const BattleUnit& u) { return u.Health() < 1; };
        case TargetCondition::HpNotFull:
            // Dead units are left out, although their health is below full as well.
            return [](const BattleUnit& u) { return u.Health() >= 1 && u.Health() < u.BaseHealth(); };
        case TargetCondition::ManaNotFull:
            return [](const BattleUnit& u) { return u.Health() >= 1 && !u.IsManaFull(); };
        case TargetCondition::SameColorWithCaster:
            // Only the element is compared, so a unit without health passes this filter too.
            return [owner = Owner()](const BattleUnit& u) { return u.Element() == RequiredOwner(owner).Element(); };
        case TargetCondition::StrongColorAgainstCaster:
            return [owner = Owner()](const BattleUnit& u) {
                // The order of the arguments matters: the candidate's element is rated against the
                // caster's, not the other way round.
                return Attacker::GetRestraint(u.Element(), RequiredOwner(owner).Element()) ==
                       AttackRestraintEnum::Strong;
            };
    }
    throw NotImplementedException("not implement");
}

bool BattleSkill::FindTauntTarget(const GdsSkillEffectItem&, int32_t& index) {
    const UnitList& units = GetAllOpponents();
    const auto count = static_cast<int32_t>(units.size());
    // The draw is made even if nobody taunts, so the number of draws does not depend on the state
    // of the opponents.
    const int32_t start = PawnsData::Random().Next(count);
    // The scan wraps round: with 5 slots and start 3 it visits 3, 4, 0, 1, 2. Two taunters in
    // slots 1 and 2 are not equally likely, as only start 2 finds slot 2 and the other four starts
    // find slot 1.
    for (int32_t i = start; i < start + count; ++i) {
        const int32_t slot = i % count;
        if (units[static_cast<size_t>(slot)] && units[static_cast<size_t>(slot)]->IsTaunt) {
            index = slot;
            return true;
        }
    }
    // index is left untouched, so the caller's chosen slot stays in force when nobody taunts.
    return false;
}

// Tries the preferred slot first, then scans the list once from a random start. Returns null if no
// candidate is accepted.
std::shared_ptr<BattleUnit> BattleSkill::RandomTarget(const std::shared_ptr<SkillItem>& item, const UnitList& units,
                                                      int32_t index, const SelectFunction& select,
                                                      SkillConditionVariables* variables, const BattleUnit* excluded) {
    // An index of -1, or one beyond the list, means no preference. A preferred unit needs to pass
    // only the filter: the effect's conditions and the excluded unit are not looked at, and no
    // draw is taken.
    if (index >= 0 && index < static_cast<int32_t>(units.size())) {
        const auto& preferred = units[static_cast<size_t>(index)];
        if (preferred && select(*preferred)) return preferred;
    }
    const int32_t start = PawnsData::Random().Next(static_cast<int32_t>(units.size()));
    // Declared outside the branch so that the borrowed set lives until the scan is over.
    std::optional<SkillConditionVariables::Lease> ownVariables;
    if (!variables) variables = ownVariables.emplace().get();
    variables->SetOwnerSkillItem(item);
    // The effect's conditions (random ones aside) pick among the candidates; the last scanned slot is taken
    // without them.
    for (int32_t i = start; i < start + static_cast<int32_t>(units.size()); ++i) {
        const auto count = static_cast<int32_t>(units.size());
        const auto& unit = units[static_cast<size_t>(i % count)];
        // With 3 units and start 1 the order is 1, 2, 0. If 1 and 2 pass the filter but fail the
        // conditions, 0 is taken on the filter alone. If 0 fails the filter, it is skipped here
        // and the result is null, although 1 and 2 had passed it.
        if (!unit || unit.get() == excluded || !select(*unit)) continue;
        variables->SetTarget(unit, true);
        if (item->CheckConditions(*variables, false) || i == start + count - 1) return unit;
    }
    return nullptr;
}

template <typename List>
void BattleSkill::AddNearbyTarget(const std::shared_ptr<BattleUnit>& mainTarget, const UnitList& units,
                                  List& targets) const {
    if (!mainTarget) return;
    // Enemies' neighbours come from the wave's formation.
    if (mainTarget->IsEnemy()) {
        // Neighbours are added in list order and without a look at their health; FindTarget
        // filters the list afterwards.
        for (const auto& unit : units)
            if (unit && unit != mainTarget && IsFormationNeighbour(*mainTarget, *unit)) targets.push_back(unit);
        return;
    }
    const size_t count = units.size();
    for (size_t p = 0; p < count; ++p) {
        if (units[p] != mainTarget) continue;
        // Other units are neighbours by slot, without wrapping round: slot 2 of 5 adds 1 and 3,
        // slot 0 adds only 1. An empty slot can be added here as null, which FindTarget's filter
        // removes.
        if (p > 0) targets.push_back(units[p - 1]);
        if (p + 1 < count) targets.push_back(units[p + 1]);
    }
}

template <typename List>
void BattleSkill::AddLinkedNearbyTarget(const std::shared_ptr<BattleUnit>& mainTarget, const UnitList& units,
                                        List& targets) const {
    if (!mainTarget) return;
    const size_t count = units.size();
    // Refusing units already listed is what ends the walk below, since two neighbours would
    // otherwise keep adding each other. Dead units are refused as well, so they break a chain.
    const auto consider = [&](const std::shared_ptr<BattleUnit>& unit) {
        if (unit && unit->Health() > 0 && unit != mainTarget && !Contains(targets, unit)) targets.push_back(unit);
    };
    // The list grows while it is walked: each new entry brings its own neighbours.
    for (size_t k = 0; k < targets.size(); ++k) {
        // Held by value, because adding to the list may move its storage and leave a reference
        // dangling.
        const std::shared_ptr<BattleUnit> entry = targets[k];
        if (mainTarget->IsEnemy()) {
            for (const auto& unit : units)
                if (unit && entry && IsFormationNeighbour(*entry, *unit)) consider(unit);
            continue;
        }
        for (size_t p = 0; p < count; ++p) {
            if (units[p] != entry) continue;
            if (p > 0) consider(units[p - 1]);
            if (p + 1 < count) consider(units[p + 1]);
        }
    }
}

// The header only declares these templates, so each list type used by another source file has to
// be instantiated here.
template void BattleSkill::AddNearbyTarget(const std::shared_ptr<BattleUnit>&, const UnitList&, UnitList&) const;
template void BattleSkill::AddNearbyTarget(const std::shared_ptr<BattleUnit>&, const UnitList&,
                                           SkillTargets::TargetList&) const;
template void BattleSkill::AddLinkedNearbyTarget(const std::shared_ptr<BattleUnit>&, const UnitList&, UnitList&) const;
template void BattleSkill::AddLinkedNearbyTarget(const std::shared_ptr<BattleUnit>&, const UnitList&,
                                                 SkillTargets::TargetList&) const;

// Works in three steps: a taunt search that may replace the chosen slot, the pick by target kind,
// and a final filter over the list. Kinds that return from inside the switch skip the last step.
std::shared_ptr<SkillTargets> BattleSkill::FindTarget(const std::shared_ptr<SkillItem>& item, int32_t index,
                                                      const std::shared_ptr<SkillTargets>& derivedTargets,
                                                      SkillConditionVariables* variables) {
    auto targets = MakePooled<SkillTargets>();
    const GdsSkillEffectItem& effect = *item->EffectItem;
    const SkillEffectObject kind = effect.TargetCount;
    const auto owner = Owner();

    bool tauntFound = false;
    // Comes before the other picks, so its draw is the first of the search. A taunter's slot
    // overwrites the index passed in, and with it the player's choice. A skill without a caster
    // pays no heed to taunts.
    if (owner && SearchesTaunt(kind)) tauntFound = FindTauntTarget(effect, index);
    // Built for kinds that never use it as well, so a condition outside the known range fails for
    // each of them.
    const SelectFunction select = GetSelectFunction(static_cast<int32_t>(effect.TargetCondition));

    SkillTargets::TargetList& list = targets->AllTargets;
    const std::shared_ptr<BattleUnit> derivedMain = derivedTargets ? derivedTargets->MainTarget : nullptr;
    // Without a derived main target both flags are false, and the pickers below fall back to a
    // random pick.
    const bool derivedOnOtherSide = derivedMain && IsOtherSide(*derivedMain);
    const bool derivedOnOwnSide = derivedMain && !IsOtherSide(*derivedMain);
    // The derived main target on the other side, or a random pick over all opponents with the chosen slot.
    const auto opponentMain = [&]() {
        return derivedOnOtherSide ? derivedMain
                                  : RandomTarget(item, GetAllOpponents(), index, select, variables, nullptr);
    };
    const auto ownMain = [&]() {
        return derivedOnOwnSide ? derivedMain : RandomTarget(item, GetSelves(), index, select, variables, nullptr);
    };

    switch (kind) {
        case SkillEffectObject::None:
            break;
        case SkillEffectObject::Target:
            targets->MainTarget = opponentMain();
            list.push_back(targets->MainTarget);
            // Leaves before the final filter: a derived main target stays even if it no longer
            // passes, and a search that found nobody leaves a null entry, which ProcessSkillEffect
            // skips.
            return targets;
        case SkillEffectObject::TargetNearBy:
        // Both kinds pick the same units. They differ later, when ProcessSkillEffect treats each
        // target of GroupAttack as a main one.
        case SkillEffectObject::GroupAttack:
            targets->MainTarget = opponentMain();
            list.push_back(targets->MainTarget);
            AddNearbyTarget(targets->MainTarget, GetOpponents(), list);
            break;
        case SkillEffectObject::Caster:
            // Without a caster this adds null, which the final filter takes out.
            list.push_back(owner);
            break;
        case SkillEffectObject::CasterAndNearBy:
            targets->MainTarget = owner;
            list.push_back(owner);
            AddNearbyTarget(owner, GetSelves(), list);
            break;
        case SkillEffectObject::OpponentAll:
            // No main target is set, so ProcessSkillEffect regards each of these units as main.
            Assign(list, GetOpponents());
            break;
        case SkillEffectObject::SelvesAll:
            Assign(list, GetSelves());
            break;
        case SkillEffectObject::All: {
            const ::FightData& fight = AbstractBattleCommand::FightData();
            // The heroes come first and then the enemies, whichever side the caster is on; effects
            // are applied in this order.
            Assign(list, fight.Heroes);
            const UnitList& enemies = fight.WaveEnemies();
            list.insert(list.end(), enemies.begin(), enemies.end());
            break;
        }
        case SkillEffectObject::Board:
            targets->IsUseToBoard = true;
            Assign(list, GetSelves());
            // The flags are filled in here because the board branch of ProcessSkillEffect adds
            // none.
            targets->IsShowEffect.assign(list.size(), true);
            break;
        case SkillEffectObject::SelfTarget:
            targets->MainTarget = ownMain();
            list.push_back(targets->MainTarget);
            break;
        case SkillEffectObject::EnemyRandomOne: {
            // The player's slot is not used by this kind. Only a taunter fixes the pick, and only
            // if no earlier effect handed over its targets; otherwise -1 leaves it to chance.
            const int32_t slot = tauntFound && !derivedTargets ? index : -1;
            targets->MainTarget = RandomTarget(item, GetOpponents(), slot, select, variables, nullptr);
            list.push_back(targets->MainTarget);
            return targets;
        }
        case SkillEffectObject::MinionOwner:
            if (const auto* minion = dynamic_cast<const Minion*>(owner.get()); minion && minion->Owner)
                list.push_back(minion->Owner->shared_from_this());
            break;
        case SkillEffectObject::DerivedTargets:
            if (derivedTargets) {
                // The list, the main target and the board flag are taken over, but not the show
                // flags, which belong to the earlier effect. This effect's own filter is still
                // applied to the list.
                list = derivedTargets->AllTargets;
                targets->MainTarget = derivedTargets->MainTarget;
                targets->IsUseToBoard = derivedTargets->IsUseToBoard;
            }
            break;
        case SkillEffectObject::SelvesAllExceptSelf:
            Assign(list, GetSelves());
            // Without a caster no unit is removed, and the whole side stays in the list.
            std::erase(list, owner);
            break;
        case SkillEffectObject::TargetAndLinks: {
            const auto first = opponentMain();
            // The first unit has to be in the list before the walk, which spreads outward from the
            // entries it finds there.
            list.push_back(first);
            AddLinkedNearbyTarget(first, GetOpponents(), list);
            break;
        }
        case SkillEffectObject::VelkorExtra:
            if (!derivedTargets) {
                list.push_back(
                    RandomTarget(item, GetAllOpponents(), tauntFound ? index : -1, select, variables, nullptr));
            } else {
                // A following effect looks for a unit other than the derived main target and
                // disregards taunts. If no other one passes, the derived main target is used
                // again.
                const auto other = RandomTarget(item, GetAllOpponents(), -1, select, variables, derivedMain.get());
                if (other && select(*other)) {
                    list.push_back(other);
                } else if (derivedMain) {
                    list.push_back(derivedMain);
                }
            }
            break;
        case SkillEffectObject::AllyRandomOne:
            targets->MainTarget =
                derivedOnOtherSide ? derivedMain : RandomTarget(item, GetSelves(), -1, select, variables, nullptr);
            list.push_back(targets->MainTarget);
            break;
        case SkillEffectObject::EdgeAttack: {
            const UnitList& units = GetAllOpponents();
            const auto alive = [](const std::shared_ptr<BattleUnit>& u) { return u && u->Health() > 0; };
            if (tauntFound) {
                const auto& taunter = units[static_cast<size_t>(index)];
                list.push_back(taunter);
                bool otherAlive = false;
                for (size_t slot = 0; slot < units.size(); ++slot)
                    if (static_cast<int32_t>(slot) != index && alive(units[slot])) otherAlive = true;
                // A taunter that is the only living opponent is listed twice and so receives the
                // effect twice; with another one alive it is listed once.
                if (!otherAlive) list.push_back(taunter);
            } else {
                // Searches from both ends for the first living unit: with only slots 1 and 3
                // alive, it takes those two. With a single one alive both searches find it, and
                // the duplicate is kept on purpose of the list, so it is affected twice.
                const auto front = std::find_if(units.begin(), units.end(), alive);
                const auto back = std::find_if(units.rbegin(), units.rend(), alive);
                if (front != units.end()) list.push_back(*front);
                if (back != units.rend()) list.push_back(*back);
            }
            break;
        }
        case SkillEffectObject::SelfTargetAndNearby:
            targets->MainTarget = ownMain();
            list.push_back(targets->MainTarget);
            AddNearbyTarget(targets->MainTarget, GetSelves(), list);
            break;
        case SkillEffectObject::CurrentRoundNormalAttackTargets:
            for (const auto& target : RequiredOwner(owner).CurrentRoundNormalAttackTargets)
                list.push_back(target.lock());
            break;
        default:
            // An unlisted kind gives an empty target object rather than an error.
            return targets;
    }

    // In place and in order, the filter asked once per entry.
    std::erase_if(list, [&](const std::shared_ptr<BattleUnit>& unit) { return !unit || !select(*unit); });
    // MainTarget is not cleared if the filter removed that unit from the list. Except for
    // GroupAttack, ProcessSkillEffect then regards none of the remaining units as main.
    return targets;
}
