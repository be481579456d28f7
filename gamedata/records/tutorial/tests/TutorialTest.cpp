/*
 * Checks how tutorial records are built from JSON rows and whether they survive the binary form.
 * Rows are parsed from inline text and need no loaded store; the binary test encodes a built
 * record, decodes it and encodes it again to compare bytes. Defaults get special attention, as a
 * missing value can mean something different in each form.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/tutorial/GdsTutorial.h"

using Json = nlohmann::ordered_json;

TEST(Tutorial, JsonRowConditionsByGroup) {
    GdsTutorial tutorial(Json::parse(R"({"id": "t1", "name": "n", "TriggerInterface": "city, battle_end",
        "script": "guide_1", "feature": "f", "conditions": {
            "B": {"cost": [["b", ["p-level", 3, -1]]], "game": {"heroIds": ["h1", "h2"]}},
            "default": {},
            "C": {"game": {}},
            "D": {"game": "not an object"}}})"));
    EXPECT_EQ(tutorial.TriggerInterface, "city, battle_end");
    EXPECT_EQ(tutorial.Script, "guide_1");
    EXPECT_EQ(tutorial.CycleInterval, -1) << "a missing cycle_interval runs once per player";
    ASSERT_TRUE(tutorial.Condition && tutorial.Condition->AbConditions);
    const auto& groups = *tutorial.Condition->AbConditions;
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups.begin()->first, "B") << "property order";
    const auto& b = **groups.get("B");
    EXPECT_EQ(b.PlayerCondition->Items.size(), 1u);
    EXPECT_EQ(b.GameCondition->HeroIds, (std::vector<std::string>{"h1", "h2"}));
    EXPECT_TRUE(b.GameCondition->ItemIds.empty());
    // An empty group object still gets a cost, with no items, but no game condition. Group C
    // differs: its empty "game" object does make one, with both lists empty.
    const auto& fallback = **groups.get("default");
    ASSERT_TRUE(fallback.PlayerCondition);
    EXPECT_TRUE(fallback.PlayerCondition->Items.empty()) << "a missing cost is always met";
    EXPECT_EQ(fallback.GameCondition, nullptr);
    const auto& c = **groups.get("C");
    ASSERT_TRUE(c.GameCondition);
    EXPECT_TRUE(c.GameCondition->HeroIds.empty() && c.GameCondition->ItemIds.empty());
    // A "game" value of the wrong type is ignored, unlike the malformed values in the loop below.
    EXPECT_EQ((*groups.get("D"))->GameCondition, nullptr);

    GdsTutorial bare(Json::parse(R"({"id": "t2", "name": "n", "cycle_interval": 0})"));
    EXPECT_EQ(bare.CycleInterval, 0);
    ASSERT_TRUE(bare.Condition) << "always made";
    EXPECT_FALSE(bare.Condition->AbConditions.has_value());
    // Json() is a null value. The braces matter: with parentheses this line would declare a
    // function.
    TutorialCondition none{Json()};
    EXPECT_EQ(none.PlayerCondition, nullptr);

    // Three malformed shapes must throw: a group that is a number, heroIds as a bare string, and
    // conditions given as an array.
    for (const char* conditions : {R"({"A": 5})", R"({"A": {"game": {"heroIds": "h1"}}})", R"([])"}) {
        Json row = Json::parse(R"({"id": "t3", "name": "n"})");
        row["conditions"] = Json::parse(conditions);
        EXPECT_ANY_THROW(GdsTutorial{row}) << conditions;
    }
}

TEST(Tutorial, BinaryFormEqualsTheJsonRowAndKeepsItsInterval) {
    GdsTutorial tutorial(Json::parse(R"({"id": "t1", "name": "n", "TriggerInterface": "city", "conditions": {
        "default": {"cost": [["b", ["p-level", 3, -1]]], "game": {"itemIds": ["i1"]}}, "A": {}}})"));
    // Group A is an empty object, so its null game condition takes part in the round trip too.
    auto encoded = TableWriter().Write(std::make_shared<GdsTutorial>(tutorial)).Take();
    auto decoded = MessagePackSerializer::Deserialize<std::shared_ptr<GdsTutorial>>(encoded);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(TableWriter().Write(decoded).Take(), encoded);
    EXPECT_EQ(decoded->CycleInterval, -1);
    EXPECT_EQ((*decoded->Condition->AbConditions->get("default"))->GameCondition->ItemIds,
              std::vector<std::string>{"i1"});

    // Without element 7 the interval stays 0: the -1 default belongs to the JSON row.
    auto shortRecord = TableWriter().ArrayHeader(5).Str("t9").Str("").Str("").Str("x").Str("s").Take();
    // The header's five elements cover indexes 0 to 4, so "x" is the trigger text and "s" the
    // script. CycleInterval keeps its member initializer.
    EXPECT_EQ(MessagePackSerializer::Deserialize<std::shared_ptr<GdsTutorial>>(shortRecord)->CycleInterval, 0);
}
