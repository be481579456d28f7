/*
 * Copies a live battle unit into a mirror object and later applies buff changes to that copy. The
 * constructor reads stats, flags and buffs once; afterwards SetBuffChangeData overwrites the stats
 * and flags and reconciles the buff mirrors with the id list of the change. Flags and maximum mana
 * pass through setters that end in Raise, which announces the attribute's name and the unit's Guid
 * on one static event, while plain stats such as Attack are stored silently. Listeners therefore
 * learn only that something changed and have to read the value from the mirror.
 */
#include "battle/presentation/BattleUnitModelViewObject.h"

#include <algorithm>

#include "battle/model/commands/ItemInfo.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/BuffChangeData.h"
#include "battle/model/units/Enemy.h"
#include "battle/presentation/BattleBuffModelViewObject.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"

BattleUnitModelViewObject::AttrValueChange BattleUnitModelViewObject::AttrValueChangeEvent;

BattleUnitModelViewObject::BattleUnitModelViewObject(const BattleUnit& battleUnit) {
    // Must come before the setters below: they raise AttrValueChangeEvent with this Guid even
    // during construction, and SetIsWillRevive does so even when the flag is false.
    Guid = battleUnit.Guid;
    BaseId = battleUnit.Id;
    IsHero = battleUnit.IsHero;
    IsEnemy = battleUnit.IsEnemy();

    // The hero table for a hero, else the monster table; a missing id fails with the table's not-found error.
    GdsAbstractFighter = battleUnit.GdsAbstractFighter();
    GdsSkill = OptionalRecord(GdsManager::IdSkillDictionary, GdsAbstractFighter->ActiveSkill);

    SkillLevel = battleUnit.SkillLevel();
    BaseAttack = battleUnit.BaseAttack();
    Attack = battleUnit.Attack();
    BaseDefense = battleUnit.BaseDefence();
    Defense = battleUnit.Defence();
    BaseHealth = battleUnit.BaseHealth();
    MaxHealth = battleUnit.MaxHealth();
    Health = battleUnit.Health();
    Accuracy = battleUnit.Accuracy();
    BaseAccuracy = battleUnit.BaseAccuracy();
    Dodge = battleUnit.Dodge();
    // Taken from the design record, whereas MaxMana comes from the unit and can change with buffs.
    // IsManaFull needs both: with BaseMana 0, Mana 0 and MaxMana 0 the two amounts are equal, yet
    // the unit must not count as full.
    BaseMana = GdsAbstractFighter->MaxMana;
    SetMaxMana(static_cast<int32_t>(battleUnit.MaxMana()));
    BaseDodge = battleUnit.BaseDodge();
    Mana = battleUnit.Mana();
    SetIsSilence(battleUnit.IsSilence());
    Turns = battleUnit.Turn();

    BuffList.clear();
    SpecialRuleBoostValue = battleUnit.SpecialRuleBoostValue;
    SetIsTaunt(battleUnit.IsTaunt);
    SetIsInProtectedByTaunt(battleUnit.IsInProtectedByTaunt());
    SetIsGhost(battleUnit.IsGhost);
    SetPremierBuffs(&battleUnit.PremierBuffs);
    StageBuffs.clear();
    SetIsSelfExplosion(battleUnit.IsSelfExplosion);
    SetIsWillRevive(battleUnit.IsWillRevive());
    Talent = battleUnit.Talent;

    // Each buff gets its own mirror object, so SetBuffChangeData can erase and update entries
    // without touching the unit's list.
    for (const auto& buff : battleUnit.BuffList) BuffList.push_back(std::make_shared<BattleBuffModelViewObject>(*buff));
    for (const auto& buff : battleUnit.StageBuffList)
        StageBuffs.push_back(std::make_shared<BattleBuffModelViewObject>(*buff));

    // The cast decides here, not the IsEnemy flag. A hero skips the block and keeps the zero and
    // false defaults, including WeakPointIndex and Stunned, which are read from the base unit but
    // copied for enemies only.
    if (const auto* enemy = dynamic_cast<const Enemy*>(&battleUnit)) {
        EndX = enemy->EndX;
        Index = enemy->Index;
        StartX = enemy->StartX;
        Y = enemy->Y;
        Resource = enemy->Resource;
        OtherTreasureChest = enemy->OtherTreasureChest;
        WeakPointIndex = battleUnit.WeakPointIndex;
        Stunned = battleUnit.Stunned;
    }
}

BattleUnitModelViewObject::~BattleUnitModelViewObject() = default;

void BattleUnitModelViewObject::Raise(const char* attrName) const { AttrValueChangeEvent.Invoke(attrName, Guid); }

template <class T>
void BattleUnitModelViewObject::AssignChanged(T& field, T value, const char* attrName) {
    if (value == field) return;
    // Stored before the event is raised, because the event carries no value: a listener that reads
    // the getter in its handler must already find the new one.
    field = value;
    Raise(attrName);
}

void BattleUnitModelViewObject::SetIsSilence(bool value) { AssignChanged(_isSilence, value, "IsSilence"); }

void BattleUnitModelViewObject::SetMaxMana(int32_t value) { AssignChanged(_maxMana, value, "MaxMana"); }

void BattleUnitModelViewObject::SetIsTaunt(bool value) { AssignChanged(_isTaunt, value, "IsTaunt"); }

void BattleUnitModelViewObject::SetIsInProtectedByTaunt(bool value) {
    AssignChanged(_isInProtectedByTaunt, value, "IsInProtectedByTaunt");
}

void BattleUnitModelViewObject::SetIsSelfExplosion(bool value) {
    AssignChanged(_isSelfExplosion, value, "IsSelfExplosion");
}

void BattleUnitModelViewObject::SetIsGhost(bool value) { AssignChanged(_isGhost, value, "IsGhost"); }

void BattleUnitModelViewObject::SetIsWillRevive(bool value) {
    // Raised on every assignment: the views re-check the revive tint whenever a buff change reports it.
    _isWillRevive = value;
    Raise("IsWillRevive");
}

void BattleUnitModelViewObject::SetPremierBuffs(const PremierBuffList* value) {
    // Identity, not content: the mirror holds the unit's own list, whose content the views read when told.
    AssignChanged(_premierBuffs, value, "PremierBuff");
}

void BattleUnitModelViewObject::SetIsStopManaGeneration(bool value) {
    AssignChanged(isStopManaGeneration, value, "IsStopManaGeneration");
}

// The order matters to listeners. Attack, Defense, Accuracy and Dodge are stored before the first
// setter can raise an event, so a handler for MaxMana already reads the new stats. Health, Mana
// and Turns are not touched here.
void BattleUnitModelViewObject::SetBuffChangeData(const BuffChangeData& data) {
    Attack = data.Attack;
    Defense = data.Defence;
    Accuracy = data.Accuracy;
    Dodge = data.Dodge;
    SetMaxMana(data.MaxMana);

    Minions = data.Minions;

    SetIsTaunt(data.IsTaunt);
    SetIsInProtectedByTaunt(data.IsInProtectedByTaunt);
    SetIsGhost(data.IsGhost);
    SetIsSelfExplosion(data.IsSelfExplosion);
    SetIsWillRevive(data.IsWillRevive);
    WillReviveHp = data.WillReviveHp;

    const auto& ids = data.BuffIdList;
    // Runs from the back so that an erase shifts only entries already checked. With mirrors A, B,
    // C and ids A, C it keeps C, erases B, then keeps A, leaving A, C in their old order. The test
    // compares before it decrements, so an empty list never enters the body; an empty id list
    // removes every mirror.
    for (auto i = BuffList.size(); i-- > 0;)
        if (std::find(ids.begin(), ids.end(), BuffList[i]->BaseId) == ids.end())
            BuffList.erase(BuffList.begin() + static_cast<std::ptrdiff_t>(i));

    // A change without a unit gives 0. The value goes into mirrors that are updated in place; a
    // new mirror is handed the unit itself.
    const int32_t targetMaxHp = data.BattleUnit ? static_cast<int32_t>(data.BattleUnit->MaxHealth()) : 0;
    // The columns are parallel lists; a short one is a broken record and fails with the vector's range error.
    for (size_t i = 0; i < ids.size(); ++i) {
        // These columns are read before entry i is changed, so a short one throws with that mirror
        // untouched, although the stats, flags and entries before it have already been applied.
        const int32_t turn = data.BuffTurnsList.at(i);
        const int32_t level = data.BuffLevelList.at(i);
        const int32_t casterBaseAtk = data.BuffCasterBaseAtkList.at(i);
        const int32_t casterMaxHp = data.BuffCasterMaxHPList.at(i);
        const int32_t multiply = data.BuffMultiplyList.at(i);
        const auto& pawns = data.PawnNumDicList.at(i);
        const int64_t stackableValue = data.StackableValueList.at(i);
        // A mirror is identified by BaseId alone, and the search also covers mirrors appended
        // earlier in this loop.
        auto found =
            std::find_if(BuffList.begin(), BuffList.end(), [&](const auto& buff) { return buff->BaseId == ids[i]; });
        if (found != BuffList.end()) {
            BattleBuffModelViewObject& buff = **found;
            buff.Level = level;
            buff.LeftTurn = turn;
            // Cleared because this buff was already listed; a new mirror keeps what its
            // constructor sets.
            buff.NeedShowNewAni = false;
            buff.Multiply = multiply;
            buff.PawnNumDic = pawns;
            buff.CasterBaseAtk = casterBaseAtk;
            buff.StackableValue = stackableValue;
            buff.TargetMaxHP = targetMaxHp;
        } else {
            // The total turn count is read only here, so an updated mirror keeps the total it was
            // created with while its LeftTurn follows the change.
            BuffList.push_back(std::make_shared<BattleBuffModelViewObject>(ids[i], level, data.BuffTotalTurnsList.at(i),
                                                                           turn, casterBaseAtk, casterMaxHp, multiply,
                                                                           pawns, data.BattleUnit, stackableValue));
        }
    }

    // These three come after the buff loop, so a listener reacting to them finds BuffList already
    // reconciled.
    SetIsSilence(data.IsSilence);
    SetIsStopManaGeneration(data.IsStopManaGeneration);
    SetPremierBuffs(data.PremierBuffs);
}

bool BattleUnitModelViewObject::CanUseItemToTarget(int32_t itemPos, const BattleUnitModelViewObject* battleUnit) {
    if (!battleUnit) return false;
    // Built from the mirror's values, so the answer follows the health and mana shown so far
    // rather than the live unit's.
    return ItemInfo::CanUseItemToTarget(
        itemPos, ItemTarget{battleUnit->Health, battleUnit->BaseHealth, battleUnit->IsManaFull(), battleUnit->IsEnemy});
}

// The event is static and outlives each mirror, so destroying mirrors does not clear it.
void BattleUnitModelViewObject::ResetStaticFields() { AttrValueChangeEvent.Clear(); }
