// The routing tables as the start-up fills them: every area's registration adds exactly its rows, no name is
// registered twice, and with every area registered the tables hold the design's 212 success rows (211 wire
// names and the empty one) and 52 failure rows, 35 of them with a reaction of their own and 17 silent.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <string>
#include <vector>

#include "ui/respond/AllianceChatRoutes.h"
#include "ui/respond/BattleRespondReactions.h"
#include "ui/respond/EventRespondReactions.h"
#include "ui/respond/HeroEquipmentRoutes.h"
#include "ui/respond/MailTaskRoutes.h"
#include "ui/respond/PassRespondReactions.h"
#include "ui/respond/PurchaseRespondReactions.h"
#include "ui/respond/RankingProfileRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/WarCoopBossRoutes.h"

namespace respond_tables_test {

namespace {

using Names = std::vector<std::string>;

// One area's rows: the success names, the failure names with a reaction of their own and the silent ones.
struct Area {
    // Names the area in failure messages through SCOPED_TRACE, and in the printed list when the
    // area has no registration.
    const char* what;
    void (*registration)();  // null while the area's rows are not on this branch
    // The sizes of these three lists are the row counts the area's registration must produce, so a
    // route added to a registration needs its name here and the totals in both tests raised with
    // it.
    Names successes;
    Names ownFailures;
    // These rows have to exist although their Reaction is empty: the row is what tells a known
    // failure from one without a row, and the lookup below asserts both facts.
    Names silentFailures;
};

// A name may stand among an area's successes and among its failures, as "stage_fight" does,
// because the two kinds live in separate tables. Within one table a name may occur once over the
// whole list, not just once per area. The order of the areas is also the order in which they are
// registered.
const std::vector<Area>& Areas() {
    // Built at the first call and kept for the rest of the process, so the reference handed out
    // stays valid and both tests read the same lists.
    static const std::vector<Area> areas = {
        {"battles and stages",
         &RegisterBattleRespondRoutes,
         {"stage_fight", "fight_failed", "arena_fight_end", "rank_arena_fight_end", "tournament_fight_end",
          "titan_fight_end", "gve_fight_end", "alliance_war_battle_log", "challenge_battle_end",
          "train_tower_fight_end", "event_tower_fight_end", "kingdom_boss_fight_end", "kingdom_boss_fight_begin",
          "raid", "get_stage_mode_unlock_yield", "collect_province_star_reward", "unlock_history_letter"},
         {"stage_fight", "arena_fight_end", "rank_arena_fight_end", "titan_fight_end", "challenge_battle_end",
          "train_tower_fight_end", "kingdom_boss_fight_end"},
         {"confirm_fight_begin"}},
        {"purchases, offers and shops",
         &RegisterPurchaseRespondRoutes,
         {"google_charge", "claim_free_sku", "check_package_status", "check_show_otp", "push_one_time_package",
          "otp_popup_mark", "otp_sell_out", "otp_expire", "buy_otp_item", "check_show_choice_package",
          "check_choice_package_status", "claim_choice_package_rewards", "check_cycle_package", "check_fund_status",
          "collect_fund", "get_fund_purchase_count", "collect_kingdom_fund_reward", "buy_gem_deal", "buy_shop_item",
          "exchange_item", "refresh_exchange_shop", "claim_accrue_reward", "push_ad_prize"},
         {"google_charge", "claim_free_sku", "check_package_status", "check_choice_package_status",
          "claim_choice_package_rewards", "check_cycle_package", "check_fund_status", "collect_fund", "buy_gem_deal",
          "exchange_item", "refresh_exchange_shop"},
         {"check_show_otp", "check_otp_popup"}},
        {"battle pass, passes, welfare and daily rewards",
         &RegisterPassRespondRoutes,
         {"buy_battle_pass_level", "claim_battle_pass_reward", "claim_battle_pass_task_reward",
          "refresh_battle_pass_task", "push_battle_pass_task_progress", "collect_pass_reward", "pass_change",
          "check_pass_hint", "create_toad_package", "refresh_toad_package", "clear_toad_package",
          "claim_toad_rewards", "claim_daily_bonus_reward", "refresh_daily_bonus", "get_login_reward",
          "claim_online_reward", "show_online_treasure"},
         {"claim_toad_rewards"},
         {"create_battle_pass", "check_pass_hint", "create_toad_package", "refresh_toad_package",
          "clear_toad_package", "create_daily_bonus"}},
        {"alliance and chat",
         &RegisterAllianceChatRoutes,
         {"create_alliance", "join_alliance", "push_join_alliance", "leave_alliance", "push_alliance",
          "show_alliance", "search_alliances", "show_player", "set_alliance", "appoint_member", "manage_application",
          "release_invitation_card", "push_titan", "get_alliance_mission_info", "claim_alliance_daily_task",
          "claim_alliance_super_task", "refresh_alliance_task", "claim_alliance_mission_box",
          "get_alliance_mission_rank_list", "read_chat", "push_chat", "send_chat", "change_channel",
          "change_chat_room", "change_block_player"},
         {"create_alliance", "join_alliance", "show_alliance", "search_alliances", "set_alliance",
          "manage_application", "release_invitation_card", "send_chat"},
         {}},
        {"alliance war, co-op stages and world boss",
         &RegisterWarCoopBossRoutes,
         {"get_alliance_war_info", "get_alliance_war_battle_field", "alliance_war_leader_apply",
          "alliance_war_player_apply", "alliance_war_lock_player", "alliance_war_auto_refresh",
          "alliance_war_player_auto_refresh", "push_teams", "push_alliance_war_player",
          "push_alliance_war_match_result", "push_force_pop", "claim_alliance_war_final_reward",
          "claim_alliance_war_super_treasure_reward", "get_super_alliance_info", "get_gve_stages", "set_gve_map",
          "gve_stage_lock", "push_gve_stage", "gve_stage_revive_auto", "gve_time_alliance_auto",
          "buy_gve_fight_times", "resurrect_gve_hero", "get_gve_stage_record", "get_province_reward",
          "get_integral_reward", "get_gve_victory_reward", "world_boss_state_check",
          "world_boss_challenge_times_reset", "kingdom_boss_buy_challenge_times", "kingdom_boss_task_reward",
          "kingdom_boss_total_damage_reward"},
         {},
         {}},
        {"events and casual modes",
         &RegisterEventRespondRoutes,
         {"create_schedule", "claim_schedule_mission_reward", "claim_schedule_active_reward",
          "claim_schedule_final_reward", "clear_schedule_final_rewards", "refresh_schedule_progress",
          "unregister_schedule_task", "draw", "show_event_draw", "push_event_draw_record", "refresh_event_draw",
          "", "refresh_lucky_bag", "open_lucky_bag", "claim_lucky_bag", "create_hopscotch", "throw_dice",
          "throw_multi_dice", "collect_hopscotch", "buy_active_item", "refresh_arms_race", "claim_arms_race_rewards",
          "get_arms_race_ranking_info", "push_arms_race_state", "get_question_info", "answer_question",
          "claim_question_box", "collect_wanted", "skip_wanted", "collect_train_tower_reward",
          "reset_train_twoer_ticket", "claim_event_tower", "challenge_event_finish", "quest_complete",
          "get_daily_quest_set_info", "push_diff", "choose_sp_season"},
         {"refresh_lucky_bag"},
         {"create_schedule", "clear_schedule_final_rewards", "refresh_schedule_progress", "unregister_schedule_task",
          "claim_question_box"}},
        {"heroes, equipment, summoning, the bag and buildings",
         &RegisterHeroEquipmentRoutes,
         {"hero_level_up", "hero_ascension_level_up", "hero_break_through", "hero_grow_star", "hero_decompose",
          "activate_hero", "claim_handbook_mission", "evolve_sp_hero", "switch_sp_hero", "troop_level_up",
          "set_special_teams", "hero_equip", "equipment_enhance", "equipment_evolve", "equipment_lock",
          "equipment_refresh_enchants", "equipment_unlock_enchants", "equipment_destroy", "exchange_equipment_up",
          "summon", "open_summon_loot", "use_item", "open_conditional_loot", "collect_building",
          "building_work_complete"},
         {"summon", "open_summon_loot"},
         {"create_exchange_equipment_up"}},
        {"mail and tasks",
         &RegisterMailTaskRoutes,
         {"get_mail", "read_mail", "delete_mail", "push_mail", "send_yield_mail", "claim_mail", "claim_popup_mail",
          "mission_collect", "push_activity_progress", "claim_activity_mission_reward",
          "claim_activity_active_reward", "refresh_guide_task", "push_guide_task_progress",
          "claim_guide_mission_reward", "claim_guide_chapter_reward"},
         {"push_new_battle_log"},
         {"create_active_task", "change_hint"}},
        {"rankings, arena lookups, profile and pushes",
         &RegisterRankingProfileRoutes,
         {"get_rank_list", "get_ranking_info", "get_rank_reward_list", "show_complete_rank", "collect_ranking_reward",
          "push_rank_hint", "get_arena_target_info", "rank_arena_search", "tournament_search", "tournament_apply",
          "clear_arena_record", "change_nickname", "bind_fb_id", "bind_gpgs_email", "switch_register_or_login",
          "get_recent_records", "claim_gift_code", "check_af", "push_broadcast", "push_feedback", "push_kick",
          "push_maintenance"},
         {"get_arena_target_info", "change_nickname", "bind_fb_id", "bind_gpgs_email", "claim_gift_code"},
         {}},
    };
    return areas;
}

// The tables are static and outlive a test, so this fixture brackets each test with a clear. The
// counts can then be compared with absolute totals.
class RespondTablesTest : public ::testing::Test {
protected:
    // Without an empty start, rows left by an earlier test would make a registration throw on a
    // duplicate name and would shift the totals.
    void SetUp() override { RespondRoutes::Clear(); }
    // Leaves no rows behind for a later test of the same process that registers names of its own.
    void TearDown() override { RespondRoutes::Clear(); }
};

}  // namespace

// Checks the lists against themselves and calls no registration. A slip in the lists therefore
// shows up here, apart from a registration that disagrees with them.
TEST_F(RespondTablesTest, TheDesignListsAddUpToTheTwoTablesWithEveryNameOncePerTable) {
    size_t successes = 0, own = 0, silent = 0;
    std::vector<std::string> successNames, failureNames;
    for (const Area& area : Areas()) {
        successes += area.successes.size();
        own += area.ownFailures.size();
        silent += area.silentFailures.size();
        // The names are copied because they get sorted below, while the shared lists have to keep
        // their order.
        successNames.insert(successNames.end(), area.successes.begin(), area.successes.end());
        // Own and silent failures go into one list since they share the failure table: a name
        // entered as both would be found as a repeat.
        failureNames.insert(failureNames.end(), area.ownFailures.begin(), area.ownFailures.end());
        failureNames.insert(failureNames.end(), area.silentFailures.begin(), area.silentFailures.end());
    }
    // In the order of the areas: 17 + 23 + 17 + 25 + 31 + 37 + 25 + 15 + 22 = 212.
    EXPECT_EQ(successes, 212u);
    EXPECT_EQ(own + silent, 53u);
    // 7 + 11 + 1 + 8 + 0 + 1 + 2 + 1 + 5 = 36; the two zeros-or-small areas aside, a new failure
    // reaction changes this sum, the one above and the grand total below.
    EXPECT_EQ(own, 36u);
    // 1 + 2 + 6 + 0 + 0 + 5 + 1 + 2 + 0 = 17, which with the 36 gives the 53 failure rows.
    EXPECT_EQ(silent, 17u);
    EXPECT_EQ(successes + own + silent, 265u);
    // The two lists are searched separately, as a name with one row in each table is allowed.
    for (std::vector<std::string>* names : {&successNames, &failureNames}) {
        // Sorting puts equal names side by side, so looking at neighbours is enough to find a
        // repeat across areas.
        std::sort(names->begin(), names->end());
        // The message reads the found position, which is valid because googletest evaluates it
        // just when the expectation has failed, that is, when a repeat was found.
        EXPECT_EQ(std::adjacent_find(names->begin(), names->end()), names->end())
            << "twice: " << *std::adjacent_find(names->begin(), names->end());
    }
    // The uniqueness check would also pass with no empty name at all; this one demands that it is
    // there. It stands among the events and casual modes.
    EXPECT_EQ(std::count(successNames.begin(), successNames.end(), std::string()), 1) << "the empty name";
}

// Registers the areas one after another into the same tables without clearing in between, so a
// name claimed by two areas collides here as it would at start-up.
TEST_F(RespondTablesTest, EachRegistrationAddsExactlyItsAreasRowsAndTogetherTheyFillTheTables) {
    size_t successes = 0, failures = 0;
    std::vector<std::string> missing;
    for (const Area& area : Areas()) {
        SCOPED_TRACE(area.what);
        // An area without a registration is set aside instead of failing, and its rows are left
        // out of the totals compared after the loop.
        if (!area.registration) {
            missing.push_back(area.what);
            continue;
        }
        // Rows of earlier areas stay in the tables, so the growth is compared and not the size:
        // the second area takes the success count from 17 to 40, a growth of 23.
        const size_t successesBefore = RespondRoutes::SuccessCount();
        const size_t failuresBefore = RespondRoutes::FailureCount();
        // AddSuccess and AddFailure throw on a name already present. The assertion ends the test
        // there, since a half-registered area would make the following counts meaningless.
        ASSERT_NO_THROW(area.registration()) << "a name registered twice";
        // The count and the lookups below need each other: the count alone would miss a misspelt
        // name, the lookups alone would miss a surplus row. With both, and no name listed twice,
        // the rows are exactly the listed ones.
        EXPECT_EQ(RespondRoutes::SuccessCount() - successesBefore, area.successes.size());
        EXPECT_EQ(RespondRoutes::FailureCount() - failuresBefore, area.ownFailures.size() + area.silentFailures.size());
        for (const std::string& name : area.successes) {
            const SuccessRoute* row = RespondRoutes::FindSuccess(name);
            // Asserted and not merely expected, because the next line dereferences the row.
            ASSERT_TRUE(row) << name;
            // One of the two kinds is enough. A row with both sides empty would satisfy count and
            // lookup and still do nothing when its command succeeds.
            EXPECT_TRUE(row->LocalCheck.Reacts() || row->Response.Reacts()) << name << " reacts to a kind";
        }
        for (const std::string& name : area.ownFailures) {
            const FailureRoute* row = RespondRoutes::FindFailure(name);
            ASSERT_TRUE(row) << name;
            EXPECT_TRUE(row->Reaction) << name << " has its own reaction";
        }
        for (const std::string& name : area.silentFailures) {
            const FailureRoute* row = RespondRoutes::FindFailure(name);
            ASSERT_TRUE(row) << name;
            // An entry moved between the own and the silent list keeps the failure count
            // unchanged, so this check and its counterpart above are what notices it.
            EXPECT_FALSE(row->Reaction) << name << " is silent";
        }
        successes += area.successes.size();
        failures += area.ownFailures.size() + area.silentFailures.size();
    }
    // Compared with the sums of the areas registered in this run, which also holds while some
    // areas are set aside.
    EXPECT_EQ(RespondRoutes::SuccessCount(), successes);
    EXPECT_EQ(RespondRoutes::FailureCount(), failures);
    // The fixed totals apply once no area was set aside; before that they would fail for rows
    // nobody has registered.
    if (missing.empty()) {
        EXPECT_EQ(RespondRoutes::SuccessCount(), 212u);
        EXPECT_EQ(RespondRoutes::FailureCount(), 53u);
    } else {
        std::string list;
        // The separator goes in front of each entry but the first, so two areas read "a; b" with
        // nothing trailing.
        for (const std::string& what : missing) list += (list.empty() ? "" : "; ") + what;
        // The gap goes into the test's report as a property and to the console below, while the
        // test itself still passes.
        RecordProperty("areas without rows", list);
        std::cout << "[ rows not yet registered ] " << list << "\n";
    }
}

}  // namespace respond_tables_test
