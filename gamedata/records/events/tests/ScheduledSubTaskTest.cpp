/*
 * Checks how a sub-task is classified and how its description text is built. A row with an empty
 * requirement is a trigger task, described by its action name, its parameter and its action count;
 * a row with a requirement is described by a text found under its id. The texts live in the static
 * I18N dictionary, which the fixture fills before each test and clears afterwards. Some action
 * kinds also take a display name from another table, so the last test loads a store first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/I18N.h"
#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/campaign/GdsActiveTask.h"
#include "gamedata/records/events/GdsScheduledSubTask.h"
#include "gamedata/store/GdsManager.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

using Json = nlohmann::ordered_json;

namespace {

// The dictionary is static and shared by the whole process, so it is reset on both sides of a
// test: before, to drop what others left behind, and after, to leave nothing for the next.
class ScheduledSubTaskText : public ::testing::Test {
protected:
    void SetUp() override {
        I18N::ResetStaticFields();
        auto& texts = I18N::Dictionary();
        // The template key is "action_" plus the action name. The numbered places decide where
        // each argument appears, so a translation may reorder them.
        texts["action_won_arena_battles"] = "Win {0} arena battles";
        texts["action_chat_times"] = "Chat {0} times";
        texts["action_summon_specific_times"] = "Summon in {0} {1} times";
        texts["action_use_heroes_win"] = "Win {0} times with {1}";
        // For "stage_clear" the parameter's "display_name" is appended to the template key, so
        // "s7" selects this text.
        texts["action_stage_clear_s7"] = "Clear stage 7 {0} times";
        texts["action_realm_victory_pvp"] = "{0}: {1} wins for {2}";
        texts["action_evolve_hero"] = "{0} {1} heroes to {2}";
        texts["action_same_element_win_season"] = "{0} wins with {1} in {2}";
        texts["action_daily_task"] = "{0} tasks of {1}";
        texts["action_upgrade_heroes_levels"] = "{0} heroes to {1}";
        texts["summon_a"] = "Pool A";
        texts["heroes_b"] = "Heroes B";
        texts["realm_shu"] = "Shu";
        texts["ui_element_red"] = "red";
        texts["hero_star_name_5"] = "five stars";
        texts["stage_mode_hard"] = "hard mode";
        texts["active_name"] = "Daily";
        // Requirement tasks look up "newbie_task_desc_" plus the task id, here "n1".
        texts["newbie_task_desc_n1"] = "Reach the stage";
    }
    void TearDown() override { I18N::ResetStaticFields(); }

    // Builds a trigger task. The empty requirement matters: with an entry in it, "action_type"
    // would be ignored. The default of 3 times is the 3 seen in the expected texts.
    static GdsScheduledSubTask Trigger(const std::string& action, const Json& parameter, int32_t times = 3) {
        Json row{{"id", "t1"},
                 {"name", "task"},
                 {"action_times", times},
                 {"requirement", Json::array()},
                 {"bp_points", Json::array()},
                 {"action_type", Json::array({action, parameter})}};
        return GdsScheduledSubTask(row);
    }
};

}  // namespace

TEST_F(ScheduledSubTaskText, TriggerRowAndItsText) {
    Json row = Json::parse(R"({"id": "t1", "name": "task", "points": 15, "action_times": 4, "order": 2,
        "requirement": [], "action_type": ["won_arena_battles", {}], "display_name": "dn", "task_icon": "ic",
        "bp_points": [{"ref_bp": "bp1", "points": 30}]})");
    GdsScheduledSubTask task(row);
    EXPECT_TRUE(task._isTrigger);
    EXPECT_EQ(task._triggerActionTypeEnum, TriggerActionTypeEnum::WonArenaBattles);
    // The number is pinned because the binary form stores the kind as a number.
    EXPECT_EQ(static_cast<int32_t>(task._triggerActionTypeEnum), 54);
    EXPECT_EQ(task._costActionType, CostActionTypeEnum::Null);
    // The parameter is also kept as JSON text, which is the form the binary record carries.
    EXPECT_EQ(task.actionTypeJsonStr, "{}");
    EXPECT_EQ(task.Point, 15);
    ASSERT_EQ(task.TaskBpPoints.size(), 1u);
    EXPECT_EQ(task.TaskBpPoints[0]->Points, 30);
    EXPECT_EQ(task.GetDesc(), "Win 4 arena battles");

    // Names match exactly: another case is no action of the vocabulary, and the key keeps the name as written.
    GdsScheduledSubTask unknown = Trigger("Won_Arena_Battles", Json::object());
    // An unknown action does not fail the row: the kind becomes -1. Its text shows the missing key
    // after a tilde.
    EXPECT_EQ(static_cast<int32_t>(unknown._triggerActionTypeEnum), -1);
    EXPECT_EQ(unknown.GetDesc(), "~action_Won_Arena_Battles");

    for (const char* key : {"requirement", "bp_points"}) {
        Json broken = row;
        broken.erase(key);
        EXPECT_ANY_THROW(GdsScheduledSubTask{broken}) << key;
    }
    // "action_type" needs both the name and the parameter; a name alone is an error, even for an
    // action that reads nothing from its parameter.
    Json shortAction = row;
    shortAction["action_type"] = Json::array({"won_arena_battles"});
    EXPECT_ANY_THROW(GdsScheduledSubTask{shortAction});
}

// A non-empty requirement makes the task a requirement task. Its first entry sets the cost kind:
// "us" gives StageProgress, while "c" gives Null. Both are described in the same way.
TEST_F(ScheduledSubTaskText, RequirementTasks) {
    Json row = Json::parse(R"({"id": "n1", "name": "n", "requirement": [["us", ["s1"]]], "bp_points": [],
        "action_type": ["won_arena_battles", {}]})");
    GdsScheduledSubTask stage(row);
    EXPECT_FALSE(stage._isTrigger);
    EXPECT_EQ(stage._costActionType, CostActionTypeEnum::StageProgress);
    EXPECT_EQ(stage._triggerActionTypeEnum, TriggerActionTypeEnum::Null);  // "action_type" is not read
    EXPECT_EQ(stage._actionType, "");
    EXPECT_EQ(stage.GetDesc(), "Reach the stage");

    row["requirement"] = Json::parse(R"([["c", ["p-gem", 1]]])");
    GdsScheduledSubTask other(row);
    EXPECT_EQ(other._costActionType, CostActionTypeEnum::Null);
    EXPECT_EQ(other.GetDesc(), "Reach the stage");
}

TEST_F(ScheduledSubTaskText, TextsByActionKind) {
    struct Case {
        const char* action;
        const char* parameter;
        std::string text;
    };
    // All cases use 3 as the action count. In "realm_victory_pvp" the arguments are the count,
    // "num" and the realm name, so realm 2 with num 6 reads "3: 6 wins for Shu".
    const std::vector<Case> cases{
        {"chat_times", "{}", "Chat {0} times"},  // returned unformatted
        {"summon_specific_times", R"({"summon_display_name": "summon_a"})", "Summon in Pool A 3 times"},
        {"use_heroes_win", R"({"heroes_display_name": "heroes_b"})", "Win 3 times with Heroes B"},
        {"stage_clear", R"({"display_name": "s7"})", "Clear stage 7 3 times"},
        {"realm_victory_pvp", R"({"realm": 2, "num": 6})", "3: 6 wins for Shu"},
        {"evolve_hero", R"({"star": "5", "color": 3})", "3 red heroes to five stars"},
        {"same_element_win_season", R"({"number": 2, "stage_mode": "hard"})", "3 wins with 2 in hard mode"},
        {"same_element_win_season", R"({"stage_mode": "titan"})", "3 wins with 0 in ~"},  // missing integer: 0
        {"upgrade_heroes_levels", R"({"level": 40})", "3 heroes to 40"},
        {"upgrade_heroes_levels", R"({})", "3 heroes to "},  // a missing level formats as empty text
        {"kill_monster_boss", R"({})", "~action_kill_monster_boss"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.parameter);
        EXPECT_EQ(Trigger(c.action, Json::parse(c.parameter)).GetDesc(), c.text);
    }
    // A text key the kind needs must be there.
    EXPECT_ANY_THROW(Trigger("use_heroes_win", Json::object()).GetDesc());
    EXPECT_ANY_THROW(Trigger("summon_specific_times", Json::object()).GetDesc());
}

TEST_F(ScheduledSubTaskText, NameHelpers) {
    // Color 3 maps to the red element text. Numbers outside the known range, such as 0 and 6, give
    // a lone tilde and no error.
    EXPECT_EQ(GdsScheduledSubTask::GetHeroOrTroopColor(3), "red");
    EXPECT_EQ(GdsScheduledSubTask::GetHeroOrTroopColor(0), "~");
    EXPECT_EQ(GdsScheduledSubTask::GetHeroOrTroopColor(6), "~");
    EXPECT_EQ(GdsScheduledSubTask::GetRealm(2), "Shu");
    EXPECT_EQ(GdsScheduledSubTask::GetRealm(5), "~");  // Han has no text
    EXPECT_EQ(GdsScheduledSubTask::GetStageMode("hard"), "hard mode");
    EXPECT_EQ(GdsScheduledSubTask::GetStageMode("titan"), "~");
}

// The stored form: the parameter text is parsed after decoding; bad JSON fails the record.
TEST_F(ScheduledSubTaskText, BinaryRecordParsesItsParameter) {
    auto record = [](const char* parameterText) {
        TableWriter w;
        // Sixteen elements in a fixed order. Counting from 0, element 5 is the action count (2),
        // element 8 the action name, elements 10 and 11 the cost and trigger kinds (-1 and 117),
        // and element 12 the parameter as JSON text.
        w.ArrayHeader(16).Str("t9").Str("task").Nil().Nil().Int(5).Int(2).Int(1).Nil();
        w.Str("realm_victory_pvp").Bool(true).Int(-1).Int(117).Str(parameterText).Str("dn").Str("").ArrayHeader(0);
        return MessagePackSerializer::Deserialize<std::shared_ptr<GdsScheduledSubTask>>(w.Take());
    };
    auto task = record(R"({"realm": 2, "num": 1})");
    EXPECT_EQ(task->_triggerActionTypeEnum, TriggerActionTypeEnum::RealmVictoryPvp);
    // The leading 2 is the stored action count, and the 1 is "num" from the parameter.
    EXPECT_EQ(task->GetDesc(), "2: 1 wins for Shu");

    // Empty parameter text is accepted and leaves a null JSON value, so decoding succeeds and the
    // error comes later, when GetDesc needs "realm" and "num".
    auto empty = record("");
    EXPECT_TRUE(empty->_actionTypeJson.is_null());
    EXPECT_ANY_THROW(empty->GetDesc());  // the kind reads a parameter

    // The error must surface while decoding and its message must name the sub-task, so that the
    // faulty record can be found in a large table.
    try {
        record("{realm: 2");
        FAIL() << "a parameter that is not JSON decoded";
    } catch (const FormatException& error) {
        EXPECT_NE(std::string(error.what()).find("actionTypeJsonStr of sub-task t9 is not valid JSON"),
                  std::string::npos);
    }

    // A record without the kind keys keeps both kinds at -1.
    TableWriter shortRecord;
    // A shorter array is valid: fields past its end keep their defaults. Null must be that
    // default, since 0 could be taken for a real kind.
    shortRecord.ArrayHeader(3).Str("t8").Str("task").Nil();
    auto bare = MessagePackSerializer::Deserialize<std::shared_ptr<GdsScheduledSubTask>>(shortRecord.Take());
    EXPECT_EQ(bare->_costActionType, CostActionTypeEnum::Null);
    EXPECT_EQ(bare->_triggerActionTypeEnum, TriggerActionTypeEnum::Null);
}

// Kinds that name a record take its display name from the store.
TEST_F(ScheduledSubTaskText, KindsNamingARecordUseItsDisplayName) {
    // All three tables are set before Load. The loader is declared after the fetchers and so is
    // destroyed first.
    testsupport::TableFetchers fetchers;
    fetchers.SetJson("ActiveTask", R"({"a1": {"id": "a1", "name": "n", "display_name": "active_name",
        "mission_list": [], "multiple_final_rewards": []}})");
    fetchers.SetJson("Item", R"({"gem": {"id": "gem", "name": "n", "description": "", "display_name": "item_gem",
        "icon_path": "", "skill": "", "use": "", "loot_info": "", "subtype": "0", "type": "0", "battle_num": 0,
        "max_num": 0, "star": 0, "tap_to_use": 0, "red_point": 0, "lucky_cost_num": 0, "show_owned_number": 0,
        "order": 0, "display_type": "0"}})");
    fetchers.SetJson("Building", Json{{"3", testsupport::BuildingRowWithCraftItems("3", {{"c1"}})}}.dump());
    testsupport::GameDataLoader loader(fetchers);
    loader.Load(testsupport::GameDataMode::Json);
    auto& texts = I18N::Dictionary();
    texts["item_gem"] = "Gem";
    // The building's text key is "name_" plus its id. The parameter gives the id as the number 3,
    // while the table key is the text "3".
    texts["name_3"] = "Farm";
    texts["action_get_items"] = "Get {0} {1}";
    texts["action_craft_item"] = "Craft {0} {1}";
    texts["action_building_level"] = "{0} x {1} to level {2}";

    // The lookup takes two steps: id "a1" gives the display name "active_name", and the dictionary
    // turns that into "Daily".
    EXPECT_EQ(Trigger("daily_task", Json::parse(R"({"task_id": ["a1"]})")).GetDesc(), "3 tasks of Daily");
    // In "get_items" the id is the first element of a list, but in "craft_item" it is a plain
    // string.
    EXPECT_EQ(Trigger("get_items", Json::parse(R"({"item_id": ["gem", 1]})")).GetDesc(), "Get 3 Gem");
    EXPECT_EQ(Trigger("craft_item", Json::parse(R"({"item_id": "gem"})")).GetDesc(), "Craft 3 Gem");
    EXPECT_EQ(Trigger("building_level", Json::parse(R"({"building_id": 3, "level": 12})")).GetDesc(),
              "3 x Farm to level 12");
    // An id that its table lacks fails as the store's lookup does.
    EXPECT_ANY_THROW(Trigger("daily_task", Json::parse(R"({"task_id": ["a2"]})")).GetDesc());
    EXPECT_ANY_THROW(Trigger("get_items", Json::parse(R"({"item_id": ["coin"]})")).GetDesc());
}
