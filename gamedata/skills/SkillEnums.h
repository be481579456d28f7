/*
 * Gives typed names to the numbers that stored skill records carry, and maps effect kinds and
 * trigger events to text through EnumNames. Readers such as SkillJson::EnumOf cast a stored number
 * straight to the enumeration, so giving a member another number changes the meaning of existing
 * data. The cast checks no range, so code that switches on a value must expect numbers with no
 * member. Zero is a member of every enumeration here, so a value-initialized field already holds a
 * named value.
 */
#pragma once
// Enumerations of the skill, skill effect, condition and buff records.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "base/EnumNames.h"

// Which units an effect goes to.
enum class SkillEffectObject : int32_t {
    // The numbers follow no grouping by side or reach (the two random picks are 11 and 17), so
    // test for members by name and not by range.
    None = 0,
    Target = 1,
    TargetNearBy = 2,
    Caster = 3,
    CasterAndNearBy = 4,
    OpponentAll = 5,
    SelvesAll = 6,
    All = 7,
    Board = 8,
    SelfTarget = 9,
    GroupAttack = 10,
    EnemyRandomOne = 11,
    MinionOwner = 12,
    DerivedTargets = 13,
    SelvesAllExceptSelf = 14,
    TargetAndLinks = 15,
    VelkorExtra = 16,
    AllyRandomOne = 17,
    EdgeAttack = 18,
    SelfTargetAndNearby = 19,
    CurrentRoundNormalAttackTargets = 20,
};

// The filter on candidate targets.
enum class TargetCondition : int32_t {
    // There is no None member: a value-initialized filter means Alive.
    Alive = 0,
    Dead = 1,
    HpNotFull = 2,
    ManaNotFull = 3,
    SameColorWithCaster = 4,
    StrongColorAgainstCaster = 5,
};

// The kind number of an effect data record, as JSON rows carry it; it selects the run-time effect.
enum class SkillEffectItemType : int32_t {
    // These are the Type numbers found in element 0 of a JSON effect row, not the union keys of
    // the binary form. HealHp is 3 here, but its union key is 4.
    None = 0,
    // The unique key of this kind also holds the operator and the attribute, as in "1-0-b-attack",
    // so changes to different attributes get different keys.
    ChangeUnifiedAttr = 1,
    AbsorbHp = 2,
    HealHp = 3,
    NormalAttack = 4,
    // The effect data factory returns null for this number instead of throwing, so a caller must
    // check the result.
    SkillAttack = 5,
    ReflectAttack = 6,
    CounterAttack = 7,
    ShareAttack = 8,
    Summon = 9,
    // JSON rows of this kind are refused with NotImplementedException, as are those of kinds 13,
    // 17, 19 and 21.
    DodgeSkillEffectItem = 10,
    ResetBoard = 11,
    // The unique key adds the first parameter to the number: a row starting with 0 gives "12-0".
    ClearBuff = 12,
    StealBuff = 13,
    StealManaChange = 14,
    StealHpChange = 15,
    ClearMinions = 16,
    ChangeBattleUnit = 17,
    ResistSkillEffectItem = 18,
    ResetBuffCountDown = 19,
    Ghost = 20,
    ChangeBuffCountdownMax = 21,
    // This number also opens the buff keys in resist and reflect sets, such as "22-1-dot_bleed",
    // so those texts depend on it.
    AddBuff = 22,
    Revive = 23,
    ChangeManaDelta = 24,
    ChangeHpDelta = 25,
    NormalAttackAbsorbHp = 26,
    ReflectSkillEffectItem = 27,
    CheckoutBuff = 28,
    SkillAttackAbsorbHp = 29,
    // The unique key of this kind is the word "Change", not "30".
    Change = 30,
    Taunt = 31,
    ChangeMaxHealthLimit = 32,
    AbsorbMana = 33,
    ChangePawnStatus = 34,
    WillRevive = 35,
    Jinx = 36,
    TriggerTalent = 37,
    Pierce = 38,
    // A kind added after this one also needs an entry in EnumNames below and a larger array size
    // there.
    Wound = 39,
};

// For an attribute change this is the first parameter, and its number goes into the unique key: 1
// is read as Minus and gives "1-1-b-attack".
enum class SkillEffectOperator : int32_t { Add = 0, Minus = 1, ChangeTo = 2, Steal = 3 };

// Zero means Helpful, so a value-initialized field can't be told from one set to Helpful.
enum class BuffDispelType : int32_t { Helpful = 0, Harmful = 1 };

// Decides the unit list a buff goes to and whether its turns count down.
enum class BuffTypeEnum : int32_t {
    NormalBuff = 0,
    BattleBuff = 1,
    InfiniteBuff = 2,
    EquipmentBuff = 3,
    TalentBuff = 4
};

// The talent kind shown when a talent effect fires.
enum class GdsTalentSkillType : int32_t {
    // Numbered apart from SkillEffectItemType: Jinx is 0 here and 36 there, Pierce 2 and 38.
    // Convert between the two by member, never by cast.
    Jinx = 0,
    Delay = 1,
    Pierce = 2,
    Wound = 3,
    Protect = 4,
    Companion = 5,
    Resist = 6,
    ManaSheild = 7,
};

// The kind number of a skill condition, as JSON rows carry it.
enum class SkillCheckCondition : int32_t {
    // Element 0 of a JSON condition row. The union key of the binary form is a separate number:
    // TriggerEvent is 6 here, but its union key is 5.
    TargetElement = 0,
    SpecificSkillEffect = 1,
    AlliesCount = 2,
    Random = 3,
    AttackType = 4,
    Expression = 5,
    TriggerEvent = 6,
    CasterElement = 7,
    HeroCheck = 8,
    CheckTargetBuff = 9,
    // Takes a list of events where TriggerEvent takes a single one: the parameters are [[3, 4]]
    // here and [7] there.
    MultipulTriggerEvent = 10,
    CheckNoTargetBuff = 11,
};

// The unit events an effect of a buff listens to; their member names form the trigger variable names.
enum class TriggerSkillEvent : int32_t {
    ManaPlus = 0,
    ManaFull = 1,
    HpPlus = 2,
    RoundOver = 3,
    RoundStart = 4,
    ApplySkillEffect = 5,
    ManaMinus = 6,
    HpMinus = 7,
    StartNormalAttack = 8,
    StartSkillAttack = 9,
    BeforeRoundOver = 10,
    Dead = 11,
    BuffChange = 12,
    BeforeCalculateAtk = 13,
    TalentTriggerAfterMove = 14,
    TalentTriggerBeforeMove = 15,
    DealtDamageToTarget = 16,
    ActiveAttackMiss = 17,
};

// Plain values, not bits: NormalAttack is 0, so combining it with SkillAttack by a bitwise or
// gives 1, not All.
enum class HitType : int32_t { NormalAttack = 0, SkillAttack = 1, All = 2 };

// Presentation settings of a skill template.
enum class GdsEnumSkillTemplateAlignment : int32_t {
    // A default-built GdsSkillTemplate starts with this alignment, since zero is a real placement
    // and not an unset mark.
    CasterCenter = 0,
    TargetCenter = 1,
    ScreenCenter = 2,
    CasterTop = 3,
    CasterBottom = 4,
    TargetTop = 5,
    TargetBottom = 6,
    EnemiesCenter = 7,
    HeroesCenter = 8,
};
enum class GdsEnumSkillReservation : int32_t { All = 0, Enemy = 1, Hero = 2 };
enum class GdsEnumSkillStretchType : int32_t {
    None = 0,
    ToT = 1,
    ToC = 2,
    ToTargetTop = 3,
    ToTargetCenter = 4,
    ToTargetBottom = 5,
};
// None is zero, so a default-built template asks for no cloning.
enum class GdsEnumSkillCloneType : int32_t { None = 0, Multiply = 1, SequenceMultiply = 2, PawnMultiply = 3 };

// Whose units a described effect reaches (description records only).
enum class GdsEnumOwnerType : int32_t { None = 0, Self = 1, Opponent = 2, Both = 3, Board = 4 };

// The factory's refusal text shows such a name for a listed number, as in
// type=DodgeSkillEffectItem for 10, and the bare number for one past the list, as in type=40.
template <>
struct EnumNames<SkillEffectItemType> {
    using E = SkillEffectItemType;
    // Entries stand in number order, so the index equals the value: Items[22] is AddBuff. The size
    // must match the entries: too many don't compile, but too few do and leave pairs of None with
    // an empty name at the end.
    static constexpr std::array<std::pair<E, std::string_view>, 40> Items{{
        {E::None, "None"},
        {E::ChangeUnifiedAttr, "ChangeUnifiedAttr"},
        {E::AbsorbHp, "AbsorbHp"},
        {E::HealHp, "HealHp"},
        {E::NormalAttack, "NormalAttack"},
        {E::SkillAttack, "SkillAttack"},
        {E::ReflectAttack, "ReflectAttack"},
        {E::CounterAttack, "CounterAttack"},
        {E::ShareAttack, "ShareAttack"},
        {E::Summon, "Summon"},
        {E::DodgeSkillEffectItem, "DodgeSkillEffectItem"},
        {E::ResetBoard, "ResetBoard"},
        {E::ClearBuff, "ClearBuff"},
        {E::StealBuff, "StealBuff"},
        {E::StealManaChange, "StealManaChange"},
        {E::StealHpChange, "StealHpChange"},
        {E::ClearMinions, "ClearMinions"},
        {E::ChangeBattleUnit, "ChangeBattleUnit"},
        {E::ResistSkillEffectItem, "ResistSkillEffectItem"},
        {E::ResetBuffCountDown, "ResetBuffCountDown"},
        {E::Ghost, "Ghost"},
        {E::ChangeBuffCountdownMax, "ChangeBuffCountdownMax"},
        {E::AddBuff, "AddBuff"},
        {E::Revive, "Revive"},
        {E::ChangeManaDelta, "ChangeManaDelta"},
        {E::ChangeHpDelta, "ChangeHpDelta"},
        {E::NormalAttackAbsorbHp, "NormalAttackAbsorbHp"},
        {E::ReflectSkillEffectItem, "ReflectSkillEffectItem"},
        {E::CheckoutBuff, "CheckoutBuff"},
        {E::SkillAttackAbsorbHp, "SkillAttackAbsorbHp"},
        {E::Change, "Change"},
        {E::Taunt, "Taunt"},
        {E::ChangeMaxHealthLimit, "ChangeMaxHealthLimit"},
        {E::AbsorbMana, "AbsorbMana"},
        {E::ChangePawnStatus, "ChangePawnStatus"},
        {E::WillRevive, "WillRevive"},
        {E::Jinx, "Jinx"},
        {E::TriggerTalent, "TriggerTalent"},
        {E::Pierce, "Pierce"},
        {E::Wound, "Wound"},
    }};
};

// Each text must match the spelling of its member, because the member names become part of trigger
// variable names.
template <>
struct EnumNames<TriggerSkillEvent> {
    using E = TriggerSkillEvent;
    // Eighteen entries cover the values 0 to 17. If the size is raised without adding an entry,
    // the spare pair becomes ManaPlus with an empty name.
    static constexpr std::array<std::pair<E, std::string_view>, 18> Items{{
        {E::ManaPlus, "ManaPlus"},
        {E::ManaFull, "ManaFull"},
        {E::HpPlus, "HpPlus"},
        {E::RoundOver, "RoundOver"},
        {E::RoundStart, "RoundStart"},
        {E::ApplySkillEffect, "ApplySkillEffect"},
        {E::ManaMinus, "ManaMinus"},
        {E::HpMinus, "HpMinus"},
        {E::StartNormalAttack, "StartNormalAttack"},
        {E::StartSkillAttack, "StartSkillAttack"},
        {E::BeforeRoundOver, "BeforeRoundOver"},
        {E::Dead, "Dead"},
        {E::BuffChange, "BuffChange"},
        {E::BeforeCalculateAtk, "BeforeCalculateAtk"},
        {E::TalentTriggerAfterMove, "TalentTriggerAfterMove"},
        {E::TalentTriggerBeforeMove, "TalentTriggerBeforeMove"},
        {E::DealtDamageToTarget, "DealtDamageToTarget"},
        {E::ActiveAttackMiss, "ActiveAttackMiss"},
    }};
};
