/*
 * Keeps a player's training tower in his record and plays its commands against it. The handlers
 * that touch the record go through `on`, which opens it by `access`, makes sure there is a tower,
 * runs the answer and passes its "yield_result" on as grants. The stage holds the floor to be
 * fought next, so the cleared floor is one less. A fight begin notes its seed and floor in
 * "train_tower_fight"; the fight end needs that note to replay the battle, and a win moves the
 * stage up.
 */
#include "testsupport/TrainTowerAnswers.h"

#include <algorithm>
#include <memory>
#include <string>

#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "net/records/BattleLog.h"
#include "testsupport/GameServer.h"
#include "testsupport/NewcomerAnswers.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/RewardAnswers.h"
#include "testsupport/SessionAnswers.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace train_tower_answers {

// Every floor is fought on the meadow's view: two waves of its monsters, the knight in the last, a level
// higher a floor up.
constexpr const char* kFloorView = "view_meadow";
constexpr const char* kChallengeBattle = "cb_spring";
constexpr int64_t kTowerDay = 86400;

// Takes the first record that is set. Null when the table is not loaded or has none, so callers
// have to check.
const GdsTrainTowerSetting* Setting() {
    if (!GdsManager::IdTrainTowerSettingDictionary) return nullptr;
    for (auto [id, record] : *GdsManager::IdTrainTowerSettingDictionary)
        if (record) return record;
    return nullptr;
}

// Reads a missing key, a non-integer and a null `object` alike as 0, which lets callers read
// members that were not written yet.
int64_t NumberAt(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

Json Floor(int32_t level) {
    // Floor 1 has monsters of level 7 and a knight of level 8; floor 2 has 8 and 9. The waves are
    // stored as JSON text, and the fight end replays that same text.
    const int32_t monster = 6 + level;
    const Json waves = Json::array(
        {Json::array({"form_line3", {"mon_slime", "mon_imp", "mon_slime"}, {monster, monster, monster}}),
         Json::array({"form_line3", {"mon_slime", "mon_knight", "mon_imp"}, {monster, monster + 1, monster}})});
    return Json{{"id", std::to_string(level)},
                {"stage_level", level},
                {"battle_view_id", kFloorView},
                {"monsters", waves.dump()},
                {"defaulted", false}};
}

// Reads through const operator[], which must not meet a missing key: "train_tower" and its "stage"
// have to exist, so AddTower comes first.
int32_t FloorOf(const Json& player) {
    return static_cast<int32_t>(NumberAt(player["train_tower"]["stage"], "stage_level"));
}

// The idle yield of `seconds` of idle time (capped by the settings) on the player's cleared floor.
Json IdleYield(const Json& player, int64_t seconds) {
    const GdsTrainTowerSetting* setting = Setting();
    Json entries = Json::array();
    if (!setting) return entries;
    // A negative TimeRewardDuration means no cap. The cap also applies to the fixed time of a
    // quick collection.
    if (setting->TimeRewardDuration >= 0) seconds = std::min(seconds, setting->TimeRewardDuration);
    // 0 while the player still stands before floor 1, so only a band whose FloorMin is 0 or less
    // pays then.
    const int32_t cleared = FloorOf(player) - 1;
    for (const auto& band : setting->TimeReward) {
        // Both ends of a band belong to it. The first one that fits is used and ends the search,
        // so the order of overlapping bands matters.
        if (!band || cleared < band->FloorMin || cleared > band->FloorMax || !band->RewardDurationList) continue;
        // Pays whole Durations only: with a Duration of 600, 3599 seconds count as 5. Entries
        // whose amount comes to 0 are left out, so a short idle time can give an empty list.
        for (const auto& rate : *band->RewardDurationList)
            if (rate && rate->Duration > 0)
                for (Json& entry : ResourceEntries(rate->RewardYield.get(),
                                                   static_cast<int64_t>(static_cast<float>(seconds) / rate->Duration)))
                    if (entry[1][1].get<int64_t>() > 0) entries.push_back(std::move(entry));
        break;
    }
    return entries;
}

// Takes the gem price at `index` of the day's prices from the player's free gems; false, taking nothing, when
// the index is past the prices or the player cannot pay.
bool PayGems(Json& player, const std::vector<std::shared_ptr<Cost>>& prices, int64_t index) {
    // The bounds are tested before the index is used; an empty slot among the prices is refused
    // like an index past them.
    if (index < 0 || static_cast<size_t>(index) >= prices.size() || !prices[static_cast<size_t>(index)]) return false;
    const int64_t price = CostItem::GetRequireValueByPlayerResourceEnum(prices[static_cast<size_t>(index)]->Items,
                                                                        PlayerResourceEnum::Gem);
    Json& gems = player["channel_gem"];
    const int64_t free = NumberAt(gems, "free");
    if (free < price) return false;
    gems["free"] = free - price;
    return true;
}

Json Refused(int32_t status) { return Json{{"status", status}}; }

}  // namespace train_tower_answers

void TrainTowerAnswers::AddTower(Json& player, int64_t serverTime) {
    using namespace train_tower_answers;
    // Makes repeated calls harmless: `on` calls this for each request, and a tower already under
    // way must not start over.
    if (player.contains("train_tower")) return;
    // Both collect times lie FirstIdleSeconds back, so the first collection already has idle time
    // to pay for.
    player["train_tower"] = Json{{"id", "dev"},
                                 {"stage", Floor(FirstFloor)},
                                 {"collect_time", serverTime - FirstIdleSeconds},
                                 {"real_collect_time", serverTime - FirstIdleSeconds},
                                 {"max_total_times", 1},
                                 {"quick_collect_times", 0},
                                 {"last_quick_collect_time", 0},
                                 {"base_id", kChallengeBattle},
                                 {"stage_progress", Json::object()}};
    player["train_tower_ticket"] = FirstTickets;
    // The next multiple of 86400 after serverTime: 100000 gives 100000 - 13600 + 86400 = 172800. A
    // time exactly on a multiple moves a full day on.
    player["train_tower_next_refresh_time"] = serverTime - serverTime % kTowerDay + kTowerDay;
    player["train_tower_ticket_buy_times"] = 0;
    // The tower team ("4") is the starting team until the player picks another.
    Json& teamTypes = player["team_types"];
    if (!teamTypes.is_object()) teamTypes = Json::object();
    if (!teamTypes.contains("4")) teamTypes["4"] = "0";
}

void TrainTowerAnswers::AddLoginMembers(Json& reply) {
    using namespace train_tower_answers;
    // The reply's player must already have his tower, because FloorOf reads it unchecked.
    Json& player = reply["player"];
    // The noted fight is kept for the fight end alone, so it does not go out with the login.
    player.erase("train_tower_fight");
    // Every floor up to the next one is open.
    const int32_t open = FloorOf(player) + 1;
    reply["train_tower_function_setting"] =
        Json{{"current_floor", open}, {"next_open_floor", open}, {"next_open_time", 0}}.dump();
}

void TrainTowerAnswers::Serve(GameServer& server, PlayerAccess access, Clock now, BattleRunner battles) {
    using namespace train_tower_answers;
    // Runs an answer on the request's player, given the first tower if he has none; the entries of its
    // "yield_result" are the grants.
    const auto on = [access, now](const GameServer::Request& r,
                                  const std::function<Json(Json& player, int64_t)>& answer) {
        return access(RequestPlayer(r), [&](Json& player, Json& grants) {
            const int64_t time = now();
            AddTower(player, time);
            Json reply = answer(player, time);
            // Replies without this member, such as refusals, leave the grants untouched.
            if (reply.contains("yield_result")) grants = reply["yield_result"];
            return reply;
        });
    };

    server.Reply("get_train_tower_rank", [](const GameServer::Request&) {
        return Json{{"rank", Rank}, {"total", RankTotal}};
    });

    server.Reply("get_train_tower_yield", [on](const GameServer::Request& r) {
        // The answer uses the name "offer" because `on` would turn a "yield_result" into grants.
        // It is renamed only after `on` has returned; a reply without an offer passes as it is.
        Json reply = on(r, [](Json& player, int64_t time) {
            return Json{{"offer", IdleYield(player, time - NumberAt(player["train_tower"], "real_collect_time"))}};
        });
        // An offer pays nothing: it is not a grant.
        return reply.contains("offer") ? Json{{"yield_result", reply["offer"]}} : reply;
    });

    server.Reply("collect_train_tower_reward", [on](const GameServer::Request& r) {
        const bool quick = r.parameters.value("is_quick", false);
        return on(r, [quick](Json& player, int64_t time) {
            const GdsTrainTowerSetting* setting = Setting();
            Json& tower = player["train_tower"];
            // Compares the floor to be fought next, not the last one cleared.
            if (!setting || FloorOf(player) < setting->RewardRequiredFloor) return Refused(RefusedStatus);
            Json yield;
            if (quick) {
                const int64_t made = NumberAt(tower, "quick_collect_times");
                // The number of quick collections made is the index of the next price: with three
                // prices the third pays prices[2], and the fourth is turned down as over the
                // limit.
                if (static_cast<size_t>(made) >= setting->QuickRewardPrice.size()) return Refused(BuyTimesOverStatus);
                // Payment is the last check. Nothing after it refuses, so gems are not taken for a
                // collection that then fails.
                if (!PayGems(player, setting->QuickRewardPrice, made)) return Refused(RefusedStatus);
                // Pays a fixed time and leaves both collect times alone, so the ordinary idle
                // reward keeps running.
                yield = IdleYield(player, setting->QuickRewardDuration);
                tower["quick_collect_times"] = made + 1;
                tower["last_quick_collect_time"] = time;
            } else {
                // The yield has to be worked out before the times move to now, or there would be
                // no idle time left to pay. Time short of a whole Duration is lost with the move.
                yield = IdleYield(player, time - NumberAt(tower, "real_collect_time"));
                tower["collect_time"] = time;
                tower["real_collect_time"] = time;
            }
            Json reply = Paid(std::move(yield));
            reply["equipments"] = Json::object();
            reply["train_tower"] = tower;
            return reply;
        });
    });

    server.Reply("train_tower_fight_begin", [on](const GameServer::Request& r) {
        return on(r, [](Json& player, int64_t) {
            const int64_t tickets = NumberAt(player, "train_tower_ticket");
            const GdsTrainTowerSetting* setting = Setting();
            if (setting && setting->FightLoseCost && tickets < 1) return Refused(RefusedStatus);
            // The ticket is taken at the start and given back on a win, so only a fight that is
            // not won costs one: 3 tickets become 2, then 3 again after a win.
            if (setting && setting->FightLoseCost) player["train_tower_ticket"] = tickets - 1;
            const int32_t seed = player.value("next_seed", SessionAnswers::FirstSeed);
            player["next_seed"] = seed + 1;
            // Overwrites a fight still open, so only the latest begin can be ended. The floor is
            // noted so that the end can tell whether the stage has moved since.
            player["train_tower_fight"] = Json{{"seed", seed}, {"level", FloorOf(player)}};
            return Json{{"seed", seed}};
        });
    });

    server.Reply("train_tower_fight_end", [&server, access, on, battles](const GameServer::Request& r) {
        Json answer = battles([&] {
            return on(r, [&](Json& player, int64_t) {
                const auto fight = player.find("train_tower_fight");
                // Refuses an end without a begin, and one for another floor. The note is erased
                // once the replay succeeds, so the same end sent twice pays once.
                if (fight == player.end() || NumberAt(*fight, "level") != FloorOf(player))
                    return Refused(RefusedStatus);
                // The enemies come from the player's record, not from the request.
                const std::string enemies = player["train_tower"]["stage"].value("monsters", std::string());
                const std::shared_ptr<BattleLog> log = SessionAnswers::ReplayedLog(
                    "train_tower_fight_end", r.parameters, static_cast<int32_t>(NumberAt(*fight, "seed")),
                    [&] { return enemies; });
                // Without a replayed log the note stays, so the fight can still be ended by a
                // later request.
                if (!log) return Refused(RefusedStatus);
                // Invalidates `fight`, whose seed has been read by now. Won and lost fights both
                // get here.
                player.erase("train_tower_fight");
                Json yield = Json::array();
                if (log->IsWin) {
                    const GdsTrainTowerSetting* setting = Setting();
                    // Taken before the stage moves up, so the reward is that of the floor just
                    // won.
                    const int32_t floor = FloorOf(player);
                    if (setting && setting->FightLoseCost)
                        player["train_tower_ticket"] = NumberAt(player, "train_tower_ticket") + 1;
                    if (setting)
                        for (const auto& band : setting->FloorClearReward)
                            if (band && floor >= band->FloorMin && floor <= band->FloorMax) {
                                yield = ResourceEntries(band->FixedRewardYield.get());
                                break;
                            }
                    player["train_tower"]["stage"] = Floor(floor + 1);
                    player["train_tower"]["stage_progress"] = Json::object();
                }
                Json reply = Paid(std::move(yield));
                reply["is_win"] = log->IsWin;
                reply["equipments"] = Json::object();
                reply["wanteds"] = Json::object();
                reply["train_tower"] = player["train_tower"];
                return reply;
            });
        });
        // A won floor may bring the small rating prompt.
        if (answer.value("is_win", false)) NewcomerAnswers::AskRatingOnce(server, access, RequestPlayer(r));
        return answer;
    });

    server.Reply("buy_train_tower_ticket", [on](const GameServer::Request& r) {
        return on(r, [](Json& player, int64_t) {
            const GdsTrainTowerSetting* setting = Setting();
            if (!setting) return Refused(RefusedStatus);
            const int64_t bought = NumberAt(player, "train_tower_ticket_buy_times");
            // As with quick collections, the count of purchases picks the price, and past the last
            // price the player is told so before any gems are taken.
            if (static_cast<size_t>(bought) >= setting->DailyFightsPrice.size()) return Refused(BuyTimesOverStatus);
            if (!PayGems(player, setting->DailyFightsPrice, bought)) return Refused(RefusedStatus);
            player["train_tower_ticket"] = NumberAt(player, "train_tower_ticket") + setting->DailyFightsPriceTimes;
            player["train_tower_ticket_buy_times"] = bought + 1;
            return Json::object();
        });
    });
}

}  // namespace testsupport
