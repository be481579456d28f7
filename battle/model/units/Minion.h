#pragma once
// A companion unit that a skill summons for a unit (its owner). It stands for its owner: its colour, maximum
// mana, skill level, dodge, defence and side are the owner's, and damage it takes goes to the owner, whose own
// minions then absorb it first.

#include <memory>

#include "battle/model/units/BattleUnit.h"

class GdsMinion;

class Minion final : public BattleUnit {
public:
    // caster is the unit whose skill summons the minion (may be null); the minion's health and attack come from
    // the caster when the record inherits from the caster, else from the owner.
    Minion(BattleUnit& owner, const GdsMinion& gds, const BattleUnit* caster);
    Minion(const Minion&) = default;
    Minion& operator=(const Minion&) = default;

    // The unit the minion belongs to; it outlives its minions. A copy of the battle state points it at the
    // owner's copy.
    BattleUnit* Owner = nullptr;
    const GdsMinion* Gds = nullptr;

    ElementEnum Element() const override { return Owner->Element(); }
    int64_t MaxMana() const override { return Owner->MaxMana(); }
    int32_t SkillLevel() const override { return Owner->SkillLevel(); }
    int64_t Accuracy() const override { return 10000; }
    int64_t Dodge() const override { return Owner->Dodge(); }
    int64_t Defence() const override { return Owner->Defence(); }
    int64_t Critical() const override { return 0; }
    bool IsEnemy() const override { return Owner->IsEnemy(); }
    // The skill named by the record when the skill table holds it, else null.
    const ::GdsSkill* GdsSkill() const override;
    // Goes to the owner, whose minions are never skipped.
    int64_t ChangeHealth(int64_t deltaValue, const std::shared_ptr<NewAttackResult>& result,
                         const std::shared_ptr<::Attacker>& attacker, const std::shared_ptr<::SkillItem>& skillItem,
                         bool triggerPierce, bool isIgnoreMinion) override;
    int64_t ChangeMana(int64_t deltaValue, const std::shared_ptr<NewAttackResult>& result,
                       const std::shared_ptr<::SkillItem>& skillItem) override;
    int64_t GetDefence(ElementEnum attackElement, const std::shared_ptr<::SkillItem>& attackItem) const override;
    // Casts the record's skill once, keeping the mana: at the player's chosen enemy for a player-side minion.
    std::shared_ptr<NewAttackResult> SkillAttack() override;

    // Counts down its turns (always while the owner is silenced); at 0 it starts a new cycle and casts its
    // skill, if it has one. Without a cast, a normal-attacking minion hits a random living opponent of its
    // owner; otherwise null.
    std::shared_ptr<NewAttackResult> DoAttack();

    std::shared_ptr<BattleUnit> CloneObject() const override { return std::make_shared<Minion>(*this); }
    bool AssignCopyOf(const BattleUnit& source, bool laterTrialCopy = false) override {
        return AssignCopyOfKind<Minion>(source, laterTrialCopy);
    }
    void ProcessAfterClone(const BattleUnit& source) override;
};
