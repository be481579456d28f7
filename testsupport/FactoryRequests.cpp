/*
 * Holds a fixed table of sample requests, one row per command name, with the caller data that some
 * rows need. FactoryRequests builds the table on first use and takes the addresses of the values
 * behind MembershipPair and Product, so those values must outlive it. Everything is constant after
 * that, and callers share the same rows.
 */
#include "testsupport/FactoryRequests.h"

#include <cstdint>
#include <string>
#include <utility>

namespace testsupport {

// Used by the create_alliance, join_alliance, leave_alliance and show_player rows. It returns a
// reference because the rows store the address of this one object; a value returned by copy would
// leave them nothing lasting to point to.
const std::any& MembershipPair() {
    // std::any gives its content back only for the exact type stored, so the pair's types are
    // spelled out. Deduced from the bare literals, the first would be a const char* and a cast to
    // the pair with std::string would fail.
    static const std::any pair = std::pair<std::string, int32_t>("alliance", 1);
    return pair;
}

// Used by the charge_before row alone, which has no parameters of its own and gets the product
// through the caller data instead.
const std::any& Product() {
    // Wrapped in std::string for the same exact-type rule: a bare literal would be stored as a
    // const char*, and a cast to std::string would not find it.
    static const std::any product = std::string("sku");
    return product;
}

// The table is a local static, so it is built once, on the first call, and the calls to
// MembershipPair and Product inside it make their values right then. Globals in separate source
// files would have no such guaranteed order. The returned reference stays valid until the program
// ends.
const std::vector<FactoryRequest>& FactoryRequests() {
    // Rows are sorted by name, which makes a duplicate or a gap easy to spot. Each push_ row
    // builds at the player's clock, as do charge_before, heart_beat, hero_break_through and
    // unlock_history_letter; the other rows use the request's time. A row that leaves out the last
    // member gets null caller data. The parameters are JSON text, so the line breaks inside the
    // longer ones are plain white space. Whether a value is quoted differs by row: task_type is
    // the text "1" in begin_task but the number 0 in buy_resource.
    static const std::vector<FactoryRequest> requests = {
        {"arena_fight_end", false, R"({"log": {"StageId": "s1"}, "arena_type": "1"})"},
        {"begin_task", false, R"({"building_id": "b1", "select_id": "r1", "task_type": "1"})"},
        {"buy_gem_deal", false, R"({"gem_deal_set_id": "set", "gem_deal_id": "deal"})"},
        {"buy_resource", false, R"({"resource": "food", "num": 2, "task_type": 0})"},
        {"buy_shop_item", false, R"({"shop_item_id": "s", "num": 2})"},
        {"buy_train_tower_ticket", false, R"({})"},
        {"cancel_task", false, R"({"building_id": "b1"})"},
        {"challenge_battle_end", false, R"({"log": {"StageId": "s1"}})"},
        {"change_flag", false, R"({"ids": ["h1"], "flag": "1", "type": "0"})"},
        {"change_hero_lock", false, R"({"hero_id": "h1"})"},
        {"change_nickname", false, R"({"nickname": "Ann", "name_existing": true})"},
        {"change_troop_lock", false, R"({"troop_id": "t1"})"},
        {"charge_before", true, R"({})", &Product()},
        {"check_fund_status", false, R"({"id": "f1"})"},
        {"claim_activity_mission_reward", false, R"({"id": "t1", "mission_id": "m1"})"},
        {"collect_building", false, R"({"building_id": "b1"})"},
        {"collect_kingdom_fund_reward", false, R"({"id": "f1", "fund_index": 2})"},
        {"collect_pass_reward", false, R"({"pass_id": "p1"})"},
        {"collect_ranking_reward", false, R"({"rank_type": 1, "leader_board_id": "l1", "reward_index": "0"})"},
        {"collect_wanted", false, R"({"wanted_id": 2})"},
        {"confirm_fight_begin", false, R"({"fight_type": 1, "response_data": {"seed": 9}})"},
        {"create_active_task", false, R"({"id": "t1"})"},
        {"create_alliance", false,
         R"({"alliance_name": "North", "description": "d", "flag": "1", "icon": "2", "join_type": "0",
         "required_trophies": 40, "language": "en", "statement": "s"})",
         &MembershipPair()},
        {"create_battle_pass", false, R"({"battle_pass_id": "bp1"})"},
        {"equipment_lock", false, R"({"equipment_id": "e1", "lock": true})"},
        {"event_tower_fight_end", false, R"({"log": {"StageId": "s1"}})"},
        {"evolve_sp_hero", false, R"({"hero_id": "h1"})"},
        {"exchange_building", false, R"({"building_id1": "1", "building_id2": "2"})"},
        {"exchange_item", false, R"({"shop_id": "s1", "item_id": "i1", "index": 1, "num": 2})"},
        {"fight_failed", false, R"({"log": {"StageId": "s1"}})"},
        {"generate_stage_resource", false, R"({"stage_id": "s1", "team_id": "1", "stage_mode": "normal"})"},
        {"get_login_reward", false, R"({"index": 1})"},
        {"heart_beat", true, R"({})"},
        {"hero_ascension_level_up", false, R"({"target_id": "h1"})"},
        {"hero_break_through", true, R"({"hero_id": "h1"})"},
        {"hero_equip", false, R"({"equipment_ids": ["e1"], "hero_id": "h1"})"},
        {"hero_grow_star", false, R"({"hero_id": "h1", "next_star": 2})"},
        {"hero_level_up", false, R"({"target_id": "h1", "consume_hero_ids": ["h2"]})"},
        {"join_alliance", false, R"({"alliance_id": "a1", "apply_content": "hello"})", &MembershipPair()},
        {"leave_alliance", false, R"({})", &MembershipPair()},
        {"mission_collect", false, R"({"mission_id": "m1"})"},
        {"open_conditional_loot", false, R"({"item_id": "i1", "item_num": 1})"},
        {"open_summon_loot", false, R"({"summon_id": "box"})"},
        {"push_activity_progress", true, R"({})"},
        {"push_ad_prize", true, R"({})"},
        {"push_alliance_task_progress", true, R"({})"},
        {"push_arena_defence_record", true, R"({})"},
        {"push_arms_race_state", true, R"({})"},
        {"push_battle_pass_task_progress", true, R"({})"},
        {"push_broadcast", true, R"({})"},
        {"push_challenge_battle", true, R"({})"},
        {"push_diff", true, R"({})"},
        {"push_event_draw_record", true, R"({})"},
        {"push_feedback", true, R"({})"},
        {"push_force_pop", true, R"({})"},
        {"push_fund_reward", true, R"({})"},
        {"push_guide_task_progress", true, R"({})"},
        {"push_join_alliance", true, R"({"alliance_id": "a1", "alliance_name": "North"})"},
        {"push_kick", true, R"({})"},
        {"push_kingdom_boss_unlock", true, R"({})"},
        {"push_leave_alliance", true, R"({})"},
        {"push_mail", true, R"({})"},
        {"push_new_battle_log", true, R"({})"},
        {"push_one_time_package", true, R"({})"},
        {"push_rank_hint", true, R"({})"},
        {"push_schedule_progress", true, R"({"schedule_id": "s1", "tasks": {}})"},
        {"push_wanted", true, R"({})"},
        {"rank_arena_fight_end", false, R"({"log": {"StageId": "s1"}})"},
        {"record_highest_combo", false, R"({"highest_num": 5})"},
        {"refresh_is_pre", false, R"({})"},
        {"revive", false, R"({})"},
        {"revoke_account", false, R"({})"},
        {"save_tutorial", false, R"({"tutorial_id": "t1", "tutorial_state": 1})"},
        {"send_yield_mail", false, R"({"base_ids": ["m1"]})"},
        {"set_avatar", false, R"({"avatar": "a1"})"},
        {"set_default_team_id", false, R"({"team_id": "1"})"},
        {"set_gem_deal_hold", false, R"({"gem_deal_ids": {"set": "deal"}})"},
        {"set_push_notification_token", false, R"({"token": "tk", "device_id": "dev"})"},
        {"set_special_teams", false,
         R"({"teams": {}, "special_team_type": 0, "challenge_event_id": "c1", "challenge_mode_index": 0,
         "manual_edit": false})"},
        {"set_team", false, R"({"teams": {}})"},
        {"show_player", false, R"({"show_player_id": "q1"})", &MembershipPair()},
        {"skip_task", false, R"({"building_id": "b1"})"},
        {"stage_consume_item", false, R"({"item_id": "i1", "in_battle_team": {}})"},
        {"stage_fight", false,
         R"({"log": {"FightType": 1, "StageId": "s1"}, "yield_result": "", "province_yield": "", "heroes": {},
         "troops": {}, "equipments": {}, "stage_id": "s1", "modes_index": 0})"},
        {"summon", false, R"({"summon_id": "s1", "times_index": 1, "cost_index": 0})"},
        {"switch_sp_hero", false, R"({"hero_id": "h1"})"},
        {"titan_fight_begin", false, R"({"stage_id": "s1", "modes_data_id": "m1", "team_id": "1"})"},
        {"titan_fight_end", false, R"({"log": {"StageId": "s1"}})"},
        {"tournament_apply", false, R"({})"},
        {"tournament_revive", false, R"({})"},
        {"unlock_history_letter", true, R"({"letter_id": "l1"})"},
        {"use_item", false, R"({"item_id": "i1", "item_num": 1, "yield_indexes": {}})"},
    };
    // Returned by reference, so a pointer a test keeps to a row, its name or its parameters stays
    // good; the texts are literals and nobody has to free them.
    return requests;
}

}  // namespace testsupport
