/*
 * Checks that tasks, their completion conditions, activities, guides, achievements and handbooks
 * are built correctly from JSON rows, with one task read from its binary form. The condition tests
 * run a table of entry forms through EndCost and compare each resulting field, then check the
 * messages for forms it does not know. The row tests start from a valid row and change or remove
 * one part at a time, which shows what has a default and what is required.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/campaign/GdsAchievement.h"
#include "gamedata/records/campaign/GdsActiveTask.h"
#include "gamedata/records/campaign/GdsGuideTask.h"
#include "gamedata/records/campaign/GdsHandBook.h"
#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/rules/YieldItem.h"

using Json = nlohmann::ordered_json;

namespace {

// A complete, valid row, returned as a fresh value on each call, so a test can alter its copy
// without affecting the others.
Json MissionRow() {
    return Json::parse(R"({"id": "m1", "name": "mission", "desc": "d", "order": 4, "display_name": "dn",
        "type_name": "tn", "icon": "ic", "begin_cost": [], "recommend": 1,
        "reward": [["r1", 1, ["u", ["i-gem", 5]]], ["r2", 2, ["u", ["i-food", 7]]]],
        "end_cost": [["dm", ["wolf", 12]]]})");
}

}  // namespace

TEST(EndCost, EntryForms) {
    // One JSON condition and the fields expected from it. The fields that a form does not use are
    // listed as well, so a value that ends up in the wrong member is noticed.
    struct Case {
        const char* json;
        TaskTypeEnum type;
        int64_t min;
        std::string target;
        BuildingEnum building;
        PlayerResourceEnum resource;
        GdsEnumStageMode mode;
        GdsEnumStageType stageType;
    };
    const auto None = PlayerResourceEnum::None;
    const auto Zero = static_cast<BuildingEnum>(0);
    // In a "b" entry the "p-" prefix is optional and the rest of the name selects the kind:
    // "stronghold_lvl" and "forge_highest_lvl" ask for a level, plain "training_camp" for a number
    // of buildings. The amount 5000000000 is above the unsigned 32-bit maximum of 4294967295, so
    // Min must stay 64-bit. In stage entries "Hard" falls back to Easy while "hard" is recognised,
    // and the stage kind may be text or a number: "2" gives Romance and 1 gives Quest.
    const std::vector<Case> cases{
        {"[]", TaskTypeEnum::MonsterKillNumber, 0, "", Zero, None, GdsEnumStageMode::Easy, GdsEnumStageType::Stage},
        {R"([["b", ["p-stronghold_lvl", 5]]])", TaskTypeEnum::BuildingLevel, 5, "", BuildingEnum::Stronghold, None,
         GdsEnumStageMode::Easy, GdsEnumStageType::Stage},
        {R"([["b", ["stronghold_lvl", 5]]])", TaskTypeEnum::BuildingLevel, 5, "", BuildingEnum::Stronghold, None,
         GdsEnumStageMode::Easy, GdsEnumStageType::Stage},
        {R"([["b", ["p-forge_highest_lvl", 9]]])", TaskTypeEnum::BuildingLevel, 9, "", BuildingEnum::Forge, None,
         GdsEnumStageMode::Easy, GdsEnumStageType::Stage},
        {R"([["b", ["training_camp", 2]]])", TaskTypeEnum::BuildingNumber, 2, "", BuildingEnum::TrainingCamp, None,
         GdsEnumStageMode::Easy, GdsEnumStageType::Stage},
        {R"([["b", ["collect_recruits", 5000000000]]])", TaskTypeEnum::CollectResource, 5000000000, "", Zero,
         PlayerResourceEnum::Recruits, GdsEnumStageMode::Easy, GdsEnumStageType::Stage},
        {R"([["b", ["train_hero_times", 3]]])", TaskTypeEnum::TrainHeroes, 3, "", Zero, None, GdsEnumStageMode::Easy,
         GdsEnumStageType::Stage},
        {R"([["b", ["level", 30]]])", TaskTypeEnum::PlayerLevel, 30, "", Zero, None, GdsEnumStageMode::Easy,
         GdsEnumStageType::Stage},
        // Case-sensitive mode names; Min is 1 whatever the arguments.
        {R"([["sc", ["s9", "Hard", "2"]]])", TaskTypeEnum::Stage, 1, "s9", Zero, None, GdsEnumStageMode::Easy,
         GdsEnumStageType::Romance},
        {R"([["fs", ["s9", "hard", 1]]])", TaskTypeEnum::FirstStage, 1, "s9", Zero, None, GdsEnumStageMode::Hard,
         GdsEnumStageType::Quest},
        {R"([["us", ["s3"]]])", TaskTypeEnum::Stage, 1, "s3", Zero, None, GdsEnumStageMode::Easy,
         GdsEnumStageType::Stage},
        {R"([["hr", ["h1"]]])", TaskTypeEnum::HeroRecipes, 1, "h1", Zero, None, GdsEnumStageMode::Easy,
         GdsEnumStageType::Stage},
        {R"([["ir", ["i1"]]])", TaskTypeEnum::ItemRecipes, 1, "i1", Zero, None, GdsEnumStageMode::Easy,
         GdsEnumStageType::Stage},
        // Only the first entry counts.
        {R"([["dm", ["wolf", 12]], ["sc", ["s1", "hard", "0"]]])", TaskTypeEnum::MonsterKillNumber, 12, "wolf", Zero,
         None, GdsEnumStageMode::Easy, GdsEnumStageType::Stage},
    };
    for (const auto& c : cases) {
        // Adds the JSON text to a failure message, since the checks are the same lines for all the
        // cases.
        SCOPED_TRACE(c.json);
        EndCost cost(Json::parse(c.json));
        EXPECT_EQ(cost.TaskType, c.type);
        EXPECT_EQ(cost.Min, c.min);
        EXPECT_EQ(cost.TargetId, c.target);
        EXPECT_EQ(cost.BuildingEnum, c.building);
        EXPECT_EQ(cost.PlayerResourceEnum, c.resource);
        EXPECT_EQ(cost.GdsEnumStageMode, c.mode);
        EXPECT_EQ(cost.GdsEnumStageType, c.stageType);
        EXPECT_FALSE(cost.SummonIdList);
    }

    // This form is kept out of the table because its first argument is a list of ids, and it is
    // the form here that fills SummonIdList; the table expects that member to be unset.
    EndCost summons(Json::parse(R"([["st", [["sp1", "sp2"], 10]]])"));
    EXPECT_EQ(summons.TaskType, TaskTypeEnum::SummonIdTimes);
    EXPECT_EQ(summons.Min, 10);
    ASSERT_TRUE(summons.SummonIdList);
    EXPECT_EQ(*summons.SummonIdList, (std::vector<std::string>{"sp1", "sp2"}));
}

TEST(EndCost, UnknownFormsFailWithTheirName) {
    // Returns the exception's text, or a marker that equals none of the expected messages when the
    // constructor accepts the input.
    auto message = [](const char* json) {
        try {
            EndCost cost(Json::parse(json));
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string("<no error>");
    };
    EXPECT_EQ(message(R"([["zz", []]])"), "miss EndConditionAttr name:zz");
    // The reported name has lost its "p-" prefix but keeps the "_lvl" ending.
    EXPECT_EQ(message(R"([["b", ["p-castle_lvl", 1]]])"), "miss attr name:castle_lvl");
    // Building names are case-sensitive, and unlike a stage mode with a wrong capital, an unknown
    // name is an error instead of a default.
    EXPECT_EQ(message(R"([["b", ["Stronghold_lvl", 1]]])"), "miss attr name:Stronghold_lvl");
    EXPECT_ANY_THROW(EndCost(Json::parse(R"([["sc", ["s1", "easy", "first"]]])")));  // stage kind is no integer
}

TEST(GdsTask, JsonRow) {
    GdsTask task(MissionRow());
    // The prerequisite object exists even for an empty list, and its mission id is then the text
    // "0".
    EXPECT_EQ(task.BeginCost->MissionId, "0");  // an empty prerequisite
    EXPECT_TRUE(task.IsRecommended);
    EXPECT_EQ(task.Order, 4);
    EXPECT_EQ(task.TypeName, "tn");
    EXPECT_EQ(task.EndCost->TaskType, TaskTypeEnum::MonsterKillNumber);
    EXPECT_EQ(task.EndCost->TargetId, "wolf");
    ASSERT_EQ(task.YieldResult->Items.size(), 2u);
    // The item is the third element of a reward entry, ["u", ["i-gem", 5]], and 5 is its amount.
    EXPECT_EQ(task.YieldResult->Items[0]->Value, 5);
    EXPECT_EQ(task.ViewJump->JumpType, JumpType::Null);  // no "view"

    // The id and order of reward entries do not take part; recommend is true only for 1; the prerequisite is
    // the first argument of the first entry, whatever its tag.
    Json other = MissionRow();
    // The first entry has order 9 and the second 0, yet the gem stays first and the food second:
    // items keep their place in the list and are not sorted.
    other["reward"] = Json::parse(R"([["x", 9, ["u", ["i-gem", 5]]], ["y", 0, ["u", ["i-food", 7]]]])");
    other["recommend"] = 2;
    other["begin_cost"] = Json::parse(R"([["anything", ["m0", 3]], ["mi", ["m7"]]])");
    GdsTask same(other);
    ASSERT_EQ(same.YieldResult->Items.size(), 2u);
    EXPECT_EQ(same.YieldResult->Items[1]->Value, task.YieldResult->Items[1]->Value);
    EXPECT_EQ(Yield::GetYieldItemId(*same.YieldResult->Items[1]), Yield::GetYieldItemId(*task.YieldResult->Items[1]));
    EXPECT_FALSE(same.IsRecommended);
    EXPECT_EQ(same.BeginCost->MissionId, "m0");

    for (const char* key : {"begin_cost", "reward", "end_cost"}) {
        // Each pass takes a new row, so exactly one required key is missing at a time.
        Json row = MissionRow();
        row.erase(key);
        // The braces matter: GdsTask(row); as a statement would declare a new variable called row
        // instead of building a task from the existing one.
        EXPECT_ANY_THROW(GdsTask{row}) << key;
    }
}

TEST(TaskRecords, ActivityGuideAchievementAndHandbookRows) {
    GdsActiveTask active(Json::parse(R"({"id": "a1", "name": "n", "display_name": "act", "description": "ds",
        "mission_list": [{"level_min": 1, "level_max": 20, "mission_list": ["t1", "t2"]}],
        "multiple_final_rewards": [{"required_points": 50, "rewards": [[0, 0, ["u", ["i-gem", 1]]]]}, {"required_points": 100}]})"));
    EXPECT_EQ(active.DisplayName, "act");
    ASSERT_EQ(active.MissionList.size(), 1u);
    EXPECT_EQ(active.MissionList[0]->LevelMax, 20);
    EXPECT_EQ(active.MissionList[0]->MissionList, (std::vector<std::string>{"t1", "t2"}));
    ASSERT_EQ(active.MultipleFinalRewards.size(), 2u);
    EXPECT_EQ(active.MultipleFinalRewards[1]->NeedNumber, 100);
    // The second step has no "rewards" key and still gets a reward object, so it can be asked
    // whether it is empty without a null check.
    EXPECT_TRUE(active.MultipleFinalRewards[1]->Award->IsEmpty());  // a step without rewards
    EXPECT_TRUE(active.UnlockCost->Items.empty());

    GdsGuideTask guide(Json::parse(R"({"id": "g", "name": "n", "display_name": "gd", "task_chapter": ["c1", 2]})"));
    // List elements that are numbers are kept as text, here and in the chapter's tasks below.
    EXPECT_EQ(guide.TaskChapter, (std::vector<std::string>{"c1", "2"}));
    GdsGuideTaskChapter chapter(
        Json::parse(R"({"id": "c1", "name": "n", "banner": "b", "tasks": [5, "t6"], "detail": "x"})"));
    EXPECT_EQ(chapter.Tasks, (std::vector<std::string>{"5", "t6"}));
    EXPECT_TRUE(chapter.Rewards->IsEmpty());

    GdsAchievement bare(Json::parse(R"({"id": "ach", "name": "n", "achieve_cost": "none"})"));
    // Unlike the trigger event, which is made even without a key, the cost stays null unless the
    // row holds an array. An empty array is enough to create it.
    EXPECT_EQ(bare.AchieveCost, nullptr);  // not an array
    EXPECT_FALSE(bare.AchievementKeys);
    EXPECT_TRUE(bare.TriggerEvent->Items.empty());
    GdsAchievement keyed(
        Json::parse(R"({"id": "ach", "name": "n", "achieve_cost": [], "achievement_keys": {"gp": "K1"}})"));
    ASSERT_NE(keyed.AchieveCost, nullptr);
    ASSERT_TRUE(keyed.AchievementKeys);
    EXPECT_EQ(*keyed.AchievementKeys->get("gp"), "K1");

    Json handbookRow = Json::parse(R"({"id": "1", "name": "hb", "op_area": ["eu"],
        "handbook_mission": [{"target": 3, "rewards": [[0, 0, ["u", ["i-gem", 2]]]], "order": 1}],
        "heroes_activate_reward": [{"heroes": "h1", "obtain_ways": ["w1"], "show_time": 500},
                                   {"heroes": "h2", "obtain_ways": []}]})");
    GdsHandBook handbook(handbookRow);
    EXPECT_EQ(handbook.HandBookId, "1");
    EXPECT_EQ(handbook.HandBookMissions[0]->Target, 3);
    // The entries are keyed by their "heroes" value. `get` returns a pointer to the stored entry,
    // which is itself a pointer, hence the double step in the next check.
    ASSERT_NE(handbook.HeroHandBooks.get("h1"), nullptr);
    EXPECT_EQ((*handbook.HeroHandBooks.get("h1"))->ShowTime, 500);
    EXPECT_EQ(handbook.OpAreaList, (std::vector<std::string>{"eu"}));

    // Renaming h2 to h1 gives two entries the same key. The second is refused; it does not replace
    // the first.
    handbookRow["heroes_activate_reward"][1]["heroes"] = "h1";
    EXPECT_ANY_THROW(GdsHandBook{handbookRow});  // the same hero twice
    // The distinct name is restored first, so that the missing "obtain_ways" is the one remaining
    // reason for the failure.
    handbookRow["heroes_activate_reward"][1]["heroes"] = "h2";
    handbookRow["heroes_activate_reward"][1].erase("obtain_ways");
    EXPECT_ANY_THROW(GdsHandBook{handbookRow});
}

TEST(GdsTask, BinaryRecord) {
    TableWriter w;
    // The 13 values are positional, with nil for members that are not set. The nested BeginCost
    // and EndCost count as one value each.
    w.ArrayHeader(13).Str("m2").Str("mission").Nil();
    w.ArrayHeader(1).Str("m1");  // BeginCost
    w.Str("desc").Str("name");
    // The first value, 2, is the task type BuildingLevel, the second, 6, is Min, and the fourth,
    // 9, is Forge: a forge of level 6. The numbers are stored directly, with no names to parse as
    // in the JSON form.
    w.ArrayHeader(8).Int(2).Int(6).Nil().Int(9).Int(0).Nil().Int(0).Int(0);  // EndCost
    // The flag is a real boolean here, where the JSON row uses the number 1.
    w.Str("icon").Int(3).Nil().Str("type").Bool(true).Nil();
    auto task = MessagePackSerializer::Deserialize<std::shared_ptr<GdsTask>>(w.Take());
    EXPECT_EQ(task->BeginCost->MissionId, "m1");
    EXPECT_EQ(task->EndCost->TaskType, TaskTypeEnum::BuildingLevel);
    EXPECT_EQ(task->EndCost->Min, 6);
    EXPECT_EQ(task->EndCost->BuildingEnum, BuildingEnum::Forge);
    EXPECT_EQ(task->Order, 3);
    EXPECT_TRUE(task->IsRecommended);
}
