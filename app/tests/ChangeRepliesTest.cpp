// The development server's replies to requests whose reply the client reads little or nothing of: each names
// what it changed in the stored player, and the change is stored once.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ContentTables.h"
#include "battle/model/fight/FightType.h"
#include "testsupport/GameServer.h"
#include "testsupport/HistoryAnswers.h"
#include "testsupport/SampleContent.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/TempDir.h"

namespace change_replies_test {

using Json = nlohmann::ordered_json;

constexpr int64_t kNow = 1'900'000'000;
const std::string kPlayer = "1000001";

class ChangeRepliesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const app::ContentLoad load = app::LoadContent(testsupport::CompiledSampleContent(), data.Path() / "compiled");
        ASSERT_EQ(load.error, "");
        store->Save(kPlayer, testsupport::SessionAnswers::NewPlayer(kPlayer, kNow));
        testsupport::SessionAnswers::Serve(server, store, kNow);
    }
    void TearDown() override { app::UnloadContent(); }

    Json Send(const std::string& name, Json parameters) {
        parameters["player_id"] = kPlayer;
        parameters["time"] = kNow;
        return server.Answer(testsupport::GameServer::Request{1, name, std::move(parameters), ++sequence}).at(1);
    }
    Json Stored() const { return store->Load(kPlayer).value_or(Json()); }

    testsupport::TempDir data;
    testsupport::GameServer server;
    std::shared_ptr<testsupport::PlayerStore> store = std::make_shared<testsupport::PlayerStore>();
    int64_t sequence = 0;
};

TEST_F(ChangeRepliesTest, AnAcceptedRequestNamesWhatItChangedAndStoresItOnce) {
    const std::string romance = testsupport::HistoryAnswers::SecondRomance;
    const Json chosenSet = Json{{"id", "sp_trial"}, {"select_ids", {{"sp_season_ember", 1}}}, {"stages", Json::object()}};
    const Json trainTower = Stored()["train_tower"];
    ASSERT_TRUE(trainTower.is_object());
    struct Case {
        const char* name;
        Json parameters;
        Json reply;  // without its status and sequence id
    };
    const std::vector<Case> cases = {
        {"upload_select_romance", {{"romance_id", romance}}, {{"select_romance_id", romance}}},
        {"choose_sp_season",
         {{"sp_quest_set_id", "sp_trial"}, {"season_id", "sp_season_ember"}},
         {{"sp_quest", chosenSet}}},
        {"fight_failed",
         {{"log", {{"FightType", static_cast<int32_t>(FightType::Pve)}, {"StageId", "stage_meadow"}}}},
         {{"wanteds", Json::object()}}},
        {"fight_failed",
         {{"log", {{"FightType", static_cast<int32_t>(FightType::TrainTower)}, {"StageId", "x"}}}},
         {{"wanteds", Json::object()}, {"train_tower", trainTower}}},
    };
    for (const Case& c : cases) {
        Json reply = Send(c.name, c.parameters);
        EXPECT_EQ(reply.value("status", -1), 0) << c.name;
        reply.erase("status");
        reply.erase("sequence_id");
        EXPECT_EQ(reply, c.reply) << c.name << " " << c.parameters.dump();
    }
    const Json player = Stored();
    EXPECT_EQ(player["select_romance_id"], romance);
    EXPECT_EQ(player["sp_quests"]["sp_trial"], chosenSet) << "chosen once";
    EXPECT_FALSE(player.contains("fight"));
}

TEST_F(ChangeRepliesTest, ARefusedChoiceOrRomanceStoresNothing) {
    const Json before = Stored();
    struct Case {
        const char* name;
        Json parameters;
    };
    const std::vector<Case> cases = {
        {"upload_select_romance", {{"romance_id", "romance_none"}}},
        {"choose_sp_season", {{"sp_quest_set_id", "sp_trial"}, {"season_id", "sp_season_none"}}},
        {"choose_sp_season", {{"sp_quest_set_id", "sp_none"}, {"season_id", "sp_season_ember"}}},
    };
    for (const Case& c : cases) {
        const Json reply = Send(c.name, c.parameters);
        EXPECT_NE(reply.value("status", 0), 0) << c.name << " " << c.parameters.dump();
        EXPECT_FALSE(reply.contains("sp_quest") || reply.contains("select_romance_id")) << c.name;
    }
    EXPECT_EQ(Stored(), before);
}

}  // namespace change_replies_test
