/*
 * Checks how troop, attribute, formation, mana and picture rows become records, and what those
 * records answer. The fixture queues one small table per record type; each parameterised test then
 * loads them in the mode it is given and looks rows up by id through GdsManager, so the same
 * expectations must hold for plain JSON and for the binary form. The store has nothing to look up
 * until Load has run. The last test builds records directly, without the store, to pin which
 * malformed input is refused.
 */
#include <gtest/gtest.h>

#include "gamedata/units/GdsEnemyFormation.h"
#include "gamedata/units/GdsImageCharacter.h"
#include "gamedata/units/GdsManaSetting.h"
#include "gamedata/units/GdsTroop.h"
#include "gamedata/units/tests/UnitTablesFixture.h"

namespace {

using namespace unit_tables;

class TroopFormationRecords : public UnitTables {
protected:
    // Add only queues the rows, and Load in the test body hands them to the loader. Keyed builds a
    // record from the JSON row before writing it out, so the binary mode passes through the JSON
    // constructor as well.
    void SetUp() override {
        Add("Troop", Json::parse(R"({"t1": {"id": "t1", "name": "archers", "attributes": "ta1", "avatar": "av",
                "display_name": "ui_archers", "element": "4", "portrait": "p", "star": "3", "in_bag": 1,
                "description": "ui_desc"}})"),
            Keyed<GdsTroop>);
        // Key order matters here: ordered_json keeps it, and the tests read Attr and OrderShows by
        // position.
        Add("TroopAttributes", Json::parse(R"({"ta1": {"id": "ta1", "name": "",
                "attr": {"attack": [0, 150, 300], "HEAL_BONUS": [], "mana_bonus": [5, 10]},
                "attr_show": {"defence": 2, "critical": 1}}})"),
            Keyed<GdsTroopAttributes>);
        Add("EnemyFormation", Json::parse(R"({"f1": {"id": "f1", "name": "line", "pos_list": ["p1", "p2", "p3"],
                "pos_dic": {"p1": ["p2"], "p2": ["p1", "p3"], "p3": []}}})"),
            Keyed<GdsEnemyFormation>);
        Add("FormationPos", Json::parse(R"({"p1": {"id": "p1", "name": "", "x": 3, "y": 1}})"), Keyed<GdsFormationPos>);
        Add("ManaSetting", Json::parse(R"({"m1": {"id": "m1", "name": "", "mana_attack": 4, "mana_hurt": 2,
                "mana_each_turn": 1}})"),
            Keyed<GdsManaSetting>);
        Add("ImageCharacter",
            Json::parse(R"({"gem": {"id": "gem", "name": "", "path": {"1": "en/gem", "999": "any/gem"}},
                "coin": {"id": "coin", "name": "", "path": {"2": "de/coin"}}})"),
            Keyed<GdsImageCharacter>);
        // Star 3 gets a troop base of 120; the hero power, ascension and team cost tables stay
        // empty because no test here reads them.
        SetProgression({}, {}, {}, {{3, 120}});
    }
};

TEST_P(TroopFormationRecords, TroopAttributesByLevelAndTroopPower) {
    Load(GetParam());
    const GdsTroop& troop = *GdsManager::IdTroopDictionary->Item("t1");
    EXPECT_EQ(troop.Element, ElementEnum::Blue);
    EXPECT_EQ(troop.Star, 3);
    // Star 3 gives 120, and level 7 is added to it: 127.
    EXPECT_EQ(troop.GetAttackDefenseHealthPower(7), 127) << "the star's base plus the level";

    const GdsTroopAttributes& attrs = *GdsManager::IdTroopAttributesDictionary->Item(troop.Attributes);
    ASSERT_EQ(attrs.Attr.size(), 3u);
    const AttributeItem& attack = *attrs.Attr[0];
    EXPECT_EQ(attack.GdsEnumTroopAttr, GdsEnumTroopAttr::Attack);
    EXPECT_EQ(attack.GetBonusByInt(0), 0) << "level 0 reads position 0";
    EXPECT_EQ(attack.GetBonusByInt(2), 300);
    // Position 1 holds 150, which the double form returns divided by 100, while the int form
    // returns stored numbers unchanged.
    EXPECT_DOUBLE_EQ(attack.GetBonusByDouble(1), 1.5);
    // Three entries serve levels 0 to 2; level 3 throws and is not clamped to the last value, 300.
    EXPECT_THROW(attack.GetBonusByInt(3), ArgumentOutOfRangeException);
    EXPECT_EQ(attrs.Attr[1]->GdsEnumTroopAttr, GdsEnumTroopAttr::HealBonus) << "case and underscores ignored";
    EXPECT_EQ(attrs.Attr[1]->GetBonusByInt(5), 0) << "an empty list gives 0 at any level";
    // The double form has no such default for an empty list: even position 0 is out of range.
    EXPECT_THROW(attrs.Attr[1]->GetBonusByDouble(0), ArgumentOutOfRangeException);
    EXPECT_EQ(attrs.Attr[2]->GdsEnumTroopAttr, GdsEnumTroopAttr::Manabonus);
    ASSERT_EQ(attrs.OrderShows.size(), 2u);
    // The list follows the row's key order, not the numbers: defence with 2 comes first, critical
    // with 1 second.
    EXPECT_EQ(attrs.OrderShows[1]->AttrName, GdsEnumTroopAttr::Critical);
    EXPECT_EQ(attrs.OrderShows[1]->Order, 1);

    EXPECT_EQ(GdsManager::IdManaSettingDictionary->Item("m1")->ManaHurt, 2);
    EXPECT_EQ(GdsManager::IdFormationPosDictionary->Item("p1")->X, 3);
}

TEST_P(TroopFormationRecords, NeighboursAreDirectional) {
    Load(GetParam());
    const GdsEnemyFormation& formation = *GdsManager::IdEnemyFormationDictionary->Item("f1");
    EXPECT_EQ(formation.PosList, (std::vector<std::string>{"p1", "p2", "p3"}));
    // The list searched is that of the first argument: p2 lists p1 and p3, so p3 is found.
    EXPECT_TRUE(formation.IsNearby("p2", "p3"));
    EXPECT_FALSE(formation.IsNearby("p3", "p2")) << "p3 lists no neighbour";
    EXPECT_TRUE(formation.IsNearby("p1", "p2"));
    // Nearness is not passed on: p1 lists p2 and p2 lists p3, yet p1 is not near p3.
    EXPECT_FALSE(formation.IsNearby("p1", "p3"));
    EXPECT_FALSE(formation.IsNearby("p9", "p1")) << "a slot without an entry is near nothing";
}

TEST_P(TroopFormationRecords, PicturesFallBackToTheDefaultLanguageThenTo999) {
    Load(GetParam());
    const GdsImageCharacter& gem = *GdsManager::IdImageCharacterDictionary->Item("gem");
    EXPECT_EQ(*gem.GetPath("1", "2"), "en/gem");
    // The first argument is the wanted language, the second the default. The gem has no "3", so
    // the default "1" answers; on the next line "4" is missing too, and the "999" entry is used.
    EXPECT_EQ(*gem.GetPath("3", "1"), "en/gem");
    EXPECT_EQ(*gem.GetPath("3", "4"), "any/gem");
    // The coin has only "2", so wanted language, default and "999" all miss and the result is a
    // null pointer, which a caller must test before dereferencing.
    EXPECT_EQ(GdsManager::IdImageCharacterDictionary->Item("coin")->GetPath("1", "1"), nullptr);
}

// Runs each TEST_P above once per mode, so a difference between the two loading paths shows up as
// a failure under one parameter only.
INSTANTIATE_TEST_SUITE_P(Forms, TroopFormationRecords, testing::Values(GameDataMode::Json, GameDataMode::Binary));

TEST(TroopFormationRows, BadRowsFail) {
    Json attrs = Json::parse(R"({"id": "ta", "name": "", "attr": {"speed": [1]}, "attr_show": {}})");
    EXPECT_THROW(GdsTroopAttributes{attrs}, ArgumentOutOfRangeException) << "no such troop attribute";
    Json troop = Json::parse(R"({"id": "t", "name": "", "attributes": "a", "avatar": "", "display_name": "",
        "element": "x", "portrait": "", "star": "3", "in_bag": 1, "description": ""})");
    // All keys of a loadable troop row are present; the element "x" fails because it is not a
    // number.
    EXPECT_THROW(GdsTroop{troop}, FormatException);
    // The row has no "pos_dic": that key is required, even when the position list is empty.
    EXPECT_THROW(GdsEnemyFormation{Json::parse(R"({"id": "f", "name": "", "pos_list": []})")}, KeyNotFoundException);

    // A nil formation is no record; a repeated slot in the neighbour list fails.
    auto nil = TableWriter().Nil().Take();
    MessagePackReader nilReader(nil);
    EXPECT_EQ(GdsEnemyFormationFormatter::Deserialize(nilReader), nullptr);
    auto twice = TableWriter()
                     .ArrayHeader(5)
                     .Str("f")
                     .Str("")
                     .Str("")
                     .ArrayHeader(0)
                     .ArrayHeader(2)
                     .Str("p1")
                     .ArrayHeader(0)
                     .Str("p1")
                     .ArrayHeader(0)
                     .Take();
    MessagePackReader twiceReader(twice);
    EXPECT_ANY_THROW(GdsEnemyFormationFormatter::Deserialize(twiceReader));
}

}  // namespace
