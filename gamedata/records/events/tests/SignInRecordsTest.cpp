/*
 * Checks the sign-in, pass and novice reward records built from JSON rows. Each test reads a valid
 * row and then shows which missing or malformed keys make the constructor throw. The creation
 * window is tested on its own by changing the duration of one decoded record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/records/events/GdsSign.h"
#include "gamedata/records/events/NoviceEvent.h"
#include "gamedata/records/events/PassSetting.h"

using Json = nlohmann::ordered_json;

namespace {

// The accumulated rewards list day 7 before day 3. ordered_json keeps keys as written, and the
// record must keep that order too.
Json SignRow() {
    return Json::parse(R"({"id": "s1", "name": "n", "start_time": 1000, "duration": 500, "rewards_duration": 86400,
        "final_time": 1400, "popup_cd": 30, "end_altogether": 1, "is_receive_rewards": 2, "is_newbie_sign": 1,
        "export_oldest_version": "1.2.3", "player_requirements": [["b", ["p-level", 2, -1]]],
        "daily_rewards": [[[0, 0, ["u", ["i-coin", 1]]]], [[0, 0, ["u", ["i-coin", 2]]]]],
        "import_rewards_index": [1], "accumulate_rewards": {"7": [[0, 0, ["u", ["p-gem", 50]]]], "3": []}})");
}

}  // namespace

TEST(SignInRecords, SignJsonRow) {
    GdsSign sign(SignRow());
    EXPECT_EQ(sign.RewardsDuration, 86400);
    EXPECT_TRUE(sign.EndAltogether && sign.IsNewbieSign);
    EXPECT_FALSE(sign.IsReceiveReward) << "an integer flag is true only for 1";
    EXPECT_FALSE(sign.ForceDailyClaim);
    EXPECT_EQ(sign.ExportOldestVersion, "1.2.3");
    EXPECT_EQ(sign.PlayerRequirements->Items.size(), 1u);
    ASSERT_EQ(sign.DailyRewards.size(), 2u);
    EXPECT_EQ(sign.DailyRewards[1]->Items[0]->Value, 2);
    EXPECT_EQ(sign.ImportRewardsIndex, std::vector<int32_t>{1});
    ASSERT_EQ(sign.AccumulateRewards.size(), 2u);
    EXPECT_EQ(sign.AccumulateRewards.begin()->first, 7) << "row order kept";
    EXPECT_EQ((*sign.AccumulateRewards.get(7))->Items[0]->Value, 50);

    for (const char* key : {"daily_rewards", "import_rewards_index", "accumulate_rewards"}) {
        Json broken = SignRow();
        broken.erase(key);
        EXPECT_ANY_THROW(GdsSign{broken}) << key;
    }
    // The keys must be integers and unique after parsing: "seven" is no number, and "7" and "07"
    // are both 7. A list in place of the object is refused as well.
    for (const char* rewards : {R"({"seven": []})", R"({"7": [], "07": []})", "[]"}) {
        Json broken = SignRow();
        broken["accumulate_rewards"] = Json::parse(rewards);
        EXPECT_ANY_THROW(GdsSign{broken}) << rewards;
    }
}

TEST(SignInRecords, CreationWindow) {
    // The start is exclusive: 1000 is closed and 1001 open. With duration 300 the window ends
    // before 1000 + 300, so 1299 is open and 1300 closed. With duration 0 the final time is the
    // limit and is inclusive: 1400 is open, 1401 closed. A duration of -1 is not added to the
    // start, or 1200 would be closed.
    GdsSign sign(SignRow());
    struct Case {
        int64_t duration, time;
        bool open;
    };
    // StartTime 1000, FinalTime 1400.
    for (const Case& c : {Case{500, 1000, false}, Case{500, 1001, true}, Case{500, 1399, true}, Case{300, 1300, false},
                          Case{300, 1299, true}, Case{0, 1001, true}, Case{0, 1400, true}, Case{0, 1401, false},
                          Case{-1, 1200, true}, Case{0, 999, false}}) {
        sign.Duration = c.duration;
        EXPECT_EQ(sign.InCreationWindow(c.time), c.open) << c.duration << " at " << c.time;
    }
}

TEST(SignInRecords, ChannelPassAndNoviceSettings) {
    PassSetting pass(Json::parse(R"({"basic_card_list": ["c1", "c2"], "pet_position_card": "pet",
        "expire_reminder_cd": 86400})"));
    EXPECT_EQ(pass.BasicCardList, (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(pass.PetPositionCard, "pet");
    EXPECT_EQ(pass.ExpireReminderCd, 86400);
    EXPECT_ANY_THROW(PassSetting{Json::parse(R"({"pet_position_card": "pet"})")});

    // An empty reward list for a day is kept as an entry with no items, so later days keep their
    // index. A missing "login_rewards" key is an error.
    NoviceEvent novice(Json::parse(R"({"login_rewards": [[[0, 0, ["u", ["i-coin", 3]]]], []]})"));
    ASSERT_EQ(novice.LoginReward.size(), 2u);
    EXPECT_EQ(novice.LoginReward[0]->Items[0]->Value, 3);
    EXPECT_TRUE(novice.LoginReward[1]->Items.empty());
    EXPECT_ANY_THROW(NoviceEvent{Json::object()});
}
