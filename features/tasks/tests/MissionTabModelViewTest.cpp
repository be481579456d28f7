// The mission screen's tabs from the player's activity task and battle passes, their order, and the tab an
// opening parameter selects.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "features/tasks/MissionTabModelView.h"
#include "features/tasks/tests/TaskFixture.h"
#include "features/welfare/battlepass/tests/BattlePassFixture.h"
#include "gamedata/store/GdsManager.h"
#include "player/records/TaskRecords.h"

namespace {

using namespace task_test;
using Names = std::vector<std::string>;

// The main task tab has an empty view id, so it prints as "1:" in the expected lists below, and
// its order 1 puts it ahead of the tabs built from the player's data.
const MissionTabData kMain{MissionItemType::MainTask, "", "ui_mission_main", 1, "Mission/Templates/MainMission"};

// A season on show from 500 to 5000, as the player holds it.
std::string Pass(const std::string& id, int64_t start, int64_t viewEnd) {
    // One member of the battle_pass object, with the id as both key and field. The end time is
    // fixed at 3000, so the cases differ only in the start and in the end of viewing.
    return "\"" + id + "\": {\"id\": \"" + id + "\", \"start_time\": " + std::to_string(start) +
           ", \"end_time\": 3000, \"view_end_time\": " + std::to_string(viewEnd) + "}";
}

class MissionTabModelViewTest : public TaskServerFixture {
protected:
    void SetUp() override {
        TaskServerFixture::SetUp();
        // Gives design rows to five seasons and leaves "ghost" out, so that one season is held by
        // the player but has no design. The rows are added first and then loaded together.
        for (const char* id : {"9", "10", "s", "e", "x"})
            data.Add("BattlePass", battle_pass_test::SeasonRow(std::vector<battle_pass_test::Level>(2), 10, 250, id));
        data.Load();
    }
    void TearDown() override {
        TaskServerFixture::TearDown();
        GdsManager::ResetStaticFields();
    }
    // Writes each tab as its type number and view id: 1 is the main task, 2 the activity and 3 a
    // battle pass, so season 9 reads "3:9".
    static Names Tabs(const MissionTabModelView& model) {
        Names out;
        for (const MissionTabData& tab : model.MissionTabDataList)
            out.push_back(std::to_string(static_cast<int>(tab.MissionItemType)) + ":" + tab.ViewId);
        return out;
    }
};

}  // namespace

TEST_F(MissionTabModelViewTest, TabsFollowTheActivityRecordAndTheSeasonsOnShowAndTheParameterSelects) {
    const std::string activity = R"("active_tasks": {"1": {"id": "1"}})";
    // Now is 1000: "9" and "10" are on show, "s" starts now, "e" ended, "ghost" has no design row.
    const std::string passes = "\"battle_pass\": {" + Pass("9", 500, 5000) + ", " + Pass("s", 1000, 5000) + ", " +
                               Pass("10", 500, 5000) + ", " + Pass("e", 500, 900) + ", " + Pass("ghost", 500, 5000) +
                               "}";
    struct Case {
        const char* what;
        std::string members;
        std::any param;
        Names tabs;
        int32_t selected;
    };
    // Ids compare as strings, so "10" comes before "9", and asking for season 9 selects index 3 of
    // "1:", "2:1", "3:10", "3:9". Season "s", which starts exactly at the current time of 1000,
    // gets no tab yet.
    const std::vector<Case> cases{
        {"no activity record: opening on it selects the first", "", MissionItemType::ActivityTask, {"1:"}, 0},
        {"a placeholder is no record", "", MissionItemType::ActivityTask, {"1:"}, 0},
        {"the activity tab", activity, MissionItemType::ActivityTask, {"1:", "2:1"}, 1},
        {"seasons by the string order of their ids", activity + ", " + passes,
         std::make_pair(MissionItemType::BattlePassShow, std::string("9")), Names{"1:", "2:1", "3:10", "3:9"}, 3},
        {"a type alone selects its first tab", passes, MissionItemType::BattlePassShow, {"1:", "3:10", "3:9"}, 1},
        {"nothing selects the first", passes, std::any(), {"1:", "3:10", "3:9"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player(c.members);
        // The case is recognised by a word in its description, so rewording that text would
        // silently drop this setup. The entry has the key "1" but a default record, and must not
        // produce an activity tab.
        if (std::string(c.what).find("placeholder") != std::string::npos) {
            user->ActiveTasks.emplace();
            user->ActiveTasks->insert_or_assign("1", ActiveTask{});
        }
        MissionTabModelView model;
        int changes = 0;
        // Subscribed before SetData so that the event is caught; building the tabs and choosing
        // one must together raise it once.
        auto heard = model.DataChangeEvent.Subscribe([&] { ++changes; });
        model.SetData({kMain}, c.param);
        EXPECT_EQ(Tabs(model), c.tabs);
        EXPECT_EQ(model.ViewIndex, c.selected);
        EXPECT_TRUE(model.DataReady());
        EXPECT_EQ(changes, 1);
    }
}

TEST_F(MissionTabModelViewTest, TabsSortByOrderKeepingTiesAndAClickSelectsItsTab) {
    Player(R"("active_tasks": {"1": {"id": "1"}})");
    // The same type as the main tab but with order 9, and passed in first. Only sorting can move
    // it behind the activity tab.
    MissionTabData late = kMain;
    late.Order = 9;
    late.ViewId = "late";
    MissionTabModelView model;
    model.SetData({late, kMain}, MissionItemType::MainTask);
    EXPECT_EQ(Tabs(model), (Names{"1:", "2:1", "1:late"}));
    // The selection is made on the sorted list: both main task tabs match the parameter, and the
    // one with order 1 wins over "late".
    EXPECT_EQ(model.ViewIndex, 0) << "the first main task tab";
    model.ButtonClick(model.MissionTabDataList[2]);
    EXPECT_EQ(model.ViewIndex, 2);
    EXPECT_EQ(model.Selected()->ViewId, "late");
    model.ResetViewIndex();
    // Clearing the index is enough to make the model not ready, even though its tabs are still
    // there.
    EXPECT_FALSE(model.DataReady());
    // A static check that reads the player's activity record, so resetting the model does not
    // affect it.
    EXPECT_TRUE(MissionTabModelView::CheckActivity());
}
