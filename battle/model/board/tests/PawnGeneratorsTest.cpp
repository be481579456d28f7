/*
 * Checks how the pawn generators lay a 7 by 5 board, refill emptied cells and behave when boards
 * are copied. Most tests put settings into the fixture's records, choose generators through
 * SetData or SetGenerator, lay the board with InitBattleElements, then inspect cells, counts and
 * chance arrays. Tests that predict colours copy the random state first and replay the expected
 * draws on that copy, so the number and order of draws are part of what is pinned. A change that
 * adds, drops or reorders a draw therefore fails here even when the resulting board is still
 * valid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "base/Exceptions.h"
#include "battle/model/board/CheatPawnGenerator.h"
#include "battle/model/board/FillPawnGenerator.h"
#include "battle/model/board/FillPawnStrategyGenerator.h"
#include "battle/model/board/InitPawnGenerator.h"
#include "battle/model/board/InitPawnStrategyGenerator.h"
#include "battle/model/board/InterventionStrategyPawnGenerator.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/board/tests/PawnBoardTestSupport.h"
#include "battle/model/board/tests/PawnRecordsTestSupport.h"

using namespace boardtest;

namespace {

using Rows = std::array<std::string_view, 5>;

// Turns a draw into a colour by taking the first threshold that is not below it. The comparison is
// inclusive, so a draw equal to a threshold belongs to the lower colour. A draw above all five
// thresholds gives None.
ElementEnum DefaultColorOf(int32_t r) {
    for (int i = 0; i < 5; ++i) {
        if (r <= PawnsData::DefaultColorChanceArray[i]) return static_cast<ElementEnum>(i + 1);
    }
    return ElementEnum::None;
}

// Colour values run from 1 to 5 while the slots run from 0 to 4, so Red, value 3, is counted in
// slot 2. Empty cells are not counted, so the sum is 35 only on a full board.
std::array<int32_t, 5> CountColors(const PawnsData& board) {
    std::array<int32_t, 5> counts{};
    for (int c = 1; c <= 5; ++c) counts[c - 1] = board.GetElementNumber(static_cast<ElementEnum>(c));
    return counts;
}

// Adds replaceable settings to the seeded fixture. Tests edit the records first and then let a
// generator run, because the generators take their ranges, weights and scripted boards from them.
class PawnGeneratorsTest : public SeededBoardTest {
protected:
    // A strategy whose count tables all hold [main min, max] and [other min, max].
    void UseStrategy(std::vector<int32_t> main, std::vector<int32_t> others) {
        // Each call starts from a fresh strategy, so nothing from an earlier call in the same test
        // survives.
        records.strategy = std::make_shared<GdsBoardStrategy>();
        // The three tables share the same ranges, so a test may pass any of the strategies without
        // its expected counts changing.
        records.strategy->DefaultNum = {main, others};
        records.strategy->SuppressedNum = {main, others};
        records.strategy->SuppressingNum = {main, others};
        // The refill weight of a colour drops by 10 per eliminated pawn and stops at 20. The
        // weight pairs below hold the main colour first, then the others.
        records.strategy->DynamicWeightMin = 20;
        records.strategy->DynamicDelt = 10;
        records.strategy->DefaultDynamicWeight = {300, 100};
        records.strategy->SuppressedDynamicWeight = {50, 100};
        records.strategy->SuppressingDynamicWeight = {200, 100};
    }

    TestRecords records;
};

}  // namespace

TEST_F(PawnGeneratorsTest, DefaultFirstBoardIsPlayableAndHasEveryColour) {
    for (int32_t seed : {0, 1, 7, 12345, 99999}) {
        Seed(seed);
        // The copy must be taken after seeding and before the board is laid. Drawing from it
        // leaves the board's own random state untouched.
        BattleRandom fork = Random();
        Board().SetDefaultGenerator();
        Board().InitBattleElements(PawnStrategyType::None, false, ElementEnum::Blue);
        EXPECT_TRUE(Board().IsFull()) << seed;
        EXPECT_FALSE(Board().CanBeEliminated()) << seed;
        EXPECT_TRUE(Board().HasPossibleCombines()) << seed;
        const auto counts = CountColors(Board());
        EXPECT_EQ(std::count(counts.begin(), counts.end(), 0), 0) << seed;

        // The counts come from the first 35 bounded draws (one round when every colour turns up).
        std::array<int32_t, 5> expected{};
        for (int i = 0; i < 35; ++i) ++expected[static_cast<int>(DefaultColorOf(fork.Next(0, 500))) - 1];
        // Guards the choice of seeds: a seed that misses a colour in 35 draws would make the
        // single-round prediction below invalid.
        ASSERT_EQ(std::count(expected.begin(), expected.end(), 0), 0) << seed << " needs a second round";
        // Together with the check that nothing can be eliminated, this shows that avoiding lines
        // only moves pawns around and never changes how many of each colour there are.
        EXPECT_EQ(counts, expected) << seed;

        // The same seed lays the same board.
        const std::string laid = Letters(Board());
        Seed(seed);
        Board().SetDefaultGenerator();
        Board().InitBattleElements(PawnStrategyType::None, false, ElementEnum::Blue);
        EXPECT_EQ(Letters(Board()), laid) << seed;
    }
}

TEST_F(PawnGeneratorsTest, StrategyCountsStayInTheirRanges) {
    // The minimums add up to 10 + 4 * 5 = 30 and the maximums to 12 + 4 * 7 = 40, so a total of 35
    // is reachable.
    UseStrategy({10, 12}, {5, 7});
    for (int32_t seed : {0, 3, 42, 2024}) {
        Seed(seed);
        Board().SetData(nullptr, nullptr);  // no initial generator: the strategy picks both
        Board().InitBattleElements(PawnStrategyType::DefaultStrategy, true, ElementEnum::Red);
        auto* generator = dynamic_cast<InitPawnStrategyGenerator*>(Board().InitPawnGenerator().get());
        ASSERT_NE(generator, nullptr);
        ASSERT_NE(dynamic_cast<FillPawnStrategyGenerator*>(Board().FillPawnGenerator.get()), nullptr);
        // Slot 2 is Red, the main colour passed above, so it alone has the 10 to 12 range.
        const auto& counts = generator->ElementNumberArray();
        EXPECT_GE(counts[2], 10) << seed;
        EXPECT_LE(counts[2], 12) << seed;
        for (int c : {0, 1, 3, 4}) {
            EXPECT_GE(counts[c], 5) << seed;
            EXPECT_LE(counts[c], 7) << seed;
        }
        EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 35) << seed;
        // The laid board has to match the planned counts colour by colour, not just fall inside
        // the ranges.
        EXPECT_EQ(CountColors(Board()), counts) << seed;
        EXPECT_FALSE(Board().CanBeEliminated());
        EXPECT_TRUE(Board().HasPossibleCombines());
    }
}

TEST_F(PawnGeneratorsTest, StrategyCountingFollowsItsDrawOrder) {
    // Minimums of 30 in the first round, then one bounded draw per colour while the sum allows.
    UseStrategy({10, 12}, {5, 7});
    // Taken before the board draws anything. The loop below repeats the counting on this copy and
    // must make the same calls with the same bounds in the same order.
    BattleRandom fork = Random();
    std::array<int32_t, 5> expected{};
    int32_t sum = 0;
    while (sum <= 34) {
        // Each round starts at a drawn colour and wraps around, so the leftover pawns do not
        // always go to the same colours first.
        const int32_t b = fork.Next(0, 5);
        for (int32_t i = b; i < b + 5; ++i) {
            const int32_t c = i % 5;
            const int32_t min = c == 2 ? 10 : 5, max = c == 2 ? 12 : 7;
            // Zero marks a colour that has not received its minimum yet, which works because both
            // minimums are above zero. The first round thus brings the sum to 30 without drawing
            // amounts.
            if (expected[c] == 0) {
                expected[c] = min;
                sum += min;
            } else if (sum <= 34 && expected[c] < max) {
                // A draw of 0 still adds one pawn, so every colour below its maximum moves the sum
                // forward and the loop ends. The bound keeps the sum from passing 35: at sum 34 it
                // is 1, so exactly one pawn is added.
                const int32_t e = std::max(1, fork.Next(0, std::min(35 - sum, max - expected[c])));
                expected[c] += e;
                sum += e;
            }
        }
    }
    Board().SetData(std::make_shared<InitPawnStrategyGenerator>(), std::make_shared<FillPawnStrategyGenerator>());
    Board().InitBattleElements(PawnStrategyType::SuppressByHero, true, ElementEnum::Red);
    auto* generator = dynamic_cast<InitPawnStrategyGenerator*>(Board().InitPawnGenerator().get());
    // Only the counts are compared. Draws made later to place the pawns are outside this check.
    EXPECT_EQ(generator->ElementNumberArray(), expected);
}

TEST_F(PawnGeneratorsTest, StrategyRangesThatCannotBeFilledAreReported) {
    UseStrategy({1, 3}, {1, 3});  // at most 15 pawns
    Board().SetData(std::make_shared<InitPawnStrategyGenerator>(), nullptr);
    try {
        Board().InitBattleElements(PawnStrategyType::DefaultStrategy, false, ElementEnum::Blue);
        // Reached only if no exception was thrown, so a silent success fails the test.
        FAIL() << "no error";
    } catch (const InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("count ranges [[1, 3], [1, 3]]"), std::string::npos) << e.what();
    }
    // No board strategy in the settings at all.
    records.strategy.reset();
    Board().SetData(std::make_shared<InitPawnStrategyGenerator>(), nullptr);
    EXPECT_THROW(Board().InitBattleElements(PawnStrategyType::DefaultStrategy, false, ElementEnum::Blue),
                 InvalidOperationException);
    // A colour that must cover 31 cells cannot avoid a line.
    UseStrategy({31, 31}, {1, 1});
    Board().SetData(std::make_shared<InitPawnStrategyGenerator>(), nullptr);
    EXPECT_THROW(Board().InitBattleElements(PawnStrategyType::DefaultStrategy, true, ElementEnum::Green),
                 InvalidOperationException);
}

TEST_F(PawnGeneratorsTest, StrategyRefillWeightsFallWithEliminations) {
    UseStrategy({10, 12}, {5, 7});
    FillPawnStrategyGenerator fill;
    PawnsData& board = Board();
    // Passing no generators still empties the board, so the first refill covers all 35 cells.
    board.SetData(nullptr, nullptr);
    // The fields are set directly because InitBattleElements would reset the elimination counts
    // this test depends on.
    board.StrategyType = PawnStrategyType::DefaultStrategy;
    board.HasMainElement = true;
    board.MainElement = ElementEnum::Purple;
    // Slots are yellow, purple, red, blue, green, so this means 9 yellow, 25 purple and 3 green
    // pawns eliminated.
    board.EliminatedElements = {9, 25, 0, 0, 3};
    fill.GeneratedPawns(board);
    // Weights: yellow 100 - 90 = 10 -> 20; purple 300 - 250 = 50; red, blue 100; green 70.
    EXPECT_EQ(fill.initColorChanceArray, (std::array<int32_t, 5>{100, 300, 100, 100, 100}));
    // The array holds running sums of the weights 20, 50, 100, 100, 70, so the last entry, 340, is
    // the total.
    EXPECT_EQ(fill.dynamicColorChanceArray, (std::array<int32_t, 5>{20, 70, 170, 270, 340}));
    EXPECT_TRUE(board.IsFull());

    // The first weights are kept; only the eliminations move the chances.
    board.MainElement = ElementEnum::Yellow;
    board.EliminatedElements = {0, 0, 0, 0, 0};
    board.SetBattleElement(3, nullptr);
    const auto pawns = fill.GeneratedPawns(board);
    EXPECT_EQ(fill.dynamicColorChanceArray, (std::array<int32_t, 5>{100, 400, 500, 600, 700}));
    ASSERT_EQ(pawns->size(), 1u);
    EXPECT_EQ((*pawns)[0].X, 3);
    EXPECT_EQ((*pawns)[0].Y, 0);

    // Without a main colour every colour starts at 100.
    FillPawnStrategyGenerator plain;
    board.HasMainElement = false;
    board.SetBattleElement(3, nullptr);
    plain.GeneratedPawns(board);
    EXPECT_EQ(plain.initColorChanceArray, (std::array<int32_t, 5>{100, 100, 100, 100, 100}));
}

TEST_F(PawnGeneratorsTest, RefillDrawsOneColourPerEmptyCellInCellOrder) {
    PawnsData& board = Board();
    board.SetData(nullptr, std::make_shared<FillPawnGenerator>());
    // Dots are empty cells. Reading row by row, they lie at (1,3), (6,3), (0,4) and (1,4), which
    // is the order the refill must follow.
    LayBoard(board, Rows{"YPRBGYP", "RBGYPRB", "GYPRBGY", "P.BGYP.", "..YPRBG"});
    EXPECT_TRUE(board.CanFill());
    BattleRandom fork = Random();
    const auto pawns = board.FillPawnGenerator->GeneratedPawns(board);
    ASSERT_TRUE(pawns.has_value());
    const std::vector<std::pair<int, int>> cells{{1, 3}, {6, 3}, {0, 4}, {1, 4}};
    ASSERT_EQ(pawns->size(), cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ((*pawns)[i].X, cells[i].first);
        EXPECT_EQ((*pawns)[i].Y, cells[i].second);
        EXPECT_EQ((*pawns)[i].PawnElement->ElementEnum, DefaultColorOf(fork.Next(0, 500)));
        // The refill puts the pawns on the board as well as returning them, and both must agree.
        EXPECT_EQ(board.GetBattleElement(cells[i].first, cells[i].second), (*pawns)[i].PawnElement);
    }
    // Equal states prove that exactly four draws were made, one per empty cell and none for the
    // occupied ones.
    EXPECT_EQ(Random(), fork);
    EXPECT_FALSE(board.CanFill());
}

TEST_F(PawnGeneratorsTest, ScriptedBoardIsLaidExactlyThenContinuesEachColumn) {
    GdsPawnBoard record;
    // 35 entries with lines (row 0 is all red) and 7 more for the first refill of each column.
    std::vector<ElementEnum> grid;
    // The entries run row by row, so column x owns entries x, x + 7, x + 14 and so on. The sixth
    // row is what each column receives after the board is laid.
    const std::string text =
        "RRRRRRR"
        "BGYPRBG"
        "GYPRBGY"
        "PRBGYPR"
        "BGYPRBG"
        "YYYYYYP";
    for (char c : text) grid.push_back(ColorOf(c));
    record.DefaultPawns = {grid};
    // Types go by cell index: a bomb on cell 0, a normal pawn on cell 1 and a gem on cell 2. The
    // trigger checks below expect just 0 and 2.
    record.DefaultPawnTypes = {{GdsEnumPawnType::Bomb, GdsEnumPawnType::Normal, GdsEnumPawnType::Gem}};
    record.PawnRate = std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    records.boards.emplace("tutorial", record);

    PawnsData& board = Board();
    const BattleRandom before = Random();
    board.SetGenerator("tutorial");
    board.InitBattleElements(PawnStrategyType::DefaultStrategy, false, ElementEnum::Blue);  // strategy ignored
    EXPECT_EQ(Letters(board), text.substr(0, 35));
    // A scripted board is laid as written, so the red line in row 0 stays and can be eliminated at
    // once.
    EXPECT_TRUE(board.CanBeEliminated());
    EXPECT_EQ(board.GetAvailableBombTriggers(), (std::vector<int32_t>{0}));
    EXPECT_EQ(board.GetAvailableGemTriggers(), (std::vector<int32_t>{2}));
    EXPECT_EQ(Random(), before);  // nothing drawn
    EXPECT_EQ(std::vector<int32_t>(board.ColorChanceArray().begin(), board.ColorChanceArray().end()),
              (std::vector<int32_t>{200, 400, 600, 800, 1000}));
    // One object serves both roles, so the refill knows how far each column's queue was used when
    // the board was laid.
    EXPECT_EQ(board.FillPawnGenerator, board.InitPawnGenerator());

    // Column 6 then continues its queue ('P'), then falls back on the board's chances.
    board.SetBattleElement(6, nullptr);
    board.SetBattleElement(13, nullptr);
    BattleRandom fork = Random();
    const auto pawns = board.FillPawnGenerator->GeneratedPawns(board);
    ASSERT_EQ(pawns->size(), 2u);
    EXPECT_EQ((*pawns)[0].PawnElement->ElementEnum, ElementEnum::Purple);
    // The draw is bounded by the last threshold of this board, 1000, rather than the 500 of the
    // default chances.
    const int32_t r = fork.Next(0, 1000);
    const ElementEnum drawn = static_cast<ElementEnum>(r <= 200 ? 1 : r <= 400 ? 2 : r <= 600 ? 3 : r <= 800 ? 4 : 5);
    EXPECT_EQ((*pawns)[1].PawnElement->ElementEnum, drawn);
    EXPECT_EQ(Random(), fork);
}

TEST_F(PawnGeneratorsTest, ShortScriptedGridLeavesRandomColoursColumnByColumn) {
    GdsPawnBoard record;
    record.DefaultPawns = {{ElementEnum::Red, ElementEnum::Blue}};
    records.boards.emplace("short", record);
    PawnsData& board = Board();
    BattleRandom fork = Random();
    board.SetGenerator("short");
    board.InitBattleElements(PawnStrategyType::None, false, ElementEnum::Blue);
    // No pawn rate: the default chances. Cells (0,0) and (1,0) are scripted, the rest drawn by column.
    EXPECT_EQ(board.GetBattleElement(0)->ElementEnum, ElementEnum::Red);
    EXPECT_EQ(board.GetBattleElement(1)->ElementEnum, ElementEnum::Blue);
    // The column is the outer loop because the missing cells are drawn down each column: (0,1) to
    // (0,4), then (1,1) to (1,4), then whole columns. Swapping the loops would compare the wrong
    // draws.
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 5; ++y) {
            if (y == 0 && x < 2) continue;
            EXPECT_EQ(board.GetBattleElement(x, y)->ElementEnum, DefaultColorOf(fork.Next(0, 500))) << x << y;
        }
    }

    // An unknown name and a record without any pawns are both refused when the generator is
    // chosen, before a board is laid, but with different exceptions.
    EXPECT_THROW(board.SetGenerator("absent"), KeyNotFoundException);
    records.boards.emplace("empty", GdsPawnBoard());
    EXPECT_THROW(board.SetGenerator("empty"), InvalidOperationException);
}

TEST_F(PawnGeneratorsTest, PawnRatesBecomeThresholdsInSinglePrecision) {
    struct Case {
        std::vector<float> rate;
        std::array<int32_t, 5> chances;
    };
    // Each rate is multiplied by 1000 and used as a threshold as it stands, without summing. Slots
    // without a rate stay 0.
    const Case cases[] = {
        {{0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, {200, 400, 600, 800, 1000}},
        {{0.7f}, {700, 0, 0, 0, 0}},  // 699 if the product were taken in double precision
        {{}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(PawnsData::ChancesFromPawnRate(c.rate), c.chances);
    // There are five colour slots, so a sixth rate is an error and is not silently dropped.
    EXPECT_THROW(PawnsData::ChancesFromPawnRate({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}), IndexOutOfRangeException);
}

TEST_F(PawnGeneratorsTest, SetDataEmptiesTheBoardAndInitKeepsAChosenGenerator) {
    PawnsData& board = Board();
    LayBoard(board, kStableRows);
    auto init = std::make_shared<InitPawnGenerator>();
    const std::array<int32_t, 5> chances{100, 200, 300, 400, 500};
    board.SetData(init, std::make_shared<FillPawnGenerator>(), chances);
    EXPECT_EQ(Letters(board), std::string(35, '.'));
    // Non-zero counts are planted so that the reset during InitBattleElements becomes visible.
    board.EliminatedElements = {1, 2, 3, 4, 5};
    board.InitBattleElements(PawnStrategyType::SuppressByEnemy, true, ElementEnum::Green);
    EXPECT_EQ(board.InitPawnGenerator(), init);  // kept despite the strategy
    EXPECT_EQ(board.EliminatedElements, (std::array<int32_t, 5>{}));
    // The strategy and main colour are stored even though the chosen generator was kept.
    EXPECT_EQ(board.StrategyType, PawnStrategyType::SuppressByEnemy);
    EXPECT_EQ(board.MainElement, ElementEnum::Green);
    EXPECT_TRUE(board.IsFull());
}

TEST_F(PawnGeneratorsTest, CopiedBoardsCarryTheirGeneratorsState) {
    GdsPawnBoard record;
    record.DefaultPawns = {std::vector<ElementEnum>(42, ElementEnum::Yellow)};
    // Entries 35 to 41 are the sixth of each column, so the laid board is all yellow and the first
    // refill of any column gives green.
    for (int i = 35; i < 42; ++i) record.DefaultPawns[0][i] = ElementEnum::Green;
    records.boards.emplace("b", record);
    PawnsData& board = Board();
    board.SetGenerator("b");
    board.InitBattleElements(PawnStrategyType::None, false, ElementEnum::Blue);
    PawnsData copy = board;
    // The copy gets a generator of its own, yet still a single one for both roles, as in the
    // original.
    EXPECT_EQ(copy.FillPawnGenerator, copy.InitPawnGenerator());
    EXPECT_NE(copy.FillPawnGenerator, board.FillPawnGenerator);
    copy.SetBattleElement(0, nullptr);
    // Refilling the copy first is the point: with a shared queue it would use up column 0's last
    // entry and leave the board to draw a colour.
    copy.FillPawnGenerator->GeneratedPawns(copy);
    board.SetBattleElement(0, nullptr);
    board.FillPawnGenerator->GeneratedPawns(board);
    // Each took column 0's next entry from its own queue.
    EXPECT_EQ(copy.GetBattleElement(0)->ElementEnum, ElementEnum::Green);
    EXPECT_EQ(board.GetBattleElement(0)->ElementEnum, ElementEnum::Green);
}

TEST_F(PawnGeneratorsTest, InterventionFavoursColoursHeldByManyHeroes) {
    InterventionStrategyPawnGenerator generator;
    OrderedMap<ElementEnum, int32_t> heroes;
    heroes[ElementEnum::Red] = 2;
    heroes[ElementEnum::Blue] = 1;
    int32_t rounds = 0;
    generator.Reset(
        heroes, [&rounds] { return rounds; }, 1.0f);
    PawnsData& board = Board();
    board.SetData(nullptr, nullptr);
    // An empty board scores 0: the lowest fortune raises red (two heroes) to 120 and lowers the colours
    // without heroes to 80; blue (one hero) keeps 100. Shares of 460, truncated, summed.
    const auto pawns = generator.GeneratedPawns(board);
    EXPECT_EQ(pawns->size(), 35u);
    // With weights 80, 80, 120, 100, 80, the shares of 460 are 17, 17, 26, 21, 17 percent. Each is
    // cut off before summing, so the last threshold is 98 and not 100.
    EXPECT_EQ(std::vector<int32_t>(generator.ColorChanceArray()->begin(), generator.ColorChanceArray()->end()),
              (std::vector<int32_t>{17, 34, 60, 81, 98}));
    EXPECT_EQ(generator.FortuneTotalPoints(), 0);

    // The score grows by the pawns of the team's colours eliminated since, weighted by the round factor.
    const int32_t reds = board.GetElementNumber(ElementEnum::Red), blues = board.GetElementNumber(ElementEnum::Blue);
    for (int i = 0; i < 35; ++i) {
        const auto& pawn = board.GetBattleElement(i);
        if (pawn->ElementEnum == ElementEnum::Red || pawn->ElementEnum == ElementEnum::Blue) board.Eliminate(i);
    }
    rounds = 3;  // factor 4
    generator.GeneratedPawns(board);
    // Each pawn counts once per hero of its colour. With 8 reds and 6 blues the score would be (16
    // + 6) * 4 = 88.
    EXPECT_EQ(generator.FortuneTotalPoints(), (2 * reds + blues) * 4);

    ElementInitPowerInterventionPower power(ElementEnum::Red, 100, 10);
    // Both results fit 100 + 10 * (first - 1) * second: 100 + 10 * 2 * -2 = 60, and a first
    // argument of 1 leaves the base of 100 unchanged.
    EXPECT_EQ(power.GetPower(3, -2), 60);
    EXPECT_EQ(power.GetPower(1, 2), 100);
}

TEST_F(PawnGeneratorsTest, CopyingIntoABoardOverwritesOnlyTheGeneratorsItAloneHolds) {
    PawnsData source;
    source.SetData(std::make_shared<InitPawnGenerator>(), std::make_shared<FillPawnStrategyGenerator>());
    // Refers to the source's own generator, so changes through it alter what the next assignment
    // copies. It is valid only until the source is given other generators below.
    auto& fill = static_cast<FillPawnStrategyGenerator&>(*source.FillPawnGenerator);
    const auto chancesOf = [](const PawnsData& board) {
        return static_cast<const FillPawnStrategyGenerator&>(*board.FillPawnGenerator).dynamicColorChanceArray;
    };
    fill.dynamicColorChanceArray = {1, 3, 6, 10, 15};
    PawnsData target;
    target = source;
    // Raw pointers are used on purpose. A shared_ptr here would count as another holder, and the
    // next assignment would replace the object instead of overwriting it.
    const IPawnGenerator* const ownFill = target.FillPawnGenerator.get();
    const IPawnGenerator* const ownInit = target.InitPawnGenerator().get();
    EXPECT_NE(ownFill, source.FillPawnGenerator.get());

    // Copied into again: the same objects, with the source's new state.
    fill.dynamicColorChanceArray = {2, 4, 6, 8, 10};
    target = source;
    EXPECT_EQ(target.FillPawnGenerator.get(), ownFill);
    EXPECT_EQ(target.InitPawnGenerator().get(), ownInit);
    EXPECT_EQ(chancesOf(target), fill.dynamicColorChanceArray);

    // A generator another holder shares is replaced, and the holder's keeps its state.
    const std::shared_ptr<IPawnGenerator> held = target.FillPawnGenerator;
    fill.dynamicColorChanceArray = {5, 6, 7, 8, 9};
    target = source;
    EXPECT_NE(target.FillPawnGenerator, held);
    EXPECT_EQ(chancesOf(target), fill.dynamicColorChanceArray);
    EXPECT_EQ(static_cast<const FillPawnStrategyGenerator&>(*held).dynamicColorChanceArray,
              (std::array<int32_t, 5>{2, 4, 6, 8, 10}));

    // One generator serving both roles stays one in the copy; a pair apart again comes apart, each of its kind.
    const auto both = std::make_shared<FillPawnGenerator>();
    source.SetData(both, both);
    target = source;
    EXPECT_EQ(target.FillPawnGenerator, target.InitPawnGenerator());
    EXPECT_NE(dynamic_cast<const FillPawnGenerator*>(target.FillPawnGenerator.get()), nullptr);
    EXPECT_NE(target.FillPawnGenerator, both);
    source.SetData(std::make_shared<InitPawnGenerator>(), std::make_shared<FillPawnStrategyGenerator>());
    target = source;
    EXPECT_NE(target.FillPawnGenerator, target.InitPawnGenerator());
    EXPECT_NE(dynamic_cast<const InitPawnGenerator*>(target.InitPawnGenerator().get()), nullptr);
    EXPECT_NE(dynamic_cast<const FillPawnStrategyGenerator*>(target.FillPawnGenerator.get()), nullptr);
    // Missing generators are copied too: the target must drop the ones it had.
    source.SetData(nullptr, nullptr);
    target = source;
    EXPECT_EQ(target.FillPawnGenerator, nullptr);
    EXPECT_EQ(target.InitPawnGenerator(), nullptr);
}
