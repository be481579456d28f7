// The counts and flags behind the entry badges, read from one player state that holds a record for each.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/UserData.h"
#include "testsupport/Mails.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::HeldMail;
using testsupport::PlayerDesignData;

// Also the update_time in the player JSON, while the handbook hides h2 until one second later,
// 1001; these numbers have to move together.
constexpr int64_t kNow = 1000;

// Null rewards leave the key out rather than storing null, which gives the leaderboard without a
// reward table.
Json Board(const std::string& id, const Json& rewards) {
    Json row = {{"id", id}, {"name", id}, {"display_name", id}, {"ranking_type", 0}};
    if (!rewards.is_null()) row["kingdom_rewards"] = rewards;
    return row;
}

Json Treasure(const std::string& id, bool accumulated) {
    return Json{{"id", id},
                {"name", id},
                {"online_list", {60, 300, 900}},
                {"accumulated", accumulated},
                {"reward_list", Json::array({Json::array(), Json::array(), Json::array()})}};
}

Json Sign(const std::string& id, const Json& fields) {
    Json row = {{"id", id},
                {"name", id},
                {"daily_rewards", Json::array()},
                {"import_rewards_index", Json::array()},
                {"accumulate_rewards", Json::object()}};
    row.update(fields);
    return row;
}

class RedPointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const Json reward = {{"rewards", Json::array()}, {"description", ""}, {"max_show_players", 1}, {"order", 1}};
        data.Add("Leaderboard", Board("b1", {{"r1", reward}, {"r2", reward}}));
        data.Add("Leaderboard", Board("b2", {{"x", reward}}));
        data.Add("Leaderboard", Board("plain", nullptr));
        data.Add("OnlineTreasure", Treasure("adds", true));
        data.Add("OnlineTreasure", Treasure("once", false));
        // The area "eu" is how the player of kingdom "k1" comes to the handbook "hb", which lists
        // that area.
        Json kingdom = PlayerDesignData::KingdomRow("k1", 0, 0);
        kingdom["op_area"] = "eu";
        data.Add("Kingdom", kingdom);
        data.Add("HandBook", Json::parse(R"({"id": "hb", "name": "hb", "op_area": ["eu"],
            "handbook_mission": [{"target": 1}, {"target": 2}, {"target": 5}],
            "heroes_activate_reward": [{"heroes": "h1", "obtain_ways": [], "show_time": 0},
                                       {"heroes": "h2", "obtain_ways": [], "show_time": 1001},
                                       {"heroes": "h3", "obtain_ways": [], "show_time": 0}]})"));
        data.Add("Hopscotch", Json::parse(R"({"id": "dice", "name": "board", "unlock_cost": [],
            "time_schedule": {"view_time_start": 1, "fight_time_start": 2, "fight_time_end": 8, "view_time_end": 9},
            "normal_dice": "i-dice", "lucky_dice": "i-lucky", "normal_dice_cost": [], "plot_yield": [],
            "star_yield": []})"));
        data.Add("Sign", Sign("daily", {{"is_receive_rewards", 1}}));
        data.Add("Sign", Sign("steps", {{"rewards_duration", 100}}));
        data.Add("Sign",
                 Sign("together",
                      {{"rewards_duration", 100}, {"end_altogether", 1}, {"duration", 5000}, {"start_time", 600}}));
        data.Load();

        // The state that waits has a different number in each kind of record: 0 in a ranking
        // reward and a timed sign-in step, 1 in an active task, a battle pass reward and a hero, 2
        // in a battle pass task and a multi reward of the dice board. Waiting and other states are
        // mixed, so a plain count of entries would miss the expected totals.
        user = UserData::GetUserDataFromJson(Json::parse(R"({"id": "p1", "update_time": 1000, "kingdom_id": "k1",
            "last_login_time": 500,
            "ranking_reward_ids": {"b1": {"r1": 0, "r2": 1, "gone": 0}, "b2": {"x": 0}, "plain": {"y": 0},
                                   "nob": {"z": 0}},
            "online_treasures": {"adds": {"id": "adds", "create_time": 400, "rewards": {"0": true}},
                                 "once": {"id": "once", "create_time": 400, "rewards": {"0": true}}},
            "active_tasks": {"1": {"tasks": {"m1": 1, "m2": 1, "m3": 3}, "multi_yields": {"0": 1, "1": 2}},
                             "2": {"tasks": {"a": 1}, "multi_yields": {"0": 1}}},
            "battle_pass": {"bp": {"battle_pass_status": 0,
                "battle_pass_free_reward_status": {"1": 1, "2": 2, "3": 1},
                "battle_pass_payed_reward_status": {"1": 1, "2": 1},
                "battle_pass_task_status": {"0": {"0": 2, "1": 3}, "1": {"0": 2, "1": 1}},
                "daily_task_status": {"d1": 2, "d2": 1}}},
            "activate_heroes": {"h1": 1, "h2": 1, "h3": 2, "h4": 2, "hx": 1},
            "handbook_rewards": {"0": 2},
            "hopscotches": {"dice": {"id": "dice", "multi_rewards": {"0": 1, "1": 3}}},
            "daily_bonus": {
                "daily": {"daily_bonus_status": 1, "next_reward_available_time": 900,
                          "daily_bonus_reward_status": {"0": 1, "1": 1, "2": 1}},
                "steps": {"create_time": 850, "daily_bonus_reward_status": {"0": 2, "1": 0, "2": 0}},
                "together": {"create_time": 990, "daily_bonus_reward_status": {"0": 2, "1": 3, "2": 0, "3": 0}}}
        })")
                                                 .dump());
        // The mails are inserted after the load and not through the JSON; the one ending at kNow
        // separates the two inbox counts of the first test.
        user->MailDictionary.insert_or_assign("unread", HeldMail("unread", 9000));
        user->MailDictionary.insert_or_assign("read", HeldMail("read", 9000, true));  // read, not collected
        user->MailDictionary.insert_or_assign("ended", HeldMail("ended", kNow));
    }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

}  // namespace

TEST_F(RedPointsTest, EachBadgeCountsWhatWaitsAndNothingForAnAbsentRecord) {
    EXPECT_EQ(user->GetInboxRedPoint(kNow), 1) << "neither the read mail nor the one that ends now";
    EXPECT_EQ(user->GetInboxRedPoint(kNow - 1), 2);

    EXPECT_EQ(user->GetRankingRedNum("b1"), 1) << "\"gone\" is not in the reward table although its state is 0";
    EXPECT_EQ(user->GetRankingRedNum("b2"), 1);
    EXPECT_EQ(user->GetRankingRedNum("plain"), 0) << "a leaderboard without a reward table";
    EXPECT_EQ(user->GetRankingRedNum("nob"), 0) << "no leaderboard";
    // The sum of 1 from "b1" and 1 from "b2"; the boards without a reward table or a design record
    // add 0.
    EXPECT_EQ(user->GetRankAllRed(), 2);

    EXPECT_EQ(user->GetCanCollectActiveTaskMissionNum("1"), 2);
    EXPECT_EQ(user->GetActiveTaskRed("2"), 1);
    EXPECT_EQ(user->GetActiveTaskRed("9"), 0);
    // Task "2" also holds a multi yield in state 1, so the result would be 2 if it were not
    // limited to task "1".
    EXPECT_EQ(user->GetActiveTaskMultiRed(), 1) << "of task \"1\" only";

    EXPECT_EQ(user->GetBattlePassTaskRed("bp"), 3) << "every group and the daily tasks";
    EXPECT_EQ(user->GetBattlePassRewardRed("bp"), 2) << "the paid track is not owned: the free track only";
    // Owning the paid track adds its two rewards in state 1 to the two of the free track.
    user->BattlePassDataDic->at("bp").BattlePassGainStatus = BattlePassStatus::HaveGain;
    EXPECT_EQ(user->GetBattlePassRewardRed("bp"), 4);
    EXPECT_EQ(user->GetBattlePassTaskRed("none") + user->GetBattlePassRewardRed("none"), 0);

    EXPECT_EQ(user->GetPictorialBookRedNum(), 1) << "h2 shows only from 1001, hx is not in the handbook";
    // The activated heroes are those in state 2, h3 and h4, and h4 counts although the handbook
    // does not list it. Two heroes reach the targets 1 and 2 but not 5.
    EXPECT_EQ(user->GetPictorialBookReward(), 1) << "two heroes activated reach missions 0 and 1; 0 is taken";
    user->HandbookRewards->insert_or_assign(1, 1);
    EXPECT_EQ(user->GetPictorialBookReward(), 1) << "a state other than 2 still waits";
    user->KingdomId = "nowhere";
    EXPECT_EQ(user->GetPictorialBookRedNum() + user->GetPictorialBookReward(), 0) << "handbook \"1\" does not exist";

    // The badge shows only if the second time is strictly before the first; equal times give 0.
    EXPECT_EQ(UserData::GetExchangeShopRedNum(kNow, kNow - 1), 1);
    EXPECT_EQ(UserData::GetExchangeShopRedNum(kNow, kNow), 0);
    EXPECT_EQ(UserData::GetExchangeShopRedNum(kNow, kNow + 1), 0);
}

TEST_F(RedPointsTest, OnlineTreasureStepsReadyAfterTheLatestOfLoginCreationAndClaim) {
    struct Case {
        const char* id;
        int64_t counted;    // seconds the server counted online
        int64_t claimTime;  // the last claim
        int64_t currTime;
        int32_t ready;
    };
    // Login at 500, creation at 400, the first step (60 s) taken; steps at 300 and 900 s.
    for (const Case& c : {Case{"adds", 0, 0, 900, 1}, Case{"once", 0, 0, 900, 1}, Case{"adds", 0, 0, 1500, 2},
                          Case{"once", 0, 0, 1500, 1}, Case{"adds", 0, 0, 799, 0}, Case{"adds", 350, 0, 550, 1},
                          Case{"adds", 0, 1100, 1500, 1}, Case{"absent", 0, 0, 9000, 0}}) {
        // The cases share one player, so both fields are written anew each time and nothing
        // carries over. An absent id has no record to write.
        if (OnlineTreasureData* record = user->OnlineTreasuresDic->get(c.id)) {
            record->Duration = c.counted;
            record->ClaimTime = c.claimTime;
        }
        EXPECT_EQ(user->GetOnlineTreasureRedNum(c.id, c.currTime), c.ready)
            << c.id << " counted " << c.counted << " claimed " << c.claimTime << " at " << c.currTime;
    }
    // An untaken first step counts too.
    OnlineTreasureData& adds = user->OnlineTreasuresDic->at("adds");
    // The last "adds" case left a claim at 1100, which would otherwise put the start of the count
    // after 900. With it gone, 400 s reach the steps at 60 and 300.
    adds.ClaimTime = 0;
    adds.RewardDictionary->insert_or_assign("0", false);
    EXPECT_EQ(user->GetOnlineTreasureRedNum("adds", 900), 2);
}

TEST_F(RedPointsTest, TheDiceBoardAndTheSignIns) {
    EXPECT_FALSE(user->GetHopscotchRed("dice")) << "no dice held, no multi reward at 2";
    // The loaded states are 1 and 3, and neither lights the board; the new entry in state 2 is
    // enough on its own.
    user->HopscotchDictionary->at("dice").MultiRewardDictionary->insert_or_assign("2", 2);
    EXPECT_TRUE(user->GetHopscotchRed("dice"));
    // Emptied so that the lucky die is the one remaining reason for the badge.
    user->HopscotchDictionary->at("dice").MultiRewardDictionary->clear();
    user->ItemDictionary.emplace();
    auto lucky = std::make_shared<ItemData>();
    lucky->itemId = "i-lucky";
    lucky->itemNum = 1;
    user->ItemDictionary->insert_or_assign("i-lucky", lucky);
    EXPECT_TRUE(user->GetHopscotchRed("dice")) << "a lucky die held";
    EXPECT_FALSE(user->GetHopscotchRed("other"));

    // Daily bonus: 1 at most, and only once the next collect time has come.
    EXPECT_EQ(user->GetSignRewardRed("daily"), 1);
    user->SignDictionary->at("daily").NextCollectTime = kNow + 1;
    EXPECT_EQ(user->GetSignRewardRed("daily"), 0);
    // The time is put back so that the status alone can hold back the badge in the next check.
    user->SignDictionary->at("daily").NextCollectTime = kNow;
    user->SignDictionary->at("daily").DailyBonusStatus = SignStatus::UnCollected;
    EXPECT_EQ(user->GetSignRewardRed("daily"), 0);
    // Three steps of 100 s created 150 s ago, the first collected: the second waits.
    EXPECT_EQ(user->GetSignRewardRed("steps"), 1);
    // Ending for everybody: the steps count from the sign-in's start (600), and an expired step never waits.
    EXPECT_EQ(user->GetSignRewardRed("together"), 2);
    EXPECT_EQ(user->GetSignRewardRed("absent"), 0);
}

TEST_F(RedPointsTest, NoBadgeChangesThePlayerState) {
    // The mails are added by hand so that a read flag changed by a getter shows up in the text as
    // well.
    const auto digest = [this] {
        std::string text = user->ToString();
        for (const auto& [id, mail] : user->MailDictionary) text += id + (mail.IsRead ? "r" : "u");
        return text;
    };
    const std::string before = digest();
    // Absent ids are among the calls because a lookup that inserts an empty record would change
    // the state too.
    const std::vector<std::function<int64_t()>> badges = {
        [&] { return user->GetInboxRedPoint(kNow); },
        [&] { return user->GetRankingRedNum("b1"); },
        [&] { return user->GetRankingRedNum("missing"); },
        [&] { return user->GetRankAllRed(); },
        [&] { return user->GetOnlineTreasureRedNum("adds", 5000); },
        [&] { return user->GetOnlineTreasureRedNum("missing", 5000); },
        [&] { return user->GetCanCollectActiveTaskMissionNum("1"); },
        [&] { return user->GetActiveTaskRed("missing"); },
        [&] { return user->GetActiveTaskMultiRed(); },
        [&] { return user->GetBattlePassTaskRed("bp"); },
        [&] { return user->GetBattlePassRewardRed("missing"); },
        [&] { return user->GetPictorialBookRedNum(); },
        [&] { return user->GetPictorialBookReward(); },
        [&] { return int64_t{user->GetHopscotchRed("dice")}; },
        [&] { return int64_t{user->GetHopscotchRed("missing")}; },
        [&] { return user->GetSignRewardRed("steps"); },
        [&] { return user->GetSignRewardRed("missing"); },
        [&] { return user->GetArmRaceCollectNum("missing"); },
        [&] { return int64_t(user->GetNewArenaRecordsToCommand(GdsEnumArenaType::Junior).size()); },
        [&] { return int64_t(user->GetTaskDictionary(TaskState::Unclaimed).size()); },
    };
    // Stops at the first difference: a changed state would fail the later comparisons as well and
    // hide which badge caused it.
    for (size_t i = 0; i < badges.size(); ++i) {
        badges[i]();
        ASSERT_EQ(digest(), before) << "badge " << i;
    }
}
