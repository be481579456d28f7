// Skill conditions: every kind from its JSON array and through its union key, which is not the Type.

#include <gtest/gtest.h>

#include <typeinfo>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/SkillRecordLayouts.h"
#include "gamedata/readers/TableWriter.h"

namespace {

using Json = nlohmann::ordered_json;
using ConditionPtr = std::shared_ptr<GdsSkillCondition>;

// Gives null for a type number outside the kinds, so a test must check the result before using it.
ConditionPtr FromJson(std::string_view text) { return GdsSkillCondition::Create(Json::parse(text)); }

// Writes through the base class pointer, so the bytes hold the union form: an array of two, the
// union key and then the members.
std::vector<uint8_t> Encode(const ConditionPtr& condition) {
    TableWriter writer;
    writer.Write(condition);
    return writer.Take();
}

// UnionKey is what the binary form must carry, while the Type is element 0 of Row.
struct ConditionCase {
    int32_t UnionKey;
    const char* Row;
};

// In union-key order, 0 to 11. Keys 1, 2, 4, 5, 6 and 7 differ from their Type, so these rows show
// whether the two numbers are mixed up: key 1 belongs to Type 7.
const ConditionCase Conditions[] = {
    {0, R"(["0", [[1, 3]]])"},
    {1, R"(["7", [["2"]]])"},
    {2, R"(["5", ["TargetCurrentHP < TargetMaxHP"]])"},
    {3, R"(["3", [2500]])"},
    {4, R"(["2", [1, 3]])"},
    {5, R"(["6", [7]])"},
    {6, R"(["1", [["e1", "e2"]]])"},
    {7, R"(["4", [1]])"},
    {8, R"(["8", [["h1"]]])"},
    {9, R"(["9", [["dot_bleed"], [1], ["b1"]]])"},
    {10, R"(["10", [[3, 4]]])"},
    {11, R"(["11", [[], [], []]])"},
};

// Sends every row from JSON to an object, to bytes and back to an object.
TEST(SkillCondition, EveryKindBuildsFromJsonAndReadsBackThroughItsUnionKey) {
    for (const auto& c : Conditions) {
        SCOPED_TRACE(c.Row);
        ConditionPtr condition = FromJson(c.Row);
        ASSERT_NE(condition, nullptr);
        EXPECT_EQ(static_cast<int32_t>(condition->Type), std::stoi(Json::parse(c.Row)[0].get<std::string>()));
        auto bytes = Encode(condition);
        MessagePackReader reader(bytes);
        // The array header precedes the key and must be consumed first: for the row of Type 7, the
        // reader meets 2 and then 1.
        ASSERT_EQ(reader.ReadArrayHeader(), 2u);
        EXPECT_EQ(reader.ReadInt32(), c.UnionKey);
        auto decoded = MessagePackSerializer::Deserialize<ConditionPtr>(bytes);
        ASSERT_NE(decoded, nullptr);
        // typeid of a named reference: the dynamic type, with no call inside the operand.
        const auto& decodedCondition = *decoded;
        const auto& writtenCondition = *condition;
        EXPECT_EQ(typeid(decodedCondition), typeid(writtenCondition));
        // Encoding the decoded object again compares all written members at once, with no
        // comparison code per kind.
        EXPECT_EQ(Encode(decoded), bytes);
    }
}

// 12 is one past the last kind and -1 one before the first. Both give null and don't throw.
TEST(SkillCondition, TypeNumbersOutsideTheKindsGiveNone) {
    EXPECT_EQ(FromJson(R"(["12", [1]])"), nullptr);
    EXPECT_EQ(FromJson(R"(["-1", [1]])"), nullptr);
}

TEST(SkillCondition, UnionKeyFiveIsTheTriggerEventWithTypeSix) {
    TableWriter writer;
    // Written by hand as [5, [6, 7]]: the union key, then Type and EventType. Fixed numbers catch
    // a writer and reader that agree on the same wrong key, which a round trip can't.
    writer.ArrayHeader(2).Int(5).ArrayHeader(2).Int(6).Int(static_cast<int32_t>(TriggerSkillEvent::HpMinus));
    auto decoded = std::dynamic_pointer_cast<GdsSkillConditionTriggerEvent>(
        MessagePackSerializer::Deserialize<ConditionPtr>(writer.Take()));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->Type, SkillCheckCondition::TriggerEvent);
    EXPECT_EQ(decoded->EventType, TriggerSkillEvent::HpMinus);
    auto fromJson = std::dynamic_pointer_cast<GdsSkillConditionTriggerEvent>(FromJson(R"(["6", [7]])"));
    ASSERT_NE(fromJson, nullptr);
    EXPECT_EQ(fromJson->EventType, TriggerSkillEvent::HpMinus);
}

TEST(SkillCondition, ParametersAreReadByPosition) {
    // Elements may be numbers or decimal text: 1 becomes Yellow and "3" becomes Red.
    auto element = std::dynamic_pointer_cast<GdsSkillConditionElement>(FromJson(R"(["0", [[1, "3"]]])"));
    ASSERT_TRUE(element && element->Elements);
    EXPECT_EQ(*element->Elements, (std::vector<ElementEnum>{ElementEnum::Yellow, ElementEnum::Red}));
    // An empty element list stays none.
    EXPECT_FALSE(std::dynamic_pointer_cast<GdsSkillConditionElement>(FromJson(R"(["0", [[]]])"))->Elements);

    auto allies = std::dynamic_pointer_cast<GdsSkillConditionAlliesCount>(FromJson(R"(["2", [1, 3]])"));
    ASSERT_NE(allies, nullptr);
    EXPECT_EQ(allies->MinRequireValue, 1);
    EXPECT_EQ(allies->MaxRequireValue, 3);

    // The three lists are cover types, dispel types and buff ids, in that order.
    auto buff = std::dynamic_pointer_cast<GdsSkillConditionCheckNoTargetBuff>(
        FromJson(R"(["11", [["dot_bleed"], [0, 1], ["b1"]]])"));
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->CoverTypes, std::vector<std::string>{"dot_bleed"});
    EXPECT_EQ(buff->DispelTypes, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(buff->BuffIds, std::vector<std::string>{"b1"});

    auto events = std::dynamic_pointer_cast<GdsSkillConditionMultipleTriggerEvent>(FromJson(R"(["10", [[3, 4]]])"));
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->EventTypeList,
              (std::vector<TriggerSkillEvent>{TriggerSkillEvent::RoundOver, TriggerSkillEvent::RoundStart}));

    // The maximum at position 1 is missing, which is an error and not a default.
    EXPECT_ANY_THROW(FromJson(R"(["2", [1]])"));
    EXPECT_ANY_THROW(FromJson(R"(["3", ["high"]])"));
}

}  // namespace
