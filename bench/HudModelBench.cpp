// One HUD model recomputation (the entry gates and the four table walks) over 50 battle passes, 50 sign-ins, 30
// lucky bags and 30 arms races, all running and all already held by the player, so every row is tested in full
// and nothing is sent: the state of every recomputation after the first. The counter gives recomputations per
// second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "features/hud/HudModelView.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/LuckyData.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;

// Pins the event windows and the server clock to one moment, so which events are running does not
// depend on when the benchmark is started. RunningEvents writes each event under one id twice, as
// a design row and as something the player holds, then loads the rows and installs the player and
// the clock in static fields. The benchmark recomputes a single HudModelView over that state,
// which stays in place until the fixture is destroyed.
constexpr int64_t kNow = 100000;

// The fight window lies inside the view window, and kNow is in the middle of both: 99900 to 100100
// within 99800 to 100200.
Json Window() {
    return Json{{"view_time_start", kNow - 200},
                {"fight_time_start", kNow - 100},
                {"fight_time_end", kNow + 100},
                {"view_time_end", kNow + 200}};
}

struct RunningEvents {
    RunningEvents() {
        Json passes = Json::object();
        Json signs = Json::object();
        Json races = Json::object();
        // Has to exist before the loops, because the lucky bag loop writes straight into its
        // dictionary.
        CommonData::LuckyDataDicUserData = std::make_shared<LuckyDataDicUserData>();
        for (int i = 0; i < 50; ++i) {
            const std::string id = "bp" + std::to_string(i);
            // The row id and the key in passes must be the same text, since that is what marks the
            // pass as held; the other three tables pair up the same way.
            data.Add("BattlePass", Json{{"id", id},
                                        {"name", id},
                                        {"unlock_cost", Json::array()},
                                        {"season_time", Window()},
                                        {"bp_reward", Json::array()},
                                        {"bp_mission", Json::array()},
                                        {"pay_low_reward", id},
                                        {"pay_high_reward", id},
                                        {"package_name", Json::array()}});
            passes[id] = Json{{"id", id}};
            const std::string sign = "s" + std::to_string(i);
            // Sign-ins carry their own time fields instead of a Window: they start at 99990 and
            // end at 100010, so kNow falls between the two.
            data.Add("Sign", Json{{"id", sign},
                                  {"name", sign},
                                  {"start_time", kNow - 10},
                                  {"duration", 0},
                                  {"final_time", kNow + 10},
                                  {"player_requirements", Json::array()},
                                  {"daily_rewards", Json::array()},
                                  {"import_rewards_index", Json::array()},
                                  {"accumulate_rewards", Json::object()}});
            signs[sign] = Json{{"daily_bonus_id", sign}, {"daily_bonus_status", 1}};
        }
        for (int i = 0; i < 30; ++i) {
            const std::string bag = "lb" + std::to_string(i);
            data.Add("LuckyBag", Json{{"id", bag},
                                      {"name", bag},
                                      {"unlock_cost", Json::array()},
                                      {"progress_reward", Json::array()},
                                      {"type_bag", Json::array({1})},
                                      {"time_schedule", Window()}});
            // Held lucky bags are kept in CommonData and not in the player's JSON, so they are
            // filled in here as default records.
            CommonData::LuckyDataDicUserData->LuckyDataDic[bag] = std::make_shared<LuckyData>();
            const std::string race = "ar" + std::to_string(i);
            // Here time_schedule is an array of windows, whereas the lucky bag row above has a
            // single window object under the same key.
            data.Add("ArmsRace", Json{{"id", race},
                                      {"name", race},
                                      {"unlock_cost", Json::array()},
                                      {"point_yield", Json::array()},
                                      {"time_schedule", Json::array({Window()})},
                                      {"rank_rewards_display", Json::array()}});
            races[race] = Json{{"id", race}};
        }
        // Comes after both loops, so that every row has been added by the time the tables are
        // loaded.
        data.Load();
        Json player{{"id", "p1"},       {"level", 30},       {"update_time", kNow},
                    {"battle_pass", passes}, {"daily_bonus", signs}, {"arms_races", races}};
        user = UserData::GetUserDataFromJson(player.dump());
        UserDataUpdateManager::UserDataInstance = user;
        // Must equal the moment the windows were built around; a clock more than 200 seconds away
        // would put every event outside its times.
        UserDataUpdateManager::Time = kNow;
    }
    // Both statics are cleared here, so the next run starts without this player or its lucky bags.
    ~RunningEvents() {
        UserDataUpdateManager::UserDataInstance = nullptr;
        CommonData::LuckyDataDicUserData.reset();
    }

    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

void BM_HudModelRecompute(benchmark::State& state) {
    RunningEvents events;
    // One model serves all iterations, so only the first recomputation starts from a fresh model.
    // It is declared after events and is therefore destroyed before the fixture clears the
    // statics.
    HudModelView model;
    for (auto _ : state) {
        model.UpdateInternalData();
        // Reading a result of the recomputation keeps the compiler from treating it as unused.
        benchmark::DoNotOptimize(model.QuestsOpen);
    }
    // kIsRate divides the iteration count by the elapsed time, which turns it into recomputations
    // per second.
    state.counters["recomputations_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_HudModelRecompute)->Unit(benchmark::kMicrosecond);
