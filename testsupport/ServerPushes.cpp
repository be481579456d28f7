/*
 * Keeps two fixed tables about pushes, one of those sent with the request that triggers them, one
 * of those not sent with the reason in words. Nothing is sent from here: the tables are plain
 * data, and callers get read-only references to them. No name stands in both, so a push that
 * starts being sent has to move from the second table to the first.
 */
#include "testsupport/ServerPushes.h"

namespace testsupport {

// Each row gives the push first and the request second; both are plain strings, so a swapped pair
// would still compile. The rows are sorted by push name.
const std::vector<ServerPush>& DevelopmentServerPushes() {
    // Built once, at the first call, even when several threads call together; later calls return
    // the same vector. The names are string literals, so the pointers stay valid for the whole
    // run.
    static const std::vector<ServerPush> pushes = {
        {"push_ad_prize", "before_watch_ad"},
        {"push_alliance", "appoint_member"},
        {"push_alliance_war_player", "alliance_war_fight_begin"},
        {"push_arena_defence_record", "tournament_fight_end"},
        {"push_chat", "send_chat"},
        {"push_event_draw_record", "draw"},
        {"push_feedback", "stage_fight"},  // also the small rating prompt after "train_tower_fight_end"
        {"push_force_pop", "register_alliance_war_push"},
        {"push_gve_stage", "gve_fight_end"},
        {"push_titan", "titan_fight_end"},
    };
    // The reference is to the static vector, so a caller may keep it without copying.
    return pushes;
}

// The second text of a row is an explanation for people, not a request name, so it can't be
// matched against requests as the first table's can. The rows follow no sorted order, so a search
// has to go through them all.
const std::vector<UnsentPush>& UnsentPushes() {
    // Built at the first call and kept, as the table above is.
    static const std::vector<UnsentPush> pushes = {
        {"push_maintenance", "sent by the operators before a maintenance, not by any player's request"},
        {"push_broadcast", "an operators' banner, not an answer to a player's request"},
        {"push_kick", "sent when the same account logs in elsewhere; one development client has no second login"},
        {"push_diff", "a correction the operators make to a player's record by hand"},
        {"push_leave_alliance", "sent when another member removes the player; the sample alliance has no other player"},
        {"push_join_alliance", "sent when a leader accepts the player's application; no other player decides it here"},
        {"push_alliance_war_match_result", "the war's matchmaking between alliances runs on the server's schedule"},
        {"push_alliance_task_progress", "the alliance's tasks advance with other members' deeds"},
        {"push_teams", "another device of the same account changed the teams"},
        {"push_new_battle_log", "a defence fought by another player against this one"},
        {"push_arms_race_state", "the arms race's phase changes on the server's schedule, not on a request"},
        {"push_rank_hint", "a ranking overtaken by another player"},
        {"push_wanted", "a bounty set by another player"},
        {"push_mail", "a mail sent by the operators or another player"},
        {"push_fund_reward", "the kingdom fund's tier reached by the purchases of the whole kingdom"},
        {"push_one_time_package", "sent after a store purchase, which only a real store completes"},
        {"push_challenge_battle", "the challenge battle's season turns on the server's schedule"},
        {"push_kingdom_boss_unlock", "the world boss unlocks for the whole kingdom on the server's schedule"},
        {"push_battle_pass_task_progress", "the battle pass tasks are counted by the server's own task engine"},
        {"push_schedule_progress", "the scheduled events' tasks are counted by the server's own task engine"},
        {"push_activity_progress", "the daily activity is counted by the server's own task engine"},
        {"push_guide_task_progress", "the guide tasks are counted by the server's own task engine"},
    };
    return pushes;
}

}  // namespace testsupport
