// The development server's player profiles: the chat's senders (the Global channel's sample player among them,
// on a newer client), the stored players, the sample players its rankings list, the titan's former attacker and
// the war map's rival teams are answered; anyone else is refused.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/ChatAnswers.h"
#include "testsupport/GameServer.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/TitanAnswers.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(ShowPlayerAnswersTest, StoredAndRankedPlayersAreKnownAndOthersRefused) {
    testsupport::GameServer server;
    auto store = std::make_shared<testsupport::PlayerStore>();
    store->Save("7", Json{{"id", "7"}, {"nickname", "Mira"}, {"avatar", "avatar/hero_tide"}, {"level", 4}});
    testsupport::ChatAnswers::Serve(server, 1'700'000'000);
    testsupport::SessionAnswers::Serve(server, store, 1'700'000'000);

    struct Case {
        const char* id;
        int32_t status;
        const char* nickname;
        int32_t level;
        const char* clientVersion = "";
    };
    const Case cases[] = {
        {"7", 0, "Mira", 4},      // a stored player: the player's own profile
        {"s1", 0, "Aster", 10},   // a leaderboard's sample player
        {"wb_2", 0, "Borin", 35}, // the world boss ranking's
        {testsupport::TitanAnswers::FormerMemberId, 0, testsupport::TitanAnswers::FormerMemberName,
         testsupport::TitanAnswers::FormerMemberLevel},  // the titan's former attacker, first in its damage list
        {testsupport::ChatAnswers::SampleSenderId, 0, "Wren", 12, "9.0.0"},  // the Global channel's sample player
        {"p-cedar", 0, "Cedar", 15},       // another sender of the Global channel
        {"war_enemy_2", 0, "Rival 2", 1},  // a rival team of the war map, whose ranks open its card
        {"war_enemy_4", testsupport::ChatAnswers::RefusedStatus, "", 0},  // the map has three rival teams
        {"nobody", testsupport::ChatAnswers::RefusedStatus, "", 0},
        {"", testsupport::ChatAnswers::RefusedStatus, "", 0},
        {"../7", testsupport::ChatAnswers::RefusedStatus, "", 0},  // never a path out of the store
    };
    for (const Case& c : cases) {
        testsupport::GameServer::Request request;
        request.name = "show_player";
        request.parameters = Json{{"player_id", "7"}, {"show_player_id", c.id}};
        const Json reply = server.Answer(request)[1];
        EXPECT_EQ(reply.value("status", -1), c.status) << c.id;
        if (c.status != 0) continue;
        const Json& info = reply["player_info"];
        EXPECT_EQ(info.value("id", std::string()), c.id);
        EXPECT_EQ(info.value("nickname", std::string()), c.nickname) << c.id;
        EXPECT_EQ(info.value("level", 0), c.level) << c.id;
        EXPECT_EQ(reply.value("last_client_version", std::string()), c.clientVersion) << c.id;
    }
}

}  // namespace
