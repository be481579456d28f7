#pragma once
// What the world boss screen tests share: the titan screens fixture (the real command pipeline against the
// loopback game server, the ranking and log widgets registered), the world boss design rows, a player with
// challenges, gems and a titan team, the current window placed around now, the standings the server answers
// with, and recording screens for the screens opened by name.

#include <memory>
#include <string>
#include <utility>

#include "features/coop/titan/tests/TitanScreensFixture.h"
#include "features/coop/worldboss/WorldBossChallengeTimesResetCommand.h"
#include "features/coop/worldboss/WorldBossCommands.h"
#include "features/coop/worldboss/WorldBossFightBeginCommand.h"
#include "features/coop/worldboss/WorldBossRegistration.h"
#include "features/coop/worldboss/WorldBossStateCheckCommand.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/StageRows.h"

namespace alliance_screens_test {

inline Json GemPrice(int gems) { return Json::array({Json::array({"c", Json::array({"p-gem", gems})})}); }
inline Json GemReward(int gems) {
    return Json::array({Json::array({0, 0, Json::array({"u", Json::array({"p-gem", gems})})})});
}

class WorldBossScreensFixture : public TitanScreensFixture {
protected:
    void SetUp() override {
        TitanScreensFixture::SetUp();
        ResetWorldBoss();
        RegisterWorldBossViews();
        // A frame may cover a whole jump of the clock, so timed waits end with it.
        h.Engine().SetMaximumDeltaTime(1e6);
        // Grants of 2 challenges every 3600 s, two prices (10 and 20 gems), at most 2 purchases, settling 60 s.
        data.Add("WorldBoss", Json{{"id", "0"},
                                   {"name", "boss"},
                                   {"player_cost", Json::array({Json::array({"b", Json::array({"p-level", 5, -1})})})},
                                   {"get_time", {{"2", 3600}}},
                                   {"get_cost", Json::array({GemPrice(10), GemPrice(20)})},
                                   {"get_max", 2},
                                   {"battle_time", 60},
                                   {"view_ranking_list", 50}});
        // "ws1": thresholds 100, 500 and 1000; "ws_ladder": six thresholds 100..600. Both fought on "wb_stage",
        // whose fight costs one challenge and whose boss "wb_boss" (green) leads its battle view.
        Json rewards = {{"100", GemReward(1)}, {"500", GemReward(5)}, {"1000", GemReward(10)}};
        data.Add("WorldBossStage",
                 Json{{"id", "ws1"},
                      {"name", "s"},
                      {"boss_stage", "wb_stage"},
                      {"damage_rewards", rewards},
                      {"ranking_rewards",
                       Json::array({Json{{"ranking_begin", 1}, {"ranking_end", 3}, {"rewards", GemReward(50)}},
                                    Json{{"ranking_begin", 4}, {"ranking_end", 10}, {"rewards", GemReward(20)}}})}});
        Json ladder = Json::object();
        for (int t = 100; t <= 600; t += 100) ladder[std::to_string(t)] = GemReward(1);
        data.Add("WorldBossStage",
                 Json{{"id", "ws_ladder"}, {"name", "s"}, {"boss_stage", "wb_stage"}, {"damage_rewards", ladder}});
        // Rows with a missing link: no stage, no battle view, no monster.
        data.Add("WorldBossStage", Json{{"id", "ws_nostage"}, {"name", "s"}, {"boss_stage", "absent"}});
        data.Add("WorldBossStage", Json{{"id", "ws_noview"}, {"name", "s"}, {"boss_stage", "wb_noview"}});
        data.Add("WorldBossStage", Json{{"id", "ws_nomonster"}, {"name", "s"}, {"boss_stage", "wb_nomonster"}});
        Json stage = testsupport::StageRow("wb_stage", "wb_view");
        stage["modes_data"] = Json::array({"m_wb"});
        stage["fight_cost"] = Json::array({Json::parse(R"([["c", ["p-world_boss_energy", 1]]])")});
        data.Add("Stage", stage);
        data.Add("Stage", testsupport::StageRow("wb_noview", "absent_view"));
        data.Add("Stage", testsupport::StageRow("wb_nomonster", "wb_view_nobody"));
        for (const auto& [id, boss] : {std::pair{"wb_view", "wb_boss"}, std::pair{"wb_view_nobody", "nobody"}}) {
            Json view = testsupport::BattleViewRow(id, 1, Json::array(), Json::array(),
                                                   {{"formation", "f"}, {"enemy_id", {boss}}, {"weight", 1}});
            view["boss_id"] = Json::array({boss});
            data.Add("BattleView", view);
        }
        Json monster = testsupport::MonsterRow("wb_boss", ElementEnum::Green, 5);
        monster["attributes"] = "attr_titan";
        monster["display_name"] = "boss_name";
        monster["active_skill"] = "skill_wb";
        data.Add("Monster", monster);
        data.Add("StageModesData", Json::parse(R"({"id": "m_wb", "name": "m_wb", "mode_name": "titan",
            "enemy_lv_range": [1, 1], "boss_lv_range": [70, 80], "enemy_skill_lv": 3, "boss_skill_lv": 4,
            "monster_buff": [], "elite_monster_buff": [], "boss_buff": [], "ab_group": {}, "stars_config": []})"));
        testsupport::LoadLanguage(
            {"boss_name=Frost Wyrm\nui_world_boss_start_cd=Starts in\nui_world_boss_end_cd=Ends in\n"
             "ui_world_boss_refresh_cd=Next boss in\nui_world_boss_preview=Coming soon\n"
             "ui_world_boss_close_soon=Closing soon\nui_world_boss_chances_info=+{0} challenges\n"
             "ui_world_boss_buy_chances=Purchase {0} for {1} gems\ncommon_dialogue_title=Notice\nui_buy=Buy\n"
             "ui_cancel=Cancel\ntitan_log_info={0} hit {1}\ntitan_log_time={0} ago\n"
             "world_boss_dmg_rewards_requirement=Deal {0}\nworld_boss_rule_text=The rules\n"
             "ui_world_boss_popup_info={0} has come\nui_insufficient_gems=No gems\n"
             "ui_world_boss_closed=The boss has gone\nui_world_boss_cannot_fight=Not in the fight\n"
             "ui_world_boss_no_chance=No challenges\nui_world_boss_buy_chances_none=No purchases left\n"
             "ui_world_boss_buy_chances_success=Challenges bought"});
        for (const char* screen :
             {"EditTeamPage", "PveListView", "WorldBossRankingRewardInfoView", "WorldBossSelfRewardsView",
              "BuyChanceCommonDialogue", "CommonDialogue", "TopAttackersPopupView", "BattleUiPage"})
            ui->AddScreenTemplate(screen);
    }
    void TearDown() override {
        ResetWorldBoss();
        TitanScreensFixture::TearDown();
    }
    static void ResetWorldBoss() {
        WorldBossFightEndCommand::ResetStaticFields();
        WorldBossFightBeginCommand::ResetStaticFields();
        WorldBossChallengeTimesResetCommand::ResetStaticFields();
        WorldBossStateCheckCommand::ResetStaticFields();
    }

    // The player with challenges and gems, the titan team "t_titan", the boss unlocked, and the current window
    // with its bounds given as seconds from now.
    void Player(int32_t energy, int32_t gems, int64_t viewStart, int64_t fightStart, int64_t fightEnd,
                int64_t viewEnd) {
        Start({{"world_boss_energy", energy},
               {"level", 10},
               {"channel_gem", {{"free", gems}}},
               {"default_team_id", "t_default"},
               {"team_types", {{"1", "t_titan"}}}});
        SetWindow(viewStart, fightStart, fightEnd, viewEnd);
    }
    void SetWindow(int64_t viewStart, int64_t fightStart, int64_t fightEnd, int64_t viewEnd) {
        const int64_t now = Now();
        user->InitWorldBossData(Json{{"kingdom_boss_unlock", true},
                                     {"boss_stage_id", "ws1"},
                                     {"kingdom_boss_events", Json::array({Json{{"view_start_time", now + viewStart},
                                                                               {"view_end_time", now + viewEnd},
                                                                               {"fight_start_time", now + fightStart},
                                                                               {"fight_end_time", now + fightEnd}}})}});
    }
    // The standings the server answers "kingdom_boss_challenge_info" with.
    static Json Standings(const std::string& bossStage = "ws1", int64_t total = 700, int32_t buyTimes = 0) {
        return Json{{"boss_stage_id", bossStage},
                    {"player_total_damage", total},
                    {"boss_total_damage", 987654},
                    {"max_damage", 4000},
                    {"rank_index", 3},
                    {"buy_times", buyTimes},
                    {"claimed_task_ids", Json::array()},
                    {"record_list", Json::array({Json{{"id", "a"}, {"nick", "Ann"}, {"damage", 10}, {"time", 100}},
                                                 Json{{"id", "b"}, {"nick", "Bob"}, {"damage", 20}, {"time", 300}},
                                                 Json{{"id", "c"}, {"nick", "Cid"}, {"damage", 30}, {"time", 200}}})}};
    }
    // One frame over the seconds (the clock moves with it), then the player-state tick at the new second.
    void AdvanceTicked(int64_t seconds) {
        h.Step(static_cast<double>(seconds));
        UserDataUpdateManager::Tick();
        h.StepFrames(3);
    }
    // The recording screen's parameter as the UI manager handed it on, cast to the record type.
    template <class T>
    const T* ParamOf(const std::string& screen) {
        testsupport::TestScreen* s = ui->Screen(screen);
        if (!s) return nullptr;
        if (const auto* p = std::any_cast<std::shared_ptr<UiViewParam>>(&s->LastParam))
            return dynamic_cast<const T*>(p->get());
        if (const auto* p = std::any_cast<std::shared_ptr<T>>(&s->LastParam)) return p->get();
        return nullptr;
    }
};

}  // namespace alliance_screens_test
