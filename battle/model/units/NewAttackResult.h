#pragma once
// Everything one attack, skill cast or settlement produced, sorted into lists by kind for the presentation;
// what one effect instance of a cast did; and the count-down of a stage skill at the end of a round.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/model/BattlePool.h"
#include "battle/model/units/ActionResult.h"

class Attacker;
class BattleSkill;
class SkillTargets;
class StageSkill;
class TargetEffectResult;

// A record's results. The list's block comes from the battle's pool: attacks, casts and settlements make them
// all the time, and a listener may keep them with the record.
using ActionResultList =
    std::vector<std::shared_ptr<ActionResult>, BattlePool::Allocator<std::shared_ptr<ActionResult>>>;

// The results a pawn attack makes of its own mana and health changes, by who reads them after the attack: the
// observers (All); only the search's score, which reads the health results and the player's heroes' mana
// results (Scored: the targets' mana results are left out); or nothing (Unread: neither its mana nor its
// health results are made). A result left out still takes its index.
enum class AttackRecords : uint8_t { All, Scored, Unread };

// What a scored pawn attack can keep of its heroes' mana and its targets' health changes in place of their
// results, in the attack's order, while there is room (a change beyond it becomes a result as usual). The
// score reads it while the trial's units live.
struct ScoredChanges {
    struct Mana {
        const BattleUnit* Unit;
        int32_t Before;
        int32_t After;
    };
    struct Health {
        int32_t Change;
        int32_t After;  // the unit's health after the change
    };
    static constexpr uint8_t Room = 6;

    // False, keeping nothing, when there is no room left.
    bool AddMana(const BattleUnit& unit, int32_t before, int32_t after) {
        if (ManaCount == Room) return false;
        Manas[ManaCount++] = {&unit, before, after};
        return true;
    }
    bool AddHealth(int32_t change, int32_t after) {
        if (HealthCount == Room) return false;
        Healths[HealthCount++] = {change, after};
        return true;
    }

    // Only the first ManaCount and HealthCount entries are set.
    std::array<Mana, Room> Manas;
    std::array<Health, Room> Healths;
    uint8_t ManaCount = 0;
    uint8_t HealthCount = 0;
};

class NewAttackResult {
public:
    // Provided rather than defaulted: a new record (the pool's make value-initialises) then only marks its lists
    // absent instead of first clearing all of its storage.
    NewAttackResult() {}

    // The list of kind, made by the first producer that needs it; absent means nothing of that kind.
    static ActionResultList& Ensure(std::optional<ActionResultList>& list) {
        if (!list) list.emplace();
        return *list;
    }

    // The unit or pawn attacker that acted.
    std::shared_ptr<::Attacker> Attacker;
    std::optional<ActionResultList> BuffResults;
    std::optional<ActionResultList> EnemyTurnChangeResults;
    std::optional<ActionResultList> ManaActionResults;
    // Health and BuffChangeHealth results; a normal attack makes it empty at the start, a pawn attack over no
    // enemy at its end when the observers read it.
    std::optional<ActionResultList> NormalAttackResults;
    std::optional<ActionResultList> MinionResults;
    std::optional<ActionResultList> RefreshStunnedStateResult;
    std::optional<ActionResultList> TriggerTalentResult;
    std::shared_ptr<ActionResult> RefreshWeakPointResult;
    std::shared_ptr<ActionResult> RefreshLordSkillResult;
    // The cast that produced this result, when there is one.
    std::shared_ptr<BattleSkill> Skill;
    // One per applied effect instance of the cast, in application order.
    std::optional<std::vector<std::shared_ptr<::TargetEffectResult>>> TargetEffectResult;
};

class TargetEffectResult {
public:
    explicit TargetEffectResult(std::shared_ptr<NewAttackResult> attackResult)
        : AttackResult(std::move(attackResult)) {}

    // The owning result. Held weakly: the owner lists this record, and a strong reference back would keep both.
    std::weak_ptr<NewAttackResult> AttackResult;
    std::optional<ActionResultList> ActionResults;
    // The effect record's id.
    std::string TargetEffectItemId;
    std::shared_ptr<SkillTargets> Targets;
    // The instance ran from a hook rather than from the cast.
    bool IsTriggered = false;
};

class StageSkillChangeResult {
public:
    StageSkillChangeResult() = default;

    // The result of the stage skill's cast, or none.
    std::shared_ptr<NewAttackResult> AttackResult;
    int32_t BeforeRoundOverTurn = 0;
    int32_t AfterRoundOverTurn = 0;
    int32_t TotalTurn = 0;
    std::shared_ptr<::StageSkill> StageSkill;
};
