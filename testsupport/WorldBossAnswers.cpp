/*
 * Answers the world boss commands from a fixed sample boss plus a small record for each player,
 * and fills in the boss's part of a login reply. The handlers Serve registers share one Standings,
 * and those that read or change a player's record do so under its lock; the rank list and the
 * fight's end are answered from constants and the request alone. StandingsReply supplies the
 * ranking data for the info command, the rank list and RankedPlayer. The login helpers keep
 * nothing here: they work on the JSON they are handed and the server time.
 */
#include "testsupport/WorldBossAnswers.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace world_boss_answers {

// The damage thresholds of the sample boss (content/sample/WorldBossStage.json) and their gems.
int32_t ThresholdGems(int32_t threshold) {
    // Zero also means "no such threshold", which the damage reward claim relies on to skip ids it
    // does not know.
    switch (threshold) {
        case 1000:
            return 10;
        case 5000:
            return 20;
        case 20000:
            return 50;
        default:
            return 0;
    }
}

// What a player has used or collected; the defaults are a player who has done nothing yet. Damage
// and rank are not kept here: the replies take them from StartDamage and StartRank.
struct Standing {
    int32_t challenges = WorldBossAnswers::StartChallenges;
    int32_t purchases = 0;
    std::vector<int32_t> claimed;
    // Both the count collected and the index of the next mission, since missions are collected in
    // order.
    int32_t missionsCollected = 0;
};

// The sample boss's damage missions, by the damage each needs.
constexpr int64_t kMissionDamage[] = {1000, 5000};

class Standings {
public:
    // Runs f on the player's record with the lock held and returns its reply, so a change and the
    // reply describing it cannot be split by another request. f must not call With again, because
    // the mutex is not recursive.
    template <class F>
    Json With(const std::string& player, F&& f) {
        std::lock_guard lock(mutex_);
        // A player seen for the first time gets a default record here.
        return f(players_[player]);
    }

private:
    std::mutex mutex_;
    std::map<std::string, Standing> players_;
};

Json Ranked(const std::string& id, const std::string& nickname, int32_t level) {
    return Json{{"id", id}, {"nickname", nickname}, {"level", level}, {"avatar", ""}};
}

Json StandingsReply(const Standing& standing) {
    return Json{
        {"boss_stage_id", WorldBossAnswers::BossStage},
        {"player_total_damage", WorldBossAnswers::StartDamage},
        {"boss_total_damage", 1'234'567},
        {"max_damage", 4000},
        {"rank_index", WorldBossAnswers::StartRank},
        {"buy_times", standing.purchases},
        {"claimed_task_ids", standing.claimed},
        {"damage_player_summaries",
         Json::array({Ranked("wb_1", "Astra", 40), Ranked("wb_2", "Borin", 35), Ranked("wb_3", "Cyra", 31)})},
        {"damage_list", Json::array({90000, 52000, 18000})},
        {"record_list", Json::array({Json{{"id", "wb_1"}, {"nick", "Astra"}, {"damage", 9000}, {"time", 300}},
                                     Json{{"id", "wb_2"}, {"nick", "Borin"}, {"damage", 5200}, {"time", 1200}},
                                     Json{{"id", "wb_3"}, {"nick", "Cyra"}, {"damage", 1800}, {"time", 2400}}})}};
}

}  // namespace world_boss_answers

namespace world_boss_answers {

// The stored player's mark of the window last announced (the window's fight start), which the login leaves out.
constexpr const char* kAnnouncedKey = "world_boss_announced";
// Seconds from the server time, not from the fight start an hour earlier. The announcement and the
// login summary both use it, so for the same server time they name the same end.
constexpr int64_t kFightEndAfter = 7 * 86400;

}  // namespace world_boss_answers

std::optional<nlohmann::ordered_json> WorldBossAnswers::RankedPlayer(const std::string& id) {
    // Kept in a local so that the array the loop walks stays alive; the matching entry is returned
    // as a copy.
    const nlohmann::ordered_json standings = world_boss_answers::StandingsReply({});
    for (const auto& entry : standings["damage_player_summaries"])
        if (entry.value("id", std::string()) == id) return entry;
    return std::nullopt;
}

bool WorldBossAnswers::Announce(Json& storedPlayer, int64_t serverTime) {
    using namespace world_boss_answers;
    // The window is identified by its fight start, the same value AddLoginMembers sends. At
    // serverTime 10000 the mark becomes 6400, and a second call with 10000 returns false.
    const int64_t window = serverTime - 3600;
    if (storedPlayer.value(kAnnouncedKey, int64_t{0}) == window) return false;
    storedPlayer[kAnnouncedKey] = window;
    return true;
}

void WorldBossAnswers::AddAnnouncement(Json& loginReply, int64_t serverTime) {
    using namespace world_boss_answers;
    // Checked first because indexing a missing "player" would add one to the reply. Without a
    // player object the reply stays as it was.
    if (!loginReply.contains("player") || !loginReply["player"].is_object()) return;
    loginReply["player"]["force_pops"]["5"] =
        Json{{"type", 5}, {"kingdom_boss", {{"boss_stage_id", BossStage}, {"fight_end_time", serverTime + kFightEndAfter}}}};
}

void WorldBossAnswers::AddLoginMembers(Json& loginReply, int64_t serverTime) {
    // The mark is the server's own bookkeeping, so it is removed before the client sees the
    // player; erasing an absent key does nothing.
    if (loginReply.contains("player") && loginReply["player"].is_object())
        loginReply["player"].erase(world_boss_answers::kAnnouncedKey);
    loginReply["function_config"][WorldBossSwitch] = 1;
    loginReply["kingdom_boss_info"] =
        Json{{"kingdom_boss_unlock", true},
             {"kingdom_boss_rank", StartRank},
             {"boss_stage_id", BossStage},
             {"kingdom_boss_events", Json::array({Json{{"view_start_time", serverTime - 3600},
                                                       {"fight_start_time", serverTime - 3600},
                                                       {"fight_end_time", serverTime + world_boss_answers::kFightEndAfter},
                                                       {"view_end_time", serverTime + 8 * 86400}}})}};
    // Only fills a gap: a stored count, even zero, is left alone.
    if (Json* player = loginReply.contains("player") ? &loginReply["player"] : nullptr;
        player && player->is_object() && !player->contains("world_boss_energy"))
        (*player)["world_boss_energy"] = StartChallenges;
    // The boss fights with the titan team; a player who never chose one fights with his first team.
    if (Json* player = loginReply.contains("player") ? &loginReply["player"] : nullptr;
        player && player->is_object() && !(player->contains("team_types") && (*player)["team_types"].contains("1")))
        (*player)["team_types"]["1"] = "0";
}

void WorldBossAnswers::Serve(GameServer& server) {
    using namespace world_boss_answers;
    // Each handler that needs the records captures this pointer by value, so they live as long as
    // the handlers do. Another call to Serve starts with empty records.
    auto standings = std::make_shared<Standings>();
    server.Reply("kingdom_boss_challenge_info", [standings](const GameServer::Request& r) {
        return standings->With(RequestPlayer(r), [](Standing& s) { return StandingsReply(s); });
    });
    server.Reply("kingdom_boss_rank_list", [](const GameServer::Request&) {
        // A default record is enough, because none of the four members taken from the reply
        // depends on the player.
        Json reply = StandingsReply(Standing());
        return Json{{"damage_player_summaries", reply["damage_player_summaries"]},
                    {"damage_list", reply["damage_list"]},
                    {"max_damage", reply["max_damage"]},
                    {"rank_index", reply["rank_index"]}};
    });
    server.Reply("kingdom_boss_buy_challenge_times", [standings](const GameServer::Request& r) {
        return standings->With(RequestPlayer(r), [](Standing& s) {
            // Past the limit the command still succeeds and returns the unchanged counts. Starting
            // from 3 challenges, two purchases give 5 and a third changes nothing.
            if (s.purchases < MaxPurchases) {
                ++s.purchases;
                ++s.challenges;
            }
            return Json{{"world_boss_energy", s.challenges}, {"buy_times", s.purchases}};
        });
    });
    server.Reply("kingdom_boss_total_damage_reward", [standings](const GameServer::Request& r) {
        return standings->With(RequestPlayer(r), [&r](Standing& s) {
            int32_t gems = 0;
            if (const auto ids = r.parameters.find("task_ids"); ids != r.parameters.end() && ids->is_array())
                for (const Json& id : *ids) {
                    // An id that is not an integer becomes 0, which has no gems and is skipped
                    // below.
                    const int32_t threshold = id.is_number_integer() ? id.get<int32_t>() : 0;
                    if (ThresholdGems(threshold) == 0 ||
                        std::find(s.claimed.begin(), s.claimed.end(), threshold) != s.claimed.end())
                        continue;
                    // Recorded inside the loop, so a repeat within one request is not paid either:
                    // ids 1000, 5000, 1000 give 10 + 20 = 30 gems.
                    s.claimed.push_back(threshold);
                    gems += ThresholdGems(threshold);
                }
            // The entries travel as JSON text inside a string, and the string is empty when
            // nothing was paid.
            return Json{{"yield_result", gems > 0
                                             ? Json::array({Json::array({"u", Json::array({"p-gem", gems})})}).dump()
                                             : std::string()}};
        });
    });
    // A fight takes one challenge; its end deals the log's damage, and any damage lifts the player one place.
    server.Reply("kingdom_boss_fight_begin", [standings](const GameServer::Request& r) {
        return standings->With(RequestPlayer(r), [](Standing& s) {
            // The count stops at zero instead of going negative.
            s.challenges = std::max(s.challenges - 1, 0);
            return Json{{"seed", FightSeed}, {"can_fight", true}};
        });
    });
    server.Reply("kingdom_boss_fight_end", [](const GameServer::Request& r) {
        // A missing log, or one without an integer damage, counts as no damage, and a negative
        // value is raised to 0.
        int32_t damage = 0;
        if (const auto log = r.parameters.find("log"); log != r.parameters.end() && log->is_object())
            if (const auto hit = log->find("TitanDamage"); hit != log->end() && hit->is_number_integer())
                damage = std::max(hit->get<int32_t>(), 0);
        // Ranks count from 0 with the best first, so one place up is one less: 500 damage moves 4
        // to 3 and reports a total of 6500. The result is only reported, not stored.
        const int64_t rank = damage > 0 ? StartRank - 1 : StartRank;
        return Json{{"damage", damage},
                    {"old_rank", StartRank},
                    {"new_rank", rank},
                    {"player_total_damage", StartDamage + damage}};
    });
    server.Reply("kingdom_boss_client_close", Json::object());
    server.Reply("kingdom_boss_task_reward", [standings](const GameServer::Request& r) {
        return standings->With(RequestPlayer(r), [&r](Standing& s) {
            int32_t reached = 0;
            // With StartDamage 6000 both missions, at 1000 and 5000, are reached.
            for (const int64_t damage : kMissionDamage) reached += StartDamage >= damage ? 1 : 0;
            const int64_t from = RequestNumber(r, "task_index"), count = RequestNumber(r, "num");
            // The request must start exactly where the last collection stopped, so a repeated
            // request is refused instead of paid twice. From 0 with count 2 pays 10 gems; a
            // further one from 2 is refused because 3 exceeds the 2 reached. A refusal leaves the
            // record unchanged.
            if (from != s.missionsCollected || count < 1 || from + count > reached)
                return Json{{"status", MissionRefusedStatus}};
            s.missionsCollected += static_cast<int32_t>(count);
            const int64_t gems = count * MissionGems;
            return Json{{"task_index", s.missionsCollected},
                        {"yield_result", Json::array({Json::array({"u", Json::array({"p-gem", gems})})}).dump()}};
        });
    });
}

}  // namespace testsupport
