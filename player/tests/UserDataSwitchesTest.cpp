/*
 * Covers the feature switches of a player state and two smaller rules, avatar text and protected
 * kingdom periods. Switches live in two optional maps keyed by number text: FunctionStarted for on
 * and off, FunctionConfig for open types. A missing map or key reads as off or closed. Replay logs
 * add a second lookup, from a replay's fight type to the switch that governs it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net/records/BattleLog.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using testsupport::PlayerDesignData;

// The order here is a contract with the key list in the first test: entry i must be the getter
// that reads keys[i]. A new switch needs a place in both lists and a larger expected size.
std::vector<bool> AllSwitches(const UserData& user) {
    return {user.FirstChargeDouble(),   user.ArenaVersionCheck(),   user.AdsTowerAdsOpen(),
            user.WatchTowerAdsOpen(),   user.PveEnergyAdsOpen(),    user.BattleLogArena(),
            user.BattleLogRankArena(),  user.BattleLogTournament(), user.BattleLogGvg(),
            user.BattleLogTrainTower(), user.BattleLogEventTower(), user.QuestionTowerAdsOpen()};
}

// The log is allocated here because a default BattleReplayLog has none, a case tested on its own.
BattleReplayLog ReplayOf(int32_t fightType) {
    BattleReplayLog replay;
    replay.BattleLog = std::make_shared<BattleLog>();
    replay.BattleLog->FightType = fightType;
    return replay;
}

}  // namespace

TEST(UserDataSwitchesTest, SwitchesReadTheirOwnKeyAndDefaultToOff) {
    UserData user;
    EXPECT_EQ(AllSwitches(user), std::vector<bool>(12, false)) << "no map: all off";
    user.FunctionStarted.emplace();
    user.FunctionStarted->emplace("8", true);
    std::vector<bool> expected(12, false);
    expected[0] = true;
    EXPECT_EQ(AllSwitches(user), expected);

    // Each switch has its own key.
    const std::vector<int> keys = {8, 16, 21, 22, 23, 26, 27, 28, 29, 30, 31, 33};
    // A fresh player with one key on must show exactly one switch on, at that key's index. The
    // count catches a getter that reads another switch's key, which the check at index i alone
    // would miss.
    for (size_t i = 0; i < keys.size(); ++i) {
        UserData one;
        one.FunctionStarted.emplace();
        one.FunctionStarted->emplace(std::to_string(keys[i]), true);
        const std::vector<bool> read = AllSwitches(one);
        EXPECT_TRUE(read[i]) << keys[i];
        EXPECT_EQ(std::count(read.begin(), read.end(), true), 1) << keys[i];
    }
}

TEST(UserDataSwitchesTest, OpenTypesDefaultToClosed) {
    UserData user;
    EXPECT_EQ(user.RankArenaOpenType(), GdsEnumOpenType::Closed);
    user.FunctionConfig.emplace();
    // No entry is made for the world boss, so its Closed result comes from a missing key in a map
    // that exists.
    user.FunctionConfig->emplace("18", GdsEnumOpenType::Open);
    user.FunctionConfig->emplace("10", GdsEnumOpenType::Trial);
    user.FunctionConfig->emplace("15", GdsEnumOpenType::Open);
    EXPECT_EQ(user.RankArenaOpenType(), GdsEnumOpenType::Open);
    EXPECT_EQ(user.WorldBossOpenType(), GdsEnumOpenType::Closed);
    EXPECT_EQ(user.ChallengeBattleOpenType(), GdsEnumOpenType::Trial);
    EXPECT_EQ(user.GuaranteeMonthHero(), GdsEnumOpenType::Open);
}

TEST(UserDataSwitchesTest, BattleLogOpenFollowsTheFightTypesSwitch) {
    UserData user;
    user.FunctionStarted.emplace();
    struct Case {
        int32_t fightType;
        const char* key;
    };
    // Keys stay on from case to case. Each fight type is tested before its own key is set, so one
    // mapped to an earlier case's key would already read as open and fail.
    for (const Case& c :
         {Case{3, "26"}, Case{7, "30"}, Case{10, "27"}, Case{13, "28"}, Case{14, "29"}, Case{15, "31"}}) {
        EXPECT_FALSE(user.BattleLogOpen(ReplayOf(c.fightType))) << c.fightType;
        (*user.FunctionStarted)[c.key] = true;
        EXPECT_TRUE(user.BattleLogOpen(ReplayOf(c.fightType))) << c.fightType;
    }
    // All six log keys are on by now, so this result comes from the fight type and not from a
    // switch.
    EXPECT_FALSE(user.BattleLogOpen(ReplayOf(0))) << "other fights have no log in the inbox";
    EXPECT_FALSE(user.BattleLogOpen(BattleReplayLog{})) << "a replay without its log";
}

TEST(UserDataSwitchesTest, AvatarTextAndProtectedPeriods) {
    PlayerDesignData data;
    // "q" has type 1 and "bg" type 0. The type picks which dash-separated part is replaced, so "q"
    // takes the middle of "p0-p1-p2".
    data.Add("PlayerAvatar", PlayerDesignData::AvatarRow("q", 1, 0));
    data.Add("PlayerAvatar", PlayerDesignData::AvatarRow("bg", 0, 0));
    data.Add("Kingdom", PlayerDesignData::KingdomRow("k_second", 500, 1));
    data.Add("Kingdom", PlayerDesignData::KingdomRow("k_first", 500, 0));
    data.Load();

    auto user = UserData::GetUserDataFromJson(R"({"avatar": "p0-p1-p2", "kingdom_id": "k_second", "kingdom_create_time": 1000})");
    EXPECT_EQ(user->GetSettingAvatar("q"), "p0-q-p2");
    // An id without a design row gives no text at all, instead of the unchanged avatar.
    EXPECT_EQ(user->GetSettingAvatar("nothing"), std::nullopt);
    EXPECT_EQ(UserData().GetSettingAvatar("bg"), "bg-0-0") << "no avatar counts as three parts \"0\"";

    struct Case {
        const char* kingdom;
        int64_t time;
        bool first, second;
    };
    // Both kingdoms protect for 500 from the creation time 1000, so 1499 is inside and 1500 is
    // already outside. The row's last number decides which of the two plans answers, and a kingdom
    // without a design row is in neither period.
    for (const Case& c :
         {Case{"k_second", 1499, false, true}, Case{"k_second", 1500, false, false}, Case{"k_first", 1499, true, false},
          Case{"k_first", 1500, false, false}, Case{"no_record", 1000, false, false}}) {
        user->KingdomId = c.kingdom;
        EXPECT_EQ(user->IsInPeriodByFirstPlan(c.time), c.first) << c.kingdom << " " << c.time;
        EXPECT_EQ(user->IsInPeriodBySecondPlan(c.time), c.second) << c.kingdom << " " << c.time;
    }
}
