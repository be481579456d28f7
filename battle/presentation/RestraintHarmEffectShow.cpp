// The word kind and the sound of a hit outcome.

#include "base/Exceptions.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/HeroView.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/RestraintHarmEffect.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "startup/boot/StartupHooks.h"

BattleUnitModelViewObject* RestraintHarmEffect::GetBattleUnitMVO(const std::string& guid) {
    if (HeroView* hero = HeroView::GetHeroView(guid)) return hero->GetBattleUnitMVO();
    const MonsterView* view = MonsterView::GetMonsterView(guid);
    return view ? view->GetBattleUnitMVO() : nullptr;
}

RestraintHarmEffect::TextEnum RestraintHarmEffect::GetTextEnum(const BattleUnitModelViewObject& unit,
                                                               ElementEnum elementEnum,
                                                               AttackResultEnum attackResultEnum) {
    switch (attackResultEnum) {
        case AttackResultEnum::Miss:
            return TextEnum::Miss;
        case AttackResultEnum::Dodged:
            return TextEnum::Dodge;
        case AttackResultEnum::Resist:
            return TextEnum::Resist;
        case AttackResultEnum::Critical:
            return TextEnum::Critical;
        case AttackResultEnum::WeakPoint:
            return TextEnum::WeakPoint;
        case AttackResultEnum::Reflect:
            return TextEnum::Reflect;
        case AttackResultEnum::Taunt:
            return TextEnum::Taunt;
        case AttackResultEnum::ProtectedByTaunt:
            return TextEnum::ProtectedByTaunt;
        case AttackResultEnum::ChangeMaxHpLimit:
            return TextEnum::ChangeMaxHpLimit;
        case AttackResultEnum::Ghost:
            return TextEnum::Ghost;
        case AttackResultEnum::Pierce:
            return TextEnum::Pierce;
        default:
            break;
    }
    // Hit, HealthChange, Heal, HealthExceedBaseHealth: the restraint of the hit's colour on the unit's.
    if (elementEnum == ElementEnum::None) return TextEnum::Null;
    const ElementEnum target = unit.GdsAbstractFighter ? unit.GdsAbstractFighter->Element : ElementEnum::None;
    if (!unit.IsHero) {
        // A colour none of the fight's heroes has misses every enemy.
        bool held = false;
        for (const auto& hero : AbstractBattleCommand::FightData().Heroes)
            if (hero && hero->Element() == elementEnum) held = true;
        if (!held) return TextEnum::HeroMiss;
    }
    switch (Attacker::GetRestraint(elementEnum, target)) {
        case AttackRestraintEnum::Strong:
            return TextEnum::Strong;
        case AttackRestraintEnum::Weak:
            return TextEnum::Weak;
        default:
            return TextEnum::Null;
    }
}

void RestraintHarmEffect::PlaySound(AttackEnum attackEnum, TextEnum textEnum, int32_t harm) {
    if (attackEnum != AttackEnum::Pawn && attackEnum != AttackEnum::MonsterAttack) return;
    if (textEnum == TextEnum::Null && harm >= 0) return;
    if (attackEnum == AttackEnum::Pawn) {
        StartupHooks::PlayBaseSound("CommonAttack");
        return;
    }
    switch (textEnum) {
        case TextEnum::Strong:
            StartupHooks::PlayBaseSound("EnemyAttackThump");
            break;
        case TextEnum::Critical:
        case TextEnum::WeakPoint:
        case TextEnum::Pierce:
            StartupHooks::PlayBaseSound("EnemyAttackGrunt");
            break;
        default:
            StartupHooks::PlayBaseSound("EnemyAttackNormal");
            break;
    }
}

void RestraintHarmEffect::ShowHarm(const std::string& guid, ElementEnum elementEnum, int32_t harm,
                                   AttackEnum attackEnum, AttackResultEnum attackResultEnum,
                                   const std::optional<std::string>& /*buffIconPath*/) {
    const BattleUnitModelViewObject* unit = GetBattleUnitMVO(guid);
    if (!unit) return;
    if (static_cast<int32_t>(attackResultEnum) > static_cast<int32_t>(AttackResultEnum::Pierce))
        throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.",
                                          "attackResultEnum");
    PlaySound(attackEnum, GetTextEnum(*unit, elementEnum, attackResultEnum), harm);
}
