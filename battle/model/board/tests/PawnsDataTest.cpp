#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "battle/model/BattleSort.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/board/tests/PawnBoardTestSupport.h"

using namespace boardtest;

namespace {

using Rows = std::array<std::string_view, 5>;

class PawnsDataTest : public SeededBoardTest {};

// The move listing as a walk of x, then y, then the patterns in order, keeping the first of equal codes.
std::vector<int32_t> WalkedExchanges(const PawnsData& board) {
    std::vector<int32_t> walked;
    for (int32_t x = 0; x < 7; ++x) {
        for (int32_t y = 0; y < 5; ++y) {
            for (const auto& [pattern, code] : PawnsData::PossibleCombinePatterns()) {
                const int32_t absolute = x * 1010 + y * 101 + code;
                if (board.HasPattern(pattern, x, y) &&
                    std::find(walked.begin(), walked.end(), absolute) == walked.end()) {
                    walked.push_back(absolute);
                }
            }
        }
    }
    return walked;
}

// The runs of three or more of one colour, line by line (rows from row 0, or columns from column 0), each line
// from its start.
std::vector<PawnCombine> WalkedRuns(const PawnsData& board, bool row) {
    std::vector<PawnCombine> runs;
    const int32_t lines = row ? 5 : 7, length = row ? 7 : 5;
    const auto cell = [row](int32_t line, int32_t along) {
        return row ? PawnsData::GetIndexFromCoordinate(along, line) : PawnsData::GetIndexFromCoordinate(line, along);
    };
    for (int32_t line = 0; line < lines; ++line) {
        PawnCombine run;
        for (int32_t along = 0; along <= length; ++along) {
            const auto& pawn = along < length ? board.GetBattleElement(cell(line, along)) : nullptr;
            const auto& last = run.empty() ? nullptr : board.GetBattleElement(run.back());
            if (pawn && last && pawn->ElementEnum == last->ElementEnum) {
                run.push_back(cell(line, along));
                continue;
            }
            if (run.size() >= 3) runs.push_back(run);
            run.clear();
            if (pawn) run.push_back(cell(line, along));
        }
    }
    return runs;
}

// The match groups as the pairwise rule makes them from the runs (rows, then columns): the first pair in scan
// order (i, then j, i != j) that MergeCombines joins keeps i with j's new cells appended, j goes, and the scan
// starts over.
std::optional<std::vector<PawnCombine>> MergedRuns(const PawnsData& board) {
    std::vector<PawnCombine> groups = WalkedRuns(board, true);
    for (const PawnCombine& run : WalkedRuns(board, false)) groups.push_back(run);
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < groups.size() && !merged; ++i) {
            for (size_t j = 0; j < groups.size() && !merged; ++j) {
                if (i != j && board.MergeCombines(groups[i], groups[j])) {
                    groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
    if (groups.empty()) return std::nullopt;
    return groups;
}

}  // namespace

TEST_F(PawnsDataTest, CellIndexesAndTheirBounds) {
    EXPECT_EQ(PawnsData::GetIndexFromCoordinate(3, 2), 17);
    EXPECT_EQ(PawnsData::GetCoordinateFromIndex(34), Coordinate(6, 4));
    EXPECT_EQ(PawnsData::GetCoordinateFromIndex(7), Coordinate(0, 1));
    EXPECT_THROW(Board().GetBattleElement(35), IndexOutOfRangeException);
    EXPECT_THROW(Board().GetBattleElement(7, 0), IndexOutOfRangeException);
    EXPECT_THROW(Board().SetBattleElement(-1, nullptr), IndexOutOfRangeException);
    // A new board: empty cells, both exchange indexes 0.
    EXPECT_EQ(Letters(Board()), std::string(35, '.'));
    EXPECT_EQ(Board().ExchangeIndex0, 0);
    EXPECT_EQ(Board().ExchangeIndex1, 0);
}

TEST_F(PawnsDataTest, LinesNeedAFullBoard) {
    PawnsData& board = Board();
    LayBoard(board, kStableRows);
    EXPECT_FALSE(board.CanBeEliminated());

    // The only line: a vertical run of three in column 6.
    LayBoard(board, Rows{"YPRBGYG", "RBGYPRG", "GYPRBGG", "PRBGYPR", "BGYPRBG"});
    EXPECT_TRUE(board.CanBeEliminated());
    EXPECT_TRUE(board.HasCombines(false, 6, 0));
    EXPECT_FALSE(board.HasCombines(false, 6, 1));
    EXPECT_FALSE(board.HasCombines(true, 5, 0));  // would run off the board
    EXPECT_FALSE(board.HasCombines(false, 6, 3));

    for (int gap : {0, 20, 34}) {
        auto pawn = board.GetBattleElement(gap);
        board.SetBattleElement(gap, nullptr);
        EXPECT_FALSE(board.CanBeEliminated()) << gap;
        EXPECT_FALSE(board.HasCombines(false, 6, 0)) << gap;
        board.SetBattleElement(gap, pawn);
    }
}

TEST_F(PawnsDataTest, MatchGroupsFromRunsAndTheMergeRule) {
    constexpr Rows kMostRuns{"RRRBRRR", "RRRBRRR", "RRRBRRR", "GGGYGGG", "RRRYRRR"};
    struct Case {
        const char* name;
        Rows rows;
        std::optional<std::vector<PawnCombine>> groups;
    };
    const Case cases[] = {
        {"stable board", kStableRows, std::nullopt},
        {"row of seven is one group", Rows{"RRRRRRR", "RBGYPRB", "GYPRBGY", "PRBGYPR", "BGYPRBG"},
         std::vector<PawnCombine>{{0, 1, 2, 3, 4, 5, 6}}},
        {"corner L starts at the row's left end", Rows{"BBBPGYP", "BRGYPRB", "BYPRBGY", "PRBGYPR", "YGYPRBG"},
         std::vector<PawnCombine>{{0, 1, 2, 7, 14}}},
        {"runs side by side stay apart", Rows{"YYYBGYP", "YYYYPRB", "GBPRBGY", "PRBGYPR", "BGYPRBG"},
         std::vector<PawnCombine>{{0, 1, 2}, {7, 8, 9, 10}}},
        {"T of a column below a row's end", Rows{"YPRBGYP", "RBGYPRB", "GGGGBGY", "PRBGYPR", "BGYGRBG"},
         std::vector<PawnCombine>{{14, 15, 16, 17, 24, 31}}},
        {"column run at the top", Rows{"YPRBGYP", "RBGYPRB", "GYPRBGR", "PRBGYPR", "BGYPRBR"},
         std::vector<PawnCombine>{{20, 27, 34}}},
        // Two runs in every row and one in every column: the most a board holds (17 before merging).
        {"every row and column holds its most runs", kMostRuns,
         std::vector<PawnCombine>{{0, 1, 2, 7, 14, 8, 9, 15, 16},
                                  {4, 5, 6, 11, 18, 12, 13, 19, 20},
                                  {21, 22, 23},
                                  {25, 26, 27},
                                  {28, 29, 30},
                                  {32, 33, 34},
                                  {3, 10, 17}}},
    };
    for (const Case& c : cases) {
        LayBoard(Board(), c.rows);
        EXPECT_EQ(Board().GetCombines(), c.groups) << c.name;
    }

    // The runs before merging: rows, then columns.
    LayBoard(Board(), Rows{"BBBPGYP", "BRGYPRB", "BYPRBGY", "PRBGYPR", "YGYPRBG"});
    EXPECT_EQ(Board().GetCombines(true), (std::vector<PawnCombine>{{0, 1, 2}}));
    EXPECT_EQ(Board().GetCombines(false), (std::vector<PawnCombine>{{0, 7, 14}}));
    LayBoard(Board(), kStableRows);
    EXPECT_EQ(Board().GetCombines(true), std::nullopt);
    LayBoard(Board(), kMostRuns);
    ASSERT_TRUE(Board().GetCombines(true).has_value());
    EXPECT_EQ(Board().GetCombines(true)->size(), 10u);
    EXPECT_EQ(Board().GetCombines(false),
              (std::vector<PawnCombine>{
                  {0, 7, 14}, {1, 8, 15}, {2, 9, 16}, {3, 10, 17}, {4, 11, 18}, {5, 12, 19}, {6, 13, 20}}));
}

TEST_F(PawnsDataTest, MatchGroupsAreThePairwiseMergeOfTheRunsCellForCell) {
    // Random boards of two or three colours (many runs, crossing and touching), full or with a gap, some with a
    // colour past the five: the groups, their order and each group's cell order are those of the pairwise rule,
    // whether the line starts were found before or the masks are built anew.
    PawnsData& board = Board();
    std::mt19937 random(5);
    for (int trial = 0; trial < 3000; ++trial) {
        const uint32_t colours = 2 + trial % 2;
        for (int32_t i = 0; i < 35; ++i) {
            const auto colour = trial % 7 == 6 && random() % 9 == 0 ? static_cast<ElementEnum>(9)
                                                                      : static_cast<ElementEnum>(1 + random() % colours);
            board.SetBattleElement(i, std::make_shared<PawnElement>(GdsEnumPawnType::Normal, colour,
                                                                     GdsEnumPawnStatus::Normal));
        }
        if (trial % 5 == 4) board.SetBattleElement(static_cast<int32_t>(random() % 35), nullptr);
        if (trial % 3 == 0) {
            (void)board.CanBeEliminated();
        } else if (trial % 3 == 1) {
            // Any pawn's recolouring leaves no masks kept.
            PawnElement(GdsEnumPawnType::Normal, ElementEnum::Red, GdsEnumPawnStatus::Normal)
                .SetPawnElement(ElementEnum::Blue);
        }
        const auto expected = MergedRuns(board);
        const auto groups = board.GetCombines();
        ASSERT_EQ(groups.has_value(), expected.has_value()) << trial << " " << Letters(board);
        if (groups) ASSERT_EQ(*groups, std::span<const PawnCombine>(*expected)) << trial << " " << Letters(board);
    }
}

TEST_F(PawnsDataTest, MergeNeedsOneColourAndASharedCell) {
    LayBoard(Board(), Rows{"BBBPGYP", "BRGYPRB", "BYPRBGY", "PRBGYPR", "YGYPRBG"});
    PawnCombine row{0, 1, 2};
    EXPECT_FALSE(Board().MergeCombines(row, PawnCombine{7, 8, 9}));  // different colours
    EXPECT_FALSE(Board().MergeCombines(row, PawnCombine{14, 21}));   // no shared cell
    EXPECT_EQ(row, (PawnCombine{0, 1, 2}));
    EXPECT_TRUE(Board().MergeCombines(row, PawnCombine{14, 7, 0}));
    EXPECT_EQ(row, (PawnCombine{0, 1, 2, 14, 7}));
}

TEST_F(PawnsDataTest, AvailableExchangesAreListedInScanOrderOnce) {
    PawnsData& board = Board();
    LayBoard(board, kStableRows);
    EXPECT_FALSE(board.HasPossibleCombines());
    EXPECT_EQ(board.GetAvailableExchanges(), std::nullopt);

    // Red at (2,1), (3,2) and (4,2), (2,2) not red: (2,1) swaps into (2,2).
    LayBoard(board, Rows{"YPRBGYP", "RBRYPRB", "GYPRRGY", "PRBGYPR", "BGYPRBG"});
    EXPECT_TRUE(board.HasPossibleCombines());
    EXPECT_EQ(board.GetAvailableExchanges(), (std::vector<int32_t>{3222, 2122, 5152}));
    // A list filled again holds only the new board's moves.
    PawnMoveList reused;
    board.ListExchanges(reused);
    board.ListTriggers(GdsEnumPawnType::Normal, reused);
    EXPECT_EQ(reused.size(), 35u);
    board.ListExchanges(reused);
    EXPECT_EQ(std::vector<int32_t>(reused.begin(), reused.end()), (std::vector<int32_t>{3222, 2122, 5152}));
    LayBoard(board, kStableRows);
    board.ListExchanges(reused);
    EXPECT_TRUE(reused.empty());
    LayBoard(board, Rows{"YPRBGYP", "RBRYPRB", "GYPRRGY", "PRBGYPR", "BGYPRBG"});

    // Swapping (0,0) into (1,0) completes a row and a column: found by two patterns, listed once.
    LayBoard(board, Rows{"RYRRGYP", "RRGYPRB", "GRPYBGY", "PRBGYPR", "BGYPRBG"});
    const auto codes = board.GetAvailableExchanges();
    ASSERT_TRUE(codes.has_value());
    EXPECT_EQ(std::count(codes->begin(), codes->end(), 10), 1);
    EXPECT_EQ(codes->front(), 10);

    // A gap leaves no move to find.
    board.SetBattleElement(1, nullptr);
    EXPECT_FALSE(board.HasPattern(PawnsData::PossibleCombinePatterns()[2].first, 0, 0));
}

TEST_F(PawnsDataTest, MovePatternsAreParsedFromTheirTexts) {
    const auto& patterns = PawnsData::PossibleCombinePatterns();
    ASSERT_EQ(patterns.size(), 16u);
    const PawnPattern cross = PawnsData::ParsePattern("?o#ox#?o");
    ASSERT_EQ(cross.size(), 4u);
    EXPECT_EQ(cross[0].DeltaX, 1);
    EXPECT_EQ(cross[2].DeltaX, 1);
    EXPECT_EQ(cross[2].DeltaY, 1);
    EXPECT_FALSE(cross[2].SameElement);
    EXPECT_EQ(patterns[11].second, 111);
    EXPECT_THROW(PawnsData::ParsePattern("o#z"), ArgumentException);
    // Every pattern has exactly one "other" cell.
    for (const auto& [pattern, code] : patterns) {
        EXPECT_EQ(std::count_if(pattern.begin(), pattern.end(), [](const auto& c) { return !c.SameElement; }), 1)
            << code;
    }
}

TEST_F(PawnsDataTest, TriggersCountsAndElimination) {
    PawnsData& board = Board();
    LayBoard(board, kStableRows);
    EXPECT_EQ(board.GetAvailableBombTriggers(), std::nullopt);
    board.GetBattleElement(20)->SetPawnType(GdsEnumPawnType::Bomb);
    board.GetBattleElement(3)->SetPawnType(GdsEnumPawnType::Bomb);
    board.GetBattleElement(9)->SetPawnType(GdsEnumPawnType::Gem);
    EXPECT_EQ(board.GetAvailableBombTriggers(), (std::vector<int32_t>{3, 20}));
    EXPECT_EQ(board.GetAvailableGemTriggers(), (std::vector<int32_t>{9}));
    // One walk lists both kinds into lists filled before, with a gap passed over.
    board.SetBattleElement(10, nullptr);
    PawnMoveList gems, bombs;
    board.ListTriggers(GdsEnumPawnType::Normal, gems);
    board.ListTriggers(GdsEnumPawnType::Normal, bombs);
    board.ListTriggers(gems, bombs);
    EXPECT_EQ(std::vector<int32_t>(gems.begin(), gems.end()), (std::vector<int32_t>{9}));
    EXPECT_EQ(std::vector<int32_t>(bombs.begin(), bombs.end()), (std::vector<int32_t>{3, 20}));
    LayBoard(board, kStableRows);
    board.GetBattleElement(20)->SetPawnType(GdsEnumPawnType::Bomb);
    board.GetBattleElement(3)->SetPawnType(GdsEnumPawnType::Bomb);
    board.GetBattleElement(9)->SetPawnType(GdsEnumPawnType::Gem);
    EXPECT_EQ(board.GetElementNumber(ElementEnum::Yellow), 7);

    board.FillPawnGenerator = nullptr;
    board.Eliminate(0);  // yellow
    board.Eliminate(0);  // already empty: not counted again
    board.Eliminate(1);  // purple
    EXPECT_EQ(board.EliminatedElements, (std::array<int32_t, 5>{1, 1, 0, 0, 0}));
    EXPECT_EQ(board.GetElementNumber(ElementEnum::Yellow), 6);
    EXPECT_FALSE(board.CanFill());  // no fill generator
    EXPECT_FALSE(board.HasPossibleCombines());
    EXPECT_EQ(board.GetCombines(), std::nullopt);
}

TEST_F(PawnsDataTest, ColourDrawsUseInclusiveThresholds) {
    PawnsData& board = Board();
    const std::span<const int32_t> defaults(PawnsData::DefaultColorChanceArray);
    std::vector<ElementEnum> drawn;
    for (int i = 0; i < 5; ++i) drawn.push_back(board.GetRandomElementColorEnum(defaults));
    EXPECT_EQ(drawn, (std::vector<ElementEnum>{ElementEnum::Blue, ElementEnum::Green, ElementEnum::Blue,
                                               ElementEnum::Red, ElementEnum::Purple}));

    // A draw of 0 equals the first threshold: the first colour, not the last.
    const std::array<int32_t, 5> zeroFirst{0, 0, 0, 0, 1};
    const BattleRandom before = Random();
    EXPECT_EQ(board.GetRandomElementColorEnum(zeroFirst), ElementEnum::Yellow);
    BattleRandom expected = before;
    expected.Next(0, 1);
    EXPECT_EQ(Random(), expected);  // one bounded draw, even of a range of one

    const auto pawn = board.GenerateElement(zeroFirst);
    EXPECT_EQ(pawn->GdsEnumPawnType, GdsEnumPawnType::Normal);
    EXPECT_EQ(pawn->GdsEnumPawnStatus, GdsEnumPawnStatus::Normal);

    const std::array<int32_t, 6> tooMany{1, 1, 1, 1, 1, 1000};
    EXPECT_THROW(board.GetRandomElementColorEnum(tooMany), InvalidOperationException);
    EXPECT_THROW(board.GetRandomElementColorEnum(std::span<const int32_t>()), InvalidOperationException);
}

TEST_F(PawnsDataTest, FillsDrawEachEmptyCellsColourByTheThresholdRuleForListsOfAnyLength) {
    // Each empty cell, in cell order, takes the first of the list's first five thresholds its draw does not pass;
    // a draw past all five (only a list of more than five allows one) stops the fill with an error, the cells
    // before it filled. Every form of the fill, with kept masks and without.
    const std::vector<std::vector<int32_t>> lists{
        {7}, {3, 9}, {0, 0, 0, 0, 1}, {100, 200, 300, 400, 500}, {2, 4, 6, 8, 10, 12}};
    constexpr std::array<std::string_view, 5> kGaps{"Y......", ".......", "...R...", ".......", "......G"};
    PawnsData& board = Board();
    for (const auto& list : lists) {
        for (const int form : {0, 1, 2}) {
            for (const bool kept : {true, false}) {
                LayBoard(board, kGaps);
                if (kept) {
                    (void)board.Masks();
                } else {
                    // Any pawn's recolouring leaves no masks kept.
                    PawnElement(GdsEnumPawnType::Normal, ElementEnum::Red, GdsEnumPawnStatus::Normal)
                        .SetPawnElement(ElementEnum::Blue);
                }
                const std::string context = "list of " + std::to_string(list.size()) + ", form " +
                                            std::to_string(form) + (kept ? ", kept masks" : "");
                BattleRandom draws = Random();
                std::string expected = Letters(board);
                std::vector<int32_t> filled;
                bool stops = false;
                for (int32_t i = 0; i < 35 && !stops; ++i) {
                    if (expected[i] != '.') continue;
                    const int32_t r = draws.Next(0, list.back());
                    stops = true;
                    for (size_t c = 0; c < std::min<size_t>(5, list.size()) && stops; ++c) {
                        if (r > list[c]) continue;
                        expected[i] = LetterOf(static_cast<ElementEnum>(c + 1));
                        filled.push_back(i);
                        stops = false;
                    }
                }
                PawnElementInfoList placed;
                PawnMoveList cells;
                const auto fill = [&] {
                    if (form == 0) board.FillEmptyCells(list, placed);
                    if (form == 1) board.FillEmptyCells(list, cells);
                    if (form == 2) board.FillEmptyCells(list);
                };
                if (stops) {
                    EXPECT_THROW(fill(), InvalidOperationException) << context;
                } else {
                    fill();
                }
                EXPECT_EQ(Letters(board), expected) << context;
                EXPECT_EQ(Random(), draws) << context;
                EXPECT_EQ(board.Masks(), board.BuildMasks()) << context;
                if (form == 0 && !stops) {
                    ASSERT_EQ(placed.size(), filled.size()) << context;
                    for (size_t k = 0; k < placed.size(); ++k) {
                        EXPECT_EQ(PawnsData::GetIndexFromCoordinate(placed[k].X, placed[k].Y), filled[k]) << context;
                        EXPECT_EQ(placed[k].PawnElement, board.GetBattleElement(filled[k])) << context;
                    }
                }
                if (form == 1 && !stops) EXPECT_EQ(std::vector<int32_t>(cells.begin(), cells.end()), filled) << context;
            }
        }
    }
}

TEST_F(PawnsDataTest, ARefillRenewsKeptPawnsAsNewOnesAndNeverOneHeldElsewhere) {
    // Column 1 loses a bomb in another state (cell 8) and a pawn that is still held elsewhere (cell 22); both are
    // offered for reuse, and only the bomb is taken. The fall and refill then give what a board that kept no pawn
    // gives, draw for draw, with kept masks or without, and the bomb's object serves as the first new pawn.
    PawnsData& board = Board();
    const std::span<const int32_t> defaults(PawnsData::DefaultColorChanceArray);
    const auto cellsOf = [](const PawnsData& b) {
        std::vector<std::tuple<ElementEnum, GdsEnumPawnType, GdsEnumPawnStatus>> cells;
        for (int32_t i = 0; i < 35; ++i) {
            const auto& pawn = b.GetBattleElement(i);
            cells.emplace_back(pawn->ElementEnum, pawn->GdsEnumPawnType, pawn->GdsEnumPawnStatus);
        }
        return cells;
    };
    std::optional<std::vector<std::tuple<ElementEnum, GdsEnumPawnType, GdsEnumPawnStatus>>> unkept;
    for (const bool keep : {false, true}) {
        for (const bool kept : {true, false}) {
            const std::string context = std::string(keep ? "pawns kept" : "none kept") + (kept ? ", kept masks" : "");
            LayBoard(board, kStableRows);
            board.GetBattleElement(8)->SetPawnType(GdsEnumPawnType::Bomb);
            board.GetBattleElement(8)->SetPawnStatus(GdsEnumPawnStatus::Food);
            std::shared_ptr<PawnElement> bomb = board.TakeEliminated(8);
            const PawnElement* const bombObject = bomb.get();
            std::shared_ptr<PawnElement> held = board.TakeEliminated(22);
            const std::shared_ptr<PawnElement> holder = held;
            if (keep) {
                board.KeepForReuse(bomb);
                board.KeepForReuse(held);
                EXPECT_EQ(bomb, nullptr) << context;
                EXPECT_EQ(held, holder) << context;
                // A board moved from keeps none (its refill makes every pawn), the board moved to keeps them.
                PawnsData moved = std::move(board);
                board.FillEmptyCells(defaults);
                for (int32_t i = 0; i < 35; ++i) ASSERT_NE(board.GetBattleElement(i), nullptr) << context;
                board = std::move(moved);
            }
            bomb.reset();
            held.reset();
            if (kept) {
                (void)board.Masks();
            } else {
                // Any pawn's recolouring leaves no masks kept.
                PawnElement(GdsEnumPawnType::Normal, ElementEnum::Red, GdsEnumPawnStatus::Normal)
                    .SetPawnElement(ElementEnum::Blue);
            }
            Seed(5);
            (void)board.Fall(false);
            board.FillEmptyCells(defaults);
            if (!unkept) unkept = cellsOf(board);
            EXPECT_EQ(cellsOf(board), *unkept) << context;
            EXPECT_EQ(board.Masks(), board.BuildMasks()) << context;
            if (keep) EXPECT_EQ(board.GetBattleElement(22).get(), bombObject) << context;
            for (int32_t i = 0; i < 35; ++i) EXPECT_NE(board.GetBattleElement(i), holder) << context;
            EXPECT_EQ(holder->GdsEnumPawnType, GdsEnumPawnType::Normal) << context;
            EXPECT_EQ(holder->ElementEnum, ElementEnum::Red) << context;
        }
    }
}

TEST_F(PawnsDataTest, DrawsOfABattleWithoutItsGeneratorAreRefusedAndChangeNothing) {
    PawnsData& board = Board();
    LayBoard(board, {"Y......", ".......", "...R...", ".......", "......G"});
    (void)board.Masks();
    const std::string before = Letters(board);
    AbstractBattleCommand::BattleData().Random.reset();
    const std::span<const int32_t> defaults(PawnsData::DefaultColorChanceArray);
    const std::vector<std::pair<std::string, std::function<void()>>> draws{
        {"the generator", [] { (void)PawnsData::Random(); }},
        {"a colour", [&] { (void)board.GetRandomElementColorEnum(defaults); }},
        {"a fill", [&] { board.FillEmptyCells(defaults); }},
        {"a shuffle", [&] { (void)board.SimpleReArrange(); }},
    };
    for (const auto& [name, draw] : draws) {
        try {
            draw();
            ADD_FAILURE() << name << " was drawn";
        } catch (const InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), "The battle has no seeded generator: it was never set up.") << name;
        }
        EXPECT_EQ(Letters(board), before) << name;
        EXPECT_EQ(board.Masks(), board.BuildMasks()) << name;
    }
}

TEST_F(PawnsDataTest, ShuffleSendsTheSmallestKeyToCellZero) {
    PawnsData& board = Board();
    LayBoard(board, kStableRows);
    const PawnsData before = board;
    BattleRandom keys = Random();
    std::vector<int32_t> drawn;
    for (int i = 0; i < 35; ++i) drawn.push_back(keys.Next());

    const auto moves = board.SimpleReArrange();
    EXPECT_EQ(Random(), keys);  // exactly 35 draws
    const int32_t smallest = static_cast<int32_t>(std::min_element(drawn.begin(), drawn.end()) - drawn.begin());
    EXPECT_EQ(moves[smallest], 0);
    std::array<int32_t, 35> sorted = moves;
    std::sort(sorted.begin(), sorted.end());
    std::array<int32_t, 35> identity;
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
    for (int i = 0; i < 35; ++i) {
        EXPECT_EQ(board.GetBattleElement(moves[i])->ElementEnum, before.GetBattleElement(i)->ElementEnum);
    }
}

TEST_F(PawnsDataTest, ShufflesFollowTheBattlesKeySort) {
    // Shuffle after shuffle, each pawn goes where the battle's stable sort by random keys sends its cell.
    PawnsData& board = Board();
    LayBoard(board, kStableRows);
    for (int shuffle = 0; shuffle < 50; ++shuffle) {
        BattleRandom keys = Random();
        std::array<int32_t, 35> order;
        std::iota(order.begin(), order.end(), 0);
        BattleSort::SortByRandomKeys(std::span<int32_t>(order), keys);
        const std::string before = Letters(board);
        const auto moves = board.SimpleReArrange();
        ASSERT_EQ(Random(), keys);
        const std::string after = Letters(board);
        for (int k = 0; k < 35; ++k) {
            EXPECT_EQ(moves[order[k]], k) << shuffle;
            EXPECT_EQ(after[k], before[order[k]]) << shuffle;
        }
        EXPECT_EQ(board.Masks(), board.BuildMasks()) << shuffle;
    }
}

TEST_F(PawnsDataTest, RearrangeFindsAMoveAndReportsWherePawnsWent) {
    PawnsData& board = Board();
    LayBoard(board, kStableRows);
    std::array<std::shared_ptr<PawnElement>, 35> old;
    for (int i = 0; i < 35; ++i) old[i] = board.GetBattleElement(i);

    const BattleRandom start = Random();
    const auto moves = board.RearrangeWithPossibleCombines();
    EXPECT_TRUE(board.HasPossibleCombines());
    std::set<int32_t> targets(moves.begin(), moves.end());
    EXPECT_EQ(targets.size(), 35u);
    for (int i = 0; i < 35; ++i) EXPECT_EQ(board.GetBattleElement(moves[i]), old[i]) << i;  // by identity

    // Whole shuffles only: the generator moved on by a multiple of 35 draws.
    BattleRandom replay = start;
    int draws = 0;
    while (replay != Random() && draws < 35 * 1000) {
        replay.Next();
        ++draws;
    }
    EXPECT_EQ(draws % 35, 0);
    EXPECT_GT(draws, 0);

    // A board of one colour has no move in any order: a clear error, not an endless loop.
    LayBoard(board, Rows{"RRRRRRR", "RRRRRRR", "RRRRRRR", "RRRRRRR", "RRRRRRR"});
    EXPECT_THROW(board.RearrangeWithPossibleCombines(), InvalidOperationException);
}

TEST_F(PawnsDataTest, CopiesAreWhole) {
    PawnsData& board = Board();
    LayBoard(board, kStableRows);
    board.EliminatedElements[2] = 4;
    PawnsData copy = board;
    EXPECT_NE(copy.GetBattleElement(0), board.GetBattleElement(0));
    EXPECT_EQ(Letters(copy), Letters(board));
    EXPECT_EQ(copy.EliminatedElements[2], 4);
    copy.GetBattleElement(0)->SetPawnElement(ElementEnum::Green);
    EXPECT_EQ(board.GetBattleElement(0)->ElementEnum, ElementEnum::Yellow);
    // The rule ids and the colour chances, assigned over a board whose own differ or are the same.
    constexpr std::array<int32_t, 5> chances{10, 20, 30, 40, 55};
    board.SetData(nullptr, nullptr, chances);
    board.PawnChangeRules = std::vector<std::string>{"rule_a", "rule_b"};
    using Ids = std::vector<std::string>;
    using Rules = std::optional<Ids>;
    for (const Rules& own :
         {Rules{}, Rules{Ids{}}, Rules{Ids{"rule_a"}}, Rules{Ids{"rule_a", "rule_c"}}, board.PawnChangeRules}) {
        for (const bool sameChances : {false, true}) {
            PawnsData target;
            if (sameChances) target.SetData(nullptr, nullptr, chances);
            target.PawnChangeRules = own;
            target = board;
            EXPECT_EQ(target.PawnChangeRules, board.PawnChangeRules);
            EXPECT_TRUE(std::ranges::equal(target.ColorChanceArray(), chances));
        }
    }
    PawnsData ruleless;
    board = ruleless;
    EXPECT_FALSE(board.PawnChangeRules.has_value());
    EXPECT_TRUE(std::ranges::equal(board.ColorChanceArray(), std::span<const int32_t>{}));
}

TEST_F(PawnsDataTest, CompiledScanListsWhatThePatternWalkFinds) {
    // The listing walks x, then y, then the patterns in order, keeping the first of equal codes.
    PawnsData& board = Board();
    for (int trial = 0; trial < 300; ++trial) {
        for (int32_t i = 0; i < 35; ++i)
            board.SetBattleElement(i, board.GenerateElement(PawnsData::DefaultColorChanceArray));
        const std::vector<int32_t> walked = WalkedExchanges(board);
        const auto listed = board.GetAvailableExchanges();
        EXPECT_EQ(listed.value_or(std::vector<int32_t>{}), walked) << Letters(board);
        EXPECT_EQ(listed.has_value(), !walked.empty());
        EXPECT_EQ(board.HasPossibleCombines(), !walked.empty());
    }
}

TEST_F(PawnsDataTest, FallKeepsColumnOrderAcrossGaps) {
    LayBoard(Board(), kStableRows);
    const auto a = Board().GetBattleElement(3, 1), b = Board().GetBattleElement(3, 3);
    for (int32_t y : {0, 2, 4}) Board().Eliminate(PawnsData::GetIndexFromCoordinate(3, y));
    Board().Eliminate(PawnsData::GetIndexFromCoordinate(5, 4));  // a gap at the top moves nothing
    EXPECT_EQ(Board().Fall(), (FallInfoList{{3, 1, 0}, {3, 3, 1}}));
    EXPECT_EQ(Board().GetBattleElement(3, 0), a);
    EXPECT_EQ(Board().GetBattleElement(3, 1), b);
    for (int32_t y = 2; y < 5; ++y) EXPECT_EQ(Board().GetBattleElement(3, y), nullptr);
}

TEST_F(PawnsDataTest, FallsAgreeWithAColumnWalkWithAndWithoutKeptMasks) {
    // Random gaps, from none to nearly all; each board falls once from kept masks and once from the cells.
    PawnsData& board = Board();
    std::mt19937 random(11);
    for (int round = 0; round < 400; ++round) {
        const uint32_t gapsIn = 1 + random() % 6;
        std::array<std::shared_ptr<PawnElement>, 35> laid;
        for (int32_t i = 0; i < 35; ++i) {
            if (random() % 7 < gapsIn) continue;
            laid[i] = std::make_shared<PawnElement>(GdsEnumPawnType::Normal, static_cast<ElementEnum>(1 + random() % 5),
                                                    GdsEnumPawnStatus::Normal);
        }
        // Each column's pawns close up from row 0 in their order.
        FallInfoList falls;
        std::array<std::shared_ptr<PawnElement>, 35> fallen;
        for (int32_t x = 0; x < 7; ++x) {
            int32_t target = 0;
            for (int32_t y = 0; y < 5; ++y) {
                const auto& pawn = laid[PawnsData::GetIndexFromCoordinate(x, y)];
                if (!pawn) continue;
                if (y != target) falls.push_back({x, y, target});
                fallen[PawnsData::GetIndexFromCoordinate(x, target++)] = pawn;
            }
        }
        // Listed or not (a fall nobody reads lists nothing), the pawns land alike.
        for (const bool listed : {true, false}) {
            for (const bool kept : {true, false}) {
                for (int32_t i = 0; i < 35; ++i) board.SetBattleElement(i, laid[i]);
                if (kept) {
                    (void)board.Masks();
                } else {
                    // Any pawn's recolouring leaves no masks kept.
                    PawnElement(GdsEnumPawnType::Normal, ElementEnum::Red, GdsEnumPawnStatus::Normal)
                        .SetPawnElement(ElementEnum::Blue);
                }
                const std::string context =
                    std::to_string(round) + (kept ? " kept" : " cells") + (listed ? "" : ", unlisted");
                ASSERT_EQ(board.Fall(listed), listed ? falls : FallInfoList{}) << context;
                for (int32_t i = 0; i < 35; ++i)
                    ASSERT_EQ(board.GetBattleElement(i), fallen[i]) << context << " cell " << i;
                ASSERT_EQ(board.Masks(), board.BuildMasks()) << context;
                ASSERT_EQ(board.Fall(listed), FallInfoList{}) << context;
            }
        }
    }
}

TEST_F(PawnsDataTest, ScansAgreeWithTheCellWalkOnBoardsWithGapsAndOddColours) {
    // Random boards with empty cells, the colour None and, on some, a colour past the five: the line test, the
    // move test and the move listing answer as a walk over the cells does.
    PawnsData& board = Board();
    const auto ColorNumbers = [](const PawnsData& b) {
        std::string text;
        for (int32_t i = 0; i < 35; ++i) {
            const auto& pawn = b.GetBattleElement(i);
            text += pawn ? std::to_string(static_cast<int>(pawn->ElementEnum)) : ".";
        }
        return text;
    };
    BattleRandom draws(7);
    for (int trial = 0; trial < 400; ++trial) {
        const int32_t gaps = trial % 4 == 0 ? 0 : draws.Next(0, 4);
        const bool odd = trial % 5 == 4;
        for (int32_t i = 0; i < 35; ++i) {
            const int32_t r = draws.Next(0, 100);
            std::shared_ptr<PawnElement> pawn;
            if (r >= gaps) {
                // Three colours (so lines and moves are frequent), None now and then, and 9 on the odd boards.
                const auto color = r < 4          ? ElementEnum::None
                                   : odd && r < 8 ? static_cast<ElementEnum>(9)
                                                  : static_cast<ElementEnum>(1 + r % 3);
                pawn = std::make_shared<PawnElement>(GdsEnumPawnType::Normal, color, GdsEnumPawnStatus::Normal);
            }
            board.SetBattleElement(i, pawn);
        }
        const std::vector<int32_t> walked = WalkedExchanges(board);
        bool line = false;
        for (int32_t x = 0; x < 7; ++x)
            for (int32_t y = 0; y < 5; ++y)
                line = line || board.HasCombines(true, x, y) || board.HasCombines(false, x, y);
        const auto listed = board.GetAvailableExchanges();
        EXPECT_EQ(listed.value_or(std::vector<int32_t>{}), walked) << ColorNumbers(board);
        EXPECT_EQ(listed.has_value(), !walked.empty()) << ColorNumbers(board);
        EXPECT_EQ(board.HasPossibleCombines(), !walked.empty()) << ColorNumbers(board);
        EXPECT_EQ(board.CanBeEliminated(), line) << ColorNumbers(board);
        // A swap of neighbours is judged by the swapped board's lines, and the judging leaves the board as it is.
        const auto before = ColorNumbers(board);
        for (int32_t a = 0; a < 35; ++a) {
            for (const int32_t b : {a + 1, a + 7}) {
                if (b >= 35 || (b == a + 1 && a % 7 == 6)) continue;
                board.Exchange(a, b);
                const bool swappedLine = board.CanBeEliminated();
                board.Exchange(a, b);
                EXPECT_EQ(board.CanBeEliminatedWithExchange(a, b), swappedLine) << before << " swap " << a << "-" << b;
            }
        }
        EXPECT_EQ(ColorNumbers(board), before);
        std::set<int32_t> runCells;
        for (const bool row : {true, false}) {
            const auto runs = WalkedRuns(board, row);
            EXPECT_EQ(board.GetCombines(row), runs.empty() ? std::nullopt : std::optional(runs))
                << ColorNumbers(board) << (row ? " rows" : " columns");
            for (const PawnCombine& run : runs) runCells.insert(run.begin(), run.end());
        }
        // The merged match groups cover the runs' cells, no more and no fewer.
        std::set<int32_t> groupCells;
        if (const auto groups = board.GetCombines())
            for (const PawnCombine& group : *groups) groupCells.insert(group.begin(), group.end());
        EXPECT_EQ(groupCells, runCells) << ColorNumbers(board);
    }
}

TEST_F(PawnsDataTest, KeptMasksMatchAFreshBuildAfterEveryKindOfChange) {
    PawnsData& board = Board();
    board.SetDefaultGenerator();
    LayBoard(board, kStableRows);
    const auto pawnAt = [&board](int32_t cell) { return board.GetBattleElement(cell); };
    using Change = std::pair<const char*, std::function<void(std::mt19937&)>>;
    const std::vector<Change> changes{
        {"swap",
         [&](std::mt19937& r) { board.Exchange(static_cast<int32_t>(r() % 35), static_cast<int32_t>(r() % 35)); }},
        {"swap and back",
         [&](std::mt19937& r) {
             const auto a = static_cast<int32_t>(r() % 35), b = static_cast<int32_t>(r() % 35);
             board.Exchange(a, b);
             EXPECT_EQ(board.Masks(), board.BuildMasks());
             board.Exchange(a, b);
         }},
        {"eliminate", [&](std::mt19937& r) { board.Eliminate(static_cast<int32_t>(r() % 35)); }},
        {"eliminate, the pawn kept for a refill",
         [&](std::mt19937& r) {
             std::shared_ptr<PawnElement> pawn = board.TakeEliminated(static_cast<int32_t>(r() % 35));
             board.KeepForReuse(pawn);
         }},
        {"fall", [&](std::mt19937&) { board.Fall(); }},
        {"refill",
         [&](std::mt19937&) {
             if (board.CanFill()) board.FillPawnGenerator->GeneratedPawns(board);
         }},
        {"place",
         [&](std::mt19937& r) {
             board.SetBattleElement(static_cast<int32_t>(r() % 35), r() % 4 == 0 ? nullptr : board.GenerateElement());
         }},
        {"place an odd colour",
         [&](std::mt19937& r) {
             board.SetBattleElement(static_cast<int32_t>(r() % 35),
                                    std::make_shared<PawnElement>(GdsEnumPawnType::Normal, static_cast<ElementEnum>(9),
                                                                  GdsEnumPawnStatus::Normal));
         }},
        {"shuffle",
         [&](std::mt19937&) {
             if (board.IsFull()) board.SimpleReArrange();
         }},
        {"recolour a pawn",
         [&](std::mt19937& r) {
             if (const auto& pawn = pawnAt(static_cast<int32_t>(r() % 35)))
                 pawn->SetPawnElement(static_cast<ElementEnum>(1 + r() % 5));
         }},
        {"assign a whole pawn",
         [&](std::mt19937& r) {
             if (const auto& pawn = pawnAt(static_cast<int32_t>(r() % 35)))
                 *pawn = PawnElement(GdsEnumPawnType::Bomb, static_cast<ElementEnum>(1 + r() % 5),
                                     GdsEnumPawnStatus::Normal);
         }},
        {"make a trigger",
         [&](std::mt19937& r) {
             if (const auto& pawn = pawnAt(static_cast<int32_t>(r() % 35))) pawn->SetPawnType(GdsEnumPawnType::Gem);
         }},
        {"make a pawn normal",
         [&](std::mt19937& r) {
             if (const auto& pawn = pawnAt(static_cast<int32_t>(r() % 35))) pawn->SetPawnType(GdsEnumPawnType::Normal);
         }},
        {"place a trigger",
         [&](std::mt19937& r) {
             const auto type = r() % 2 == 0 ? GdsEnumPawnType::Gem : GdsEnumPawnType::Bomb;
             board.SetBattleElement(
                 static_cast<int32_t>(r() % 35),
                 std::make_shared<PawnElement>(type, static_cast<ElementEnum>(1 + r() % 5), GdsEnumPawnStatus::Normal));
         }},
        {"copied from a changed copy",
         [&](std::mt19937& r) {
             PawnsData other = board;
             EXPECT_EQ(other.Masks(), other.BuildMasks());
             other.Exchange(static_cast<int32_t>(r() % 35), static_cast<int32_t>(r() % 35));
             if (const auto& pawn = other.GetBattleElement(static_cast<int32_t>(r() % 35)))
                 pawn->SetPawnElement(static_cast<ElementEnum>(1 + r() % 5));
             board = other;
         }},
        {"moved out and back",
         [&](std::mt19937&) {
             PawnsData moved = std::move(board);
             EXPECT_EQ(board.Masks(), board.BuildMasks());
             EXPECT_EQ(moved.Masks(), moved.BuildMasks());
             board = std::move(moved);
         }},
    };
    std::mt19937 random(7);
    for (int step = 0; step < 3000; ++step) {
        const Change& change = changes[random() % changes.size()];
        // Ask first, so that the change meets kept masks and the line starts found on them.
        (void)board.CanBeEliminated();
        (void)board.GetCombines();
        (void)board.HasPossibleCombines();
        change.second(random);
        ASSERT_EQ(board.Masks(), board.BuildMasks()) << "step " << step << ": " << change.first;
        // What is answered from the kept masks (and the move test's kept answer) agrees with the cells.
        uint64_t empty = 0;
        for (int32_t i = 0; i < 35; ++i) empty |= uint64_t{board.GetBattleElement(i) == nullptr} << i;
        ASSERT_EQ(board.EmptyCells(), empty) << "step " << step << ": " << change.first;
        // On half the steps the line question comes first, as after a refill: a full board without a line is
        // answered the move question by the same scan.
        if (step % 2 == 0) (void)board.CanBeEliminated();
        const std::vector<int32_t> walked = WalkedExchanges(board);
        ASSERT_EQ(board.HasPossibleCombines(), !walked.empty()) << "step " << step << ": " << change.first;
        ASSERT_EQ(board.GetAvailableExchanges().value_or(std::vector<int32_t>{}), walked)
            << "step " << step << ": " << change.first;
        // The triggers are listed as a walk of the cells finds them.
        PawnMoveList gems, bombs;
        board.ListTriggers(gems, bombs);
        std::vector<int32_t> walkedGems, walkedBombs;
        for (int32_t i = 0; i < 35; ++i) {
            const auto& pawn = board.GetBattleElement(i);
            if (pawn && pawn->GdsEnumPawnType == GdsEnumPawnType::Gem) walkedGems.push_back(i);
            if (pawn && pawn->GdsEnumPawnType == GdsEnumPawnType::Bomb) walkedBombs.push_back(i);
        }
        ASSERT_EQ(std::vector<int32_t>(gems.begin(), gems.end()), walkedGems)
            << "step " << step << ": " << change.first;
        ASSERT_EQ(std::vector<int32_t>(bombs.begin(), bombs.end()), walkedBombs)
            << "step " << step << ": " << change.first;
        // A swap of any two cells is judged by the swapped board's lines.
        const auto a = static_cast<int32_t>(random() % 35), b = static_cast<int32_t>(random() % 35);
        const bool judged = board.CanBeEliminatedWithExchange(a, b);
        board.Exchange(a, b);
        const bool swappedLine = board.CanBeEliminated();
        // The swap takes on the check's line starts: the groups are still those of the swapped cells.
        ASSERT_EQ(board.GetCombines(), MergedRuns(board))
            << "step " << step << ": " << change.first << " swap " << a << "-" << b;
        board.Exchange(a, b);
        ASSERT_EQ(judged, swappedLine) << "step " << step << ": " << change.first << " swap " << a << "-" << b;
        // So do the lines and the match groups, whichever is asked first.
        const std::vector<PawnCombine> rows = WalkedRuns(board, true), columns = WalkedRuns(board, false);
        std::set<int32_t> runCells;
        for (const auto* runs : {&rows, &columns})
            for (const PawnCombine& run : *runs) runCells.insert(run.begin(), run.end());
        std::set<int32_t> groupCells;
        if (step % 2 == 0) {
            if (const auto groups = board.GetCombines())
                for (const PawnCombine& group : *groups) groupCells.insert(group.begin(), group.end());
        }
        ASSERT_EQ(board.CanBeEliminated(), board.IsFull() && !runCells.empty())
            << "step " << step << ": " << change.first;
        if (step % 2 != 0) {
            if (const auto groups = board.GetCombines())
                for (const PawnCombine& group : *groups) groupCells.insert(group.begin(), group.end());
        }
        ASSERT_EQ(groupCells, runCells) << "step " << step << ": " << change.first;
        ASSERT_EQ(board.GetCombines(), MergedRuns(board)) << "step " << step << ": " << change.first;
        ASSERT_EQ(board.GetCombines(true), rows.empty() ? std::nullopt : std::optional(rows))
            << "step " << step << ": " << change.first;
        ASSERT_EQ(board.GetCombines(false), columns.empty() ? std::nullopt : std::optional(columns))
            << "step " << step << ": " << change.first;
        if (step % 50 == 0) LayBoard(board, kStableRows);
    }
}

TEST_F(PawnsDataTest, AnswersFollowAPawnRecolouredThroughItsSetter) {
    // A line made by recolouring one pawn is seen at once, as is one broken the same way, and a copy taken
    // before the change keeps its own answer.
    PawnsData& board = Board();
    LayBoard(board, {"YYPRBGY", "RBGYPRB", "GYPRBGY", "PRBGYPR", "BGYPRBG"});
    EXPECT_FALSE(board.CanBeEliminated());
    const PawnsData before = board;
    board.GetBattleElement(2)->SetPawnElement(ElementEnum::Yellow);
    EXPECT_TRUE(board.CanBeEliminated());
    EXPECT_FALSE(before.CanBeEliminated());
    board.GetBattleElement(1)->SetPawnElement(ElementEnum::Green);
    EXPECT_FALSE(board.CanBeEliminated());
}
