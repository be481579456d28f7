#pragma once
// The ranked arena's result screen and pop-ups on the engine harness against the loopback game server, over the
// junior arena screens' fixture (a test screen stands for the ranked arena screen): their templates from the
// sample content, the activity-task and trial tower commands, and the design data of three bands ("1" the open
// top band from 3000, "2" from 2000 to 2499, "3" from 1000 to 1999), the ranked arena "ra" with the prices 50,
// 100 and 200 gems, 5 fights a purchase and the season reward of band "2", its mission task "ram" of the
// missions m1 to m5 (orders 1, 5, 2, 3 and 4; m3 with a jump and 6 points of the battle pass "bp1"), and the
// trial tower's tickets, 3 a purchase for 10 and then 20 gems. The server opens the mission task when asked.

#include <gtest/gtest.h>

#include <string>

#include "battle/flow/ArenaFightCommands.h"
#include "features/arena/junior/tests/ArenaJuniorFixture.h"
#include "features/arena/ranked/ArenaRankedRegistration.h"
#include "features/arena/ranked/RankArenaMissionItemView.h"
#include "features/tasks/TaskCommands.h"
#include "features/traintower/TrainTowerCommands.h"
#include "player/UserData.h"
#include "testsupport/LanguageLoader.h"
#include "ui/framework/ScreenRegistry.h"

namespace rank_arena_test {

using arena_junior_test::Json;
using arena_junior_test::kNow;
using arena_junior_test::Names;

// A mission of the task: its order, target 10, 4 points, and the jump to the mall when asked for.
inline Json Mission(const std::string& id, int32_t order, bool jump = false, const Json& bpPoints = Json::array()) {
    Json row{{"id", id},          {"name", id},       {"points", 4},
             {"order", order},    {"action_times", 10}, {"requirement", Json::parse(R"([["us", ["s1"]]])")},
             {"bp_points", bpPoints}, {"rewards", Json::parse(R"([[0, 0, ["u", ["p-gem", 7]]]])")}};
    if (jump) row["view"] = Json::parse(R"(["View", {"other_view": "MallView", "view_data": ""}])");
    return row;
}

class RankArenaScreensFixture : public arena_junior_test::ArenaJuniorFixture {
protected:
    void SetUp() override {
        ArenaJuniorFixture::SetUp();
        if (HasFatalFailure()) return;
        RegisterArenaRanked();
        RegisterRankArenaMissionCard();
        RankArenaMissionItemView::ResetStaticFields();
        RegisterActiveTaskCommands();
        RegisterTrainTowerCommands();
        for (const char* screen : {"RankArenaResultView", "RankArenaScoreChangePopupView",
                                   "RankArenaSeasonInheritPopupView", "RankArenaBuyFightTimesPopupView",
                                   "RankArenaMissionPopupView", "RankArenaRecordsPopupView"}) {
            const std::string address(ScreenRegistry::Find(screen)->path);
            h.Content().Put(address, testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json"));
        }
        for (const char* screen : {"MallView"}) ui->AddScreenTemplate(screen);
        auto band = [this](const std::string& id, int32_t min, int32_t max) {
            data.Add("ArenaRank", Json{{"id", id},
                                       {"name", id},
                                       {"display_name", "band_" + id},
                                       {"rank_score_min", min},
                                       {"rank_score_max", max},
                                       {"rank_icon", "Arena/Sprites/Band" + id},
                                       {"rank_enum", std::stoi(id)}});
            h.Content().Put("Arena/Sprites/Band" + id, "sprite");
        };
        band("1", 3000, -1);
        band("2", 2000, 2499);
        band("3", 1000, 1999);
        Json arena = Json::parse(R"({"id": "ra", "name": "ranked", "schedule": [], "season_special_reward": [],
            "kingdom_ids": [], "op_area": [], "daily_free_fights": 3, "daily_fights_price_times": 5,
            "arena_missions": "ram", "unlock_cost": [],
            "season_reward_config": [{"rank": "2", "reward": [[0, 0, ["u", ["p-gem", 300]]]]}]})");
        arena["daily_fights_price"] = Json::array();
        for (int gems : {50, 100, 200})
            arena["daily_fights_price"].push_back(Json::array({Json::array({"c", Json::array({"p-gem", gems})})}));
        data.Add("RankingArena", arena);
        data.Add("ActiveTask", Json::parse(R"({"id": "ram", "multiple_final_rewards": [],
            "mission_list": [{"level_min": 1, "level_max": 99, "mission_list": ["m1", "m2", "m3", "m4", "m5"]}]})"));
        data.Add("ScheduledSubTask", Mission("m1", 1));
        data.Add("ScheduledSubTask", Mission("m2", 5));
        data.Add("ScheduledSubTask", Mission("m3", 2, true, Json::parse(R"([{"ref_bp": "bp1", "points": 6}])")));
        data.Add("ScheduledSubTask", Mission("m4", 3));
        data.Add("ScheduledSubTask", Mission("m5", 4));
        data.Add("TrainTowerSetting", Json::parse(R"({"id": "1", "name": "n", "elite_win_rule": 3,
            "boss_win_rule": 5, "quick_reward_price": [], "daily_fights_price_times": 3,
            "daily_fights_price": [[["c", ["p-gem", 10]]], [["c", ["p-gem", 20]]]]})"));
        data.Load();
        // The standing opens the arena's mission task for a player without it.
        server.Reply("create_active_task", Json{{"active_task", Json{{"id", "ram"}, {"mission_index", 0}}}});
        testsupport::LoadLanguage({"ui_alliance_scores=Score", "ui_result_win_opponent=Victory over",
                                   "band_1=King", "band_2=Master", "band_3=Diamond", "ui_progress=Progress ",
                                   "ui_rank_arena_buy_chances_desc=Buy {0} fights for {1} gems",
                                   "ui_train_tower_ticket_buy_chances_desc=Buy {0} tickets for {1} gems",
                                   "ui_world_boss_buy_chances_left=Left ", "ui_gve_buy_chances_left=Tickets left ",
                                   "ui_buy_success=Bought", "error_1402=No more purchases"});
    }
    void TearDown() override {
        RankArenaMissionItemView::ResetStaticFields();
        RankArenaFightEndCommand::ResetStaticFields();
        ArenaJuniorFixture::TearDown();
    }

    // The junior player with the ranked arena "ra"; more members merged over it.
    void RankedPlayer(const Json& more = Json::object()) {
        JuniorPlayer(more);
        user->RankArenaId = "ra";
    }
    // Opens a screen as its callers do and runs until it is shown.
    void OpenScreen(const std::string& name, const std::any& param) {
        ui->Manager().ShowUi(name, param);
        ASSERT_TRUE(h.RunUntil([this, name] { return OpenNow(name); }, 60)) << name;
        h.StepFrames(3, 0.0);
    }
    // The node under a pop-up on the Popup layer.
    static std::string PopupPath(const std::string& screen, const std::string& below) {
        return "UiCanvas/Popup/" + screen + "/" + below;
    }
};

}  // namespace rank_arena_test
