#pragma once
// The war commands' fixture on the loopback game server: the design data with the war setting, the connection
// with the network manager, the player "p1" and its fetched alliance "a1" with the war commands registered, and a
// trace of every command result; the tick fixture adds the player-state tick on the manual clock with the
// routing's rows. The war-map records build the fetched teams.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/alliance/model/AllianceData.h"
#include "features/alliancewar/commands/AllianceWarAutoCommands.h"
#include "features/alliancewar/commands/AllianceWarCommands.h"
#include "features/alliancewar/commands/AllianceWarServerCommands.h"
#include "features/alliancewar/model/AllianceWarSceneData.h"
#include "features/alliancewar/model/tests/AllianceWarTestSchedule.h"
#include "foundation/Utility.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractAllianceCommand.h"
#include "net/CommandCatalogue.h"
#include "net/NetCommands.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/WarCoopBossRoutes.h"

namespace alliancewar_test {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using Names = std::vector<std::string>;
using Permission = GdsSetting::AlliancePermission;

class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The leader (position "0") has the war-setting permission; an officer ("2") has none.
        design.Setting.Alliance = std::make_shared<::Alliance>();
        auto leader = std::make_shared<GdsSetting::AlliancePermissionList>();
        leader->AlliancePermissions = {Permission::AllianceWarSetting};
        design.Setting.Alliance->AlliancePermission.insert_or_assign(0, leader);
        design.Setting.Alliance->AlliancePermission.insert_or_assign(
            2, std::make_shared<GdsSetting::AlliancePermissionList>());
        design.Load();
        setting.emplace(alliancewar_test::SettingRow(200));
        GdsManager::GdsAllianceWarSetting = &*setting;

        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
        UserDataUpdateManager::UserDataInstance = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100})");
        AbstractAllianceCommand::ServerIp = "127.0.0.1";
        alliance = std::make_shared<AllianceData>("a1", 100, "p1");
        alliance->GetData = true;
        alliance->AllianceMemberPos = {{"p1", "0"}};
        UserDataUpdateManager::AllianceInstance = alliance;
        RegisterAllianceWarCommands();
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo&) {
            trace.push_back(c.Name().value_or("?") + (kind == Kind::Response ? " reply" : " local"));
        });
        AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand& c, Kind, int32_t code) {
            trace.push_back(c.Name().value_or("?") + " fail " + std::to_string(code));
        });
    }
    void TearDown() override {
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        ModelViewRespondListener::ResetStaticFields();
        UserDataUpdateManager::Hooks::CheckAllianceWar = nullptr;
        ForcePopUpManager::AllianceQueries::SuperChest = nullptr;
        NetworkManager::Hooks::GameEntered = nullptr;
        Foundation::Utility::SetClock(nullptr);
        testsupport::LoopbackNetwork::ResetStatics();
        AbstractAllianceCommand::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        UserDataUpdateManager::ResetStaticFields();
        ConnectionSettings::ResetStaticFields();
        GdsManager::GdsAllianceWarSetting = nullptr;
    }

    // Executes a sent command and runs until the server has answered it.
    void Send(const std::shared_ptr<AbstractCommand>& command) {
        const size_t before = server.Requests().size();
        command->Execute();
        ASSERT_TRUE(network->UntilAnswered(server, before + 1));
    }
    // Executes a command that must be refused locally: nothing sent, the mirror unchanged.
    void Refused(const std::shared_ptr<AbstractCommand>& command, int32_t code) {
        const size_t before = server.Requests().size();
        const std::string mirror = alliance->ToString();
        trace.clear();
        command->Execute();
        h.StepFrames(3);
        EXPECT_EQ(trace, (Names{*command->Name() + " fail " + std::to_string(code)}));
        EXPECT_EQ(server.Requests().size(), before);
        EXPECT_EQ(alliance->ToString(), mirror);
    }
    std::string LastParameters() const { return server.Requests().back().parameters.dump(); }
    void SignUp(std::vector<std::string> ids) {
        if (!alliance->AllianceWarInfo) alliance->AllianceWarInfo = std::make_shared<AllianceWarInfo>();
        alliance->AllianceWarInfo->SignUpPlayerIds = std::move(ids);
    }
    // The routing with the war rows, on a scene root, as the running client has it.
    void Route() {
        RegisterWarCoopBossRoutes();
        h.Engine().CreateScene("UI")->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
    }

    testsupport::PlayerDesignData design;
    std::optional<GdsAllianceWarSetting> setting;
    testsupport::EngineHarness h;
    testsupport::GameServer server{testsupport::GameServer::WakingHarness(h)};
    std::optional<testsupport::LoopbackNetwork> network;
    std::shared_ptr<AllianceData> alliance;
    Names trace;
};

inline Json Summary(const std::string& id, int32_t energy) {
    return {{"id", id},           {"nickname", "n" + id},  {"avatar", "av"},         {"level", 7},
            {"kingdom_id", "k1"}, {"last_login_time", 20}, {"last_logout_time", 10}, {"alliance_war_ticket", energy}};
}

inline Json Record(const std::string& id, const std::string& position, int64_t joined, int32_t score) {
    return {{"id", id},
            {"teams",
             {{"0",
               {{"id", "0"},
                {"heroes", {{"0", {{"id", id + "_h"}, {"base_id", "hero_a"}, {"level", 3}}}}},
                {"troops", Json::object()},
                {"equipments", Json::object()}}}}},
            {"hero_hps", "[[40]]"},
            {"origin_hero_hps", "[[90]]"},
            {"reburn_time", 0},
            {"target_id", ""},
            {"status", 0},
            {"action_time_out", 0},
            {"join_alliance_time", joined},
            {"position", position},
            {"score", score},
            {"power", 1234},
            {"client_version", "1.2.0"},
            {"sign_up_flag", true}};
}

inline std::vector<std::string> Ids(const GvgGroupData& group) {
    std::vector<std::string> ids;
    for (const auto& team : group.GvgTeamDataList) ids.push_back(team->PlayerId);
    return ids;
}

// The player-state tick on the manual clock, one second a frame, with the routing's rows.
class TickFixture : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        RegisterNetCommands();  // the session's heart beat
        Route();
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        Foundation::Utility::SetLocalServerDeltaTime(0);
        NetworkManager::Hooks::GameEntered = [] { return true; };
        refreshes = ModelViewRespondListener::AllianceWarAutoRefreshEvent.Subscribe([this] {
            refreshedAt.push_back(UserDataUpdateManager::Time);
            // The war hall's answer to the refresh.
            if (auto info = CommandCatalogue::Create<int64_t, std::shared_ptr<AllianceData>>(
                    "get_alliance_war_info", UserDataUpdateManager::Time, UserDataUpdateManager::AllianceInstance))
                info->Execute();
        });
        // The installed check, noting the second of every tick.
        UserDataUpdateManager::Hooks::CheckAllianceWar = [this](AllianceData& mirror, int64_t time) {
            ticks.push_back(time);
            mirror.CheckAllianceWar(time);
        };
        changes = ModelViewRespondListener::PushAllianceWarPlayerEvent.Subscribe(
            [this](const std::vector<TeamStatusChange>& list) { changeLists.push_back(list); });
    }
    void TearDown() override {
        refreshes.Reset();
        changes.Reset();
        Foundation::Utility::SetLocalServerDeltaTime(0);
        ServerFixture::TearDown();
    }
    // Starts the tick at the server time and runs it for the seconds, one tick a one-second frame. The device
    // clock runs on, half a second into its second, and only the server offset jumps.
    void RunFrom(int64_t start, int seconds) {
        const int64_t millis = h.Clock().UnixMillis() % 1000;
        if (millis != 500) h.Step(static_cast<double>((1500 - millis) % 1000) / 1000.0);
        Foundation::Utility::SetLocalServerDeltaTime(static_cast<int32_t>(h.Clock().UnixMillis() / 1000 - start));
        UserDataUpdateManager::UserDataInstance->UpdateTime = start - 1;
        alliance->UpdateTime = start - 1;
        if (!tick) {
            UserDataUpdateManager::CreateInstance();
            tick = true;
        }
        for (int i = 0; i < seconds; ++i) h.Step(1.0);
    }
    // The requests other than the session's heart beat.
    std::vector<std::string> WarRequests() const {
        std::vector<std::string> names;
        for (const auto& request : server.Requests())
            if (request.name != "heart_beat") names.push_back(request.name);
        return names;
    }

    bool tick = false;
    std::vector<int64_t> ticks;
    std::vector<int64_t> refreshedAt;
    std::vector<std::vector<TeamStatusChange>> changeLists;
    Event<>::Subscription refreshes;
    Event<const std::vector<TeamStatusChange>&>::Subscription changes;
};

}  // namespace alliancewar_test
