#include "testsupport/AllianceWarAnswers.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "testsupport/AllianceAnswers.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// The ended war's result for the sample alliance: Win 0, Draw 1, Fail 2.
int32_t WarResult(int32_t warScore) {
    return warScore > AllianceWarAnswers::RivalScore ? 0 : warScore == AllianceWarAnswers::RivalScore ? 1 : 2;
}

}  // namespace

Json AllianceWarAnswers::WarInfo(const std::string& playerId, int64_t time, bool chestClaimed, bool superClaimed,
                                 int32_t warScore) {
    const bool ended = time >= FightEnd && time < ResultEnd;
    return Json{{"alliance_war_power", 1200},
                {"alliance_war_sign_up", true},
                {"treasure_score", ChestScore},
                {"treasure_degree", ChestDegree},
                {"treasure_is_claim", chestClaimed},
                {"target_alliance_summary",
                 {{"id", RivalAllianceId}, {"alliance_name", "Rival Alliance"}, {"flag", "0"}, {"icon", "0"}}},
                {"sign_up_player_ids", Json::array({playerId})},
                {"alliance_war_match_state", 1},
                {"alliance_war_result", ended ? WarResult(warScore) : 3},
                {"is_super", true},
                {"super_treasure_score", SuperChestScore},
                {"super_treasure_can_claim", true},
                {"super_treasure_is_claim", superClaimed},
                {"sp_chest_points", SuperChestPoints}};
}

Json AllianceWarAnswers::Settlement(const std::string& playerId, int32_t warScore) {
    return Json{{"type", 2},
                {"alliance_war",
                 {{"target_score", RivalScore},
                  {"alliance_score", warScore},
                  {"target_alliance",
                   {{"id", RivalAllianceId}, {"alliance_name", "Rival Alliance"}, {"flag", "0"}, {"icon", "0"}}},
                  {"best_player", {{"id", playerId}, {"nickname", "You"}, {"avatar", "1"}, {"level", 1}, {"score", warScore}}},
                  {"best_target_player",
                   {{"id", "war_enemy_1"}, {"nickname", "Rival 1"}, {"avatar", "1"}, {"level", 1}, {"score", RivalBestScore}}},
                  {"alliance_war_result", WarResult(warScore)},
                  {"alliance_chest_score", ChestScore},
                  {"alliance_war_participation", ChestDegree},
                  {"yield_result", Json::parse(SettlementYield)}}}};
}

namespace {

constexpr const char* kSampleHeroes[] = {"hero_ember", "hero_tide", "hero_thorn"};
constexpr int kEnemyTeams = 3;

// An enemy team as the asker's fights have left it.
struct Rival {
    std::vector<int32_t> hp = std::vector<int32_t>(std::size(kSampleHeroes), AllianceWarAnswers::HeroHp);
    int32_t bloodScore = AllianceWarAnswers::BloodScore;
    int32_t killedScore = AllianceWarAnswers::KilledScore;
    int32_t status = 0;    // Normal 0, Targeted 1 (locked by targetId), Fighting 2, Reviving 4 (no HP left)
    std::string targetId;  // the attacker while Targeted or Fighting
    int64_t reburnTime = 0;
};

// What one player's fights have done to the enemy side, and the fight under way with its defenders' HP at
// its begin.
struct Field {
    std::map<std::string, Rival> rivals;
    int32_t score = 0;  // the player's war score
    std::string fighting;
    std::vector<int32_t> startHp;
    bool chestClaimed = false, superClaimed = false;
    bool settled = false;  // the ended war's settlement pushed
    bool onMap = false;    // registered for the war map's pushes
};

class Fields {
public:
    template <class Answer>
    Json With(const std::string& playerId, Answer&& answer) {
        std::lock_guard lock(mutex_);
        return answer(fields_[playerId]);
    }

private:
    std::mutex mutex_;
    std::map<std::string, Field> fields_;
};

constexpr std::string_view kEnemyPrefix = "war_enemy_";

std::string EnemyId(int i) { return std::string(kEnemyPrefix) + std::to_string(i); }

bool IsEnemy(const std::string& id) {
    for (int i = 1; i <= kEnemyTeams; ++i)
        if (id == EnemyId(i)) return true;
    return false;
}

// A team revives, at full HP and with its whole scores, once its revival time has passed.
Rival& RivalAt(Field& field, const std::string& id, int64_t now) {
    Rival& rival = field.rivals[id];
    if (rival.status == 4 && now >= rival.reburnTime) rival = Rival();
    return rival;
}

// A war team of the three sample heroes with that HP and those scores left.
Json WarTeam(const std::string& id, const std::string& position, const Rival& state) {
    Json heroes = Json::object();
    for (size_t slot = 0; slot < std::size(kSampleHeroes); ++slot)
        heroes[std::to_string(slot)] = {{"id", id + "_h" + std::to_string(slot)},
                                        {"base_id", kSampleHeroes[slot]},
                                        {"level", 1},
                                        {"skill_level", 1},
                                        {"ascension_level", 1},
                                        {"grow_star", 0}};
    const Rival full;
    return {{"id", id},
            {"teams",
             {{"0", {{"id", "0"}, {"heroes", heroes}, {"troops", Json::object()}, {"equipments", Json::object()}}}}},
            {"hero_hps", Json::array({state.hp}).dump()},
            {"origin_hero_hps", Json::array({full.hp}).dump()},
            {"reburn_time", state.reburnTime},
            {"target_id", state.targetId},
            {"status", state.status},
            {"action_time_out", 0},
            {"join_alliance_time", 0},
            {"position", position},
            {"score", 0},
            {"remain_blood_score", state.bloodScore},
            {"remain_killed_score", state.killedScore},
            {"origin_blood_score", full.bloodScore},
            {"origin_killed_score", full.killedScore},
            {"power", 300},
            {"client_version", "0.1.0"},
            {"sign_up_flag", true}};
}

// The war-map push of an enemy team's new state, with the attacker's score and the battle record when given.
void PushRival(GameServer& server, const std::string& id, const Rival& rival, Json scoreChange = Json::object(),
               Json record = nullptr) {
    server.Push("push_alliance_war_player", Json{{"defense_player", WarTeam(id, id.substr(kEnemyPrefix.size()), rival)},
                                                 {"energy_change", Json::object()},
                                                 {"score_change", std::move(scoreChange)},
                                                 {"record", std::move(record)},
                                                 {"is_aced", false}});
}

Json WarSummary(const std::string& id, const std::string& name) {
    return {{"id", id},          {"nickname", name},     {"avatar", "1"},         {"level", 1},
            {"kingdom_id", "1"}, {"last_login_time", 2}, {"last_logout_time", 1}, {"alliance_war_ticket", 5}};
}

// An enemy team's player as the war map names him.
std::string RivalName(const std::string& id) { return "Rival " + id.substr(kEnemyPrefix.size()); }

Json BattleField(const std::string& playerId, Field& field, int64_t now) {
    Json enemy = Json::object();
    Json summaries = Json::object();
    summaries[playerId] = WarSummary(playerId, "You");
    for (int i = 1; i <= kEnemyTeams; ++i) {
        const std::string id = EnemyId(i);
        enemy[id] = WarTeam(id, std::to_string(i), RivalAt(field, id, now));
        summaries[id] = WarSummary(id, RivalName(id));
    }
    Json self = WarTeam(playerId, "0", Rival());
    self["score"] = field.score;
    return {{"self_battle_field", {{playerId, self}}}, {"target_battle_field", enemy}, {"player_summaries", summaries}};
}

// The defenders' HP a fight's log leaves, by position; none when the log does not say.
std::optional<std::vector<int32_t>> RemainHp(const GameServer::Request& r) {
    const auto log = r.parameters.find("log_part");
    if (log == r.parameters.end() || !log->is_object()) return std::nullopt;
    const auto remain = log->find("RemainHp");
    if (remain == log->end() || !remain->is_array() || remain->empty() || !remain->front().is_array())
        return std::nullopt;
    std::vector<int32_t> hp;
    for (const Json& value : remain->front()) hp.push_back(value.is_number_integer() ? value.get<int32_t>() : 0);
    return hp;
}

// The fight's settlement: the share of the team's whole HP the fight took earns that share of the HP score,
// each hero it killed its share of the kill score, and a team left without HP gives up what remains of both.
Json Settle(Rival& rival, const std::vector<int32_t>& start, const std::vector<int32_t>& remain, int64_t now) {
    const Rival full;
    int64_t taken = 0, wholeHp = 0;
    int32_t killed = 0;
    for (size_t i = 0; i < rival.hp.size(); ++i) {
        const int32_t before = i < start.size() ? start[i] : 0;
        const int32_t after = std::clamp(i < remain.size() ? remain[i] : before, 0, before);
        taken += before - after;
        wholeHp += full.hp[i];
        killed += before > 0 && after == 0 ? 1 : 0;
        rival.hp[i] = after;
    }
    const bool wiped = std::all_of(rival.hp.begin(), rival.hp.end(), [](int32_t hp) { return hp <= 0; });
    const int32_t heroes = static_cast<int32_t>(rival.hp.size());
    const int32_t blood =
        wiped
            ? rival.bloodScore
            : std::min(rival.bloodScore, static_cast<int32_t>(full.bloodScore * taken / std::max<int64_t>(wholeHp, 1)));
    const int32_t kills = wiped ? rival.killedScore : std::min(rival.killedScore, full.killedScore * killed / heroes);
    rival.bloodScore -= blood;
    rival.killedScore -= kills;
    rival.status = 0;
    rival.targetId.clear();
    if (wiped) {
        rival.status = 4;
        rival.reburnTime = now + AllianceWarAnswers::RevivalSeconds;
    }
    return Json{{"blood_score", blood}, {"killed_score", kills}};
}

}  // namespace

void AllianceWarAnswers::OpenBattleLogs(Json& loginReply) { loginReply["function_started"][BattleLogSwitch] = true; }

std::optional<Json> AllianceWarAnswers::RivalPlayer(const std::string& id) {
    if (!IsEnemy(id)) return std::nullopt;
    return WarSummary(id, RivalName(id));
}

void AllianceWarAnswers::Serve(GameServer& server, SettleOnce settleOnce) {
    auto fields = std::make_shared<Fields>();
    server.Reply("get_alliance_war_battle_field", [fields](const GameServer::Request& r) {
        const std::string player = RequestText(r, "player_id");
        return fields->With(player, [&](Field& field) { return BattleField(player, field, RequestNumber(r, "time")); });
    });
    // The ended war's settlement goes to a player on the war map, once: on his entry after the fight's end, or
    // with the first war info he asks for there after it.
    const auto settle = [settleOnce, &server](const GameServer::Request& r, Field& field) {
        const int64_t time = RequestNumber(r, "time");
        const std::string player = RequestText(r, "player_id");
        if (!field.onMap || time < FightEnd || time >= ResultEnd) return;
        if (settleOnce ? !settleOnce(player) : field.settled) return;
        field.settled = true;
        server.Push("push_force_pop", Json{{"force_pop", Settlement(player, field.score)}}, r.connection);
    };
    server.Reply("register_alliance_war_push", [fields, settle](const GameServer::Request& r) {
        return fields->With(RequestText(r, "player_id"), [&](Field& field) {
            const auto on = r.parameters.find("is_register");
            field.onMap = on != r.parameters.end() && on->is_boolean() && on->get<bool>();
            settle(r, field);
            return Json{{"is_register", field.onMap}};
        });
    });
    server.Reply("get_alliance_war_info", [fields, settle](const GameServer::Request& r) {
        const std::string player = RequestText(r, "player_id");
        return fields->With(player, [&](Field& field) {
            settle(r, field);
            return WarInfo(player, RequestNumber(r, "time"), field.chestClaimed, field.superClaimed, field.score);
        });
    });
    server.Reply("get_super_alliance_info",
                 Json{{"alliance_rank_list", Json::array({{{"id", AllianceAnswers::SampleAllianceId},
                                                           {"name", AllianceAnswers::SampleAllianceName},
                                                           {"icon", "0"},
                                                           {"flag", "0"},
                                                           {"score", std::to_string(SuperChestScore)}},
                                                          {{"id", RivalAllianceId},
                                                           {"name", "Rival Alliance"},
                                                           {"icon", "0"},
                                                           {"flag", "0"},
                                                           {"score", "80"}}})}});
    // Each chest is claimed once a player.
    const auto claim = [fields](bool Field::*claimed, const char* yield) {
        return [fields, claimed, yield](const GameServer::Request& r) {
            return fields->With(RequestText(r, "player_id"), [&](Field& field) {
                if (field.*claimed) return Json{{"status", ClaimedStatus}};
                field.*claimed = true;
                return Json{{"yield_result", yield}};
            });
        };
    };
    server.Reply("claim_alliance_war_final_reward", claim(&Field::chestClaimed, ChestYield));
    server.Reply("claim_alliance_war_super_treasure_reward", claim(&Field::superClaimed, SuperChestYield));
    // The attack's lock is the asker's own: the rival is Targeted by the asker until the release or the fight,
    // and every change of a rival is pushed to the war map.
    server.Reply("alliance_war_lock_player", [fields, &server](const GameServer::Request& r) {
        const std::string player = RequestText(r, "player_id"), target = RequestText(r, "target_id");
        return fields->With(player, [&](Field& field) {
            if (IsEnemy(target)) {
                Rival& rival = RivalAt(field, target, RequestNumber(r, "time"));
                if (rival.status == 0) {
                    rival.status = 1;
                    rival.targetId = player;
                    PushRival(server, target, rival);
                }
            }
            return Json{{"lock_by_self", true}, {"target_player", nullptr}};
        });
    });
    server.Reply("alliance_war_unlock_player", [fields, &server](const GameServer::Request& r) {
        const std::string player = RequestText(r, "player_id"), target = RequestText(r, "target_id");
        return fields->With(player, [&](Field& field) {
            if (!IsEnemy(target)) return Json::object();
            Rival& rival = RivalAt(field, target, RequestNumber(r, "time"));
            if (rival.status == 1) {
                rival.status = 0;
                rival.targetId.clear();
                PushRival(server, target, rival);
            }
            // The released team as the war map now shows it.
            return Json{{"target_player", WarTeam(target, target.substr(kEnemyPrefix.size()), rival)}};
        });
    });
    // The fight against a rival with HP left gives the seed and the defenders' HP; any other target is refused.
    server.Reply("alliance_war_fight_begin", [fields, &server](const GameServer::Request& r) {
        const std::string player = RequestText(r, "player_id"), target = RequestText(r, "target_id");
        return fields->With(player, [&](Field& field) {
            if (!IsEnemy(target)) return Json{{"status", 1}};
            Rival& rival = RivalAt(field, target, RequestNumber(r, "time"));
            // A rival held by another attacker, or reviving, is refused; the player's own fight left without its
            // log (the log is resent after a reconnection) may be begun again.
            if (rival.status == 4 || (rival.status != 0 && rival.targetId != player)) return Json{{"status", 1}};
            rival.status = 2;
            rival.targetId = player;
            field.fighting = target;
            field.startHp = rival.hp;
            PushRival(server, target, rival);
            return Json{{"seed", FightSeed}, {"target_hp", Json::array({rival.hp})}};
        });
    });
    // The log that ends the fight settles it and frees the rival; a part before the end, or a log without a
    // fight, earns nothing.
    server.Reply("alliance_war_battle_log", [fields, &server](const GameServer::Request& r) {
        const std::string player = RequestText(r, "player_id");
        return fields->With(player, [&](Field& field) {
            const std::optional<std::vector<int32_t>> remain = RemainHp(r);
            const auto end = r.parameters.find("is_end");
            const bool last = end == r.parameters.end() || !end->is_boolean() || end->get<bool>();
            if (field.fighting.empty() || !last) return Json{{"blood_score", 0}, {"killed_score", 0}};
            const int64_t now = RequestNumber(r, "time");
            Rival& rival = field.rivals[field.fighting];
            // A log that does not tell the defenders' HP ends the fight leaving them as they were.
            Json scores = Settle(rival, field.startHp, remain.value_or(field.startHp), now);
            const int32_t earned = scores["blood_score"].get<int32_t>() + scores["killed_score"].get<int32_t>();
            field.score += earned;
            PushRival(server, field.fighting, rival, Json{{player, field.score}},
                      Json{{"time", now}, {"attacker_id", player}, {"defense_id", field.fighting}, {"score", earned}});
            field.fighting.clear();
            return scores;
        });
    });
}

}  // namespace testsupport
