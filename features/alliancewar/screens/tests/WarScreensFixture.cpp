/*
 * Puts the player into an alliance at a chosen moment of a war whose setting, clock and server
 * replies are all made here. WarSettingRow and TimeOf count from the same start, so a phase and
 * its schedule agree as long as both are changed together. SetUp builds the setting but does not
 * publish it; Join starts the player, publishes the setting through the static GdsManager pointer,
 * fetches the alliance and sets the clock last. TearDown takes that pointer back, because it
 * points into the fixture object.
 */
#include "features/alliancewar/screens/tests/WarScreensFixture.h"

#include "foundation/I18N.h"
#include "foundation/Messenger.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/WarCoopBossRoutes.h"

namespace alliancewar_screens_test {

namespace {

// Start of the sign-up and zero point of all the schedule's offsets and of TimeOf.
constexpr int64_t WarStart = alliance_screens_test::Start;

}  // namespace

Json WarSettingRow() {
    return {{"id", "w"},
            {"name", "w"},
            {"chest_score", 100},
            {"max_battle_time", 200},
            {"show_count_down_time", 1},
            {"match_time", 100},
            {"final_set_team_duration", 300},
            {"unlock_cost", "[]"},
            {"energy_recharge_time", Json::array()},
            {"reward_score", "[30, 20, 10]"},
            {"unlock_cost_player", Json::array()},
            {"op_area", Json::array({"eu"})},
            {"schedule", Json::array({{{"apply_time_start", WarStart},
                                       {"prepare_time_start", WarStart + 1000},
                                       {"fight_time_start", WarStart + 2000},
                                       {"result_time_start", WarStart + 3000},
                                       {"result_time_end", WarStart + 4000}}})}};
}

// Each moment lies well inside its phase. Matching, at 1010, is within the match_time of 100 after
// 1000, and Settlement, at 3050, is within 200 after 3000. Preparation, Fighting and End lie 500 s
// before the next limit, a number the countdown tests expect.
int64_t TimeOf(Phase phase) {
    switch (phase) {
        case Phase::SignUp:
            return WarStart + 10;
        case Phase::Matching:
            return WarStart + 1010;
        case Phase::Preparation:
            return WarStart + 1500;
        case Phase::Fighting:
            return WarStart + 2500;
        case Phase::Settlement:
            return WarStart + 3050;
        case Phase::End:
            return WarStart + 3500;
        case Phase::GapAfter:
            return WarStart + 4500;
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new phase is not handled.
    return WarStart;
}

Json WarInfo(Json members) {
    Json reply = {{"alliance_war_power", 100},
                  {"alliance_war_sign_up", true},
                  {"treasure_score", 0},
                  {"treasure_degree", 0},
                  {"treasure_is_claim", false},
                  {"target_alliance_summary", nullptr},
                  {"sign_up_player_ids", Json::array()},
                  {"alliance_war_match_state", 0},
                  {"alliance_war_result", ""},
                  {"self_score", 0},
                  {"target_score", 0},
                  {"target_war_power", 0},
                  {"target_player_count", 0},
                  {"swing_power_bet", 1.5},
                  {"swing_num", 3},
                  {"swing_score_bet", 0.5},
                  {"self_war_tickets", 0},
                  {"target_war_tickets", 0},
                  {"is_super", false},
                  {"super_treasure_score", 0},
                  {"super_treasure_can_claim", false},
                  {"super_treasure_is_claim", false},
                  {"sp_chest_points", 0}};
    // The given members replace the neutral ones by key, and a key not listed above is added.
    for (auto it = members.begin(); it != members.end(); ++it) reply[it.key()] = it.value();
    return reply;
}

void WarScreensFixture::SetUp() {
    ScreensFixture::SetUp();
    RegisterWarCoopBossRoutes();
    // Kept in the fixture, because Join publishes its address and not a copy.
    setting.emplace(WarSettingRow());
    // The texts whose values the tests read; every other key reads "~key".
    for (const char* key : {"gvg_alliance_nomatch_info", "gvg_victory_tip", "gvg_victory_tip_epic", "gvg_tie_tip",
                            "gvg_tie_tip_miracle", "gvg_defeat_tip", "gvg_defeat_tip_glory", "gvg_defeat_tip_sorry"})
        I18N::Dictionary()[key] = std::string(key) + " {0}";
    // With this pattern a test can read both numbers, as in "2/3".
    I18N::Dictionary()["gvg_player_register_amount"] = "{0}/{1}";
    I18N::Dictionary()["gvg_alliance_chest_desc"] = "{0} {1} {2} {3} {4}";
}

void WarScreensFixture::TearDown() {
    ModelViewRespondListener::ResetStaticFields();
    Messenger::Cleanup();
    // The pointer leads into the setting member and would dangle once the fixture is destroyed.
    GdsManager::GdsAllianceWarSetting = nullptr;
    ScreensFixture::TearDown();
}

// Moves all three times together, in seconds; only the engine clock takes milliseconds.
void WarScreensFixture::SetTime(int64_t time) {
    h.Clock().SetUnixMillis(time * 1000);
    // The server clock the automatic commands are stamped with follows, as the player-state tick keeps it.
    UserDataUpdateManager::Time = time;
    // Moves along, so that a jump over several phases does not make the fetched alliance data look
    // old.
    alliance->GetAllianceDataTime = time;
}

void WarScreensFixture::Join(Phase phase, Json player, Json allianceFields) {
    player["alliance_id"] = "a7";
    player["read_alliance_statement"] = true;
    Start(player);
    user->InitGvgData();
    GdsManager::GdsAllianceWarSetting = &*setting;
    Fetch(ShowReply({{"p1", alliance_screens_test::Member("p1")},
                     {"p2", alliance_screens_test::Member("p2")},
                     {"p3", alliance_screens_test::Member("p3")}},
                    {{"p1", "0"}, {"p2", "2"}, {"p3", "1"}}, std::move(allianceFields)));
    // Comes last, so the times end in the wanted phase whatever the steps above did to them.
    SetTime(TimeOf(phase));
}

void WarScreensFixture::ServeWarInfo(Json members) { server->Reply("get_alliance_war_info", WarInfo(std::move(members))); }

}  // namespace alliancewar_screens_test
