#pragma once
// Pieces of the effect-kind tests: applying one instance directly with an effect result of its own, a pawn
// attacker, and the snapshot of a battle's state that a replay must reproduce.

#include <memory>
#include <sstream>
#include <string>

#include "battle/model/skills/tests/SkillTestSupport.h"
#include "battle/model/units/Attacker.h"

namespace skilltest {

// The attacker of one eliminated pawn, as the pawn attack makes it: an attacker that is no battle unit.
class PawnAttacker final : public Attacker {
public:
    explicit PawnAttacker(ElementEnum element) : _element(element) {}
    ElementEnum Element() const override { return _element; }

private:
    ElementEnum _element;
};

class EffectFixture : public SkillFixture {
protected:
    // Applies the instance of effectId, on a skill of owner (none for a skill without caster), to target.
    struct Applied {
        std::shared_ptr<BattleSkill> skill;
        std::shared_ptr<SkillItem> item;
        std::shared_ptr<NewAttackResult> result = std::make_shared<NewAttackResult>();
        std::shared_ptr<TargetEffectResult> effectResult;
        platform::FormulaVariableMap variables;

        Applied(const std::shared_ptr<BattleUnit>& owner, const std::string& effectId) {
            skill = std::make_shared<BattleSkill>(BattleSkillType::Normal, owner, nullptr, -1);
            item = SkillItem::Create(skill.get(), GdsManager::SkillEffects->Item(effectId));
            effectResult = std::make_shared<TargetEffectResult>(result);
            item->EffectResult = effectResult;
        }
        void On(const std::shared_ptr<BattleUnit>& target, BattleUnitEventArgs* args = nullptr) {
            item->ApplyEffect(target, variables, effectResult, args);
        }
        // The action results appended to the effect result.
        size_t Count() const { return effectResult->ActionResults ? effectResult->ActionResults->size() : 0; }
        const ActionResult& At(size_t i) const { return *effectResult->ActionResults->at(i); }
        HealthChange Health(size_t i) const { return std::get<HealthChange>(At(i).Result); }
    };

    // The state a replay must reproduce: every unit's numbers and buffs, and the generator's next draws.
    std::string Snapshot() {
        std::ostringstream out;
        auto unit = [&](const BattleUnit& u) {
            out << u.Guid << ':' << u.Health() << '/' << u.MaxHealth() << " m" << u.Mana() << " r" << u.WillRevive
                << ',' << u.WillReviveHp << " b";
            for (const auto& buff : u.BuffList) out << buff->Id << ',';
            out << '\n';
        };
        unit(*hero0);
        unit(*hero1);
        for (const auto& monster : monsters) unit(*monster);
        BattleRandom copy = Random();
        for (int i = 0; i < 3; ++i) out << copy.Next() << ' ';
        return out.str();
    }
};

}  // namespace skilltest
