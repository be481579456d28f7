#pragma once
// The roster commands on the real command pipeline against the loopback game server: hero, troop, equipment
// and special-training design rows, a player made from JSON members, and recorders of the command events.
//
// Designs: "h5" an ordinary 5-star hero; "trainable" trains by "sp1" (cost 100 food) into "sp_form"; "dangling"
// names a training that does not exist; "tree_a" and "tree_b" are a switch pair with the talent tree "tree".
// Every 5-star hero is fully grown at ascension 2, level 20 and skill level 5.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/heroes/HeroesRegistration.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"

namespace roster_test {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using testsupport::PlayerDesignData;

constexpr int64_t Now = 1000;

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

class RosterCommandFixture : public ::testing::Test {
protected:
    RosterCommandFixture() : server(testsupport::GameServer::WakingHarness(h)) {}

    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        UserData::ResetStaticFields();
        RegisterHeroes();
        AddRows();
        data.Load();
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
            successes.push_back({c.Name().value_or(""), kind, info});
        });
        AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand& c, Kind kind, int32_t code) {
            failures.push_back({c.Name().value_or(""), kind, code});
        });
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
    }
    void TearDown() override {
        testsupport::LoopbackNetwork::ResetStatics();
        UserData::ResetStaticFields();
        ConnectionSettings::ResetStaticFields();
    }

    void AddRows() {
        data.AddHeroBasics();
        data.AddEquipmentBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("h5", 5, "0"));
        Json trainable = PlayerDesignData::HeroRow("trainable", 5, "0");
        trainable["sp_trainhero_item"] = "sp1";
        data.Add("Hero", trainable);
        Json spForm = PlayerDesignData::HeroRow("sp_form", 5, "0");
        spForm["is_after_sp"] = 1;
        data.Add("Hero", spForm);
        Json dangling = PlayerDesignData::HeroRow("dangling", 5, "0");
        dangling["sp_trainhero_item"] = "no_such_training";
        data.Add("Hero", dangling);
        data.Add("Hero", PlayerDesignData::HeroRow("tree_a", 5, "0", 3, "tree"));
        data.Add("Hero", PlayerDesignData::HeroRow("tree_b", 5, "0", 3, "tree"));
        data.Add("TalentPoint", Json{{"id", "p"},
                                     {"name", "p"},
                                     {"display_name", "p"},
                                     {"description", ""},
                                     {"icon", ""},
                                     {"extra_attr", Json::array()},
                                     {"extra_skill", ""},
                                     {"extra_power", 0},
                                     {"variable_tag", Json::array()}});
        const Json layer =
            Json{{"TalentPoints", Json::array({"p", "p"})}, {"LevelType", 0}, {"UnlockCost", Json::array()}};
        data.Add("TalentTree", Json{{"id", "tree"}, {"name", "tree"}, {"tree", Json::array({layer, layer, layer})}});
        data.Add("Troop", PlayerDesignData::TroopRow("t3", 3, 1));
        data.Add("SPTrainHero", Json::parse(R"({"id": "sp1", "name": "sp", "banner_path": "", "icon_path": "",
            "display_name": "", "description": "", "normal_hero": "trainable", "sp_hero": "sp_form",
            "icon_path_black": "", "train_cost": [["c", ["p-food", 100]]], "unlock_cost": [],
            "train_condition": []})"));
    }

    // The player of the JSON members (without braces), made the running player.
    std::shared_ptr<UserData> Player(const std::string& members) {
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 5, "update_time": 1000, "food": 500,
            "channel_gem": {"free": 10})" + (members.empty() ? std::string() : ", " + members) +
                                             "}");
        user->InitEquipments();
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = Now;
        return user;
    }

    // Runs frames until the server has received n requests and every reply has been handled.
    void UntilAnswered(size_t n) { ASSERT_TRUE(network->UntilAnswered(server, n)) << n; }
    void Run(const std::shared_ptr<AbstractCommand>& command) {
        const size_t before = server.Requests().size();
        command->Execute();
        UntilAnswered(before + 1);
    }
    // The request the server received last, as [name, parameters].
    Json LastRequest() const {
        const auto requests = server.Requests();
        if (requests.empty()) return Json();
        return Json::array({requests.back().name, requests.back().parameters});
    }
    const Success* SuccessOf(const std::string& name, Kind kind) const {
        for (auto it = successes.rbegin(); it != successes.rend(); ++it)
            if (it->kind == kind && it->name == name) return &*it;
        return nullptr;
    }

    testsupport::EngineHarness h;
    testsupport::GameServer server;
    std::optional<testsupport::LoopbackNetwork> network;
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<Success> successes;
    std::vector<Failure> failures;
};

}  // namespace roster_test
