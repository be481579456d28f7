// The development server's replies to requests whose reply the client reads little or nothing of: each names
// what it changed in the stored player, and the change is stored once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tests/StoredPlayerAnswersFixture.h"
#include "battle/model/fight/FightType.h"
#include "testsupport/HistoryAnswers.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/SpQuestAnswers.h"

namespace change_replies_test {

using Json = nlohmann::ordered_json;

class ChangeRepliesTest : public apptest::StoredPlayerAnswersFixture {
protected:
    void Serve() override { testsupport::SessionAnswers::Serve(server, store, kNow); }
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
        // A gem a unit, paid gems first: 10 of the new player's 5 paid and 30 free.
        {"buy_resource",
         {{"resource", "food"}, {"num", 10}, {"task_type", "0"}},
         {{"food", 60}, {"channel_gem", {{"free", 25}, {"google", 0}}}}},
        {"buy_resource",
         {{"resource", "iron"}, {"num", 20}, {"task_type", "1"}},
         {{"iron", 20}, {"channel_gem", {{"free", 5}, {"google", 0}}}}},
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
    EXPECT_EQ(player["food"], 60) << "bought once";
    EXPECT_EQ(player["iron"], 20) << "bought once";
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

// A special quest's stage opens by the set's own records: the campaign's lock of the same stage (stage_ridge
// waits there for stage_meadow's stars) does not hold it, and a stage the set records as cleared is refused.
TEST_F(ChangeRepliesTest, ASpecialQuestStageOpensByTheSetsRecordsNotTheCampaigns) {
    ASSERT_EQ(Send("choose_sp_season", {{"sp_quest_set_id", "sp_trial"}, {"season_id", "sp_season_ember"}})
                  .value("status", -1),
              0);
    const auto begin = [&](const char* stage, const char* set) {
        Json request = {{"stage_id", stage}, {"team_id", "1"}, {"stage_mode", "easy"}};
        if (*set) {
            request["fight_type"] = std::to_string(static_cast<int32_t>(FightType::SpQuest));
            request["sp_quest_set_id"] = set;
        }
        return Send("generate_stage_resource", request);
    };
    const auto clear = [&](const char* stage) {
        Json player = Stored();
        player["sp_quests"]["sp_trial"]["stages"][stage] = {
            {"id", stage}, {"defaulted", 1}, {"stars", {{"easy", 3}}}, {"fight_times", {{"easy", 1}}}};
        store->Save(kPlayer, player);
    };
    struct Case {
        const char* stage;
        const char* set;  // empty for the campaign's fight
        const char* cleared;  // the stage the set records as cleared first, or empty
        int32_t status;
    };
    const std::vector<Case> cases = {
        {"stage_ridge", "", "", testsupport::SessionAnswers::StageLockedStatus},
        {"stage_ridge", "sp_trial", "", 0},
        {"stage_ridge", "sp_trial", "stage_meadow", 0},
        {"stage_ridge", "sp_none", "", testsupport::SpQuestAnswers::UnknownChoiceStatus},
        {"stage_ridge", "sp_trial", "stage_ridge", testsupport::SpQuestAnswers::StageClearedStatus},
    };
    for (const Case& c : cases) {
        if (*c.cleared) clear(c.cleared);
        const Json reply = begin(c.stage, c.set);
        EXPECT_EQ(reply.value("status", -1), c.status) << c.stage << " " << c.set << " " << c.cleared;
        EXPECT_EQ(reply.contains("seed"), c.status == 0) << c.stage << " " << c.set << " " << c.cleared;
    }
    // The last accepted begin is the fight the server keeps open.
    EXPECT_EQ(Stored()["fight"].value("stage_id", ""), "stage_ridge");
}

}  // namespace change_replies_test
