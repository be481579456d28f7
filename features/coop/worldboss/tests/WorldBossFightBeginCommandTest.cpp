// The world boss's fight begin: the statics its constructor sets, its request, an empty reply that fails with
// 2300 and a reply that pays the boss stage's first fight cost and keeps the seed and the boss.

#include "features/coop/worldboss/WorldBossFightBeginCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/CommonData.h"
#include "net/records/StageEnemyInfo.h"
#include "player/UserData.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"

namespace {

using Json = nlohmann::ordered_json;

// Gives each test its own design data, a user with team "2" and a list of failure codes. The
// command leaves its results in statics rather than in the object, so SetUp and TearDown both
// reset them; otherwise one test's reply or battle team would still be there when the next one
// checks for null.
class WorldBossFightBeginCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The boss "king" alone on the layout "boss" of the stage "wb", as the world boss stages are.
        data.Add("EnemyFormation",
                 Json{{"id", "f_boss"}, {"name", "f_boss"}, {"pos_list", Json::array()}, {"pos_dic", Json::object()}});
        data.Add("BattleView",
                 testsupport::BattleViewRow("boss", 1, Json::array(), Json::array(),
                                            {{"formation", "f_boss"}, {"enemy_id", {"king"}}, {"weight", 1}}));
        data.Add("StageModesData", Json::parse(R"({"id": "m", "name": "m", "mode_name": "titan",
            "enemy_lv_range": [1, 1], "boss_lv_range": [70, 80], "enemy_skill_lv": 1, "monster_buff": [],
            "elite_monster_buff": [], "boss_buff": [], "ab_group": {}, "stars_config": []})"));
        Json stage = testsupport::StageRow("wb", "boss");
        stage["modes_data"] = Json::array({"m"});
        // The cost is parsed from text because nlohmann reads a braced list of pairs that begin
        // with a string as an object, not as an array. The outer array holds one cost per fight,
        // so its first entry, 1 energy, is what the first fight pays.
        stage["fight_cost"] = Json::array({Json::parse(R"([["c", ["p-world_boss_energy", 1]]])")});
        data.Add("Stage", stage);
        data.Load();
        // With 3 energy the user can pay the cost of 1, and the remaining 2 shows that it was
        // taken once. Team "2" has "h1" in slot "0", which the test later looks for in the battle
        // team.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100, "world_boss_energy": 3,
            "teams": {"2": {"id": "2", "heroes": {"0": "h1"}}}})");
        WorldBossFightBeginCommand::ResetStaticFields();
        CommonData::InBattleTeam = nullptr;
        // The callback captures this and writes to failures, so the subscription must not outlive
        // the fixture. The handle is kept in subscriptions, since a dropped one would leave the
        // failure unrecorded.
        subscriptions.push_back(AbstractCommand::ExecuteFailEvent.Subscribe(
            [this](AbstractCommand&, AbstractCommand::CommandExecuteEnum, int32_t code) { failures.push_back(code); }));
    }
    void TearDown() override {
        // The handles go first, so that nothing raised during the resets below can reach the
        // callback.
        subscriptions.clear();
        WorldBossFightBeginCommand::ResetStaticFields();
        CommonData::ResetStaticFields();
    }

    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<int32_t> failures;
    std::vector<AbstractCommand::CommandExecuteFailEvent::Subscription> subscriptions;
};

TEST_F(WorldBossFightBeginCommandTest, AnEmptyReplyFailsWith2300AndAReplyWithContentKeepsTheFight) {
    // An earlier fight's reply is dropped by the next begin.
    WorldBossFightBeginCommand::ResponseData = std::make_shared<WorldBossResponseData>();
    auto command = std::make_shared<WorldBossFightBeginCommand>(100, user, "2", "wb");
    EXPECT_EQ(WorldBossFightBeginCommand::ResponseData, nullptr);
    // The request is a pair: the action name at index 0 and its parameters at index 1.
    const Json request = command->RequestData();
    EXPECT_EQ(request[0], "kingdom_boss_fight_begin");
    EXPECT_EQ(request[1]["team_id"], "2");
    EXPECT_EQ(request[1]["boss_stage_id"], "wb");

    // Status 0 alone does not make a begin succeed. This reply carries only a status and a
    // sequence id, so the command fails with 2300, stores neither reply nor enemy and leaves the
    // energy at 3.
    const Json empty = {{"status", 0}, {"sequence_id", 4}};
    command->ResponseProcess(&empty);
    EXPECT_EQ(failures, (std::vector<int32_t>{2300}));
    EXPECT_EQ(WorldBossFightBeginCommand::ResponseData, nullptr);
    EXPECT_EQ(WorldBossFightBeginCommand::EnemyInfo, nullptr);
    EXPECT_EQ(user->WorldBossEnergy, 3);

    // The same command object handles the second reply, so the earlier failure must not have
    // changed anything that this one relies on. Energy goes from 3 to 2 here, by the stage's first
    // cost.
    const Json reply = {{"status", 0}, {"seed", 99}, {"can_fight", true}};
    command->ResponseProcess(&reply);
    ASSERT_NE(WorldBossFightBeginCommand::ResponseData, nullptr);
    EXPECT_EQ(WorldBossFightBeginCommand::ResponseData->Seed, 99);
    EXPECT_TRUE(WorldBossFightBeginCommand::ResponseData->CanFight);
    EXPECT_NE(WorldBossFightBeginCommand::EnemyInfo, nullptr);
    EXPECT_EQ(user->WorldBossEnergy, 2);
    // The battle team comes from the team id given to the constructor, so it has to hold the hero
    // of team "2". The assertion stops the test before a null team is dereferenced.
    ASSERT_NE(CommonData::InBattleTeam, nullptr);
    EXPECT_EQ(*CommonData::InBattleTeam->Heroes.get("0"), "h1");
}

}  // namespace
