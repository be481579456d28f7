/*
 * Builds a summoned unit whose health and attack are a share of another unit's, and runs its turn
 * cycle. Changes of health and mana, and defence queries, are forwarded to the owner, so Owner
 * must be valid whenever the minion is used. DoAttack drives the turns and chooses between the
 * skill and a normal attack.
 */
#include "battle/model/units/Minion.h"

#include "base/Wrapping.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "gamedata/skills/GdsMinion.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"

Minion::Minion(BattleUnit& owner, const GdsMinion& gds, const BattleUnit* caster)
    : BattleUnit(gds.Id, false, nullptr), Owner(&owner), Gds(&gds) {
    Guid = NewGuid();
    // A caster-inheriting record without a caster falls back on the owner.
    const BattleUnit& source = gds.InheritsFromCaster() && caster ? *caster : owner;
    // Rates are per ten thousand; multiplying first keeps the precision, and the division drops
    // the fraction: 12345 at 3000 gives 3703.
    const int64_t health = base::WrapMul(source.BaseHealth(), static_cast<int64_t>(gds.HpRate)) / 10000;
    SetHealth(health);
    SetBaseHealth(health);
    SetBaseAttack(base::WrapMul(source.BaseAttack(), static_cast<int64_t>(gds.AttackRate)) / 10000);
    RecalculateAttack();
    RecalculateDefence();
    RecalculateMaxHealth();
    SetTurn(gds.SkillTurns);
}

const ::GdsSkill* Minion::GdsSkill() const {
    // Null is an ordinary answer here: DoAttack takes it as having no skill to cast.
    if (!GdsManager::IdSkillDictionary || !GdsManager::IdSkillDictionary->ContainsKey(Gds->SkillId)) return nullptr;
    return GdsManager::IdSkillDictionary->Item(Gds->SkillId);
}

int64_t Minion::ChangeHealth(int64_t deltaValue, const std::shared_ptr<NewAttackResult>& result,
                             const std::shared_ptr<::Attacker>& attacker, const std::shared_ptr<::SkillItem>& skillItem,
                             bool triggerPierce, bool) {
    return Owner->ChangeHealth(deltaValue, result, attacker, skillItem, triggerPierce, false);
}

int64_t Minion::ChangeMana(int64_t deltaValue, const std::shared_ptr<NewAttackResult>& result,
                           const std::shared_ptr<::SkillItem>& skillItem) {
    return Owner->ChangeMana(deltaValue, result, skillItem);
}

int64_t Minion::GetDefence(ElementEnum attackElement, const std::shared_ptr<::SkillItem>& attackItem) const {
    return Owner->GetDefence(attackElement, attackItem);
}

std::shared_ptr<NewAttackResult> Minion::SkillAttack() { return CastOwnSkill(); }

std::shared_ptr<NewAttackResult> Minion::DoAttack() {
    // With SkillTurns 2, unsilenced calls take the turn from 2 to 1, then to 0, and the third call
    // casts and sets it back to 2.
    if (Owner->IsSilence() || Turn() > 0) {
        // A reset at turn 0 reads the waiting turns of the unit's fighter record, which a minion has only when
        // the monster table happens to hold its id; without one the minion restarts its own cycle.
        const bool hasFighter = GdsManager::IdMonsterDictionary && GdsManager::IdMonsterDictionary->ContainsKey(Id);
        if (Turn() > 0 || hasFighter || IsArenaTypeFight(Attacker::FightData().FightType))
            SetTurn(base::WrapSub(Turn(), 1));
        else
            SetTurn(Gds->SkillTurns);
    } else {
        // The cycle restarts before the cast, and also when there is no skill, in which case the
        // normal attack below gets its chance.
        SetTurn(Gds->SkillTurns);
        if (GdsSkill()) return SkillAttack();
    }
    // Also reached while counting down or silenced: silence holds back the skill, not the normal
    // attack.
    if (!Gds->IsNormalAttack) return nullptr;
    return ProcessNormalAttack(GetRandomWarrior(Owner->Opponents()), NormalAttack());
}

void Minion::ProcessAfterClone(const BattleUnit& source) {
    BattleUnit::ProcessAfterClone(source);
    // The record is shared, not cloned; a source of another kind leaves Gds as it was.
    if (const auto* minion = dynamic_cast<const Minion*>(&source)) Gds = minion->Gds;
}
