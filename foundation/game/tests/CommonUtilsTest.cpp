/*
 * Checks the power numbers of heroes, troops, monsters, equipment and teams against values worked
 * out by hand. The fixture loads small design tables whose formulas have round, easily separated
 * terms, so a wrong total shows which part went astray. The row builders supply the fields a table
 * needs and take as arguments just those that the tests vary. A last group, outside the fixture,
 * loads records that are nil and then drops the tables, to pin down the error a failed lookup
 * raises.
 */
#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "foundation/game/CommonUtils.h"
#include "gamedata/units/tests/UnitTablesFixture.h"
#include "testsupport/FighterRows.h"

namespace {

using namespace unit_tables;

using testsupport::FighterRow;

Json HeroRow(const std::string& id) {
    Json row = FighterRow(id, "attr_hero", "tree1");
    // Lays the hero-only columns over the common fighter row; update replaces a key that both
    // have, so these values win.
    row.update(Json::parse(R"({"ui_skeleton": "ui/hero", "star": "-4", "hero_type": "0", "break_through": false,
        "break_self_cost": [], "break_consume_cost": [], "break_after": "",
        "ascent_attr_prefer": 2, "ascension_levelup_cost": [[], []],
        "op_area": [], "passive_skill": [], "is_after_sp": 0, "sp_trainhero_item": ""})"));
    return row;
}

// The power is the one number that matters here; no extra attributes or skills are given, so a
// point adds to the talent part alone.
Json TalentPoint(const std::string& id, int32_t power) {
    return Json{{"id", id},          {"name", id},           {"display_name", ""},
                {"description", ""}, {"icon", ""},           {"extra_attr", Json::array()},
                {"extra_skill", ""}, {"extra_power", power}, {"variable_tag", Json::array()}};
}

Json Equipment(const std::string& id, int32_t star) {
    return Json{
        {"id", id},   {"name", ""},  {"display_name", "ui_" + id},    {"equip_attr", Json::array()}, {"star", star},
        {"icon", ""}, {"part", "1"}, {"break_through", Json::array()}};
}

// The piece's own id and its design id are separate: x1 and x2 are two pieces of the same design
// e1. Without enchantment, power comes from level and stars only.
EquipmentInfo Piece(const std::string& id, const std::string& baseId, int32_t level, bool enchanted = false) {
    EquipmentInfo info;
    info.Id = id;
    info.BaseId = baseId;
    info.Level = level;
    if (enchanted) {
        info.Enchants = {EquipmentBuffData("b1", 40)};  // 4000 falls in the band of power 20
        info.EnchantKeys = {0};
    }
    return info;
}

// By hand, with the formulas below:
//  hero h4 at ascension 2, level 10, skill 2: 2 * 50 + 10 + 0.5 * 2000 + 10 * 2 + 3 = 1133;
//  at ascension 1: 2 * 35 + 10 + 0.5 * 1001 + 20 + 3 = 603.5, raised to 604;
//  talents "01" on tree1: 1 + 20 = 21 (only at ascension 2, level 10, skill 2);
//  troop t1 (star 3): 120 + level;
//  a piece: level * 10 + enchant power + star * 100; e1 (star 5) is the one piece of suit s1 (star 5, effects at
//  2 and 4 pieces), e2 (star 4) belongs to no suit; worn pieces: ceiling(sum * 1.5 + suit stars * 10 + 7);
//  monster m5 at level 10, skill 3: 40 + 10 + 500 = 550, talent "1": 2.
class CommonUtilsTest : public UnitTables {
protected:
    void SetUp() override {
        // One formula list per ascension. At level 10 and ascension 1 the health formula gives
        // 1000.2, which enters the hand calculation as 1001: 70 + 10 + 500.5 + 20 + 3 = 603.5,
        // hence 604. Cut down to 1000, the sum would be exactly 603 and the test would fail. The
        // monster's list has two more formulas, and its expected 550 shows that they stay out of
        // the sum.
        Add("HeroAttributes", Json::parse(R"({
                "attr_hero": {"id": "attr_hero", "name": "hero", "attr_formulas": [
                    ["10 + level * 2.5", "level * level / 10", "100 * level + 0.2"],
                    ["20 + level * 3", "level", "200 * level"]]},
                "attr_five": {"id": "attr_five", "name": "five",
                              "attr_formulas": [["level * 4", "level", "50 * level", "9000 + level", "level / 4"]]}
            })"),
            nullptr);
        Add("Hero", Json{{"h4", HeroRow("h4")}}, nullptr);
        Json monster = FighterRow("m5", "attr_five", "tree1");
        monster["battle_img"] = "img/m5";
        Add("Monster", Json{{"m5", monster}}, nullptr);
        Add("Skill", Json::parse(R"({"s1": {"id": "s1", "name": "", "display_name": "", "icon_path": "",
                "description": "", "variable_count": 0, "variable_formula": [], "max_level": 2,
                "skill_effects": []}})"),
            nullptr);
        // Picking one point per tier gives 11, 21, 12 or 22, all different, so the total tells
        // which points were chosen.
        Add("TalentPoint",
            Json{{"l0", TalentPoint("l0", 1)},
                 {"r0", TalentPoint("r0", 2)},
                 {"l1", TalentPoint("l1", 10)},
                 {"r1", TalentPoint("r1", 20)}},
            nullptr);
        // Each digit of a talent text picks a point in the tier at its position: "01" takes l0 and
        // r1, 1 + 20 = 21, and the monster's "1" takes r0, which is 2.
        Add("TalentTree", Json::parse(R"({"tree1": {"id": "tree1", "name": "", "tree": [
                {"TalentPoints": ["l0", "r0"], "LevelType": 1, "UnlockCost": []},
                {"TalentPoints": ["l1", "r1"], "LevelType": 1, "UnlockCost": []}]}})"),
            nullptr);
        Add("Troop", Json::parse(R"({"t1": {"id": "t1", "name": "archers", "attributes": "ta1", "avatar": "av",
                "display_name": "ui_archers", "element": "4", "portrait": "p", "star": "3", "in_bag": 1,
                "description": "ui_desc"}})"),
            nullptr);
        // Evolve takes the enchantment power: x1 at level 3 with five stars gives 30 + 20 + 500 =
        // 550. The hero formula ends in a constant 7, so even an empty list of pieces is worth 7.
        Add("EquipmentSetting", Json::parse(R"({"0": {"id": "0", "name": "equipment",
                "power": "Level * 10 + Evolve + Star * 100",
                "hero_power_calculation": "SumEquipmentPower * 1.5 + SumSuitStar * 10 + 7",
                "max_level": "Star * 10", "disintegration_yield": "0", "success_rate": "0",
                "refresh_equipment_effect_cost": {}, "equipment_take_off_consume": {}, "lv_up_cost": "0",
                "lv_up_cost_item": "stone", "lv_up_rate_display": [], "rare_equipment": 4,
                "success_gold_cost": "0"}})"),
            nullptr);
        Add("Equipment", Json{{"e1", Equipment("e1", 5)}, {"e2", Equipment("e2", 4)}}, nullptr);
        Add("EquipmentBuff", Json::parse(R"({"b1": {"id": "b1", "name": "", "description": "",
                "related_skill_effects": "", "is_percentage": 1, "variable_formula": "percentage",
                "equipment_buff_type": "b-attack_bonus",
                "power": [{"percent_low": 0, "percent_high": 3500, "power": 10},
                          {"percent_low": 3500, "percent_high": 7000, "power": 20}]}})"),
            nullptr);
        // The thresholds are 2 and 4 pieces, and each one reached adds the suit's 5 stars. Several
        // pieces of e1 count separately, although it is the only part of the suit.
        Add("EquipmentSuit", Json::parse(R"({"s1": {"id": "s1", "name": "", "display_name": "ui_suit",
                "suit_star": 5, "suit_part": ["e1"], "parts_effect": {"2": ["b1"], "4": ["b1"]}}})"),
            nullptr);
        // The second formula gives skill levels no weight, so a monster at skill level 3 is worth
        // its three attributes alone. The last map is the troop base for star 3: 120, to which the
        // troop's level is added.
        SetProgression(
            {{4, "2*attack+1*defence+0.5*health+10*skill_level+3"}, {1, "1*attack+1*defence+1*health+0*skill_level+0"}},
            {{"4", 2}}, {}, {{3, 120}});
        // Level 10 is the top at ascension 2. Talents count only there, so the test hero at level
        // 9 gets none.
        setting_.Hero->_maxLevel = OrderedMap<std::string, Gds::StringIntMap>{{"4", Gds::StringIntMap{{"2", 10}}}};
        Load(GameDataMode::Json);
        // Only failures of tables this fixture uses matter; others are not filled and may fail. A
        // failed assertion here ends SetUp, and the test body does not run.
        for (const auto& failure : GdsManager::LoadFailures())
            ASSERT_FALSE(tables_.contains(failure.TableName)) << failure.TableName << ": " << failure.Message;
    }

    // Ascension 2 at the maximum level and skill level, with talents and three pieces (two of suit s1).
    static std::shared_ptr<HeroInfo> FullHero() {
        // The numbers after the id are ascension, level and skill level. The pieces are worth 550,
        // 500 and 410, and the first two together reach the suit's lower threshold.
        auto hero = std::make_shared<HeroInfo>(
            "h4", 2, 10, 2, 0, std::vector{Piece("x1", "e1", 3, true), Piece("x2", "e1", 0), Piece("x3", "e2", 1)}, 0,
            "01");
        hero->Id = "own1";
        return hero;
    }
    // Calls use Troop(7).get() directly: the temporary owner lives until the end of the full
    // expression, so the raw pointer is valid for that call and must not be stored.
    static std::shared_ptr<TroopInfo> Troop(int32_t level) { return std::make_shared<TroopInfo>("t1", level); }
};

}  // namespace

TEST_F(CommonUtilsTest, HeroPowerAddsFormulaTalentsTroopAndEquipment) {
    auto hero = FullHero();
    EXPECT_TRUE(hero->TalentAvailable());
    EXPECT_EQ(hero->GetTalentPower(), 21);
    // Pieces 550 + 500 + 410 = 1460; suit s1 has two pieces: one threshold, 5 stars; 2190 + 50 + 7.
    EXPECT_EQ(CommonUtils::GetPowerByHeroInfoAndTroopInfo(*hero, Troop(7).get()), 1133 + 21 + 127 + 2247);

    // The talent text "11" would be worth 22 if it counted, so the expected 0 shows that the
    // ascension shuts it out.
    HeroInfo lower("h4", 1, 10, 2, 0, std::nullopt, 0, "11");
    EXPECT_FALSE(lower.TalentAvailable()) << "below the highest ascension";
    EXPECT_EQ(lower.GetTalentPower(), 0);
    EXPECT_EQ(CommonUtils::GetPowerByHeroInfoAndTroopInfo(lower, Troop(1).get()), 604 + 121)
        << "no equipment list: no equipment part at all";
    // A present but empty list is not the same as no list: it runs the hero formula on zero power
    // and zero suit stars, which leaves the constant 7.
    lower.EquipmentInfos.emplace();
    EXPECT_EQ(CommonUtils::GetPowerByHeroInfoAndTroopInfo(lower, Troop(1).get()), 604 + 121 + 7)
        << "an empty list: the hero formula of nothing";
    HeroInfo belowMaxLevel("h4", 2, 9, 2, 0, std::nullopt, 0, "01");
    EXPECT_EQ(belowMaxLevel.GetTalentPower(), 0) << "one level below the maximum";

    // The unknown hero fails at the lookup, with a null troop passed along; no power of 0 is
    // returned in its place.
    HeroInfo unknown("h404", 1, 1, 1, 0, std::nullopt, 0, "");
    EXPECT_THROW(CommonUtils::GetPowerByHeroInfoAndTroopInfo(unknown, nullptr), KeyNotFoundException);
}

TEST_F(CommonUtilsTest, TeamAndEnemyPowerSumTheirEntries) {
    auto full = FullHero();
    auto lower = std::make_shared<HeroInfo>("h4", 1, 10, 2, 0, std::nullopt, 0, "11");
    const int32_t fullPower = 1133 + 21 + 127 + 2247;
    // Heroes and troops are paired by index, so the null hero in the middle has its own null troop
    // and adds nothing.
    EXPECT_EQ(CommonUtils::GetTeamPowerByHeroInfoList({full, nullptr, lower}, {Troop(7), nullptr, Troop(1)}),
              fullPower + 604 + 121);
    // Empty positions do not ask for a troop entry, which is why an empty troop list is accepted
    // here. In the next call the hero at index 1 does ask, and the list ends at index 0.
    EXPECT_EQ(CommonUtils::GetTeamPowerByHeroInfoList({nullptr, nullptr}, {}), 0) << "all positions empty";
    EXPECT_THROW(CommonUtils::GetTeamPowerByHeroInfoList({nullptr, full}, {Troop(7)}), ArgumentOutOfRangeException)
        << "a hero without a troop entry";

    // The monster's equipment counts, marked with its own id: e2 at level 1 is 410, so 615 + 7.
    auto monster = std::make_shared<MonsterInfo>("m5", 10, 3, std::vector{Piece("", "e2", 1)}, "1");
    EXPECT_EQ(monster->GetTalentPower(), 2);
    auto environment = std::make_shared<EnemyInfo>(0, 0, "p1", monster, nullptr, nullptr);
    auto opponent = std::make_shared<EnemyInfo>(1, 0, "p2", nullptr, full, Troop(7));
    // The null entry between the two is skipped. The monster side is 550 + 2 + 622 = 1174 and the
    // hero side 3528.
    EXPECT_EQ(CommonUtils::GetTeamPowerByEnemyInfoList({environment, nullptr, opponent}), 550 + 2 + 622 + fullPower);
    // Without an equipment list the monster gets no equipment part, not even the constant 7, and
    // an empty talent text adds nothing.
    auto bare = std::make_shared<MonsterInfo>("m5", 10, 3, std::nullopt, "");
    EXPECT_EQ(
        CommonUtils::GetTeamPowerByEnemyInfoList({std::make_shared<EnemyInfo>(0, 0, "p1", bare, nullptr, nullptr)}),
        550);
}

TEST_F(CommonUtilsTest, EquipmentPowerFiltersByWearerAndCountsEachSuitThreshold) {
    auto worn = [](const std::string& wearer, const std::string& id, const std::string& baseId) {
        return PowerEquipment::Worn(Piece(id, baseId, 0), wearer);
    };
    // Every e1 piece at level 0 is 500.
    std::vector<PowerEquipment> pieces{worn("own1", "a", "e1"), worn("other", "b", "e1"), worn("", "c", "e1")};
    // A single matching piece is below the suit's lower threshold of 2, so no suit stars are
    // added.
    EXPECT_EQ(CommonUtils::GetEquipmentPower(std::string("own1"), pieces), 757) << "500 * 1.5 + 7: only own1's";
    EXPECT_EQ(CommonUtils::GetEquipmentPower(std::nullopt, pieces), 2307) << "1500 * 1.5 + one threshold + 7";
    EXPECT_EQ(CommonUtils::GetEquipmentPower(std::string(), pieces), 2307) << "an empty id restricts nothing";
    // The fourth piece lifts the sum to 2000, and 2000 * 1.5 = 3000. Both thresholds are reached,
    // so the suit counts 10 stars, times 10 is 100.
    pieces.push_back(worn("", "d", "e1"));
    EXPECT_EQ(CommonUtils::GetEquipmentPower(std::nullopt, pieces), 3000 + 100 + 7) << "four pieces: both thresholds";
    EXPECT_EQ(CommonUtils::GetEquipmentPower(std::nullopt, {}), 7);
    // Added last, because one piece with an unknown design id makes the whole call throw instead
    // of being left out of the sum.
    pieces.push_back(worn("", "z", "e404"));
    EXPECT_THROW(CommonUtils::GetEquipmentPower(std::nullopt, pieces), KeyNotFoundException);
}

// Records stored as nil, and tables that are not loaded, are the store's not-found error, never a null record.
TEST(CommonUtilsNilRecordTest, PowerOfANilOrUnloadedRecordIsNotFound) {
    // A single byte that is read as nil, so the tables below have the key "h" but no record behind
    // it.
    const std::vector<uint8_t> nil{0xc0};
    testsupport::TableFetchers fetchers;
    for (const char* table : {"Hero", "Troop", "Monster", "Equipment", "EquipmentSuit"})
        fetchers.SetRecords(table, {{"h", nil}});
    // Compares the message as well as the type, so a failed lookup of some other id does not pass
    // for the expected one. An exception of another type is not caught here and fails the test.
    auto expectNotFound = [](const auto& call, const char* what) {
        try {
            call();
            ADD_FAILURE() << what << ": no error";
        } catch (const KeyNotFoundException& error) {
            EXPECT_STREQ(error.what(), "not found data with Id:h") << what;
        }
    };
    {
        // The loader has a block of its own because the last check needs the tables emptied again,
        // which happens when it goes.
        testsupport::GameDataLoader loader(fetchers);
        loader.Load(GameDataMode::Binary);
        ASSERT_TRUE(loader.Completed());
        expectNotFound(
            [] {
                CommonUtils::GetPowerByHeroInfoAndTroopInfo(HeroInfo("h", 1, 1, 1, 0, std::nullopt, 0, ""), nullptr);
            },
            "hero");
        expectNotFound(
            [] {
                auto monster = std::make_shared<MonsterInfo>("h", 1, 1, std::nullopt, "");
                CommonUtils::GetTeamPowerByEnemyInfoList(
                    {std::make_shared<EnemyInfo>(0, 0, "p", monster, nullptr, nullptr)});
            },
            "monster");
    }
    // After the reset the tables hold nothing.
    expectNotFound(
        [] { CommonUtils::GetPowerByHeroInfoAndTroopInfo(HeroInfo("h", 1, 1, 1, 0, std::nullopt, 0, ""), nullptr); },
        "hero after the reset");
}
