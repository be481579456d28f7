#pragma once
// The presentation's mirror of one battle unit, hero or enemy. The battle model computes a whole turn at once
// while the views play it back event by event, so every view that shows a unit reads this mirror, never the
// live unit: it is copied from the unit once, when the unit's model view first receives it, and afterwards
// changed only by the views as the presentation events reach them (health by the hit events, mana and turns by
// the bars, buff-borne values through SetBuffChangeData).
//
// One mirror belongs to the model view that made it; bars, floats and minion views share it (it is never
// copied). The premier-buff and minion lists are the battle's own lists, held as non-owning handles that stay
// valid while that battle lives.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"

class BattleBuff;
class BattleBuffModelViewObject;
class BattleUnit;
class BuffChangeData;
class GdsAbstractFighter;
class GdsSkill;
class Minion;

class BattleUnitModelViewObject {
public:
    // attrName is the changed property's name ("MaxMana", "IsSilence", "PremierBuff", ...), guid the unit's.
    using AttrValueChange = Event<const std::string&, const std::string&>;
    using BuffMirrorList = std::vector<std::shared_ptr<BattleBuffModelViewObject>>;
    using PremierBuffList = std::vector<std::shared_ptr<BattleBuff>>;
    using MinionList = std::vector<std::shared_ptr<::Minion>>;

    // Copies the unit: its design records (the hero table for a hero, else the monster table, which must hold
    // the unit's id), stats, flags and buffs, and for an enemy its layout, loot, weak point and stun.
    explicit BattleUnitModelViewObject(const BattleUnit& battleUnit);
    BattleUnitModelViewObject(const BattleUnitModelViewObject&) = delete;
    BattleUnitModelViewObject& operator=(const BattleUnitModelViewObject&) = delete;
    ~BattleUnitModelViewObject();

    // One event for all mirrors, raised by the flag setters after they store a new value; a listener compares
    // the guid with the mirror it shows. IsWillRevive raises on every assignment, PremierBuffs when another list
    // object is assigned, the other flags when the value changes.
    static AttrValueChange AttrValueChangeEvent;

    // The unit's battle-wide id, by which every view event names it.
    std::string Guid;
    bool IsSilence() const { return _isSilence; }
    void SetIsSilence(bool value);
    // The GdsHero of a hero, the GdsMonster of an enemy.
    const ::GdsAbstractFighter* GdsAbstractFighter = nullptr;
    // The fighter's active skill; null when the skill table lacks it.
    const ::GdsSkill* GdsSkill = nullptr;
    int32_t SkillLevel = 0;
    int64_t BaseAttack = 0;
    int64_t Attack = 0;
    int64_t BaseDefense = 0;
    int64_t Defense = 0;
    int64_t BaseHealth = 0;
    int64_t MaxHealth = 0;
    // Health as the presentation has shown it so far.
    int64_t Health = 0;
    // Per ten thousand.
    int64_t Accuracy = 0;
    int64_t BaseAccuracy = 0;
    int64_t Dodge = 0;
    int64_t BaseDodge = 0;
    int64_t Mana = 0;
    std::string Talent;
    int32_t MaxMana() const { return _maxMana; }
    void SetMaxMana(int32_t value);
    // The record's MaxMana; 0 for a unit without mana.
    int32_t BaseMana = 0;
    bool IsHero = false;
    bool IsEnemy = false;
    // An enemy's first layout cell and row on the monster stage; 0 for a hero.
    int32_t StartX = 0;
    int32_t Y = 0;
    // An enemy's last layout cell; 0 for a hero.
    int32_t EndX = 0;
    bool IsTaunt() const { return _isTaunt; }
    void SetIsTaunt(bool value);
    bool IsInProtectedByTaunt() const { return _isInProtectedByTaunt; }
    void SetIsInProtectedByTaunt(bool value);
    bool IsSelfExplosion() const { return _isSelfExplosion; }
    void SetIsSelfExplosion(bool value);
    bool IsGhost() const { return _isGhost; }
    void SetIsGhost(bool value);
    // Dead and holding a revive charge.
    bool IsWillRevive() const { return _isWillRevive; }
    void SetIsWillRevive(bool value);
    // Health the unit comes back with; set by the first buff change.
    int32_t WillReviveHp = 0;
    // The unit's own premier-buff list (non-owning, valid while the battle lives); null never set.
    const PremierBuffList* PremierBuffs() const { return _premierBuffs; }
    void SetPremierBuffs(const PremierBuffList* value);
    // Mirrors of the stage buffs on the unit when the mirror was made; never refreshed.
    BuffMirrorList StageBuffs;
    bool IsStopManaGeneration() const { return isStopManaGeneration; }
    void SetIsStopManaGeneration(bool value);
    // Turns left before an enemy attacks.
    int32_t Turns = 0;
    // An enemy's index in its wave (the target index of hero skills and items); 0 for a hero.
    int32_t Index = 0;
    // Loot an enemy drops when it dies.
    int32_t Resource = 0;
    int32_t OtherTreasureChest = 0;
    // Board index (column + 7 * row) of a titan's weak point.
    int32_t WeakPointIndex = 0;
    bool Stunned = false;
    // Mirrors of the ordinary buffs: survivors of a buff change keep their place, new buffs follow.
    BuffMirrorList BuffList;
    // The unit's own minion list (non-owning, valid while the battle lives); null until the first buff change
    // or minion event.
    const MinionList* Minions = nullptr;
    // Multiplier of the stage's special rule for this unit.
    int32_t SpecialRuleBoostValue = 0;
    // The unit's design id.
    std::string BaseId;

    // False for a unit without mana (BaseMana 0), else whether the bar is full.
    bool IsManaFull() const { return BaseMana != 0 && Mana == MaxMana(); }

    // Applies a buff change of the unit: stats, flags, minions, and the buff mirrors (stale ones removed, the
    // others updated in place, new ones appended in the order of the change's id list).
    void SetBuffChangeData(const BuffChangeData& buffChangeData);

    // Whether the battle item in slot itemPos may be used on the unit shown by the mirror (the monster views'
    // item circle). The battle model's rule over the mirror's values: false for a null mirror or an unknown slot;
    // a MinionOwner effect decides nothing, as in the model.
    static bool CanUseItemToTarget(int32_t itemPos, const BattleUnitModelViewObject* battleUnit);

    static void ResetStaticFields();

private:
    void Raise(const char* attrName) const;
    // Stores a changed value and raises attrName; an equal value changes and raises nothing.
    template <class T>
    void AssignChanged(T& field, T value, const char* attrName);

    bool _isSilence = false;
    int32_t _maxMana = 0;
    bool _isTaunt = false;
    bool _isInProtectedByTaunt = false;
    bool _isSelfExplosion = false;
    bool _isGhost = false;
    bool _isWillRevive = false;
    const PremierBuffList* _premierBuffs = nullptr;
    bool isStopManaGeneration = false;
};
