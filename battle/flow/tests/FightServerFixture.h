#pragma once
// A player connected to the loopback game server, with every command result recorded: the fixture the fight
// command tests share. Design rows are added to data before Load().

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/BattleFlowCommands.h"
#include "battle/model/fight/FightType.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "net/records/BattleLog.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"

namespace fight_test {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using testsupport::GameServer;

struct Success {
    std::string name;
    Kind kind;
    CommandChangeInfo info;
};
struct Failure {
    std::string name;
    Kind kind;
    int32_t code;
};

class FightServerFixture : public ::testing::Test {
protected:
    FightServerFixture() : server(testsupport::GameServer::WakingHarness(h)) {}

    // Registers the commands and resets the statics; a test's SetUp adds its rows and calls Connect.
    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ResetAll();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        RegisterBattleFlowCommands();
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
            successes.push_back({c.Name().value_or(""), kind, info});
        });
        AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand& c, Kind kind, int32_t code) {
            failures.push_back({c.Name().value_or(""), kind, code});
        });
    }
    void TearDown() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ResetAll();
        ConnectionSettings::ResetStaticFields();
    }
    // The soft reload's resets that these tests observe; the test adds the command classes it uses.
    virtual void ResetAll() {
        CommonData::ResetStaticFields();
        UserData::ResetStaticFields();
    }

    // Loads the design rows and connects.
    void Connect() {
        data.Load();
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
    }

    // The player of the JSON members (without braces) at the clock.
    std::shared_ptr<UserData> Player(const std::string& members, int64_t clock = 1000) {
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 5, "update_time": )" + std::to_string(clock) +
                                             (members.empty() ? std::string() : ", " + members) + "}");
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = clock;
        return user;
    }

    // The stage id on the boss layout "bv_boss": one wave whose boss wave has the formation "f_boss" and the
    // boss "titan" at the levels 70 to 80 of the mode "m_boss"; the fight costs by mode.
    void AddBossStage(const std::string& id, Json modes = Json::array({"m_boss"}), Json fightCost = Json::array()) {
        if (!bossRowsAdded) {
            data.Add(
                "EnemyFormation",
                Json{{"id", "f_boss"}, {"name", "f_boss"}, {"pos_list", Json::array()}, {"pos_dic", Json::object()}});
            data.Add("BattleView",
                     testsupport::BattleViewRow("bv_boss", 1, Json::array(), Json::array(),
                                                {{"formation", "f_boss"}, {"enemy_id", {"titan"}}, {"weight", 1}}));
            data.Add("StageModesData", Json::parse(R"({"id": "m_boss", "name": "m_boss", "mode_name": "titan",
                "enemy_lv_range": [1, 1], "boss_lv_range": [70, 80], "enemy_skill_lv": 1, "monster_buff": [],
                "elite_monster_buff": [], "boss_buff": [], "ab_group": {}, "stars_config": []})"));
            bossRowsAdded = true;
        }
        Json row = testsupport::StageRow(id, "bv_boss");
        row["modes_data"] = std::move(modes);
        row["fight_cost"] = std::move(fightCost);
        data.Add("Stage", row);
    }

    // Runs frames until the server has received n requests and every reply has been handled.
    void UntilAnswered(size_t n) { ASSERT_TRUE(network->UntilAnswered(server, n)) << n; }
    void Run(const std::shared_ptr<AbstractCommand>& command) {
        const size_t before = server.Requests().size();
        command->Execute();
        UntilAnswered(before + 1);
    }

    static std::vector<std::string> Keys(const Json& object) {
        std::vector<std::string> keys;
        for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
        return keys;
    }
    static std::shared_ptr<BattleLog> Log(FightType type, bool won, const std::string& stageId = "st") {
        auto log = std::make_shared<BattleLog>();
        log->FightType = static_cast<int32_t>(type);
        log->IsWin = won;
        log->StageId = stageId;
        return log;
    }
    const Success* ResponseOf(const std::string& name) const {
        for (auto it = successes.rbegin(); it != successes.rend(); ++it)
            if (it->kind == Kind::Response && it->name == name) return &*it;
        return nullptr;
    }
    const Failure* FailureOf(const std::string& name) const {
        for (auto it = failures.rbegin(); it != failures.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    testsupport::EngineHarness h;
    testsupport::GameServer server;
    testsupport::PlayerDesignData data;
    std::optional<testsupport::LoopbackNetwork> network;
    std::shared_ptr<UserData> user;
    std::vector<Success> successes;
    std::vector<Failure> failures;
    bool bossRowsAdded = false;
};

}  // namespace fight_test
