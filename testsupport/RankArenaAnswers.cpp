#include "testsupport/RankArenaAnswers.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/records/arena/GdsArenaRank.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/records/campaign/GdsActiveTask.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "testsupport/EquipmentAnswers.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace rank_arena_answers {

using Json = nlohmann::ordered_json;

// The band holding the score; "" without a band table or a band for it.
std::string BandOf(int32_t score) {
    if (!GdsManager::IdArenaRankDictionary) return {};
    for (const auto& [id, band] : *GdsManager::IdArenaRankDictionary) {
        if (!band || score < band->RankScoreMin) continue;
        if (band->IsOpenTopRank() || score <= band->RankScoreMax) return std::string(id);
    }
    return {};
}

// The better of two band ids: the smaller number; an id that is no number loses.
std::string Better(const std::string& a, const std::string& b) {
    auto number = [](const std::string& id) {
        int64_t value = INT64_MAX;
        const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
        return error == std::errc() && end == id.data() + id.size() && !id.empty() ? value : INT64_MAX;
    };
    return number(b) < number(a) ? b : a;
}

// The arena list: the junior arena unranked in its season, the ranked arena's kind with the player's band.
Json ArenaList(const std::string& band) {
    return Json{{"ranks", {{"0", -1}, {"1", -1}}},
                {"season_time_configs",
                 {{"0",
                   {{"season_start_time", RankArenaAnswers::JuniorSeasonStart},
                    {"season_stop_match_time", RankArenaAnswers::JuniorSeasonStopMatch},
                    {"season_end_time", RankArenaAnswers::JuniorSeasonEnd}}}}},
                {"arena_rank", band}};
}

}  // namespace rank_arena_answers

nlohmann::ordered_json RankArenaAnswers::OpenedTask(const std::string& id, const char* key) {
    using rank_arena_answers::Json;
    Json missions = Json::object();
    if (const GdsActiveTask* task = OptionalRecord(GdsManager::IdActiveTaskDictionary, id);
        task && !task->MissionList.empty() && task->MissionList.front())
        for (const std::string& mission : task->MissionList.front()->MissionList) missions[mission] = 0;
    return Json{{key, {{"id", id}, {"mission_index", 0}, {"tasks", std::move(missions)}}}};
}

namespace rank_arena_answers {

// The training bot as a search names it: its brief info at the starting score and its ranked defence team of the
// sample heroes, each with the troop of its element.
Json Bot() {
    static constexpr const char* kTeam[][2] = {{"hero_ember", "troop_blade"},
                                               {"hero_tide", "troop_wave"},
                                               {"hero_thorn", "troop_briar"},
                                               {"hero_dawn", "troop_spark"},
                                               {"hero_gale", "troop_mist"}};
    Json heroes = Json::object(), troops = Json::object();
    for (size_t i = 0; i < std::size(kTeam); ++i) {
        const std::string pos = std::to_string(i);
        heroes[pos] = Json{{"id", "bot_h" + pos},  {"base_id", kTeam[i][0]}, {"level", 8},
                           {"ascension_level", 1}, {"skill_level", 1},       {"grow_star", 0}};
        troops[pos] = Json{{"base_id", kTeam[i][1]}, {"level", 2}};
    }
    const int32_t score = RankArenaAnswers::StartScore;
    return Json{{"brief_info",
                 {{"player_id", RankArenaAnswers::BotId},
                  {"name", RankArenaAnswers::BotName},
                  {"level", 1},
                  {"avatar", ""},
                  {"power", 0},
                  {"score", score},
                  {"arena_rank", BandOf(score)}}},
                {"alliance_name", ""},
                {"teams",
                 {{"1",
                   {{"id", "1"},
                    {"formation", ""},
                    {"heroes", std::move(heroes)},
                    {"troops", std::move(troops)},
                    {"equipments", Json::object()}}}}}};
}

}  // namespace rank_arena_answers

// Each player's ranked standing: the score and season-high band of the season it belongs to, and what the next
// standing tells of the last season, once, after a season change.
class RankArenaStandings {
    using Json = nlohmann::ordered_json;

public:
    Json Data(const std::string& player) {
        std::lock_guard lock(mutex_);
        Standing& standing = Of(player);
        Json data{{"current_arena_rank", rank_arena_answers::BandOf(standing.score)},
                  {"highest_arena_rank", standing.highest},
                  {"current_score", standing.score},
                  {"current_season", season_},
                  {"trigger_rank_inherit", standing.inherit}};
        if (standing.inherit) {
            data["last_season_rank"] = standing.lastRank;
            data["last_season_score"] = standing.lastScore;
            standing.inherit = false;
        }
        return data;
    }
    // The player's band, for the arena list.
    std::string Band(const std::string& player) {
        std::lock_guard lock(mutex_);
        return rank_arena_answers::BandOf(Of(player).score);
    }
    // The player's score and band, for the standings: nobody is ranked yet, the player neither.
    Json RankList(const std::string& player) {
        std::lock_guard lock(mutex_);
        const Standing& standing = Of(player);
        return Json{{"my_rank", -1},
                    {"my_score", standing.score},
                    {"my_arena_rank", rank_arena_answers::BandOf(standing.score)},
                    {"rank_list", Json::array()}};
    }
    Json FightEnd(const std::string& player, bool won) {
        std::lock_guard lock(mutex_);
        Standing& standing = Of(player);
        const int32_t before = standing.score;
        standing.score =
            won ? before + RankArenaAnswers::FightChange : std::max(0, before - RankArenaAnswers::FightChange);
        const std::string band = rank_arena_answers::BandOf(standing.score);
        standing.highest = rank_arena_answers::Better(standing.highest, band);
        return Json{{"score", standing.score},
                    {"change_score", standing.score - before},
                    {"rank", band},
                    {"highest_rank", standing.highest}};
    }
    void BeginNextSeason() {
        std::lock_guard lock(mutex_);
        ++season_;
    }

private:
    struct Standing {
        int32_t season = RankArenaAnswers::Season;
        int32_t score = RankArenaAnswers::StartScore;
        std::string highest;
        bool inherit = false;
        std::string lastRank;
        int32_t lastScore = 0;
    };

    // The player's standing in the current season: a new player's starts at StartScore, an older season's is
    // carried over.
    Standing& Of(const std::string& player) {
        auto [it, added] = standings_.try_emplace(player);
        Standing& standing = it->second;
        if (added) {
            standing.season = season_;
            standing.highest = rank_arena_answers::BandOf(standing.score);
        } else if (standing.season < season_) {
            standing.lastRank = rank_arena_answers::BandOf(standing.score);
            standing.lastScore = standing.score;
            standing.score = std::max(0, standing.score - RankArenaAnswers::SeasonInheritLoss);
            standing.highest = rank_arena_answers::BandOf(standing.score);
            standing.season = season_;
            standing.inherit = true;
        }
        return standing;
    }
    std::mutex mutex_;
    int32_t season_ = RankArenaAnswers::Season;
    std::map<std::string, Standing> standings_;
};

void RankArenaAnswers::OpenRankedArena(nlohmann::ordered_json& loginReply) {
    loginReply["function_config"][RankedArenaSwitch] = 1;
    loginReply["function_started"][BattleLogSwitch] = true;
}

void RankArenaAnswers::BeginNextSeason(RankArenaStandings& standings) { standings.BeginNextSeason(); }

std::shared_ptr<RankArenaStandings> RankArenaAnswers::Serve(GameServer& server) {
    using namespace rank_arena_answers;
    auto standings = std::make_shared<RankArenaStandings>();
    server.Reply("get_rank_arena_data", [standings](const GameServer::Request& request) {
        return standings->Data(RequestText(request, "player_id"));
    });
    server.Reply("get_arena_list", [standings](const GameServer::Request& request) {
        return ArenaList(standings->Band(RequestText(request, "player_id")));
    });
    server.Reply("get_arena_rank_list", [standings](const GameServer::Request& request) {
        return standings->RankList(RequestText(request, "player_id"));
    });
    // The arena's mission task (and any other) opens with its missions under way; the server keeps no progress,
    // so a refresh hands out the task as it opened.
    server.Reply("create_active_task", [](const GameServer::Request& request) {
        return RankArenaAnswers::OpenedTask(RequestText(request, "id"), "active_task");
    });
    server.Reply("refresh_activity_task", [](const GameServer::Request& request) {
        return RankArenaAnswers::OpenedTask(RequestText(request, "id"), "activity_task");
    });
    // The junior arena: the player unranked with no laurels in its season, no records, and nobody to match yet.
    server.Reply("get_arena_full_data", Json{{"self_rank", 0},
                                             {"self_laurel", 0},
                                             {"rank_list", Json::array()},
                                             {"arena_id", "1"},
                                             {"season_end_time", RankArenaAnswers::JuniorSeasonEnd},
                                             {"daily_end_time", RankArenaAnswers::JuniorSeasonStopMatch},
                                             {"season_result_time", 0},
                                             {"has_history", false}});
    server.Reply(
        "arena_search",
        Json{{"challenge_list", Json::array()}, {"win_changes", Json::array()}, {"lose_changes", Json::array()}});
    // The defence team is the player's own record: the server only takes it.
    server.Reply("refresh_arena_defence", Json::object());
    // So are the ranked attack team and every other special team.
    server.Reply("set_special_teams", Json::object());
    server.Reply("buy_rank_arena_fight_times", Json::object());
    // The bot's band is read when the search comes, from the band table loaded by then.
    server.Reply("rank_arena_search", [](const GameServer::Request&) {
        return Json{{"last_client_version", "0"},
                    {"win_change", FightChange},
                    {"lose_change", FightChange},
                    {"rank_arena_search_again_times", SearchAgainTimes},
                    {"target", Bot()}};
    });
    server.Reply("rank_arena_fight_begin", Json{{"seed", FightSeed}});
    server.Reply("rank_arena_fight_end", [standings](const GameServer::Request& request) {
        const auto log = request.parameters.find("log");
        const bool won = log != request.parameters.end() && log->is_object() && log->value("IsWin", false);
        return standings->FightEnd(RequestText(request, "player_id"), won);
    });
    return standings;
}

void RankArenaAnswers::ServeKeptTeams(GameServer& server, PlayerAccess access) {
    using rank_arena_answers::Json;
    // The teams object of a request; null without one.
    const auto sentTeams = [](const GameServer::Request& request) {
        const auto teams = request.parameters.find("teams");
        return teams != request.parameters.end() && teams->is_object() ? *teams : Json();
    };
    const auto held = [](Json& player, const char* member) -> Json& {
        Json& kept = player[member];
        if (!kept.is_object()) kept = Json::object();
        return kept;
    };
    // The defence teams of one arena kind, by their keys among the arena teams.
    server.Reply("refresh_arena_defence", [access, sentTeams, held](const GameServer::Request& request) {
        const Json teams = sentTeams(request);
        if (teams.is_null()) return Json{{"status", RefusedStatus}};
        return access(RequestText(request, "player_id"), [&](Json& player, Json&) {
            Json& kept = held(player, "arena_teams");
            for (const auto& [key, team] : teams.items()) kept[key] = team;
            return Json{{"arena_teams", kept}};
        });
    });
    // The teams of one kind of special team, by their ids within the kind.
    server.Reply("set_special_teams", [access, sentTeams, held](const GameServer::Request& request) {
        const Json teams = sentTeams(request);
        // The kind's number, as the client writes it (in decimal text).
        const std::string kind = RequestText(request, "special_team_type");
        if (teams.is_null() || kind.empty() || !std::ranges::all_of(kind, [](char c) { return c >= '0' && c <= '9'; }))
            return Json{{"status", RefusedStatus}};
        return access(RequestText(request, "player_id"), [&](Json& player, Json&) {
            Json& kept = held(player, "special_teams")[kind];
            if (!kept.is_object()) kept = Json::object();
            for (const auto& [id, team] : teams.items()) kept[id] = team;
            return Json{{"special_teams", Json{{kind, kept}}}};
        });
    });
}

void RankArenaAnswers::ServeFightPurchase(GameServer& server, PlayerAccess access) {
    using rank_arena_answers::Json;
    server.Reply("buy_rank_arena_fight_times", [access](const GameServer::Request& request) {
        // The development server has one ranked arena: the table's first.
        const auto& table = GdsManager::IdRankingArenaDictionary;
        const GdsRankingArena* arena =
            table && !table->Keys().empty() ? OptionalRecord(table, table->Keys().front()) : nullptr;
        if (!arena) return Json{{"status", NoArenaStatus}};
        return access(RequestText(request, "player_id"), [&](Json& player, Json&) {
            const auto bought = player.find("rank_arena_buy_times");
            const int32_t buys = bought != player.end() && bought->is_number_integer() ? bought->get<int32_t>() : 0;
            if (buys < 0 || buys >= arena->MaxBuyTimes()) return Json{{"status", MaxBuyTimesStatus}};
            const std::vector<const Cost*> price{arena->DailyFightPrices[static_cast<size_t>(buys)].get()};
            if (const int32_t code = equipment_answers::CostCode(player, price); code != 0)
                return Json{{"status", code}};
            equipment_answers::Pay(player, price);
            const auto left = player.find("rank_arena_fight_times");
            const int32_t fights = left != player.end() && left->is_number_integer() ? left->get<int32_t>() : 0;
            player["rank_arena_fight_times"] = fights + arena->DailyFightsPriceTimes;
            player["rank_arena_buy_times"] = buys + 1;
            return Json{{"channel_gem", player["channel_gem"]},
                        {"rank_arena_fight_times", player["rank_arena_fight_times"]},
                        {"rank_arena_buy_times", player["rank_arena_buy_times"]}};
        });
    });
}

nlohmann::ordered_json RankArenaAnswers::SampleTeam(const std::string& id) {
    using rank_arena_answers::Json;
    Json heroes = Json::object(), troops = Json::object();
    for (int i = 0; i < 5; ++i) {
        heroes[std::to_string(i)] = "h" + std::to_string(i + 1);
        troops[std::to_string(i)] = "t" + std::to_string(i + 1);
    }
    return Json{{"id", id},
                {"name", ""},
                {"heroes", std::move(heroes)},
                {"troops", std::move(troops)},
                {"items", Json::object()},
                {"item_num", Json::object()},
                {"formation", ""}};
}

void RankArenaAnswers::AddRankedTeams(nlohmann::ordered_json& player) {
    nlohmann::ordered_json defence = SampleTeam(RankedDefenceTeam);
    defence["heroes"].erase(DefenceLeftOutSlot);
    defence["troops"].erase(DefenceLeftOutSlot);
    player["arena_teams"][RankedDefenceTeam] = std::move(defence);
    player["special_teams"][RankedAttackKind]["0"] = SampleTeam("0");
}

void RankArenaAnswers::AddFightDay(nlohmann::ordered_json& player, int64_t serverTime) {
    player["rank_arena_fight_time"] = serverTime;
}

nlohmann::ordered_json RankArenaAnswers::BotTarget(const std::string& teamKey) {
    using rank_arena_answers::Json;
    Json bot = rank_arena_answers::Bot();
    Json team = std::move(bot["teams"]["1"]);
    team["id"] = teamKey;
    bot["teams"] = Json{{teamKey, std::move(team)}};
    return bot;
}

}  // namespace testsupport
