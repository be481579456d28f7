// Effect data: every kind from a minimal JSON row and from its union key, the unique keys, and the factory's
// refusals.

#include <gtest/gtest.h>

#include <typeinfo>

#include "base/Exceptions.h"
#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/SkillRecordLayouts.h"
#include "gamedata/readers/TableWriter.h"

namespace skill_item_data_test {

namespace {

using Json = nlohmann::ordered_json;
using DataPtr = std::shared_ptr<GdsSkillItemData>;

// Encodes through the base class pointer, so the union key is written ahead of the members.
std::vector<uint8_t> Encode(const DataPtr& data) {
    TableWriter writer;
    writer.Write(data);
    return writer.Take();
}

// Gives null for a union key that belongs to no kind.
DataPtr Decode(const std::vector<uint8_t>& bytes) { return MessagePackSerializer::Deserialize<DataPtr>(bytes); }

// Has three outcomes: an object, null for Type 5, or an exception for a refused or malformed row.
DataPtr FromJson(std::string_view text) { return GdsSkillItemData::Create(Json::parse(text)); }

// UniqueKey is nullopt for kinds that have no key, which differs from an empty text.
struct KindCase {
    int32_t UnionKey;
    const char* Row;
    std::optional<std::string> UniqueKey;
};

// One minimal row per kind, in union-key order; the Type (element 0) differs from the union key.
const KindCase Kinds[] = {
    {0, R"(["0"])", std::nullopt},
    {1, R"(["1", [0, "b-attack", "10", "", "", 1]])", "1-0-b-attack"},
    {2, R"(["2", ["CasterAtk", "1"]])", "2"},
    {3, R"(["26", ["2"]])", "26"},
    {4, R"(["3", ["CasterAtk*2"]])", "3"},
    {5, R"(["6", ["0.5"]])", "6"},
    {6, R"(["7", ["0.3"]])", "7"},
    {7, R"(["8"])", "8"},
    {8, R"(["22", [["b1"]]])", "22"},
    {9, R"(["18", [[], [0], []]])", "18"},
    {10, R"(["27", [[], [], ["stun"]]])", "27"},
    {11, R"(["12", [0, true]])", "12-0"},
    {12, R"(["4", ["CasterAtk"]])", "4"},
    {13, R"(["9", [2, "m1"]])", "9"},
    {14, R"(["23", ["TargetMaxHP*0.3"]])", "23"},
    {15, R"(["24", ["-10"]])", "24"},
    {16, R"(["25", ["-100"]])", "25"},
    {17, R"(["11"])", std::nullopt},
    {18, R"(["14", ["DmgGet"]])", std::nullopt},
    {19, R"(["15", ["DmgGet"]])", std::nullopt},
    {20, R"(["28", [[1], ["dot_bleed"]]])", std::nullopt},
    {21, R"(["29", ["0.2"]])", "29"},
    {22, R"(["30", ["CasterAtk", 5000]])", "Change"},
    {23, R"(["31"])", std::nullopt},
    {24, R"(["32", ["b-max_health_bonus", "100"]])", std::nullopt},
    {25, R"(["16"])", std::nullopt},
    {26, R"(["20"])", std::nullopt},
    {27, R"(["33", ["10", "5"]])", "33"},
    {28, R"(["34", [[1, 2], [0], [0], 1, [1, [3]]]])", std::nullopt},
    {29, R"(["35", ["0.5"]])", std::nullopt},
    {30, R"(["36", ["2000", 3000]])", "36"},
    {31, R"(["37", [4]])", "37"},
    {32, R"(["38", [5000, ["shield"]]])", std::nullopt},
    {33, R"(["39", [2500, ["b2", "b3"]]])", "39"},
};

// Checks each kind two ways: a full round trip from its JSON row, and a hand-written record that
// stores almost nothing.
TEST(SkillItemData, EveryKindBuildsFromJsonAndFromItsUnionKey) {
    // The array takes its length from its rows, so this stops compilation when the count drifts
    // from the union keys 0 to 33.
    static_assert(std::size(Kinds) == 34);
    for (const auto& kind : Kinds) {
        SCOPED_TRACE(kind.Row);
        DataPtr data = FromJson(kind.Row);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(static_cast<int32_t>(data->Type), std::stoi(Json::parse(kind.Row)[0].get<std::string>()));
        // The key is built while the row is read: ["12", [0, true]] gives "12-0", and ["11"] gives
        // none.
        EXPECT_EQ(data->UniqueKey, kind.UniqueKey);

        // The binary form carries the union key of the kind, and reads back as the same kind with equal members.
        auto bytes = Encode(data);
        MessagePackReader reader(bytes);
        ASSERT_EQ(reader.ReadArrayHeader(), 2u);
        EXPECT_EQ(reader.ReadInt32(), kind.UnionKey);
        DataPtr decoded = Decode(bytes);
        ASSERT_NE(decoded, nullptr);
        // typeid of a named reference: the dynamic type, with no call inside the operand.
        const auto& decodedData = *decoded;
        const auto& writtenData = *data;
        EXPECT_EQ(typeid(decodedData), typeid(writtenData));
        // Equal bytes stand for equal members, which saves a comparison written for each kind.
        EXPECT_EQ(Encode(decoded), bytes);

        // From the union key alone (only Type and UniqueKey stored), the same kind is built.
        TableWriter bare;
        // Writes [union key, [Type, nil]] and leaves out the later members, so the reader must
        // accept a record that ends early.
        bare.ArrayHeader(2).Int(kind.UnionKey).ArrayHeader(2).Int(static_cast<int32_t>(data->Type)).Nil();
        DataPtr fromKey = Decode(bare.Take());
        ASSERT_NE(fromKey, nullptr);
        const auto& keyedData = *fromKey;
        EXPECT_EQ(typeid(keyedData), typeid(writtenData));
        EXPECT_EQ(fromKey->Type, data->Type);
        // The key comes from the stored nil and isn't worked out again from the Type: union key 12
        // gives "4" from JSON but none here.
        EXPECT_EQ(fromKey->UniqueKey, std::nullopt);
    }
}

TEST(SkillItemData, UnknownUnionKeyReadsAsNone) {
    TableWriter writer;
    // 34 is one past the last union key. The inner array is well formed, so only the key can cause
    // the null.
    writer.ArrayHeader(2).Int(34).ArrayHeader(2).Int(0).Nil();
    EXPECT_EQ(Decode(writer.Take()), nullptr);
}

TEST(SkillItemData, ParametersAreReadByPosition) {
    // The ids form one nested list parameter and don't enter the unique key, which stays "22"
    // however many there are.
    auto addBuff = std::dynamic_pointer_cast<GdsSkillItemDataAddBuff>(FromJson(R"(["22", [["b1", "b2"]]])"));
    ASSERT_NE(addBuff, nullptr);
    EXPECT_EQ(addBuff->BuffIds, (std::vector<std::string>{"b1", "b2"}));
    EXPECT_EQ(addBuff->UniqueKey, "22");

    // The second parameter is optional: absent or 0 gives false, 1 gives true. The cast result
    // isn't checked, so pass only rows of Type 4.
    auto restrain = [](const char* row) {
        return std::dynamic_pointer_cast<GdsSkillItemDataNormalAttack>(FromJson(row))->IsElementRestrain;
    };
    EXPECT_FALSE(restrain(R"(["4", ["CasterAtk"]])"));
    EXPECT_TRUE(restrain(R"(["4", ["CasterAtk", 1]])"));
    EXPECT_FALSE(restrain(R"(["4", ["CasterAtk", 0]])"));

    // Only 1 sets this flag. A 2 gives false, unlike SkillJson::Flag, where any non-zero integer
    // is true.
    auto stop = [](const char* row) {
        return std::dynamic_pointer_cast<GdsSkillItemDataChangeManaDelta>(FromJson(row))->IsStopManaGeneration;
    };
    EXPECT_FALSE(stop(R"(["24", ["5"]])"));
    EXPECT_TRUE(stop(R"(["24", ["5", 1]])"));
    EXPECT_FALSE(stop(R"(["24", ["5", 2]])"));

    // The six positions are operator, attribute, value formula, stack formula, maximum formula and
    // reset flag. Empty formulas are valid and stay empty.
    auto change = std::dynamic_pointer_cast<GdsSkillItemDataChangeUnifiedAttr>(
        FromJson(R"(["1", [1, "b-attack", "CasterAtk*0.1", "", "", 0]])"));
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->Operator, SkillEffectOperator::Minus);
    EXPECT_EQ(change->ValueFormula, "CasterAtk*0.1");
    EXPECT_TRUE(change->StackFormula.empty());
    EXPECT_TRUE(change->MaxValueFormula.empty());
    EXPECT_FALSE(change->IsResetLastEffect);
    EXPECT_EQ(change->UniqueKey, "1-1-b-attack");

    // The positions are required elements, required types, from states, to state and count. The to
    // state may be text, so "2" becomes Food, and the count [2, [40]] becomes UsePercent with 40.
    auto pawns = std::dynamic_pointer_cast<GdsSkillItemChangePawnStatus>(
        FromJson(R"(["34", [[3], [], [0, 1], "2", [2, [40]]]])"));
    ASSERT_NE(pawns, nullptr);
    EXPECT_EQ(pawns->RequireElements, std::vector<ElementEnum>{ElementEnum::Red});
    EXPECT_TRUE(pawns->RequireTypes.empty());
    EXPECT_EQ(pawns->FromState, (std::vector<GdsEnumPawnStatus>{GdsEnumPawnStatus::Normal, GdsEnumPawnStatus::Blur}));
    EXPECT_EQ(pawns->ToState, GdsEnumPawnStatus::Food);
    ASSERT_NE(pawns->Count, nullptr);
    EXPECT_EQ(pawns->Count->UseType, ValueOrPercentType::UsePercent);
    EXPECT_EQ(pawns->Count->Param, 40);

    // The boolean is left out of the key: only Type 12 and the first parameter 1 make "12-1".
    EXPECT_EQ(FromJson(R"(["12", [1, false]])")->UniqueKey, "12-1");
}

TEST(SkillItemData, MalformedRowsFail) {
    // Five parameters where six are required; a wrong JSON type; an attribute kind nobody knows.
    EXPECT_ANY_THROW(FromJson(R"(["1", [1, "b-attack", "1", "", ""]])"));
    // The formula must be JSON text, so the number 7 is refused and not converted.
    EXPECT_ANY_THROW(FromJson(R"(["3", [7]])"));
    EXPECT_ANY_THROW(FromJson(R"(["1", [0, "zz-attack", "1", "", "", 0]])"));
    // Element 0 must be a whole decimal number, so "x3" fails before any kind is chosen.
    EXPECT_ANY_THROW(FromJson(R"(["x3", ["1"]])"));
    // A resist list naming an effect kind without data has nothing to resist.
    EXPECT_THROW(FromJson(R"(["18", [[["5"]], [], []]])"), InvalidOperationException);
    // An unknown attribute kind in the health-limit kind is kept as no attribute.
    auto limit = std::dynamic_pointer_cast<GdsChangeMaxHealthLimit>(FromJson(R"(["32", ["zz-hp", "1"]])"));
    // The object must exist even though its attribute is null. Type 1 throws for an unknown
    // attribute, so the two kinds differ here.
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->Attr, nullptr);
}

TEST(SkillItemData, KindsWithoutDataAreRefusedByName) {
    // Type 5 gives null and no exception, which sets it apart from the refused kinds below.
    EXPECT_EQ(FromJson(R"(["5", ["CasterAtk"]])"), nullptr);
    // Returns the refusal text, or "no error" when the row is accepted. Other exception types pass
    // through and fail the test.
    auto message = [](const char* row) {
        try {
            FromJson(row);
        } catch (const NotImplementedException& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message(R"(["10"])"), R"(not implement type=DodgeSkillEffectItem,["10"])");
    // The message ends with the row as compact JSON, so this row is written without spaces to
    // match it exactly. A number with no name appears as the number itself.
    EXPECT_EQ(message(R"(["40",[1]])"), R"(not implement type=40,["40",[1]])");
    for (const char* row : {R"(["13"])", R"(["17"])", R"(["19"])", R"(["21"])", R"(["-1"])"}) {
        // Searching backwards from position 0 can only match at the start, so a result of 0 means
        // the message begins with this text.
        EXPECT_EQ(message(row).rfind("not implement type=", 0), 0u) << row;
    }
}

// Parameters is the JSON text of the parameter array alone, so that the same case can be placed
// behind Type 18 and Type 27.
struct ResistCase {
    const char* Parameters;
    SkillUniqueKeySet Keys;
};

// A set joins the keys of the listed effects with buff keys made from every pairing of dispel type
// and cover type: [0, 1] with ["a", "b"] gives four. When one list is empty its part is left out,
// as in "22-dot_bleed" or "22-1". When both are empty no buff key is added.
TEST(SkillItemData, ResistAndReflectKeySets) {
    const ResistCase cases[] = {
        {R"([[["4", ["CasterAtk"]]], [1], ["dot_bleed"]])", {"4", "22-1-dot_bleed"}},
        {R"([[["4", ["CasterAtk"]]], [], ["dot_bleed"]])", {"4", "22-dot_bleed"}},
        {R"([[["4", ["CasterAtk"]]], [1], []])", {"4", "22-1"}},
        {R"([[], [0, 1], ["a", "b"]])", {"22-0-a", "22-0-b", "22-1-a", "22-1-b"}},
        // An effect without a key adds the none entry; repeated keys collapse.
        {R"([[["11"], ["3", ["x"]], ["3", ["y"]]], [], []])", {std::nullopt, "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Parameters);
        auto resist = std::dynamic_pointer_cast<GdsSkillItemDataResistSkill>(
            FromJson(std::string(R"(["18", )") + c.Parameters + "]"));
        ASSERT_NE(resist, nullptr);
        EXPECT_EQ(resist->ResistUniqueKeys, c.Keys);
        // Type 27 takes the same parameters and must build the same set under its own member.
        auto reflect = std::dynamic_pointer_cast<GdsSkillItemDataReflectSkill>(
            FromJson(std::string(R"(["27", )") + c.Parameters + "]"));
        ASSERT_NE(reflect, nullptr);
        EXPECT_EQ(reflect->ReflectUniqueKeys, c.Keys);
        // The stored set reads back unchanged, the none entry included.
        auto decoded = std::dynamic_pointer_cast<GdsSkillItemDataResistSkill>(Decode(Encode(resist)));
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->ResistUniqueKeys, c.Keys);
    }
}

}  // namespace

}  // namespace skill_item_data_test
