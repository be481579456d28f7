#pragma once
// One visible change of one unit (health, mana, buffs, turns, minions, a board refresh ...) as the battle
// model reports it to the presentation, numbered by a battle-wide sequence so the presentation can order and
// match the results. The model only writes results; it never reads them back for its rules.

#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "gamedata/skills/SkillEnums.h"
#include "gamedata/store/GdsSharedEnums.h"

class BattleUnit;
class BuffChangeData;
class GdsBattleBuff;
class Minion;

enum class ActionResultType : int32_t {
    Mana = 0,
    Health = 1,
    Buff = 2,
    Turns = 3,
    BoardRefresh = 4,
    WeakPointRefresh = 5,
    StunnedRefresh = 6,
    AddMinion = 7,
    RemoveMinion = 8,
    RefreshMinionHp = 9,
    LordSkillRefresh = 10,
    Revive = 11,
    Taunt = 12,
    ProtectedByTaunt = 13,
    ChangeMaxHpLimit = 14,
    Ghost = 15,
    Resist = 16,
    None = 17,
    RefreshPawnState = 18,
    BuffChangeHealth = 19,
    TriggerTalent = 20,
};

enum class AttackResultEnum : int32_t {
    Hit = 0,
    Miss = 1,
    Dodged = 2,
    HealthChange = 3,
    Resist = 4,
    Critical = 5,
    WeakPoint = 6,
    Reflect = 7,
    Taunt = 8,
    Heal = 9,
    ProtectedByTaunt = 10,
    ChangeMaxHpLimit = 11,
    Ghost = 12,
    HealthExceedBaseHealth = 13,
    Pierce = 14,
};

// A health change caused by a buff: the health tuple's values plus the buff's record.
class ActionResultParam {
public:
    ActionResultParam() = default;

    ::AttackResultEnum AttackResultEnum = ::AttackResultEnum::Hit;
    int32_t OldValue = 0;
    int32_t CurrentValue = 0;
    int32_t ChangeValue = 0;
    ::ElementEnum ElementEnum = ::ElementEnum::None;
    const ::GdsBattleBuff* GdsBattleBuff = nullptr;
};

// Mana before, mana after, and whether a pawn attack gave double mana for lack of targets.
using ManaChange = std::tuple<int32_t, int32_t, bool>;
// Kind of hit, health before, health after, change, colour of the attack (Health, Revive and None results).
using HealthChange = std::tuple<AttackResultEnum, int32_t, int32_t, int32_t, ElementEnum>;

// The payload of a result; which alternative a kind carries:
//   Mana: ManaChange; Health, Revive, None: HealthChange; Buff: BuffChangeData (null for the ghost effect);
//   Turns, WeakPointRefresh: int32_t; StunnedRefresh: bool; AddMinion, RemoveMinion: Minion;
//   LordSkillRefresh (lord skills' turns), RefreshPawnState (board positions): list of int32_t;
//   ChangeMaxHpLimit: int64_t; Resist: AttackResultEnum; BuffChangeHealth: ActionResultParam;
//   TriggerTalent: GdsTalentSkillType; the other kinds none.
using ActionResultPayload = std::variant<std::monostate, ManaChange, HealthChange, std::shared_ptr<BuffChangeData>,
                                         int32_t, bool, std::shared_ptr<Minion>, std::vector<int32_t>, int64_t,
                                         AttackResultEnum, std::shared_ptr<ActionResultParam>, GdsTalentSkillType>;

class ActionResult {
public:
    // A result of no unit (board and lord-skill results).
    ActionResult(std::nullptr_t, ActionResultPayload result, ::ActionResultType actionResultType, bool isShowHpNumber)
        : ActionResult(std::shared_ptr<BattleUnit>(), std::move(result), actionResultType, isShowHpNumber, false) {}

    // A result of a unit; for Health and BuffChangeHealth results, checkIfDead records whether the unit's
    // health is below 1 now. Unit is BattleUnit or a kind of it.
    template <typename Unit>
    ActionResult(const std::shared_ptr<Unit>& actionBattleUnit, ActionResultPayload result,
                 ::ActionResultType actionResultType, bool isShowHpNumber)
        : ActionResult(
              actionBattleUnit, std::move(result), actionResultType, isShowHpNumber,
              IsDeathCheckedKind(actionResultType) && actionBattleUnit != nullptr && actionBattleUnit->Health() < 1) {}

    // The index the next result will take.
    static int32_t Sequence() { return sequence; }
    // Restarts the numbering; the battle set-up calls it once per battle.
    static void Reset() { sequence = 0; }
    // Takes the next index without making a result: a result that nothing would read is left out, and every
    // later result is numbered as if it had been made.
    static void SkipIndex() { ++sequence; }
    // Puts the numbering back to an index handed out before: a search trial's results go with its battle, so the
    // battle numbers its own results as if no trial had run.
    static void Rewind(int32_t index) { sequence = index; }

    // The value of the sequence when the result was made.
    int32_t Index() const { return _index; }

    std::shared_ptr<BattleUnit> ActionBattleUnit;
    ActionResultPayload Result;
    ::ActionResultType ActionResultType;
    // A second result shown together with this one (the absorbing unit's own gain beside the target's loss).
    std::shared_ptr<ActionResult> ExtraAction;
    bool IsShowHpNumber = false;
    // The presentation does not route the change through minions.
    bool isIgnoreMinion = false;
    bool checkIfDead = false;

private:
    // The payload is moved once more, into the record.
    ActionResult(std::shared_ptr<BattleUnit> actionBattleUnit, ActionResultPayload&& result,
                 ::ActionResultType actionResultType, bool isShowHpNumber, bool dead);

    static bool IsDeathCheckedKind(::ActionResultType type) {
        return type == ::ActionResultType::Health || type == ::ActionResultType::BuffChangeHealth;
    }

    static int32_t sequence;
    int32_t _index = 0;
};
