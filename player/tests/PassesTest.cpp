// The passes in the player state: the daily reward periods, the reminders of the once-a-second check, the
// bonus as periods start and end, the records made at load, and the battle pass offer by build.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/shop/ShopCommands.h"
#include "foundation/Utility.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

// In seconds, the unit of the pass times.
constexpr int64_t Day = 86400;
constexpr int64_t B = 1'000'000;  // the begin of the passes' periods

// A command the passes issued that got through its rule check: its wire name and, for a reminder, whether it
// was the renew one.
struct Issued {
    // Either "check_pass_hint", taken from the request, or "pass_change", which the fixture fills
    // in for an automatic command.
    std::string name;
    bool renew = false;
    bool operator==(const Issued&) const = default;
};

class PassesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The design's value shows up in the player's totals: 50 on MaxFood while "food" is
        // active, and 1 on ExtraBuildSlot for "slot".
        data.Add("Pass", PlayerDesignData::PassRow("food", "p-max_food", 50));
        data.Add("Pass", PlayerDesignData::PassRow("slot", "p-extra_build_slot", 1));
        Json noInterval = PlayerDesignData::PassRow("flat", "p-max_iron", 5);
        noInterval["rewards_interval"] = 0;
        data.Add("Pass", noInterval);
        // The reminder window is 259200 seconds, or 3 days, and "food" is the listed card.
        data.Add("ChannelSetting", Json::parse(R"({"id": "0", "name": "channel", "rare_pass": "food",
            "basic_pass": {"basic_card_list": ["food"], "expire_reminder_cd": 259200}})"));
        data.Load();
        RegisterShopCommands();
        AbstractCommand::ExecuteSuccessEvent.Add(
            [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
                // The event is raised for more than one kind of execution; keeping one kind counts
                // a command once and drops those its rule check refused.
                if (kind != AbstractCommand::CommandExecuteEnum::LocalCheckSuccess) return;
                // The request is read for player commands alone; an automatic one gets an empty
                // value that is not indexed.
                const Json request = command.Auto() ? Json() : command.RequestData();
                if (command.Auto())
                    issued.push_back({"pass_change"});
                else
                    issued.push_back({request[0].get<std::string>(), request[1]["is_renew"].get<bool>()});
            });
        Foundation::Utility::SetClock(clock);
    }
    void TearDown() override {
        // Detaches the test clock, so that later tests don't run on this fixture's frozen time.
        Foundation::Utility::SetClock(nullptr);
        AbstractUserCommand::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    void SetNow(int64_t seconds) { clock->SetUnixMillis(seconds * 1000); }

    // A player at time `at` holding one pass with the given period, initialised as the load does.
    std::shared_ptr<UserData> Holding(const std::string& passId, int64_t begin, int64_t end, int64_t at) {
        SetNow(at);
        Json player{{"id", "p1"}, {"update_time", at}};
        player["passes"][passId] = {{"id", passId}, {"begin_time", begin}, {"end_time", end}};
        auto user = UserData::GetUserDataFromJson(player.dump());
        user->InitPass();
        // Starting an active pass at load issues its own "pass_change"; clearing here leaves the
        // list to what the test itself causes.
        issued.clear();
        return user;
    }
    // The id has to be held, as the lookup result is dereferenced without a check.
    static PassData& Pass(UserData& user, const std::string& id) { return **user.Passes->get(id); }

    PlayerDesignData data;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::vector<Issued> issued;
};

}  // namespace

TEST_F(PassesTest, DailyRewardsFollowThePeriodsFromTheBegin) {
    struct Case {
        int64_t end;
        int64_t collected;
        int64_t now;
        int64_t next;  // the next reward time
        bool ready;    // the daily reward can be collected
    };
    for (const Case& c : {
             // A reward is ready when the last collection lies before the current period.
             // Collected at B + 500, it is not ready at B + Day - 1 but is ready one second later.
             // A collection exactly at B + Day belongs to the second period. A reward left over at
             // the end can still be collected.
             Case{B + 10 * Day, B + 500, B + Day - 1, B + Day, false},
             Case{B + 10 * Day, B + 500, B + Day, B + 2 * Day, true},
             Case{B + 10 * Day, B + Day, B + 2 * Day - 1, B + 2 * Day, false},
             Case{B + 10 * Day, 0, B - 100, B + Day, true},
             // The last period is cut at the end, and after the end the end is the next reward time.
             Case{B + Day + Day / 2, B + 500, B + Day + 10, B + Day + Day / 2, true},
             Case{B + 3 * Day, B + 500, B + 3 * Day, B + 3 * Day, true},
             Case{B + 3 * Day, B + 2 * Day + 1, B + 5 * Day, B + 3 * Day, false},
         }) {
        auto user = Holding("food", B, c.end, c.now);
        PassData& pass = Pass(*user, "food");
        // The collection time is set after loading, so it is not part of the stored pass.
        pass.SetCollectTime(c.collected);
        EXPECT_EQ(pass.GetNexDailyRewardTime(), c.next) << c.now - B;
        EXPECT_EQ(pass.CheckDailyReward(), c.ready) << c.now - B;
        // After the end the remaining time goes negative: in the last case it is minus two days.
        EXPECT_EQ(pass.DailyRewardRemainTime(), c.next - c.now) << c.now - B;
    }
}

TEST_F(PassesTest, AnIntervalOfZeroMakesTheEndTheNextRewardTime) {
    auto user = Holding("flat", B, B + 10 * Day, B + 5);
    // With no interval there is no period to count, so the result is the end itself.
    EXPECT_EQ(Pass(*user, "flat").GetNexDailyRewardTime(), B + 10 * Day);
    EXPECT_EQ(Pass(*user, "flat").RemainTime(), 10 * Day - 5);
}

TEST_F(PassesTest, TheRenewReminderComesOncePerPeriodInsideTheReminderWindow) {
    struct Case {
        int64_t days;      // the period's length
        size_t reminders;  // renew reminders over the whole period
        int64_t first;     // the time of the first, from the begin
    };
    // A period has to be longer than the 3-day window: 2 and 3 days bring no reminder, and 30 days
    // bring one at day 30 - 3 = 27.
    for (const Case& c : {Case{2, 0, 0}, Case{3, 0, 0}, Case{30, 1, 27 * Day}}) {
        auto user = Holding("food", B, B + c.days * Day, B);
        std::vector<int64_t> at;
        // Hourly steps land exactly on day 27, which is step 648, so the first reminder can be
        // compared for equality.
        for (int64_t t = B; t < B + c.days * Day; t += 3600) {
            // Remembers the list's size, so that a reminder is dated by the check that issued it.
            const size_t before = issued.size();
            user->CheckPass(t);
            for (size_t i = before; i < issued.size(); ++i)
                if (issued[i] == Issued{"check_pass_hint", true}) at.push_back(t - B);
        }
        ASSERT_EQ(at.size(), c.reminders) << c.days << " days";
        if (!at.empty()) {
            EXPECT_EQ(at.front(), c.first);
        }
        // The pop time is stored with the answer and keeps the remaining checks of the period
        // quiet.
        EXPECT_EQ(Pass(*user, "food").RenewPopTime, at.empty() ? 0 : B + c.first) << "the answered reminder";
    }
}

TEST_F(PassesTest, AReminderOutBlocksTheNextUntilItsReplyComes) {
    // With a server set, the command goes out and waits, while the other tests get their answer at
    // once.
    AbstractUserCommand::ServerIp = "203.0.113.1";  // sent, never answered
    auto user = Holding("food", B, B + 30 * Day, B);
    user->CheckPass(B + 28 * Day);
    // Day 29 is inside the window as well, and the pop time is still 0, so the waiting mark is
    // what holds the second reminder back.
    user->CheckPass(B + 29 * Day);
    EXPECT_EQ(issued, (std::vector<Issued>{{"check_pass_hint", true}}));
    EXPECT_TRUE(Pass(*user, "food").IsWaitForReturn);
    EXPECT_EQ(Pass(*user, "food").RenewPopTime, 0);
}

TEST_F(PassesTest, AnEndReachedOnACheckRemovesTheBonusAndSendsOneExpiredReminder) {
    auto user = Holding("food", B, B + 2 * Day, B);
    ASSERT_TRUE(Pass(*user, "food").IsActive);
    ASSERT_EQ(user->MaxFood, 50);
    // One second before the end there is still nothing, not even a renew reminder, since a 2-day
    // period is shorter than the window.
    user->CheckPass(B + 2 * Day - 1);
    EXPECT_TRUE(issued.empty());
    user->CheckPass(B + 2 * Day);
    user->CheckPass(B + 2 * Day + 1);
    user->CheckPass(B + 3 * Day);
    // The expired reminder comes before the bonus change, and the two later checks add nothing.
    EXPECT_EQ(issued, (std::vector<Issued>{{"check_pass_hint", false}, {"pass_change"}}));
    EXPECT_FALSE(Pass(*user, "food").IsActive);
    EXPECT_EQ(user->MaxFood, 0);
    EXPECT_TRUE(Pass(*user, "food").ExpiredHint);

    // A pass bought once and held without an end asks for the expired reminder at the check.
    auto unended = Holding("food", B, 0, B);
    // The bonus was not active without an end, so the reminder comes without a "pass_change".
    unended->CheckPass(B + 1);
    unended->CheckPass(B + 2);
    EXPECT_EQ(issued, (std::vector<Issued>{{"check_pass_hint", false}}));
}

TEST_F(PassesTest, BuyingTimeExtendsARunningPassAndRestartsAnEndedOne) {
    auto user = Holding("food", B, B + 2 * Day, B + Day);
    PassData& pass = Pass(*user, "food");
    // Time is added to the old end while the pass runs: B + 2 days becomes B + 3 days and the
    // begin stays.
    pass.AddTime(static_cast<int32_t>(Day));
    EXPECT_EQ(pass.BeginTime, B);
    EXPECT_EQ(pass.EndTime, B + 3 * Day);
    EXPECT_EQ(user->MaxFood, 50) << "the bonus is applied once";
    EXPECT_EQ(issued, (std::vector<Issued>{{"pass_change"}}));

    // This check meets the end and takes the bonus away, so the next purchase has to apply it
    // again.
    user->CheckPass(B + 3 * Day);
    ASSERT_EQ(user->MaxFood, 0);
    SetNow(B + 4 * Day);
    // An ended pass restarts from the current time and not from its old end, so the idle day
    // between is not charged.
    pass.AddTime(static_cast<int32_t>(Day));
    EXPECT_EQ(pass.BeginTime, B + 4 * Day);
    EXPECT_EQ(pass.EndTime, B + 5 * Day);
    EXPECT_FALSE(pass.ExpiredHint);
    EXPECT_TRUE(pass.IsActive);
    EXPECT_EQ(user->MaxFood, 50);

    // An end that no check has met yet: the new period keeps the bonus that is still in place.
    SetNow(B + 5 * Day);
    // Now equals the end, which counts as ended, so the begin moves. Applying the bonus a second
    // time would show as 100.
    pass.AddTime(static_cast<int32_t>(Day));
    EXPECT_EQ(pass.BeginTime, B + 5 * Day);
    EXPECT_EQ(user->MaxFood, 50);
}

TEST_F(PassesTest, TheLoadMakesARecordForEveryDesignPassAndBindsTheHeldOnes) {
    SetNow(B);
    // Both stored passes end at 1,200,000, after the clock's 1,000,000, so "slot" is active;
    // "gone" has no design record.
    auto user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 900000,
        "passes": {"slot": {"id": "slot", "begin_time": 1, "end_time": 1200000},
                   "gone": {"id": "gone", "begin_time": 1, "end_time": 1200000}}})");
    user->InitPass();
    std::vector<std::string> ids;
    for (const auto& [id, pass] : *user->Passes) ids.push_back(id);
    // Held passes keep their stored order, and the design passes the player lacks follow in design
    // order.
    EXPECT_EQ(ids, (std::vector<std::string>{"slot", "gone", "food", "flat"}));
    EXPECT_EQ(Pass(*user, "food").BeginTime, 0);
    EXPECT_FALSE(Pass(*user, "food").IsActive) << "never bought";
    EXPECT_TRUE(Pass(*user, "slot").IsActive);
    EXPECT_EQ(user->ExtraBuildSlot, 1);
    EXPECT_EQ(Pass(*user, "gone").GdsData, nullptr) << "kept as stored, unbound";
    // One command for the one bonus that started; the records just created and the unbound pass
    // issue none.
    EXPECT_EQ(issued, (std::vector<Issued>{{"pass_change"}}));
}

TEST_F(PassesTest, ABattlePassIsOfferedInTheBuildsItNames) {
    // The offer depends on the application's package id, so an engine has to exist for as long as
    // the checks run.
    testsupport::EngineHarness harness;
    harness.Engine().GetApplication().SetPackageId("com.pawnline.global");
    auto user = UserData::GetUserDataFromJson(R"({"id": "p1"})");
    struct Case {
        Json packages;
        bool offered;
    };
    // An empty list offers the pass in any build. Otherwise one entry has to occur somewhere
    // inside the package id: "global" does even after "cn" failed, and the last case shows that a
    // fragment across a dot matches too.
    for (const Case& c : {Case{Json::array(), true}, Case{Json::array({"cn", "global"}), true},
                          Case{Json::array({"cn"}), false}, Case{Json::array({"pawnline.glo"}), true}}) {
        PlayerDesignData bp;
        bp.Add("BattlePass", Json{{"id", "bp"},
                                  {"name", "bp"},
                                  {"pay_low_reward", "bp_low"},
                                  {"pay_high_reward", "bp_high"},
                                  {"season_time", Json::parse(R"({"view_time_start": 1, "fight_time_start": 2,
                                      "fight_time_end": 8, "view_time_end": 9})")},
                                  {"bp_reward", Json::array()},
                                  {"bp_mission", Json::array()},
                                  {"package_name", c.packages}});
        bp.Load();
        EXPECT_EQ(user->AdjustBattlePassPackage("ignored", "bp"), c.offered) << c.packages.dump();
    }
}
