/*
 * Turns the presentation mirror of one battle unit into the ready values that the unit float
 * shows. UpdateInternalData fills the public fields in one pass, while the small queries read the
 * held unit directly and answer false, null or Average when there is none. Hero-only values go
 * through HeroRecord, which gives null for other kinds of record. The full-mana table of the
 * battle settings decides which speed the unit's present mana amounts to.
 */
#include "battle/presentation/BattleUnitFloatModelView.h"

#include <limits>

#include "base/CompositeFormat.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "foundation/I18N.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsHero.h"
#include "ui/cards/HeroUtil.h"

namespace {

// A ratio per ten thousand as whole per cents, taken up to the next one.
int32_t CeilPercent(int64_t value) {
    // Integer division cuts toward zero, which for negatives is already upward, so only positive
    // values with a remainder are raised: 250 gives 3, 200 gives 2, -250 gives -2. Base and change
    // are rounded apart, so their sum can exceed the rounded total: 1010 and 80 give 11 and 1,
    // while 1090 gives 11.
    int64_t whole = value / 100;
    if (value % 100 != 0 && value > 0) ++whole;
    return static_cast<int32_t>(whole);
}

// A null record also gives null, so callers need to test just the result.
const GdsHero* HeroRecord(const BattleUnitModelViewObject& unit) {
    return dynamic_cast<const GdsHero*>(unit.GdsAbstractFighter);
}

}  // namespace

bool BattleUnitFloatModelView::IsHero() const { return _battleUnit && _battleUnit->IsHero; }
// This is not the negation of IsHero: without a unit both are false.
bool BattleUnitFloatModelView::IsMonster() const { return _battleUnit && !_battleUnit->IsHero; }

bool BattleUnitFloatModelView::ShowAttackDefenceHealth() const {
    return _battleUnit && _battleUnit->GdsAbstractFighter &&
           _battleUnit->GdsAbstractFighter->Type == GdsEnumMonsterType::BattleHero;
}

bool BattleUnitFloatModelView::HaveActiveSkill() const {
    return _battleUnit && _battleUnit->GdsAbstractFighter && !_battleUnit->GdsAbstractFighter->ActiveSkill.empty();
}

bool BattleUnitFloatModelView::HaveBuff() const { return _battleUnit && !_battleUnit->BuffList.empty(); }

const GdsSkill* BattleUnitFloatModelView::GdsSkill() const { return _battleUnit ? _battleUnit->GdsSkill : nullptr; }

GdsEnumManaObtainSpeed BattleUnitFloatModelView::BaseManaSpeed() const {
    const GdsHero* hero = _battleUnit ? HeroRecord(*_battleUnit) : nullptr;
    return hero ? hero->GdsEnumManaObtainSpeed : GdsEnumManaObtainSpeed::Average;
}

// Number 2 gives "mana_speed_2", so the enum's numbers are tied to the text keys and cannot be
// changed alone.
std::string BattleUnitFloatModelView::ManaSpeedKey(GdsEnumManaObtainSpeed speed) {
    return base::Format("mana_speed_{0}", static_cast<int32_t>(speed));
}

void BattleUnitFloatModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    const BattleUnitModelViewObject* unit = _battleUnit.get();
    // Without a unit the fields keep their last values; the float's Refresh returns early in the
    // same case and does not draw them.
    if (!unit) return;
    const GdsAbstractFighter* record = unit->GdsAbstractFighter;
    CurrentHp = static_cast<int32_t>(unit->Health);
    MaxHp = static_cast<int32_t>(unit->MaxHealth);
    BaseHp = static_cast<int32_t>(unit->BaseHealth);
    BaseAttack = static_cast<int32_t>(unit->BaseAttack);
    // The extra values are differences from the base and turn negative when a stat is lowered; the
    // float picks the colour by that sign.
    ExtraAttack = static_cast<int32_t>(unit->Attack - unit->BaseAttack);
    BaseDefence = static_cast<int32_t>(unit->BaseDefense);
    ExtraDefence = static_cast<int32_t>(unit->Defense - unit->BaseDefense);
    BaseAccuracy = CeilPercent(unit->BaseAccuracy);
    ExtraAccuracy = CeilPercent(unit->Accuracy - unit->BaseAccuracy);
    BaseDodge = CeilPercent(unit->BaseDodge);
    ExtraDodge = CeilPercent(unit->Dodge - unit->BaseDodge);
    TargetName = record ? I18N::GetString(record->DisplayName) : std::string();
    Element = record ? record->Element : ElementEnum::None;
    LastTurns = unit->Turns + 1;
    Star = 0;
    Minions = unit->Minions;
    const GdsHero* hero = HeroRecord(*unit);
    if (unit->IsHero && hero) BaseSkillSpeed = ManaSpeedKey(hero->GdsEnumManaObtainSpeed);
    if (!HaveActiveSkill()) return;

    ActualManaSpeed = GdsEnumManaObtainSpeed::Average;
    if (hero) {
        const GdsSetting* setting = GdsManager::GdsSetting();
        const BattleSetting* battle = setting ? setting->BattleSetting.get() : nullptr;
        if (battle) {
            // The search looks for the smallest full mana that is not below the unit's. With table
            // values 80, 100 and 120 and a unit at 90, 80 is skipped and 100 wins. A unit above
            // all of them keeps Average.
            int32_t best = std::numeric_limits<int32_t>::max();
            bool found = false;
            for (const auto& [speed, fullMana] : battle->HeroMaxMana) {
                if (fullMana < unit->MaxMana()) continue;
                if (!found || fullMana < best) {
                    best = fullMana;
                    ActualManaSpeed = speed;
                    found = true;
                }
            }
        }
        ActualSkillSpeed = ManaSpeedKey(ActualManaSpeed);
    }
    SkillLevel = unit->SkillLevel;
    if (const ::GdsSkill* skill = unit->GdsSkill) {
        SkillName = I18N::GetString(skill->DisplayName);
        SkillDesc = HeroUtil::GetSkillDescription(*skill, SkillLevel, static_cast<int32_t>(unit->BaseAttack),
                                                  static_cast<int32_t>(unit->MaxHealth));
    } else {
        // A record naming a skill the skill table lacks: nothing to describe.
        SkillName.clear();
        SkillDesc.clear();
    }
}
