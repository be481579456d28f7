#include "testsupport/AllianceWarAnswers.h"

#include "testsupport/AllianceAnswers.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

Json AllianceWarAnswers::WarInfo(const std::string& playerId) {
    return Json{{"alliance_war_power", 1200},
                {"alliance_war_sign_up", true},
                {"treasure_score", 0},
                {"treasure_degree", 0},
                {"treasure_is_claim", false},
                {"target_alliance_summary",
                 {{"id", RivalAllianceId}, {"alliance_name", "Rival Alliance"}, {"flag", "0"}, {"icon", "0"}}},
                {"sign_up_player_ids", Json::array({playerId})},
                {"alliance_war_match_state", 1},
                {"is_super", false},
                {"sp_chest_points", 100}};
}

namespace {

constexpr const char* kSampleHeroes[] = {"hero_ember", "hero_tide", "hero_thorn"};

// A war team of the three sample heroes at full HP.
Json WarTeam(const std::string& id, const std::string& position) {
    Json heroes = Json::object();
    for (int slot = 0; slot < 3; ++slot)
        heroes[std::to_string(slot)] = {{"id", id + "_h" + std::to_string(slot)},
                                        {"base_id", kSampleHeroes[slot]},
                                        {"level", 1},
                                        {"skill_level", 1},
                                        {"ascension_level", 1},
                                        {"grow_star", 0}};
    return {{"id", id},
            {"teams",
             {{"0", {{"id", "0"}, {"heroes", heroes}, {"troops", Json::object()}, {"equipments", Json::object()}}}}},
            {"hero_hps", "[[1000,1000,1000]]"},
            {"origin_hero_hps", "[[1000,1000,1000]]"},
            {"reburn_time", 0},
            {"target_id", ""},
            {"status", 0},
            {"action_time_out", 0},
            {"join_alliance_time", 0},
            {"position", position},
            {"score", 0},
            {"remain_blood_score", 10},
            {"remain_killed_score", 20},
            {"origin_blood_score", 10},
            {"origin_killed_score", 20},
            {"power", 300},
            {"client_version", "0.1.0"},
            {"sign_up_flag", true}};
}

Json WarSummary(const std::string& id, const std::string& name) {
    return {{"id", id},          {"nickname", name},     {"avatar", "1"},         {"level", 1},
            {"kingdom_id", "1"}, {"last_login_time", 2}, {"last_logout_time", 1}, {"alliance_war_ticket", 5}};
}

}  // namespace

Json AllianceWarAnswers::BattleField(const std::string& playerId) {
    Json enemy = Json::object();
    Json summaries = Json::object();
    summaries[playerId] = WarSummary(playerId, "You");
    for (int i = 1; i <= 3; ++i) {
        const std::string id = "war_enemy_" + std::to_string(i);
        enemy[id] = WarTeam(id, std::to_string(i));
        summaries[id] = WarSummary(id, "Rival " + std::to_string(i));
    }
    return {{"self_battle_field", {{playerId, WarTeam(playerId, "0")}}},
            {"target_battle_field", enemy},
            {"player_summaries", summaries}};
}

void AllianceWarAnswers::Serve(GameServer& server) {
    server.Reply("get_alliance_war_battle_field",
                 [](const GameServer::Request& r) { return BattleField(RequestText(r, "player_id")); });
    server.Reply("get_alliance_war_info",
                 [](const GameServer::Request& r) { return WarInfo(RequestText(r, "player_id")); });
    server.Reply("get_super_alliance_info",
                 Json{{"alliance_rank_list", Json::array({{{"id", AllianceAnswers::SampleAllianceId},
                                                           {"name", AllianceAnswers::SampleAllianceName},
                                                           {"icon", "0"},
                                                           {"flag", "0"},
                                                           {"score", "0"}}})}});
    server.Reply("claim_alliance_war_final_reward", Json{{"yield_result", R"([["u", ["p-food", 100]]])"}});
    // Every rival team is free: the attack's lock is the asker's own (the release takes the plain reply).
    server.Reply("alliance_war_lock_player", Json{{"lock_by_self", true}, {"target_player", nullptr}});
}

}  // namespace testsupport
