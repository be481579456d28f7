/*
 * Checks that board records built from JSON rows equal those decoded from table bytes, and that
 * bad rows fail with an error that names the place. The equality tests build a record from a row
 * constant, write its table form by hand with TableWriter, decode it and compare the encodings of
 * both. The rejection tests copy a constant, spoil one key and look at the exception. The
 * constants are never changed themselves, so the tests do not depend on their order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/board/GdsBoardStrategy.h"
#include "gamedata/board/GdsColorChange.h"
#include "gamedata/board/GdsPawnBoard.h"
#include "gamedata/board/PawnChangeActions.h"
#include "gamedata/board/PawnConditions.h"
#include "gamedata/board/tests/RecordCodec.h"
#include "gamedata/readers/BoardRecordLayouts.h"
#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/store/JsonRows.h"
#include "gamedata/store/tests/KindErrorCases.h"

using record_codec::Decode;
using record_codec::Encode;
using Json = nlohmann::ordered_json;

namespace {

// A pawn board in its table form: [id, name, rates, extra...] then the two grid lists.
std::vector<uint8_t> EncodeBoard(const GdsPawnBoard& board) {
    return TableWriter().Write(std::make_shared<GdsPawnBoard>(board)).Take();
}

// Numbers and numeric texts are mixed so that both ways of reading are used. The five rates
// ascend, which is the longest list a board accepts.
const Json kBoardRow = Json::parse(R"({
    "id": "guide_1", "name": "first board",
    "default_pawns": [[1, "2", 3, "4", 5], ["5", 4]],
    "default_pawn_types": [[0, 1, "2"]],
    "pawn_rate": [0.2, 0.4, 0.6, 0.8, 1.0]
})");

const Json kParameterRow = Json::parse(R"({
    "id": "p1", "name": "red blur",
    "pawn_color": "3", "pawn_type": 0, "pawn_status": 1,
    "idle_template": "idle/red_blur", "delete_template": "delete/red_blur",
    "pawn_extra_effect": "skill_9", "icon": "icon/blur", "description": "desc_blur"
})");

// The rule applies to colour 3 (Red) at moment 0 (GateInit), sets status 1 (Blur) and counts by
// use type 1 (UseValue) with the parameter 3.
const Json kRuleRow = Json::parse(R"({
    "id": "r1", "name": "blur reds",
    "pawn_conditions": [["pawn_color", {"pawn_color": [3]}], ["action_time", {"action_time": [0]}]],
    "pawn_change_actions": [["change_status", {"change_status": 1}]],
    "change_count": ["1", [3]]
})");

const Json& kStrategyRow = record_codec::StrategyRow();

const Json kColorRow =
    Json::parse(R"({"id": "white", "name": "white", "color": "#FFFFFFFF", "change_intensity": true})");

const Json kColorChangeRow = Json::parse(R"({
    "id": "hit", "name": "hit flash",
    "colors": [{"ColorA": "white", "ColorB": "red", "Duration": 6}, {"ColorA": "red", "ColorB": "white", "Duration": 12}]
})");

}  // namespace

TEST(GdsPawnBoardTest, JsonRowAndTableFormGiveTheSameBoard) {
    GdsPawnBoard json(kBoardRow);
    EXPECT_EQ(json.DefaultPawns[0], (std::vector<ElementEnum>{ElementEnum::Yellow, ElementEnum::Purple,
                                                              ElementEnum::Red, ElementEnum::Blue, ElementEnum::Green}))
        << "numbers and numeric texts read the same";
    EXPECT_EQ(json.DefaultPawnTypes[0][2], GdsEnumPawnType::Gem);
    EXPECT_EQ(json.ABGroup, "");

    TableWriter w;  // five elements: 3 and 4 are skipped
    // The text and the nested [1, nil] fill places 3 and 4. The decoder has to step over the
    // nested array as a whole, or it would take its contents for the start of the grids, which
    // follow outside the counted array.
    w.ArrayHeader(5).Str("guide_1").Str("first board").Write(*json.PawnRate).Str("skip").ArrayHeader(2).Int(1).Nil();
    w.Write(json.DefaultPawns).Write(json.DefaultPawnTypes);
    auto binary = Decode<std::shared_ptr<GdsPawnBoard>>(w.Bytes());
    ASSERT_TRUE(binary);
    EXPECT_EQ(EncodeBoard(*binary), EncodeBoard(json));

    TableWriter shortBoard;  // two elements: no rates, and both grids still follow
    // After the two counted elements, [[4]] is the colour grid with a single Blue pawn and the
    // last empty array is the kind grid.
    shortBoard.ArrayHeader(2).Str("b").Str("n").ArrayHeader(1).ArrayHeader(1).Int(4).ArrayHeader(0);
    auto two = Decode<std::shared_ptr<GdsPawnBoard>>(shortBoard.Bytes());
    // Rates that are absent from the bytes are nullopt, not an empty list.
    EXPECT_EQ(two->PawnRate, std::nullopt);
    EXPECT_EQ(two->DefaultPawns, (std::vector<std::vector<ElementEnum>>{{ElementEnum::Blue}}));
    EXPECT_TRUE(two->DefaultPawnTypes.empty()) << "an empty kind list makes a board of normal pawns";

    EXPECT_EQ(Decode<std::shared_ptr<GdsPawnBoard>>(TableWriter().Nil().Take()), nullptr);
}

TEST(GdsPawnBoardTest, ColourThresholdsMustAscendAndNumberFiveAtMost) {
    // Each list breaks one rule only: the first falls from 0.5 to 0.4, the second ascends but has
    // six entries.
    for (const char* rates : {"[0.5, 0.4]", "[0.1, 0.2, 0.3, 0.4, 0.5, 0.6]"}) {
        Json row = kBoardRow;
        row["pawn_rate"] = Json::parse(rates);
        try {
            GdsPawnBoard board(row);
            // ADD_FAILURE does not leave the test, so the second list is still tried when the
            // first one loads.
            ADD_FAILURE() << rates << " loaded";
        } catch (const GdsRowException& error) {
            EXPECT_EQ(error.Key, "pawn_rate") << rates;
            EXPECT_EQ(error.Id, "guide_1");
        }
    }
    Json equal = kBoardRow;
    equal["pawn_rate"] = Json::parse("[0.2, 0.2, 1.0]");
    // The braces matter: as a statement, GdsPawnBoard(equal) would declare a variable named equal
    // instead of building a board from the row.
    EXPECT_NO_THROW(GdsPawnBoard{equal}) << "a colour without chance repeats the threshold before it";

    TableWriter w;
    // The thresholds fall from 0.9 to 0.3, and the grids are present and empty, so the order is
    // all that can be refused. The binary path has no row to name and throws ArgumentException
    // rather than GdsRowException.
    w.ArrayHeader(3).Str("b").Str("n").ArrayHeader(2).Float(0.9f).Float(0.3f).ArrayHeader(0).ArrayHeader(0);
    EXPECT_THROW(Decode<std::shared_ptr<GdsPawnBoard>>(w.Bytes()), ArgumentException);
}

TEST(GdsPawnParameterTest, JsonAndBinaryAndTheLookupByColourKindAndState) {
    auto json = std::make_shared<GdsPawnParameter>(kParameterRow);
    TableWriter w;
    // Eight of the eleven elements are written here and three by the next statement. The third is
    // nil, a place for which the JSON row has no key.
    w.ArrayHeader(11).Str("p1").Str("red blur").Nil().Int(3).Int(0).Int(1).Str("idle/red_blur").Str("delete/red_blur");
    w.Str("skill_9").Str("icon/blur").Str("desc_blur");
    auto binary = Decode<std::shared_ptr<GdsPawnParameter>>(w.Bytes());
    EXPECT_EQ(Encode(binary), Encode(json));

    Json noStatus = kParameterRow;
    noStatus.erase("pawn_status");
    // A different template lets the lookup below tell this Normal record from the Blur ones, which
    // share its colour and kind.
    noStatus["idle_template"] = "idle/red";
    auto normal = std::make_shared<GdsPawnParameter>(noStatus);
    EXPECT_EQ(normal->PawnStatus, GdsEnumPawnStatus::Normal);

    Json later = kParameterRow;
    later["pawn_extra_effect"] = "skill_10";
    auto last = std::make_shared<GdsPawnParameter>(later);
    // Init gets raw pointers, and the three local shared_ptrs keep the records alive during the
    // lookups. The first and last records share Red, Normal and Blur, so skill_10 has to replace
    // skill_9.
    GdsPawnParameter::Init({json.get(), normal.get(), last.get()});
    EXPECT_EQ(GdsPawnParameter::GetPawnExtraSkill(ElementEnum::Red, GdsEnumPawnType::Normal, GdsEnumPawnStatus::Blur),
              "skill_10")
        << "the later record of a combination wins";
    EXPECT_EQ(
        GdsPawnParameter::GetPawnIdleTemplate(ElementEnum::Red, GdsEnumPawnType::Normal, GdsEnumPawnStatus::Normal),
        "idle/red");
    // Runs one lookup function on the combination Red, Normal, Blur. The winning record differs
    // from kParameterRow in its skill only, so the other texts are those of the constant.
    auto red = [](auto get) { return get(ElementEnum::Red, GdsEnumPawnType::Normal, GdsEnumPawnStatus::Blur); };
    EXPECT_EQ(red(GdsPawnParameter::GetPawnDeleteTemplate), "delete/red_blur");
    EXPECT_EQ(red(GdsPawnParameter::GetPawnIcon), "icon/blur");
    EXPECT_EQ(red(GdsPawnParameter::GetPawnDescription), "desc_blur");
    // A combination without a record gives nullopt from the text lookups and a null pointer from
    // the record list lookup.
    EXPECT_EQ(GdsPawnParameter::GetPawnExtraSkill(ElementEnum::Blue, GdsEnumPawnType::Normal, GdsEnumPawnStatus::Blur),
              std::nullopt);
    EXPECT_EQ(
        GdsPawnParameter::GetPawnParameterDataList(ElementEnum::Red, GdsEnumPawnType::Bomb, GdsEnumPawnStatus::Blur),
        nullptr);
    // The lookup is static and would outlive this test and the records it was built from, so it is
    // cleared here; the last check shows that it is empty.
    GdsPawnParameter::ResetStaticFields();
    EXPECT_EQ(red(GdsPawnParameter::GetPawnIcon), std::nullopt);
}

TEST(GdsPawnChangeRuleTest, JsonAndBinaryGiveTheSameRule) {
    auto json = std::make_shared<GdsPawnChangeRule>(kRuleRow);
    EXPECT_EQ(json->ValueOrPercent->UseType, ValueOrPercentType::UseValue);
    // Both values have an item in the list, so neither check throws. Red is 3 and is listed, which
    // gives 0; PawnFill is 1 while only moment 0 is listed, which gives 4.
    EXPECT_EQ(json->PawnConditions->Check(ElementEnum::Red), 0);
    EXPECT_EQ(json->PawnConditions->Check(GdsEnumBattleStatus::PawnFill), 4);

    TableWriter w;
    w.ArrayHeader(6).Str("r1").Str("blur reds").Nil();
    // The outer array of one is the PawnConditions object with its key 0, and the array of two is
    // its Items.
    w.ArrayHeader(1).ArrayHeader(2);
    // An item is a pair of union key and body. Key 0 is the colour condition, and its body holds
    // one field, the list [3]; key 4 below is the action time condition with the list [0].
    w.ArrayHeader(2).Int(0).ArrayHeader(1).ArrayHeader(1).Int(3);
    w.ArrayHeader(2).Int(4).ArrayHeader(1).ArrayHeader(1).Int(0);
    // The same nesting for the actions: the object, its list of one, then union key 2 with the
    // body [1], which sets the status to Blur.
    w.ArrayHeader(1).ArrayHeader(1).ArrayHeader(2).Int(2).ArrayHeader(1).Int(1);
    // The table form is the flat pair [1, 3], where the JSON row nests the parameter as ["1",
    // [3]].
    w.ArrayHeader(2).Int(1).Int(3);
    auto binary = Decode<std::shared_ptr<GdsPawnChangeRule>>(w.Bytes());
    EXPECT_EQ(Encode(binary), Encode(json));

    // A null list in the row still gives an object with no items, so callers can use the pointer
    // without a null check.
    Json nullLists = kRuleRow;
    nullLists["pawn_conditions"] = nullptr;
    nullLists["pawn_change_actions"] = nullptr;
    GdsPawnChangeRule empty(nullLists);
    EXPECT_TRUE(empty.PawnConditions->Items.empty());
    EXPECT_TRUE(empty.PawnChangeActions->Items.empty());
}

TEST(GdsBoardStrategyTest, CountTablesByColourTypeAndWeightPairs) {
    auto json = std::make_shared<GdsBoardStrategy>(kStrategyRow);
    EXPECT_EQ(json->SuppressedNum, (std::vector<std::vector<int32_t>>{{2, 5}, {4, 8}}))
        << "rows by colour type, not by entry order";
    EXPECT_EQ(json->SuppressingDynamicWeight, (std::vector<int32_t>{40, 15}));

    TableWriter w;
    // Eight elements: two numbers, three count tables and three weight pairs.
    w.ArrayHeader(8).Int(5).Int(2);
    // The tables are taken from the record built from JSON, so for them the comparison below
    // proves the layout and its order, while the weight pairs are written out and are compared by
    // value too.
    for (const auto* table : {&json->DefaultNum, &json->SuppressedNum, &json->SuppressingNum}) w.Write(*table);
    w.Write(std::vector<int32_t>{10, 30}).Write(std::vector<int32_t>{20, 20}).Write(std::vector<int32_t>{40, 15});
    EXPECT_EQ(Encode(Decode<std::shared_ptr<GdsBoardStrategy>>(w.Bytes())), Encode(json));

    std::vector<std::vector<int32_t>> table;
    // Both lists hold a single entry, and its colour type decides the exception: "others" asks for
    // a row 1 that is not there, while "main" alone fails with ArgumentOutOfRangeException.
    EXPECT_THROW(GdsBoardStrategy::ParserStrategyArray(
                     table, Json::parse(R"([{"color_type": "others", "min_num": 1, "max_num": 2}])")),
                 IndexOutOfRangeException)
        << "a lone \"others\" entry has no row 1";
    EXPECT_THROW(GdsBoardStrategy::ParserStrategyArray(
                     table, Json::parse(R"([{"color_type": "main", "min_num": 1, "max_num": 2}])")),
                 ArgumentOutOfRangeException);
    Json missing = kStrategyRow;
    missing["default_dynamic_weight"].erase("others");
    // One half of a weight pair is gone. The test asks only that the build fails, not for a type
    // of exception.
    EXPECT_ANY_THROW(GdsBoardStrategy{missing});
}

TEST(GdsColorChangeTest, StepsSumToTheTotalAndPlayInSeconds) {
    auto json = std::make_shared<GdsColorChange>(kColorChangeRow);
    // The row's durations are 6 and 12, which sum to 18; at 60 to the second that is 0.3 s.
    EXPECT_EQ(json->TotalDuration, 18);
    EXPECT_FLOAT_EQ(json->TotalSeconds(), 0.3f);

    TableWriter w;
    w.ArrayHeader(5).Str("hit").Str("hit flash").Nil().ArrayHeader(2);
    // In the table form a step is a triple without keys: first colour, second colour, duration.
    w.ArrayHeader(3).Str("white").Str("red").Int(6).ArrayHeader(3).Str("red").Str("white").Int(12);
    // The total is stored in the bytes as the fifth element, after the steps.
    w.Int(18);
    EXPECT_EQ(Encode(Decode<std::shared_ptr<GdsColorChange>>(w.Bytes())), Encode(json));

    Json none = kColorChangeRow;
    // An empty list is a valid change of no length, unlike a missing key or a value that is not a
    // list.
    none["colors"] = Json::array();
    GdsColorChange empty(none);
    EXPECT_EQ(empty.TotalDuration, 0);
    EXPECT_EQ(empty.TotalSeconds(), 0.0f);

    Json lower = kColorChangeRow;
    lower["colors"] = Json::parse(R"([{"colora": "white", "colorb": "red", "duration": 6}])");
    EXPECT_THROW(GdsColorChange{lower}, GdsRowException) << "the step keys are capitalised";

    auto color = std::make_shared<GdsColor>(kColorRow);
    TableWriter c;
    c.ArrayHeader(5).Str("white").Str("white").Nil().Str("#FFFFFFFF").Bool(true);
    EXPECT_EQ(Encode(Decode<std::shared_ptr<GdsColor>>(c.Bytes())), Encode(color));
}

// Every key the records do not mark optional is required (the base keys "id" and "name" may be missing); the
// error names the record, the id and the key.
TEST(BoardRecordRowsTest, AMissingOrMistypedKeyNamesRecordIdAndKey) {
    // Build hides the record type behind a function, so one loop can drive all the records.
    struct Case {
        const char* Record;
        const Json* Row;
        std::function<void(const Json&)> Build;
        // Keys that may be left out. They may still not be mistyped, so the loop expects the
        // mistyped row to fail for these keys as well.
        std::vector<std::string> Optional;
    };
    const std::vector<Case> cases = {
        {"GdsPawnBoard", &kBoardRow, [](const Json& r) { GdsPawnBoard{r}; }, {"id", "name"}},
        {"GdsPawnParameter", &kParameterRow, [](const Json& r) { GdsPawnParameter{r}; }, {"pawn_status", "id", "name"}},
        {"GdsPawnChangeRule", &kRuleRow, [](const Json& r) { GdsPawnChangeRule{r}; }, {"id", "name"}},
        {"GdsColor", &kColorRow, [](const Json& r) { GdsColor{r}; }, {"id", "name"}},
        {"GdsColorChange", &kColorChangeRow, [](const Json& r) { GdsColorChange{r}; }, {"id", "name"}},
    };
    for (const auto& c : cases) {
        std::string id = (*c.Row)["id"];
        for (const auto& [key, value] : c.Row->items()) {
            bool optional = std::find(c.Optional.begin(), c.Optional.end(), key) != c.Optional.end();
            // Keys are erased and replaced in copies, since the loop is walking the items of the
            // constant itself.
            Json missing = *c.Row;
            missing.erase(key);
            Json mistyped = *c.Row;
            // An object fits none of the keys, which take numbers, texts, booleans or arrays.
            mistyped[key] = Json::object({{"wrong", "kind"}});
            for (const Json* row : {&missing, &mistyped}) {
                if (optional && row == &missing) {
                    EXPECT_NO_THROW(c.Build(*row)) << c.Record << " without " << key;
                    continue;
                }
                try {
                    c.Build(*row);
                    ADD_FAILURE() << c.Record << " built with a bad " << key;
                } catch (const GdsRowException& error) {
                    EXPECT_EQ(error.Record, c.Record);
                    EXPECT_EQ(error.Key, key) << c.Record;
                    // A row without "id" builds, so only the mistyped one gets here under that
                    // key. Its id is an object, which the reader cannot turn into a text, and the
                    // error shows "?".
                    EXPECT_EQ(error.Id, key == "id" ? "?" : id) << c.Record << " " << key;
                    EXPECT_NE(std::string(error.what()).find(c.Record), std::string::npos);
                }
            }
        }
    }
}

// The board's lists check their kind as every design row does: a value that is not an array fails naming the
// list it should be.
TEST(BoardRecordRowsTest, AListOfTheWrongKindFailsNamingTheList) {
    const Json object = Json::parse(R"({"a": 1})");
    // The first two cases and the last give an object for the whole list. The middle two have a
    // sound outer list with a scalar inside, so the message must name the inner list.
    kind_error_cases::ExpectEach({
        {"conditions", [&] { PawnConditions{object}; }, "Expected a JSON array in pawn conditions."},
        {"change actions", [&] { PawnChangeActions{object}; }, "Expected a JSON array in pawn change actions."},
        {"condition values", [] { PawnConditions(Json::parse(R"([["pawn_type", {"pawn_type": 1}]])")); },
         "Expected a JSON array in pawn_type."},
        {"action times", [] { PawnConditions(Json::parse(R"([["action_time", {"action_time": "0"}]])")); },
         "Expected a JSON array in action_time."},
        {"count table",
         [&] {
             std::vector<std::vector<int32_t>> table;
             GdsBoardStrategy::ParserStrategyArray(table, object);
         },
         "Expected a JSON array in a count table."},
    });

    // Within a record row the failure also names the record, the row and the key.
    for (const char* grids : {R"([[1], 2])", R"({"a": [1]})"}) {
        // The first text is an array whose second row is the number 2, the second is no array at
        // all. Both failures are reported under the same key.
        Json row = kBoardRow;
        row["default_pawn_types"] = Json::parse(grids);
        try {
            GdsPawnBoard board(row);
            ADD_FAILURE() << grids << " loaded";
        } catch (const GdsRowException& error) {
            EXPECT_EQ(error.Key, "default_pawn_types") << grids;
            // Only the start of the message is compared, so the text fits whichever of the two
            // levels is refused.
            EXPECT_NE(std::string(error.what()).find("Expected a JSON array in "), std::string::npos) << error.what();
        }
    }
    Json steps = kColorChangeRow;
    steps["colors"] = "white";
    try {
        GdsColorChange change(steps);
        ADD_FAILURE() << "a text of colour steps loaded";
    } catch (const GdsRowException& error) {
        // The full text shows how the parts join: record, id in quotes, key in quotes, then the
        // message of the list check.
        EXPECT_STREQ(error.what(), "GdsColorChange \"hit\": key \"colors\": Expected a JSON array in colors.");
    }
}
