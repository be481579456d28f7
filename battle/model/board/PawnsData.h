#pragma once
// The 7 by 5 pawn board of a battle: its cells (index x + 7 * y, pawns fall towards row 0), the lines and
// match groups that stand on it, the swaps and triggers that work, its shuffles and colour draws, and the
// generators that lay it out and refill it. Every random number comes from the running battle's seeded
// generator, in an order that is part of the replay contract.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "battle/model/BattlePool.h"
#include "battle/model/board/FallFillInfos.h"
#include "battle/model/board/IPawnGenerator.h"
#include "battle/model/board/PawnCombine.h"
#include "battle/model/board/PawnElement.h"
#include "battle/model/board/PawnEnums.h"
#include "battle/model/board/PawnMoveList.h"
#include "foundation/Coordinate.h"

class BattleRandom;
class GdsPawnChangeRule;
class PawnConditions;

enum class PawnStrategyType : int32_t { None = 0, DefaultStrategy = 1, SuppressByHero = 2, SuppressByEnemy = 3 };

// What a strategy type selects among a board strategy's three variants of a setting: the suppressing one for
// SuppressByHero, the suppressed one for SuppressByEnemy, the default one otherwise.
template <typename T>
const T& ForStrategy(PawnStrategyType type, const T& suppressing, const T& suppressed, const T& byDefault) {
    if (type == PawnStrategyType::SuppressByHero) return suppressing;
    if (type == PawnStrategyType::SuppressByEnemy) return suppressed;
    return byDefault;
}

// One cell of a move pattern, relative to the pattern's origin: it must hold the matching colour (true) or
// another colour (false; the cell the matching pawn is swapped into).
struct DeltaXySameElementInfo {
    int32_t DeltaX = 0;
    int32_t DeltaY = 0;
    bool SameElement = false;
};

using PawnPattern = std::vector<DeltaXySameElementInfo>;

// One bit per cell for each colour (0 to 7) and for the filled cells, in column order: bit 5x + y is cell
// (x, y), so ascending bits follow the move listing's scan order, a step along a row is 5 bits and one up a
// column 1. fit is false when a colour lies outside 0 to 7; the scans then walk the cells instead.
struct PawnCellMasks {
    std::array<uint64_t, 8> colors{};
    uint64_t filled = 0;
    uint8_t present = 0;
    bool fit = true;

    bool operator==(const PawnCellMasks&) const = default;
};

class PawnsData {
public:
    static constexpr int32_t Width = 7;
    static constexpr int32_t Height = 5;
    static constexpr int32_t ElementCount = Width * Height;
    static constexpr std::array<int32_t, 5> DefaultColorChanceArray{100, 200, 300, 400, 500};

    // Gives the cells a board may change under a rule: takes the board and the rule's conditions.
    using CandidateFunc = std::function<std::vector<int32_t>(const PawnsData&, const PawnConditions&)>;

    PawnsData() = default;
    // Copies are whole: pawn objects of their own in the same cells (an assigned board overwrites the ones only
    // it holds) and generators with their own state.
    PawnsData(const PawnsData& other);
    PawnsData& operator=(const PawnsData& other);
    PawnsData(PawnsData&&) noexcept = default;
    PawnsData& operator=(PawnsData&&) noexcept = default;

    // Match groups resolved in the current player action; the driver keeps its maximum and resets it.
    int32_t Combo = 0;
    // Set by the board-reset effect: one rearrange is owed even though a move exists.
    bool ItemTriggerRearrange = false;
    // The two cells of the last swap; -1 after an elimination pass, 0 on a new board.
    int32_t ExchangeIndex0 = 0;
    int32_t ExchangeIndex1 = 0;
    // Ids of the active pawn change rules, in order; none means no rules.
    std::optional<std::vector<std::string>> PawnChangeRules;
    PawnStrategyType StrategyType = PawnStrategyType::None;
    bool HasMainElement = false;
    ElementEnum MainElement = ElementEnum::None;
    // Pawns eliminated per colour (index colour - 1) since the board was initialised.
    std::array<int32_t, 5> EliminatedElements{};
    // Fills empty cells; without one the board is never refilled.
    std::shared_ptr<IPawnGenerator> FillPawnGenerator;

    // The 16 move patterns with their exchange codes relative to the origin, in their fixed order.
    static const std::vector<std::pair<PawnPattern, int32_t>>& PossibleCombinePatterns();
    // Reads a pattern text: "o" same colour, "x" the other cell, "?" skipped, "#" next row.
    static PawnPattern ParsePattern(std::string_view text);

    // Cells.
    static int32_t GetIndexFromCoordinate(int32_t x, int32_t y) { return x + Width * y; }
    static Coordinate GetCoordinateFromIndex(int32_t index) { return Coordinate(index % Width, index / Width); }
    const std::shared_ptr<PawnElement>& GetBattleElement(int32_t index) const {
        CheckIndex(index);
        return _pawnElements[static_cast<size_t>(index)];
    }
    const std::shared_ptr<PawnElement>& GetBattleElement(int32_t x, int32_t y) const {
        if (x < 0 || x >= Width || y < 0 || y >= Height) ThrowOutside(x, y);
        return _pawnElements[static_cast<size_t>(GetIndexFromCoordinate(x, y))];
    }
    void SetBattleElement(int32_t index, std::shared_ptr<PawnElement> pawn);
    void Exchange(int32_t index0, int32_t index1);
    // Counts the pawn's colour as eliminated and empties the cell.
    void Eliminate(int32_t index) { (void)TakeEliminated(index); }
    // Eliminate, handing over the pawn that was in the cell (none for an empty cell).
    std::shared_ptr<PawnElement> TakeEliminated(int32_t index);
    // Takes an eliminated pawn that nothing else holds (pawn then empty), for a later refill to renew in place of
    // a new pawn object; a pawn held elsewhere stays with its holder.
    void KeepForReuse(std::shared_ptr<PawnElement>& pawn) {
        // The slot is empty: the pawn's pointer is built over it, with nothing to release.
        if (pawn.use_count() == 1 && _spares.count < _spares.pawns.size()) [[likely]]
            std::construct_at(&_spares.pawns[_spares.count++], std::move(pawn));
    }
    // Lets every pawn fall towards row 0 within its column, keeping their order; the moves by column, then by
    // target row (none unless listed).
    FallInfoList Fall(bool listed = true);

    // Questions; all but CanFill assume a full board, and a gap answers as "no line, no move".
    bool CanBeEliminated() const {
        // Asked after every command: a gap (between an elimination and its refill) and line starts already found
        // on the kept masks (the board a settlement left alone) answer here, and only a new board is scanned:
        // a full board's kept masks go straight to the scan of their lines.
        if (_maskCache.valid) {
            if (_maskCache.masks.filled != kAllCellBits) return false;
            if (_maskCache.revision == PawnElement::Revision()) {
                if (_maskCache.startsKnown) return (_maskCache.rowStarts | _maskCache.columnStarts) != 0;
                if (_maskCache.masks.fit) return FindLineStarts();
            }
        }
        return ScanLines();
    }
    // CanBeEliminated with the pawns of two cells swapped, leaving the board as it is.
    bool CanBeEliminatedWithExchange(int32_t index0, int32_t index1) const;
    bool HasCombines(bool horizontal, int32_t x, int32_t y) const;
    std::optional<PawnCombines> GetCombines() const;
    std::optional<PawnCombines> GetCombines(bool row) const;
    bool MergeCombines(PawnCombine& combine0, const PawnCombine& combine1) const;
    bool HasPattern(const PawnPattern& pattern, int32_t x, int32_t y) const;
    bool HasPossibleCombines() const {
        // The answer found on the kept masks holds until they change.
        if (_maskCache.valid && _maskCache.movesKnown && _maskCache.revision == PawnElement::Revision())
            return _maskCache.anyMove;
        return ScanMoves();
    }
    // The open swaps, by code, and the cells holding a pawn of a type, in cell order, into a list emptied
    // first; the Get forms give them as a list of their own, none when there are none.
    void ListExchanges(PawnMoveList& codes) const;
    void ListTriggers(GdsEnumPawnType type, PawnMoveList& cells) const;
    // The gems' and the bombs' cells in one walk of the board.
    void ListTriggers(PawnMoveList& gems, PawnMoveList& bombs) const;
    std::optional<std::vector<int32_t>> GetAvailableExchanges() const;
    std::optional<std::vector<int32_t>> GetAvailableTriggers(GdsEnumPawnType type) const;
    std::optional<std::vector<int32_t>> GetAvailableBombTriggers() const {
        return GetAvailableTriggers(GdsEnumPawnType::Bomb);
    }
    std::optional<std::vector<int32_t>> GetAvailableGemTriggers() const {
        return GetAvailableTriggers(GdsEnumPawnType::Gem);
    }
    int32_t GetElementNumber(ElementEnum element) const;
    bool CanFill() const { return FillPawnGenerator != nullptr && !IsFull(); }
    bool IsFull() const {
        // Kept masks always hold the filled cells: only colours can go stale.
        if (_maskCache.valid) [[likely]]
            return _maskCache.masks.filled == kAllCellBits;
        return AllCellsFilled();
    }
    // The empty cells as one bit per cell index (bit i for cell i), ascending in cell order.
    uint64_t EmptyCells() const;

    // Shuffles; entry i of the result is the new cell of the pawn that stood in cell i.
    std::array<int32_t, ElementCount> SimpleReArrange();
    std::array<int32_t, ElementCount> RearrangeWithPossibleCombines();

    // Colour draws; without chances the board's own are used.
    ElementEnum GetRandomElementColorEnum(std::optional<std::span<const int32_t>> chances = std::nullopt);
    std::shared_ptr<PawnElement> GenerateElement(std::optional<std::span<const int32_t>> chances = std::nullopt);
    // Places a new normal pawn in every empty cell, in cell order, with one colour draw each from the chances,
    // and lists the new pawns after those the list holds: GenerateElement and SetBattleElement per cell in
    // one pass, drawing from the generator found once.
    void FillEmptyCells(std::span<const int32_t> chances, PawnElementInfoList& placed);
    // The same fill listing only the new pawns' cells, into a list emptied first.
    void FillEmptyCells(std::span<const int32_t> chances, PawnMoveList& cells);
    // The same fill listing nothing.
    void FillEmptyCells(std::span<const int32_t> chances);
    std::span<const int32_t> ColorChanceArray() const { return _colorChanceArray; }

    // Pawn change rules.
    void ProcessPawnChangeRules(GdsEnumBattleStatus battleStatus, GdsEnumPawnStatus pawnStatus,
                                GdsEnumPawnType pawnType, const std::function<void(const GdsPawnChangeRule&)>& action);
    void ProcessPawnChangeRules(const CandidateFunc& candidates, GdsEnumBattleStatus battleStatus);
    void ProcessGeneratePawnChangeRulesOverElement(PawnElement& pawn);

    // Generators.
    void SetData(std::shared_ptr<IPawnGenerator> initPawnGenerator, std::shared_ptr<IPawnGenerator> fillPawnGenerator,
                 std::optional<std::span<const int32_t>> chances = std::nullopt);
    void SetDefaultGenerator();
    void SetGenerator(const std::string& boardKey);
    // A scripted board's chances: each fraction times 1000 in single precision, truncated; missing ones 0.
    static std::array<int32_t, 5> ChancesFromPawnRate(const std::vector<float>& pawnRate);
    void InitBattleElements(PawnStrategyType strategyType, bool hasMainElement, ElementEnum mainElement);
    const std::shared_ptr<IPawnGenerator>& InitPawnGenerator() const { return _initPawnGenerator; }

    // The running battle's seeded generator.
    static BattleRandom& Random();

    // The cells' colour masks: built when first asked for, then kept in step with the board's own changes
    // until a pawn's colour or kind changes.
    const PawnCellMasks& Masks() const {
        if (_maskCache.valid && _maskCache.revision == PawnElement::Revision()) [[likely]]
            return _maskCache.masks;
        return RenewMasks();
    }
    // The same masks built anew from the cells, whatever is kept.
    PawnCellMasks BuildMasks() const;

private:
    static constexpr uint64_t kAllCellBits = (uint64_t{1} << ElementCount) - 1;
    // The questions' answers when the kept masks give none.
    bool ScanLines() const;
    bool ScanMoves() const;
    // ScanLines on the kept masks of a full board, which hold and fit, whose line starts are not yet found.
    bool FindLineStarts() const;
    bool AllCellsFilled() const;
    // Masks when the kept ones do not hold: built from the cells and kept.
    const PawnCellMasks& RenewMasks() const;
    // A copied cell whose pawn object is shared or missing: a pawn object of its own, or none.
    [[gnu::noinline]] static void ReplacePawn(std::shared_ptr<PawnElement>& mine, const PawnElement* pawn);
    // Copies a generator, overwriting the one this board alone holds when it is of the same kind.
    static void CopyGenerator(std::shared_ptr<IPawnGenerator>& mine, const std::shared_ptr<IPawnGenerator>& other);
    static void CheckIndex(int32_t index) {
        if (index < 0 || index >= ElementCount) ThrowOutside(index);
    }
    [[noreturn]] static void ThrowOutside(int32_t index);
    [[noreturn]] static void ThrowOutside(int32_t x, int32_t y);
    // Colour per cell for the scans; -1 for an empty cell.
    using Colors = std::array<int8_t, ElementCount>;
    Colors CellColors() const;
    // A line of three of one colour on a full board's colours.
    static bool HoldLine(const Colors& colors);
    static bool HasPattern(const Colors& colors, const PawnPattern& pattern, int32_t x, int32_t y);
    static void AddRuns(const Colors& colors, bool row, PawnCombines& runs);
    // A move pattern placed at an origin inside the board: its cells and its absolute exchange code.
    struct Placement {
        std::array<int8_t, 3> same;
        int8_t other;
        int16_t code;
    };
    static const std::vector<Placement>& Placements();
    static bool Holds(const Colors& colors, const Placement& placement);
    // The fills' one pass: place(index, pawn) takes each new pawn once it stands in its cell.
    template <typename Place>
    void FillCells(std::span<const int32_t> chances, uint64_t empty, Place&& place);

    // The kept masks and the pawn revision they were built at; a moved-from board keeps none. With them,
    // once found, the bits where a line of three begins along the rows and along the columns, and whether a move
    // exists: a writer's KeptMasks and a renewal forget both, so they always belong to the masks beside them
    // (the board before and after a round's settlement that leaves it alone is not scanned again).
    struct MaskCache {
        PawnCellMasks masks;
        uint64_t revision = 0;
        uint64_t rowStarts = 0;
        uint64_t columnStarts = 0;
        // The line starts CanBeEliminatedWithExchange found for a swap of these two cells on these masks (none
        // while swapIndex0 is -1), taken on by the swap that follows the check.
        uint64_t swapRowStarts = 0;
        uint64_t swapColumnStarts = 0;
        int8_t swapIndex0 = -1;
        int8_t swapIndex1 = -1;
        bool valid = false;
        bool startsKnown = false;
        bool movesKnown = false;
        bool anyMove = false;
        // Found by a trigger listing: no cell holds a gem or a bomb. Only a placed pawn ends it (the board's other
        // changes move or remove pawns or add normal ones; a kind changed in place renews the masks).
        bool noTriggers = false;

        MaskCache() = default;
        MaskCache(const MaskCache&) = default;
        MaskCache& operator=(const MaskCache&) = default;
        // A move is a copy that leaves the source with no valid masks.
        MaskCache(MaskCache&& other) noexcept : MaskCache(std::as_const(other)) { other.valid = false; }
        MaskCache& operator=(MaskCache&& other) noexcept {
            *this = std::as_const(other);
            other.valid = false;
            return *this;
        }
    };
    // The kept masks (which Masks() has made current and which fit) with their line starts found.
    const MaskCache& KeptLineStarts() const;
    // Exchange after CanBeEliminatedWithExchange, taking on its line starts when it checked the same swap.
    [[gnu::noinline]] void ExchangeChecked(int32_t index0, int32_t index1);
    // Whether the kept masks hold with no gem or bomb found on them; a listing that found none (none) notes it.
    bool KeptNoTriggers() const;
    void KeepNoTriggers(bool none) const;
    // The kept masks when they still hold and this board's changes can be written into them, else null.
    PawnCellMasks* KeptMasks();
    void ForgetMasks() { _maskCache.valid = false; }

    std::array<std::shared_ptr<PawnElement>, ElementCount> _pawnElements;
    mutable MaskCache _maskCache;
    std::vector<int32_t, BattlePool::Allocator<int32_t>> _colorChanceArray;
    std::shared_ptr<IPawnGenerator> _initPawnGenerator;
    // Pawns kept for reuse, the first count of them held (the rest empty). They belong to this board object alone:
    // a copy starts with none and a move takes them along.
    struct SparePawns {
        std::array<std::shared_ptr<PawnElement>, ElementCount> pawns;
        uint32_t count = 0;

        SparePawns() = default;
        SparePawns(const SparePawns&) = delete;
        SparePawns& operator=(const SparePawns&) = delete;
        SparePawns(SparePawns&& other) noexcept : pawns(std::move(other.pawns)), count(std::exchange(other.count, 0)) {}
        SparePawns& operator=(SparePawns&& other) noexcept {
            pawns = std::move(other.pawns);
            count = std::exchange(other.count, 0);
            return *this;
        }
    };
    SparePawns _spares;
};
