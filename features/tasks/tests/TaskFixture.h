#pragma once
// Main-task design rows and a player connected to the loopback game server through the real command pipeline,
// with every command result recorded: the fixture of the task commands and of the entries that claim tasks.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/tasks/TaskCommands.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/ServedJson.h"

namespace task_test {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;

// One reward of a mission row: a player attribute ("gem", "world_energy") and its amount.
struct Reward {
    std::string attribute;
    int64_t amount;
};

// A mission whose goal is the player attribute reaching target; the setters fill the rest.
struct Mission {
    Mission(std::string id, std::string attribute, int64_t target = 1)
        : id(std::move(id)), attribute(std::move(attribute)), target(target) {}
    Mission& After(std::string id) {
        prerequisite = std::move(id);
        return *this;
    }
    Mission& Order(int32_t value) {
        order = value;
        return *this;
    }
    Mission& Recommended() {
        recommended = true;
        return *this;
    }
    Mission& Desc(std::string key) {
        desc = std::move(key);
        return *this;
    }
    Mission& Gives(std::string attr, int64_t amount) {
        rewards.push_back({std::move(attr), amount});
        return *this;
    }

    std::string id;
    std::string attribute;
    int64_t target;
    std::string prerequisite;  // empty: none
    int32_t order = 0;
    bool recommended = false;
    std::string desc;  // empty: "desc_" + id
    std::vector<Reward> rewards;
};

inline Json MissionRow(const Mission& m) {
    Json begin =
        m.prerequisite.empty() ? Json::array() : Json::array({Json::array({"m", Json::array({m.prerequisite})})});
    Json rewards = Json::array();
    for (const Reward& r : m.rewards)
        rewards.push_back(Json::array({"r" + std::to_string(rewards.size()), 0,
                                       Json::array({"u", Json::array({"p-" + r.attribute, r.amount})})}));
    return Json{{"id", m.id},
                {"name", m.id},
                {"desc", m.desc.empty() ? "desc_" + m.id : m.desc},
                {"icon", "Icons/" + m.id},
                {"order", m.order},
                {"recommend", m.recommended ? 1 : 0},
                {"begin_cost", begin},
                {"end_cost", Json::array({Json::array({"b", Json::array({m.attribute, m.target})})})},
                {"reward", rewards}};
}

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

class TaskServerFixture : public ::testing::Test {
protected:
    TaskServerFixture() : server(testsupport::GameServer::WakingHarness(h)) {}

    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ResetAll();
        CommandCatalogue::Clear();
        RegisterTaskCommands();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
        heardSuccess = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
                successes.push_back({c.Name().value_or(""), kind, info});
            });
        heardFailure = AbstractCommand::ExecuteFailEvent.Subscribe([this](AbstractCommand& c, Kind kind, int32_t code) {
            failures.push_back({c.Name().value_or(""), kind, code});
        });
    }
    void TearDown() override {
        heardSuccess.Reset();
        heardFailure.Reset();
        testsupport::LoopbackNetwork::ResetStatics();
        ResetAll();
        CommandCatalogue::Clear();
        ConnectionSettings::ResetStaticFields();
    }
    static void ResetAll() {
        UserData::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
    }

    void Load(const std::vector<Mission>& missions) {
        for (const Mission& m : missions) data.Add("Mission", MissionRow(m));
        data.Load();
    }
    // The player of the JSON members (without braces) at the clock 1000 with its task lists built, made the
    // running player.
    std::shared_ptr<UserData> Player(const std::string& members = "") {
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 7, "update_time": 1000)" +
                                             (members.empty() ? std::string() : ", " + members) + "}");
        user->InitTaskData();
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = 1000;
        return user;
    }

    // The refreshes of activity task "1" answer with the record as last served: the server's thread reads this
    // copy, never the live record that the client's thread replaces with each answer it applies.
    void ReplyWithTheActivityTask() {
        ServeTheActivityTask();
        server.Reply("refresh_activity_task", [served = servedActivityTask](const testsupport::GameServer::Request&) {
            return Json{{"activity_task", served.Get()}};
        });
    }
    // Serves task "1" as the player holds it now (none: a refresh fails, as a read of the missing record would).
    void ServeTheActivityTask() {
        const ActiveTask* task = user && user->ActiveTasks ? user->ActiveTasks->get("1") : nullptr;
        if (task)
            servedActivityTask.Set(Json(*task));
        else
            servedActivityTask.Clear();
    }

    void UntilAnswered(size_t n) { ASSERT_TRUE(network->UntilAnswered(server, n)) << n; }
    void Run(const std::shared_ptr<AbstractCommand>& command) {
        const size_t before = server.Requests().size();
        command->Execute();
        UntilAnswered(before + 1);
    }
    const Success* SuccessOf(const std::string& name, Kind kind) const {
        for (auto it = successes.rbegin(); it != successes.rend(); ++it)
            if (it->kind == kind && it->name == name) return &*it;
        return nullptr;
    }
    std::vector<std::string> Ids(TaskState state) const {
        std::vector<std::string> ids;
        for (const auto& task : user->GetTaskDictionary(state)) ids.push_back(task->Id);
        return ids;
    }

    testsupport::EngineHarness h;
    testsupport::GameServer server;
    std::optional<testsupport::LoopbackNetwork> network;
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    testsupport::ServedJson servedActivityTask;
    std::vector<Success> successes;
    std::vector<Failure> failures;
    Event<AbstractCommand&, Kind, const CommandChangeInfo&>::Subscription heardSuccess;
    Event<AbstractCommand&, Kind, int32_t>::Subscription heardFailure;
};

}  // namespace task_test
