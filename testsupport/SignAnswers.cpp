/*
 * Answers the sign-in commands from records kept in memory for as long as the server's reply
 * functions live. Creating, refreshing and claiming all go through SignRecord, so whichever comes
 * first makes the record and the later ones see it. The login reward keeps no state and gets one
 * fixed answer.
 */
#include "testsupport/SignAnswers.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

constexpr int kDays = 7;
constexpr int64_t kDay = 86400;

struct Signs {
    std::mutex lock;
    std::map<std::string, Json> records;  // by player id and sign-in id
};

// The record of the player's sign-in, made at the request's time when there is none.
Json& SignRecord(Signs& signs, const GameServer::Request& r) {
    // The caller must hold signs.lock for as long as it uses the returned reference, which points
    // into the shared map.
    const std::string id = RequestText(r, "daily_bonus_id");
    Json& record = signs.records[RequestText(r, "player_id") + "/" + id];
    // operator[] has just inserted a null value if the key was new, so null means a first request.
    if (record.is_null()) {
        const int64_t now = RequestNumber(r, "time");
        Json statuses = Json::object();
        for (int day = 0; day < kDays; ++day) statuses[std::to_string(day)] = day == 0 ? 1 : 0;
        // Times are in seconds: made at 1000000, the next reward is due at 1086400 and the sign-in
        // ends at 1604800.
        record = {{"daily_bonus_id", id},
                  {"SignInTimes", 0},
                  {"last_pop_up_time", 0},
                  {"daily_bonus_reward_status", statuses},
                  {"create_time", now},
                  {"last_reward_claim_time", Json::object()},
                  {"daily_bonus_status", 1},
                  {"next_reward_available_time", now + kDay},
                  {"daily_bonus_end_time", now + kDays * kDay},
                  {"daily_bonus_start_time", now}};
    }
    return record;
}

// For 20 this gives [["u", ["p-gem", 20]]]. The arrays are spelled out because the JSON library
// turns a braced list of pairs that start with a string into an object.
Json SignGems(int64_t amount) { return Json::array({Json::array({"u", Json::array({"p-gem", amount})})}); }

}  // namespace

Json SignAnswers::LoginRewardEntries() { return SignGems(LoginRewardGems); }

void SignAnswers::Serve(GameServer& server) {
    auto signs = std::make_shared<Signs>();
    for (const char* name : {"create_daily_bonus", "refresh_daily_bonus"})
        server.Reply(name, [signs](const GameServer::Request& r) {
            std::lock_guard guard(signs->lock);
            return Json{{"daily_bonus", SignRecord(*signs, r)}};
        });
    server.Reply("claim_daily_bonus_reward", [signs](const GameServer::Request& r) {
        std::lock_guard guard(signs->lock);
        Json& record = SignRecord(*signs, r);
        const auto day = r.parameters.find("day_index");
        // Without a whole-number day_index no day is marked, and the record goes back as it
        // stands.
        if (day != r.parameters.end() && day->is_number_integer())
            record["daily_bonus_reward_status"][std::to_string(day->get<int64_t>())] = 2;
        return Json{{"daily_bonus", record},
                    {"yield_result", SignGems(20)},
                    {"heroes", nullptr},
                    {"troops", nullptr},
                    {"equipments", nullptr}};
    });
    server.Reply("get_login_reward", Json{{"yield_result", LoginRewardEntries()}});
}

}  // namespace testsupport
