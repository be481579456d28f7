/*
 * Checks the single hero and the single troop: starting values, talents, use marks, access to
 * fields by name, ids, power and the conditions of the special training. SetUp registers one
 * design for each situation, such as a hero with a talent tree or one whose health overflows.
 * Tests set fields directly and then call RefreshPower where derived values matter, because
 * setting a field does not update them. Players are built from JSON where key parsing or the
 * choice of a new id is tested.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

class HeroTroopDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.AddHeroBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("h5", 5, "0"));
        data.Add("Hero", PlayerDesignData::HeroRow("card5", 5, "2"));
        data.Add("Hero", PlayerDesignData::HeroRow("h6", 6, "0"));
        data.Add("Hero", PlayerDesignData::HeroRow("h3", 3, "0", 9));
        data.Add("Hero", PlayerDesignData::HeroRow("tree4", 4, "0", 1, "tree"));
        // The left point gives 7 attack and 30 power, the right one 5 yellow attack bonus and 40
        // power. Different numbers let a test tell from the sum which points were applied.
        data.Add("TalentPoint", TalentPoint("p_left", "ha-attack", 7, 30));
        data.Add("TalentPoint", TalentPoint("p_right", "ha-yellow_hero_attack_bonus", 5, 40));
        // A layer offers two points, and a talent text has one digit per layer: 0 takes the left
        // point, 1 the right one and 2 means not chosen. The same layer is used four times below.
        Json layer =
            Json{{"TalentPoints", Json::array({"p_left", "p_right"})}, {"LevelType", 0}, {"UnlockCost", Json::array()}};
        data.Add("TalentTree",
                 Json{{"id", "tree"}, {"name", "tree"}, {"tree", Json::array({layer, layer, layer, layer})}});
        data.Add("Troop", PlayerDesignData::TroopRow("t2", 2, 4));
        // Health 300000 x level: at the highest ascension and level 20 the maximum's product passes 32 bits.
        data.Add("HeroAttributes", Json{{"id", "attr_huge"},
                                        {"name", "huge"},
                                        {"attr_formulas", Json::array({Json::array({"10", "1", "300000 * level"}),
                                                                       Json::array({"10", "1", "300000 * level"})})}});
        Json huge = PlayerDesignData::HeroRow("huge", 5, "0");
        huge["attributes"] = "attr_huge";
        data.Add("Hero", huge);
        // The special training "sp1": opens for player levels 10 to 60 inside [1000, 2000] and asks levels 5 to
        // 20, ascension 1 to 2 and skill level 1 to 3.
        Json trainable = PlayerDesignData::HeroRow("trainable", 5, "0");
        trainable["sp_trainhero_item"] = "sp1";
        data.Add("Hero", trainable);
        // The special form still names "sp1", so its is_after_sp mark is what has to stop it from
        // training again.
        Json spForm = trainable;
        spForm["id"] = "sp_form";
        spForm["is_after_sp"] = 1;
        data.Add("Hero", spForm);
        Json dangling = trainable;
        dangling["id"] = "dangling";
        dangling["sp_trainhero_item"] = "no_such_training";
        data.Add("Hero", dangling);
        // The food costs of 999999 must not influence CanSpTrain, which receives a player level,
        // grow stars and a time but no food.
        data.Add("SPTrainHero", Json::parse(R"({"id": "sp1", "name": "sp", "banner_path": "", "icon_path": "",
            "display_name": "", "description": "", "normal_hero": "trainable", "sp_hero": "sp_form",
            "icon_path_black": "", "train_cost": [],
            "unlock_cost": [["b", ["p-level", 10, 60]], ["be", [1000, 2000]], ["c", ["p-food", 999999]]],
            "train_condition": [["b", ["ha-level", 5, 20]], ["b", ["ha-ascension_level", 1, 2]],
                                ["b", ["ha-skill_level", 1, 3]], ["c", ["p-food", 999999]]]})"));
        data.Load();
    }

    static Json TalentPoint(const std::string& id, const std::string& attr, int32_t num, int32_t power) {
        return Json{{"id", id},
                    {"name", id},
                    {"display_name", id},
                    {"description", ""},
                    {"icon", ""},
                    {"extra_attr", Json::array({Json{{"attr", attr}, {"num", num}}})},
                    {"extra_skill", ""},
                    {"extra_power", power},
                    {"variable_tag", Json::array()}};
    }

    PlayerDesignData data;
};

}  // namespace

TEST_F(HeroTroopDataTest, NewHeroesStartByTheirHeroType) {
    // An ordinary hero begins at the bottom, while the skill card of type "2" below begins at its
    // top values: ascension 2, level 20 and skill level 5.
    const HeroData hero("h5");
    EXPECT_EQ(std::make_tuple(hero.AscensionLevel, hero.Level, hero.SkillLevel), std::make_tuple(1, 1, 1));
    EXPECT_TRUE(hero.IsLock);
    EXPECT_TRUE(hero.IsShow);
    EXPECT_EQ(hero.Flag, -1);
    // The grow star starts at ten times the design's star: 5 x 10.
    EXPECT_EQ(hero.GrowStar, 50);
    // attack 10 + level at ascension 1; the maximum at ascension 2, level 20: 110 + 20.
    EXPECT_EQ(std::make_tuple(hero.Attack, hero.Defence, hero.Health), std::make_tuple(11, 1, 100));
    // Defence equals the level and health is 100 times the level, so level 20 gives 20 and 2000.
    EXPECT_EQ(std::make_tuple(hero.MaxAttack, hero.MaxDefence, hero.MaxHealth), std::make_tuple(130, 20, 2000));

    const HeroData card("card5");
    EXPECT_EQ(std::make_tuple(card.AscensionLevel, card.Level, card.SkillLevel), std::make_tuple(2, 20, 5));
    EXPECT_FALSE(card.IsLock) << "a skill card is never locked";

    // A grow star that is already set survives the refresh: 37 is not reset to the design's 50.
    HeroData grown;
    grown.BaseId = "h5";
    grown.GrowStar = 37;
    grown.RefreshGrowStar("h5");
    EXPECT_EQ(grown.GrowStar, 37);
    EXPECT_EQ(HeroData("h6").GrowStar, 0) << "no grow star for a 6-star design";
}

TEST_F(HeroTroopDataTest, TalentTextsAndLevels) {
    struct Case {
        const char* talent;
        int32_t level;
    };
    // The level counts the digits other than 2: "01222" has two chosen layers and "011" has three.
    // The empty text counts 0.
    for (const Case& c : {Case{"", 0}, Case{"01222", 2}, Case{"011", 3}, Case{"2222", 0}})
        EXPECT_EQ(HeroData::GetTalentLevel(c.talent), c.level) << c.talent;
    // A character that is not a digit throws instead of being skipped.
    EXPECT_THROW(HeroData::GetTalentLevel("0x"), FormatException);

    // An unset talent becomes a text with one "2" for each of the tree's four layers. Reading it
    // also stores it in the hero, as the next check shows.
    HeroData tree("tree4");
    EXPECT_EQ(tree.Talent(), "2222");
    EXPECT_EQ(tree._talent, "2222") << "the default is kept";
    EXPECT_EQ(HeroData("h5").Talent(), "2") << "no tree: a single unset layer";
}

TEST_F(HeroTroopDataTest, ChosenTalentsAddTheirBonusesOnlyAtTheHighestAscension) {
    HeroData hero("tree4");
    // Layer 1 takes the left point and layer 2 the right one, so the full power is 30 + 40 = 70.
    // The last two layers stay open.
    hero.SetTalent("0122");
    hero.RefreshPower();
    EXPECT_EQ(hero.TalentPower, 0) << "ascension 1 is not the design's highest";
    // The talents stay as they were. Raising the ascension and refreshing again is enough to bring
    // them into effect.
    hero.AscensionLevel = 2;
    hero.RefreshPower();
    EXPECT_EQ(hero.TalentPower, 70);
    EXPECT_EQ(hero.Attack, 110 + 1 + 7) << "the left point adds to attack";
    EXPECT_EQ(hero.YellowHeroAttackBonus, 5);
    EXPECT_EQ(hero.AttackBonus, 5) << "the yellow element bonus reaches a yellow hero";
    // Bonuses are added to running totals, so without the clearing a repeated refresh would give
    // 140.
    hero.RefreshPower();
    EXPECT_EQ(hero.TalentPower, 70) << "a second refresh clears before it adds";
}

TEST_F(HeroTroopDataTest, AServerTalentTextNamingNoPointAddsNothingForThatLayer) {
    // In "0312" the first digit adds 30, the 3 nothing, the 1 adds 40 and the 2 is an open layer.
    // In "00000" four digits add 30 each and the fifth has no layer to act on.
    struct Case {
        const char* talent;
        int32_t power;
    };
    // Layer 1's "3" names no point of its two; "00000" has one layer more than the tree.
    for (const Case& c : {Case{"0312", 30 + 40}, Case{"00000", 4 * 30}}) {
        // A new capture for each case keeps the error logged by one from satisfying the check of
        // the next.
        testsupport::LogCapture log;
        HeroData hero("tree4");
        hero.AscensionLevel = 2;
        hero.SetTalent(c.talent);
        hero.RefreshPower();
        EXPECT_EQ(hero.TalentPower, c.power) << c.talent;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "names no point")) << c.talent;
    }
}

TEST_F(HeroTroopDataTest, UseMarks) {
    HeroData hero("h5");
    // Asking for an unknown key returns false and also stores that false, so this getter changes
    // the hero.
    EXPECT_FALSE(hero.GetGveUsed("1"));
    ASSERT_TRUE(hero._gveUsed);
    EXPECT_EQ(hero._gveUsed->at("1"), false);
    hero.SetGveUsed("0", true);
    EXPECT_TRUE(hero.GetGveUsed("0"));

    EXPECT_FALSE(hero.GetActiveUsed(GdsEnumHeroUsedType::TavernOfLegendEasy));
    hero.SetActiveUsed(GdsEnumHeroUsedType::TavernOfLegendEasy, 0);
    EXPECT_FALSE(hero.GetActiveUsed(GdsEnumHeroUsedType::TavernOfLegendEasy)) << "a time of 0 is no use";
    // The window includes its start and excludes its end: 100 and 199 count as used, 200 and 99 do
    // not.
    for (auto [time, used] :
         {std::pair{100, true}, std::pair{199, true}, std::pair{200, false}, std::pair{99, false}}) {
        hero.SetActiveUsed(GdsEnumHeroUsedType::AllianceWarAttack, time);
        EXPECT_EQ(hero.GetGvgActiveUsed(100, 200), used) << time;
    }
}

TEST_F(HeroTroopDataTest, ActiveUsedKeysReadAsNumbersOrNames) {
    // One key is a number and the other a name, and both must reach the right enum value. The time
    // 150 lies inside the window 100 to 200 asked for below.
    auto user = UserData::GetUserDataFromJson(
        R"({"heroes": {"0": {"id": "0", "base_id": "h5", "active_used": {"3": 150, "TavernOfLegendHard": 9}}}})");
    const HeroData& hero = *user->HeroDictionary->at("0");
    EXPECT_TRUE(hero.GetGvgActiveUsed(100, 200));
    EXPECT_TRUE(hero.GetActiveUsed(GdsEnumHeroUsedType::TavernOfLegendHard));
}

TEST_F(HeroTroopDataTest, IndexerReadsAndStoresItsNamesOnly) {
    HeroData hero("h5");
    EXPECT_EQ(hero.Item("star"), 5);
    EXPECT_EQ(hero.Item("element"), 3);
    EXPECT_EQ(hero.Item("realm"), 2);
    EXPECT_EQ(hero.Item("power"), 0);
    // Star comes from the design, so storing it has no effect, and "power" is a name the indexer
    // does not know: it reads as 0 and storing it is ignored.
    hero.SetItem("star", 9);
    hero.SetItem("power", 9);
    EXPECT_EQ(hero.Item("star"), 5);
    // Values arrive as 64-bit numbers. The level keeps the low 32 bits, so 2^32 + 7 becomes 7,
    // while the update time below keeps its full width.
    hero.SetItem("level", (int64_t{1} << 32) + 7);
    EXPECT_EQ(hero.Level, 7) << "cut to 32 bits";
    hero.SetItem("update_time", int64_t{1} << 40);
    EXPECT_EQ(hero.UpdateTime, int64_t{1} << 40);
    hero.SetItem("eq_health_boost", 300);
    EXPECT_EQ(hero.HealthBoost, 300);

    hero.Id = "4";
    HeroData other;
    EXPECT_FALSE(hero.Equals(&other));
    other.Id = hero.Id;
    EXPECT_TRUE(hero.Equals(&other));
    // A hero without an id equals null.
    EXPECT_TRUE(HeroData().Equals(nullptr));
}

TEST_F(HeroTroopDataTest, ElementBonusOutsideTheElementsIsOutOfRange) {
    HeroData hero;
    // The base id is the one field set, so both methods must take the element from the design, and
    // 9 matches no element bonus.
    hero.BaseId = "h3";  // element 9
    EXPECT_THROW(hero.GetElementExtraBaseAttackBonus(), ArgumentOutOfRangeException);
    EXPECT_THROW(hero.GetElementExtraBaseDefenceBonus(), ArgumentOutOfRangeException);
}

TEST_F(HeroTroopDataTest, TroopsTakeTheNextFreeIdAndKeepTheirPower) {
    auto user = UserData::GetUserDataFromJson(
        R"({"troops": {"3": {"id": "3", "base_id": "t2"}, "7": {"id": "7", "base_id": "t2"}}})");
    const TroopData troop("t2", user.get());
    // Troop ids continue after the highest one held: 3 and 7 give 8, and the gaps below stay open.
    EXPECT_EQ(troop.Id, "8");
    // Power is 100 per star plus the level: 2 x 100 + 1 = 201, and 212 at level 12 further down.
    EXPECT_EQ(std::make_tuple(troop.Level, troop.Exp, troop.Flag, troop.Power), std::make_tuple(1, 0, -1, 201));
    auto empty = UserData::GetUserDataFromJson("{}");
    EXPECT_EQ(TroopData("t2", empty.get()).Id, "0");
    // The cast picks the constructor that takes a player, since a bare nullptr would fit the one
    // copying a troop as well. Without a player no id is given.
    EXPECT_EQ(TroopData(static_cast<UserData*>(nullptr)).Id, "");

    TroopData changed(&troop);
    EXPECT_EQ(changed.Item("power"), 0);
    changed.SetItem("level", 12);
    EXPECT_EQ(changed.Level, 12);
    EXPECT_EQ(changed.Power, 201) << "the indexer does not refresh the power";
    changed.RefreshPower();
    EXPECT_EQ(changed.Power, 212);
    EXPECT_TRUE(changed.Equals(&troop)) << "the same id, whatever the rest";
}

TEST_F(HeroTroopDataTest, MaximumStatProductWrapsAt32Bits) {
    const HeroData hero("huge");
    EXPECT_EQ(hero.Health, 300000);
    // 6000000 x 10000 wraps to -129542144; / 10000 in single precision is -12954.2144, its ceiling -12954.
    EXPECT_EQ(hero.MaxHealth, -12954);
    EXPECT_EQ(hero.MaxAttack, 10) << "small products are untouched";
}

TEST_F(HeroTroopDataTest, SpecialTrainingOpensByPlayerLevelTimeGrowStarAndGrowth) {
    struct Case {
        const char* what;
        const char* baseId;
        int32_t playerLevel;
        int64_t time;
        int32_t growStar, level, ascension, skillLevel;
        bool can;
    };
    const std::vector<std::string> growStars{"50", "51"};
    // The first row meets all conditions, and each refused case differs from it in one value, so a
    // failure points at a single condition. The two inclusive rows put the player level, time and
    // hero level on their lower and then upper bounds. Ascension 2 and skill level 3 are upper
    // bounds as well.
    for (const Case& c : {
             Case{"every bound met", "trainable", 20, 1500, 50, 10, 1, 1, true},
             Case{"the player level bounds are inclusive", "trainable", 10, 1000, 51, 5, 2, 3, true},
             Case{"upper bounds are inclusive", "trainable", 60, 2000, 50, 20, 1, 1, true},
             Case{"player level below the window", "trainable", 9, 1500, 50, 10, 1, 1, false},
             Case{"player level above the window", "trainable", 61, 1500, 50, 10, 1, 1, false},
             Case{"before the time window", "trainable", 20, 999, 50, 10, 1, 1, false},
             Case{"after the time window", "trainable", 20, 2001, 50, 10, 1, 1, false},
             Case{"grow star not listed", "trainable", 20, 1500, 40, 10, 1, 1, false},
             Case{"hero level too low", "trainable", 20, 1500, 50, 4, 1, 1, false},
             Case{"hero level too high", "trainable", 20, 1500, 50, 21, 1, 1, false},
             Case{"ascension too high", "trainable", 20, 1500, 50, 10, 3, 1, false},
             Case{"skill level too high", "trainable", 20, 1500, 50, 10, 1, 4, false},
             Case{"a special form trains no further", "sp_form", 20, 1500, 50, 10, 1, 1, false},
             Case{"no training named", "h5", 20, 1500, 50, 10, 1, 1, false},
             Case{"the named training is missing", "dangling", 20, 1500, 50, 10, 1, 1, false},
         }) {
        // The constructor fills in starting values, so the case's own numbers have to be set
        // afterwards.
        HeroData hero(c.baseId);
        hero.GrowStar = c.growStar;
        hero.Level = c.level;
        hero.AscensionLevel = c.ascension;
        hero.SkillLevel = c.skillLevel;
        EXPECT_EQ(hero.CanSpTrain(c.playerLevel, growStars, c.time), c.can) << c.what;
    }
    HeroData hero("trainable");
    // A new hero has level 1, below the required 5. Level 10 removes that obstacle, which leaves
    // the empty list as the reason for the refusal.
    hero.Level = 10;
    EXPECT_FALSE(hero.CanSpTrain(20, {}, 1500)) << "an empty grow-star list allows none";
}
