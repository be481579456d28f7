// The building record's table form as the content compiler writes it: every attribute shape survives a write
// and a read, and a yield attribute, which the table form cannot hold, is refused.

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/settings/GdsBuilding.h"
// (the record comes before the table writer that writes it)
#include "gamedata/readers/TableWriter.h"

namespace {

using Json = nlohmann::ordered_json;

Json Row(Json extra) {
    // The cost is parsed from text because nlohmann's brace lists turn a list made up of pairs
    // with a string first into an object: [["c", [...]]] written in braces would become {"c":
    // [...]}.
    Json level = {{"convert_to", {"11"}},
                  {"functions", {0, 4}},
                  {"upgrade_cost", Json::parse(R"([["c", ["p-food", 100]]])")},
                  {"upgrade_skip_cost", Json::array()}};
    return {{"id", "4"},
            {"name", "storehouse"},
            {"basic_attr", {level, level, level}},
            {"desc", "d"},
            {"display_name", "n"},
            {"extra_attr", {0, std::move(extra)}},
            {"fixed_pos", 1},
            {"upgrade_buff", Json::parse(R"([[0, ["p-max_food", [0, 10, 20]]]])")}};
}

}  // namespace

// In craft_items the second list has one entry, which keeps the braces an array; two lists of two
// strings each would be taken for an object.
TEST(BuildingTableForm, EveryAttributeShapeReadsBackAsWritten) {
    auto building = std::make_shared<GdsBuilding>(Row({{"food_capacity", {100, 200, 300}},
                                                       {"areas_unlocked", {{1, 2}, {3}}},
                                                       {"troop_max_lvl", {{{"1", 5}, {"2", 3}}}},
                                                       {"craft_items", {{"a", "b"}, {"c"}}},
                                                       {"duration", 7},
                                                       {"collect_duration", {1, 2}}}));
    // The record is written, read and written again. Equal bytes catch any written field that the
    // reader loses or alters, but not one that the writer leaves out, so values are also checked
    // one by one below.
    const std::vector<uint8_t> bytes = TableWriter().Write(building).Take();
    auto read = MessagePackSerializer::Deserialize<std::shared_ptr<GdsBuilding>>(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(TableWriter().Write(read).Take(), bytes);

    // The row holds no maximum level of its own; 2 matches the last index of the three basic_attr
    // entries.
    EXPECT_EQ(read->MaxLevel, 2);
    EXPECT_EQ(read->FixedPos, 1);
    ASSERT_EQ(read->BasicAttr.size(), 3u);
    EXPECT_EQ(read->BasicAttr[2]->ConvertTo, std::vector<std::string>{"11"});
    EXPECT_EQ(read->UpgradeBuff.size(), 1u);
    // All six attributes come back, including collect_duration, which keeps its entry although it
    // holds no data after the read.
    ASSERT_EQ(read->ExtraAttr.size(), 6u);
    EXPECT_EQ(*read->GetExtraAttr(ExtraAttrEnum::FoodCapacity)->DataList(), (std::vector<int32_t>{100, 200, 300}));
    EXPECT_EQ(read->GetExtraAttr(ExtraAttrEnum::AreasUnlocked)->IntDataListList()->at(1), std::vector<int32_t>{3});
    EXPECT_EQ(read->GetExtraAttr(ExtraAttrEnum::TroopMaxLvl)->DataListDictionary()->at(0).at("2"), 3);
    EXPECT_EQ(read->GetExtraAttr(ExtraAttrEnum::CraftItems)->DataListList()->at(0),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(read->GetExtraAttr(ExtraAttrEnum::Duration)->Data(), 7);
    EXPECT_FALSE(read->GetExtraAttr(ExtraAttrEnum::CollectDuration)->HasData()) << "an attribute without data";
}

TEST(BuildingTableForm, AYieldAttributeHasNoTableForm) {
    // Built outside the try: the JSON constructor has to accept a yield attribute, and the refusal
    // is expected from the writer alone.
    auto building = std::make_shared<GdsBuilding>(Row({{"yield", Json::parse(R"([[0, 0, ["u", ["p-food", 5]]]])")}}));
    try {
        TableWriter().Write(building);
        FAIL() << "a yield attribute must be refused";
    } catch (const InvalidOperationException& error) {
        // Checks just that the message names the attribute, leaving its wording free to change.
        EXPECT_NE(std::string(error.what()).find("yield"), std::string::npos) << error.what();
    }
}
