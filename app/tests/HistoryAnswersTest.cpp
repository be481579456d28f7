// The development server's romance fight rules on the sample's romances: which begins it refuses, and where a
// won romance stage is recorded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ContentTables.h"
#include "testsupport/HistoryAnswers.h"
#include "testsupport/SampleContent.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::HistoryAnswers;

// Calls the server's rules directly, with no client or socket: the tests need the loaded sample
// content and a player document, which the rules read and change in place.
class HistoryAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test's body from running on tables that were not loaded.
        // TearDown still runs.
        ASSERT_EQ(app::LoadContent(testsupport::CompiledSampleContent(), data.Path()).error, "");
        player = Json{{"id", "p1"}};
        HistoryAnswers::AddRomance(player);
    }
    // The loaded content outlives the fixture object, so it is released after each test and the
    // next SetUp loads it anew.
    void TearDown() override { app::UnloadContent(); }

    static Json Begin(const std::string& stage, const std::string& romance = HistoryAnswers::SampleRomance) {
        return Json{{"stage_id", stage}, {"romance_id", romance}};
    }

    testsupport::TempDir data;
    Json player;
};

// The table is run against one unchanged player, so the cases do not depend on their order. The
// check after it then narrows the romances the player holds.
TEST_F(HistoryAnswersTest, ARomanceStageOpensFirstInItsProvinceOrOnceTheOneBeforeItHasStars) {
    struct Case {
        const char* what;
        Json begin;
        int32_t status;
    };
    const int32_t locked = testsupport::SessionAnswers::StageLockedStatus;
    const std::vector<Case> cases = {
        {"the second chapter's first stage", Begin("hist_ember_3"), 0},
        {"a stage after one with stars", Begin("hist_ember_2"), 0},
        {"a stage after one without a record", Begin("hist_ember_4"), locked},
        {"the other romance's stage of the shared season", Begin("hist_ember_3", HistoryAnswers::SecondRomance), 0},
        {"a campaign stage named with a romance", Begin("stage_meadow"), locked},
        {"a romance that is not designed", Begin("hist_ember_3", "romance_none"), locked},
    };
    for (const Case& c : cases) {
        // Refused begins pass this check too: what makes a begin a romance fight is that it names
        // a romance, even an undesigned one. Whether it is allowed is the next check's matter.
        EXPECT_TRUE(HistoryAnswers::IsRomanceFight(c.begin)) << c.what;
        EXPECT_EQ(HistoryAnswers::BeginRefusal(player, c.begin), c.status) << c.what;
    }
    // A romance the player does not hold.
    player["visible_romance_list"] = Json::array({HistoryAnswers::SampleRomance});
    // The same begin was accepted in the table above. Only the player's list has changed, so the
    // refusal comes from the romance not being held.
    EXPECT_EQ(HistoryAnswers::BeginRefusal(player, Begin("hist_ember_3", HistoryAnswers::SecondRomance)), locked);
    EXPECT_FALSE(HistoryAnswers::IsRomanceFight(Json{{"stage_id", "stage_meadow"}, {"romance_id", ""}}));
}

TEST_F(HistoryAnswersTest, AWonRomanceStageIsRecordedAmongTheHistoryStagesAndOpensTheNext) {
    // The stage must be closed beforehand, or its being open at the end would prove nothing about
    // the wins.
    ASSERT_NE(HistoryAnswers::BeginRefusal(player, Begin("hist_ember_4")), 0);
    HistoryAnswers::RecordWin(player, "hist_ember_3", "easy", 3);
    HistoryAnswers::RecordWin(player, "hist_ember_3", "easy", 4);
    const Json& record = player["history_stages"]["hist_ember_3"];
    // The second win on the same difficulty does not overwrite the first: 3 and then 4 leave 7,
    // and the two wins count as two fights.
    EXPECT_EQ(record["stars"], (Json{{"easy", 7}}));
    EXPECT_EQ(record["fight_times"], (Json{{"easy", 2}}));
    EXPECT_EQ(record["defaulted"], 3);
    EXPECT_FALSE(player.contains("stages")) << "a romance stage is no campaign stage";
    EXPECT_EQ(HistoryAnswers::BeginRefusal(player, Begin("hist_ember_4")), 0);
}

}  // namespace
