/*
 * Turns a hero snapshot, its table record and the troop boosts into the base stats of a battle
 * unit. The constructor first copies the snapshot's levels, equipment and talents into the unit,
 * because the formulas read them from there, then computes health, the other stats, the troop
 * bonuses and the special-rule boost. The formulas are static and take a BattleUnit, so a unit of
 * another class built from a snapshot can share them; the Hero overrides pass themselves and their
 * own snapshot.
 */
#include "battle/model/units/Hero.h"
#include "battle/model/units/BattleMath.h"

#include <cmath>

#include "base/Conversions.h"
#include "base/Wrapping.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/fight/FightRuleConfig.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsManaSetting.h"
#include "gamedata/units/GdsTroop.h"
#include "net/records/HeroInfo.h"

namespace {

using BattleMath::CeilToLong;

// The troop boost plus the equipment boost per ten thousand, the latter in single precision.
double HeroFactor(const BattleUnit& unit, GdsEnumTroopAttr attr, int64_t equipmentBoost) {
    // The two boosts add up rather than compound: a troop boost of 0.5 and 2500 from equipment
    // give 1.5 + 0.25 = 1.75, not 1.5 * 1.25 = 1.875.
    const float equipment = static_cast<float>(equipmentBoost) / 10000.0f;
    return (unit.GetTroopAttributeBoost(attr) + 1.0) + static_cast<double>(equipment);
}

// A hero unit's fighter record is its hero record, which the unit keeps at hand rather than looking it up anew.
const GdsHero& HeroRecord(const BattleUnit& unit) {
    // The downcast is unchecked, so IsHero must hold only for units whose fighter record is a
    // GdsHero.
    if (unit.IsHero) return static_cast<const GdsHero&>(*unit.GdsAbstractFighter());
    return RequiredRecord(GdsManager::IdHeroDictionary, unit.Id);
}

}  // namespace

namespace Fight {

// The base class is initialised before the member, so BaseId is read while heroInfo still holds
// the snapshot; the body must use _heroInfo, as the parameter has been moved from.
Hero::Hero(std::shared_ptr<::HeroInfo> heroInfo, const ::TroopInfo* troop)
    : BattleUnit(heroInfo->BaseId, true, troop), _heroInfo(std::move(heroInfo)) {
    Guid = NewGuid();
    const ::HeroInfo& info = *_heroInfo;
    ManaSetting = &RequiredRecord(GdsManager::IdManaSettingDictionary, BindFighterRecord().ManaSetting);
    ApplyHeroInfo(*this, info, _skillLevel);
    CalculateBaseHealth();
    CalculateBaseStatsAfterHealth();
    ApplyTroopBonuses(*this);
    InitSpecialRuleRelatedData();
    Init();
}

const ::GdsHero* Hero::GdsHero() const { return &HeroRecord(*this); }

std::shared_ptr<NewAttackResult> Hero::DoAttack() { return SkillAttackWhenReady(); }

void Hero::InitSpecialRuleRelatedData() {
    SpecialRuleBoostValue = 1;
    const auto& rule = AbstractBattleCommand::FightData().SpecialRuleConfig;
    if (!rule) return;
    const auto attr = UnifiedAttr::Create(rule->SpecialRule);
    const ::GdsAbstractFighter& fighter = *GdsAbstractFighter();
    const int32_t elementValue = fighter.Element == rule->SpecialElement ? rule->SpecialElementValue : 1;
    const int32_t realmValue = fighter.Realm == rule->SpecialRealm ? rule->SpecialRealmValue : 1;
    // A side that does not match counts as 1: values of 2 and 3 give 6 when element and realm both
    // match, and 2 or 3 when one does. A product of 1 leaves the attributes unchanged.
    SpecialRuleBoostValue = base::WrapMul(elementValue, realmValue);
    if (SpecialRuleBoostValue <= 1 || !attr || !attr->AttrName) return;
    const std::string& name = *attr->AttrName;
    // Adds to what the attribute already holds, in ten-thousandths: a factor of 6 adds 60000, and
    // a second call would add it again.
    SetItem(name, base::WrapAdd(Item(name), static_cast<int64_t>(base::WrapMul(SpecialRuleBoostValue, 10000))));
}

void Hero::CalculateBaseHealth() {
    const int64_t health = BaseHealthOf(*this, *_heroInfo);
    // Current health is overwritten along with the base, whatever the unit had left.
    SetBaseHealth(health);
    SetHealth(health);
}
void Hero::CalculateBaseAttack() { ApplyBaseAttack(*this, *_heroInfo); }
void Hero::CalculateBaseDefence() { ApplyBaseDefence(*this, *_heroInfo); }
void Hero::CalculateBaseCritical() { ApplyBaseCritical(*this); }
void Hero::CalculateBaseDodge() { ApplyBaseDodge(*this); }
void Hero::CalculateBaseAccuracy() { ApplyBaseAccuracy(*this); }

int64_t Hero::BaseHealthOf(const BattleUnit& unit, const ::HeroInfo& info) {
    const double a = HeroRecord(unit).GetHealth(unit.AscensionLevel, unit.Level, info.GrowStar);
    const double factor = HeroFactor(unit, GdsEnumTroopAttr::Health, unit.EquipmentHealthBoost);
    // The flat bonuses are added after scaling and the sum is rounded up once: 1001 * 1.25 + 50 =
    // 1301.25 gives 1302.
    return CeilToLong(a * factor +
                      static_cast<double>(base::WrapAdd(unit.EquipmentHealthBonus, unit.TalentHealthBonus)));
}

void Hero::ApplyBaseAttack(BattleUnit& unit, const ::HeroInfo& info) {
    const double a = HeroRecord(unit).GetAttack(unit.AscensionLevel, unit.Level, info.GrowStar);
    const double factor = HeroFactor(unit, GdsEnumTroopAttr::Attack, unit.EquipmentAttackBoost);
    // Unlike health, attack also takes an element bonus; it joins the flat sum, so the factor does
    // not scale it.
    const int64_t bonus = base::WrapAdd(base::WrapAdd(unit.GetElementExtraBaseAttackBonus(), unit.EquipmentAttackBonus),
                                        unit.TalentAttackBonus);
    unit.SetBaseAttack(CeilToLong(a * factor + static_cast<double>(bonus)));
}

void Hero::ApplyBaseDefence(BattleUnit& unit, const ::HeroInfo& info) {
    const double a = HeroRecord(unit).GetDefence(unit.AscensionLevel, unit.Level, info.GrowStar);
    const double factor = HeroFactor(unit, GdsEnumTroopAttr::Defence, unit.EquipmentDefenceBoost);
    const int64_t bonus = base::WrapAdd(
        base::WrapAdd(unit.GetElementExtraBaseDefenceBonus(), unit.EquipmentDefenceBonus), unit.TalentDefenceBonus);
    unit.SetBaseDefence(CeilToLong(a * factor + static_cast<double>(bonus)));
}

void Hero::ApplyBaseCritical(BattleUnit& unit) {
    // No hero record enters here: a troop boost of 0.25 counts as 2500, and the equipment and
    // talent bonuses are already in that unit.
    const double value = unit.GetTroopAttributeBoost(GdsEnumTroopAttr::Critical) * 10000 +
                         static_cast<double>(unit.EquipmentCriticalBonus) +
                         static_cast<double>(unit.TalentCriticalBonus);
    unit.SetBaseCritical(CeilToLong(value));
}

void Hero::ApplyBaseDodge(BattleUnit& unit) {
    // Builds on the base dodge already stored, so each call adds the bonuses once more, whereas
    // the critical value is computed from scratch.
    unit.SetBaseDodge(base::WrapAdd(unit.BaseDodge(), base::WrapAdd(unit.EquipmentDodgeBonus, unit.TalentDodgeBonus)));
}

void Hero::ApplyBaseAccuracy(BattleUnit& unit) {
    unit.SetBaseAccuracy(base::WrapAdd(unit.BaseAccuracy(), unit.EquipmentAccuracyBonus));
}

void Hero::ApplyTroopBonuses(BattleUnit& unit) {
    unit.SetTroopHealBonus(CeilToLong(unit.GetTroopAttributeBoost(GdsEnumTroopAttr::HealBonus) * 10000));
    unit.SetTroopManaBonus(CeilToLong(unit.GetTroopAttributeBoost(GdsEnumTroopAttr::Manabonus) * 10000));
}

// The skill level goes out through a reference because BattleUnit offers only a getter for it, and
// the concrete class keeps the value.
void Hero::ApplyHeroInfo(BattleUnit& unit, const ::HeroInfo& info, int32_t& skillLevel) {
    skillLevel = info.SkillLevel;
    unit.Level = info.Level;
    unit.AscensionLevel = info.Ascend;
    unit.InitEquipmentData(info.EquipmentInfos ? &*info.EquipmentInfos : nullptr);
    unit.InitTalentData(info.Talent);
}

}  // namespace Fight
