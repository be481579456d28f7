/*
 * Checks how pawn change rules pick pawns, how many they change and how many random numbers they
 * draw. Rules are put into the fixture's records and their ids into the board's list; they are
 * then applied board-wide, to a single new pawn, or through a generator's first layout or refill.
 * Blurring is the usual visible effect, so counting blurred pawns tells how many were changed.
 * Draws are checked by comparing the battle's generator with a copy taken beforehand, which is
 * either left alone or advanced by the expected calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "battle/model/board/AbstractInitPawnGenerator.h"
#include "battle/model/board/FillPawnGenerator.h"
#include "battle/model/board/FillPawnStrategyGenerator.h"
#include "battle/model/board/InitPawnGenerator.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/board/tests/PawnBoardTestSupport.h"
#include "battle/model/board/tests/PawnRecordsTestSupport.h"
#include "gamedata/board/GdsBoardStrategy.h"
#include "gamedata/readers/BoardRecordLayouts.h"
#include "gamedata/store/GdsManager.h"
#include "testsupport/TableFetchers.h"

using namespace boardtest;

namespace {

// Admits all five colours, so a rule with this list is never held back by a pawn's colour.
const Json kAllColors = Json::array({1, 2, 3, 4, 5});

using Rows = std::array<std::string_view, 5>;

class PawnChangeRulesTest : public SeededBoardTest {
protected:
    // Board-wide application with a fixed candidate list.
    void ApplyOver(std::vector<int32_t> candidates, GdsEnumBattleStatus status = GdsEnumBattleStatus::GateInit) {
        // The candidates are returned whatever the conditions say, so a rule's colour condition
        // goes unread on this path; tests of that condition need another candidate function or a
        // refill.
        Board().ProcessPawnChangeRules([candidates](const PawnsData&, const PawnConditions&) { return candidates; },
                                       status);
    }
    // Needs a full board, since every cell is dereferenced.
    int Blurred() const {
        int n = 0;
        for (int i = 0; i < 35; ++i) n += Board().GetBattleElement(i)->GdsEnumPawnStatus == GdsEnumPawnStatus::Blur;
        return n;
    }
    // Rules apply in the order they are added. An id that is already in the records keeps its old
    // rule, because emplace does not overwrite, so a test that reuses an id clears the records
    // first.
    void AddRule(const std::string& id, GdsPawnChangeRule rule) {
        records.rules.emplace(id, std::move(rule));
        if (!Board().PawnChangeRules) Board().PawnChangeRules.emplace();
        Board().PawnChangeRules->push_back(id);
    }
    // Matches normal pawns of normal status both outside refills (action time 0) and after them
    // (1), which leaves the change count as the only thing that varies.
    GdsPawnChangeRule BoardRule(ValueOrPercentType type, int32_t param) {
        return MakeRule(Conditions({0, 1}, {0}, {0}, kAllColors), BlurAction(), type, param);
    }

    // Where the board's rule ids are looked up, until a test calls
    // PawnBoardRecords::ResetStaticFields.
    TestRecords records;
};

}  // namespace

TEST_F(PawnChangeRulesTest, WithoutRulesNothingIsDrawn) {
    LayBoard(Board(), kStableRows);
    // Equal generators afterwards mean that no number was drawn in between, which a check of the
    // pawns alone could not show.
    const BattleRandom before = Random();
    ApplyOver({0, 1, 2});
    PawnElement bomb(GdsEnumPawnType::Bomb, ElementEnum::Red, GdsEnumPawnStatus::Normal);
    Board().ProcessGeneratePawnChangeRulesOverElement(bomb);
    EXPECT_EQ(Random(), before);
    EXPECT_EQ(Blurred(), 0);

    // An empty list of rules is no different.
    Board().PawnChangeRules.emplace();
    ApplyOver({0, 1, 2});
    EXPECT_EQ(Random(), before);
}

TEST_F(PawnChangeRulesTest, ChangeCountsAndTheirKeyDraws) {
    struct Case {
        ValueOrPercentType type;
        int32_t param;
        std::vector<int32_t> candidates;
        int changed;
    };
    // Percentages count in ten-thousandths: 5000 of five candidates is 2.5, so 2 change, and 5000
    // of one is 0.5, so none does.
    const Case cases[] = {
        {ValueOrPercentType::UseValue, 3, {4, 9}, 2},                   // capped by the candidates
        {ValueOrPercentType::UsePercent, 5000, {0, 5, 10, 15, 20}, 2},  // 2.5 truncated
        {ValueOrPercentType::UsePercent, 5000, {7}, 0},                 // none, one key still drawn
        {ValueOrPercentType::UseProbability, 10000, {1, 2, 3}, 3},      // read as a percentage too
        {ValueOrPercentType::UseValue, -1, {1, 2}, 0},                  // keys drawn, nothing changed
        {ValueOrPercentType::UseValue, 5, {}, 0},                       // nothing to draw for
    };
    // Each case needs fresh records, ids and pawns, or the old rule \"r\" would stay and earlier
    // blurs would be counted. The generator is not reseeded, so the cases run on along one random
    // sequence.
    for (const Case& c : cases) {
        records.rules.clear();
        Board().PawnChangeRules.reset();
        LayBoard(Board(), kStableRows);
        AddRule("r", BoardRule(c.type, c.param));
        // The copy predicts the keys: one Next() per candidate, in candidate order, whatever the
        // count turns out to be. That is why a count of -1 over two candidates still moves the
        // generator by two draws.
        BattleRandom expected = Random();
        std::vector<std::pair<int32_t, int32_t>> keyed;  // (key, cell)
        for (int32_t cell : c.candidates) keyed.emplace_back(expected.Next(), cell);
        // Only the keys are compared, so candidates with equal keys keep their order, as in
        // ShuffleOrder.
        std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });

        ApplyOver(c.candidates);
        EXPECT_EQ(Random(), expected) << c.param;
        EXPECT_EQ(Blurred(), c.changed) << c.param;
        // The first shuffled candidates are the ones changed.
        for (int k = 0; k < c.changed; ++k) {
            EXPECT_EQ(Board().GetBattleElement(keyed[k].second)->GdsEnumPawnStatus, GdsEnumPawnStatus::Blur);
        }
    }
}

TEST_F(PawnChangeRulesTest, SelectionByMomentStateAndKind) {
    LayBoard(Board(), kStableRows);
    // Only for new bombs and gems: never board-wide, which always checks a normal pawn.
    AddRule("specials",
            MakeRule(Conditions({0}, {0}, {1, 2}, kAllColors), BlurAction(), ValueOrPercentType::UseValue, 35));
    // Only after refills.
    AddRule("fill", MakeRule(Conditions({1}, {0}, {0}, kAllColors), BlurAction(), ValueOrPercentType::UseValue, 35));
    const BattleRandom before = Random();
    ApplyOver({0, 1, 2}, GdsEnumBattleStatus::GateInit);
    ApplyOver({0, 1, 2}, GdsEnumBattleStatus::RoundSettlement);
    EXPECT_EQ(Random(), before);
    EXPECT_EQ(Blurred(), 0);
    // The count of 35 is capped by the three candidates. The rule for bombs and gems stays out, as
    // its action time is not that of a refill.
    ApplyOver({0, 1, 2}, GdsEnumBattleStatus::PawnFill);
    EXPECT_EQ(Blurred(), 3);

    // The refill rule admits normal pawns, yet this one stays as it is: a single new pawn is not
    // treated as a refill.
    PawnElement normal(GdsEnumPawnType::Normal, ElementEnum::Red, GdsEnumPawnStatus::Normal);
    Board().ProcessGeneratePawnChangeRulesOverElement(normal);
    EXPECT_EQ(normal.GdsEnumPawnStatus, GdsEnumPawnStatus::Normal);
    PawnElement gem(GdsEnumPawnType::Gem, ElementEnum::Red, GdsEnumPawnStatus::Normal);
    // For a single pawn the parameter is not a count but the bound of a chance draw; 35 lies below
    // 10000, so the rule is certain to apply.
    Board().ProcessGeneratePawnChangeRulesOverElement(gem);
    EXPECT_EQ(gem.GdsEnumPawnStatus, GdsEnumPawnStatus::Blur);
}

TEST_F(PawnChangeRulesTest, NewSpecialPawnsDrawOncePerRule) {
    AddRule("bombs",
            MakeRule(Conditions({0}, {0}, {1}, Json::array()), BlurAction(), ValueOrPercentType::UseValue, 40000));
    for (int trial = 0; trial < 8; ++trial) {
        BattleRandom expected = Random();
        // The parameter is the upper bound of the one draw, and results up to 9999 apply the rule:
        // with 40000 that is about one time in four. The draw is spent even when the rule does not
        // apply.
        const bool applies = expected.Next(0, 40000) <= 9999;
        PawnElement bomb(GdsEnumPawnType::Bomb, ElementEnum::Blue, GdsEnumPawnStatus::Normal);
        Board().ProcessGeneratePawnChangeRulesOverElement(bomb);
        EXPECT_EQ(Random(), expected);
        EXPECT_EQ(bomb.GdsEnumPawnStatus == GdsEnumPawnStatus::Blur, applies) << trial;
    }
    // Up to 10000 always applies, the colour condition unread (the list above is empty).
    records.rules.at("bombs").ValueOrPercent->Param = 10000;
    for (int trial = 0; trial < 8; ++trial) {
        PawnElement bomb(GdsEnumPawnType::Bomb, ElementEnum::Blue, GdsEnumPawnStatus::Normal);
        Board().ProcessGeneratePawnChangeRulesOverElement(bomb);
        EXPECT_EQ(bomb.GdsEnumPawnStatus, GdsEnumPawnStatus::Blur);
    }
    // A negative parameter throws on this path, while the board-wide path draws its keys and
    // changes nothing.
    records.rules.at("bombs").ValueOrPercent->Param = -5;
    PawnElement bomb(GdsEnumPawnType::Bomb, ElementEnum::Blue, GdsEnumPawnStatus::Normal);
    EXPECT_THROW(Board().ProcessGeneratePawnChangeRulesOverElement(bomb), ArgumentOutOfRangeException);
}

TEST_F(PawnChangeRulesTest, RefillCandidatesArePositionsReadAsCells) {
    // Seed 0 draws blue, then green: a refill of cells 22 and 29 where only the pawn in 29 passes a green
    // condition. It is position 1 of the refill, so the pawn in cell 1 changes.
    Board().SetData(nullptr, std::make_shared<FillPawnGenerator>());
    // Has to follow SetData, which empties every cell.
    LayBoard(Board(), kStableRows);
    Board().SetBattleElement(22, nullptr);
    Board().SetBattleElement(29, nullptr);
    // Colour 5 is green, and the count of 1 equals the single candidate, so the outcome does not
    // depend on the key drawn.
    AddRule("fill", MakeRule(Conditions({1}, {0}, {0}, {5}), BlurAction(), ValueOrPercentType::UseValue, 1));

    const auto pawns = Board().FillPawnGenerator->GeneratedPawns(Board());
    ASSERT_TRUE(pawns.has_value());
    ASSERT_EQ(pawns->size(), 2u);
    EXPECT_EQ((*pawns)[0].PawnElement->ElementEnum, ElementEnum::Blue);
    EXPECT_EQ((*pawns)[1].PawnElement->ElementEnum, ElementEnum::Green);
    // The list and the board share the same pawn object, so a rule's change to a new pawn shows in
    // both.
    EXPECT_EQ(Board().GetBattleElement(29), (*pawns)[1].PawnElement);
    // Cell 1 holds a purple pawn from the laid board, so the colour condition is tested on the new
    // pawn in cell 29 and not on the pawn that is changed.
    EXPECT_EQ(Board().GetBattleElement(1)->GdsEnumPawnStatus, GdsEnumPawnStatus::Blur);
    EXPECT_EQ(Blurred(), 1);
}

TEST_F(PawnChangeRulesTest, AnUnlistedRefillChangesTheBoardAsAListedOne) {
    // Green new pawns turn red, then red ones blur: the second rule reads the colours the first one left.
    AddRule("green to red", MakeRule(Conditions({1}, {0}, {0}, {5}),
                                     Json::array({Json::array({"change_element", {{"change_color", 3}}})}),
                                     ValueOrPercentType::UseValue, 2));
    // Colour 3 is red. Adding this rule second matters, since rules run in list order and it has
    // to see the first one's result.
    AddRule("blur red", MakeRule(Conditions({1}, {0}, {0}, {3}), BlurAction(), ValueOrPercentType::UseValue, 3));
    records.strategy = std::make_shared<GdsBoardStrategy>();
    records.strategy->DynamicWeightMin = 20;
    records.strategy->DynamicDelt = 10;
    records.strategy->DefaultDynamicWeight = {300, 100};
    using Make = std::shared_ptr<IPawnGenerator> (*)();
    // Each entry makes a new generator per refill, so no state kept by one run can leak into the
    // run it is compared with.
    const std::pair<const char*, Make> generators[] = {
        {"plain", [] { return std::shared_ptr<IPawnGenerator>(std::make_shared<FillPawnGenerator>()); }},
        {"strategy", [] { return std::shared_ptr<IPawnGenerator>(std::make_shared<FillPawnStrategyGenerator>()); }},
    };
    // The board's own chances, which the plain refill draws from, lean to the first and fourth colours.
    const std::array<int32_t, 5> chances{150, 200, 250, 450, 500};
    // Saved because the part without rules clears the list, and the next generator needs it again.
    const std::optional<std::vector<std::string>> rules = Board().PawnChangeRules;
    for (const auto& [name, make] : generators) {
        const auto refill = [&](int32_t seed, bool listed) {
            Seed(seed);
            // The chances are cumulative: 150, 200, 250, 450, 500 give the five colours shares of
            // 150, 50, 50, 200 and 50.
            Board().SetData(nullptr, make(), chances);
            Board().HasMainElement = true;
            Board().MainElement = ElementEnum::Green;
            LayBoard(Board(), kStableRows);
            (void)Board().CanBeEliminated();  // kept masks, which the fill writes into
            // The nine new pawns have positions 0 to 8, which the rules read as cells 0 to 8. Of
            // the emptied cells only 0 and 3 lie in that range, so only there can the first rule
            // recolour a new pawn and alter what the second one selects. Nothing falls in between,
            // so the gaps stay where they are.
            for (const int32_t cell : {0, 3, 9, 15, 16, 22, 29, 30, 34}) Board().Eliminate(cell);
            if (listed)
                Board().FillPawnGenerator->GeneratedPawns(Board());
            else
                Board().FillPawnGenerator->Refill(Board());
            // Compares the masks the fill kept up to date with ones built from the cells. After a
            // rule has recoloured a pawn, Masks() rebuilds them itself, so the check bites on runs
            // without a recolouring.
            EXPECT_EQ(Board().Masks(), Board().BuildMasks()) << name;
            std::string statuses;
            for (int32_t i = 0; i < 35; ++i)
                statuses += std::to_string(static_cast<int32_t>(Board().GetBattleElement(i)->GdsEnumPawnStatus));
            // The generator is part of the result, so both ways must also make the same number of
            // draws.
            return std::tuple(Letters(Board()), statuses, Random());
        };
        bool changed = false;
        for (const int32_t seed : {0, 1, 2, 3, 4}) {
            const auto listed = refill(seed, true);
            EXPECT_EQ(refill(seed, false), listed) << name << " seed " << seed;
            // Blur is status 1, so a '1' shows that the second rule reached a pawn; without one in
            // some seed the comparison would prove little.
            changed = changed || std::get<1>(listed).find('1') != std::string::npos;
        }
        EXPECT_TRUE(changed) << name << ": no seed let a rule change a pawn";
        // And with no rules, where the unlisted refill lists nothing at all.
        Board().PawnChangeRules.reset();
        // Every refill reseeds and lays the board anew, so the order in which the two arguments
        // are evaluated does not matter.
        for (const int32_t seed : {0, 1, 2}) EXPECT_EQ(refill(seed, false), refill(seed, true)) << name << " seed " << seed;
        Board().PawnChangeRules = rules;
    }
}

TEST_F(PawnChangeRulesTest, BadRulesFailClearly) {
    LayBoard(Board(), kStableRows);
    // Lists an id with no record behind it, which AddRule cannot do.
    Board().PawnChangeRules = std::vector<std::string>{"missing"};
    try {
        ApplyOver({0});
        FAIL() << "no error";
    } catch (const KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "not found data with Id:missing");
    }
    // A rule without a colour condition cannot be applied board-wide.
    records.rules.clear();
    // The id \"missing\" must go too, or its lookup would fail before the new rule is reached.
    Board().PawnChangeRules.reset();
    AddRule("no colour", MakeRule(Json::array({Json::array({"action_time", {{"action_time", {0}}}}),
                                               Json::array({"pawn_status", {{"pawn_status", {0}}}}),
                                               Json::array({"pawn_type", {{"pawn_type", {0}}}})}),
                                  BlurAction(), ValueOrPercentType::UseValue, 1));
    // Uses the first board's own candidate function because it reads the colour condition;
    // ApplyOver would pass over its absence.
    EXPECT_THROW(Board().ProcessPawnChangeRules(
                     [](const PawnsData& b, const PawnConditions& c) {
                         return AbstractInitPawnGenerator::ProcessPawnIndexList(b, c);
                     },
                     GdsEnumBattleStatus::GateInit),
                 InvalidOperationException);
    // With ApplyOver the absent colour condition plays no part, so the error comes from the absent
    // change count.
    records.rules.at("no colour").ValueOrPercent.reset();
    EXPECT_THROW(ApplyOver({0}), InvalidOperationException);
}

TEST_F(PawnChangeRulesTest, FirstBoardRulesNeverLeaveALine) {
    // Every pawn of the first board turns red: no board survives it, and the generator says so.
    AddRule("all red", MakeRule(Conditions({0}, {0}, {0}, kAllColors),
                                Json::array({Json::array({"change_element", {{"change_color", 3}}})}),
                                ValueOrPercentType::UseValue, 35));
    Board().SetDefaultGenerator();
    // The default generator set just before is kept, so the rule runs over its layout. A count of
    // 35 covers the whole board, and an all-red board is full of lines.
    EXPECT_THROW(Board().InitBattleElements(PawnStrategyType::None, false, ElementEnum::Blue),
                 InvalidOperationException);

    // Blurring a few pawns changes no colour: the first board is kept as laid, with its rule applied.
    records.rules.clear();
    Board().PawnChangeRules.reset();
    AddRule("blur", BoardRule(ValueOrPercentType::UseValue, 4));
    // Set again to start the second half with empty cells and new generators after the failed
    // layout.
    Board().SetDefaultGenerator();
    Board().InitBattleElements(PawnStrategyType::None, false, ElementEnum::Blue);
    EXPECT_EQ(Blurred(), 4);
    // A first board must offer a move but hold no finished line, and rules that leave colours
    // alone must not disturb either.
    EXPECT_FALSE(Board().CanBeEliminated());
    EXPECT_TRUE(Board().HasPossibleCombines());
}

TEST_F(PawnChangeRulesTest, RulesComeFromTheDesignTableUnlessALookupIsInstalled) {
    // Takes away the fixture's lookup, so that ids are resolved through GdsManager's table.
    PawnBoardRecords::ResetStaticFields();
    LayBoard(Board(), kStableRows);
    Board().PawnChangeRules = std::vector<std::string>{"r1"};
    // No table loaded: the table's missing-record error.
    try {
        ApplyOver({0});
        FAIL() << "no error";
    } catch (const KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "not found data with Id:r1");
    }

    testsupport::TableFetchers fetchers;
    fetchers.SetJson("PawnChangeRule", R"({"r1": {"id": "r1", "name": "blur two",
        "pawn_conditions": [["action_time", {"action_time": [0]}], ["pawn_status", {"pawn_status": [0]}],
                            ["pawn_type", {"pawn_type": [0]}], ["pawn_color", {"pawn_color": [1, 2, 3, 4, 5]}]],
        "pawn_change_actions": [["change_status", {"change_status": 1}]], "change_count": ["1", [2]]}})");
    // The dictionary is static and would outlive this test, which is why it is reset right after
    // the rules have run.
    GdsManager::IdPawnChangeRuleDictionary = std::make_unique<GdsDataDictionary<GdsPawnChangeRule>>(
        "PawnChangeRule", nullptr, fetchers.Text(),
        [](const Json& row) { return std::make_shared<GdsPawnChangeRule>(row); });
    // Three candidates against a change count of 2 in the row: two blurred pawns show that the
    // count was read from the table.
    ApplyOver({5, 6, 7});
    GdsManager::IdPawnChangeRuleDictionary.reset();
    EXPECT_EQ(Blurred(), 2);
}
