/*
 * Effects that act on the shared pawn board instead of a unit, which is why they ignore their
 * target. One asks for a rearrangement by setting a flag on the board; the other filters the
 * pawns, shuffles the matching cells, cuts the list to a limit and sets a new status on the rest.
 * Both report an action result without a unit.
 */
#include "battle/model/skills/SkillItemBoardEffects.h"
#include "battle/model/BattlePool.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Wrapping.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/NewAttackResult.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/skills/GdsSkillItemData.h"

namespace {

// An empty list means no restriction. T is deduced from the list alone, so the value may be of a
// type that converts to it.
template <typename T>
bool AdmitsAll(const std::vector<T>& list, const std::type_identity_t<T>& value) {
    return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void SkillItemResetBoard::ApplyEffect(const std::shared_ptr<BattleUnit>&, platform::FormulaVariableMap&,
                                      const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs*) {
    AppendActionResult(effectResult,
                       MakePooled<ActionResult>(nullptr, std::monostate{}, ActionResultType::BoardRefresh, true));
    // Only raises the flag; no pawn is moved here.
    AbstractBattleCommand::PawnsData().ItemTriggerRearrange = true;
}

SkillItemChangePawnStatus::SkillItemChangePawnStatus(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    if (effectItem) gds = dynamic_cast<const GdsSkillItemChangePawnStatus*>(effectItem->EffectItemData.get());
}

void SkillItemChangePawnStatus::ApplyEffect(const std::shared_ptr<BattleUnit>&, platform::FormulaVariableMap&,
                                            const std::shared_ptr<::TargetEffectResult>& effectResult,
                                            BattleUnitEventArgs* args) {
    if (!gds || !gds->Count) return;
    ::PawnsData& board = AbstractBattleCommand::PawnsData();
    BattleRandom& random = PawnsData::Random();
    const ValueOrPercentType useType = gds->Count->UseType;
    const int32_t param = gds->Count->Param;

    std::vector<int32_t> chosen;
    int32_t qualifying = 0;
    // The filters come before the probability draw, so only matching pawns use up a random number.
    // Swapping the two would change the results of all later draws.
    for (int32_t cell = 0; cell < PawnsData::ElementCount; ++cell) {
        const std::shared_ptr<PawnElement>& pawn = board.GetBattleElement(cell);
        // An empty cell (a pawn already gone) has nothing to change.
        if (!pawn) continue;
        if (!AdmitsAll(gds->RequireElements, pawn->ElementEnum) ||
            !AdmitsAll(gds->RequireTypes, pawn->GdsEnumPawnType) || !AdmitsAll(gds->FromState, pawn->GdsEnumPawnStatus))
            continue;
        // A cell passes its draw when the draw is at least the probability.
        if (useType == ValueOrPercentType::UseProbability && random.Next(10000) < param) continue;
        chosen.push_back(cell);
        qualifying = base::WrapAdd(qualifying, 1);
    }
    // Mixes the cells so that the cut below does not simply favour low cell numbers. It runs for
    // every use type, and five cells take four draws even when nothing is cut.
    for (int32_t j = static_cast<int32_t>(chosen.size()) - 1; j >= 1; --j) {
        const int32_t r = random.Next(j);
        std::swap(chosen[static_cast<size_t>(r)], chosen[static_cast<size_t>(j)]);
    }
    // Under UseProbability this full size stands, because the draws in the scan have already
    // thinned the list.
    int32_t limit = static_cast<int32_t>(chosen.size());
    if (useType == ValueOrPercentType::UseValue) {
        limit = param;
    } else if (useType == ValueOrPercentType::UsePercent) {
        // The parameter counts ten-thousandths of the matching pawns, and the division drops the
        // fraction: 7 pawns with 5000 give 35000 / 10000, so 3 are kept.
        limit = base::WrapDiv(base::WrapMul(qualifying, param), 10000);
    }
    // A negative limit keeps nothing.
    if (limit < static_cast<int32_t>(chosen.size())) chosen.resize(static_cast<size_t>(std::max(limit, 0)));
    // The scan took only cells that hold a pawn, so the element is used without another test.
    for (int32_t cell : chosen) board.GetBattleElement(cell)->SetPawnStatus(gds->ToState);
    // Reported even when no cell was chosen; the list is then empty.
    AddActionResult(MakePooled<ActionResult>(nullptr, chosen, ActionResultType::RefreshPawnState, true), effectResult,
                    args);
}
