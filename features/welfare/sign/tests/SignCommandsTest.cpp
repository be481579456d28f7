// The sign-in commands against the loopback game server: the request of each with its keys in order, its
// catalogue row, the creation's local change, where each reply's record is stored and what its success event
// carries; the claim's new units and its null unit maps; refused and broken replies.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/tasks/tests/TaskFixture.h"
#include "features/welfare/battlepass/BattlePassCommands.h"
#include "features/welfare/sign/CreateDailyBonusCommand.h"
#include "features/welfare/sign/SignCommands.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "player/HeroData.h"
#include "testsupport/SignAnswers.h"

namespace {

using task_test::Json;
using task_test::Kind;

// Sign-in "s1" unopened with day 0 due; "s2" open with day 0 collected.
constexpr const char* SignMembers = R"("channel_gem": {"free": 5, "google": 20}, "daily_bonus": {
    "s1": {"daily_bonus_id": "s1", "daily_bonus_reward_status": {"0": 1, "1": 0}, "daily_bonus_status": 0},
    "s2": {"daily_bonus_id": "s2", "daily_bonus_reward_status": {"0": 2}, "daily_bonus_status": 1}})";

// The record a reply carries for id: day 0 collected, day 1 due, open until 9000.
Json Record(const std::string& id) {
    // Tests compare this object whole with a stored record turned back to Json, so a field added
    // to SignData's Json form must be added here too. Its values differ from the "s1" and "s2" set
    // up above, so a stored reply can be told from an untouched record.
    return Json{{"daily_bonus_id", id},         {"SignInTimes", 3},
                {"last_pop_up_time", 0},        {"daily_bonus_reward_status", {{"0", 2}, {"1", 1}}},
                {"create_time", 100},           {"last_reward_claim_time", {{"0", 900}}},
                {"daily_bonus_status", 1},      {"next_reward_available_time", 2000},
                {"daily_bonus_end_time", 9000}, {"daily_bonus_start_time", 100}};
}

class SignCommandsTest : public task_test::TaskServerFixture {
protected:
    // The design rows are loaded before the player is set. "hero_a" is the design the claim's new
    // unit "h1" refers to, so without that row the hero could not be built. "no_such_hero" in the
    // broken replies relies on having no row here.
    void SetUp() override {
        TaskServerFixture::SetUp();
        RegisterBattlePassCommands();
        RegisterSignCommands();
        data.AddHeroBasics();
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("hero_a", 3, "1"));
        data.Load();
        Player(SignMembers);
    }
    // Returns null when the player has no record under id. The tests look the record up again
    // after each step instead of holding the pointer, because a reply may replace what is stored.
    const SignData* Sign(const std::string& id) const {
        auto it = user->SignDictionary->find(id);
        return it == user->SignDictionary->end() ? nullptr : &it->second;
    }
    // Joins the newest request's name and its parameters as text, so a comparison covers the order
    // of the keys as well as their values. At least one request must have been sent, since back()
    // needs a non-empty list.
    std::string Last() const {
        const auto requests = server.Requests();
        return requests.back().name + " " + requests.back().parameters.dump();
    }
};

}  // namespace

// Runs each command through the same steps: catalogue flags, the local state straight after
// Execute, the request text, then the reply's effect. A new command of this kind needs only a new
// row in the table.
TEST_F(SignCommandsTest, EachCommandSendsItsKeysInOrderAndStoresTheRepliedRecord) {
    struct Case {
        std::string name;
        std::function<std::shared_ptr<AbstractCommand>()> make;
        const char* request;  // after "time" and "player_id"
        Json reply;
        SignStatus localStatus;  // of "s1" once sent, before the reply
        std::function<void(const task_test::Success&)> replied;
    };
    // Shared by the two commands whose reply carries a record. The ASSERT leaves only this lambda,
    // so the loop below still goes on to its remaining checks and cases.
    auto storesOwn = [&](const task_test::Success& s) {
        EXPECT_EQ(Json(*Sign("s1")), Record("s1")) << "the reply's record replaces the mirror whole";
        ASSERT_NE(s.info.As<SignData>(), nullptr);
        EXPECT_EQ(Json(*s.info.As<SignData>()), Record("s1"));
    };
    // The makers capture by reference and read user only when called, so each command is built on
    // the player as set for its own case.
    const std::vector<Case> cases = {
        {"create_daily_bonus",
         [&] { return std::make_shared<CreateDailyBonusCommand>(1000, user, "s1"); },
         R"("daily_bonus_id":"s1")",
         {{"daily_bonus", Record("s1")}},
         SignStatus::CanCollect,
         storesOwn},
        {"refresh_daily_bonus",
         [&] { return std::make_shared<RefreshDailyBonusCommand>(1000, user, "s1"); },
         R"("daily_bonus_id":"s1")",
         {{"daily_bonus", Record("s1")}},
         SignStatus::UnOpen,
         storesOwn},
        {"daily_bonus_pop_up",
         [&] { return std::make_shared<DailyBonusPopUpCommand>(1000, user, "s1"); },
         R"("daily_bonus_id":"s1")",
         {{"should_pop_up", 2}},
         SignStatus::UnOpen,
         [&](const task_test::Success& s) {
             ASSERT_NE(s.info.As<int32_t>(), nullptr);
             EXPECT_EQ(*s.info.As<int32_t>(), 2);
             EXPECT_EQ(Sign("s1")->DailyBonusStatus, SignStatus::UnOpen) << "the query changes no record";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts "s1" back to unopened for every case. The create and refresh replies leave it with
        // status 1, which would break the UnOpen expected by the case that follows.
        Player(SignMembers);
        server.Reply(c.name, c.reply);
        // Emptied so that SuccessOf below can find only this case's event.
        successes.clear();
        auto command = c.make();
        EXPECT_EQ(command->GetResultCode(), 0);
        EXPECT_FALSE(command->NeedStash());
        const CommandRow* row = CommandCatalogue::Find(c.name);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->Stashed || row->Automatic || row->Pushable);
        const size_t before = server.Requests().size();
        command->Execute();
        // Checked before waiting for the answer, so it sees only what the command did locally:
        // creation has already moved "s1" from 0 to CanCollect, while the other two leave it at
        // UnOpen.
        EXPECT_EQ(Sign("s1")->DailyBonusStatus, c.localStatus);
        UntilAnswered(before + 1);
        // For the first case the expected text is create_daily_bonus
        // {"time":1000,"player_id":"p1","daily_bonus_id":"s1"}.
        EXPECT_EQ(Last(), c.name + R"( {"time":1000,"player_id":"p1",)" + c.request + "}");
        const task_test::Success* done = SuccessOf(c.name, Kind::Response);
        ASSERT_NE(done, nullptr);
        c.replied(*done);
        EXPECT_TRUE(failures.empty());
    }
}

// Asks for "s3", which the player lacks, and answers with a record for "s9". The two ids differ on
// purpose, to show that the local change uses the requested id and the reply's storage uses the id
// inside the record.
TEST_F(SignCommandsTest, CreatingAMissingSignInAddsItOpenAndTheReplyStoresUnderItsOwnId) {
    server.Reply("create_daily_bonus", Json{{"daily_bonus", Record("s9")}});
    const size_t before = server.Requests().size();
    std::make_shared<CreateDailyBonusCommand>(1000, user, "s3")->Execute();
    ASSERT_NE(Sign("s3"), nullptr);
    EXPECT_EQ(Sign("s3")->DailyBonusStatus, SignStatus::CanCollect) << "marked open before the reply";
    UntilAnswered(before + 1);
    ASSERT_NE(Sign("s9"), nullptr);
    EXPECT_EQ(Json(*Sign("s9")), Record("s9"));
}

TEST_F(SignCommandsTest, AClaimStoresUnderTheClaimedIdAddsItsUnitsOnceAndGrantsOnTheFreeChannel) {
    Json reply = Json::parse(R"({"yield_result": [["u", ["p-gem", 4]]], "heroes": {"h1": "hero_a"},
        "troops": {}, "equipments": {}})");
    // The record names "other" while the claim is for "s1". Unlike creation, a claim files the
    // reply under the id it was sent with, so no "other" entry may appear.
    reply["daily_bonus"] = Record("other");
    server.Reply("claim_daily_bonus_reward", reply);
    const size_t heroes = user->GetAllHeroes().size();
    Run(std::make_shared<ClaimDailyBonusRewardCommand>(1000, user, "s1", 1));
    EXPECT_EQ(Last(), R"(claim_daily_bonus_reward {"time":1000,"player_id":"p1","daily_bonus_id":"s1","day_index":1})");
    ASSERT_NE(Sign("s1"), nullptr);
    EXPECT_EQ(Json(*Sign("s1")), Record("other")) << "the claimed id keeps the replied record";
    EXPECT_EQ(Sign("other"), nullptr);
    EXPECT_EQ(user->GetAllHeroes().size(), heroes + 1);
    EXPECT_TRUE(user->HeroDictionary->contains("h1"));
    // The reply's 4 gems go to the free channel, 5 + 4 = 9, and the 20 given as "google" stay as
    // they were.
    EXPECT_EQ(user->ChannelGem->Free, 9);
    EXPECT_EQ(user->ChannelGem->Android, 20);
    const task_test::Success* done = SuccessOf("claim_daily_bonus_reward", Kind::Response);
    ASSERT_NE(done, nullptr);
    auto result = done->info.As<YieldResult>();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->Items.size(), 2u) << "the gems and the new hero, shown in the pop-up";
    // The reward items come first and the new units after them, so index 1 is the hero made from
    // "h1".
    EXPECT_NE(std::dynamic_pointer_cast<YieldItemHero>(result->Items[1]), nullptr);

    // Null unit maps add nothing: only the reward items are granted.
    reply = Json::parse(R"({"yield_result": [["u", ["p-gem", 3]]], "heroes": null, "troops": null,
        "equipments": null})");
    reply["daily_bonus"] = Record("s1");
    server.Reply("claim_daily_bonus_reward", reply);
    // Without this the first claim's event would still be in the list, and the item count below
    // could be read from its two items instead of the second claim's one.
    successes.clear();
    Run(std::make_shared<ClaimDailyBonusRewardCommand>(1000, user, "s1", 0));
    // Still one more than at the start, not two, as the second reply brings no unit. The gems go
    // on from the first claim: 9 + 3 = 12.
    EXPECT_EQ(user->GetAllHeroes().size(), heroes + 1);
    EXPECT_EQ(user->ChannelGem->Free, 12);
    ASSERT_NE(SuccessOf("claim_daily_bonus_reward", Kind::Response), nullptr);
    EXPECT_EQ(SuccessOf("claim_daily_bonus_reward", Kind::Response)->info.As<YieldResult>()->Items.size(), 1u);
    EXPECT_TRUE(failures.empty());
}

TEST_F(SignCommandsTest, RefusedAndBrokenRepliesLeaveTheRecordsAsTheyWere) {
    // One snapshot serves every case and the player is not reset in between, so a change let
    // through by one case also fails those after it.
    const Json before = Json(*user->SignDictionary);
    struct Case {
        std::string name;
        std::function<std::shared_ptr<AbstractCommand>()> make;
        Json reply;
    };
    // In order: a refusal by status, a reply without its record, a record of the wrong type, a
    // claim without a record, a claim whose hero has no design, and a number sent as text. The
    // hero case has a valid record and valid gems, so it shows that one bad part keeps the whole
    // reply from being applied.
    const std::vector<Case> cases = {
        {"refresh_daily_bonus", [&] { return std::make_shared<RefreshDailyBonusCommand>(1000, user, "s2"); },
         Json{{"status", 7}}},
        {"refresh_daily_bonus", [&] { return std::make_shared<RefreshDailyBonusCommand>(1000, user, "s2"); },
         Json::object()},
        {"refresh_daily_bonus", [&] { return std::make_shared<RefreshDailyBonusCommand>(1000, user, "s2"); },
         Json{{"daily_bonus", "not a record"}}},
        {"claim_daily_bonus_reward",
         [&] { return std::make_shared<ClaimDailyBonusRewardCommand>(1000, user, "s2", 0); },
         Json{{"yield_result", Json::array()}}},
        {"claim_daily_bonus_reward",
         [&] { return std::make_shared<ClaimDailyBonusRewardCommand>(1000, user, "s2", 0); },
         Json{{"daily_bonus", Record("s2")},
              {"yield_result", Json::parse(R"([["u", ["p-gem", 4]]])")},
              {"heroes", {{"h9", "no_such_hero"}}}}},
        {"daily_bonus_pop_up", [&] { return std::make_shared<DailyBonusPopUpCommand>(1000, user, "s2"); },
         Json{{"should_pop_up", "yes"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.reply.dump());
        server.Reply(c.name, c.reply);
        failures.clear();
        successes.clear();
        Run(c.make());
        // Each bad reply must be reported exactly once and must raise no response success. The
        // failure list is cleared per case, so the count does not build up.
        EXPECT_EQ(failures.size(), 1u);
        EXPECT_EQ(SuccessOf(c.name, Kind::Response), nullptr);
        EXPECT_EQ(Json(*user->SignDictionary), before);
        // In the case with 4 gems in its reply, a partial grant would show here as 9.
        EXPECT_EQ(user->ChannelGem->Free, 5) << "nothing granted";
    }
}

TEST_F(SignCommandsTest, TheDevelopmentServerOpensASignInWithDayZeroDueAndKeepsItsClaims) {
    // From here the replies come from the development server's own answers instead of ones
    // scripted in the test.
    testsupport::SignAnswers::Serve(server);
    Run(std::make_shared<CreateDailyBonusCommand>(1000, user, "s9"));
    ASSERT_NE(Sign("s9"), nullptr);
    EXPECT_EQ(Sign("s9")->DailyBonusStatus, SignStatus::CanCollect);
    // The creation time is the time the command was sent with.
    EXPECT_EQ(Sign("s9")->CreateTime, 1000);
    EXPECT_EQ(Sign("s9")->DailyBonusRewardStatus->at("0"), SignRewardStatus::CanCollect);
    EXPECT_EQ(Sign("s9")->DailyBonusRewardStatus->at("1"), SignRewardStatus::UnCollect);
    Run(std::make_shared<ClaimDailyBonusRewardCommand>(1000, user, "s9", 0));
    // The player starts with 5 free gems, so the day 0 claim brought 20.
    EXPECT_EQ(user->ChannelGem->Free, 25);
    // The refresh replaces the local record with the server's, so the collected status checked
    // next shows that the server itself remembers the claim.
    Run(std::make_shared<RefreshDailyBonusCommand>(1000, user, "s9"));
    EXPECT_EQ(Sign("s9")->DailyBonusRewardStatus->at("0"), SignRewardStatus::HaveCollected) << "the claim is kept";
    EXPECT_TRUE(failures.empty());
}
