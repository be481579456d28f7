/*
 * Tests a building record read from a JSON row and from the binary table form. Its extra
 * attributes are keyed by kind, and each holds one of several data shapes, seen through accessors
 * of which those for the other shapes answer null. The JSON tests derive the shape from the key
 * and the value, while the binary tests write an explicit shape tag before the payload. The two
 * forms also differ in how they obtain the maximum level and in the exceptions they raise for bad
 * input.
 */
#include "gamedata/settings/GdsBuilding.h"

#include <gtest/gtest.h>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "testsupport/GameDataLoader.h"

namespace {

using Json = nlohmann::ordered_json;

// The cost is parsed from text because a braced list of pairs that start with a string would turn
// into a JSON object instead of nested arrays.
Json Level() {
    return {{"convert_to", {"11"}},
            {"functions", {0, 4}},
            {"upgrade_cost", Json::parse(R"([["c", ["p-food", 100]]])")},
            {"upgrade_skip_cost", Json::array()}};
}

// Builds a complete row with the given number of identical levels. The attributes sit in the
// second element of extra_attr; the first is only a placeholder.
Json BuildingRow(int levels, Json extra, Json buffs = Json::array()) {
    Json basic = Json::array();
    for (int i = 0; i < levels; ++i) basic.push_back(Level());
    return {{"id", "4"},      {"name", "FoodStorage"}, {"basic_attr", basic},
            {"desc", "d"},    {"display_name", "n"},   {"extra_attr", {"ignored", extra}},
            {"fixed_pos", 1}, {"upgrade_buff", buffs}};
}

// Returns a null pointer when the bytes hold nil, so callers that expect a record check it first.
std::shared_ptr<GdsBuilding> Decode(const std::vector<uint8_t>& bytes) {
    return MessagePackSerializer::Deserialize<std::shared_ptr<GdsBuilding>>(bytes);
}

TEST(GdsBuildingTest, JsonRowBuildsLevelsAttributesAndEffects) {
    auto buffs = Json::parse(R"([[0, ["p-max_food", [0, 10, 20]]]])");
    GdsBuilding building(BuildingRow(5, {{"food_capacity", {100, 200, 300}}, {"collect_duration", 3600}}, buffs));
    // From JSON the maximum level is the index of the last entry: five entries are levels 0 to 4.
    EXPECT_EQ(building.MaxLevel, 4) << "five levels";
    ASSERT_EQ(building.BasicAttr.size(), 5u);
    EXPECT_EQ(building.BasicAttr[0]->ConvertTo, std::vector<std::string>{"11"});
    EXPECT_EQ(building.BasicAttr[0]->Functions,
              (std::vector<GdsEnumBuildingFunction>{GdsEnumBuildingFunction::Upgrade, GdsEnumBuildingFunction::Craft}));
    ASSERT_NE(building.BasicAttr[0]->UpgradeCost, nullptr);
    EXPECT_EQ(building.BasicAttr[0]->UpgradeCost->Items.size(), 1u);
    EXPECT_EQ(building.FixedPos, 1);

    const ExtraAttrItem* food = building.GetExtraAttr(ExtraAttrEnum::FoodCapacity);
    ASSERT_NE(food, nullptr);
    ASSERT_NE(food->DataList(), nullptr);
    EXPECT_EQ(*food->DataList(), (std::vector<int32_t>{100, 200, 300}));
    EXPECT_EQ(food->DataListList(), nullptr);
    EXPECT_EQ(building.GetExtraAttr(ExtraAttrEnum::CollectDuration)->Data(), 3600);
    // A kind the row does not list gives a null pointer, so callers must test the result before
    // using it.
    EXPECT_EQ(building.GetExtraAttr(ExtraAttrEnum::Capacity), nullptr);

    ASSERT_EQ(building.UpgradeBuff.size(), 1u);
    // The values 0, 10, 20 belong to levels 0 to 2, so level 5 reads the last one.
    const BuffEffect& effect = *building.UpgradeBuff.at(BuffEffectEnum::MaxFood);
    EXPECT_EQ(effect.ValueArray, (std::vector<int32_t>{0, 10, 20}));
    EXPECT_EQ(effect.GetValue(5), 20) << "levels past the end use the last value";
    EXPECT_EQ(effect.GetValue(0), 0);
}

TEST(GdsBuildingTest, JsonAttributeKindsAndShapes) {
    struct Case {
        const char* key;
        Json data;
        ExtraAttrEnum kind;
        const char* shape;  // the view that answers: list, lists, ints, maps, int, yield, none
    };
    // Keys match whatever their case and underscores: "Troop_Max_LVL" and "troopmaxlvl" name the
    // same kind. The value matters too: 7.0 and the text "12" are read as integers, while "text"
    // for a capacity or a list for a duration leaves the item without data.
    std::vector<Case> cases{
        {"areas_unlocked", {{1, 2}, {3}}, ExtraAttrEnum::AreasUnlocked, "ints"},
        {"Troop_Max_LVL", {{{"1", 5}, {"2", 3}}}, ExtraAttrEnum::TroopMaxLvl, "maps"},
        {"troopmaxlvl", {{{"1", 5}}}, ExtraAttrEnum::TroopMaxLvl, "maps"},
        {"craft_items", {{"a", "b"}, {"c"}}, ExtraAttrEnum::CraftItems, "lists"},
        {"collect_duration", {1, 2}, ExtraAttrEnum::CollectDuration, "none"},
        {"duration", 7.0, ExtraAttrEnum::Duration, "int"},
        {"capacity", "text", ExtraAttrEnum::Capacity, "none"},
        {"chinese", "12", ExtraAttrEnum::Chinese, "int"},
        {"yield", Json::parse(R"([[0, 0, ["u", ["p-food", 5]]]])"), ExtraAttrEnum::Yield, "yield"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ExtraAttrItem item(c.data, c.key);
        EXPECT_EQ(item.ExtraAttrEnum, c.kind);
        // The pointer accessors are asked before HasData, so "int" means that there is data but no
        // other view claims it.
        std::string shape = item.DataList()             ? "list"
                            : item.DataListList()       ? "lists"
                            : item.IntDataListList()    ? "ints"
                            : item.DataListDictionary() ? "maps"
                            : item.YieldData()          ? "yield"
                            : item.HasData()            ? "int"
                                                        : "none";
        EXPECT_EQ(shape, c.shape);
    }
    EXPECT_EQ(ExtraAttrItem(Json{{{"1", 5}, {"2", 3}}}, "troop_max_lvl").DataListDictionary()->at(0).at("2"), 3);
    EXPECT_EQ(ExtraAttrItem("12", "international").Data(), 12);
    // An item with a list for a duration can be built, as the table above shows; asking it for its
    // integer is what throws.
    EXPECT_THROW(ExtraAttrItem(Json{1, 2}, "collect_duration").Data(), InvalidOperationException);

    try {
        ExtraAttrItem(5, "food_capacityy");
        FAIL() << "an unknown kind must fail";
    } catch (const ArgumentOutOfRangeException& error) {
        // The reported name is the key after normalizing, so the underscore of "food_capacityy" is
        // gone.
        EXPECT_EQ(error.ParamName, "T:enumString:foodcapacityy");
    }
    // Braces make this a one-element array, not the number 1. This kind rejects a list outright,
    // where collect_duration only ends up without data.
    EXPECT_THROW(ExtraAttrItem(Json{1}, "chinese"), ArgumentOutOfRangeException);
    // Both keys normalize to the same kind, and a second entry is an error rather than a
    // replacement.
    EXPECT_THROW(GdsBuilding(BuildingRow(1, {{"capacity", 1}, {"Capacity", 2}})), ArgumentException)
        << "two members of one kind";
    Json missing = BuildingRow(1, Json::object());
    missing.erase("fixed_pos");
    EXPECT_THROW(GdsBuilding{missing}, KeyNotFoundException);
}

TEST(GdsBuildingTest, BinaryRecordKeepsStoredMaxLevelAndReadsEveryShape) {
    TableWriter w;
    // The ten elements are id, name, group, levels, description, display name, fixed position,
    // upgrade effects, maximum level and extra attributes.
    w.ArrayHeader(10).Str("9").Str("Forge").Str("B");
    BasicAttrItem level;
    level.ConvertTo = {"3"};
    level.Functions = {GdsEnumBuildingFunction::Craft};
    level.UpgradeCost = std::make_shared<Cost>("1001", 4);
    w.Write(std::vector<std::shared_ptr<BasicAttrItem>>{std::make_shared<BasicAttrItem>(level)});
    w.Str("desc").Str("display").Int(1);
    BuffEffectDict buffs;
    buffs.emplace(BuffEffectEnum::MaxIron,
                  std::make_shared<BuffEffect>(std::vector<int32_t>{1, 2}, UnifiedAttr::Create("p-max_iron")));
    w.Write(buffs);
    w.Int(7);  // stored MaxLevel, whatever the number of levels
    w.MapHeader(7);
    // Each entry is the map key, then the item's own kind, its shape tag and the payload. Here
    // kind 1 appears twice, and tag 1 announces a plain list of integers.
    w.Int(1).Int(1).UInt(1).Write(std::vector<int32_t>{100, 200, 300});
    w.Int(10).Int(10).UInt(2).ArrayHeader(1).MapHeader(1).Str("3").Int(40);
    w.Int(3).Int(3).UInt(3).Write(std::vector<std::vector<std::string>>{{"a"}, {"b", "c"}});
    w.Int(0).Int(0).UInt(4).Write(std::vector<std::vector<int32_t>>{{5}});
    // Tag 5 is a single integer, so only Data answers for this item and the four list views
    // checked below stay null.
    w.Int(4).Int(4).UInt(5).Int(300);
    w.Int(11).Int(11).UInt(7);  // an unknown shape: no payload, the next key follows at once
    w.Int(9).Int(9).UInt(0);
    auto building = Decode(w.Take());

    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->Id, "9");
    EXPECT_EQ(building->ABGroup, "B");
    EXPECT_EQ(building->MaxLevel, 7);
    EXPECT_EQ(building->FixedPos, 1);
    ASSERT_EQ(building->BasicAttr.size(), 1u);
    EXPECT_EQ(building->BasicAttr[0]->ConvertTo, std::vector<std::string>{"3"});
    ASSERT_NE(building->BasicAttr[0]->UpgradeCost, nullptr);
    EXPECT_EQ(building->BasicAttr[0]->UpgradeCost->Items.size(), 1u);
    // The attribute was created from "p-max_iron"; its name is the part after the prefix.
    EXPECT_EQ(building->UpgradeBuff.at(BuffEffectEnum::MaxIron)->Attr->AttrName, "max_iron");

    EXPECT_EQ(*building->GetExtraAttr(ExtraAttrEnum::Capacity)->DataList(), (std::vector<int32_t>{100, 200, 300}));
    EXPECT_EQ(building->GetExtraAttr(ExtraAttrEnum::TroopMaxLvl)->DataListDictionary()->at(0).at("3"), 40);
    EXPECT_EQ(building->GetExtraAttr(ExtraAttrEnum::CraftItems)->DataListList()->at(1).at(1), "c");
    EXPECT_EQ(building->GetExtraAttr(ExtraAttrEnum::AreasUnlocked)->IntDataListList()->at(0).at(0), 5);
    const ExtraAttrItem* duration = building->GetExtraAttr(ExtraAttrEnum::CollectDuration);
    EXPECT_EQ(duration->Data(), 300);
    EXPECT_EQ(duration->DataList(), nullptr);
    EXPECT_EQ(duration->DataListList(), nullptr);
    EXPECT_EQ(duration->IntDataListList(), nullptr);
    EXPECT_EQ(duration->DataListDictionary(), nullptr);
    EXPECT_FALSE(building->GetExtraAttr(ExtraAttrEnum::Duration)->HasData());
    EXPECT_FALSE(building->GetExtraAttr(ExtraAttrEnum::OutpostInc)->HasData());
}

TEST(GdsBuildingTest, BinaryFailuresEndTheRecord) {
    TableWriter nil;
    nil.Nil();
    EXPECT_EQ(Decode(nil.Take()), nullptr);

    auto good = testsupport::BuildingWithCraftItems("8", {{"x"}});
    auto cut = good;
    // Dropping a single byte leaves the last value incomplete, which must raise an error rather
    // than give a partly filled record.
    cut.resize(cut.size() - 1);
    EXPECT_THROW(Decode(cut), MessagePackEndOfDataException);

    TableWriter repeated;
    // The first nine elements are empty but valid, so the failure can only come from the attribute
    // map that follows.
    repeated.ArrayHeader(10).Str("1").Str("").Str("").ArrayHeader(0).Str("").Str("").Int(0).MapHeader(0).Int(0);
    // Two well-formed entries share key 4. The binary reader reports this as invalid data, while
    // the JSON form raises ArgumentException for a repeated kind.
    repeated.MapHeader(2).Int(4).Int(4).UInt(5).Int(1).Int(4).Int(4).UInt(5).Int(2);
    EXPECT_THROW(Decode(repeated.Take()), MessagePackInvalidDataException);

    TableWriter wideTag;
    wideTag.ArrayHeader(10).Str("1").Str("").Str("").ArrayHeader(0).Str("").Str("").Int(0).MapHeader(0).Int(0);
    // A small unknown tag such as 7 is accepted as an item without data, but 256 does not fit the
    // type the tag is read into and fails as an overflow.
    wideTag.MapHeader(1).Int(4).Int(4).UInt(256);
    EXPECT_THROW(Decode(wideTag.Take()), MessagePackOverflowException);
}

}  // namespace
