#pragma once
// What one elimination pass or trigger did, for the presentation: every eliminated pawn with the results of
// its pawn attack and extra skill, and the special pawns the pass made. Created by the pawn commands and only
// read afterwards.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "battle/model/BattlePool.h"
#include "battle/model/board/PawnElementInfo.h"
#include "battle/model/units/NewAttackResult.h"
#include "foundation/Coordinate.h"

class GdsSkill;

// A special pawn whose blast led to an elimination: its kind and whether it has an extra skill.
using PawnTriggerCause = std::pair<GdsEnumPawnType, bool>;
// An entry's lists. Their storage comes from the battle's pool: every blast makes them, and a listener may keep
// them with the entry.
using PawnTriggerCauseList = std::vector<PawnTriggerCause, BattlePool::Allocator<PawnTriggerCause>>;
using BlastCellList = std::vector<Coordinate, BattlePool::Allocator<Coordinate>>;

class PawnEliminateInfo {
public:
    // The lists are copied into the pool's storage (the elimination sets its pooled lists itself). Out of line:
    // inlined into make_shared calls with std::nullopt arguments, g++ 12 reports the moved payload of a
    // disengaged optional as maybe uninitialised.
    PawnEliminateInfo(int32_t x, int32_t y, std::shared_ptr<::PawnElement> pawn,
                      std::optional<std::vector<PawnTriggerCause>> triggerList,
                      std::optional<std::vector<Coordinate>> affectList, const ::GdsSkill* skill);
    // An entry with neither list, as the elimination makes it before setting its pooled lists itself; the pawn
    // is moved in straight from the board.
    PawnEliminateInfo(int32_t x, int32_t y, std::shared_ptr<::PawnElement>&& pawn, const ::GdsSkill* skill)
        : X(x), Y(y), PawnElement(std::move(pawn)), Skill(skill) {}

    // The pawn's extra skill: none for a pawn in state Normal, else the skill its look record names when the
    // skill table holds it.
    static const ::GdsSkill* GetSkill(const ::PawnElement& pawn);

    int32_t X = 0;
    int32_t Y = 0;
    // No longer on the board.
    std::shared_ptr<::PawnElement> PawnElement;
    // The pawn attack's result; none for a blurred pawn.
    std::shared_ptr<NewAttackResult> AttackResult;
    std::shared_ptr<NewAttackResult> SkillResult;
    const ::GdsSkill* Skill = nullptr;
    // The chain of special pawns whose blasts led here, outermost first; none for a direct elimination.
    std::optional<PawnTriggerCauseList> TriggerList;
    // For a bomb or gem: the cells its own blast eliminated, in blast order; none for a normal pawn.
    std::optional<BlastCellList> AffectList;
    // In a trial scored alone, the pawn attack's changes kept for the score in place of their results.
    ScoredChanges Scored;
};

// Its storage comes from the battle's pool: every pass and trigger makes one, and a listener may keep it.
using PawnEliminateInfoList =
    std::vector<std::shared_ptr<PawnEliminateInfo>, BattlePool::Allocator<std::shared_ptr<PawnEliminateInfo>>>;

class EliminateInfo {
public:
    // Also hands the combo number to the battle's combo count.
    EliminateInfo(int32_t comboNumber, ::PawnEliminateInfoList pawnEliminateInfoList,
                  std::optional<PawnElementInfoList> generatePawnInfoList);

    // The board's combo after this pass or trigger.
    int32_t ComboNumber = 0;
    // Every eliminated pawn, in attack order.
    ::PawnEliminateInfoList PawnEliminateInfoList;
    // The bombs and gems the pass made; none when it made none (and for a trigger).
    std::optional<PawnElementInfoList> GeneratePawnInfoList;
};
