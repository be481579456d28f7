#include "battle/model/board/PawnsData.h"
#include "battle/model/BattlePool.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cstring>
#include <iterator>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/BattleSort.h"
#include "battle/model/commands/AbstractBattleCommand.h"

namespace {

// A shuffle that never finds a move would repeat for ever; a board of five colours finds one within a few
// tries, so reaching this many means the board cannot have one.
constexpr int kMaxRearrangeShuffles = 10000;

// A swap as its first cell and one of four directions.
constexpr size_t kListedSwaps = PawnsData::ElementCount * 4;
static_assert(PawnMoveList::Capacity >= kListedSwaps);

// Marks the colours that hold at least one cell.
void RecountPresent(PawnCellMasks& masks) {
    masks.present = 0;
    for (uint32_t color = 0; color < masks.colors.size(); ++color)
        if (masks.colors[color] != 0) masks.present |= static_cast<uint8_t>(1u << color);
}

// Writes one cell's new content into kept masks: color -1 for an empty cell, else 0 to 7. A colour holds only
// filled cells, so a cell that was empty (a refill's) is only set.
void PutCell(PawnCellMasks& masks, int32_t bit, int32_t color) {
    const uint64_t cell = uint64_t{1} << bit;
    if ((masks.filled & cell) != 0) {
        for (uint64_t& m : masks.colors) m &= ~cell;
        masks.filled &= ~cell;
        RecountPresent(masks);
    }
    if (color >= 0) {
        masks.colors[static_cast<size_t>(color)] |= cell;
        masks.filled |= cell;
        masks.present |= static_cast<uint8_t>(1u << color);
    }
}

PawnCellMasks MasksOf(const std::array<std::shared_ptr<PawnElement>, PawnsData::ElementCount>& pawns) {
    // The colours' three bits go into three planes first: each cell ORs into registers, where a per-colour
    // table would chain every cell's update through memory.
    std::array<uint64_t, 3> planes{};
    uint64_t filled = 0;
    uint32_t outside = 0;
    int32_t bit = 0;
    for (int32_t x = 0; x < PawnsData::Width; ++x) {
        for (int32_t y = 0; y < PawnsData::Height; ++y, ++bit) {
            const PawnElement* pawn = pawns[static_cast<size_t>(PawnsData::GetIndexFromCoordinate(x, y))].get();
            if (!pawn) continue;
            const auto color = static_cast<uint32_t>(pawn->ElementEnum);
            outside |= color & ~7u;
            filled |= uint64_t{1} << bit;
            for (size_t b = 0; b < planes.size(); ++b) planes[b] |= uint64_t{(color >> b) & 1u} << bit;
        }
    }
    PawnCellMasks masks;
    masks.filled = filled;
    masks.fit = outside == 0;
    for (uint32_t color = 0; color < masks.colors.size(); ++color) {
        uint64_t m = filled;
        for (size_t b = 0; b < planes.size(); ++b) m &= (color >> b & 1u) != 0 ? planes[b] : ~planes[b];
        masks.colors[color] = m;
    }
    RecountPresent(masks);
    return masks;
}

// The move patterns as texts, one row of cells after another ('#' starts the next row): 'o' a cell of the
// matching colour, 'x' the cell the swap brings the matching pawn into, '?' a cell the pattern ignores; with the
// swap's code relative to the origin. Lines in a row first, then lines in a column; codes 1 and 10 are found by
// one pattern of each.
struct MoveText {
    std::string_view text;
    int32_t code;
};
constexpr MoveText kMoveTexts[] = {
    {"o#xoo", 1},     {"xoo#o", 100},    {"oxoo", 10},      {"?o#oxo", 1011},   // lines in a row
    {"oxo#?o", 1110}, {"oox#??o", 2120}, {"??o#oox", 2021}, {"ooxo", 3020},     //
    {"o#x#o#o", 1},   {"ox#?o#?o", 10},  {"xo#o#o", 1000},  {"?o#ox#?o", 111},  // lines in a column
    {"o#xo#o", 1101}, {"o#o#x#o", 302},  {"?o#?o#ox", 212}, {"o#o#xo", 1202},   //
};
constexpr size_t kMovePatterns = std::size(kMoveTexts);

// A move pattern as bit offsets from its origin, the origins where it fits, its exchange code relative to the
// origin, and its swap as the first cell's offset and a direction (0 +x, 1 -x, 2 +y, 3 -y).
struct MoveScan {
    std::array<int8_t, 3> same;
    int8_t other;
    int8_t first;
    int8_t direction;
    int32_t code;
    uint64_t origins;
};

// Built at compile time, so the scans shift by constants; a text without 3 matching cells and 1 other does not
// compile.
constexpr MoveScan ScanOf(const MoveText& move) {
    MoveScan scan{};
    int same = 0, other = 0, column = 0, row = 0, spanX = 0, spanY = 0;
    for (const char c : move.text) {
        if (c == '#') {
            ++row;
            column = 0;
            continue;
        }
        if (c == 'o' || c == 'x') {
            const auto offset = static_cast<int8_t>(column * PawnsData::Height + row);
            if (c == 'o' && same < 3) scan.same[static_cast<size_t>(same)] = offset;
            if (c == 'x') scan.other = offset;
            (c == 'o' ? same : other)++;
            spanX = std::max(spanX, column);
            spanY = std::max(spanY, row);
        }
        ++column;
    }
    if (same != 3 || other != 1) throw std::logic_error("A move pattern needs 3 matching cells and 1 other.");
    for (int32_t x = 0; x + spanX < PawnsData::Width; ++x)
        for (int32_t y = 0; y + spanY < PawnsData::Height; ++y)
            scan.origins |= uint64_t{1} << (x * PawnsData::Height + y);
    scan.code = move.code;
    // The swap's first cell and its direction name the swap whatever the origin.
    const int32_t x0 = move.code / 1000, y0 = move.code / 100 % 10, x1 = move.code / 10 % 10, y1 = move.code % 10;
    scan.first = static_cast<int8_t>(x0 * PawnsData::Height + y0);
    scan.direction = static_cast<int8_t>(x1 > x0 ? 0 : x1 < x0 ? 1 : y1 > y0 ? 2 : 3);
    return scan;
}

constexpr std::array<MoveScan, kMovePatterns> kMoveScans = [] {
    std::array<MoveScan, kMovePatterns> scans{};
    for (size_t p = 0; p < kMovePatterns; ++p) scans[p] = ScanOf(kMoveTexts[p]);
    return scans;
}();

// The cell distances whose equal-colour masks the move listing reads: every pattern links its three matching
// cells by two pairs, and one of them to its other cell, at these distances.
constexpr std::array<int8_t, 6> kEqualDistances{1, 2, 4, 5, 6, 10};

// A pair of a pattern's cells as the first one's offset and the index of their distance.
struct CellPair {
    int8_t offset;
    int8_t distance;
};

// The pair of cells at offsets a and b, or none when their distance is not one of the listed ones.
constexpr std::optional<CellPair> PairOf(int32_t a, int32_t b) {
    const int32_t low = std::min(a, b), d = std::max(a, b) - low;
    for (size_t i = 0; i < kEqualDistances.size(); ++i)
        if (kEqualDistances[i] == d) return CellPair{static_cast<int8_t>(low), static_cast<int8_t>(i)};
    return std::nullopt;
}

// A pattern as two pairs of its matching cells and one pair of a matching cell and its other cell.
struct PairScan {
    CellPair same0, same1, other;
};

// Built at compile time; a pattern whose cells the listed distances do not link does not compile.
constexpr PairScan PairScanOf(const MoveScan& scan) {
    std::array<CellPair, 2> same{};
    size_t found = 0;
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < 3; ++j)
            if (const auto pair = PairOf(scan.same[i], scan.same[j]); pair && found < 2) same[found++] = *pair;
    std::optional<CellPair> other;
    for (size_t i = 0; i < 3 && !other; ++i) other = PairOf(scan.same[i], scan.other);
    if (found < 2 || !other) throw std::logic_error("A move pattern's cells lie too far apart for the listing.");
    return {same[0], same[1], *other};
}

constexpr std::array<PairScan, kMovePatterns> kPairScans = [] {
    std::array<PairScan, kMovePatterns> scans{};
    for (size_t p = 0; p < kMovePatterns; ++p) scans[p] = PairScanOf(kMoveScans[p]);
    return scans;
}();

// The same pairs with offsets from the swap's first cell, chosen alike for every pattern: the first cell with
// each other matching cell where their distance is listed, else the other two; and the first cell with the cell
// it swaps into. Patterns then share their shifted pair masks, one per pair and offset.
constexpr PairScan MoverPairScanOf(const MoveScan& scan) {
    std::array<int32_t, 2> others{};
    size_t n = 0;
    for (size_t i = 0; i < 3; ++i)
        if (scan.same[i] != scan.first && n < 2) others[n++] = scan.same[i] - scan.first;
    std::array<CellPair, 2> same{};
    size_t found = 0;
    for (const auto& [a, b] : {std::pair{0, others[0]}, std::pair{0, others[1]}, std::pair{others[0], others[1]}})
        if (const auto pair = PairOf(a, b); pair && found < 2) same[found++] = *pair;
    const auto other = PairOf(0, scan.other - scan.first);
    if (n != 2 || found < 2 || !other) throw std::logic_error("A move pattern's cells lie too far apart for the listing.");
    return {same[0], same[1], *other};
}

constexpr std::array<PairScan, kMovePatterns> kMoverPairScans = [] {
    std::array<PairScan, kMovePatterns> scans{};
    for (size_t p = 0; p < kMovePatterns; ++p) scans[p] = MoverPairScanOf(kMoveScans[p]);
    return scans;
}();

// The cells' colours (0 to 7) as three bit planes: plane b holds the cells whose colour has bit b. A few ORs of
// the colour masks, after which comparing two cells' colours costs the same for any number of colours.
struct ColourPlanes {
    std::array<uint64_t, 3> bits;
    uint64_t filled;
};

ColourPlanes PlanesOf(const PawnCellMasks& masks) {
    const auto& c = masks.colors;
    return {{c[1] | c[3] | c[5] | c[7], c[2] | c[3] | c[6] | c[7], c[4] | c[5] | c[6] | c[7]}, masks.filled};
}

// Bit b: cells b and b + distance (in mask bits) differ in some plane. Colour 0 and an empty cell read alike in
// the planes, so a comparison also asks whether both cells are filled.
template <int32_t Distance>
uint64_t PlanesDiffer(const ColourPlanes& planes) {
    uint64_t differ = 0;
    for (const uint64_t plane : planes.bits) differ |= plane ^ (plane >> Distance);
    return differ;
}
template <int32_t Distance>
uint64_t BothFilled(const ColourPlanes& planes) {
    return planes.filled & (planes.filled >> Distance);
}

// Bit b: cells b and b + distance (in mask bits) are filled, with one colour (EqualAt) or with two (DifferAt).
template <int32_t Distance>
uint64_t EqualAt(const ColourPlanes& planes) {
    return ~PlanesDiffer<Distance>(planes) & BothFilled<Distance>(planes);
}
template <int32_t Distance>
uint64_t DifferAt(const ColourPlanes& planes) {
    return PlanesDiffer<Distance>(planes) & BothFilled<Distance>(planes);
}

// The pair masks at the listed distances (by index), found from the planes when asked: a test stopping at the
// first pattern that holds computes only the masks it reads.
struct PlanePairs {
    ColourPlanes planes;
    template <size_t I>
    uint64_t Equal() const {
        return EqualAt<kEqualDistances[I]>(planes);
    }
    template <size_t I>
    uint64_t Differ() const {
        return DifferAt<kEqualDistances[I]>(planes);
    }
};

// The same pair masks found at once, for the listing that reads every pattern.
struct FoundPairs {
    std::array<uint64_t, kEqualDistances.size()> equal, differ;
    explicit FoundPairs(const ColourPlanes& planes) {
        Find(planes, std::make_index_sequence<kEqualDistances.size()>{});
    }
    template <size_t I>
    uint64_t Equal() const {
        return equal[I];
    }
    template <size_t I>
    uint64_t Differ() const {
        return differ[I];
    }

private:
    template <size_t... I>
    void Find(const ColourPlanes& planes, std::index_sequence<I...>) {
        ((equal[I] = EqualAt<kEqualDistances[I]>(planes), differ[I] = DifferAt<kEqualDistances[I]>(planes)), ...);
    }
};

// Pattern P's origins on the board: where its three matching cells share a colour and its other cell holds
// another, within the origins where it fits. Whatever the colours, the pair masks answer it.
template <size_t P, typename Pairs>
uint64_t OriginsOf(const Pairs& pairs) {
    constexpr PairScan scan = kPairScans[P];
    return (pairs.template Equal<static_cast<size_t>(scan.same0.distance)>() >> scan.same0.offset) &
           (pairs.template Equal<static_cast<size_t>(scan.same1.distance)>() >> scan.same1.offset) &
           (pairs.template Differ<static_cast<size_t>(scan.other.distance)>() >> scan.other.offset) &
           kMoveScans[P].origins;
}

// A mask moved towards bit 0 by Shift bits (away from it for a negative Shift).
template <int32_t Shift>
uint64_t ShiftedDown(uint64_t m) {
    if constexpr (Shift >= 0)
        return m >> Shift;
    else
        return m << -Shift;
}

// Pattern P's swaps as the bits of their first cells: OriginsOf moved up by the first cell's offset, from the
// pairs taken from the first cell.
template <size_t P, typename Pairs>
uint64_t SwapsOf(const Pairs& pairs) {
    constexpr PairScan scan = kMoverPairScans[P];
    return ShiftedDown<scan.same0.offset>(pairs.template Equal<static_cast<size_t>(scan.same0.distance)>()) &
           ShiftedDown<scan.same1.offset>(pairs.template Equal<static_cast<size_t>(scan.same1.distance)>()) &
           ShiftedDown<scan.other.offset>(pairs.template Differ<static_cast<size_t>(scan.other.distance)>()) &
           (kMoveScans[P].origins << kMoveScans[P].first);
}

// Whether any pattern holds, trying them in order and stopping at the first that does.
template <typename Pairs, size_t... P>
bool AnyPatternHolds(const Pairs& pairs, std::index_sequence<P...>) {
    return ((OriginsOf<P>(pairs) != 0) || ...);
}

// A pattern's other cell lies in a line of three with two of its matching cells: the line its move makes.
constexpr bool OtherCompletesLine(const MoveScan& scan) {
    for (size_t i = 0; i < 3; ++i) {
        for (size_t j = i + 1; j < 3; ++j) {
            std::array<int32_t, 3> cells{scan.other, scan.same[i], scan.same[j]};
            std::sort(cells.begin(), cells.end());
            const int32_t step = cells[1] - cells[0];
            const bool inColumn = step == 1 && cells[0] / PawnsData::Height == cells[2] / PawnsData::Height;
            if (cells[2] - cells[1] == step && (inColumn || step == PawnsData::Height)) return true;
        }
    }
    return false;
}
static_assert(std::all_of(kMoveScans.begin(), kMoveScans.end(), OtherCompletesLine),
              "A move pattern's other cell must complete the line its move makes.");

// The pair masks of a full board (Filled, every cell's bit) without a line of three, found when asked. There a
// pattern's other cell never holds its matching cells' colour (with two of them it would make a line), so every
// pair of cells on the board counts as differing, and only the equal pairs are found.
template <uint64_t Filled>
struct LinelessPairs {
    std::array<uint64_t, 3> bits;
    template <size_t I>
    uint64_t Equal() const {
        return EqualAt<kEqualDistances[I]>(ColourPlanes{bits, Filled});
    }
    template <size_t I>
    static constexpr uint64_t Differ() {
        return Filled & (Filled >> kEqualDistances[I]);
    }
};

// The code of each origin bit (5x + y): x * 1010 + y * 101, to which a pattern adds its own.
constexpr std::array<int32_t, PawnsData::ElementCount> kOriginCodes = [] {
    std::array<int32_t, PawnsData::ElementCount> codes{};
    for (int32_t bit = 0; bit < PawnsData::ElementCount; ++bit)
        codes[static_cast<size_t>(bit)] = bit / PawnsData::Height * 1010 + bit % PawnsData::Height * 101;
    return codes;
}();

// A pattern found at an origin as one bit of the listing's keys, origin * 16 + pattern: ascending keys follow
// the listing's order (origins ascending, each with its patterns in order).
constexpr size_t kKeyWords = (PawnsData::ElementCount * 16 + 63) / 64;
constexpr size_t kKeys = kKeyWords * 64;
static_assert(kMovePatterns <= 16);

// The listed code of each key.
constexpr std::array<int16_t, kKeys> kKeyCodes = [] {
    std::array<int16_t, kKeys> codes{};
    for (size_t origin = 0; origin < PawnsData::ElementCount; ++origin)
        for (size_t p = 0; p < kMovePatterns; ++p)
            codes[origin * 16 + p] = static_cast<int16_t>(kOriginCodes[origin] + kMoveScans[p].code);
    return codes;
}();

// The patterns by direction, then from the largest first-cell offset, then in order: a swap that two patterns of
// one direction find, at origins o + first = o' + first', is listed first from the larger offset's (smaller)
// origin, or from the earlier pattern at one origin.
constexpr std::array<uint8_t, kMovePatterns> kFirstFinders = [] {
    std::array<uint8_t, kMovePatterns> order{};
    for (size_t p = 0; p < kMovePatterns; ++p) order[p] = static_cast<uint8_t>(p);
    std::sort(order.begin(), order.end(), [](uint8_t a, uint8_t b) {
        const MoveScan &sa = kMoveScans[a], &sb = kMoveScans[b];
        if (sa.direction != sb.direction) return sa.direction < sb.direction;
        if (sa.first != sb.first) return sa.first > sb.first;
        return a < b;
    });
    return order;
}();

// The listing's keys as bits of 64-bit words, key k in word k / 64: set and read at the same width.
using OriginPatterns = std::array<uint64_t, kKeyWords>;

// Sets the key of each swap no earlier place in the listing finds: a swap's first cell less the finding pattern's
// offset is its origin. Every pattern's new swaps are found first, with no branch; the keys are then set in one
// walk over the patterns that found any, since a board has a few swaps among sixteen patterns and a loop a
// pattern would end where no predictor can foresee.
template <typename Pairs, size_t... K>
void SetFirstFinds(const Pairs& pairs, OriginPatterns& keys, std::index_sequence<K...>) {
    std::array<uint64_t, 4> seen{};
    std::array<uint64_t, kMovePatterns> fresh;
    const auto findNew = [&]<size_t P>() {
        uint64_t& direction = seen[static_cast<size_t>(kMoveScans[P].direction)];
        const uint64_t swaps = SwapsOf<P>(pairs);
        fresh[P] = swaps & ~direction;
        direction |= swaps;
    };
    (findNew.template operator()<kFirstFinders[K]>(), ...);
    uint32_t finders = 0;
    for (size_t p = 0; p < kMovePatterns; ++p) finders |= static_cast<uint32_t>(fresh[p] != 0) << p;
    for (; finders != 0; finders &= finders - 1) {
        const auto p = static_cast<size_t>(std::countr_zero(finders));
        for (uint64_t cells = fresh[p]; cells != 0; cells &= cells - 1) {
            const size_t key =
                (static_cast<size_t>(std::countr_zero(cells)) - static_cast<size_t>(kMoveScans[p].first)) * 16 + p;
            keys[key / 64] |= uint64_t{1} << (key % 64);
        }
    }
}

// Adds the runs of three or more of one colour along the rows (row) or the columns, as a walk of the lines
// in order and of each line from its start finds them; the masks' lines of three say where runs begin, and
// only those bits are visited: a column's bits ascend along it, a row's are every 5th from its row's bit.
// The bits where a line of three begins along the rows and along the columns, in one walk of the colours.
struct LineStarts {
    uint64_t rows = 0;
    uint64_t columns = 0;
};

LineStarts LineStartsOf(const ColourPlanes& planes) {
    constexpr uint64_t kColumnStarts = 0b00111'00111'00111'00111'00111'00111'00111;
    // The cells whose next cell along a row (5 bits on) or a column (1 bit on) holds their colour; two such
    // pairs in a row make a line of three. A column's last cell pairs with the next column's first, which the
    // column starts (rows 0 to 2) leave out.
    const uint64_t alongRows = EqualAt<PawnsData::Height>(planes), alongColumns = EqualAt<1>(planes);
    return {alongRows & (alongRows >> PawnsData::Height), alongColumns & (alongColumns >> 1) & kColumnStarts};
}

LineStarts LineStartsOf(const PawnCellMasks& masks) { return LineStartsOf(PlanesOf(masks)); }

void AddMaskRuns(const PawnCellMasks& masks,
                 const std::array<std::shared_ptr<PawnElement>, PawnsData::ElementCount>& pawns, bool row,
                 uint64_t starts, PawnCombines& runs) {
    constexpr uint64_t kRowBits = 0b00001'00001'00001'00001'00001'00001'00001;
    // The mask bits of a row's first n cells, by n.
    constexpr auto kRowRuns = [] {
        std::array<uint64_t, PawnsData::Width + 1> runs{};
        for (size_t n = 1; n < runs.size(); ++n) runs[n] = runs[n - 1] | uint64_t{1} << ((n - 1) * PawnsData::Height);
        return runs;
    }();
    const int32_t step = row ? PawnsData::Height : 1;
    // The lines in order, up to the last holding a start.
    for (int32_t line = 0; starts != 0; ++line) {
        const uint64_t lineStarts = row ? starts & (kRowBits << line) : starts;
        starts &= ~lineStarts;
        for (uint64_t left = lineStarts; left != 0;) {
            const int32_t bit = std::countr_zero(left);
            // The run's cells along its line from bit, in steps; a column ends at its 5th cell. The kept masks
            // hold each cell in the mask of the colour its pawn names.
            const int32_t x = bit / PawnsData::Height, y = bit % PawnsData::Height;
            const uint64_t m = masks.colors[static_cast<size_t>(
                pawns[static_cast<size_t>(PawnsData::GetIndexFromCoordinate(x, y))]->ElementEnum)];
            const int32_t length = row ? PawnsData::Width - x : PawnsData::Height - y;
            int32_t count = 3;
            while (count < length && (m >> (bit + count * step) & 1) != 0) ++count;
            runs.emplace_back().AssignSteps(PawnsData::GetIndexFromCoordinate(x, y), row ? 1 : PawnsData::Width, count);
            const uint64_t covered = (row ? kRowRuns[static_cast<size_t>(count)] : (uint64_t{1} << count) - 1) << bit;
            // A run's later cells start no run of their own.
            left &= ~covered & (left - 1);
        }
    }
}

// The merge rule for runs of the kept masks, where groups sharing a cell also share its colour: the first group
// with a later one sharing a cell takes that one's other cells in their order, the later one goes, and the search
// goes on from the same group (no earlier group shares a cell with either). A group's cells are tested as a mask.
void MergeSharingRuns(PawnCombines& list) {
    if (list.size() < 2) return;
    std::array<uint64_t, PawnCombines::Capacity> cells;
    for (size_t g = 0; g < list.size(); ++g) {
        uint64_t m = 0;
        for (const uint8_t cell : list[g]) m |= uint64_t{1} << cell;
        cells[g] = m;
    }
    for (size_t i = 0; i + 1 < list.size();) {
        size_t j = i + 1;
        while (j < list.size() && (cells[i] & cells[j]) == 0) ++j;
        if (j == list.size()) {
            ++i;
            continue;
        }
        for (const uint8_t cell : list[j])
            if ((cells[i] >> cell & 1) == 0) list[i].push_back(cell);
        cells[i] |= cells[j];
        std::move(cells.begin() + static_cast<ptrdiff_t>(j) + 1, cells.begin() + static_cast<ptrdiff_t>(list.size()),
                  cells.begin() + static_cast<ptrdiff_t>(j));
        list.erase(j);
    }
}

}  // namespace

PawnsData::PawnsData(const PawnsData& other) { *this = other; }

PawnsData& PawnsData::operator=(const PawnsData& other) {
    if (this == &other) return *this;
    Combo = other.Combo;
    ItemTriggerRearrange = other.ItemTriggerRearrange;
    ExchangeIndex0 = other.ExchangeIndex0;
    ExchangeIndex1 = other.ExchangeIndex1;
    // Both lists are the same in nearly every copy (a trial changes neither): an equal one is left as it is.
    if (PawnChangeRules != other.PawnChangeRules) PawnChangeRules = other.PawnChangeRules;
    StrategyType = other.StrategyType;
    HasMainElement = other.HasMainElement;
    MainElement = other.MainElement;
    EliminatedElements = other.EliminatedElements;
    const auto copyCell = [this, &other](size_t i) {
        const PawnElement* pawn = other._pawnElements[i].get();
        std::shared_ptr<PawnElement>& mine = _pawnElements[i];
        // A pawn object no one else holds is overwritten in place: a board copied into again and again (the
        // auto-fight search's trial board) makes no new pawns, and this is nearly every cell of its copies. Only
        // this board sees the change, and it takes the other board's masks below.
        if (pawn && mine && mine.use_count() == 1) [[likely]] {
            mine->CopyFields(*pawn);
        } else {
            ReplacePawn(mine, pawn);
        }
    };
    // A row at a time: the loop's own steps would cost nearly as much as a cell's copy.
    for (size_t row = 0; row < ElementCount; row += Width) {
#pragma GCC unroll 7
        for (size_t x = 0; x < Width; ++x) copyCell(row + x);
    }
    _maskCache = other._maskCache;
    if (!std::ranges::equal(_colorChanceArray, other._colorChanceArray)) _colorChanceArray = other._colorChanceArray;
    // One generator may serve as both initial and fill generator; the copy keeps that sharing. The fill
    // generator's hold on a shared one goes first, so the initial one can be reused in place.
    if (FillPawnGenerator == _initPawnGenerator) FillPawnGenerator = nullptr;
    CopyGenerator(_initPawnGenerator, other._initPawnGenerator);
    if (other.FillPawnGenerator == other._initPawnGenerator) {
        FillPawnGenerator = _initPawnGenerator;
    } else {
        CopyGenerator(FillPawnGenerator, other.FillPawnGenerator);
    }
    return *this;
}

void PawnsData::ReplacePawn(std::shared_ptr<PawnElement>& mine, const PawnElement* pawn) {
    if (!pawn)
        mine = nullptr;
    else
        mine = MakePooled<PawnElement>(*pawn);
}

void PawnsData::CopyGenerator(std::shared_ptr<IPawnGenerator>& mine, const std::shared_ptr<IPawnGenerator>& other) {
    if (!other) {
        mine = nullptr;
    } else if (!mine || mine.use_count() != 1 || !mine->AssignFrom(*other)) {
        // A generator object another holder shares, or of another kind, is replaced rather than overwritten.
        mine = other->Clone();
    }
}

PawnPattern PawnsData::ParsePattern(std::string_view text) {
    PawnPattern pattern;
    int32_t column = 0, row = 0;
    for (char c : text) {
        switch (c) {
            case 'o':
            case 'x':
                pattern.push_back({column++, row, c == 'o'});
                break;
            case '?':
                ++column;
                break;
            case '#':
                ++row;
                column = 0;
                break;
            default:
                throw ArgumentException(
                    "Unknown character '" + std::string(1, c) + "' in move pattern \"" + std::string(text) + "\".",
                    "text");
        }
    }
    return pattern;
}

const std::vector<std::pair<PawnPattern, int32_t>>& PawnsData::PossibleCombinePatterns() {
    static const std::vector<std::pair<PawnPattern, int32_t>> patterns = [] {
        std::vector<std::pair<PawnPattern, int32_t>> list;
        for (const auto& [text, code] : kMoveTexts) list.emplace_back(ParsePattern(text), code);
        return list;
    }();
    return patterns;
}

void PawnsData::ThrowOutside(int32_t index) {
    throw IndexOutOfRangeException("Board cell " + std::to_string(index) + " is outside the board.");
}

void PawnsData::ThrowOutside(int32_t x, int32_t y) {
    throw IndexOutOfRangeException("Board cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                   ") is outside the board.");
}

PawnCellMasks PawnsData::BuildMasks() const { return MasksOf(_pawnElements); }

const PawnCellMasks& PawnsData::RenewMasks() const {
    _maskCache.masks = MasksOf(_pawnElements);
    _maskCache.revision = PawnElement::Revision();
    _maskCache.valid = true;
    _maskCache.startsKnown = false;
    _maskCache.movesKnown = false;
    _maskCache.noTriggers = false;
    _maskCache.swapIndex0 = -1;
    return _maskCache.masks;
}

PawnCellMasks* PawnsData::KeptMasks() {
    if (!_maskCache.valid || !_maskCache.masks.fit || _maskCache.revision != PawnElement::Revision()) {
        ForgetMasks();
        return nullptr;
    }
    // The caller writes its change into them.
    _maskCache.startsKnown = false;
    _maskCache.movesKnown = false;
    _maskCache.swapIndex0 = -1;
    return &_maskCache.masks;
}

const PawnsData::MaskCache& PawnsData::KeptLineStarts() const {
    if (!_maskCache.startsKnown) {
        const LineStarts starts = LineStartsOf(_maskCache.masks);
        _maskCache.rowStarts = starts.rows;
        _maskCache.columnStarts = starts.columns;
        _maskCache.startsKnown = true;
    }
    return _maskCache;
}

namespace {

// A cell index's bit in the masks, from a table: the swaps, falls, eliminations and refills ask it of every cell
// they change.
constexpr auto kMaskBits = [] {
    std::array<uint8_t, PawnsData::ElementCount> bits{};
    for (int32_t index = 0; index < PawnsData::ElementCount; ++index)
        bits[static_cast<size_t>(index)] =
            static_cast<uint8_t>(index % PawnsData::Width * PawnsData::Height + index / PawnsData::Width);
    return bits;
}();
int32_t MaskBit(int32_t index) { return kMaskBits[static_cast<size_t>(index)]; }

// Moves one cell's bits to an empty cell, or swaps two cells' bits: the same exchange of two bits per mask.
void SwapBits(PawnCellMasks& masks, int32_t bit0, int32_t bit1) {
    const auto swap = [bit0, bit1](uint64_t& m) {
        const uint64_t differ = ((m >> bit0) ^ (m >> bit1)) & 1;
        m ^= (differ << bit0) | (differ << bit1);
    };
    for (uint64_t& m : masks.colors) swap(m);
    swap(masks.filled);
}

// A cell's colour as the kept masks hold it: 0 to 7, -1 for an empty cell, or -2 when the masks do not hold
// the cell as the pawn's colour says (then only the walk over every mask is right).
int32_t MaskedColor(const PawnCellMasks& masks, int32_t bit, const PawnElement* pawn) {
    const uint64_t cell = uint64_t{1} << bit;
    if (!pawn) return (masks.filled & cell) == 0 ? -1 : -2;
    const auto color = static_cast<int32_t>(pawn->ElementEnum);
    if (color < 0 || color > 7 || (masks.colors[static_cast<size_t>(color)] & cell) == 0) return -2;
    return color;
}

// SwapBits for two cells whose colours (MaskedColor's) are known: only their masks change.
void SwapCells(PawnCellMasks& masks, int32_t bit0, int32_t color0, int32_t bit1, int32_t color1) {
    if (color0 == -2 || color1 == -2) {
        SwapBits(masks, bit0, bit1);
        return;
    }
    if (color0 == color1) return;
    const uint64_t both = (uint64_t{1} << bit0) | (uint64_t{1} << bit1);
    if (color0 >= 0) masks.colors[static_cast<size_t>(color0)] ^= both;
    if (color1 >= 0) masks.colors[static_cast<size_t>(color1)] ^= both;
    // One side empty: the filled cell moves.
    if (color0 < 0 || color1 < 0) masks.filled ^= both;
}

// Empties a cell of a known colour (MaskedColor's): only its mask and the colour's presence change.
void ClearCell(PawnCellMasks& masks, int32_t bit, int32_t color) {
    if (color == -1) return;
    if (color == -2) {
        PutCell(masks, bit, -1);
        return;
    }
    const uint64_t cell = uint64_t{1} << bit;
    uint64_t& m = masks.colors[static_cast<size_t>(color)];
    m &= ~cell;
    masks.filled &= ~cell;
    if (m == 0) masks.present &= static_cast<uint8_t>(~(1u << color));
}

}  // namespace

void PawnsData::SetBattleElement(int32_t index, std::shared_ptr<PawnElement> pawn) {
    CheckIndex(index);
    _maskCache.noTriggers = false;
    if (PawnCellMasks* masks = KeptMasks()) {
        const int32_t color = pawn ? static_cast<int32_t>(pawn->ElementEnum) : -1;
        if (pawn && (color < 0 || color > 7)) {
            ForgetMasks();
        } else {
            PutCell(*masks, MaskBit(index), color);
        }
    }
    _pawnElements[index] = std::move(pawn);
}

void PawnsData::Exchange(int32_t index0, int32_t index1) {
    CheckIndex(index0);
    CheckIndex(index1);
    // A swap checked on these masks: only the search's trials check before they swap.
    if (_maskCache.swapIndex0 >= 0) [[unlikely]] {
        ExchangeChecked(index0, index1);
        return;
    }
    if (PawnCellMasks* masks = KeptMasks()) {
        const int32_t bit0 = MaskBit(index0), bit1 = MaskBit(index1);
        SwapCells(*masks, bit0, MaskedColor(*masks, bit0, _pawnElements[index0].get()), bit1,
                  MaskedColor(*masks, bit1, _pawnElements[index1].get()));
    }
    std::swap(_pawnElements[index0], _pawnElements[index1]);
}

void PawnsData::ExchangeChecked(int32_t index0, int32_t index1) {
    const int32_t checked0 = _maskCache.swapIndex0, checked1 = _maskCache.swapIndex1;
    const uint64_t rows = _maskCache.swapRowStarts, columns = _maskCache.swapColumnStarts;
    _maskCache.swapIndex0 = -1;
    Exchange(index0, index1);
    // Masks still kept after the swap are the checked ones with the two cells swapped: any change since the check
    // and any renewal forget the check, and a stale revision leaves none kept.
    if (_maskCache.valid && ((checked0 == index0 && checked1 == index1) || (checked0 == index1 && checked1 == index0))) {
        _maskCache.rowStarts = rows;
        _maskCache.columnStarts = columns;
        _maskCache.startsKnown = true;
    }
}

std::shared_ptr<PawnElement> PawnsData::TakeEliminated(int32_t index) {
    CheckIndex(index);
    // The move leaves the cell empty.
    std::shared_ptr<PawnElement> pawn = std::move(_pawnElements[index]);
    PawnCellMasks* masks = KeptMasks();
    const int32_t bit = MaskBit(index);
    if (!pawn) [[unlikely]] {
        if (masks) ClearCell(*masks, bit, MaskedColor(*masks, bit, nullptr));
        return pawn;
    }
    // Read once: the count's store could otherwise be taken to change it.
    const auto color = static_cast<int32_t>(pawn->ElementEnum);
    if (color >= 1 && color <= 5) EliminatedElements[color - 1] = base::WrapAdd(EliminatedElements[color - 1], 1);
    if (masks) {
        const bool held =
            color >= 0 && color <= 7 && (masks->colors[static_cast<size_t>(color)] & uint64_t{1} << bit) != 0;
        ClearCell(*masks, bit, held ? color : -2);
    }
    return pawn;
}

FallInfoList PawnsData::Fall(bool listed) {
    // Each column's pawns close up from row 0 in their order; a pawn moves when a gap lies below it.
    std::array<std::array<int8_t, 3>, ElementCount> moved;
    size_t count = 0;
    if (PawnCellMasks* masks = KeptMasks()) {
        // The listing's test stays out of the moves' loop.
        const auto fallKept = [&](auto listing) {
            constexpr uint32_t kColumn = (1u << Height) - 1;
            constexpr uint64_t kBelowTop = 0b01111'01111'01111'01111'01111'01111'01111;
            // Only the columns with an empty cell under a filled one have anything to fall, in ascending order; in
            // each, the pawns below its first gap stay and those above it move down one by one. A moving pawn's
            // filled bit moves with it, as its colour bit does; the columns are read from the filled cells before.
            const uint64_t before = masks->filled;
            uint64_t filled = before;
            for (uint64_t falling = ~before & (before >> 1) & kBelowTop; falling != 0;) {
                const int32_t x = std::countr_zero(falling) / Height;
                const int32_t shift = x * Height;
                falling &= ~(uint64_t{kColumn} << shift);
                const auto column = static_cast<uint32_t>(before >> shift) & kColumn;
                int32_t target = std::countr_one(column);
                for (uint32_t above = column >> target << target; above != 0; above &= above - 1, ++target) {
                    const int32_t y = std::countr_zero(above);
                    auto& source = _pawnElements[static_cast<size_t>(GetIndexFromCoordinate(x, y))];
                    auto& dest = _pawnElements[static_cast<size_t>(GetIndexFromCoordinate(x, target))];
                    dest.swap(source);
                    // Recorded only for the listing.
                    if constexpr (decltype(listing)::value)
                        moved[count++] = {static_cast<int8_t>(x), static_cast<int8_t>(y), static_cast<int8_t>(target)};
                    // The pawn's colour bit moves with it to the empty target cell: in the mask of the colour the
                    // pawn names, which kept masks hold; the walk over the colours serves a pawn they do not.
                    const uint64_t from = uint64_t{1} << (shift + y), to = uint64_t{1} << (shift + target);
                    filled ^= from | to;
                    const auto named = static_cast<uint32_t>(dest->ElementEnum);
                    if (named < masks->colors.size() && (masks->colors[named] & from) != 0) {
                        masks->colors[named] ^= from | to;
                        continue;
                    }
                    for (uint32_t present = masks->present; present != 0; present &= present - 1) {
                        uint64_t& m = masks->colors[static_cast<size_t>(std::countr_zero(present))];
                        if ((m & from) != 0) {
                            m ^= from | to;
                            break;
                        }
                    }
                }
            }
            masks->filled = filled;
        };
        if (listed) {
            fallKept(std::true_type{});
        } else {
            fallKept(std::false_type{});
        }
    } else {
        for (int32_t x = 0; x < Width; ++x) {
            int32_t target = 0;
            for (int32_t y = 0; y < Height; ++y) {
                auto& source = _pawnElements[GetIndexFromCoordinate(x, y)];
                if (!source) continue;
                if (y != target) {
                    _pawnElements[GetIndexFromCoordinate(x, target)] = std::move(source);
                    source = nullptr;
                    moved[count++] = {static_cast<int8_t>(x), static_cast<int8_t>(y), static_cast<int8_t>(target)};
                }
                ++target;
            }
        }
    }
    if (!listed) return {};
    FallInfoList falls(count);
    for (size_t k = 0; k < count; ++k) falls[k] = {moved[k][0], moved[k][1], moved[k][2]};
    return falls;
}

PawnsData::Colors PawnsData::CellColors() const {
    Colors colors;
    for (int32_t i = 0; i < ElementCount; ++i) {
        colors[i] = _pawnElements[i] ? static_cast<int8_t>(_pawnElements[i]->ElementEnum) : int8_t{-1};
    }
    return colors;
}

bool PawnsData::AllCellsFilled() const {
    return std::all_of(_pawnElements.begin(), _pawnElements.end(), [](const auto& pawn) { return pawn != nullptr; });
}

bool PawnsData::HasCombines(bool horizontal, int32_t x, int32_t y) const {
    if (!IsFull()) return false;
    const int32_t dx = horizontal ? 1 : 0, dy = horizontal ? 0 : 1;
    if (x < 0 || y < 0 || x + 2 * dx >= Width || y + 2 * dy >= Height) return false;
    const ElementEnum color = _pawnElements[GetIndexFromCoordinate(x, y)]->ElementEnum;
    return _pawnElements[GetIndexFromCoordinate(x + dx, y + dy)]->ElementEnum == color &&
           _pawnElements[GetIndexFromCoordinate(x + 2 * dx, y + 2 * dy)]->ElementEnum == color;
}

bool PawnsData::HoldLine(const Colors& c) {
    for (int32_t x = 0; x < Width; ++x) {
        for (int32_t y = 0; y < Height; ++y) {
            const int32_t i = GetIndexFromCoordinate(x, y);
            if (y <= 2 && c[i] == c[i + Width] && c[i] == c[i + 2 * Width]) return true;
            if (x <= 4 && c[i] == c[i + 1] && c[i] == c[i + 2]) return true;
        }
    }
    return false;
}

bool PawnsData::ScanLines() const {
    if (!IsFull()) return false;
    if (!Masks().fit) return HoldLine(CellColors());
    if (!_maskCache.startsKnown) return FindLineStarts();
    return (_maskCache.rowStarts | _maskCache.columnStarts) != 0;
}

bool PawnsData::FindLineStarts() const {
    // The starts are kept for the elimination pass's match groups, which follow a yes on the same board. A full
    // board without a line is a settled one, whose move question comes next: the same planes answer it here.
    // The board is full: its filled cells are a constant.
    const ColourPlanes planes{PlanesOf(_maskCache.masks).bits, kAllCellBits};
    const LineStarts starts = LineStartsOf(planes);
    _maskCache.rowStarts = starts.rows;
    _maskCache.columnStarts = starts.columns;
    _maskCache.startsKnown = true;
    if ((starts.rows | starts.columns) != 0) return true;
    if (!_maskCache.movesKnown) {
        _maskCache.anyMove =
            AnyPatternHolds(LinelessPairs<kAllCellBits>{planes.bits}, std::make_index_sequence<kMovePatterns>{});
        _maskCache.movesKnown = true;
    }
    return false;
}

bool PawnsData::CanBeEliminatedWithExchange(int32_t index0, int32_t index1) const {
    CheckIndex(index0);
    CheckIndex(index1);
    // A swap keeps the board full or not.
    if (!IsFull()) return false;
    if (const PawnCellMasks& kept = Masks(); kept.fit) {
        // The two cells' colour bits swap in the planes; a full board stays full.
        ColourPlanes planes = PlanesOf(kept);
        const int32_t bit0 = MaskBit(index0), bit1 = MaskBit(index1);
        for (uint64_t& plane : planes.bits) {
            const uint64_t differ = ((plane >> bit0) ^ (plane >> bit1)) & 1;
            plane ^= (differ << bit0) | (differ << bit1);
        }
        const LineStarts starts = LineStartsOf(planes);
        // Kept for the swap, which usually follows a yes.
        _maskCache.swapRowStarts = starts.rows;
        _maskCache.swapColumnStarts = starts.columns;
        _maskCache.swapIndex0 = static_cast<int8_t>(index0);
        _maskCache.swapIndex1 = static_cast<int8_t>(index1);
        return (starts.rows | starts.columns) != 0;
    }
    Colors colors = CellColors();
    std::swap(colors[static_cast<size_t>(index0)], colors[static_cast<size_t>(index1)]);
    return HoldLine(colors);
}

void PawnsData::AddRuns(const Colors& colors, bool row, PawnCombines& runs) {
    // Along a row (length 7) or a column (length 5); a gap never belongs to a run.
    const int32_t lines = row ? Height : Width, length = row ? Width : Height;
    const auto cell = [row](int32_t line, int32_t along) {
        return row ? GetIndexFromCoordinate(along, line) : GetIndexFromCoordinate(line, along);
    };
    for (int32_t line = 0; line < lines; ++line) {
        int32_t c = 0;
        while (true) {
            const int8_t color = colors[cell(line, c)];
            int32_t j = 1;
            while (c + j < length && color >= 0 && colors[cell(line, c + j)] == color) ++j;
            const int32_t d = c + j;
            if (j >= 3) {
                PawnCombine& run = runs.emplace_back();
                for (int32_t k = c; k < d; ++k) run.push_back(cell(line, k));
            }
            if (d > length - 3) break;
            c = d;
        }
    }
}

std::optional<PawnCombines> PawnsData::GetCombines(bool row) const {
    std::optional<PawnCombines> runs(std::in_place);
    if (const PawnCellMasks& masks = Masks(); masks.fit) {
        const MaskCache& kept = KeptLineStarts();
        AddMaskRuns(masks, _pawnElements, row, row ? kept.rowStarts : kept.columnStarts, *runs);
    } else {
        AddRuns(CellColors(), row, *runs);
    }
    if (runs->empty()) runs.reset();
    return runs;
}

bool PawnsData::MergeCombines(PawnCombine& combine0, const PawnCombine& combine1) const {
    if (combine0.empty() || combine1.empty()) return false;
    const auto& first0 = _pawnElements[combine0.front()];
    const auto& first1 = _pawnElements[combine1.front()];
    if (!first0 || !first1 || first0->ElementEnum != first1->ElementEnum) return false;
    if (std::none_of(combine1.begin(), combine1.end(), [&](int32_t cell) { return combine0.contains(cell); })) {
        return false;
    }
    for (int32_t cell : combine1) {
        if (!combine0.contains(cell)) combine0.push_back(cell);
    }
    return true;
}

std::optional<PawnCombines> PawnsData::GetCombines() const {
    std::optional<PawnCombines> found(std::in_place);
    PawnCombines& list = *found;
    if (const PawnCellMasks& masks = Masks(); masks.fit) {
        const MaskCache& kept = KeptLineStarts();
        if ((kept.rowStarts | kept.columnStarts) == 0) {
            found.reset();
            return found;
        }
        AddMaskRuns(masks, _pawnElements, true, kept.rowStarts, list);
        AddMaskRuns(masks, _pawnElements, false, kept.columnStarts, list);
        MergeSharingRuns(list);
        return found;
    } else {
        const Colors colors = CellColors();
        AddRuns(colors, true, list);
        AddRuns(colors, false, list);
    }
    if (list.empty()) {
        found.reset();
        return found;
    }
    // The earlier group absorbs the later one; the scan starts over after every merge.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < list.size() && !merged; ++i) {
            for (size_t j = 0; j < list.size() && !merged; ++j) {
                if (i != j && MergeCombines(list[i], list[j])) {
                    list.erase(j);
                    merged = true;
                }
            }
        }
    }
    return found;
}

bool PawnsData::HasPattern(const Colors& colors, const PawnPattern& pattern, int32_t x, int32_t y) {
    int8_t reference = -1;
    for (const auto& cell : pattern) {
        const int32_t cx = x + cell.DeltaX, cy = y + cell.DeltaY;
        if (cx < 0 || cx >= Width || cy < 0 || cy >= Height) return false;
        const int8_t color = colors[GetIndexFromCoordinate(cx, cy)];
        if (color < 0) return false;
        if (cell.SameElement && reference < 0) reference = color;
    }
    for (const auto& cell : pattern) {
        const int8_t color = colors[GetIndexFromCoordinate(x + cell.DeltaX, y + cell.DeltaY)];
        if ((color == reference) != cell.SameElement) return false;
    }
    return true;
}

bool PawnsData::HasPattern(const PawnPattern& pattern, int32_t x, int32_t y) const {
    return HasPattern(CellColors(), pattern, x, y);
}

const std::vector<PawnsData::Placement>& PawnsData::Placements() {
    // Every pattern at every origin where it fits, in the scan order of the move listing.
    static const std::vector<Placement> placements = [] {
        std::vector<Placement> list;
        for (int32_t x = 0; x < Width; ++x) {
            for (int32_t y = 0; y < Height; ++y) {
                for (const auto& [pattern, code] : PossibleCombinePatterns()) {
                    Placement placement{};
                    int same = 0, other = 0;
                    bool inside = true;
                    for (const auto& cell : pattern) {
                        const int32_t cx = x + cell.DeltaX, cy = y + cell.DeltaY;
                        if (cx >= Width || cy >= Height) inside = false;
                        const auto index = static_cast<int8_t>(GetIndexFromCoordinate(cx, cy));
                        if (cell.SameElement && same < 3) placement.same[same] = index;
                        if (!cell.SameElement) placement.other = index;
                        (cell.SameElement ? same : other)++;
                    }
                    if (same != 3 || other != 1)
                        throw std::logic_error("A move pattern needs 3 matching cells and 1 other.");
                    if (!inside) continue;
                    placement.code = x * 1010 + y * 101 + code;
                    list.push_back(placement);
                }
            }
        }
        return list;
    }();
    return placements;
}

bool PawnsData::Holds(const Colors& colors, const Placement& placement) {
    const int8_t reference = colors[placement.same[0]];
    const int8_t other = colors[placement.other];
    return reference >= 0 && other >= 0 && colors[placement.same[1]] == reference &&
           colors[placement.same[2]] == reference && other != reference;
}

bool PawnsData::ScanMoves() const {
    const PawnCellMasks& masks = Masks();
    if (!masks.fit) {
        const Colors colors = CellColors();
        for (const Placement& placement : Placements()) {
            if (Holds(colors, placement)) return true;
        }
        return false;
    }
    if (!_maskCache.movesKnown) {
        _maskCache.anyMove = AnyPatternHolds(PlanePairs{PlanesOf(masks)}, std::make_index_sequence<kMovePatterns>{});
        _maskCache.movesKnown = true;
    }
    return _maskCache.anyMove;
}

void PawnsData::ListExchanges(PawnMoveList& codes) const {
    const PawnCellMasks& masks = Masks();
    codes.clear();
    if (!masks.fit) {
        const Colors colors = CellColors();
        std::bitset<7000> listed;  // codes stay below 6465
        for (const Placement& placement : Placements()) {
            if (!Holds(colors, placement) || listed.test(placement.code)) continue;
            listed.set(placement.code);
            codes.push_back(placement.code);
        }
        return;
    }
    // A swap found again keeps its first place; the few places left are set as keys and listed in key order,
    // with no room test: a board lists at most one swap per first cell and direction.
    OriginPatterns keys{};
    // Listed on a settled board, whose line scan found no line on these masks: only its equal pairs are found.
    const bool lineless =
        masks.filled == kAllCellBits && _maskCache.startsKnown && (_maskCache.rowStarts | _maskCache.columnStarts) == 0;
    if (lineless) {
        SetFirstFinds(LinelessPairs<kAllCellBits>{PlanesOf(masks).bits}, keys,
                      std::make_index_sequence<kMovePatterns>{});
    } else {
        SetFirstFinds(FoundPairs(PlanesOf(masks)), keys, std::make_index_sequence<kMovePatterns>{});
    }
    // Listed from the words that hold any key, in one walk over them.
    codes.AppendUnchecked([&keys](int32_t* out) {
        uint32_t words = 0;
        for (size_t word = 0; word < kKeyWords; ++word) words |= static_cast<uint32_t>(keys[word] != 0) << word;
        for (; words != 0; words &= words - 1) {
            const auto word = static_cast<size_t>(std::countr_zero(words));
            const int16_t* wordCodes = &kKeyCodes[word * 64];
            for (uint64_t k = keys[word]; k != 0; k &= k - 1)
                *out++ = wordCodes[static_cast<size_t>(std::countr_zero(k))];
        }
        return out;
    });
}

bool PawnsData::KeptNoTriggers() const {
    return _maskCache.noTriggers && _maskCache.valid && _maskCache.revision == PawnElement::Revision();
}

void PawnsData::KeepNoTriggers(bool none) const {
    if (none && _maskCache.valid && _maskCache.revision == PawnElement::Revision()) _maskCache.noTriggers = true;
}

void PawnsData::ListTriggers(GdsEnumPawnType type, PawnMoveList& cells) const {
    cells.clear();
    const bool trigger = type == GdsEnumPawnType::Gem || type == GdsEnumPawnType::Bomb;
    if (trigger && KeptNoTriggers()) return;
    for (int32_t i = 0; i < ElementCount; ++i) {
        if (_pawnElements[i] && _pawnElements[i]->GdsEnumPawnType == type) cells.push_back(i);
    }
}

void PawnsData::ListTriggers(PawnMoveList& gems, PawnMoveList& bombs) const {
    gems.clear();
    bombs.clear();
    // Asked before every move, nearly always of a board of normal pawns: a listing that found neither kind holds
    // until a pawn is placed or the kept masks go. Otherwise one pass ORs a full board's types (Normal is 0) with
    // no test per cell, and only a board with a gap or another type is walked.
    if (KeptNoTriggers()) return;
    if (_maskCache.valid && _maskCache.masks.filled == kAllCellBits) {
        uint32_t types = 0;
#pragma GCC unroll 35
        for (int32_t i = 0; i < ElementCount; ++i) types |= static_cast<uint32_t>(_pawnElements[i]->GdsEnumPawnType);
        if (types == 0) {
            KeepNoTriggers(true);
            return;
        }
    }
    // The walk is laid out cell by cell, nearly every cell a normal pawn's two tests.
#pragma GCC unroll 35
    for (int32_t i = 0; i < ElementCount; ++i) {
        const PawnElement* pawn = _pawnElements[i].get();
        if (!pawn || pawn->GdsEnumPawnType == GdsEnumPawnType::Normal) continue;
        if (pawn->GdsEnumPawnType == GdsEnumPawnType::Gem)
            gems.push_back(i);
        else if (pawn->GdsEnumPawnType == GdsEnumPawnType::Bomb)
            bombs.push_back(i);
    }
    KeepNoTriggers(gems.empty() && bombs.empty());
}

namespace {

std::optional<std::vector<int32_t>> OwnList(const PawnMoveList& moves) {
    if (moves.empty()) return std::nullopt;
    return std::vector<int32_t>(moves.begin(), moves.end());
}

}  // namespace

std::optional<std::vector<int32_t>> PawnsData::GetAvailableExchanges() const {
    PawnMoveList codes;
    ListExchanges(codes);
    return OwnList(codes);
}

std::optional<std::vector<int32_t>> PawnsData::GetAvailableTriggers(GdsEnumPawnType type) const {
    PawnMoveList cells;
    ListTriggers(type, cells);
    return OwnList(cells);
}

int32_t PawnsData::GetElementNumber(ElementEnum element) const {
    return static_cast<int32_t>(std::count_if(_pawnElements.begin(), _pawnElements.end(), [element](const auto& pawn) {
        return pawn && pawn->ElementEnum == element;
    }));
}

uint64_t PawnsData::EmptyCells() const {
    if (_maskCache.valid) {
        // Kept masks always hold the filled cells: their columns are turned into cell order.
        static constexpr auto kColumnCells = [] {
            std::array<uint64_t, 32> cells{};
            for (uint32_t column = 0; column < 32; ++column)
                for (int32_t y = 0; y < Height; ++y)
                    if ((column >> y & 1) != 0) cells[column] |= uint64_t{1} << (y * Width);
            return cells;
        }();
        const uint64_t empty = ~_maskCache.masks.filled & kAllCellBits;
        uint64_t cells = 0;
        for (int32_t x = 0; x < Width; ++x) cells |= kColumnCells[empty >> (x * Height) & 31] << x;
        return cells;
    }
    uint64_t cells = 0;
    for (int32_t i = 0; i < ElementCount; ++i) cells |= uint64_t{_pawnElements[i] == nullptr} << i;
    return cells;
}

namespace {

// Kept out of line: the generator's fetch, asked at every pawn attack's hit roll, then saves no registers.
[[noreturn, gnu::noinline, gnu::cold]] void ThrowNoGenerator() {
    throw InvalidOperationException("The battle has no seeded generator: it was never set up.");
}

}  // namespace

BattleRandom& PawnsData::Random() {
    auto& random = AbstractBattleCommand::BattleData().Random;
    if (!random) [[unlikely]] ThrowNoGenerator();
    return *random;
}

std::array<int32_t, PawnsData::ElementCount> PawnsData::SimpleReArrange() {
    // order[k] is the cell whose pawn moves to cell k.
    std::array<int32_t, ElementCount> order;
    std::iota(order.begin(), order.end(), 0);
    BattleSort::SortByRandomKeys(std::span<int32_t>(order), Random());
    std::array<int32_t, ElementCount> moves;
    for (int32_t k = 0; k < ElementCount; ++k) moves[order[k]] = k;
    // Kept masks move with the pawns: each cell's colour is read off them before the move, an empty cell as
    // colour 8, whose mask is dropped.
    if (PawnCellMasks* masks = KeptMasks()) {
        constexpr uint8_t kEmpty = 8;
        std::array<uint8_t, ElementCount> colourAt;
        colourAt.fill(kEmpty);
        for (uint32_t present = masks->present; present != 0; present &= present - 1) {
            const int32_t colour = std::countr_zero(present);
            for (uint64_t m = masks->colors[static_cast<size_t>(colour)]; m != 0; m &= m - 1)
                colourAt[static_cast<size_t>(std::countr_zero(m))] = static_cast<uint8_t>(colour);
        }
        std::array<uint64_t, 9> moved{};
        for (int32_t k = 0; k < ElementCount; ++k)
            moved[colourAt[static_cast<size_t>(MaskBit(order[k]))]] |= uint64_t{1} << MaskBit(k);
        uint64_t filled = 0;
        for (size_t colour = 0; colour < masks->colors.size(); ++colour) {
            masks->colors[colour] = moved[colour];
            filled |= moved[colour];
        }
        masks->filled = filled;
    }
    // Each cycle of the permutation is walked once, swapping the cycle's first pawn along it: cell k takes the
    // pawn of cell order[k], and the first pawn ends in the cycle's last cell.
    uint64_t placed = 0;
    for (int32_t start = 0; start < ElementCount; ++start) {
        if ((placed >> start & 1) != 0) continue;
        for (int32_t k = start, from = order[k]; from != start; k = from, from = order[k]) {
            _pawnElements[static_cast<size_t>(k)].swap(_pawnElements[static_cast<size_t>(from)]);
            placed |= uint64_t{1} << from;
        }
        placed |= uint64_t{1} << start;
    }
    return moves;
}

std::array<int32_t, PawnsData::ElementCount> PawnsData::RearrangeWithPossibleCombines() {
    std::array<int32_t, ElementCount> moves;
    std::iota(moves.begin(), moves.end(), 0);
    for (int attempt = 0; attempt < kMaxRearrangeShuffles; ++attempt) {
        const auto step = SimpleReArrange();
        for (int32_t& cell : moves) cell = step[cell];
        if (HasPossibleCombines()) return moves;
    }
    throw InvalidOperationException("The board found no move in " + std::to_string(kMaxRearrangeShuffles) +
                                    " shuffles: its colours allow none.");
}

namespace {

// The draws' errors, kept out of line so that a draw is inlined into the fills.
[[noreturn, gnu::noinline, gnu::cold]] void ThrowNoChances() {
    throw InvalidOperationException("The colour chances are empty.");
}
[[noreturn, gnu::noinline, gnu::cold]] void ThrowDrawNotReached(int32_t r) {
    throw InvalidOperationException("The colour chances do not reach the draw " + std::to_string(r) + ".");
}

// Colour draws from one list of thresholds: a draw in [0, the last threshold) takes the first of at most five
// thresholds it does not pass. The thresholds are read once for a fill's draws; a list of fewer than five is
// padded with thresholds no draw reaches, since every draw stays below the list's last one.
class ColorDraw {
public:
    explicit ColorDraw(std::span<const int32_t> thresholds) {
        if (thresholds.empty()) ThrowNoChances();
        _top = thresholds.back();
        if (thresholds.size() >= _first.size()) [[likely]] {
            std::copy_n(thresholds.begin(), _first.size(), _first.begin());
            return;
        }
        _first.fill(std::numeric_limits<int32_t>::max());
        std::copy(thresholds.begin(), thresholds.end(), _first.begin());
    }
    // The thresholds the draw does not pass as bits, the first of them taken: no branch on the drawn colour,
    // which no predictor can foresee.
    ElementEnum operator()(BattleRandom& random) const {
        const int32_t r = random.Next(0, _top);
        uint32_t within = 0;
        for (size_t i = 0; i < _first.size(); ++i) within |= static_cast<uint32_t>(r <= _first[i]) << i;
        if (within == 0) [[unlikely]]
            ThrowDrawNotReached(r);
        return static_cast<ElementEnum>(std::countr_zero(within) + 1);
    }

private:
    int32_t _top;
    std::array<int32_t, 5> _first;
};

inline ElementEnum DrawColor(std::span<const int32_t> thresholds, BattleRandom& random) {
    return ColorDraw(thresholds)(random);
}

}  // namespace

ElementEnum PawnsData::GetRandomElementColorEnum(std::optional<std::span<const int32_t>> chances) {
    return DrawColor(chances ? *chances : std::span<const int32_t>(_colorChanceArray), Random());
}

std::shared_ptr<PawnElement> PawnsData::GenerateElement(std::optional<std::span<const int32_t>> chances) {
    return MakePooled<PawnElement>(GdsEnumPawnType::Normal, GetRandomElementColorEnum(chances),
                                   GdsEnumPawnStatus::Normal);
}

template <typename Place>
void PawnsData::FillCells(std::span<const int32_t> chances, uint64_t empty, Place&& place) {
    if (empty == 0) return;
    BattleRandom& random = Random();
    // The cells are empty, so kept masks only gain them; a drawn colour (1 to 5) always fits the masks.
    PawnCellMasks* masks = KeptMasks();
    const ColorDraw draw(chances);
    for (; empty != 0; empty &= empty - 1) {
        const auto index = static_cast<int32_t>(std::countr_zero(empty));
        const ElementEnum color = draw(random);
        // Made in its cell (which is empty, so nothing is released) and handed to place there; a kept pawn serves
        // as the new one (pawns are never held weakly, so one the board alone holds is seen nowhere else).
        std::shared_ptr<PawnElement>& pawn = _pawnElements[static_cast<size_t>(index)];
        if (_spares.count != 0) {
            pawn.swap(_spares.pawns[--_spares.count]);
            pawn->Renew(GdsEnumPawnType::Normal, color, GdsEnumPawnStatus::Normal);
        } else {
            pawn = MakePooled<PawnElement>(GdsEnumPawnType::Normal, color, GdsEnumPawnStatus::Normal);
        }
        if (masks) {
            const uint64_t cell = uint64_t{1} << MaskBit(index);
            masks->colors[static_cast<size_t>(color)] |= cell;
            masks->filled |= cell;
            masks->present |= static_cast<uint8_t>(1u << static_cast<uint32_t>(color));
        }
        place(index, std::as_const(pawn));
    }
}

void PawnsData::FillEmptyCells(std::span<const int32_t> chances, PawnElementInfoList& placed) {
    const uint64_t empty = EmptyCells();
    uint32_t count = 0;
    for (uint64_t e = empty; e != 0; e &= e - 1) ++count;
    placed.reserve(placed.size() + count);
    FillCells(chances, empty, [&placed](int32_t index, const std::shared_ptr<PawnElement>& pawn) {
        placed.push_back({index % Width, index / Width, pawn});
    });
}

void PawnsData::FillEmptyCells(std::span<const int32_t> chances, PawnMoveList& cells) {
    cells.clear();
    FillCells(chances, EmptyCells(),
              [&cells](int32_t index, const std::shared_ptr<PawnElement>&) { cells.push_back(index); });
}

void PawnsData::FillEmptyCells(std::span<const int32_t> chances) {
    FillCells(chances, EmptyCells(), [](int32_t, const std::shared_ptr<PawnElement>&) {});
}
