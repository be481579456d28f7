// The development server's raid on the sample stages and a new sample player: a campaign or a romance stage
// won in the mode (with stars or none) is swept and counted in its own record; one not won in it is refused and
// stores nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tests/StoredPlayerAnswersFixture.h"
#include "testsupport/HistoryAnswers.h"
#include "testsupport/RaidAnswers.h"
#include "testsupport/SessionAnswers.h"

namespace raid_answers_test {

using Json = nlohmann::ordered_json;
using testsupport::RaidAnswers;

class RaidAnswersTest : public apptest::StoredPlayerAnswersFixture {
protected:
    void Serve() override { testsupport::SessionAnswers::Serve(server, store, kNow); }
};

TEST_F(RaidAnswersTest, AWonRomanceStageIsSweptAndCountedAmongTheHistoryStages) {
    // The first chapter's stage with its stars, and the next one won without any.
    Json player = Stored();
    testsupport::HistoryAnswers::RecordWin(player, "hist_ember_3", "easy", 0);
    store->Save(kPlayer, player);
    for (const std::string& stage : {
             std::string(testsupport::HistoryAnswers::FirstChapterStages[0]), std::string("hist_ember_3")}) {
        const int64_t fought = Stored()["history_stages"][stage]["fight_times"].value("easy", 0);
        const Json reply = Send("raid", {{"stage_id", stage}, {"stage_mode", "easy"}, {"times", 2}});
        EXPECT_EQ(reply.value("status", -1), 0) << stage << " " << reply.dump();
        player = Stored();
        EXPECT_EQ(player["history_stages"][stage]["fight_times"]["easy"], fought + 2) << stage;
        EXPECT_FALSE(player["stages"].contains(stage)) << "a romance stage gets no campaign record";
    }
}

TEST_F(RaidAnswersTest, AStageWithoutStarsInTheModeIsRefusedAndStoresNothing) {
    const std::string romance = testsupport::HistoryAnswers::FirstChapterStages[0];
    struct Case {
        const char* what;
        Json parameters;
    };
    const std::vector<Case> cases = {
        {"a campaign stage never won", {{"stage_id", "stage_meadow"}, {"stage_mode", "easy"}, {"times", 1}}},
        {"a romance stage in a mode without stars", {{"stage_id", romance}, {"stage_mode", "normal"}, {"times", 1}}},
        {"a romance stage not yet won", {{"stage_id", "hist_ember_4"}, {"stage_mode", "easy"}, {"times", 1}}},
        {"no sweep", {{"stage_id", romance}, {"stage_mode", "easy"}, {"times", 0}}},
    };
    const Json before = Stored();
    for (const Case& c : cases)
        EXPECT_EQ(Send("raid", c.parameters).value("status", 0), RaidAnswers::StageLockedStatus) << c.what;
    EXPECT_EQ(Stored(), before);
}

}  // namespace raid_answers_test
