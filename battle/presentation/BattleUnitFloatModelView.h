#pragma once
// The model view of the unit information float: the held unit's name, colour, stats with their changes, its
// skill with description and mana speeds, and the flags that pick the float's panels. It reads the unit's
// presentation mirror only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "ui/framework/ModelViewBase.h"

class BattleUnitModelViewObject;
class GdsSkill;
class Minion;

class BattleUnitFloatModelView : public ModelViewBase {
public:
    // The unit shown; a change of unit announces a data change.
    const std::shared_ptr<BattleUnitModelViewObject>& BattleUnit() const { return _battleUnit; }
    void SetBattleUnit(std::shared_ptr<BattleUnitModelViewObject> value) { SetValue(_battleUnit, std::move(value)); }

    int32_t CurrentHp = 0;
    int32_t MaxHp = 0;
    int32_t BaseHp = 0;
    int32_t BaseAttack = 0;
    int32_t ExtraAttack = 0;
    int32_t BaseDefence = 0;
    int32_t ExtraDefence = 0;
    // Whole per cents, each taken up to the next one by itself.
    int32_t BaseAccuracy = 0;
    int32_t ExtraAccuracy = 0;
    int32_t BaseDodge = 0;
    int32_t ExtraDodge = 0;
    std::string TargetName;
    ElementEnum Element = ElementEnum::None;
    // The monster's turn count as its bar shows it.
    int32_t LastTurns = 0;
    int32_t Star = 0;
    std::string SkillName;
    std::string SkillDesc;
    // Text keys "mana_speed_<number>".
    std::string BaseSkillSpeed;
    std::string ActualSkillSpeed;
    // The mana speed the unit's present full mana corresponds to.
    GdsEnumManaObtainSpeed ActualManaSpeed = GdsEnumManaObtainSpeed::Average;
    int32_t SkillLevel = 0;
    // The battle's own minion list of the unit; null without one.
    const std::vector<std::shared_ptr<::Minion>>* Minions = nullptr;

    bool IsHero() const;
    bool IsMonster() const;
    // The record type is BattleHero.
    bool ShowAttackDefenceHealth() const;
    bool HaveActiveSkill() const;
    bool HaveBuff() const;
    const ::GdsSkill* GdsSkill() const;
    // A hero record's mana speed; Average for any other record.
    GdsEnumManaObtainSpeed BaseManaSpeed() const;

    void UpdateInternalData() override;

    // The text key of a mana speed.
    static std::string ManaSpeedKey(GdsEnumManaObtainSpeed speed);

private:
    std::shared_ptr<BattleUnitModelViewObject> _battleUnit;
};
