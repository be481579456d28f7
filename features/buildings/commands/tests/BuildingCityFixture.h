#pragma once
// A small city for the building command tests, on the real command pipeline and the loopback game server:
// design rows for every kind the commands treat, one building of each kind, the player's storage, gems and
// plans, and recorders of the command events and of the requests that reach the server.

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "features/buildings/commands/BuildingCollectCommand.h"
#include "features/buildings/commands/BuildingCommands.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/PlayerJson.h"

namespace building_tests {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using S = GdsEnumBuildingState;
using B = BuildingEnum;
using testsupport::PlayerDesignData;

// The clock of the city: every command acts at it, so a refused one leaves even the update time alone.
constexpr int64_t Now = 100000;

struct Success {
    std::string name;
    Kind kind;
    CommandChangeInfo info;
};
struct Failure {
    std::string name;
    Kind kind;
    int32_t code;
    bool operator==(const Failure&) const = default;
};

// The building row with fields set or replaced.
inline Json With(Json building, std::initializer_list<std::pair<const char*, Json>> fields) {
    for (const auto& [key, value] : fields) building[key] = value;
    return building;
}

class BuildingCityFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        AddDesignRows();
        data.Load();
        RegisterBuildingCommands();
        InstallBuildingHooks();
        server = std::make_unique<testsupport::GameServer>(testsupport::GameServer::WakingHarness(h));
        network = std::make_unique<testsupport::LoopbackNetwork>(h, true);
        ASSERT_TRUE(network->Connect(*server));
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
            successes.push_back({c.Name().value_or(""), kind, info});
        });
        AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand& c, Kind kind, int32_t code) {
            failures.push_back({c.Name().value_or(""), kind, code});
        });
        AbstractCommand::RequestSendOutEvent.Add([this](AbstractCommand& c) { sent.push_back(*c.Name()); });
        NewCity();
    }
    void TearDown() override {
        network.reset();
        server.reset();
        BuildingCollectCommand::ResetStaticFields();
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::ResetStaticFields();
    }

    void AddDesignRows() {
        data.HeroSection();
        data.AddHeroBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("hero_a", 3, "1"));
        Json stronghold = PlayerDesignData::BuildingRow("0", 3);
        stronghold["fixed_pos"] = 1;
        data.Add("Building", stronghold);
        // The tower makes 3600 food and 1800 iron an hour at level 1, keeps 500 and 300, and may be emptied
        // once an hour; its upgrade takes 600 s and skips for 10 gems.
        Json tower = PlayerDesignData::BuildingRow("1", 3);
        tower["extra_attr"][1] = Json{{"collect_duration", 3600},
                                      {"food_production", {0, 3600, 7200}},
                                      {"food_capacity", {0, 500, 1000}},
                                      {"iron_production", {0, 1800, 3600}},
                                      {"iron_capacity", {0, 300, 600}}};
        data.Add("Building", WithUpgrade(tower));
        // Farm and mine make 360 an hour (one unit in 10 s) and keep 100 at level 1, 1000 at level 2.
        for (const char* id : {"3", "5"}) {
            Json producer = PlayerDesignData::BuildingRow(id, 3);
            producer["extra_attr"][1] = Json{{"production", {0, 360, 720}}, {"capacity", {0, 100, 1000}}};
            data.Add("Building", WithUpgrade(producer));
        }
        data.Add("Building", WithUpgrade(PlayerDesignData::BuildingRow("7", 3)));
        Json plain = PlayerDesignData::BuildingRow("11", 1);
        plain["fixed_pos"] = 1;
        data.Add("Building", plain);
        // The forge offers the three items at level 1.
        std::vector<std::vector<std::string>> forgeItems(28);
        forgeItems[1] = {"piece", "instant", "plan_item"};
        data.Add("Building", testsupport::BuildingRowWithCraftItems("9", forgeItems));
        // A crafted piece costs 10 food and takes 60 s; "instant" takes no time; "plan_item" is researched.
        Json piece = testsupport::ItemRow("piece");
        piece.update(Json::parse(R"({"craft_cost": [["c", ["p-food", 10]], ["t", [60]]],
            "craft_skip_cost": [["c", ["p-gem", 4]]], "research_cost": [["t", [600]]],
            "research_skip_cost": [["c", ["p-gem", 20]]]})"));
        data.Add("Item", piece);
        Json instant = testsupport::ItemRow("instant");
        instant["craft_cost"] = Json::parse(R"([["c", ["p-food", 10]], ["t", [0]]])");
        data.Add("Item", instant);
        Json researched = testsupport::ItemRow("plan_item");
        researched["research_cost"] = Json::parse(R"([["t", [600]]])");
        data.Add("Item", researched);
        // A trained hero costs 5 iron and takes 120 s.
        data.Add("TrainHero", Json::parse(R"({"id": "plan", "name": "plan", "heroes": [], "icon_path": "",
            "display_name": "", "description": "", "train_cost": [["c", ["p-iron", 5]], ["t", [120]]],
            "train_skip_cost": [["c", ["p-gem", 6]]], "research_cost": [["t", [300]]],
            "research_skip_cost": [["c", ["p-gem", 30]]]})"));
    }
    // Every level's upgrade takes 600 s and skips for 10 gems.
    static Json WithUpgrade(Json row) {
        for (Json& level : row["basic_attr"]) {
            level["upgrade_cost"] = Json::parse(R"([["t", [600]]])");
            level["upgrade_skip_cost"] = Json::parse(R"([["c", ["p-gem", 10]]])");
        }
        return row;
    }

    static Json Building(const std::string& id, B kind, int32_t level, S state = S::Idle, int64_t begin = 0,
                         int64_t end = 0, const std::string& select = "", int32_t count = 0) {
        return testsupport::BuildingJson(id, kind, level, state, begin, end, select, count);
    }
    // One building of each kind, idle, their production period begun at Now.
    static std::vector<Json> DefaultBuildings() {
        std::vector<Json> city = {Building("0", B::Stronghold, 1), Building("1", B::WatchTower, 1),
                                  Building("2", B::Farm, 1),       Building("3", B::Mine, 1),
                                  Building("4", B::House, 1),      Building("5", B::TrainingCamp, 1),
                                  Building("6", B::Forge, 1),      Building("7", B::Plain, 0)};
        for (Json& b : city) {
            b["resource_collect_time"] = Now;
            b["last_collect_watch_tower_time"] = Now;
            b["pos"] = b["id"];
        }
        return city;
    }
    // A new player mirror: the default city with replaced buildings, 500 of 1000 food, 200 of 1000 iron,
    // 20 gems, the plans "plan" and "piece" and "instant" unlocked, room for 3 heroes.
    void NewCity(const std::vector<Json>& replaced = {}) {
        Json player = Json::parse(R"({"id": "p1", "food": 500, "iron": 200, "channel_gem": {"free": 20},
            "extra_max_hero_num": 3, "can_train_heroes": {"plan": 1},
            "can_craft_items": {"piece": 1, "instant": 1}})");
        player["update_time"] = Now;
        player["buildings"] = Json::object();
        for (const Json& b : DefaultBuildings()) player["buildings"][b["id"].get<std::string>()] = b;
        for (const Json& b : replaced) player["buildings"][b["id"].get<std::string>()] = b;
        user = UserData::GetUserDataFromJson(player.dump());
        user->InitBuildings();
        user->MaxFood = 1000;
        user->MaxIron = 1000;
        UserDataUpdateManager::UserDataInstance = user;
    }
    BuildingData& At(const std::string& id) { return *user->Buildings->at(id); }

    // Executes; a refused command must leave the mirror exactly as it was and send nothing.
    void ExpectRefused(const std::shared_ptr<AbstractCommand>& command, int32_t code, const std::string& what) {
        const std::string before = user->ToString();
        failures.clear();
        successes.clear();
        sent.clear();
        command->Execute();
        EXPECT_EQ(failures, (std::vector<Failure>{{*command->Name(), Kind::LocalCheckSuccess, code}})) << what;
        EXPECT_EQ(user->ToString(), before) << what << ": the mirror is unchanged";
        EXPECT_TRUE(successes.empty()) << what;
        EXPECT_TRUE(sent.empty()) << what << ": nothing is sent";
    }
    // Waits until the server has received count requests and returns them.
    std::vector<testsupport::GameServer::Request> Received(size_t count) {
        EXPECT_TRUE(h.RunUntilExternal([&] { return server->RequestCount() >= count; }, std::chrono::seconds(10)));
        return server->Requests();
    }
    // The parameters the server expects after "time" and "player_id".
    static Json Params(std::initializer_list<std::pair<const char*, std::string>> own) {
        Json parameters{{"time", Now}, {"player_id", "p1"}};
        for (const auto& [key, value] : own) parameters[key] = value;
        return parameters;
    }
    // The stash line of a command rebuilt through the command factory, as the replay does.
    std::shared_ptr<AbstractCommand> Replayed(const AbstractCommand& command) {
        const Json line = Json::parse(command.GetStashInfo());
        const Json request = Json::parse(line.at("Content").get<std::string>());
        return AbstractUserCommand::GetCommandFromStringFunc(user, request.at(0).get<std::string>(), request.at(1));
    }

    testsupport::EngineHarness h;
    PlayerDesignData data;
    std::unique_ptr<testsupport::GameServer> server;
    std::unique_ptr<testsupport::LoopbackNetwork> network;
    std::shared_ptr<UserData> user;
    std::vector<Success> successes;
    std::vector<Failure> failures;
    std::vector<std::string> sent;
};

}  // namespace building_tests
