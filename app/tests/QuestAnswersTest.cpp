// The development server's quest and daily quest fight rules on the sample's sets: which begins it refuses and
// with which code, where a won fight is recorded, and when a new daily record falls due.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ContentTables.h"
#include "testsupport/QuestAnswers.h"
#include "testsupport/SampleContent.h"
#include "testsupport/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::QuestAnswers;

class QuestAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(app::LoadContent(testsupport::CompiledSampleContent(), data.Path()).error, "");
        player = Json{{"id", "p1"}, {"level", 1}};
        QuestAnswers::AddQuestSets(player, kTime);
    }
    void TearDown() override { app::UnloadContent(); }

    static Json Quest(const std::string& stage, const std::string& mode = "0", int index = 0,
                      const std::string& set = QuestAnswers::QuestSetId) {
        return Json{{"stage_id", stage}, {"quest_set_id", set}, {"province_index", index}, {"quest_mode", mode}};
    }
    static Json Daily(const std::string& stage, const std::string& set = QuestAnswers::DailySetId) {
        return Json{{"stage_id", stage}, {"fight_type", "17"}, {"daily_quest_set_id", set}};
    }
    // A won fight begun with these parameters, recorded as the fight end records it.
    void Win(const Json& begin) {
        Json fight{{"stage_id", begin["stage_id"]}};
        QuestAnswers::KeepQuest(fight, begin);
        ASSERT_TRUE(QuestAnswers::RecordWin(player, fight, "easy"));
    }

    static constexpr int64_t kTime = 1'893'499'200;
    testsupport::TempDir data;
    Json player;
};

TEST_F(QuestAnswersTest, ABeginIsRefusedUnlessItsStageIsTheOneInProgressOfItsLevel) {
    struct Case {
        const char* what;
        Json begin;
        int32_t level;
        int32_t status;
    };
    const std::vector<Case> cases = {
        {"the easy stage", Quest("qst_grove"), 1, 0},
        {"the normal level's stage", Quest("qst_lair", "1"), 1, 0},
        {"a set that is not designed", Quest("qst_grove", "0", 0, "qs_none"), 1, QuestAnswers::UnknownQuestSetStatus},
        {"a stage of another level", Quest("qst_lair", "0"), 1, QuestAnswers::StageNotInQuestStatus},
        {"a quest the set has not reached", Quest("qst_grove", "0", 1), 1, QuestAnswers::StageNotInQuestStatus},
        {"the daily set's first stage", Daily("dqs_trail_1"), 1, 0},
        {"a daily stage above the player's level", Daily("dqs_trail_2"), 4, QuestAnswers::StageNotInProgressStatus},
        {"a daily stage at the player's level", Daily("dqs_trail_2"), 5, 0},
        {"a daily set that is not the player's", Daily("dqs_trail_1", "daily_none"), 1,
         QuestAnswers::StageNotInProgressStatus},
        {"a stage the daily set does not offer", Daily("qst_grove"), 1, QuestAnswers::StageNotInQuestStatus},
    };
    for (const Case& c : cases) {
        player["level"] = c.level;
        EXPECT_TRUE(QuestAnswers::IsQuestFight(c.begin)) << c.what;
        EXPECT_EQ(QuestAnswers::BeginRefusal(player, c.begin), c.status) << c.what;
    }
    EXPECT_FALSE(QuestAnswers::IsQuestFight(Json{{"stage_id", "stage_meadow"}}));
}

TEST_F(QuestAnswersTest, AWonStageIsRecordedWithItsLevelOrDailySetAndIsNotFoughtAgain) {
    Win(Quest("qst_lair", "1"));
    Win(Quest("qst_lair", "1"));
    Win(Daily("dqs_trail_1"));
    Win(Daily("dqs_trail_1"));
    const Json& set = player["quest_sets"][QuestAnswers::QuestSetId];
    EXPECT_EQ(set["hard_stages"]["qst_lair"]["defaulted"], 1);
    EXPECT_EQ(set["stages"], Json::object());
    EXPECT_EQ(set["hell_stages"], Json::object());
    // Each win counts among the quests; the daily set counts its completions.
    EXPECT_EQ(player["quest_times"], 2);
    EXPECT_EQ(player["daily_quest_sets"][QuestAnswers::DailySetId]["complete_stages"], (Json{{"dqs_trail_1", 2}}));
    EXPECT_EQ(QuestAnswers::BeginRefusal(player, Quest("qst_lair", "1")), QuestAnswers::StageClearedStatus);
    EXPECT_EQ(QuestAnswers::BeginRefusal(player, Daily("dqs_trail_1")), QuestAnswers::StageClearedStatus);
    // The hard level's records are its own.
    EXPECT_EQ(QuestAnswers::BeginRefusal(player, Quest("qst_lair", "2")), 0);
    // A campaign fight is no quest's.
    Json campaign = player;
    EXPECT_FALSE(QuestAnswers::RecordWin(campaign, Json{{"stage_id", "stage_meadow"}}, "easy"));
    EXPECT_EQ(campaign, player);
}

// A new player's daily record falls due at the next midnight, or at the set's end (2030-01-01T12:30:00Z) when that
// comes first; after the end, at the next midnight.
TEST_F(QuestAnswersTest, ANewDailyRecordFallsDueAtMidnightOrAtTheSetsEndWhenThatComesFirst) {
    const struct {
        int64_t created, due;
    } cases[] = {
        {1'893'499'200, 1'893'501'000},  // half an hour before the end
        {1'893'412'800, 1'893'456'000},  // a day before: the midnight before the end
        {1'893'506'400, 1'893'542'400},  // after the end
    };
    for (const auto& c : cases) {
        Json fresh{{"id", "p2"}};
        QuestAnswers::AddQuestSets(fresh, c.created);
        EXPECT_EQ(fresh["daily_quest_sets"][QuestAnswers::DailySetId]["next_refresh_time"], c.due) << c.created;
    }
}

}  // namespace
