/*
 * Checks that pawn conditions, pawn change actions and value-or-percent pairs come out the same
 * from their JSON text and from their binary table form. The binary input is spelled out value by
 * value with TableWriter, decoded through record_codec, then encoded again and compared with the
 * encoded JSON-built object. Beyond that comparison, conditions are probed through Check, whose
 * results here are 0 for accepted, 4 for refused and 5 for a value it does not judge, and actions
 * are applied to a small recording pawn. Malformed input is expected to throw, except an unknown
 * union key, which leaves a null entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/board/tests/RecordCodec.h"
#include "gamedata/readers/BoardRecordLayouts.h"
#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"

using Json = nlohmann::ordered_json;

namespace {

// Records what the change actions set. The defaults differ from the final values the action test
// expects (Red, Gem, Food), so an action that is not applied shows up as a leftover default.
struct Pawn : IPawnChangeTarget {
    ElementEnum Element = ElementEnum::Yellow;
    GdsEnumPawnType Type = GdsEnumPawnType::Normal;
    GdsEnumPawnStatus Status = GdsEnumPawnStatus::Normal;
    void SetPawnElement(ElementEnum element) override { Element = element; }
    void SetPawnType(GdsEnumPawnType type) override { Type = type; }
    void SetPawnStatus(GdsEnumPawnStatus status) override { Status = status; }
};

// Besides decoding, the shared helper expects the reader to be at its end, so a wrong array header
// in a hand-written table form also fails the test.
template <class M>
M Decode(const TableWriter& w) {
    return record_codec::Decode<M>(w.Bytes());
}
using record_codec::Encode;

// Returns the message so that a test can compare the exact text. When nothing is thrown, the fixed
// "no error" makes that comparison fail with readable output. Exceptions not derived from
// std::exception pass through.
std::string ErrorOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

// The order matters to the tests: two colour items come first, so the second must win, and
// battle_turn stands at index 4, where the binary test looks for it. The parameter is a list for
// four kinds and a single number for battle_turn.
const Json kConditions = Json::parse(R"([
    ["pawn_color", {"pawn_color": [1, 2]}],
    ["pawn_color", {"pawn_color": [3]}],
    ["pawn_type", {"pawn_type": [1, 2]}],
    ["pawn_status", {"pawn_status": [0]}],
    ["battle_turn", {"battle_turn": 4}],
    ["action_time", {"action_time": [0, 1]}]
])");

}  // namespace

TEST(PawnConditionsTest, EachValueGoesToTheItemOfItsKind) {
    PawnConditions conditions(kConditions);
    struct Case {
        PawnConditionValue Value;
        int32_t Expected;
    };
    // The type held by the variant picks the item and its number is then compared: int32_t 4 meets
    // battle_turn 4 and gives 0, int32_t 5 gives 4, while the same 4 held as int64_t finds no kind
    // and gives 5.
    const std::vector<Case> cases = {
        {ElementEnum::Red, 0},  // the later colour item replaces the earlier one
        {ElementEnum::Yellow, 4},
        {GdsEnumPawnType::Bomb, 0},
        {GdsEnumPawnType::Gem, 0},
        {GdsEnumPawnType::Normal, 4},
        {GdsEnumPawnStatus::Normal, 0},
        {GdsEnumPawnStatus::Blur, 4},
        {int32_t{4}, 0},
        {int32_t{5}, 4},
        {GdsEnumBattleStatus::GateInit, 0},
        {GdsEnumBattleStatus::PawnFill, 0},
        {GdsEnumBattleStatus::RoundSettlement, 4},
        {std::monostate{}, 5},  // absent
        {int64_t{4}, 5},        // a type no kind checks
        {std::string("red"), 5},
        {2.0, 5},
    };
    // The index goes into the message because a failed comparison prints just the two result
    // codes, not which value was checked.
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(conditions.Check(cases[i].Value), cases[i].Expected) << "case " << i;
    }
}

TEST(PawnConditionsTest, BinaryFormReadsTheSameItemsByUnionKey) {
    TableWriter w;
    // The outer array is the record with its single field, the list of six items. An item is a
    // pair of union key and body, and the body is again an array of one field: the first colour
    // item reads [0, [[1, 2]]], the battle turn [3, [4]].
    w.ArrayHeader(1).ArrayHeader(6);
    w.ArrayHeader(2).Int(0).ArrayHeader(1).ArrayHeader(2).Int(1).Int(2);
    w.ArrayHeader(2).Int(0).ArrayHeader(1).ArrayHeader(1).Int(3);
    w.ArrayHeader(2).Int(1).ArrayHeader(1).ArrayHeader(2).Int(1).Int(2);
    w.ArrayHeader(2).Int(2).ArrayHeader(1).ArrayHeader(1).Int(0);
    w.ArrayHeader(2).Int(3).ArrayHeader(1).Int(4);
    w.ArrayHeader(2).Int(4).ArrayHeader(1).ArrayHeader(2).Int(0).Int(1);
    auto binary = Decode<std::shared_ptr<PawnConditions>>(w);
    ASSERT_TRUE(binary);
    auto json = std::make_shared<PawnConditions>(kConditions);
    // Equal bytes show that both forms hold the same items in the same order, including the
    // earlier colour item that Check no longer uses.
    EXPECT_EQ(Encode(binary), Encode(json));
    // Asserted rather than expected, since the lines below index into the list.
    ASSERT_EQ(binary->Items.size(), 6u);
    EXPECT_EQ(binary->Items[4]->Type, "battle_turn") << "each kind's constructor sets its name";
    EXPECT_EQ(std::get<int32_t>(binary->Items[4]->GetValue()), 4);
    EXPECT_EQ(binary->Check(GdsEnumPawnType::Normal), 4);
    EXPECT_EQ(binary->Check(ElementEnum::Red), 0);
}

TEST(PawnConditionsTest, MissingKindsEmptyListsAndBadData) {
    PawnConditions none(Json(nullptr));
    EXPECT_TRUE(none.Items.empty());
    // An absent value is answered with 5 even when the rule has no items, whereas a colour without
    // a colour item throws.
    EXPECT_EQ(none.Check(std::monostate{}), 5);
    EXPECT_THROW(none.Check(ElementEnum::Red), InvalidOperationException)
        << "a rule must carry the kind it is checked with";

    // An empty list is not the same as a missing item: the kind is present, so nothing throws, but
    // no status matches and the answer is 4.
    PawnConditions emptyTimes(Json::parse(R"([["action_time", {"action_time": []}]])"));
    for (auto status :
         {GdsEnumBattleStatus::GateInit, GdsEnumBattleStatus::PawnFill, GdsEnumBattleStatus::RoundSettlement}) {
        EXPECT_EQ(emptyTimes.Check(status), 4);
    }

    EXPECT_EQ(ErrorOf([] { PawnConditions(Json::parse(R"([["pawn_shape", {"pawn_shape": [1]}]])")); }),
              "not implements PawnConditionItem: pawn_shape");
    EXPECT_THROW(PawnConditions(Json::parse(R"([["action_time", {"action_time": [3]}]])")),
                 ArgumentOutOfRangeException);
    // The parameter object must use the key of its own kind, so pawn_type with a pawn_color list
    // throws. The next case has the right key but a bare number where a list is needed.
    EXPECT_ANY_THROW(PawnConditions(Json::parse(R"([["pawn_type", {"pawn_color": [1]}]])")));
    EXPECT_ANY_THROW(PawnConditions(Json::parse(R"([["pawn_type", {"pawn_type": 1}]])")));

    TableWriter w;  // an action time of 3 stored in a table fails when the record is read
    w.ArrayHeader(1).ArrayHeader(1).ArrayHeader(2).Int(4).ArrayHeader(1).ArrayHeader(1).Int(3);
    EXPECT_THROW(Decode<std::shared_ptr<PawnConditions>>(w), ArgumentOutOfRangeException);

    TableWriter unknown;  // an unknown union key gives a null entry that no check reaches
    // The item with key 9 has an empty body that must be consumed in full, otherwise the battle
    // turn item after it would be read from the wrong place.
    unknown.ArrayHeader(1).ArrayHeader(2).ArrayHeader(2).Int(9).ArrayHeader(0).ArrayHeader(2).Int(3).ArrayHeader(1).Int(
        2);
    auto read = Decode<std::shared_ptr<PawnConditions>>(unknown);
    ASSERT_EQ(read->Items.size(), 2u);
    EXPECT_EQ(read->Items[0], nullptr);
    EXPECT_EQ(read->Check(int32_t{2}), 0);
}

TEST(PawnChangeActionsTest, ActionsApplyInOrderFromJsonAndBinary) {
    const Json json = Json::parse(R"([
        ["change_element", {"change_color": 3}],
        ["change_status", {"change_status": 1}],
        ["change_type", {"change_type": 2}],
        ["change_status", {"change_status": 2}]
    ])");
    // Status is set twice, first to 1 and then to 2, with a type change in between, so the
    // expected Food proves that the list runs front to back.
    PawnChangeActions fromJson(json);
    Pawn pawn;
    fromJson.DoChange(pawn);
    EXPECT_EQ(pawn.Element, ElementEnum::Red);
    EXPECT_EQ(pawn.Type, GdsEnumPawnType::Gem);
    EXPECT_EQ(pawn.Status, GdsEnumPawnStatus::Food) << "the later action of a kind wins";
    EXPECT_EQ(std::get<ElementEnum>(fromJson.Items[0]->GetValue()), ElementEnum::Red);
    EXPECT_EQ(fromJson.Items[0]->Type, "change_element");

    TableWriter w;
    w.ArrayHeader(1).ArrayHeader(5);
    w.ArrayHeader(2).Int(0).ArrayHeader(1).Int(3);
    w.ArrayHeader(2).Int(2).ArrayHeader(1).Int(1);
    w.ArrayHeader(2).Int(1).ArrayHeader(1).Int(2);
    w.ArrayHeader(2).Int(2).ArrayHeader(1).Int(2);
    w.ArrayHeader(2).Int(7).ArrayHeader(0);  // unknown key: null, skipped when applied
    auto binary = Decode<std::shared_ptr<PawnChangeActions>>(w);
    Pawn other;
    binary->DoChange(other);
    EXPECT_EQ(other.Element, pawn.Element);
    EXPECT_EQ(other.Type, pawn.Type);
    EXPECT_EQ(other.Status, pawn.Status);
    // The JSON list has four actions and the binary one five, so the null entry is dropped before
    // the encoded forms are compared.
    binary->Items.pop_back();
    EXPECT_EQ(Encode(binary), Encode(std::make_shared<PawnChangeActions>(fromJson)));

    EXPECT_EQ(ErrorOf([] { PawnChangeActions(Json::parse(R"([["change_size", {"change_size": 1}]])")); }),
              "not implements PawnChangeActionItem: change_size");
    // The kind is change_element but its parameter key is change_color, so repeating the kind's
    // name as the key throws.
    EXPECT_ANY_THROW(PawnChangeActions(Json::parse(R"([["change_element", {"change_element": 3}]])")));
    EXPECT_TRUE(PawnChangeActions(Json(nullptr)).Items.empty());
}

TEST(ValueOrPercentTest, UseTypeAsNumberOrTextAndBinaryPair) {
    // The use type may be the number 2 or the text "2", both meaning UsePercent, and the parameter
    // is the first entry of the nested list. Text that is not a number and an empty list both
    // throw.
    ValueOrPercent text(Json::parse(R"(["2", [5000]])"));
    ValueOrPercent number(Json::parse(R"([2, [5000]])"));
    for (const auto& v : {text, number}) {
        EXPECT_EQ(v.UseType, ValueOrPercentType::UsePercent);
        EXPECT_EQ(v.Param, 5000);
    }
    EXPECT_ANY_THROW(ValueOrPercent(Json::parse(R"(["two", [5000]])")));
    EXPECT_ANY_THROW(ValueOrPercent(Json::parse(R"([2, []])")));

    TableWriter w;
    // The table form is flat, [2, 5000], unlike the JSON form, which nests the parameter as [2,
    // [5000]].
    w.ArrayHeader(2).Int(2).Int(5000);
    auto binary = Decode<std::shared_ptr<ValueOrPercent>>(w);
    EXPECT_EQ(Encode(binary), Encode(std::make_shared<ValueOrPercent>(text)));
}
