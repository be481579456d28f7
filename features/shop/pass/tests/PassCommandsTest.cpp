// The pass commands: the reminder hint's check, local change and reply, the daily reward's collection
// through the loopback game server, and their catalogue rows.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/shop/pass/CheckPassHintCommand.h"
#include "features/shop/pass/CollectPassRewardCommand.h"
#include "features/shop/pass/PassRegistration.h"
#include "features/shop/pass/tests/PassFixture.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using testsupport::PlayerDesignData;

// Both outcomes go into one list, so a test can also see which came last. A success whose
// information isn't a string is kept as "-", a failure as its code in decimal.
struct HintHeard {
    Kind kind;
    std::string info;  // the change information's text, or the failure code
};

// The reminder commands answered by hand: "slot" with the extra build slot and "food" without, a reminder
// window of 100 s.
class PassHintCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.Add("Pass", PlayerDesignData::PassRow("slot", "p-extra_build_slot", 1));
        data.Add("Pass", PlayerDesignData::PassRow("food", "p-max_food", 50));
        // The window of 100 s is what the check cases below measure against: a term from 1000 to
        // 2000 opens for the renewal hint at 1900.
        data.Add("ChannelSetting", Json::parse(R"({"id": "0", "name": "channel",
            "basic_pass": {"basic_card_list": [], "expire_reminder_cd": 100}})"));
        data.Load();
        RegisterPassCommands();
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand&, Kind kind, const CommandChangeInfo& info) {
            heard.push_back({kind, info.As<std::string>() ? *info.As<std::string>() : "-"});
        });
        AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand&, Kind kind, int32_t code) {
            heard.push_back({kind, std::to_string(code)});
        });
        // The list holds bare pointers and keeps no command alive, so ask it only whether anything
        // was sent and don't follow an entry after the command may be gone.
        AbstractCommand::RequestSendOutEvent.Add([this](AbstractCommand& command) { sent.push_back(&command); });
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100})");
    }
    // The events, the server address and the catalogue are static and outlive the fixture, while
    // the handlers added in SetUp capture this. They are reset here so that no later test calls
    // into a destroyed fixture or finds rows already registered.
    void TearDown() override {
        AbstractUserCommand::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<HintHeard> heard;
    std::vector<AbstractCommand*> sent;
};

}  // namespace

// First the check alone is run over a table of terms and times, then the local change and the
// replies are driven by hand on a player with two passes.
TEST_F(PassHintCommandTest, APassReminderIsCheckedAtItsTimeAndAnsweredOnce) {
    struct Case {
        int64_t begin, end, renewPop;
        bool expiredHint;
        bool renew;
        int64_t time;
        int32_t code;
    };
    // A renewal passes from end - 100 up to but not including the end: 1900 passes, 1899 and 2000
    // don't. An answer at 1000 counts for the term that began at 1000, and a term of exactly 100 s
    // isn't longer than the window. Second 2000 already belongs to the expiry hint, an end of 0
    // passes at any time once bought, and a begin of 0 means never bought.
    for (const Case& c : {
             // Renew: a period longer than the window of 100 s, inside its last 100 s, not answered yet.
             Case{1000, 2000, 0, false, true, 1900, 0},
             Case{1000, 2000, 0, false, true, 1899, 1700},
             Case{1000, 2000, 0, false, true, 2000, 1700},
             Case{1000, 2000, 1000, false, true, 1950, 1700},
             Case{1000, 1100, 0, false, true, 1050, 1700},
             // Expired: bought, ended (or without an end), not answered yet.
             Case{1000, 2000, 0, false, false, 2000, 0},
             Case{1000, 0, 0, false, false, 500, 0},
             Case{1000, 2000, 0, false, false, 1999, 1700},
             Case{1000, 2000, 0, true, false, 2500, 1700},
             Case{0, 0, 0, false, false, 2500, 1700},
         }) {
        Json player{{"id", "p1"}, {"update_time", 100}, {"extra_build_slot", 1}};
        player["passes"]["slot"] = {{"id", "slot"},
                                    {"begin_time", c.begin},
                                    {"end_time", c.end},
                                    {"renew_pop_time", c.renewPop},
                                    {"expired_hint", c.expiredHint}};
        auto held = UserData::GetUserDataFromJson(player.dump());
        held->Passes->at("slot")->Init(held.get());
        // The dump is taken after Init, so what Init writes isn't held against the check. The
        // comparison below proves that building the command and asking for its code leave the
        // player as it was.
        const std::string before = held->ToString();
        CheckPassHintCommand command(c.time, held, c.renew, "slot");
        EXPECT_EQ(command.GetResultCode(), c.code) << (c.renew ? "renew" : "expired") << " at " << c.time;
        EXPECT_EQ(held->ToString(), before);
    }
    EXPECT_EQ(CheckPassHintCommand(100, user, true, "slot").GetResultCode(), 1700) << "a pass not held";

    AbstractUserCommand::ServerIp = "203.0.113.1";  // answered by hand below
    auto held = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100,
        "passes": {"slot": {"id": "slot", "begin_time": 1000, "end_time": 2000},
                   "food": {"id": "food", "begin_time": 1000, "end_time": 2000}}})");
    for (const auto& [id, pass] : *held->Passes) pass->Init(held.get());
    // Set after Init, so the steps below start from 1 whatever Init made of the field.
    held->ExtraBuildSlot = 1;
    // The hint for "food" executes first: its bonus is p-max_food, so the build slot has to
    // survive it.
    auto food = std::make_shared<CheckPassHintCommand>(1900, held, true, "food");
    food->Execute();
    EXPECT_EQ(held->ExtraBuildSlot, 1) << "a bonus without the extra build slot";
    // This command is never executed, and at 1950 the expiry check would refuse it, as the term
    // ends at 2000. It serves for the request text and, further down, for the replies, which are
    // thereby tried apart from the check. The text is compared whole, so the order of the keys
    // counts too, and is_expired is the opposite of is_renew.
    auto slot = std::make_shared<CheckPassHintCommand>(1950, held, false, "slot");
    EXPECT_EQ(
        slot->RequestData().dump(),
        R"(["check_pass_hint",{"time":1950,"player_id":"p1","is_renew":false,"is_expired":true,"pass_id":"slot"}])");
    auto renew = std::make_shared<CheckPassHintCommand>(1950, held, true, "slot");
    renew->Execute();
    EXPECT_EQ(held->ExtraBuildSlot, 1) << "the pass still runs with its bonus at the renewal hint";
    // At 2000, the first second after the term, the expiry hint passes its check and the slot
    // falls from 1 to 0 at once, before any reply.
    std::make_shared<CheckPassHintCommand>(2000, held, false, "slot")->Execute();
    EXPECT_EQ(held->ExtraBuildSlot, 0) << "the expiry hint takes the extra build slot away";
    PassData& pass = *held->Passes->at("slot");
    // Set by hand, so that the reply's clearing of the flag can be seen.
    pass.IsWaitForReturn = true;
    // The reply carries only a status. The 1950 written to RenewPopTime is therefore the command's
    // own time, and since this is the renewal hint, ExpiredHint stays false.
    renew->ResponseProcess(std::string_view(R"(["check_pass_hint",{"status":0}])"));
    EXPECT_EQ(pass.RenewPopTime, 1950);
    EXPECT_FALSE(pass.ExpiredHint);
    EXPECT_FALSE(pass.IsWaitForReturn);
    pass.IsWaitForReturn = true;
    // A status other than 0 leaves the waiting flag set. The same command then gets status 0,
    // which clears the flag and records the expiry answer.
    slot->ResponseProcess(std::string_view(R"(["check_pass_hint",{"status":4}])"));
    EXPECT_TRUE(pass.IsWaitForReturn) << "a refused reminder stays out";
    slot->ResponseProcess(std::string_view(R"(["check_pass_hint",{"status":0}])"));
    EXPECT_TRUE(pass.ExpiredHint);
    EXPECT_FALSE(pass.IsWaitForReturn);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().kind, Kind::Response);
}

TEST_F(PassHintCommandTest, TheCatalogueRebuildsTheStashedPassCommandsAndRaisesThePassChange) {
    const CommandRow* row = CommandCatalogue::Find("check_pass_hint");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Stashed);
    // The parameters hold no player_id: the rebuilt command takes it from the player passed in,
    // and its request must again match the full text, with the time 9 kept.
    auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(
        user, "check_pass_hint",
        Json::parse(R"({"time": 9, "is_renew": true, "is_expired": false, "pass_id": "slot"})"));
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->RequestData().dump(),
              R"(["check_pass_hint",{"time":9,"player_id":"p1","is_renew":true,"is_expired":false,"pass_id":"slot"}])");
    // Parameters that lack a field or hold the wrong type give a null command: is_renew must be a
    // boolean, so 1 is refused, and pass_id must be present.
    for (const char* bad : {R"({"time": 9})", R"({"is_renew": 1, "pass_id": "slot"})", R"({"is_renew": true})"})
        EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "check_pass_hint", Json::parse(bad))) << bad;

    const CommandRow* collectRow = CommandCatalogue::Find("collect_pass_reward");
    ASSERT_NE(collectRow, nullptr);
    EXPECT_TRUE(collectRow->Stashed);
    auto collect = AbstractUserCommand::GetCommandFromStringFunc(user, "collect_pass_reward",
                                                                 Json::parse(R"({"time": 9, "pass_id": "slot"})"));
    ASSERT_TRUE(collect);
    EXPECT_EQ(collect->RequestData().dump(), R"(["collect_pass_reward",{"time":9,"player_id":"p1","pass_id":"slot"}])");
    // A pass_id given as a number is refused and not turned into text.
    for (const char* bad : {R"({"time": 9})", R"({"time": 9, "pass_id": 3})"})
        EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "collect_pass_reward", Json::parse(bad)))
            << bad;

    // The template arguments spell out the creator's parameter types, so the player goes in as a
    // pointer to Data and 100 as an int64_t.
    auto change = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("pass_change", 100, user);
    ASSERT_TRUE(change);
    const std::string before = user->ToString();
    change->Execute();
    // The change command only announces itself: the player's dump stays the same, one
    // LocalCheckSuccess is heard and no request goes out.
    EXPECT_EQ(user->ToString(), before);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].kind, Kind::LocalCheckSuccess);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(CommandCatalogue::Check(100, user).empty());
}

namespace {

using namespace pass_test;

// The tests put the dump of this list into yield_result, so the reply carries JSON as text inside
// JSON. Applied, it adds 10 to the free gems.
const Json kTenGems = Json::parse(R"([["u", ["p-gem", 10]]])");

class PassCommandsTest : public PassFixture {
protected:
    void SetUp() override {
        PassFixture::SetUp();
        Connect();
    }
    // The clock is set to the command's own time first, so both agree. The command comes back
    // unexecuted: a test either executes it and looks at the state before the reply, or hands it
    // to Run.
    std::shared_ptr<CollectPassRewardCommand> Collect(int64_t at) {
        SetNow(at);
        return std::make_shared<CollectPassRewardCommand>(at, user, "gold");
    }
};

}  // namespace

// Reward intervals count in days from the begin of the term, not from the last collection: the
// first runs from B to B + Day - 1, and a new reward is ready at B + Day even if the last one was
// taken three seconds earlier.
TEST_F(PassCommandsTest, TheDailyRewardIsCollectedOncePerIntervalAndTheReplySetsTheServersCollectTime) {
    Hold(Json{{"gold", {{"begin_time", B}, {"end_time", B + 5 * Day}}}}, B + Day - 1);
    ASSERT_TRUE(Pass("gold").CheckDailyReward(B + Day - 1)) << "nothing collected since the begin";
    // One reply is held back, so the player can be inspected between the local change and the
    // server's answer.
    server.AddFault({GameServer::FaultKind::Hold, 1, "collect_pass_reward"});
    // The collect time in the reply differs on purpose from the command's time and from the local
    // value, so the check after the release can tell which of them was kept.
    server.Reply("collect_pass_reward", Json{{"yield_result", kTenGems.dump()},
                                             {"changed_pass", {{"id", "gold"}, {"collect_time", B + Day - 3}}}});

    Collect(B + Day - 1)->Execute();
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() >= 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(LastRequest("collect_pass_reward")->parameters["pass_id"], "gold");
    // The local change sets the collect time to (B + Day - 1) + Day, while the gems wait for the
    // reply.
    EXPECT_EQ(Pass("gold").CollectTime, B + 2 * Day - 1) << "one interval past the command's time until the reply";
    EXPECT_EQ(user->ChannelGem->Free, 0);

    server.ReleaseHeld();
    UntilAnswered(1);
    EXPECT_EQ(Pass("gold").CollectTime, B + Day - 3) << "the server's collect time";
    EXPECT_EQ(user->ChannelGem->Free, 10) << "granted in the free channel";
    EXPECT_EQ(user->ChannelGem->Android, 0);
    const Success* reply = ResponseOf("collect_pass_reward");
    ASSERT_NE(reply, nullptr);
    ASSERT_TRUE(reply->info.As<Json>());
    EXPECT_EQ((*reply->info.As<Json>())["changed_pass"]["id"], "gold") << "the whole reply";

    EXPECT_FALSE(Pass("gold").CheckDailyReward(B + Day - 1));
    // Emptied so that FailureOf can only find the refusal of the second collection.
    failures.clear();
    Collect(B + Day - 1)->Execute();
    h.StepFrames(3);
    ASSERT_NE(FailureOf("collect_pass_reward"), nullptr);
    EXPECT_EQ(FailureOf("collect_pass_reward")->code, 100);
    EXPECT_EQ(RequestCount("collect_pass_reward"), 1u) << "a refused collection sends nothing";

    // The server's time B + Day - 3 lies in the interval that began at B, so the one beginning at
    // B + Day is open again.
    EXPECT_TRUE(Pass("gold").CheckDailyReward(B + Day)) << "the next interval's reward";
    Run(Collect(B + Day));
    EXPECT_EQ(RequestCount("collect_pass_reward"), 2u);
}

// In each reply yield_result is good and another part is not: a changed pass without its collect
// time, one that is text instead of an object, or a hero that can't be read. Gems still at 0 show
// that nothing is applied from a reply that is only partly readable.
TEST_F(PassCommandsTest, AnUnreadableRewardReplyChangesNothing) {
    for (const Json& reply : {Json{{"yield_result", kTenGems.dump()}, {"changed_pass", {{"id", "gold"}}}},
                              Json{{"yield_result", kTenGems.dump()}, {"changed_pass", "gold"}},
                              Json{{"yield_result", kTenGems.dump()}, {"heroes", {{"h1", "no_such_hero"}}}}}) {
        // A fresh player each round, so neither gems nor collect time carry over from the reply
        // before.
        Hold(Json{{"gold", {{"begin_time", B}, {"end_time", B + 5 * Day}}}}, B + 10);
        server.Reply("collect_pass_reward", reply);
        Run(Collect(B + 10));
        EXPECT_EQ(user->ChannelGem->Free, 0) << reply.dump();
        // The local collect time, one day past the command's time, stays in place and isn't rolled
        // back.
        EXPECT_EQ(Pass("gold").CollectTime, B + 10 + Day) << reply.dump();
    }
}

// With a window of three days, the term from B to B + 10 days opens for the hint at day 7.
// Extended by five days it ends at day 15, and day 13 is again inside the window, but the answer
// of day 7 still lies within the same term. The restart at day 16 runs to day 26, so its window
// opens at day 23, and the old answer now lies before the term's begin.
TEST_F(PassCommandsTest, ARenewalHintComesOncePerTermAndAgainAfterARestart) {
    Hold(Json{{"gold", {{"begin_time", B}, {"end_time", B + 10 * Day}}}}, B);
    user->ExtraBuildSlot = 1;
    // The clock and the argument of CheckPass get the same time, and the frames let a hint command
    // go out before requests are counted.
    auto tick = [this](int64_t at) {
        SetNow(at);
        user->CheckPass(at);
        h.StepFrames(3);
    };
    tick(B + 7 * Day);
    UntilAnswered(1);
    EXPECT_EQ(LastRequest("check_pass_hint")->parameters["is_renew"], true);
    EXPECT_EQ(Pass("gold").RenewPopTime, B + 7 * Day);
    EXPECT_EQ(user->ExtraBuildSlot, 1) << "the pass still runs with its bonus";

    SetNow(B + 8 * Day);
    Pass("gold").AddTime(static_cast<int32_t>(5 * Day));
    tick(B + 13 * Day);
    EXPECT_EQ(RequestCount("check_pass_hint"), 1u) << "an extension asks no second renewal hint in the term";

    tick(B + 15 * Day);
    UntilAnswered(2);
    EXPECT_EQ(LastRequest("check_pass_hint")->parameters["is_expired"], true);
    EXPECT_FALSE(Pass("gold").IsActive);

    // AddTime is given only a length, so the clock must be moved first: on day 16 the pass has
    // ended, and the added time starts a new term instead of extending the old one.
    SetNow(B + 16 * Day);
    Pass("gold").AddTime(static_cast<int32_t>(10 * Day));
    tick(B + 23 * Day);
    UntilAnswered(3);
    EXPECT_EQ(LastRequest("check_pass_hint")->parameters["is_renew"], true) << "a restart begins a new term";
}

TEST_F(PassCommandsTest, ATermNoLongerThanTheReminderWindowAsksNoRenewalHint) {
    Hold(Json{{"gold", {{"begin_time", B}, {"end_time", B + ReminderCd}}}}, B);
    // 72 hourly checks, the last one an hour before the end. The end itself is left out, because
    // there the expiry hint would send the same request name and spoil the count.
    for (int64_t at = B; at < B + ReminderCd; at += 3600) user->CheckPass(at);
    h.StepFrames(3);
    EXPECT_EQ(RequestCount("check_pass_hint"), 0u);
}
