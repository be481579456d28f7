/*
 * SetUp clears static state, registers the invite commands and connects to the server; a test then
 * calls Design to load its campaigns and Player to install the user they are judged against.
 * Commands run after that go through the connection, two event subscriptions copy their results
 * into successes and failures, and Sent reads back what the server received. Much of this state is
 * static and outlives a test, so TearDown clears it again, and a derived fixture has to call both
 * base methods.
 */
#pragma once
// Friend invitations: campaign rows built in the test, and a player connected to the loopback game server
// through the real command pipeline, with every command result recorded.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/invites/InviteCommands.h"
#include "features/invites/InviteRedPointManager.h"
#include "features/invites/InvitesPopupModelView.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"

namespace invites_test {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;

// The change info is held by value because the event passes it by reference and tests read it
// after the handler has returned.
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

// A level condition [min, 99] as a cost.
inline Json Level(int32_t min) { return Json::array({Json::array({"b", Json::array({"p-level", min, 99})})}); }
// Json::array is spelled out because nlohmann reads a braced list of pairs that start with a
// string as an object: Level's [["b", [...]]] would become {"b": [...]}.
inline Json Food(int32_t amount) {
    return Json::array({Json::array({0, 0, Json::array({"u", Json::array({"p-food", amount})})})});
}
// An inviter step: friendCount friends at friendLevel pay 10 food.
inline Json InviterStep(int32_t friendCount, int32_t friendLevel) {
    return Json{
        {"friend_count", friendCount}, {"friend_requirment", Level(friendLevel)}, {"invitor_rewards", Food(10)}};
}
// A friend step: the player at level pays 5 food.
inline Json FriendStep(int32_t level) { return Json{{"friend_requirment", Level(level)}, {"friend_rewards", Food(5)}}; }

// The defaults fit the default Player: level 12 lies within 1 to 30, the package is the same, and
// AB12CD matches the pattern.
struct CampaignRow {
    std::string id = "c1";
    std::string abGroup;
    std::vector<std::string> packages = {"pawn"};
    Json inviter = Json::array({InviterStep(3, 10), InviterStep(5, 10)});
    Json friends = Json::array({FriendStep(5), FriendStep(20)});
    // Entering a code needs a level of 1 to 30 by default.
    std::optional<Json> invitedCost = Json::array({Json::array({"b", Json::array({"p-level", 1, 30})})});
    std::string pattern = "^[A-Z0-9]{6}$";
    // The share test expects the code directly after this text, so the closing slash is needed.
    std::string domain = "https://go.example/";

    Json ToJson() const {
        Json row{{"id", id},
                 {"name", id},
                 {"invitor_requirments", Json::array()},
                 {"ab_group", abGroup},
                 {"invitor_rewards", inviter},
                 {"friend_rewards", friends},
                 {"game_domain", domain},
                 {"invite_code_pattern", pattern},
                 {"package_name", packages}};
        // An empty optional leaves the member out of the row altogether instead of writing null.
        if (invitedCost) row["invited_cost"] = *invitedCost;
        return row;
    }
};

class InvitesFixture : public ::testing::Test {
protected:
    // Player's JSON repeats this number as update_time, and the expected request texts contain it
    // as time, so all of them change together.
    static constexpr int64_t Now = 1000;

    // The server is built from h, so h has to stay declared before it.
    InvitesFixture() : server(testsupport::GameServer::WakingHarness(h)) {}

    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ResetAll();
        CommandCatalogue::Clear();
        RegisterInviteCommands();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
        // Subscribed after connecting, so both lists start empty and hold only results raised from
        // here on.
        heardSuccess = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
                successes.push_back({c.Name().value_or(""), kind, info});
            });
        heardFailure = AbstractCommand::ExecuteFailEvent.Subscribe([this](AbstractCommand& c, Kind kind, int32_t code) {
            failures.push_back({c.Name().value_or(""), kind, code});
        });
    }
    // The handlers capture this, so they are dropped before anything else is reset.
    void TearDown() override {
        heardSuccess.Reset();
        heardFailure.Reset();
        testsupport::LoopbackNetwork::ResetStatics();
        ResetAll();
        CommandCatalogue::Clear();
        ConnectionSettings::ResetStaticFields();
        GdsManager::ResetStaticFields();
    }
    static void ResetAll() {
        InviteRedPointManager::ResetStaticFields();
        InvitesPopupModelView::ResetStaticFields();
        UserData::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
    }

    // A test that needs a further table adds its rows to data afterwards and calls Load again.
    void Design(const std::vector<CampaignRow>& rows = {CampaignRow{}}) {
        for (const CampaignRow& row : rows) data.Add("FriendInvite", row.ToJson());
        data.Load();
    }
    // The player "p1" with code "AB12CD", package "pawn", at the clock Now with the JSON members (no braces).
    std::shared_ptr<UserData> Player(const std::string& members = "", int32_t level = 12) {
        // The members are appended after the level: "register_time": 5 gives {..., "level": 12,
        // "register_time": 5}. An empty string adds no comma.
        user = UserData::GetUserDataFromJson(
            R"({"id": "p1", "nickname": "Me", "update_time": 1000, "inviter_code": "AB12CD", "level": )" +
            std::to_string(level) + (members.empty() ? std::string() : ", " + members) + "}");
        user->PackageName = "pawn";
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = Now;
        return user;
    }

public:
    // Friends keyed by registration time, at the levels given.
    static std::string Friends(const std::vector<std::pair<int32_t, int32_t>>& registeredAndLevel) {
        // {{100, 15}} gives {"100": {"id": "f100", "level": 15}}, so the registration times must
        // differ for the keys to be unique.
        std::string joined;
        for (const auto& [registered, level] : registeredAndLevel)
            joined += (joined.empty() ? "" : ", ") +
                      ("\"" + std::to_string(registered) + R"(": {"id": "f)" + std::to_string(registered) +
                       R"(", "level": )" + std::to_string(level) + "}");
        return "{" + joined + "}";
    }

protected:
    // The callers pass RequestCount() taken before the action plus one, so n is a running total
    // and not a count since the last wait.
    void UntilAnswered(size_t n) { ASSERT_TRUE(network->UntilAnswered(server, n)) << n; }
    void UntilHeld(size_t n) {
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == n; }, std::chrono::seconds(30))) << n;
    }
    // Requests come back as JSON text in the order the server holds them, so a comparison also
    // covers the order of the members.
    std::vector<std::string> Sent(const std::string& name) const {
        std::vector<std::string> sent;
        for (const auto& request : server.Requests())
            if (request.name == name) sent.push_back(request.parameters.dump());
        return sent;
    }
    std::vector<std::pair<std::string, Kind>> SuccessNames() const {
        std::vector<std::pair<std::string, Kind>> names;
        for (const Success& s : successes) names.emplace_back(s.name, s.kind);
        return names;
    }

    testsupport::EngineHarness h;
    testsupport::GameServer server;
    std::optional<testsupport::LoopbackNetwork> network;
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<Success> successes;
    std::vector<Failure> failures;
    Event<AbstractCommand&, Kind, const CommandChangeInfo&>::Subscription heardSuccess;
    Event<AbstractCommand&, Kind, int32_t>::Subscription heardFailure;
};

}  // namespace invites_test
