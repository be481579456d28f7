/*
 * Both public constructors delegate to the one here, which numbers each new result from a single
 * shared counter.
 */
#include "battle/model/units/ActionResult.h"

#include <utility>

int32_t ActionResult::sequence = 0;

// The index is the counter's value before the increment: after Reset the first result gets 0 and
// Sequence() returns 1.
ActionResult::ActionResult(std::shared_ptr<BattleUnit> actionBattleUnit, ActionResultPayload&& result,
                           ::ActionResultType actionResultType, bool isShowHpNumber, bool dead)
    : ActionBattleUnit(std::move(actionBattleUnit)),
      Result(std::move(result)),
      ActionResultType(actionResultType),
      IsShowHpNumber(isShowHpNumber),
      checkIfDead(dead),
      _index(sequence++) {}
