/*
 * Builds campaign records from JSON rows and checks which key fills which field, what a missing
 * optional key leaves behind and which missing keys make a constructor throw. The row functions
 * supply rows that build; a test uses one as it stands, adds keys to it, or removes one through
 * Without. Each call parses a new row, so the tests share no state. The last test gathers
 * constructor calls on reduced rows in a table, shows that the base rows build, and then runs the
 * table expecting a throw from each.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsQuestSet.h"
#include "gamedata/records/campaign/GdsSPQuestSets.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"

namespace campaign_json_rows_test {

using Json = nlohmann::ordered_json;

namespace {

// Has neither romance_chapter_button nor star_reward, so the test can check their defaults first
// and add them afterwards. Two values are wrapped in strings: daily_quest_icon_paths is an array
// written as text and daily_quest_element_color a number written as text, and the constructor has
// to unpack both.
Json ProvinceRow() {
    return Json::parse(R"({"id": "p1", "name": "first", "title": "t", "display_name": "d", "stages": ["s1", "s2"],
        "start_dialogue": "sd", "end_dialogue": "ed", "duration_time": 3600, "title_prefab": "tp",
        "stage_list_title_prefab": "sl", "illustration": "il",
        "daily_quest_unlock_level": [5, 10], "daily_quest_icon_paths": "[\"a\", \"b\"]",
        "daily_quest_element_color": "4"})");
}

// The cost lists have different lengths, two and one, so that FightCost and LootCost cannot be
// mistaken for each other. There is no battle_skill or lord_skill key; the test adds them later.
Json StageRow() {
    return Json::parse(R"({"id": "s1", "name": "first", "display_name": "d", "battle_view": "bv",
        "modes_data": ["m0", "m1"], "fight_cost": [[], []], "loot_cost": [[]], "preview_img": "pi",
        "yield_shown": ["i1"], "yield_shown_num": 1, "team_power": 900, "title": "t", "assigned_bgm": "bgm",
        "reflect_icon": 2, "pawn_change_rules": ["r1"],
        "pawn_change_rules_display": {"description": "desc", "pawn_display": ["p"]},
        "first_open_show_pop_key": "k"})");
}

// The level ranges use both accepted forms, a plain array for enemies and an array inside a string
// for the boss. Of the multipliers only monster_extra_hp is given, which leaves the others to
// their default.
Json ModesRow() {
    return Json::parse(R"({"id": "m0", "name": "easy", "mode_name": "normal", "enemy_lv_range": [3, 5],
        "boss_lv_range": "[7, 8]", "enemy_skill_lv": 2, "monster_extra_hp": 12000,
        "monster_buff": ["b1", "b2"], "elite_monster_buff": [], "boss_buff": ["b3"],
        "ab_group": {"B": 9000, "A": 11000},
        "stars_config": [{"star_condition": 1, "variable": 2, "star_desc": "no deaths"}]})");
}

// Takes the row by value, so the caller's row keeps its key. Erasing a key that is not there does
// nothing, so a misspelt key would return a complete row and the expected throw would not come.
// Only top-level keys can be removed this way.
Json Without(Json row, const char* key) {
    row.erase(key);
    return row;
}

}  // namespace

TEST(CampaignJsonRows, ProvinceRow) {
    GdsProvince province(ProvinceRow());
    EXPECT_EQ(province.Id, "p1");
    EXPECT_EQ(province.Stages, (std::vector<std::string>{"s1", "s2"}));
    EXPECT_EQ(province.DurationTime, 3600);
    EXPECT_EQ(province.ProvinceTemplate, "tp");
    EXPECT_FALSE(province.IconPath);
    EXPECT_EQ(province.RomanceButtonIndex, -1);  // the key is missing
    EXPECT_EQ(province.DailyQuestIconPaths, (std::vector<std::string>{"a", "b"}));
    // The text "4" is converted to a number before it becomes an element.
    EXPECT_EQ(province.DailyQuestElementColor, ElementEnum::Blue);
    EXPECT_FALSE(province.StarReward);
    // Set although the row has no key for a yield, whereas StarReward above stays unset when its
    // key is missing.
    ASSERT_TRUE(province.FirstFinishYieldProvince);

    Json row = ProvinceRow();
    row["romance_chapter_button"] = 2;
    // Modes can be keyed by number or by name: "2" is found below as Hard and "Normal" as Normal.
    // Normal's empty list must still count as an entry, which makes the size 2.
    row["star_reward"] = Json::parse(R"({"2": [{"star_count": 3}, {"star_count": 6}], "Normal": []})");
    GdsProvince stars(row);
    EXPECT_EQ(stars.RomanceButtonIndex, 2);
    ASSERT_TRUE(stars.StarReward);
    ASSERT_EQ(stars.StarReward->size(), 2u);
    const auto& hard = *stars.StarReward->get(GdsEnumStageMode::Hard);
    ASSERT_EQ(hard.size(), 2u);
    EXPECT_EQ(hard[1]->StarCount, 6);
    EXPECT_TRUE(stars.StarReward->get(GdsEnumStageMode::Normal)->empty());
}

TEST(CampaignJsonRows, StageRowKeepsModesInOrder) {
    GdsStage stage(StageRow());
    EXPECT_EQ(stage.BattleView, "bv");
    EXPECT_EQ(stage.FightCost.size(), 2u);
    EXPECT_EQ(stage.LootCost.size(), 1u);
    // Here the element is a plain number, not text as in the province row.
    EXPECT_EQ(stage.ReflectIcon, ElementEnum::Purple);
    EXPECT_FALSE(stage.StageSkills);  // no "battle_skill" key
    ASSERT_TRUE(stage.PawnChangeRulesDisplay);
    EXPECT_EQ(stage.PawnChangeRulesDisplay->Description, "desc");

    Json row = StageRow();
    // JSON object keys are text, so the "1" in defender_influences_turns has to become the integer
    // 1 for the lookup at(1) to return 4.
    row["battle_skill"] = Json::parse(R"([{"stage_skill": "sk", "turns": 2, "defender_influences_turns": {"1": 4}}])");
    row["lord_skill"] = "not a list";
    GdsStage skills(row);
    ASSERT_TRUE(skills.StageSkills);
    ASSERT_EQ(skills.StageSkills->size(), 1u);
    EXPECT_EQ((*skills.StageSkills)[0]->Turns, 2);
    EXPECT_EQ((*skills.StageSkills)[0]->DefenderInfluencesTurns->at(1), 4);
    ASSERT_TRUE(skills.LordSkills);  // present but not an array: an empty list
    EXPECT_TRUE(skills.LordSkills->empty());
}

TEST(CampaignJsonRows, StageModesRow) {
    GdsStageModesData modes(ModesRow());
    // The row spells the mode in lower case, so matching the name must not depend on a capital
    // first letter.
    EXPECT_EQ(modes.ModeName, GdsEnumStageMode::Normal);
    EXPECT_EQ(modes.BossLevelRange, (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(modes.MonsterExtraHp, 12000);
    // A multiplier that the row lacks reads as 0, not as some neutral factor.
    EXPECT_EQ(modes.BossExtraAtk, 0);
    ASSERT_EQ(modes.StarsConfigList.size(), 1u);
    EXPECT_EQ(modes.StarsConfigList[0]->EnumStarCondition, GdsEnumStarCondition::HeroDiedNum);
    EXPECT_EQ(modes.StarsConfigList[0]->StarDesc, "no deaths");
    // Stored order, not key order.
    ASSERT_EQ(modes.AbGroup.size(), 2u);
    // This also relies on Json being ordered_json: plain nlohmann::json sorts object keys, and A
    // would come first before the record ever saw the row.
    EXPECT_EQ(modes.AbGroup.begin()->first, "B");

    Json unknown = ModesRow();
    unknown["mode_name"] = "nightmare";
    // An unknown mode name fails the whole row instead of falling back to a default mode.
    EXPECT_ANY_THROW(GdsStageModesData{unknown});
}

TEST(CampaignJsonRows, SeasonRowAndExtraDifficulty) {
    GdsSeason plain(Json::parse(R"({"id": "1", "name": "s", "provinces": ["p1", "p2"]})"));
    EXPECT_FALSE(plain.ExtraDifficulty);
    // The lookup must cope with an absent list as well as with an empty one, and answers null for
    // both.
    EXPECT_EQ(plain.GetExtraDifficulty(GdsEnumStageMode::Easy), nullptr);

    GdsSeason empty(Json::parse(R"({"id": "1", "name": "s", "provinces": [], "multi_difficulty": []})"));
    ASSERT_TRUE(empty.ExtraDifficulty);
    EXPECT_EQ(empty.GetExtraDifficulty(GdsEnumStageMode::Hard), nullptr);

    // Difficulty 2 occurs twice with different furthest provinces, so the result shows which entry
    // wins. Difficulty 3 is the one found as Titan. Only that entry has the unlock keys.
    GdsSeason season(Json::parse(R"({"id": "2", "name": "s", "provinces": ["p1", "p2"], "multi_difficulty": [
        {"difficulty": 2, "furthest_province": "p1", "full_star_to_loot": true},
        {"difficulty": 2, "furthest_province": "p2"},
        {"difficulty": 3, "popup_prefab": "pp", "unlock_yield": [], "unlock_cost": []}]})"));
    const auto* hard = season.GetExtraDifficulty(GdsEnumStageMode::Hard);
    ASSERT_NE(hard, nullptr);
    EXPECT_EQ(hard->FurthestProvince, "p1");  // the first of two entries
    EXPECT_TRUE(hard->FullStarToLoot);
    // A missing unlock_cost leaves no cost at all, while the empty arrays of the Titan entry below
    // give objects that exist.
    EXPECT_FALSE(hard->UnlockCost);
    const auto* titan = season.GetExtraDifficulty(GdsEnumStageMode::Titan);
    ASSERT_NE(titan, nullptr);
    EXPECT_EQ(titan->PopupTemplate, "pp");
    EXPECT_TRUE(titan->UnlockYield);
    EXPECT_TRUE(titan->UnlockCost);
    EXPECT_EQ(season.GetExtraDifficulty(GdsEnumStageMode::Normal), nullptr);
}

TEST(CampaignJsonRows, QuestSetOptionalListsAndType) {
    // The unnumbered quest_list fills the Easy list; quest_list_2 and quest_list_3 fill Normal and
    // Hard. With both of those missing, the two lists are unset rather than empty, and a missing
    // type reads as Normal.
    GdsQuestSet bare(Json::parse(R"({"id": "q", "name": "n", "quest_list": ["p1", "p2"], "interval": 60})"));
    EXPECT_EQ(bare.EasyQuestList, (std::vector<std::string>{"p1", "p2"}));
    EXPECT_FALSE(bare.NormalQuestList);
    EXPECT_FALSE(bare.HardQuestList);
    EXPECT_FALSE(bare.PveListEntry);
    EXPECT_EQ(bare.QuestType, QuestType::Normal);
    EXPECT_EQ(bare.Interval, 60);

    // quest_list comes as text this time, and quest_list_2 is present but empty, so
    // NormalQuestList must hold a value with no entries.
    GdsQuestSet lists(Json::parse(
        R"({"id": "q", "name": "n", "quest_list": "[\"p1\"]", "quest_list_2": [], "quest_list_3": ["h1"], "type": 1,
            "pve_list_entry": "ui/entry.prefab"})"));
    ASSERT_TRUE(lists.NormalQuestList);
    EXPECT_TRUE(lists.NormalQuestList->empty());
    EXPECT_EQ(lists.HardQuestList, (std::vector<std::string>{"h1"}));
    EXPECT_EQ(lists.QuestType, QuestType::TavernOfLegend);
    EXPECT_EQ(lists.PveListEntry, "ui/entry.prefab");
}

TEST(CampaignJsonRows, DailyAndSpecialQuestRows) {
    // The inner lists mix both forms: the first is an array, the second an array inside a string.
    // Both must come out as plain lists, {"a", "b"} and {"c"}. The missing end_time reads as 0.
    GdsQuestSetDaily daily(Json::parse(R"({"id": "d", "name": "n", "start_time": 10, "week_list": [
        {"week_enum": 5, "provinces_list": [["a", "b"], "[\"c\"]"]}]})"));
    EXPECT_EQ(daily.StartTime, 10);
    EXPECT_EQ(daily.EndTime, 0);
    ASSERT_EQ(daily.DailyQuestList.size(), 1u);
    EXPECT_EQ(daily.DailyQuestList[0].WeekType, WeekEnum::Weekends);
    EXPECT_EQ(daily.DailyQuestList[0].ProvincesList, (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}));

    GdsSPSeasons season(Json::parse(R"({"id": "sp", "name": "n", "show_item": ["i"], "show_boss": [],
        "can_repeat": true, "schedules": [{"difficulty_name": "easy",
        "province_schedule": [{"start_limit": 3600, "province": ["spp1", "spp2"]}]}]})"));
    EXPECT_TRUE(season.CanRepeat);
    ASSERT_EQ(season.Schedules.size(), 1u);
    ASSERT_EQ(season.Schedules[0]->ProvinceSchedule.size(), 1u);
    EXPECT_EQ(season.Schedules[0]->ProvinceSchedule[0]->StartLimit, 3600);
    EXPECT_EQ(season.Schedules[0]->ProvinceSchedule[0]->Province[0], "spp1");

    GdsSPQuestSets event(Json::parse(R"({"id": "e", "name": "n", "start_time": 100, "end_time": 200,
        "season_list": ["sp"], "choose_count": 2, "popup_times": 3, "popup_cd": 7200})"));
    ASSERT_TRUE(event.UnlockCost);  // missing: an empty cost
    // PopupTime is filled from popup_cd, not from popup_times, which goes to PopupTimes. The
    // values 7200 and 3 tell the two apart.
    EXPECT_EQ(event.PopupTime, 7200);
    EXPECT_EQ(event.PopupTimes, 3);
    EXPECT_EQ(event.SeasonLists, (std::vector<std::string>{"sp"}));

    GdsSPProvinces province(Json::parse(R"({"id": "spp1", "name": "n", "start_drama": "sd", "stages": ["s1"]})"));
    EXPECT_EQ(province.StartDrama, "sd");
    // A missing end_drama gives an empty string, not a missing value.
    EXPECT_EQ(province.EndDrama, "");
    EXPECT_EQ(province.Stages, (std::vector<std::string>{"s1"}));
}

// Collects one case per required key and runs them all at the end, so one failing key does not
// hide the others. A failure names its record and key.
TEST(CampaignJsonRows, MissingRequiredKeysFailTheRow) {
    struct Case {
        const char* record;
        const char* key;
        // Holds the construction back until the final loop, so that the exception is raised inside
        // the expectation and not while the table is being filled.
        std::function<void()> build;
    };
    // These base rows hold little beyond the required keys, mostly with empty lists: a key has to
    // be present, but its list may be empty.
    const Json season = Json::parse(R"({"id": "1", "name": "s", "provinces": []})");
    const Json quest = Json::parse(R"({"id": "q", "name": "n", "quest_list": []})");
    const Json daily =
        Json::parse(R"({"id": "d", "name": "n", "week_list": [{"week_enum": 0, "provinces_list": []}]})");
    const Json special = Json::parse(R"({"id": "sp", "name": "n", "show_item": [], "show_boss": [],
        "schedules": [{"province_schedule": [{"province": []}]}]})");
    std::vector<Case> cases;
    // The lambdas run after this loop has ended, so key is captured by value; a reference to the
    // loop variable would dangle. The copied pointer stays valid because it points to a string
    // literal.
    for (const char* key :
         {"stages", "daily_quest_unlock_level", "daily_quest_icon_paths", "daily_quest_element_color"})
        cases.push_back({"province", key, [key] { GdsProvince{Without(ProvinceRow(), key)}; }});
    for (const char* key :
         {"modes_data", "fight_cost", "loot_cost", "yield_shown", "pawn_change_rules", "pawn_change_rules_display"})
        cases.push_back({"stage", key, [key] { GdsStage{Without(StageRow(), key)}; }});
    for (const char* key : {"mode_name", "enemy_lv_range", "boss_lv_range", "monster_buff", "elite_monster_buff",
                            "boss_buff", "ab_group", "stars_config"})
        cases.push_back({"modes", key, [key] { GdsStageModesData{Without(ModesRow(), key)}; }});
    // Capturing by reference is enough here: the base rows are locals of the test and outlive the
    // loop that calls the lambdas.
    cases.push_back({"season", "provinces", [&] { GdsSeason{Without(season, "provinces")}; }});
    cases.push_back({"quest", "quest_list", [&] { GdsQuestSet{Without(quest, "quest_list")}; }});
    cases.push_back({"daily", "week_list", [&] { GdsQuestSetDaily{Without(daily, "week_list")}; }});
    // The key lies inside an entry of week_list, out of reach of Without, so the lambda copies the
    // row and erases the nested key itself.
    cases.push_back({"daily", "provinces_list", [&] {
                         Json row = daily;
                         row["week_list"][0].erase("provinces_list");
                         GdsQuestSetDaily{row};
                     }});
    // special is captured by reference but key by value, since only the row is still alive when
    // the case runs.
    for (const char* key : {"show_item", "show_boss", "schedules"})
        cases.push_back({"sp season", key, [&, key] { GdsSPSeasons{Without(special, key)}; }});
    cases.push_back({"sp season", "province", [&] {
                         Json row = special;
                         row["schedules"][0]["province_schedule"][0].erase("province");
                         GdsSPSeasons{row};
                     }});
    // Needs no base row: with id and name alone, the required list is already missing.
    cases.push_back({"sp quest", "season_list", [] { GdsSPQuestSets{Json::parse(R"({"id": "e", "name": "n"})")}; }});
    cases.push_back({"sp province", "stages", [] { GdsSPProvinces{Json::parse(R"({"id": "p", "name": "n"})")}; }});

    // The complete rows build.
    EXPECT_NO_THROW(GdsSeason{season});
    // If a base row could not be built, the cases made from it would throw whichever key was
    // removed and prove nothing about that key.
    EXPECT_NO_THROW(GdsQuestSet{quest});
    EXPECT_NO_THROW(GdsQuestSetDaily{daily});
    EXPECT_NO_THROW(GdsSPSeasons{special});
    for (const auto& c : cases) EXPECT_ANY_THROW(c.build()) << c.record << " without " << c.key;
}

}  // namespace campaign_json_rows_test
