#pragma once
// The board's commands: the player's swap ("E") and trigger ("T"), and the automatic elimination pass, fill
// and rearrange that the driver issues until the board is stable.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/model/board/FallFillInfos.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/EliminateInfo.h"
#include "battle/model/commands/PooledPayload.h"
#include "battle/model/units/NewAttackResult.h"

class ActionResult;

// Event payloads: "E" (index0, index1, stun refresh), "T" (elimination, stun refresh), "PawnsEliminate",
// "PawnsFill", and "PawnsRearrange" (entry i: the new cell of the pawn that stood in cell i). Each is too large
// for std::any to hold in place, so its copy there comes from the battle's pool.
using ExchangeEventParams = PooledPayload<std::tuple<int32_t, int32_t, std::shared_ptr<ActionResult>>>;
using TriggerEventParams = PooledPayload<std::pair<std::shared_ptr<EliminateInfo>, std::shared_ptr<ActionResult>>>;
using EliminateEventParams = PooledPayload<std::shared_ptr<EliminateInfo>>;
using FillEventParams = PooledPayload<std::shared_ptr<FallFillInfos>>;
using RearrangeEventParams = PooledPayload<std::array<int32_t, PawnsData::ElementCount>>;

class PawnsExchangeCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "E";
    // Board cell indexes, x + 7 * y.
    PawnsExchangeCommand(int32_t index0, int32_t index1) : _index0(index0), _index1(index1) {}
    // The swap of a move code x0 * 1000 + y0 * 100 + x1 * 10 + y1, as the board lists its moves.
    static PawnsExchangeCommand OfMoveCode(int32_t code);

    std::string CommandName() const override { return Command; }
    ParamList CommandParams() const override;
    std::string ToString() const override { return ShortText(); }
    char* WriteShortText(char* out) const override {
        static_assert(ShortTextFits(Command, 2));
        return WriteInts(out, Command, {_index0, _index1});
    }
    int32_t Index0() const { return _index0; }
    int32_t Index1() const { return _index1; }
    // A player command: always owed (and, final, known to the swap's own step).
    bool NeedTurnSettlement() const final { return true; }

    // Neighbours that make a line. An accepted swap also clears the weak-point hit counts and the wave's stuns.
    BattleEventResponseEnum GetNotAutoEventResponseEnum() const override;
    void DirectUpdate() override;

private:
    int32_t _index0;
    int32_t _index1;
};

// Shared by the elimination pass and the trigger: the elimination chain and the pawn attacks.
class AbstractPawnsEliminateCommand : public AbstractBattleCommand {
public:
    // Eliminates (x, y) and, depth first, everything its blast reaches, appending one entry per pawn to list.
    // causes: the trigger list of the special pawn whose blast reached here; cause: that pawn itself;
    // affectList: that pawn's own list of blasted cells. Nothing happens outside the board or on an empty cell.
    static void ProcessEliminateElement(int32_t x, int32_t y, PawnEliminateInfoList& list,
                                        const std::optional<PawnTriggerCauseList>& causes,
                                        const std::optional<PawnTriggerCause>& cause, BlastCellList* affectList);
    // The extra skills, then the pawn attacks, of the eliminated pawns in board order (the list is sorted).
    // records: who reads the pawn attacks' own results afterwards (the weak-point count reads the health
    // results in the fights that keep it, so there they are always made).
    static void UpdateAttackResultList(PawnEliminateInfoList& list, AttackRecords records = AttackRecords::All);
    // Who reads the results of a pass or trigger posted now: nobody without an observer; in a search trial
    // observed by its scorer alone, the scorer, which reads only the elimination passes (scored).
    static AttackRecords RecordsReadAfter(bool scored);
    // The trigger list of a pawn reached by cause's blast.
    static std::optional<PawnTriggerCauseList> GetCauses(const std::optional<PawnTriggerCauseList>& causes,
                                                         const std::optional<PawnTriggerCause>& cause);
    // Fires the entry's extra skill without caster and stores its result.
    static void ProcessPawnSkill(PawnEliminateInfo& info);
    static bool IsPawnExisted(int32_t x, int32_t y);

    // In titan and world-boss fights: the first enemy of the first wave, not stunned; else none.
    static std::shared_ptr<ActionResult> StunRefreshResult();
    // Clears the weak-point hit counts (when kept) and every stun of the current wave.
    static void ClearStuns();
};

class PawnTriggerCommand : public AbstractPawnsEliminateCommand {
public:
    static constexpr const char* Command = "T";
    explicit PawnTriggerCommand(int32_t index) : _index(index) {}

    std::string CommandName() const override { return Command; }
    ParamList CommandParams() const override;
    std::string ToString() const override { return ShortText(); }
    char* WriteShortText(char* out) const override {
        static_assert(ShortTextFits(Command, 1));
        return WriteInts(out, Command, {_index});
    }
    int32_t Index() const { return _index; }

    // A bomb or gem inside the board.
    BattleEventResponseEnum GetNotAutoEventResponseEnum() const override;
    void DirectUpdate() override;

private:
    int32_t _index;
};

class PawnsEliminateCommand : public AbstractPawnsEliminateCommand {
public:
    static constexpr const char* Command = "PawnsEliminate";
    bool IsAutoEvent() const override { return true; }
    bool NeedTurnSettlement() const override { return FightData().WaveClean(); }
    // Resolves every match group of the full board; the base step runs again at the end, so a wave the
    // attacks cleared owes a settlement.
    void DirectUpdate() override;
};

class PawnsFillCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "PawnsFill";
    bool IsAutoEvent() const override { return true; }
    bool NeedTurnSettlement() const override { return false; }
    void DirectUpdate() override;
};

class PawnsRearrangeCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "PawnsRearrange";
    bool IsAutoEvent() const override { return true; }
    bool NeedTurnSettlement() const override { return false; }
    void DirectUpdate() override;
};
