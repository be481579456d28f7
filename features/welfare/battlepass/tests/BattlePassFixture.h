#pragma once
// A battle pass season in the design data and a player connected to the loopback game server through the real
// command pipeline, with every command result recorded: the fixture of the battle pass commands and screens.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/tasks/tests/TaskFixture.h"
#include "features/welfare/battlepass/BattlePassCommands.h"
#include "net/ServerPushMessageListener.h"
#include "platform/engine/Node.h"

namespace battle_pass_test {

using task_test::Json;
using task_test::Kind;
using task_test::Success;

constexpr int64_t Now = 1000;

// One level of a season: the points it needs, its free and paid gems (0: none) and whether it is important.
struct Level {
    int32_t experience = 100;
    int32_t freeGems = 1;
    int32_t paidGems = 2;
    bool important = false;
};

// Season "s1": open from 500 to 5000 (active until 3000), the tiers "bp_low" and "bp_high".
inline Json SeasonRow(const std::vector<Level>& levels, int32_t bpValue = 10, int32_t highRank = 250,
                      const std::string& id = "s1") {
    auto reward = [](int32_t gems) {
        return gems == 0 ? Json::array()
                         : Json::array({Json::array({"r", 0, Json::array({"u", Json::array({"p-gem", gems})})})});
    };
    Json rewards = Json::array();
    for (size_t i = 0; i < levels.size(); ++i)
        rewards.push_back({{"rank", static_cast<int32_t>(i + 1)},
                           {"experience", levels[i].experience},
                           {"free_reward", reward(levels[i].freeGems)},
                           {"cost_reward", reward(levels[i].paidGems)},
                           {"important_reward", levels[i].important ? 1 : 0}});
    return Json{{"id", id},
                {"name", "season " + id},
                {"season_time", Json::parse(R"({"view_time_start": 500, "fight_time_start": 500,
                                                "fight_time_end": 3000, "view_time_end": 5000})")},
                {"bp_reward", rewards},
                {"pay_low_reward", "bp_low"},
                {"pay_high_reward", "bp_high"},
                {"bp_value", bpValue},
                {"popup_prefab", "Wharf/Prefabs/Season" + id},
                {"high_rank", highRank},
                {"bp_mission", Json::array()},
                {"package_name", Json::array()}};
}

// The task commands' server fixture with the battle pass commands registered and a season player.
class BattlePassServerFixture : public task_test::TaskServerFixture {
protected:
    void SetUp() override {
        TaskServerFixture::SetUp();
        RegisterBattlePassCommands();
    }

    const BattlePassData& Season(const std::string& id = "s1") const { return *user->BattlePassDataDic->get(id); }

    // Hands the server's pushes to the command factory, as the scene's listener does.
    void ListenToPushes() {
        engine::Node* holder = network->Root->CreateChild("Pushes");
        holder->SetActive(false);
        holder->AddComponent<ServerPushMessageListener>()->ConnectWebSocketField = network->Connection;
        holder->SetActive(true);
    }
    // "name {parameters}" of every request the server received.
    std::vector<std::string> Received() const {
        std::vector<std::string> out;
        for (const auto& r : server.Requests()) out.push_back(r.name + " " + r.parameters.dump());
        return out;
    }
};

}  // namespace battle_pass_test
