#pragma once
// The trial tower's screens on the engine harness against the loopback game server: the event tower's screen
// fixture (templates built in code, the manual clock, the common mask) with the tower's commands and screens,
// a settings row the test adjusts before Load, a player on a floor of the tower, and the texts the screens use.

#include <memory>
#include <string>
#include <vector>

#include "features/eventtower/tests/EventTowerScreenFixture.h"
#include "features/traintower/TrainTowerCommands.h"
#include "features/traintower/TrainTowerScreens.h"
#include "net/records/TrainTower.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/LanguageLoader.h"
#include "ui/dialogues/CommonNoticeTip.h"

namespace train_tower_test {

using namespace event_tower_test;

// A design reward of n of the item.
inline Json Reward(const std::string& item, int32_t n) { return Json::array({Json::array({0, 0, {"u", {item, n}}})}); }
inline Json GemPrice(int32_t n) { return Json::array({Json::array({"c", {"p-gem", n}})}); }

class TrainTowerScreenFixture : public EventTowerScreenFixture {
protected:
    void SetUp() override {
        EventTowerScreenFixture::SetUp();
        RegisterTrainTowerCommands();
        RegisterTrainTowerScreens();
        tips.Add([this](const std::string& text, bool) { shownTips.push_back(text); });
        testsupport::LoadLanguage({kTexts});
        data.Add("Item", testsupport::ItemRow("coin"));
    }
    void TearDown() override {
        tips.Clear();
        EventTowerScreenFixture::TearDown();
    }

    // Loads the settings row and connects, then makes the player: 30 gems, on the floor with the tower's last
    // collection `idle` seconds ago and `quick` quick collects made today.
    void Start(int32_t floor, int64_t idle, int32_t quick = 0, const std::string& members = "") {
        data.Add("TrainTowerSetting", setting);
        Connect();
        Json tower = {{"id", "tt"},
                      {"stage", {{"id", "s" + std::to_string(floor)}, {"stage_level", floor}}},
                      {"real_collect_time", idle < 0 ? 0 : Now - idle},
                      {"max_total_times", 1},
                      {"quick_collect_times", quick}};
        Player(R"("channel_gem": {"free": 30}, "train_tower": )" + tower.dump() +
                   (members.empty() ? std::string() : ", " + members),
               Now);
    }
    // The texts the screens show, standing for themselves.
    static constexpr const char* kTexts =
        "ui_trial_tower_floor=Floor {0}\nafk_yield_per_hour={0}/h\nui_afkmax_times=Max {0}h\nui_full=Full\n"
        "ui_afk_yield_quick_collect_info={0} min\nui_collect=Collect\nui_in_cooldown=Cooldown\n"
        "need_clear_first_floor=Clear first\nui_insufficient_gems=No gems";

    const TrainTower& Tower() const { return *user->TrainTower; }
    std::vector<Json> Sent(const std::string& name) const {
        std::vector<Json> sent;
        for (const auto& request : server.Requests())
            if (request.name == name) sent.push_back(request.parameters);
        return sent;
    }
    void UntilRequests(size_t n) {
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.RequestCount() >= n; }, std::chrono::seconds(10))) << n;
    }
    void UntilHeld(size_t n) {
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() >= n; }, std::chrono::seconds(10))) << n;
    }

    // Two rate bands (floors 0-4 and 5-9) of the displayed id 1: 4 energy of "coin" an hour unit (divisor 16),
    // a 10-hour cap, collecting from floor 2 on, two quick collects at 5 and 50 gems paying an hour each,
    // resetting at 04:00 UTC+8.
    Json setting = {{"id", "1"},
                    {"name", "n"},
                    {"time_reward_duration", 36000},
                    {"time_reward",
                     {{{"floor_min", 0},
                       {"floor_max", 4},
                       {"reward_with_energy", {{{"id", 1}, {"reward_energy", 4}, {"reward", Reward("i-coin", 1)}}}}},
                      {{"floor_min", 5},
                       {"floor_max", 9},
                       {"reward_with_energy", {{{"id", 1}, {"reward_energy", 8}, {"reward", Reward("i-coin", 1)}}}}}}},
                    {"time_reward_display_list", {1}},
                    {"time_reward_enenrgy", {{"1", 16}}},
                    {"quick_reward_price", {GemPrice(5), GemPrice(50)}},
                    {"reset_time", 4},
                    {"quick_reward_duration", 3600},
                    {"reward_required_floor", 2},
                    {"elite_win_rule", 3},
                    {"boss_win_rule", 5},
                    {"daily_fights_price", Json::array()}};
    Event<const std::string&, bool>& tips = CommonNoticeTip::ShowNoticeTipAction;
    std::vector<std::string> shownTips;
};

}  // namespace train_tower_test
