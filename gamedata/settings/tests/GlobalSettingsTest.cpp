/*
 * Checks that the global settings give the same answers whether they are built from a JSON row or
 * decoded from MessagePack bytes. SettingRow assembles a complete row from the constants and
 * helpers at the top, and the tests build objects from it, or from an altered copy, and query
 * them. WriteSetting and DecodeWith carry a record through its stored form and back. The last test
 * feeds hand-written bytes to single section readers, to pin down nil, short and long input. The
 * constant rows are copied before being changed, so no test alters another's input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/board/tests/RecordCodec.h"
#include "gamedata/readers/BattleSettingLayouts.h"
#include "gamedata/readers/SettingFormatters.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/rules/tests/FakePlayer.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/tests/BattleSettingRows.h"

using Json = nlohmann::ordered_json;

namespace {

// In levelup_data the key leads to two nested zero-based positions and then a triple of XP, food
// cost and attribute XP. Key 5, positions 0 and 1, is [200, 20, 60]. The inner lists differ in
// length on purpose, so that an index valid in the first one runs past the end of the second.
const Json kHeroRow = Json::parse(R"({
    "add_exp_rate": "[5000, 10000]", "levelup_cost_max_hero": 6,
    "levelup_data": {"5": [[[100, 10, 50], [200, 20, 60]], [[300, 30, 70]]]},
    "max_ascension": {"5": 4}, "max_level": {"5": {"0": 20, "2": 60}},
    "break_skill_level": {"5": 10},
    "power": {"1": "1*attack+1*defence+0.1*health+100*skill_level+10",
              "5": "1.5*attack+2*defence+0.2*health+300*skill_level+100"},
    "skill_levelup_rate": [{"3": 100}, {"3": 300}],
    "exp_hero_add": {"3": 500}, "skill_card_exp_add": {"4": 800}, "skill_books": {"5": ["book_a", "book_b"]},
    "skill_levelup_rate_same_hero": 2500, "skill_levelup_rate_max": 1.5, "team_cost": {"0": [3, 4], "1": [4, 5]}
})");

// Here levelup_data is one level flatter than the hero's: the key and a single position already
// reach a triple. The power texts carry a number before the plus sign and a tail that must have no
// influence on the result.
const Json kTroopRow = Json::parse(R"({
    "levelup_cost_max_troop": 5, "power": {"2": "120+level*0", "3": "200+x"}, "max_level": {"2": 40, "3": 60},
    "levelup_data": {"2": [[10, 1, 5], [20, 2, 6]]}
})");

// Several values are deliberately uneven: a null among the level rewards, a number among the
// achievement texts and another among the food items. The tests expect the null to be skipped and
// the numbers to arrive as text.
const Json kPlayerRow = Json::parse(R"({
    "attr_per_level": [[0, ["p-max_food", [0, 10, 20]]], [1, ["p-max_iron", [0, 1]]]],
    "titan_energy_rec_dur": 600, "change_name_cost": [["c", ["p-gem", 100]]], "exp_per_level": [0, 100, 250],
    "free_summon_dur": 86400, "arena_energy_rec_dur": 1200,
    "reward_per_level": [null, [[0, 0, ["u", ["i-A", 3]]]], [[0, 0, ["u", ["p-gem", 50]]]]],
    "world_energy_rec_dur": 300, "player_achievement": {"stronghold_level": "ui_stronghold", "floor": 7},
    "challenge_battle_energy_rec_dur": 900, "max_level": 60,
    "quick_use_food_items": ["food_1", 2], "quick_use_iron_items": ["iron_1"]
})");

// Builds one month hero whose id sits deep in a reward-shaped value, at hero[0][2][1][0]. Its
// extra loot has tiers at 10, 30 and 60 summons, and start and end both belong to the period in
// which the hero is in force.
Json MonthHeroEntry(const char* hero, int64_t start, int64_t end) {
    Json entry = Json::parse(R"({"bg": "bg/banner", "hero_image": "img/hero",
        "title_image": [{"image": "title_en", "language": "en"}], "rate": 250, "upper_limit": 30,
        "extra_loot": [{"summon_times": 10, "loot": [[["u", ["i-shard", 5]], 10],
            [["u", ["i-shard", 9]], 20], [["u", ["p-gem", 9]], 30], [["u", ["i-shard", 2]], 40]]},
            {"summon_times": 30, "loot": []}, {"summon_times": 60, "loot": []}]})");
    entry["hero"] = Json::array({Json::array({0, 0, Json::array({"h", Json::array({hero, 1})})})});
    entry["duration"] = Json::array({Json::array({"be", Json::array({start, end})})});
    return entry;
}

// Returns a fresh row on each call, so a test may erase or overwrite keys freely.
Json SettingRow() {
    Json row = Json::object();
    row["id"] = "1";
    row["name"] = "global";
    // The first group mixes an "xx" entry with a "be" entry, so three entries leave two windows:
    // 1000 to 2000 and 3000 to 4000.
    row["elemental_pools_time_limits"] =
        Json::parse(R"([[["xx", [1, 2]], ["be", [1000, 2000]]], [["be", [3000, 4000]]]])");
    row["battle_pace_setting"] = battle_setting_rows::PaceRow();
    row["battle_setting"] = battle_setting_rows::kSettingBase;
    row["building"] = Json::parse(R"({"area_to_tiles": [[1, 2, 3], [], [7]]})");
    row["hero"] = kHeroRow;
    // The plain month_hero list leaves out these three keys, while the entries under
    // area_month_hero keep them. Each GdsSetting built from this row therefore also shows that
    // their absence here does not make the constructor fail.
    Json old = MonthHeroEntry("H0", 10, 20);
    for (const char* key : {"rate", "upper_limit", "extra_loot"}) old.erase(key);
    row["month_hero"] = Json::array({old});
    row["player"] = kPlayerRow;
    row["troop"] = kTroopRow;
    row["chat"] = Json::parse(R"({"chat_capacity": 100, "block_capacity": 50, "content_capacity": 140,
        "chat_limit": 5, "chat_count_limit": 25, "chat_pre_count_limit": 4, "report_context_count": 6,
        "channel_room": {"0": ["en", "de"], "2": ["all"]}, "room_topic": {"en": [0, 2], "de": [4]},
        "channel_icon": {"0": "icon_global", "1": "icon_kingdom"}, "unlock_cost": [["b", ["p-level", 5, -1]]],
        "topic_name": {"0": "topic_general", "3": "topic_experienced"}})");
    row["exchange_rate"] = 15000;
    row["alliance"] = Json::parse(R"({"avail_flags": ["f1", "f2"], "avail_icons": ["i1"],
        "create_cost": [["c", ["p-gem", 500]]], "unlock_cost": [["b", ["p-level", 10, -1]]], "desc_limit": 200,
        "join_types": ["open", "apply"], "type_name": {"open": "ui_open", "apply": "ui_apply"},
        "member_capacity": 30, "name_limit": 16, "position_name": {"1": "ui_leader", "2": "ui_member"},
        "request_message_limit": 80, "required_trophies": [0, 500, 1000], "search_capacity": 20,
        "statement_limit": 300, "application_time_limit": 86400, "release_duration": 3600, "char_limit": 120,
        "member_permission": {"1": [0, 1, 2, 3, 4], "2": [2]}})");
    row["mail"] = Json::parse(R"({"delete_reminder": 86400, "delete_reminder_red": 3600})");
    row["exception_stage"] = Json::array({"s_1_1", "s_1_2"});
    row["tutorial_id"] = Json::array({"t1", "t2"});
    row["tutorial_battle_hero"] = Json::parse(R"({"tb1": ["h1", "h2"], "tb2": []})");
    row["tutorial_battle_id"] = Json::array({"tb1"});
    row["tutorial_troop"] = Json::parse(R"({"tb1": ["tr1"]})");
    row["elemental_duration"] = 604800;
    row["elemental_pools"] = Json::array({"pool_fire", "pool_water"});
    row["quest_requirement"] = 12;
    row["forced_popup_setting"] = Json::parse(R"({"3": 1, "1": 2})");
    row["shop_item_special_price"] = Json::parse(
        R"({"item_x": {"basic_price": 10, "increase_price": 5, "increase_time": 2, "purchese_limit": 6, "max_price": 25}})");
    row["guide_summon"] = Json::array({"g1"});
    row["server_guide_summon"] = Json::array({"sg1"});
    row["skippable_tutorial"] = Json::parse(R"({"A": [1, 0, 1], "B": [0]})");
    // The key "extra" matches none of the fixed options. A test below expects three entries from
    // these four keys, so it has to be passed over without an error.
    row["default_options"] =
        Json::parse(R"({"notification": true, "popup": false, "click_effect": true, "extra": true})");
    // H1 ends at 2000 and H2 starts at 2001, so with inclusive ends the periods touch without
    // overlapping. The number 7 in op_area has to match the area text "7".
    row["area_month_hero"] = Json::array(
        {{{"op_area", Json::array({"eu", 7})}, {"month_heroes", Json::array({MonthHeroEntry("H1", 1000, 2000)})}},
         {{"op_area", Json::array({"eu"})}, {"month_heroes", Json::array({MonthHeroEntry("H2", 2001, 3000)})}}});
    row["area_elemental_pools"] = Json::parse(R"([{"op_area": ["eu"], "elemental_summons": ["e1", "e2", "e3"]}])");
    row["month_hero_rate_for_display"] = Json::parse(R"({"0": 100, "10": 150})");
    row["afk_max_days"] = 7;
    row["shop_requirement"] = 15;
    row["first_charge_double"] = Json::array({100, 200, 300});
    return row;
}

// The record in its stored form. The stored A/B group is read and dropped, so both sides write the same one.
std::vector<uint8_t> WriteSetting(const GdsSetting& s) {
    // Works on a copy so that overwriting the group leaves the caller's record as it was.
    auto copy = std::make_shared<GdsSetting>(s);
    copy->ABGroup = "group_b";
    return TableWriter().Write(copy).Take();
}

// Runs one formatter over the bytes and checks that it consumed all of them. A reader that stops
// early could still return a plausible value, yet would shift whatever follows it in a larger
// record. The check is an EXPECT because a fatal assertion cannot be used in a function that
// returns a value.
template <class T>
std::shared_ptr<T> DecodeWith(const std::vector<uint8_t>& bytes, std::shared_ptr<T> (*read)(MessagePackReader&)) {
    MessagePackReader reader(bytes);
    auto value = read(reader);
    EXPECT_TRUE(reader.End()) << "the reader stops after the value";
    return value;
}

}  // namespace

TEST(PowerItemTest, CoefficientsFromTheFormulaAndTheCeilingOfTheSum) {
    struct Case {
        const char* formula;
        std::vector<double> numbers;
        int32_t attack, defence, health, skill, power;
    };
    // The first sum is 1500 + 1000 + 1600 + 900 + 100 = 5100. The second is 0.3, which rounds up
    // to 1. The third has no constant, which counts as 0. The fourth starts with an empty
    // coefficient, also 0, and gives 6 - 10 - 0.5 = -4.5, whose ceiling is -4 and not -5.
    const Case cases[] = {
        {"1.5*attack+2*defence+0.2*health+300*skill_level+100", {1.5, 2, 0.2, 300, 100}, 1000, 500, 8000, 3, 5100},
        {"0.3*attack+0*defence+0*health+0*skill_level+0", {0.3, 0, 0, 0, 0}, 1, 0, 0, 0, 1},
        {"1*attack+1*defence+1*health+1*skill_level", {1, 1, 1, 1, 0}, 1, 2, 3, 4, 10},
        {"*attack+2*defence-1*health+0*skill_level-0.5", {0, 2, -1, 0, -0.5}, 9, 3, 10, 0, -4},
    };
    for (const auto& c : cases) {
        PowerItem item(c.formula);
        // The doubles are compared exactly: the parsed text must give the same value as the
        // literal in the table, with no tolerance.
        EXPECT_EQ(item._numbers, c.numbers) << c.formula;
        EXPECT_EQ(item.GetPower(c.attack, c.defence, c.health, c.skill), c.power) << c.formula;
    }
    // Text that is no number and a doubled sign both throw, unlike the empty coefficient at the
    // very start, which is accepted as 0.
    EXPECT_THROW(PowerItem("x*attack+1*defence"), FormatException);
    EXPECT_THROW(PowerItem("1*attack++2*defence"), FormatException);
}

TEST(ProgressionSettingsTest, HeroAndTroopTablesFromJson) {
    Gds::Hero hero(kHeroRow);
    EXPECT_EQ(*hero.AddExpRate, (std::vector<int32_t>{5000, 10000})) << "the array is written as text";
    EXPECT_EQ(hero.GetMaxLevel(5, 2), 60);
    // Only "0" and "2" are listed under key 5. A gap throws instead of falling back to a
    // neighbouring entry.
    EXPECT_THROW(hero.GetMaxLevel(5, 1), KeyNotFoundException);
    // The three getters read different places of the triples: [0][1] is [200, 20, 60] and gives XP
    // 200, [1][0] is [300, 30, 70] and gives food 30, and [0][0] is [100, 10, 50] and gives
    // attribute XP 50.
    EXPECT_EQ(hero.GetMaxXp(5, 0, 1), 200);
    EXPECT_EQ(hero.GetFoodCost(5, 1, 0), 30);
    EXPECT_EQ(hero.GetXpAttribute(5, 0, 0), 50);
    // The second inner list holds a single triple, so position 1 is already past its end.
    EXPECT_THROW(hero.GetMaxXp(5, 1, 1), IndexOutOfRangeException);
    EXPECT_EQ((*hero.Power->get(5))->GetPower(1000, 500, 8000, 3), 5100);
    EXPECT_EQ(*(*hero.SkillLevelUpRate)[1]->get("3"), 300);
    EXPECT_FLOAT_EQ(hero.SkillLevelUpRateMax, 1.5f);

    // Two entries fit and a third throws, even as an empty object. Surplus entries are thus
    // reported rather than dropped.
    Json tooMany = kHeroRow;
    tooMany["skill_levelup_rate"].push_back(Json::object());
    EXPECT_THROW(Gds::Hero{tooMany}, IndexOutOfRangeException);
    Json missing = kHeroRow;
    missing.erase("team_cost");
    EXPECT_THROW(Gds::Hero{missing}, KeyNotFoundException);

    Gds::Troop troop(kTroopRow);
    // The result is the base 120 plus the level 7. Evaluating the written "level*0" would give 120
    // instead.
    EXPECT_EQ(troop.GetPower(2, 7), 127) << "the text after the base is ignored";
    EXPECT_EQ(troop.GetPower(3, 0), 200);
    EXPECT_EQ(troop.GetMaxLevel(3), 60);
    EXPECT_EQ(troop.GetMaxXp(2, 1), 20);
    EXPECT_THROW(troop.GetPower(4, 1), KeyNotFoundException);
}

TEST(BuffEffectTest, LevelEffectsFollowTheLevelAndFailOnBadKinds) {
    Player player(kPlayerRow);
    ASSERT_EQ(player.AttrPerLevel.size(), 2u);
    const auto& food = **player.AttrPerLevel.get(BuffEffectEnum::MaxFood);
    EXPECT_EQ(food.GetValue(5), 20) << "levels past the end use the last value";
    EXPECT_EQ(food.GetValue(0), 0);
    EXPECT_EQ(player.AttrPerLevel.front().first, BuffEffectEnum::MaxFood) << "kept in the order read";

    rules_test::FakePlayer user;
    user.Values["max_food"] = 1000;
    // Level 2 picks the third value, 20, and adds it to the 1000 already there. The iron effect
    // has just two values, so level 2 is past its end and its last value, 1, is added.
    BuffEffect::ApplyBuffEffects(&player.AttrPerLevel, &user, 2, nullptr);
    EXPECT_EQ(user.Values["max_food"], 1020);
    EXPECT_EQ(user.Values["max_iron"], 1);
    // Removing with the level that was applied takes the 20 off again, back to 1000, before level
    // 3 adds its own 20. Without the removal the total would be 1040.
    BuffEffect::RemoveBuffEffects(&player.AttrPerLevel, &user, 2, nullptr);
    BuffEffect::ApplyBuffEffects(&player.AttrPerLevel, &user, 3, nullptr);
    EXPECT_EQ(user.Values["max_food"], 1020) << "level 3 past the end keeps the value 20";
    // Clearing sets the attribute to 0. It does not merely take back the effect's share, so the
    // 1000 set by the test is lost as well.
    BuffEffect::ClearBuffEffects(&player.AttrPerLevel, &user, nullptr);
    EXPECT_EQ(user.Values["max_food"], 0);

    // Starting from 5 tells doing nothing apart from resetting, since a real clear would leave 0.
    // GetValue has no last value to fall back on here and throws.
    BuffEffect empty({}, UnifiedAttr::Create("p-max_food"));
    user.Values["max_food"] = 5;
    empty.Add(&user, 1, nullptr);
    empty.Clear(&user, nullptr);
    EXPECT_EQ(user.Values["max_food"], 5) << "an effect without values does nothing";
    EXPECT_THROW(empty.GetValue(0), IndexOutOfRangeException);

    // Both spellings resolve to the same attribute, so duplicates are detected on the resolved
    // kind and not on the text. The differing first numbers do not keep the entries apart.
    Json twice = Json::parse(R"([[0, ["p-max_food", [1]]], [1, ["p-MaxFood", [2]]]])");
    EXPECT_THROW(BuffEffect::CreateBuffEffectDict(&twice), ArgumentException);
    // An unknown attribute name fails with a different exception from a duplicate, while a null
    // pointer simply means no effects and gives an empty result.
    Json unknown = Json::parse(R"([[0, ["p-max_gold", [1]]]])");
    EXPECT_THROW(BuffEffect::CreateBuffEffectDict(&unknown), ArgumentOutOfRangeException);
    EXPECT_TRUE(BuffEffect::CreateBuffEffectDict(nullptr).empty());
}

TEST(PlayerSettingsTest, JsonRowAndItsDefaults) {
    Player player(kPlayerRow);
    EXPECT_EQ(player.TrainTowerTicketRef, -1) << "absent: the daily ticket reset stays off";
    EXPECT_EQ(player.RewardPerLevel.size(), 2u) << "null rewards are skipped";
    EXPECT_EQ(*player.Achievement->AchievementDictionary.get("floor"), "7");
    EXPECT_EQ(player.QuickUseFoodItems, (std::vector<std::string>{"food_1", "2"}));
    // The base row has no such key, so adding it to a copy shows the stored value replacing the
    // default of -1.
    Json withRef = kPlayerRow;
    withRef["train_tower_ticket_ref"] = 3;
    EXPECT_EQ(Player(withRef).TrainTowerTicketRef, 3);
}

TEST(MonthHeroTest, PeriodsIncludeBothEndsAndElementalWindowsExcludeThem) {
    GdsSetting setting(SettingRow());
    struct Case {
        const char* area;
        int64_t time;
        const char* hero;  // null: none in force
    };
    // Covers both ends of H1, the first second of H2, one past the last period, one before the
    // first, the numeric area and an area that no entry lists.
    const Case cases[] = {{"eu", 1000, "H1"}, {"eu", 2000, "H1"},    {"eu", 2001, "H2"},  {"eu", 3001, nullptr},
                          {"7", 1500, "H1"},  {"us", 1500, nullptr}, {"eu", 999, nullptr}};
    for (const auto& c : cases) {
        auto hero = setting.GetMonthHeroData(c.area, c.time);
        if (c.hero) {
            ASSERT_TRUE(hero) << c.area << " " << c.time;
            EXPECT_EQ(hero->HeroId, c.hero) << c.time;
        } else {
            EXPECT_FALSE(hero) << c.area << " " << c.time;
        }
    }

    const auto& limits = *setting.ElementSummonTimeLimits;
    ASSERT_EQ(limits._timeLimits.size(), 2u) << "only \"be\" entries are windows";
    int32_t index = -1;
    // 1000 and 2000 are the exact ends of the first window and both count as outside, while 1001
    // is inside. The miss at 1000 still changes index from -1 to 0, so a caller must look at the
    // returned flag before trusting the index.
    EXPECT_FALSE(limits.InTimeLimits(1000, index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(limits.InTimeLimits(2000, index));
    EXPECT_TRUE(limits.InTimeLimits(1001, index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(limits.InTimeLimits(3500, index));
    EXPECT_EQ(index, 1);

    auto hero = setting.GetMonthHeroData("eu", 1500);
    struct Tier {
        int32_t summons, tier, previous;  // tier 0: none
    };
    // The tier returned is the first one strictly above the summon count, so 10 summons lead to
    // tier 30 with 10 as the previous one. At 60 no tier is left: the result is null and previous
    // stays at 30, not 60.
    for (const auto& t : {Tier{0, 10, 0}, Tier{10, 30, 10}, Tier{59, 60, 30}, Tier{60, 0, 30}}) {
        int32_t previous = -1;
        const auto* loot = hero->GetSummonExtraLootBySummonNum(t.summons, previous);
        EXPECT_EQ(loot ? loot->SummonTimes : 0, t.tier) << t.summons;
        EXPECT_EQ(previous, t.previous) << t.summons;
    }

    // The hero value lacks its third element, which holds the id. One malformed entry makes
    // construction of the whole setting fail, and the test leaves the exception type open.
    Json badHero = SettingRow();
    badHero["area_month_hero"][0]["month_heroes"][0]["hero"] = Json::array({Json::array({0, 0})});
    EXPECT_ANY_THROW(GdsSetting{badHero});
}

TEST(GdsSettingTest, JsonRowReadsOptionalKeysAndFixedOptions) {
    GdsSetting full(SettingRow());
    EXPECT_EQ(full.TutorialBattleHeroDic.size(), 1u) << "a member with an empty list adds no entry";
    EXPECT_EQ(*full.TutorialBattleHeroDic.get("tb1"), (std::vector<std::string>{"h1", "h2"}));
    ASSERT_EQ(full.DefaultOptions.size(), 3u);
    EXPECT_EQ(full.DefaultOptions.front().first, "notification");
    EXPECT_FALSE(*full.DefaultOptions.get("popup"));
    EXPECT_EQ(full.QuestRequirement, 12);
    EXPECT_TRUE(full.Alliance->HasPermission(1, GdsSetting::AlliancePermission::AllianceWarSetting));
    EXPECT_FALSE(full.Alliance->HasPermission(2, GdsSetting::AlliancePermission::Setting));
    // Position 9 does not appear in member_permission at all. The answer is false, not a
    // missing-key exception.
    EXPECT_FALSE(full.Alliance->HasPermission(9, GdsSetting::AlliancePermission::Recruitment));
    // The next reset must lie strictly after the given time: 200 leads to 300, and 300, being the
    // last one, leads to nothing.
    EXPECT_EQ(full.GetNextFirstChargeDoubleReset(200), 300);
    EXPECT_EQ(full.GetNextFirstChargeDoubleReset(300), std::nullopt);

    Json row = SettingRow();
    for (const char* key : {"tutorial_id", "tutorial_battle_id", "guide_summon", "server_guide_summon",
                            "quest_requirement", "tutorial_battle_hero", "tutorial_troop", "skippable_tutorial"})
        row.erase(key);
    GdsSetting sparse(row);
    EXPECT_TRUE(sparse.TutorialIds.empty() && sparse.TutorialBattleIds.empty() && sparse.GuideSummon.empty() &&
                sparse.ServerGuideSummon.empty() && sparse.CanSkipTutorial.empty());
    // -1 marks an absent requirement.
    EXPECT_EQ(sparse.QuestRequirement, -1);

    // The sparse row was accepted just before, so the exception can come only from the key erased
    // here.
    row.erase("exchange_rate");
    EXPECT_THROW(GdsSetting{row}, KeyNotFoundException);
}

TEST(GdsSettingTest, SpecialPricesStepAndStopAtTheMaximum) {
    GdsSetting setting(SettingRow());
    const auto& price = **setting.SpecialPriceItem.get("item_x");
    std::vector<int32_t> prices;
    // The price starts at 10 and rises by 5 for each 2 purchases: 2 gives 15 and 4 gives 20. For 9
    // there are four full steps, which would make 30, and the maximum cuts that to 25.
    for (int32_t t : {0, 1, 2, 3, 4, 9}) prices.push_back(price.GetPrice(t));
    EXPECT_EQ(prices, (std::vector<int32_t>{10, 10, 15, 15, 20, 25}));
    // The limit of 6 is exclusive: a count of 5 may still buy, a count of 6 may not.
    EXPECT_TRUE(price.CanBuy(5));
    EXPECT_FALSE(price.CanBuy(6));

    // price refers to the record inside the setting, so the step is changed on a copy.
    SpecialPriceSpecifications unstepped = price;
    unstepped.IncreaseTime = 0;
    EXPECT_EQ(unstepped.GetPrice(9), 10) << "no steps, not a division by zero";
}

TEST(GdsSettingTest, BinaryFormEqualsTheJsonForm) {
    GdsSetting json(SettingRow());
    auto bytes = WriteSetting(json);
    auto binary = DecodeWith(bytes, &GdsSettingFormatter::Deserialize);
    ASSERT_TRUE(binary);
    // Writing the decoded record again and comparing bytes covers all stored members at once. It
    // cannot reveal a member the writer leaves out, which is why ShopRequirement, 15 in the JSON
    // row, is checked separately.
    EXPECT_EQ(WriteSetting(*binary), bytes) << "every stored member decodes as the JSON form built it";
    EXPECT_EQ(binary->ShopRequirement, 0) << "not stored";
    EXPECT_EQ(binary->ABGroup, "") << "stored and dropped";
    EXPECT_EQ(binary->Hero->GetMaxLevel(5, 2), 60);
    EXPECT_EQ(binary->Troop->GetPower(2, 7), 127);
    EXPECT_EQ(binary->GetMonthHeroData("eu", 2500)->HeroId, "H2");
    EXPECT_EQ(binary->Chat->ChatPreCountLimit, 4);
    EXPECT_EQ((*binary->Chat->ChannelRoom->get(GdsEnumChatChannel::Global))->size(), 2u);
    EXPECT_EQ(*binary->Player->AttrPerLevel.get(BuffEffectEnum::MaxIron) != nullptr, true);

    // Values after the last one are never read.
    auto longer = bytes;
    // 0x07 is a complete one-byte integer in MessagePack, so what follows the record is a valid
    // value, and exactly that one byte must remain.
    longer.push_back(0x07);
    MessagePackReader reader(longer);
    EXPECT_TRUE(GdsSettingFormatter::Deserialize(reader));
    EXPECT_EQ(reader.Remaining(), 1u);

    // A cut record fails instead of yielding part of it.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 3);
    MessagePackReader cutReader(cut);
    EXPECT_ANY_THROW(GdsSettingFormatter::Deserialize(cutReader));
}

TEST(SettingFormattersTest, SectionsAssignEveryMemberFromWhatWasStored) {
    auto nil = TableWriter().Nil().Take();
    EXPECT_EQ(DecodeWith(nil, &GdsSettingFormatter::Deserialize), nullptr);
    EXPECT_EQ(DecodeWith(nil, &HeroFormatter::Deserialize), nullptr);
    EXPECT_EQ(DecodeWith(nil, &BuildingSettingFormatter::Deserialize), nullptr);
    EXPECT_EQ(DecodeWith(nil, &ChatFormatter::Deserialize), nullptr);
    // The formatters above turn nil into a null section. This one throws instead, so a stored nil
    // is not a way to say that there are no windows.
    MessagePackReader nilWindows(nil);
    EXPECT_ANY_THROW(ElementSummonTimeLimitsFormatter::Deserialize(nilWindows));

    // Six chat elements: no report count, no unlock cost, the stored fetch counts (not 20 and 3).
    TableWriter chat;
    // The header counts just the six integers. The two empty arrays behind them are separate pair
    // lists, the first holding the channel rooms, and the reader takes both even after a short
    // array.
    chat.ArrayHeader(6).Int(1).Int(2).Int(3).Int(4).Int(5).Int(6).ArrayHeader(0).ArrayHeader(0);
    auto shortChat = DecodeWith(chat.Take(), &ChatFormatter::Deserialize);
    // Members are assigned by position: the fifth integer is the count limit and the sixth the
    // pre-count limit.
    EXPECT_EQ(shortChat->ChatCountLimit, 5);
    EXPECT_EQ(shortChat->ChatPreCountLimit, 6);
    EXPECT_EQ(shortChat->ReportContextCount, 0);
    EXPECT_EQ(shortChat->UnlockCost, nullptr);
    EXPECT_FALSE(shortChat->RoomTopicName);

    // Twelve elements: 10 and 11 are skipped whatever they hold.
    TableWriter wide;
    wide.ArrayHeader(12);
    for (int i = 0; i < 7; ++i) wide.Int(i);
    // After seven integers come elements 7 to 11: nil, an empty map, the channel icons, a text and
    // a nested array. The nested array must be skipped as one value, or the pair lists behind it
    // would be read from the wrong place.
    wide.Nil().MapHeader(0).MapHeader(1).Int(1).Str("icon").Str("skipped").ArrayHeader(1).Nil();
    wide.ArrayHeader(1).Int(0).ArrayHeader(1).Str("en").ArrayHeader(0);
    auto wideChat = DecodeWith(wide.Take(), &ChatFormatter::Deserialize);
    EXPECT_EQ(*wideChat->ChannelIcon->get(GdsEnumChatChannel::Kingdom), "icon");
    EXPECT_EQ((*wideChat->ChannelRoom->get(GdsEnumChatChannel::Global))->front(), "en");

    // Three hero elements: Power is null, not the constructor's empty map; an empty skill book pair list.
    TableWriter hero;
    hero.ArrayHeader(3).ArrayHeader(1).Int(7).Int(4).MapHeader(0);
    // Four pair lists follow the three elements. The first three are empty and the fourth holds
    // the maximum levels, with text keys that the getter reaches by number.
    hero.ArrayHeader(0).ArrayHeader(0).ArrayHeader(0).ArrayHeader(1).Str("5").MapHeader(1).Str("0").Int(20);
    auto shortHero = DecodeWith(hero.Take(), &HeroFormatter::Deserialize);
    EXPECT_FALSE(shortHero->Power);
    EXPECT_FALSE(shortHero->SkillBooks);
    EXPECT_EQ(shortHero->GetMaxLevel(5, 0), 20);

    // A repeated pair-list key fails.
    TableWriter twice;
    // The first header is the empty hero array and the second an empty pair list. The third value
    // lists "1" twice, and the repetition throws instead of replacing the earlier entry.
    twice.ArrayHeader(0).ArrayHeader(0).ArrayHeader(2).Str("1").ArrayHeader(0).Str("1").ArrayHeader(0);
    EXPECT_ANY_THROW(DecodeWith(twice.Take(), &HeroFormatter::Deserialize));

    // Windows: the header counts pairs.
    TableWriter windows;
    // Six integers stand behind a header of 3, giving (100, 200), (300, 400) and (500, 600).
    // Counting single integers would leave half of them unread, which DecodeWith reports.
    windows.ArrayHeader(3);
    for (int i = 1; i <= 6; ++i) windows.Int(i * 100);
    auto limits = DecodeWith(windows.Take(), &ElementSummonTimeLimitsFormatter::Deserialize);
    EXPECT_EQ(limits->_timeLimits.back(), (std::pair<int64_t, int64_t>{500, 600}));

    // An empty array yields a section without areas, in contrast to nil, which yields no section.
    auto areas = DecodeWith(TableWriter().ArrayHeader(0).Take(), &BuildingSettingFormatter::Deserialize);
    EXPECT_TRUE(areas->AreaToTiles.empty());
}
