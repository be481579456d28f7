// The command factory over the catalogue, with the rows of every subsystem that has landed.

#include <any>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "battle/flow/BattleFlowCommands.h"
#include "features/arena/ArenaCommands.h"
#include "features/armsrace/ArmsRaceRegistration.h"
#include "features/buildings/commands/BuildingCommands.h"
#include "features/challengebattle/ChallengeBattleCommands.h"
#include "features/coop/CoopCommands.h"
#include "features/campaign/CampaignRegistration.h"
#include "features/equipment/EquipmentCommands.h"
#include "features/eventtower/EventTowerCommands.h"
#include "features/events/EventCommands.h"
#include "features/events/luckydraw/LuckyDrawCommands.h"
#include "features/shop/exchange/ExchangeShopCommands.h"
#include "features/hero_growth/HeroGrowthCommands.h"
#include "features/heroes/HeroCommands.h"
#include "features/mail/MailCommands.h"
#include "features/profile/ProfileCommands.h"
#include "features/ranking/RankingRegistration.h"
#include "features/shop/ShopCommands.h"
#include "features/shop/fund/FundCommands.h"
#include "features/shop/gemdeal/GemDealRegistration.h"
#include "features/shop/package/OneTimePackageRegistration.h"
#include "features/summon/SummonCommands.h"
#include "features/tasks/TaskCommands.h"
#include "features/traintower/TrainTowerCommands.h"
#include "features/tutorial/SaveTutorialCommand.h"
#include "features/wanted/WantedRegistration.h"
#include "features/welfare/battlepass/BattlePassCommands.h"
#include "features/welfare/loginreward/LoginRewardCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/HeartBeatCommand.h"
#include "net/NetCommands.h"
#include "player/UserData.h"
#include "ui/forcepopup/ForcePopCommands.h"

namespace {

using Json = nlohmann::ordered_json;

// The wire names the server and the stash may carry back to the client.
const std::vector<std::string> FactoryNames = {"arena_fight_end",
                                               "begin_task",
                                               "buy_gem_deal",
                                               "buy_resource",
                                               "buy_shop_item",
                                               "buy_train_tower_ticket",
                                               "cancel_task",
                                               "challenge_battle_end",
                                               "change_flag",
                                               "change_hero_lock",
                                               "change_nickname",
                                               "change_troop_lock",
                                               "charge_before",
                                               "check_fund_status",
                                               "claim_activity_mission_reward",
                                               "collect_building",
                                               "collect_kingdom_fund_reward",
                                               "collect_pass_reward",
                                               "collect_ranking_reward",
                                               "collect_wanted",
                                               "confirm_fight_begin",
                                               "create_active_task",
                                               "create_alliance",
                                               "create_battle_pass",
                                               "equipment_lock",
                                               "event_tower_fight_end",
                                               "evolve_sp_hero",
                                               "exchange_building",
                                               "exchange_item",
                                               "fight_failed",
                                               "generate_stage_resource",
                                               "get_login_reward",
                                               "heart_beat",
                                               "hero_ascension_level_up",
                                               "hero_break_through",
                                               "hero_equip",
                                               "hero_grow_star",
                                               "hero_level_up",
                                               "join_alliance",
                                               "leave_alliance",
                                               "mission_collect",
                                               "open_conditional_loot",
                                               "open_summon_loot",
                                               "push_activity_progress",
                                               "push_ad_prize",
                                               "push_alliance_task_progress",
                                               "push_arena_defence_record",
                                               "push_arms_race_state",
                                               "push_battle_pass_task_progress",
                                               "push_broadcast",
                                               "push_challenge_battle",
                                               "push_diff",
                                               "push_event_draw_record",
                                               "push_feedback",
                                               "push_force_pop",
                                               "push_fund_reward",
                                               "push_guide_task_progress",
                                               "push_join_alliance",
                                               "push_kick",
                                               "push_kingdom_boss_unlock",
                                               "push_leave_alliance",
                                               "push_mail",
                                               "push_new_battle_log",
                                               "push_one_time_package",
                                               "push_rank_hint",
                                               "push_schedule_progress",
                                               "push_wanted",
                                               "rank_arena_fight_end",
                                               "record_highest_combo",
                                               "refresh_is_pre",
                                               "revive",
                                               "revoke_account",
                                               "save_tutorial",
                                               "send_yield_mail",
                                               "set_avatar",
                                               "set_default_team_id",
                                               "set_gem_deal_hold",
                                               "set_push_notification_token",
                                               "set_special_teams",
                                               "set_team",
                                               "show_player",
                                               "skip_task",
                                               "stage_consume_item",
                                               "stage_fight",
                                               "summon",
                                               "switch_sp_hero",
                                               "titan_fight_begin",
                                               "titan_fight_end",
                                               "tournament_apply",
                                               "tournament_revive",
                                               "troop_level_up",
                                               "unlock_history_letter",
                                               "use_item",
                                               // The campaign.
                                               "collect_province_star_reward",
                                               "get_stage_mode_unlock_yield",
                                               "save_season_difficulty"};
// The names whose subsystems have landed; each issue that registers more adds them here, until all are.
const std::set<std::string> LandedNames = {
    "heart_beat",     "hero_equip",           "send_yield_mail",     "set_push_notification_token",
    "revoke_account", "push_broadcast",       "push_diff",           "push_feedback",
    "push_kick",      "push_leave_alliance",  "push_new_battle_log", "push_wanted",
    "refresh_is_pre", "unlock_history_letter", "push_fund_reward",
    "generate_stage_resource", "confirm_fight_begin", "stage_fight",
    "revive", "fight_failed", "record_highest_combo", "stage_consume_item", "challenge_battle_end",
    "arena_fight_end", "rank_arena_fight_end", "titan_fight_begin", "titan_fight_end",
    "use_item",       "change_flag",          "buy_resource",        "open_conditional_loot",
    "push_force_pop",
    "cancel_task",    "collect_building",     "exchange_building",   "skip_task",
    "begin_task",
    // The campaign.
    "collect_province_star_reward", "get_stage_mode_unlock_yield", "save_season_difficulty",
    // Hero growth and the teams.
    "hero_level_up", "hero_ascension_level_up", "set_team", "set_default_team_id", "set_special_teams",
    "troop_level_up",
    // The hero roster.
    "change_hero_lock", "change_troop_lock", "evolve_sp_hero", "switch_sp_hero",
    // Advertisements and the tournament.
    "push_ad_prize", "tournament_apply", "buy_shop_item",
    // The arenas: the tournament's revival and the defence-record push.
    "tournament_revive", "push_arena_defence_record",
    // The main tasks.
    "mission_collect",
    // The activity tasks.
    "create_active_task", "claim_activity_mission_reward", "push_activity_progress",
    // The guide tasks.
    "push_guide_task_progress",
    // Summoning.
    "summon", "open_summon_loot",
    // Scheduled events.
    "push_schedule_progress",
    // The lucky draw.
    "push_event_draw_record",
    // Store purchases.
    "charge_before",
    // The event tower and the trial tower.
    "event_tower_fight_end", "buy_train_tower_ticket",
    // The inbox.
    "push_mail",
    // The world boss.
    "push_kingdom_boss_unlock",
    // The exchange shops.
    "exchange_item",
    // The gem deals.
    "buy_gem_deal", "set_gem_deal_hold",
    // The one-time packages' push.
    "push_one_time_package",
    // The tutorial.
    "save_tutorial",
    // The challenge battle's season push.
    "push_challenge_battle",
    // The leaderboards.
    "collect_ranking_reward", "push_rank_hint",
    // The battle pass.
    "create_battle_pass", "push_battle_pass_task_progress",
    // The login reward.
    "get_login_reward",
    // The arms race.
    "push_arms_race_state",
    // The avatar and renaming.
    "set_avatar", "change_nickname",
    // The bounty orders.
    "collect_wanted",
    // The time passes.
    "collect_pass_reward",
    // The funds.
    "check_fund_status", "collect_kingdom_fund_reward"};

class CommandFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        CommandCatalogue::Clear();
        RegisterNetCommands();
        RegisterEquipmentCommands();
        RegisterMailCommands();
        RegisterShopCommands();
        RegisterHeroCommands();
        RegisterBattleFlowCommands();
        RegisterForcePopCommands();
        RegisterBuildingCommands();
        RegisterCampaign();
        RegisterHeroGrowthCommands();
        RegisterArenaCommands();
        RegisterTaskCommands();
        RegisterSummonCommands();
        RegisterEventCommands();
        RegisterEventTowerCommands();
        RegisterTrainTowerCommands();
        RegisterLuckyDrawCommands();
        RegisterCoopCommands();
        RegisterExchangeShopCommands();
        RegisterGemDealCommands();
        RegisterTutorialCommands();
        RegisterChallengeBattleCommands();
        RegisterRanking();
        RegisterBattlePassCommands();
        RegisterArmsRace();
        RegisterLoginRewardCommands();
        RegisterProfileCommands();
        RegisterWanted();
        RegisterFundCommands();
        RegisterOneTimePackageCommands();
    }
    void TearDown() override { CommandCatalogue::Clear(); }

    std::shared_ptr<UserData> user = UserData::GetUserDataFromJson(R"({"id": "p", "update_time": 500})");
};

}  // namespace

TEST_F(CommandFactoryTest, EveryLandedNameIsRegisteredAndEveryStashedRowRebuilds) {
    EXPECT_EQ(FactoryNames.size(), 96u);
    EXPECT_EQ(std::set<std::string>(FactoryNames.begin(), FactoryNames.end()).size(), FactoryNames.size());
    for (const std::string& name : FactoryNames) {
        const CommandRow* row = CommandCatalogue::Find(name);
        if (LandedNames.contains(name)) {
            EXPECT_TRUE(row && row->Build) << name << " has landed but has no builder";
        }
    }
    EXPECT_TRUE(CommandCatalogue::Check(0, user).empty());
}

TEST_F(CommandFactoryTest, RowsBuildAtTheirTimeFromTheParameters) {
    auto wear = AbstractUserCommand::GetCommandFromStringFunc(
        user, "hero_equip", Json::parse(R"({"time": 7, "player_id": "p", "equipment_ids": ["e1"], "hero_id": "h"})"));
    ASSERT_TRUE(wear);
    EXPECT_EQ(wear->Time, 7);
    EXPECT_EQ(*wear->Name(), "hero_equip");
    EXPECT_EQ(wear->RequestData()[1]["equipment_ids"], Json::parse(R"(["e1"])"));
    EXPECT_EQ(wear->RequestData()[1]["hero_id"], "h");

    for (const char* parameters : {R"({"time": 3})", R"({})", R"({"x": [1]})"}) {
        auto beat = AbstractUserCommand::GetCommandFromStringFunc(user, "heart_beat", Json::parse(parameters));
        ASSERT_TRUE(std::dynamic_pointer_cast<HeartBeatCommand>(beat)) << parameters;
        EXPECT_EQ(beat->Time, 500) << "at the player's clock";
    }

    auto revoke = AbstractUserCommand::GetCommandFromStringFunc(user, "revoke_account", Json::parse(R"({"time": 9})"));
    ASSERT_TRUE(revoke);
    EXPECT_EQ(revoke->Time, 9);
    EXPECT_EQ(revoke->RequestData()[1].dump(),
              R"({"time":9,"player_id":"p","apple_id_token":null,"apple_id":null,"auth_code":null})");
}

TEST_F(CommandFactoryTest, CallerDataRowsAndUnknownNames) {
    // The store's transaction id request takes the product id as the caller's text.
    EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "charge_before", Json::object()));
    const std::any product = std::string("sku");
    EXPECT_TRUE(AbstractUserCommand::GetCommandFromStringFunc(user, "charge_before", Json::object(), &product));
    const std::any number = 1;
    EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "charge_before", Json::object(), &number));

    struct Case {
        const char* name;
        Json parameters;
        const char* message;
    };
    for (const Case& c :
         {Case{"Heart_beat", Json::parse(R"({"time":1})"),
               R"(AbstractUserCommand.GetCommandFromStringFunc,command名称:Heart_beat,{"time":1})"},
          Case{"nothing", Json(), "AbstractUserCommand.GetCommandFromStringFunc,command名称:nothing,"}}) {
        try {
            AbstractUserCommand::GetCommandFromStringFunc(user, c.name, c.parameters);
            ADD_FAILURE() << c.name << " built a command";
        } catch (const InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}
