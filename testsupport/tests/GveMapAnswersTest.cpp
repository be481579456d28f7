// The development server's kept co-op map: each fight's end as it changes the map and what its push carries (the
// stage, the fighter's new score, the note and the rewards it made available), over a sequence of fights; and
// the reply that follows an earlier script.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"
#include "testsupport/GveMapAnswers.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::GveMapAnswers;

// A fight's end as "stage status score | push: stages score provinces milestones final note".
std::string Fought(GveMapAnswers::Map& map, const std::string& player, const std::string& stage, bool win) {
    const GveMapAnswers::Map::Fought fought = map.FightEnd(player, stage, win, 100);
    const Json& push = fought.push;
    std::string stages;
    for (const Json& s : push["stages"]) stages += s["id"].get<std::string>() + ":" + std::to_string(s["status"].get<int>());
    return fought.reply["stage"].value("id", std::string()) + " " +
           std::to_string(fought.reply["stage"].value("status", -1)) + " " +
           std::to_string(fought.reply.value("score", -1)) + " | " + stages + " " + push["change_score"].dump() + " " +
           push["province_reward_ids"].dump() + " " + push["score_rewards"].dump() + " " +
           (push["final_yield_flag"].get<bool>() ? "final" : "-") + " " +
           (push["simple_record"].get<std::string>().empty() ? "-" : "note");
}

TEST(GveMapAnswersTest, FightsKillTheirStagesScoreTheFighterAndMakeTheRewardsAvailableOnce) {
    // A former member's 40 to start with; milestones at 300 and 1000 of the alliance's total.
    GveMapAnswers::Map map(Json{{"p_rook", 40}}, Json::object());
    struct Step {
        const char* player;
        const char* stage;
        bool win;
        const char* fought;
    };
    const Step steps[] = {
        // A lost fight frees the stage and earns nothing.
        {"p1", "gve_a1", false, R"(gve_a1 0 0 | gve_a1:0 {} [] [] - -)"},
        {"p1", "gve_a1", true, R"(gve_a1 3 120 | gve_a1:3 {"p1":120} [] [] - note)"},
        // A killed stage won again earns nothing and stays killed.
        {"p2", "gve_a1", true, R"(gve_a1 3 0 | gve_a1:3 {} [] [] - -)"},
        // The outpost's last stage: its province (the alliance's total 160 -> 280).
        {"p2", "gve_a2", true, R"(gve_a2 3 120 | gve_a2:3 {"p2":120} ["gve_p1"] [] - note)"},
        // The boss: its province, the final reward, and the total's 280 -> 400 crosses the first milestone.
        {"p1", "gve_b1", true, R"(gve_b1 3 120 | gve_b1:3 {"p1":240} ["gve_p2"] [0] final note)"},
        // A stage the map does not hold changes nothing.
        {"p1", "gve_zz", true, R"(gve_zz 0 0 |  {} [] [] - -)"},
    };
    for (const Step& step : steps) EXPECT_EQ(Fought(map, step.player, step.stage, step.win), step.fought) << step.stage;
    EXPECT_EQ(map.MemberScore(), (Json{{"p_rook", 40}, {"p1", 240}, {"p2", 120}}));
    EXPECT_EQ(map.Notes().size(), 3u);
    EXPECT_EQ(map.Stages()["gve_b1"].value("status", -1), 3);
    // The lock of a killed stage answers it killed, by its killer; a free stage is the asker's selection.
    EXPECT_EQ(map.Locked("gve_a1", "p3").value("status", -1), 3);
    EXPECT_EQ(map.Locked("gve_a1", "p3").value("player_id", std::string()), "p1");
    GveMapAnswers::Map fresh;
    EXPECT_EQ(fresh.Locked("gve_a1", "p3").value("status", -1), 1);
    EXPECT_EQ(fresh.Locked("gve_a1", "p3").value("player_id", std::string()), "p3");
}

TEST(GameServerFollowTest, AFollowGetsTheEarlierScriptsReplyAndALaterReplyReplacesBoth) {
    testsupport::GameServer server;
    testsupport::GameServer::Request request;
    request.name = "x";
    const auto mark = [](const testsupport::GameServer::Request&, Json reply) {
        reply["followed"] = true;
        return reply;
    };
    // Nothing scripted: the plain accepted reply is followed.
    server.Follow("x", mark);
    EXPECT_EQ(server.Answer(request)[1], (Json{{"status", 0}, {"sequence_id", 0}, {"followed", true}}));
    // An object, then a function, each followed; two follows run in the order they were added.
    server.Reply("x", Json{{"a", 1}});
    server.Follow("x", mark);
    server.Follow("x", [](const testsupport::GameServer::Request&, Json reply) {
        reply["a"] = reply.value("a", 0) + 1;
        return reply;
    });
    EXPECT_EQ(server.Answer(request)[1], (Json{{"status", 0}, {"sequence_id", 0}, {"a", 2}, {"followed", true}}));
    server.Reply("x", [](const testsupport::GameServer::Request&) { return Json{{"b", 1}}; });
    server.Follow("x", mark);
    EXPECT_EQ(server.Answer(request)[1], (Json{{"status", 0}, {"sequence_id", 0}, {"b", 1}, {"followed", true}}));
    server.Reply("x", Json{{"c", 1}});
    EXPECT_EQ(server.Answer(request)[1], (Json{{"status", 0}, {"sequence_id", 0}, {"c", 1}}));
}

}  // namespace
