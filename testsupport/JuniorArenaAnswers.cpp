#include "testsupport/JuniorArenaAnswers.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "net/records/ArenaPlayerDetailInfo.h"
#include "net/records/BattleLog.h"
#include "testsupport/BattleLogAnswers.h"
#include "testsupport/GameServer.h"
#include "testsupport/RankArenaAnswers.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/SessionAnswers.h"

namespace testsupport {

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace junior_arena_answers {

using Json = nlohmann::ordered_json;

// The fight begun and not yet ended: the opponent and the seed.
constexpr const char* FightMember = "junior_arena_fight";
// The seed of the player's next fight, shared with the campaign's fights.
constexpr const char* SeedMember = "next_seed";
constexpr const char* EnergyMember = "arena_energy";
// The junior arena's kind, as the requests name it.
constexpr const char* JuniorKind = "0";

int32_t LaurelOf(const Json& player) { return player.value(JuniorArenaAnswers::LaurelKey, 0); }

// The training bot as the junior arena shows it: its ranked record with the junior defence team and laurels.
Json BotDetail() {
    Json bot = RankArenaAnswers::BotTarget("0");
    bot["brief_info"]["laurel"] = JuniorArenaAnswers::BotLaurel;
    return bot;
}

// The season's table: the player and the bot by laurels, the player ahead on a tie.
Json FullData(const Json& player, const std::string& id) {
    Json self{{"player_id", id},
              {"name", player.value("name", std::string())},
              {"level", player.value("level", 1)},
              {"avatar", player.value("avatar", std::string())},
              {"power", 0},
              {"laurel", LaurelOf(player)}};
    Json bot = BotDetail()["brief_info"];
    const bool ahead = LaurelOf(player) >= JuniorArenaAnswers::BotLaurel;
    self["rank"] = ahead ? 1 : 2;
    bot["rank"] = ahead ? 2 : 1;
    Json table = ahead ? Json::array({self, bot}) : Json::array({bot, self});
    return Json{{"self_rank", self["rank"]},
                {"self_laurel", LaurelOf(player)},
                {"rank_list", std::move(table)},
                {"arena_id", "1"},
                {"season_end_time", RankArenaAnswers::JuniorSeasonEnd},
                {"daily_end_time", RankArenaAnswers::JuniorSeasonStopMatch},
                {"season_result_time", 0},
                {"has_history", true}};
}

Json Refused() { return Json{{"status", JuniorArenaAnswers::RefusedStatus}}; }

// Opens a fight with the bot on the player's next seed for one arena energy; another arena or opponent, or no
// energy left, is refused.
Json FightBegin(Json& player, const GameServer::Request& request) {
    if (RequestText(request, "arena_type") != JuniorKind ||
        RequestText(request, "target_player_id") != RankArenaAnswers::BotId)
        return Refused();
    const int32_t energy = player.value(EnergyMember, 0);
    if (energy < 1) return Refused();
    player[EnergyMember] = energy - 1;
    const int32_t seed = player.value(SeedMember, JuniorArenaAnswers::FirstSeed);
    player[SeedMember] = seed + 1;
    player[FightMember] = Json{{"target", RankArenaAnswers::BotId}, {"seed", seed}};
    return Json{{"seed", seed}};
}

// Ends the fight begun: its log must be of that fight's seed and replay, against the bot as this server knows it,
// to the outcome it claims; a win adds the laurels at stake, a loss takes them, and the log is kept.
Json FightEnd(Json& player, const GameServer::Request& request) {
    const auto fight = player.find(FightMember);
    const auto log = request.parameters.find("log");
    if (fight == player.end() || log == request.parameters.end() || !log->is_object()) return Refused();
    const std::shared_ptr<BattleLog> replayed = SessionAnswers::ReplayedLog(
        "arena_fight_end", request.parameters, fight->value("seed", 0),
        std::function<void(BattleLog&)>([](BattleLog& played) {
            played.ArenaPlayer = std::make_shared<ArenaPlayerDetailInfo>(BotDetail().get<ArenaPlayerDetailInfo>());
        }));
    if (!replayed) return Refused();
    const bool won = replayed->IsWin;
    const int32_t before = LaurelOf(player);
    const int32_t after =
        won ? before + JuniorArenaAnswers::WinLaurel : std::max(0, before - JuniorArenaAnswers::LoseLaurel);
    player[JuniorArenaAnswers::LaurelKey] = after;
    player.erase(FightMember);
    BattleLogAnswers::Keep(player, RequestPlayer(request), RankArenaAnswers::BotId, *log,
                           RequestNumber(request, "time"));
    return Json{{"laurel", after}, {"laurel_change", after - before}};
}

}  // namespace junior_arena_answers

void JuniorArenaAnswers::AddEnergy(nlohmann::ordered_json& player) {
    player[junior_arena_answers::EnergyMember] = StartEnergy;
}

void JuniorArenaAnswers::OpenBattleLogs(nlohmann::ordered_json& loginReply) {
    loginReply["function_started"][BattleLogSwitch] = true;
}

void JuniorArenaAnswers::EraseServerMembers(nlohmann::ordered_json& player) {
    player.erase(junior_arena_answers::FightMember);
}

void JuniorArenaAnswers::Serve(GameServer& server, PlayerAccess access, BattleRunner battles) {
    using namespace junior_arena_answers;
    server.Reply("get_arena_full_data", [access](const GameServer::Request& request) {
        const std::string id = RequestPlayer(request);
        return access(id, [&id](Json& player) { return FullData(player, id); });
    });
    server.Reply("arena_search", Json{{"challenge_list", Json::array({BotDetail()["brief_info"]})},
                                      {"win_changes", Json::array({WinLaurel})},
                                      {"lose_changes", Json::array({LoseLaurel})}});
    server.Reply("get_arena_target_info", [](const GameServer::Request& request) {
        if (RequestText(request, "target_id") != RankArenaAnswers::BotId) return Refused();
        return Json{{"detail_info", BotDetail()},
                    {"win_laurel", WinLaurel},
                    {"lose_laurel", LoseLaurel},
                    {"last_client_version", "0"}};
    });
    // The last season's table: the training bot first, at the laurels it keeps.
    server.Reply("get_arena_history", [](const GameServer::Request&) {
        Json bot = BotDetail()["brief_info"];
        bot["rank"] = 1;
        return Json{{"player_list", Json::array({std::move(bot)})}};
    });
    server.Reply("arena_fight_begin", [access](const GameServer::Request& request) {
        return access(RequestPlayer(request), [&request](Json& player) { return FightBegin(player, request); });
    });
    server.Reply("arena_fight_end", [access, battles](const GameServer::Request& request) {
        return battles([&] {
            return access(RequestPlayer(request), [&request](Json& player) { return FightEnd(player, request); });
        });
    });
}

}  // namespace testsupport
