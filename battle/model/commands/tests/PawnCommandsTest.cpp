#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/model/board/FillPawnGenerator.h"
#include "battle/model/board/PawnMoveList.h"
#include "battle/model/board/tests/PawnBoardTestSupport.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/fight/tests/FightTestSupport.h"
#include "battle/model/skills/tests/SkillTestSupport.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/Enemy.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/model/units/Troop.h"
#include "gamedata/board/GdsPawnParameter.h"
#include "gamedata/board/StrongWeakPair.h"
#include "gamedata/units/GdsManaSetting.h"

using namespace boardtest;

namespace {

using Rows = std::array<std::string_view, 5>;
using Cause = PawnTriggerCause;

// Row 0 ready for a horizontal line of yellow: swapping cell 2 with cell 9 (above it) gives YYYY.
constexpr Rows kYellowFour{"YYPYBRG", "GBYRGBY", "RGBYPRB", "GYPRBGY", "PRBGYPR"};

struct PostedEvent {
    std::string name;
    std::any params;
};

struct EventRecorder {
    std::vector<PostedEvent> events;
    Event<const std::string&, const std::any&>::Subscription subscription =
        AbstractBattleCommand::BattleEvent().Subscribe([this](const std::string& name, const std::any& params) {
            events.push_back({name, params});
        });

    // The payload of the only event, which must have that name.
    template <typename T>
    T Only(const std::string& name) const {
        EXPECT_EQ(events.size(), 1u);
        if (events.size() != 1 || events[0].name != name) {
            ADD_FAILURE() << "expected one event " << name;
            return T{};
        }
        return std::any_cast<T>(events[0].params);
    }
};

std::vector<Coordinate> CellsOf(const PawnEliminateInfoList& list) {
    std::vector<Coordinate> cells;
    for (const auto& info : list) cells.emplace_back(info->X, info->Y);
    return cells;
}

class PawnCommandsTest : public SeededBoardTest {
protected:
    void Lay(const Rows& rows) {
        LayBoard(Board(), rows);
        ASSERT_FALSE(Board().CanBeEliminated());
    }
    static void Put(int32_t x, int32_t y, GdsEnumPawnType type, ElementEnum color = ElementEnum::Yellow,
                    GdsEnumPawnStatus status = GdsEnumPawnStatus::Normal) {
        Board().SetBattleElement(PawnsData::GetIndexFromCoordinate(x, y),
                                 std::make_shared<PawnElement>(type, color, status));
    }
};

}  // namespace

TEST_F(PawnCommandsTest, SwapChecksRefuseWithoutChangingTheBoard) {
    Lay(kYellowFour);
    const std::string before = Letters(Board());
    struct Case {
        int32_t index0, index1;
        BattleEventResponseEnum expected;
    };
    const Case cases[] = {
        {2, 9, BattleEventResponseEnum::Success},
        {9, 2, BattleEventResponseEnum::Success},
        {6, 7, BattleEventResponseEnum::ExchangeNotNeighbor},  // end of row 0 and start of row 1
        {2, 16, BattleEventResponseEnum::ExchangeNotNeighbor},
        {2, 2, BattleEventResponseEnum::ExchangeNotNeighbor},
        {0, 1, BattleEventResponseEnum::ExchangeNotCombines},  // two yellows
        {5, 6, BattleEventResponseEnum::ExchangeNotCombines},
        {34, 35, BattleEventResponseEnum::ExchangeNotNeighbor},  // outside the board
        {-1, 0, BattleEventResponseEnum::ExchangeNotNeighbor},
        {-7, 0, BattleEventResponseEnum::ExchangeNotNeighbor},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PawnsExchangeCommand(c.index0, c.index1).GetNotAutoEventResponseEnum(), c.expected)
            << c.index0 << "," << c.index1;
        EXPECT_EQ(Letters(Board()), before);
    }
}

TEST_F(PawnCommandsTest, MoveCodesNameTheirTwoCells) {
    // x0 * 1000 + y0 * 100 + x1 * 10 + y1, each cell x + 7 * y; the signed digits of a code no board lists too.
    struct Case {
        int32_t code;
        int32_t index0;
        int32_t index1;
    };
    const Case cases[] = {
        {0, 0, 0},
        {1021, 1, 9},
        {6858, 62, 61},
        {109, 7, 63},
        {2147483647, 2147525, 53},
        {-7, 0, -49},
        {-1021, -1, -9},
        {-2147483647 - 1, -2147525, -60},
    };
    for (const Case& c : cases) {
        const PawnsExchangeCommand swap = PawnsExchangeCommand::OfMoveCode(c.code);
        EXPECT_EQ(swap.Index0(), c.index0) << c.code;
        EXPECT_EQ(swap.Index1(), c.index1) << c.code;
    }
}

TEST_F(PawnCommandsTest, EverySwapTheBoardListsPassesTheSwapCheck) {
    // The random auto-fight plays a listed swap without the check's search for its line: on random boards of
    // the default colours, each listed swap is one the check accepts, and the check leaves the board as it is.
    PawnsData& board = Board();
    size_t listedSwaps = 0;
    for (int32_t round = 0; round < 300; ++round) {
        for (int32_t i = 0; i < PawnsData::ElementCount; ++i)
            board.SetBattleElement(i, board.GenerateElement(PawnsData::DefaultColorChanceArray));
        const std::string before = Letters(board);
        PawnMoveList swaps;
        board.ListExchanges(swaps);
        listedSwaps += swaps.size();
        for (const int32_t code : swaps) {
            EXPECT_EQ(PawnsExchangeCommand::OfMoveCode(code).GetNotAutoEventResponseEnum(),
                      BattleEventResponseEnum::Success)
                << before << " move " << code;
        }
        EXPECT_EQ(Letters(board), before);
    }
    EXPECT_GT(listedSwaps, 300u);
}

TEST_F(PawnCommandsTest, TriggerChecksNeedASpecialPawnOnTheBoard) {
    Lay(kYellowFour);
    Put(3, 2, GdsEnumPawnType::Bomb, ElementEnum::Yellow);
    Put(4, 2, GdsEnumPawnType::Gem, ElementEnum::Purple);
    Board().SetBattleElement(20, nullptr);
    const std::pair<int32_t, BattleEventResponseEnum> cases[] = {
        {17, BattleEventResponseEnum::Success},
        {18, BattleEventResponseEnum::Success},
        {0, BattleEventResponseEnum::TriggerNormalElement},
        {20, BattleEventResponseEnum::TriggerNullElement},
        {35, BattleEventResponseEnum::TriggerNullElement},
        {-1, BattleEventResponseEnum::TriggerNullElement},
    };
    for (const auto& [index, expected] : cases)
        EXPECT_EQ(PawnTriggerCommand(index).GetNotAutoEventResponseEnum(), expected) << index;
}

TEST_F(PawnCommandsTest, LoggedCommandsOutsideTheBoardAreRefusedAndNotRecorded) {
    Lay(kYellowFour);
    const std::string before = Letters(Board());
    for (const char* text : {"E@34@35", "E@-1@0", "T@35", "T@-8"}) {
        auto command = BattleState::GetCommandFromStringFunc(text);
        const auto expected =
            text[0] == 'E' ? BattleEventResponseEnum::ExchangeNotNeighbor : BattleEventResponseEnum::TriggerNullElement;
        EXPECT_EQ(command->UpdateStateWithEvent(), expected) << text;
    }
    EXPECT_EQ(Letters(Board()), before);
    EXPECT_EQ(AbstractBattleCommand::BattleData().EnsureCommandsRecorder().CommandCount(), 0);
}

TEST_F(PawnCommandsTest, AcceptedSwapIsLoggedSwappedAndPosted) {
    Lay(kYellowFour);
    EventRecorder recorder;
    PawnsExchangeCommand swap(9, 2);
    ASSERT_EQ(swap.UpdateStateWithEvent(), BattleEventResponseEnum::Success);
    const auto [i0, i1, stun] = recorder.Only<ExchangeEventParams>("E");
    EXPECT_EQ(i0, 9);
    EXPECT_EQ(i1, 2);
    EXPECT_EQ(stun, nullptr);  // not a titan fight
    EXPECT_EQ(Letters(Board()).substr(0, 7), "YYYYBRG");
    EXPECT_EQ(Board().ExchangeIndex0, 9);
    EXPECT_EQ(Board().ExchangeIndex1, 2);
    EXPECT_EQ(AbstractBattleCommand::FightData().ValidOperateStep, 1);
    EXPECT_TRUE(AbstractBattleCommand::BattleData().HasTurnNotSettlement);
    EXPECT_EQ(AbstractBattleCommand::BattleData().CommandsRecorder->ToString(), "E@9@2");
}

TEST_F(PawnCommandsTest, LineOfFourMakesABombInTheSwappedCellOfTheLine) {
    // Either order of the swap: the bomb goes to cell 2, the one of the two that is in the line.
    for (const auto& [index0, index1] : {std::pair{2, 9}, std::pair{9, 2}}) {
        Lay(kYellowFour);
        Board().Combo = 0;
        Board().Exchange(index0, index1);
        Board().ExchangeIndex0 = index0;
        Board().ExchangeIndex1 = index1;
        EventRecorder recorder;
        PawnsEliminateCommand().DirectUpdate();

        const auto info = recorder.Only<EliminateEventParams>("PawnsEliminate");
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->ComboNumber, 1);
        EXPECT_EQ(AbstractBattleCommand::BattleData().ComboCount, 1);
        ASSERT_TRUE(info->GeneratePawnInfoList.has_value());
        ASSERT_EQ(info->GeneratePawnInfoList->size(), 1u);
        const PawnElementInfo& made = info->GeneratePawnInfoList->front();
        EXPECT_EQ(std::pair(made.X, made.Y), std::pair(2, 0));
        EXPECT_EQ(made.PawnElement->GdsEnumPawnType, GdsEnumPawnType::Bomb);
        EXPECT_EQ(made.PawnElement->ElementEnum, ElementEnum::Yellow);
        EXPECT_EQ(Board().GetBattleElement(2), made.PawnElement);
        EXPECT_EQ(CellsOf(info->PawnEliminateInfoList), (std::vector<Coordinate>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
        EXPECT_EQ(Board().ExchangeIndex0, -1);
        EXPECT_EQ(Board().ExchangeIndex1, -1);
        EXPECT_EQ(AbstractBattleCommand::FightData().TotalEliminateChessNum, 4);
        AbstractBattleCommand::FightData().TotalEliminateChessNum = 0;
    }
}

TEST_F(PawnCommandsTest, GroupsOfFourAndThreeCountTwoCombosAndAttackInRowOrder) {
    // Row 0 YYYY and column 6 rows 1-3 BBB, after a cascade (no swapped cells).
    LayBoard(Board(), {"YYYYRGP", "GBYRGBB", "RGBYPRB", "GYPRBGB", "PRBGYPR"});
    Board().ExchangeIndex0 = -1;
    Board().ExchangeIndex1 = -1;
    Board().Combo = 3;
    Put(6, 2, GdsEnumPawnType::Normal, ElementEnum::Blue, GdsEnumPawnStatus::Blur);
    EventRecorder recorder;
    PawnsEliminateCommand().DirectUpdate();

    const auto info = recorder.Only<EliminateEventParams>("PawnsEliminate");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ComboNumber, 5);
    EXPECT_EQ(CellsOf(info->PawnEliminateInfoList),
              (std::vector<Coordinate>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {6, 1}, {6, 2}, {6, 3}}));
    for (const auto& pawn : info->PawnEliminateInfoList) {
        const bool blurred = pawn->X == 6 && pawn->Y == 2;
        EXPECT_EQ(pawn->AttackResult == nullptr, blurred) << pawn->X << "," << pawn->Y;
        EXPECT_FALSE(pawn->TriggerList.has_value());
        EXPECT_FALSE(pawn->AffectList.has_value());
    }
    ASSERT_TRUE(info->GeneratePawnInfoList.has_value());
    ASSERT_EQ(info->GeneratePawnInfoList->size(), 1u);
    EXPECT_EQ(info->GeneratePawnInfoList->front().X, 0);  // the group's first cell
    EXPECT_EQ(Board().GetBattleElement(0)->GdsEnumPawnType, GdsEnumPawnType::Bomb);
    EXPECT_EQ(Board().EliminatedElements, (std::array<int32_t, 5>{4, 0, 0, 3, 0}));
    EXPECT_EQ(AbstractBattleCommand::FightData().TotalEliminateChessNum, 7);
    for (int32_t cell : {1, 2, 3, 13, 20, 27}) EXPECT_EQ(Board().GetBattleElement(cell), nullptr) << cell;
}

// A pass or trigger nobody hears changes the board and the battle's counts as a heard one does, also where the
// pass's groups hold bombs and gems whose blasts reach on: a gem the blast takes only itself, a bomb blasts on.
TEST_F(PawnCommandsTest, AnUnheardPassOrTriggerChangesTheBattleAsAHeardOne) {
    struct Outcome {
        std::string board;
        int32_t comboCount, eliminated;
        std::array<int32_t, 5> colours;
        bool operator==(const Outcome&) const = default;
    };
    enum class Kind { Pass, PassWithSpecials, Trigger };
    const auto run = [](Kind kind, bool heard) {
        // Row 0 YYYY and column 6 rows 1-3 BBB.
        LayBoard(Board(), {"YYYYRGP", "GBYRGBB", "RGBYPRB", "GYPRBGB", "PRBGYPR"});
        if (kind == Kind::PassWithSpecials) {
            // A bomb in the row, a gem in the column; the gem's blast reaches a blue gem and a blue bomb.
            Put(1, 0, GdsEnumPawnType::Bomb, ElementEnum::Yellow);
            Put(6, 2, GdsEnumPawnType::Gem, ElementEnum::Blue);
            Put(5, 1, GdsEnumPawnType::Gem, ElementEnum::Blue);
            Put(4, 3, GdsEnumPawnType::Bomb, ElementEnum::Blue);
        }
        if (kind == Kind::Trigger) {
            // Two bombs in the corner.
            Put(0, 0, GdsEnumPawnType::Bomb, ElementEnum::Yellow);
            Put(1, 0, GdsEnumPawnType::Bomb, ElementEnum::Purple);
        }
        Board().ExchangeIndex0 = Board().ExchangeIndex1 = -1;
        Board().Combo = 3;
        Board().EliminatedElements = {};
        AbstractBattleCommand::BattleData().ComboCount = 0;
        AbstractBattleCommand::FightData().TotalEliminateChessNum = 0;
        std::optional<EventRecorder> recorder;
        if (heard) recorder.emplace();
        if (kind == Kind::Trigger)
            PawnTriggerCommand(0).DirectUpdate();
        else
            PawnsEliminateCommand().DirectUpdate();
        if (heard) EXPECT_EQ(recorder->events.size(), 1u);
        return Outcome{Letters(Board()), AbstractBattleCommand::BattleData().ComboCount,
                       AbstractBattleCommand::FightData().TotalEliminateChessNum, Board().EliminatedElements};
    };
    const struct {
        Kind kind;
        const char* name;
        int32_t comboCount, eliminated;
    } cases[] = {{Kind::Pass, "pass", 5, 7}, {Kind::PassWithSpecials, "pass with specials", 5, 16},
                 {Kind::Trigger, "trigger", 4, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome heard = run(c.kind, true);
        EXPECT_EQ(heard.comboCount, c.comboCount);
        EXPECT_EQ(heard.eliminated, c.eliminated);
        EXPECT_TRUE(run(c.kind, false) == heard);
    }
}

TEST_F(PawnCommandsTest, TriggeredBombsChainWithTheirOwnCausesAndBlasts) {
    Lay(kStableRows);
    Put(0, 0, GdsEnumPawnType::Bomb, ElementEnum::Yellow);  // a corner
    Put(1, 0, GdsEnumPawnType::Bomb, ElementEnum::Purple);
    EventRecorder recorder;
    ASSERT_EQ(PawnTriggerCommand(0).UpdateStateWithEvent(), BattleEventResponseEnum::Success);

    const auto [info, stun] = recorder.Only<TriggerEventParams>("T");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(stun, nullptr);
    EXPECT_EQ(info->ComboNumber, 1);
    EXPECT_FALSE(info->GeneratePawnInfoList.has_value());
    EXPECT_EQ(AbstractBattleCommand::FightData().ValidOperateStep, 1);
    EXPECT_EQ(AbstractBattleCommand::BattleData().CommandsRecorder->ToString(), "T@0");
    const auto& list = info->PawnEliminateInfoList;
    ASSERT_EQ(CellsOf(list), (std::vector<Coordinate>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}));

    const Cause bomb{GdsEnumPawnType::Bomb, false};
    EXPECT_FALSE(list[0]->TriggerList.has_value());
    EXPECT_EQ(list[0]->AffectList, (std::vector<Coordinate>{{1, 0}, {0, 1}}));
    EXPECT_EQ(list[1]->TriggerList, (std::vector<Cause>{bomb}));
    EXPECT_EQ(list[1]->AffectList, (std::vector<Coordinate>{{2, 0}, {1, 1}}));
    EXPECT_EQ(list[2]->TriggerList, (std::vector<Cause>{bomb, bomb}));
    EXPECT_FALSE(list[2]->AffectList.has_value());
    EXPECT_EQ(list[3]->TriggerList, (std::vector<Cause>{bomb}));
}

TEST_F(PawnCommandsTest, GemBlastTakesItsColourButAGemItReachesTakesOnlyItself) {
    Lay(kStableRows);
    Put(2, 2, GdsEnumPawnType::Bomb, ElementEnum::Red);
    Put(3, 2, GdsEnumPawnType::Gem, ElementEnum::Purple);
    Put(1, 0, GdsEnumPawnType::Gem, ElementEnum::Purple);
    PawnEliminateInfoList list;
    AbstractPawnsEliminateCommand::ProcessEliminateElement(2, 2, list, std::nullopt, std::nullopt, nullptr);

    // Depth first: the bomb, its left neighbour, the gem and every purple pawn, then the bomb's last two.
    ASSERT_EQ(CellsOf(list),
              (std::vector<Coordinate>{
                  {2, 2}, {1, 2}, {3, 2}, {1, 0}, {6, 0}, {4, 1}, {0, 3}, {5, 3}, {3, 4}, {2, 1}, {2, 3}}));
    const Cause bomb{GdsEnumPawnType::Bomb, false}, gem{GdsEnumPawnType::Gem, false};
    EXPECT_EQ(list[0]->AffectList, (std::vector<Coordinate>{{1, 2}, {3, 2}, {2, 1}, {2, 3}}));
    EXPECT_EQ(list[2]->TriggerList, (std::vector<Cause>{bomb}));
    EXPECT_EQ(list[2]->AffectList, (std::vector<Coordinate>{{1, 0}, {6, 0}, {4, 1}, {0, 3}, {5, 3}, {3, 4}}));
    EXPECT_EQ(list[3]->TriggerList, (std::vector<Cause>{bomb, gem}));
    EXPECT_EQ(list[3]->AffectList, std::vector<Coordinate>{});
    EXPECT_EQ(Board().GetElementNumber(ElementEnum::Purple), 0);

    // Outside the board or on an emptied cell nothing happens.
    AbstractPawnsEliminateCommand::ProcessEliminateElement(2, 2, list, std::nullopt, std::nullopt, nullptr);
    AbstractPawnsEliminateCommand::ProcessEliminateElement(7, 0, list, std::nullopt, std::nullopt, nullptr);
    EXPECT_EQ(list.size(), 11u);
}

TEST_F(PawnCommandsTest, FillDropsPawnsTowardsRowZeroAndRefillsTheTop) {
    Board().SetDefaultGenerator();
    Lay(kStableRows);
    const auto row3 = Board().GetBattleElement(0, 3), row4 = Board().GetBattleElement(0, 4);
    for (int32_t y = 0; y < 3; ++y) Board().Eliminate(PawnsData::GetIndexFromCoordinate(0, y));
    EventRecorder recorder;
    PawnsFillCommand().DirectUpdate();

    const auto infos = recorder.Only<FillEventParams>("PawnsFill");
    ASSERT_NE(infos, nullptr);
    EXPECT_EQ(infos->FallInfos, (FallInfoList{{0, 3, 0}, {0, 4, 1}}));
    ASSERT_EQ(infos->CoordinateElementInfos.size(), 3u);
    for (int32_t k = 0; k < 3; ++k) {
        const PawnElementInfo& made = infos->CoordinateElementInfos[k];
        EXPECT_EQ(std::pair(made.X, made.Y), std::pair(0, k + 2));
        EXPECT_EQ(Board().GetBattleElement(0, k + 2), made.PawnElement);
    }
    EXPECT_EQ(Board().GetBattleElement(0, 0), row3);
    EXPECT_EQ(Board().GetBattleElement(0, 1), row4);
    EXPECT_TRUE(Board().IsFull());

    // A listener may keep the record: the fills after it leave its lists as they were.
    const std::vector<std::shared_ptr<PawnElement>> made{infos->CoordinateElementInfos[0].PawnElement,
                                                         infos->CoordinateElementInfos[1].PawnElement,
                                                         infos->CoordinateElementInfos[2].PawnElement};
    for (int32_t column = 1; column < PawnsData::Width; ++column) {
        for (int32_t y = 0; y < 4; ++y) Board().Eliminate(PawnsData::GetIndexFromCoordinate(column, y));
        EventRecorder later;
        PawnsFillCommand().DirectUpdate();
        ASSERT_EQ(later.Only<FillEventParams>("PawnsFill")->FallInfos, (FallInfoList{{column, 4, 0}}));
    }
    EXPECT_EQ(infos->FallInfos, (FallInfoList{{0, 3, 0}, {0, 4, 1}}));
    ASSERT_EQ(infos->CoordinateElementInfos.size(), 3u);
    for (int32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(std::pair(infos->CoordinateElementInfos[k].X, infos->CoordinateElementInfos[k].Y),
                  std::pair(0, k + 2));
        EXPECT_EQ(infos->CoordinateElementInfos[k].PawnElement, made[k]);
    }
}

// A fill nobody hears moves and refills the board as a heard one does, drawing the same numbers.
TEST_F(PawnCommandsTest, AnUnheardFillChangesTheBoardAsAHeardOne) {
    const auto fill = [this](bool heard) {
        Seed(7);
        Board().SetDefaultGenerator();
        Lay(kStableRows);
        for (const Coordinate cell : {Coordinate(0, 0), Coordinate(0, 2), Coordinate(3, 1), Coordinate(6, 4)})
            Board().Eliminate(PawnsData::GetIndexFromCoordinate(cell.X, cell.Y));
        std::optional<EventRecorder> recorder;
        if (heard) recorder.emplace();
        PawnsFillCommand().DirectUpdate();
        EXPECT_TRUE(Board().IsFull());
        EXPECT_EQ(Board().BuildMasks(), Board().Masks()) << "the kept masks follow the board";
        return std::pair(Letters(Board()), Random().Next(0, 1 << 30));
    };
    const auto heard = fill(true);
    EXPECT_EQ(fill(false), heard);
}

TEST_F(PawnCommandsTest, RearrangePostsWhereEveryPawnWent) {
    Lay(kStableRows);
    ASSERT_FALSE(Board().HasPossibleCombines());
    std::array<std::shared_ptr<PawnElement>, PawnsData::ElementCount> before;
    for (int32_t i = 0; i < PawnsData::ElementCount; ++i) before[i] = Board().GetBattleElement(i);
    EventRecorder recorder;
    PawnsRearrangeCommand().DirectUpdate();

    const auto moves = recorder.Only<RearrangeEventParams>("PawnsRearrange");
    for (int32_t i = 0; i < PawnsData::ElementCount; ++i) EXPECT_EQ(Board().GetBattleElement(moves[i]), before[i]) << i;
    EXPECT_TRUE(Board().HasPossibleCombines());
}

// Pawn attacks read the battle settings and the enemies' records.
class PawnAttackListTest : public fighttest::FightFixture {
protected:
    void SetUp() override {
        // Yellow beats blue and yields to purple, for the hits of yellow heroes.
        Settings.ColorCounter.insert_or_assign(
            ElementEnum::Yellow, std::make_shared<StrongWeakPair>(ElementEnum::Blue, ElementEnum::Purple));
        LoadFight();
    }

    // One enemy across the whole board, yellow heroes in slots 0 and 2, and the yellow four laid.
    std::shared_ptr<Enemy> OneEnemyUnderYellowHeroes() {
        auto enemy = MonsterEnemy("m_normal", "p0", 0, 10);
        enemy->StartX = 0;
        enemy->EndX = 13;
        AbstractBattleCommand::FightData().Enemies = {{enemy}};
        AbstractBattleCommand::FightData().Heroes = {Hero(), nullptr, Hero()};
        LayBoard(AbstractBattleCommand::PawnsData(), kYellowFour);
        return enemy;
    }

    // The cells eliminated one by one, then their attacks, as a pass does.
    static PawnEliminateInfoList Eliminate(std::initializer_list<Coordinate> cells,
                                           AttackRecords records = AttackRecords::All) {
        PawnEliminateInfoList list;
        for (const Coordinate& cell : cells)
            AbstractPawnsEliminateCommand::ProcessEliminateElement(cell.X, cell.Y, list, std::nullopt, std::nullopt,
                                                                   nullptr);
        AbstractPawnsEliminateCommand::UpdateAttackResultList(list, records);
        return list;
    }
};

// However few of its results are read, a pass's attacks each strike from their own pawn's column and colour, and
// a troop that a hook holds on to stays the troop of its own pawn while later attacks go on.
TEST_F(PawnAttackListTest, EveryAttackStrikesFromItsOwnPawnWhoeverReadsTheResults) {
    struct Case {
        AttackRecords records;
        bool hookKeepsTroops;
    };
    const Case cases[] = {{AttackRecords::All, false},
                          {AttackRecords::Unread, false},
                          {AttackRecords::Scored, false},
                          {AttackRecords::Unread, true},
                          {AttackRecords::Scored, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "records " << static_cast<int>(c.records) << " kept " << c.hookKeepsTroops);
        const auto enemy = OneEnemyUnderYellowHeroes();
        std::vector<int32_t> columns;
        std::vector<ElementEnum> colours;
        std::vector<std::shared_ptr<Attacker>> kept;
        enemy->ChangeHealthEvent.Add(BattleUnitEvent<AttackEventArgs>::BattleUnitEventHandle(
                                         &columns, &columns,
                                         [&](BaseModelObject*, AttackEventArgs& args) {
                                             const auto* troop = dynamic_cast<const Fight::Troop*>(args.Attacker.get());
                                             ASSERT_NE(troop, nullptr);
                                             colours.push_back(troop->Element());
                                             columns.push_back(troop->TinyX() / 2);
                                             if (c.hookKeepsTroops) kept.push_back(args.Attacker);
                                         }),
                                     0);

        // Row 0 is yellow but for the purple (2, 0), whose colour no hero has.
        const auto list = Eliminate({{3, 0}, {2, 0}, {0, 0}, {1, 0}}, c.records);
        EXPECT_EQ(columns, (std::vector<int32_t>{0, 1, 2, 3}));
        EXPECT_EQ(colours, (std::vector<ElementEnum>{ElementEnum::Yellow, ElementEnum::Yellow, ElementEnum::Purple,
                                                     ElementEnum::Yellow}));
        if (!c.hookKeepsTroops) continue;
        ASSERT_EQ(kept.size(), 4u);
        for (size_t i = 0; i < kept.size(); ++i) {
            const auto& troop = dynamic_cast<const Fight::Troop&>(*kept[i]);
            EXPECT_EQ(troop.TinyX() / 2, columns[i]) << "troop " << i;
            EXPECT_EQ(troop.Element(), colours[i]) << "troop " << i;
            EXPECT_EQ(list[i]->AttackResult->Attacker, kept[i]) << "a result keeps the troop a hook kept";
        }
    }
}

// A pass's attacks strike in board order, row by row, whatever order its groups were found in and whoever reads
// the pass: a listener, for whom the pass makes its record, or nobody, when it holds its entries in place.
TEST_F(PawnAttackListTest, APassAttacksInBoardOrderWhoeverReadsIt) {
    // Column 6 rows 0-2 BBB begins above row 1's YYY and ends below it.
    constexpr Rows kColumnAcrossRow{"GRPGRPB", "YYYRGPB", "RGPBPGB", "PBRGRBP", "GRBPGRY"};
    for (const bool listened : {true, false}) {
        SCOPED_TRACE(listened ? "listened" : "alone");
        const auto enemy = OneEnemyUnderYellowHeroes();
        LayBoard(AbstractBattleCommand::PawnsData(), kColumnAcrossRow);
        AbstractBattleCommand::PawnsData().ExchangeIndex0 = -1;
        AbstractBattleCommand::PawnsData().ExchangeIndex1 = -1;
        std::vector<int32_t> columns;
        enemy->ChangeHealthEvent.Add(BattleUnitEvent<AttackEventArgs>::BattleUnitEventHandle(
                                         &columns, &columns,
                                         [&](BaseModelObject*, AttackEventArgs& args) {
                                             const auto* troop = dynamic_cast<const Fight::Troop*>(args.Attacker.get());
                                             ASSERT_NE(troop, nullptr);
                                             columns.push_back(troop->TinyX() / 2);
                                         }),
                                     0);
        std::optional<EventRecorder> recorder;
        if (listened) recorder.emplace();
        const int32_t counted = AbstractBattleCommand::FightData().TotalEliminateChessNum;
        PawnsEliminateCommand().DirectUpdate();

        EXPECT_EQ(columns, (std::vector<int32_t>{6, 0, 1, 2, 6, 6}));
        EXPECT_EQ(AbstractBattleCommand::FightData().TotalEliminateChessNum, counted + 6);
        for (const int32_t cell : {6, 7, 8, 9, 13, 20})
            EXPECT_EQ(AbstractBattleCommand::PawnsData().GetBattleElement(cell), nullptr) << "cell " << cell;
        if (recorder) {
            const auto info = recorder->Only<EliminateEventParams>("PawnsEliminate");
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(CellsOf(info->PawnEliminateInfoList),
                      (std::vector<Coordinate>{{6, 0}, {0, 1}, {1, 1}, {2, 1}, {6, 1}, {6, 2}}));
        }
    }
}

// A pass aims at the wave's living enemies in wave order, whatever target list the pass or trial copy before it
// left: none, the same, one with a fallen or a foreign enemy, one in another order, a shorter one.
TEST_F(PawnAttackListTest, APassTargetsTheWavesLivingEnemiesWhateverListItFinds) {
    const auto first = OneEnemyUnderYellowHeroes();
    auto fallen = MonsterEnemy("m_normal", "p1", 0, 10);
    auto last = MonsterEnemy("m_normal", "p2", 0, 10);
    const auto foreign = MonsterEnemy("m_normal", "p3", 0, 10);
    for (const auto& enemy : {fallen, last}) {
        enemy->StartX = 0;
        enemy->EndX = 13;
    }
    fallen->SetHealth(0);
    AbstractBattleCommand::FightData().Enemies = {{first, fallen, last}};
    using Targets = std::vector<std::shared_ptr<Enemy>>;
    struct Case {
        const char* name;
        std::optional<Targets> before;
    };
    const Case cases[] = {{"none", std::nullopt},
                          {"the same", Targets{first, last}},
                          {"with the fallen", Targets{first, fallen, last}},
                          {"with a foreign one", Targets{first, last, foreign}},
                          {"reordered", Targets{last, first}},
                          {"shorter", Targets{first}},
                          {"foreign first", Targets{foreign, first, last}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& held = AbstractBattleCommand::BattleData().ThisTurnTargetEnemies;
        held.reset();
        if (c.before) held.emplace(c.before->begin(), c.before->end());
        for (const AttackRecords records : {AttackRecords::All, AttackRecords::Unread}) {
            LayBoard(AbstractBattleCommand::PawnsData(), kYellowFour);
            (void)Eliminate({{0, 0}}, records);
            ASSERT_TRUE(held.has_value());
            EXPECT_EQ(Targets(held->begin(), held->end()), (Targets{first, last}));
        }
    }
}

TEST_F(PawnAttackListTest, ThirdWeakPointHitStunsUntilTheNextAcceptedMove) {
    // A titan fight whose enemy's weak point is column 2; pawns of a colour no hero has hit it for 1 each.
    AbstractBattleCommand::FightData().FightType = FightType::Titan;
    auto titan = MonsterEnemy("m_normal", "p0", 0, 10);  // 1000 health
    titan->StartX = 0;
    titan->EndX = 13;
    titan->WeakPointIndex = 2;
    AbstractBattleCommand::FightData().Enemies = {{titan}};
    LayBoard(AbstractBattleCommand::PawnsData(), kYellowFour);

    const auto first = Eliminate({{2, 2}, {2, 1}, {1, 0}});
    EXPECT_EQ(titan->Health(), 997);
    EXPECT_FALSE(titan->Stunned);
    const auto second = Eliminate({{2, 3}, {2, 4}});
    ASSERT_TRUE(titan->Stunned);
    // Entries attack in board order: (2, 3) is the third hit on the weak point.
    ASSERT_EQ(second[0]->AttackResult->RefreshStunnedStateResult->size(), 1u);
    const auto& stun = second[0]->AttackResult->RefreshStunnedStateResult->front();
    EXPECT_EQ(stun->ActionBattleUnit, titan);
    EXPECT_EQ(std::get<bool>(stun->Result), true);
    EXPECT_TRUE(second[1]->AttackResult->RefreshStunnedStateResult->empty());  // no second stun
    EXPECT_TRUE(first[0]->AttackResult->RefreshStunnedStateResult->empty());   // column 1 is not the weak point
    EXPECT_EQ(*AbstractBattleCommand::BattleData().BeAttackedBattleUnitDictionary->get(titan.get()), 4);

    // A refused swap keeps the stun; an accepted one lifts it and reports the first enemy not stunned.
    LayBoard(AbstractBattleCommand::PawnsData(), kYellowFour);
    EXPECT_EQ(PawnsExchangeCommand(0, 1).GetNotAutoEventResponseEnum(), BattleEventResponseEnum::ExchangeNotCombines);
    EXPECT_TRUE(titan->Stunned);
    EventRecorder recorder;
    ASSERT_EQ(PawnsExchangeCommand(2, 9).UpdateStateWithEvent(), BattleEventResponseEnum::Success);
    EXPECT_FALSE(titan->Stunned);
    EXPECT_EQ(AbstractBattleCommand::BattleData().BeAttackedBattleUnitDictionary->size(), 0u);
    const auto refresh = std::get<2>(recorder.Only<ExchangeEventParams>("E"));
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->ActionBattleUnit, titan);
    EXPECT_EQ(refresh->ActionResultType, ActionResultType::StunnedRefresh);
    EXPECT_EQ(std::get<bool>(refresh->Result), false);

    // The auto-fight's swap, random or searched, which the board listed a moment before, lifts it too: seen when
    // the swap is announced, before the passes it sets off reach the weak point again.
    for (const bool search : {false, true}) {
        titan->Stunned = true;
        AbstractBattleCommand::BattleData().BeAttackedBattleUnitDictionary->insert_or_assign(titan.get(), 3);
        LayBoard(AbstractBattleCommand::PawnsData(), kYellowFour);
        std::optional<bool> stunnedAtSwap;
        std::optional<size_t> countsAtSwap;
        const auto subscription = AbstractBattleCommand::BattleEvent().Subscribe(
            [&](const std::string& name, const std::any&) {
                if (name != PawnsExchangeCommand::Command || BattleState::TrialRunning()) return;
                stunnedAtSwap = titan->Stunned;
                countsAtSwap = AbstractBattleCommand::BattleData().BeAttackedBattleUnitDictionary->size();
            });
        EXPECT_FALSE(BattleState::AutoFightOnce(search));
        EXPECT_EQ(stunnedAtSwap, false) << search;
        EXPECT_EQ(countsAtSwap, 0u) << search;
    }
}

// A pass's lists stay as they were while they are held, whatever later passes make, and once they are let go
// nothing the passes keep for reuse holds a unit.
TEST_F(PawnAttackListTest, HeldListsOutliveLaterPassesAndLetGoLeaveNoUnitHeld) {
    const auto enemy = OneEnemyUnderYellowHeroes();
    const auto& heroes = AbstractBattleCommand::FightData().Heroes;
    std::vector<long> heroRefs;
    for (const auto& hero : heroes) heroRefs.push_back(hero.use_count());
    const long enemyRefs = enemy.use_count();
    const auto heroesOf = [](const PawnEliminateInfo& info) {
        return std::dynamic_pointer_cast<Fight::Troop>(info.AttackResult->Attacker)->SameColorHeroes;
    };

    auto yellow = Eliminate({{3, 0}, {0, 0}, {1, 0}});
    const std::vector<Coordinate> yellowCells{{0, 0}, {1, 0}, {3, 0}};
    ASSERT_EQ(CellsOf(yellow), yellowCells);
    std::vector<std::shared_ptr<BattleUnit>> expected{heroes[0], heroes[2]};
    auto later = Eliminate({{2, 0}, {4, 0}, {5, 0}, {6, 0}, {0, 1}, {2, 1}, {6, 1}});
    later = Eliminate({{3, 2}, {1, 3}, {6, 3}, {4, 4}});
    EXPECT_EQ(CellsOf(yellow), yellowCells);
    for (const auto& info : yellow) {
        ASSERT_NE(heroesOf(*info), nullptr);
        EXPECT_EQ(heroesOf(*info), heroesOf(*yellow[0])) << "one list per colour and pass";
        EXPECT_EQ(*heroesOf(*info), expected);
    }
    EXPECT_NE(heroesOf(*later[0]), heroesOf(*yellow[0])) << "a list of each pass's own";
    // A pass nobody reads hands its troop on to the next pass, without the heroes it struck with.
    LayBoard(AbstractBattleCommand::PawnsData(), kYellowFour);
    (void)Eliminate({{0, 0}, {1, 0}}, AttackRecords::Unread);

    yellow.clear();
    later.clear();
    expected.clear();
    AbstractBattleCommand::BattleData().ThisTurnTargetEnemies.reset();  // the battle's own list of the targets
    EXPECT_EQ(enemy.use_count(), enemyRefs);
    for (size_t i = 0; i < heroes.size(); ++i) EXPECT_EQ(heroes[i].use_count(), heroRefs[i]) << "hero " << i;
}

// Each pass's attacks strike with the team that pass finds, however the passes before kept their colour lists,
// and a troop a hook kept still lists the heroes it struck with while later passes go on.
TEST_F(PawnAttackListTest, EachPassStrikesWithItsOwnTeamAndAKeptTroopKeepsItsHeroes) {
    using Heroes = std::vector<std::shared_ptr<BattleUnit>>;
    const auto listedHeroes = [](const Fight::Troop& troop) -> std::optional<Heroes> {
        if (!troop.SameColorHeroes) return std::nullopt;
        return Heroes(troop.SameColorHeroes->begin(), troop.SameColorHeroes->end());
    };
    for (const AttackRecords records : {AttackRecords::All, AttackRecords::Unread, AttackRecords::Scored}) {
        for (const bool hookKeepsTroops : {false, true}) {
            SCOPED_TRACE(testing::Message() << "records " << static_cast<int>(records) << " kept " << hookKeepsTroops);
            const auto enemy = OneEnemyUnderYellowHeroes();
            // The heroes each attack struck with; none when its colour has none.
            std::vector<std::optional<Heroes>> struck;
            std::vector<std::shared_ptr<const Fight::Troop>> kept;
            enemy->ChangeHealthEvent.Add(BattleUnitEvent<AttackEventArgs>::BattleUnitEventHandle(
                                             &struck, &struck,
                                             [&](BaseModelObject*, AttackEventArgs& args) {
                                                 auto troop =
                                                     std::dynamic_pointer_cast<const Fight::Troop>(args.Attacker);
                                                 ASSERT_NE(troop, nullptr);
                                                 struck.push_back(listedHeroes(*troop));
                                                 if (hookKeepsTroops) kept.push_back(std::move(troop));
                                             }),
                                         0);
            auto& team = AbstractBattleCommand::FightData().Heroes;
            const Heroes first{team[0], team[2]};
            (void)Eliminate({{0, 0}, {1, 0}}, records);
            // A new team, one yellow hero in slot 1, and a pass with a purple pawn no hero has.
            team = {nullptr, Hero()};
            const Heroes second{team[1]};
            LayBoard(AbstractBattleCommand::PawnsData(), kYellowFour);
            (void)Eliminate({{0, 0}, {2, 0}, {3, 0}}, records);
            team = {Hero(), Hero(), Hero()};
            const Heroes third(team.begin(), team.end());
            LayBoard(AbstractBattleCommand::PawnsData(), kYellowFour);
            (void)Eliminate({{1, 0}}, records);

            EXPECT_EQ(struck, (std::vector<std::optional<Heroes>>{first, first, second, std::nullopt, second, third}));
            if (!hookKeepsTroops) continue;
            ASSERT_EQ(kept.size(), struck.size());
            for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(listedHeroes(*kept[i]), struck[i]) << "troop " << i;
        }
    }
}

// In either kind of weak-point fight, an accepted swap or a trigger lifts every stun and forgets the hits counted.
TEST_F(PawnAttackListTest, EveryWeakPointFightsAcceptedMoveLiftsTheStuns) {
    for (const FightType type : {FightType::Titan, FightType::WorldBoss}) {
        for (const bool trigger : {false, true}) {
            SCOPED_TRACE(testing::Message() << "fight " << static_cast<int>(type) << " trigger " << trigger);
            AbstractBattleCommand::FightData().FightType = type;
            const auto enemy = OneEnemyUnderYellowHeroes();
            enemy->Stunned = true;
            auto& counts = AbstractBattleCommand::BattleData().BeAttackedBattleUnitDictionary;
            if (!counts) counts.emplace();
            counts->insert_or_assign(enemy.get(), 2);
            if (trigger) {
                // A bomb at (6, 4), a corner whose blast makes no line.
                AbstractBattleCommand::PawnsData().SetBattleElement(
                    PawnsData::GetIndexFromCoordinate(6, 4),
                    std::make_shared<PawnElement>(GdsEnumPawnType::Bomb, ElementEnum::Red, GdsEnumPawnStatus::Normal));
                ASSERT_EQ(PawnTriggerCommand(PawnsData::GetIndexFromCoordinate(6, 4)).UpdateStateWithEvent(),
                          BattleEventResponseEnum::Success);
            } else {
                ASSERT_EQ(PawnsExchangeCommand(2, 9).GetNotAutoEventResponseEnum(), BattleEventResponseEnum::Success);
            }
            EXPECT_FALSE(enemy->Stunned);
            EXPECT_TRUE(counts->empty());
        }
    }
}

// A pass strikes with the heroes of its pawn's colour in the team's slot order, however little the team changed
// since the pass before: the same heroes in other slots, a slot given a hero of another colour, and a hero freed
// and a new one of another colour made in its place.
TEST_F(PawnAttackListTest, APassFollowsEveryChangeOfItsTeamsSlots) {
    using Struck = std::optional<std::vector<const BattleUnit*>>;
    for (const AttackRecords records : {AttackRecords::All, AttackRecords::Unread, AttackRecords::Scored}) {
        SCOPED_TRACE(testing::Message() << "records " << static_cast<int>(records));
        const auto enemy = OneEnemyUnderYellowHeroes();
        std::vector<Struck> struck;
        enemy->ChangeHealthEvent.Add(BattleUnitEvent<AttackEventArgs>::BattleUnitEventHandle(
                                         &struck, &struck,
                                         [&](BaseModelObject*, AttackEventArgs& args) {
                                             const auto* troop = dynamic_cast<const Fight::Troop*>(args.Attacker.get());
                                             ASSERT_NE(troop, nullptr);
                                             Struck& heroes = struck.emplace_back();
                                             if (!troop->SameColorHeroes) return;
                                             heroes.emplace();
                                             for (const auto& hero : *troop->SameColorHeroes)
                                                 heroes->push_back(hero.get());
                                         }),
                                     0);
        const auto yellowPass = [&] {
            LayBoard(AbstractBattleCommand::PawnsData(), kYellowFour);
            (void)Eliminate({{0, 0}}, records);
        };
        // Of the same type and size as the fixture's heroes, so the allocator may reuse a freed one's storage.
        const auto red = [] {
            auto hero = Made(std::make_shared<unittest::TestUnit>("h_red", true, false), 1000, 100, 50);
            EXPECT_EQ(hero->Element(), ElementEnum::Red);
            return hero;
        };
        auto& team = AbstractBattleCommand::FightData().Heroes;
        const BattleUnit* const a = team[0].get();
        const BattleUnit* const b = team[2].get();
        yellowPass();
        std::swap(team[0], team[2]);
        yellowPass();
        team[0] = red();
        yellowPass();
        // The last yellow hero goes, and a red one is made at once, where the allocator may put it in its place.
        team[2].reset();
        team[2] = red();
        yellowPass();
        // A team of more slots than the kept colours have room for is read at each pass, and one back within the
        // room is seen anew.
        team.resize(9);
        team[4] = Hero();
        team[8] = Hero();
        const BattleUnit* const c = team[4].get();
        const BattleUnit* const d = team[8].get();
        yellowPass();
        team[4] = red();
        yellowPass();
        team.resize(5);
        yellowPass();

        EXPECT_EQ(struck, (std::vector<Struck>{std::vector{a, b}, std::vector{b, a}, std::vector{a}, std::nullopt,
                                               std::vector{c, d}, std::vector{d}, std::nullopt}));
    }
}

class PawnSkillTest : public skilltest::SkillFixture {
protected:
    void TearDown() override {
        GdsPawnParameter::ResetStaticFields();
        SkillFixture::TearDown();
    }

    // The battle, with skill "pawn_skill" giving every hero 5 mana, and heroes gaining 10 mana a pawn attack.
    void StartWithPawnSkill() {
        Effect(
            {.id = "pawn_hit", .data = skilltest::ChangeAttr(0, "mana", "5"), .target = SkillEffectObject::SelvesAll});
        Skill("pawn_skill", {{1, {"pawn_hit"}}});
        Start();
        mana.ManaAttack = 10;
        hero0->ManaSetting = hero1->ManaSetting = &mana;
    }

    GdsManaSetting mana;
};

TEST_F(PawnSkillTest, ExtraSkillsOfSpecialStatesFireBeforeAnyPawnAttack) {
    StartWithPawnSkill();
    std::vector<GdsPawnParameter> looks(2);
    for (auto& look : looks) {
        look.PawnColor = ElementEnum::Yellow;
        look.PawnExtraEffect = "pawn_skill";
    }
    looks[1].PawnStatus = GdsEnumPawnStatus::Food;
    GdsPawnParameter::Init({&looks[0], &looks[1]});

    PawnsData& board = AbstractBattleCommand::PawnsData();
    LayBoard(board, kStableRows);  // cell (0, 0) is yellow
    board.SetBattleElement(
        5, std::make_shared<PawnElement>(GdsEnumPawnType::Normal, ElementEnum::Yellow, GdsEnumPawnStatus::Food));
    PawnEliminateInfoList list;
    for (int32_t x : {5, 0})
        AbstractPawnsEliminateCommand::ProcessEliminateElement(x, 0, list, std::nullopt, std::nullopt, nullptr);
    AbstractPawnsEliminateCommand::UpdateAttackResultList(list);

    ASSERT_EQ(CellsOf(list), (std::vector<Coordinate>{{0, 0}, {5, 0}}));
    EXPECT_EQ(list[0]->Skill, nullptr);  // a pawn in state Normal has none
    EXPECT_EQ(list[0]->SkillResult, nullptr);
    ASSERT_EQ(list[1]->Skill, SkillRecord("pawn_skill"));
    ASSERT_NE(list[1]->SkillResult, nullptr);
    // 5 from the skill, then twice 10 per pawn attack without targets (the fixture's monsters are no enemies).
    EXPECT_EQ(hero0->Mana(), 45);
    // The skill's results are numbered before those of the first pawn attack.
    ASSERT_TRUE(list[0]->AttackResult && list[0]->AttackResult->ManaActionResults);
    const int32_t firstAttack = list[0]->AttackResult->ManaActionResults->front()->Index();
    int32_t compared = 0;
    for (const auto& effect : *list[1]->SkillResult->TargetEffectResult) {
        if (!effect->ActionResults) continue;
        for (const auto& action : *effect->ActionResults) {
            EXPECT_LT(action->Index(), firstAttack);
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

// A pass or a trigger casts the extra skill of a pawn it takes whether or not anyone hears it: the skill's 5 mana
// are the whole difference a pawn in state Food makes beside one in state Normal.
TEST_F(PawnSkillTest, AnEliminatedPawnsExtraSkillIsCastWhoeverHearsThePassOrTrigger) {
    StartWithPawnSkill();
    GdsPawnParameter look;
    look.PawnColor = ElementEnum::Yellow;
    look.PawnStatus = GdsEnumPawnStatus::Food;
    look.PawnExtraEffect = "pawn_skill";
    GdsPawnParameter::Init({&look});

    PawnsData& board = AbstractBattleCommand::PawnsData();
    const auto yellow = [](GdsEnumPawnStatus status) {
        return std::make_shared<PawnElement>(GdsEnumPawnType::Normal, ElementEnum::Yellow, status);
    };
    // hero0's mana after the move from none, with the one pawn that may have a skill in the given state.
    const auto gained = [&](bool trigger, bool heard, GdsEnumPawnStatus status) {
        LayBoard(board, kStableRows);
        board.ExchangeIndex0 = board.ExchangeIndex1 = -1;
        std::optional<EventRecorder> recorder;
        if (heard) recorder.emplace();
        hero0->SetMana(0);
        if (trigger) {
            // A bomb at (3, 2), whose blast takes the pawn at (2, 2).
            board.SetBattleElement(
                17, std::make_shared<PawnElement>(GdsEnumPawnType::Bomb, ElementEnum::Red, GdsEnumPawnStatus::Normal));
            board.SetBattleElement(16, yellow(status));
            PawnTriggerCommand(17).DirectUpdate();
        } else {
            // The line YYY along row 0, its middle pawn in the state given.
            board.SetBattleElement(1, yellow(status));
            board.SetBattleElement(2, yellow(GdsEnumPawnStatus::Normal));
            PawnsEliminateCommand().DirectUpdate();
        }
        return hero0->Mana();
    };
    for (const bool trigger : {false, true}) {
        for (const bool heard : {true, false}) {
            SCOPED_TRACE(testing::Message() << "trigger " << trigger << " heard " << heard);
            EXPECT_EQ(
                gained(trigger, heard, GdsEnumPawnStatus::Food) - gained(trigger, heard, GdsEnumPawnStatus::Normal), 5);
        }
    }
}
