// The board's pawn change rules: which active rules apply at a moment, how many pawns they change and
// which numbers they draw.
#include <algorithm>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/BattleSort.h"
#include "battle/model/board/PawnBoardRecords.h"
#include "battle/model/board/PawnsData.h"
#include "gamedata/board/GdsPawnChangeRule.h"

void PawnsData::ProcessPawnChangeRules(GdsEnumBattleStatus battleStatus, GdsEnumPawnStatus pawnStatus,
                                       GdsEnumPawnType pawnType,
                                       const std::function<void(const GdsPawnChangeRule&)>& action) {
    if (!PawnChangeRules) return;
    for (const std::string& id : *PawnChangeRules) {
        const GdsPawnChangeRule& rule = PawnBoardRecords::PawnChangeRule(id);
        if (!rule.PawnConditions || !rule.PawnChangeActions || !rule.ValueOrPercent) {
            throw InvalidOperationException("Pawn change rule \"" + id +
                                            "\" lacks its conditions, change actions or change count.");
        }
        // Moment, then state, then kind; the turn condition is not consulted here.
        if (rule.PawnConditions->Check(battleStatus) != 0) continue;
        if (rule.PawnConditions->Check(pawnStatus) != 0) continue;
        if (rule.PawnConditions->Check(pawnType) != 0) continue;
        action(rule);
    }
}

void PawnsData::ProcessPawnChangeRules(const CandidateFunc& candidates, GdsEnumBattleStatus battleStatus) {
    // Board-wide rules are selected as for a normal pawn in the normal state, whatever the pawns are.
    ProcessPawnChangeRules(
        battleStatus, GdsEnumPawnStatus::Normal, GdsEnumPawnType::Normal, [&](const GdsPawnChangeRule& rule) {
            std::vector<int32_t> cells = candidates(*this, *rule.PawnConditions);
            const int32_t size = static_cast<int32_t>(cells.size());
            const ValueOrPercent& count = *rule.ValueOrPercent;
            const int32_t wanted =
                count.UseType == ValueOrPercentType::UseValue ? count.Param : base::WrapMul(size, count.Param) / 10000;
            const int32_t n = std::min(wanted, size);
            // The keys are drawn even when no pawn will change.
            if (!cells.empty()) BattleSort::SortByRandomKeys(cells, Random());
            for (int32_t i = 0; i < n; ++i) {
                const int32_t cell = cells[i];
                if (cell < 0 || cell >= ElementCount || !_pawnElements[cell]) continue;
                rule.PawnChangeActions->DoChange(*_pawnElements[cell]);
            }
        });
}

void PawnsData::ProcessGeneratePawnChangeRulesOverElement(PawnElement& pawn) {
    ProcessPawnChangeRules(GdsEnumBattleStatus::GateInit, pawn.GdsEnumPawnStatus, pawn.GdsEnumPawnType,
                           [&](const GdsPawnChangeRule& rule) {
                               // One draw per rule; a parameter of 10000 or less always applies.
                               if (Random().Next(0, rule.ValueOrPercent->Param) <= 9999) {
                                   rule.PawnChangeActions->DoChange(pawn);
                               }
                           });
}
