#pragma once
// A player connected to the loopback game server through the real command pipeline with the arenas' commands
// registered and every command event recorded: the fixture of the arena query, revival and push tests. The
// design data: the hero "red" and the troop "rt" of one element, team cost 1, the suit "s1" of the equipment
// "w5", "h5a", "a5" and "s5", and the junior arena unlocked for the group "members" from level 5, its rematch
// costing 5 gems.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/arena/ArenaCommands.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "player/UserData.h"
#include "testsupport/CommandEvents.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"

namespace arena_test {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using Names = std::vector<std::string>;
using testsupport::CommandFailure;

inline constexpr int64_t Now = 1000;
inline constexpr int32_t RematchGems = 5;

// One player of an arena list.
inline Json Brief(const std::string& id, int32_t laurel = 0) {
    return Json{{"player_id", id}, {"name", "name_" + id}, {"level", 9}, {"laurel", laurel}, {"rank", 0}};
}

class ArenaServerFixture : public ::testing::Test {
protected:
    ArenaServerFixture() : server(testsupport::GameServer::WakingHarness(h)) {}

    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ResetAll();
        RegisterArenaCommands();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
        events.Listen();
        data.HeroSection().TeamCost.emplace().insert_or_assign("30", std::vector<int32_t>{1, 1});
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("red", 3, "0", 3));
        data.Add("Troop", testsupport::PlayerDesignData::TroopRow("rt", 2, 3));
        data.AddEquipmentBasics();
        Json arena = Json::parse(R"({"id": "1", "name": "arena", "battle_life": 180, "countdown": 30,
            "stages": [], "season_reward": [], "daily_reward": [], "battle_record_count": 20, "revenge_times": 3,
            "daily_mail_title": "", "season_mail_content": "", "battle_cost": [],
            "player_group_config": {"members": [["b", ["p-level", 5, -1]]]}})");
        arena["refresh_cost"] = Json::array({Json::array({"c", Json::array({"p-gem", RematchGems})})});
        data.Add("ArenaSetting", arena);
        data.Load();
        Player();
    }
    void TearDown() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ResetAll();
        ConnectionSettings::ResetStaticFields();
    }
    static void ResetAll() {
        UserData::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
        CommonData::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // The player at the clock Now, level 10 in the group "members" with 20 free gems, the heroes "h1" and "h2"
    // and the troop "t1"; the normal teams "0" (empty) and "1" (h1 with t1 and the item "i1"), "1" shown by
    // default; the junior defence team "0" of h2. The members given are merged over these (null removes one).
    std::shared_ptr<UserData> Player(const Json& members = Json::object()) {
        Json player = Json::parse(R"({"id": "p1", "level": 10, "update_time": 1000,
            "player_group": {"members": "1"}, "channel_gem": {"free": 20},
            "heroes": {"h1": {"id": "h1", "base_id": "red", "grow_star": 30},
                       "h2": {"id": "h2", "base_id": "red", "grow_star": 30}},
            "troops": {"t1": {"id": "t1", "base_id": "rt"}},
            "items": {"i1": {"id": "i1", "num": 1}},
            "teams": {"0": {"id": "0", "name": "first"},
                      "1": {"id": "1", "name": "second", "heroes": {"0": "h1"}, "troops": {"0": "t1"},
                            "items": {"0": "i1"}, "item_num": {"0": 1}, "formation": "f2"}},
            "default_team_id": "1",
            "arena_teams": {"0": {"id": "0", "name": "defence", "heroes": {"0": "h2"}}}})");
        if (members.is_object()) player.merge_patch(members);
        user = UserData::GetUserDataFromJson(player.dump());
        user->MaxTeamCost = 10;
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = Now;
        return user;
    }

    // The arena values of CommonData, to show what a command left alone.
    static Json Common() {
        auto optional = [](const auto& value) { return value ? Json(*value) : Json(); };
        return Json{{"rank", CommonData::ArenaRank},
                    {"result", CommonData::ArenaSeasonResultTime},
                    {"kind", static_cast<int32_t>(CommonData::CurrentArenaType)},
                    {"arena", CommonData::CurrentArenaId},
                    {"end", CommonData::LastArenaSeasonEndTime},
                    {"offer", optional(CommonData::TempArenaSearchInfo)},
                    {"wins", optional(CommonData::TempArenaWinLaurelChangeDic)},
                    {"losses", optional(CommonData::TempArenaLoseLaurelChangeDic)},
                    {"target", optional(CommonData::TempChallengePlayerInfo)},
                    {"tier", CommonData::RankingArenaRank},
                    {"score", CommonData::TournamentScore},
                    {"tournament", CommonData::TournamentRank},
                    {"number", CommonData::TournamentRankNumber},
                    {"defence", CommonData::TournamentDefenseScore},
                    {"grade", CommonData::TournamentDefenseGrade}};
    }

    void UntilAnswered(size_t n) { ASSERT_TRUE(network->UntilAnswered(server, n)) << n; }
    // Executes a sent command and runs frames until its reply has been handled.
    void Run(const std::shared_ptr<AbstractCommand>& command) {
        const size_t before = server.Requests().size();
        command->Execute();
        UntilAnswered(before + 1);
    }
    // The wire names the server received, in order.
    Names Received() const {
        Names names;
        for (const auto& request : server.Requests()) names.push_back(request.name);
        return names;
    }
    // The change information of the last success of the wire name and kind; an empty one when there is none.
    CommandChangeInfo SuccessInfo(const std::string& name, Kind kind = Kind::Response) const {
        for (auto it = events.successes.rbegin(); it != events.successes.rend(); ++it)
            if (it->name == name && it->kind == kind) return it->info;
        return {};
    }
    bool Succeeded(const std::string& name, Kind kind = Kind::Response) const {
        for (const auto& success : events.successes)
            if (success.name == name && success.kind == kind) return true;
        return false;
    }

    testsupport::EngineHarness h;
    testsupport::GameServer server;
    std::optional<testsupport::LoopbackNetwork> network;
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    testsupport::CommandEventRecorder events;
};

}  // namespace arena_test
