#pragma once
// The campaign's design rows and a player, with every command result recorded: season "1" of the provinces
// p1 (stages s1 s2 s3), p2 (s4 s5) and p3 (s6), season "2" of q1 (t1). Every stage fights in the modes me,
// mn, mh (three star conditions) and mt (three). Star chests: p1 in Hard at 5, 10 and 15 stars and in Titan at
// 10 and 30; p2 in Hard at 3; p3 none. The command tests connect to the loopback game server; the model tests
// run without it.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/BattleFeatureHooks.h"
#include "features/campaign/CampaignRegistration.h"
#include "features/campaign/map/PlotModelView.h"
#include "features/campaign/map/ProvinceModelView.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "player/UserData.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace campaign_test {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using Mode = GdsEnumStageMode;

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

class CampaignFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ResetAll();
        CommandCatalogue::Clear();
        RegisterCampaign();
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
            successes.push_back({c.Name().value_or(""), kind, info});
        });
        AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand& c, Kind kind, int32_t code) {
            failures.push_back({c.Name().value_or(""), kind, code});
        });
        AddRows();
    }
    void TearDown() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ResetAll();
        CommandCatalogue::Clear();
        BattleFeatureHooks::CampaignMapSelection = nullptr;
    }
    void ResetAll() {
        UserData::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
        ProvinceModelView::ResetStaticFields();
        PlotModelView::ResetStaticFields();
        ModelViewBase::ResetStaticFields();
        AnyDataChangeListener::EnterGameBefore = false;
    }

    void AddRows() {
        data.Add("Season", testsupport::SeasonRow("1", {"p1", "p2", "p3"}));
        data.Add("Season", testsupport::SeasonRow("2", {"q1"}));
        data.Add("Province",
                 Province("p1", {"s1", "s2", "s3"}, Json::parse(R"({"2": [{"star_count": 5}, {"star_count": 10},
                                                            {"star_count": 15}],
                                                      "3": [{"star_count": 10}, {"star_count": 30}]})")));
        data.Add("Province", Province("p2", {"s4", "s5"}, Json::parse(R"({"2": [{"star_count": 3}]})")));
        data.Add("Province", Province("p3", {"s6"}, Json()));
        data.Add("Province", Province("q1", {"t1"}, Json()));
        for (const char* id : {"s1", "s2", "s3", "s4", "s5", "s6", "t1"}) {
            Json row = testsupport::StageRow(id, "fights");
            row["modes_data"] = Json::array({"me", "mn", "mh", "mt"});
            data.Add("Stage", row);
        }
        data.Add("StageModesData", ModeRow("me", "easy", 0));
        data.Add("StageModesData", ModeRow("mn", "normal", 2));
        data.Add("StageModesData", ModeRow("mh", "hard", 3));
        data.Add("StageModesData", ModeRow("mt", "titan", 3));
        data.Add("BattleView", testsupport::BattleLayoutRow("fights", {"m1"}));
    }
    static Json Province(const std::string& id, const testsupport::Texts& stages, Json starReward) {
        Json row = testsupport::ProvinceRow(id, stages);
        row["display_name"] = "name_" + id;
        if (!starReward.is_null()) row["star_reward"] = starReward.dump();
        return row;
    }
    static Json ModeRow(const std::string& id, const char* mode, int32_t conditions) {
        Json row = testsupport::StageModeRow(id, std::vector<std::pair<int32_t, int32_t>>(conditions, {0, 0}));
        row["mode_name"] = mode;
        return row;
    }

    // The player of the JSON members (without braces) at the clock 1000, made the running player.
    std::shared_ptr<UserData> Player(const std::string& members = "") {
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 5, "update_time": 1000)" +
                                             (members.empty() ? std::string() : ", " + members) + "}");
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = 1000;
        return user;
    }

    const Success* SuccessOf(const std::string& name, Kind kind) const {
        for (auto it = successes.rbegin(); it != successes.rend(); ++it)
            if (it->kind == kind && it->name == name) return &*it;
        return nullptr;
    }

    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<Success> successes;
    std::vector<Failure> failures;
};

// The same, connected to the loopback game server.
class CampaignServerFixture : public CampaignFixture {
protected:
    CampaignServerFixture() : server(testsupport::GameServer::WakingHarness(h)) {}

    void SetUp() override {
        CampaignFixture::SetUp();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        data.Load();
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
    }
    void TearDown() override {
        CampaignFixture::TearDown();
        ConnectionSettings::ResetStaticFields();
    }

    // Runs frames until the server has received n requests and every reply has been handled.
    void UntilAnswered(size_t n) { ASSERT_TRUE(network->UntilAnswered(server, n)) << n; }
    void Run(const std::shared_ptr<AbstractCommand>& command) {
        const size_t before = server.Requests().size();
        command->Execute();
        UntilAnswered(before + 1);
    }

    testsupport::EngineHarness h;
    testsupport::GameServer server;
    std::optional<testsupport::LoopbackNetwork> network;
};

}  // namespace campaign_test
