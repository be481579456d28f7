// The battle pass commands against the loopback game server: the request of each with its keys in order, its
// catalogue row, its local change and what its reply changes in the season record; the claim's new units; the
// task-progress push; the level purchase's gem spend and its refusal when the gems fall short.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "features/welfare/battlepass/BattlePassRefreshNewDayCommand.h"
#include "features/welfare/battlepass/BattlePassSeasonCommands.h"
#include "features/welfare/battlepass/CreateBattlePassCommand.h"
#include "features/welfare/battlepass/tests/BattlePassFixture.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "player/HeroData.h"

namespace {

using namespace battle_pass_test;
using namespace std::chrono_literals;

// A season with level 2 of 5, 30 points, the free reward of level 1 claimable, one season task done.
constexpr const char* SeasonMembers = R"("channel_gem": {"free": 5, "google": 20}, "battle_pass": {"s1": {
    "id": "s1", "battle_pass_status": 0, "battle_pass_point": 30, "battle_pass_total_point": 230,
    "battle_pass_level": 2, "battle_pass_free_reward_status": {"0": 2, "1": 1, "2": 0},
    "battle_pass_payed_reward_status": {"0": 1, "1": 1, "2": 0}, "battle_pass_task_status": {"0": {"0": 2}},
    "task_progress": {"0": {"m1": 3}}, "start_time": 500, "end_time": 3000, "view_end_time": 5000,
    "daily_task_status": {"d1": 1}, "daily_task_progress": {"d1": 0}, "next_refresh_time": 2000}})";

// The record a refresh reply carries: level 3 with 10 points.
Json RefreshedRecord() {
    // Serves both as the reply and as the expected result. Its level, points, status and maps
    // differ from those in SeasonMembers, so a field left over from the old record would show up
    // in the comparison.
    return Json::parse(R"({"id": "s1", "battle_pass_status": 1, "battle_pass_point": 10,
        "battle_pass_total_point": 310, "battle_pass_level": 3, "battle_pass_free_reward_status": {"0": 2},
        "battle_pass_payed_reward_status": {"0": 1}, "battle_pass_task_status": {}, "task_progress": {},
        "start_time": 500, "end_time": 3000, "view_end_time": 5000, "daily_task_status": {},
        "daily_task_progress": {}, "next_refresh_time": 2000})");
}

// Adds a small hero catalogue to the server fixture, because one claim reply below grants units.
class BattlePassCommandsTest : public BattlePassServerFixture {
protected:
    void SetUp() override {
        BattlePassServerFixture::SetUp();
        data.AddHeroBasics();
        // The base ids must match those in the "heroes" map of the collect-all reply.
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("hero_a", 3, "1"));
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("hero_b", 4, "1"));
        data.Load();
    }
};

}  // namespace

// Table test: each case builds a command, checks the season right after the local change, then the
// exact request text, and finally the season after the reply.
TEST_F(BattlePassCommandsTest, EachCommandSendsItsKeysInOrderAndItsReplySetsTheSeason) {
    using Check = std::function<void(const BattlePassData&)>;
    struct Case {
        std::string name;
        // A factory and not a ready command, since the loop loads a fresh player for each case and
        // the command must be built with that one.
        std::function<std::shared_ptr<AbstractCommand>()> make;
        const char* request;  // the parameters after "time" and "player_id"
        Json reply;
        // Called between Execute and the wait for the answer, the only moment when the local
        // change can be seen apart from the reply.
        Check local;  // the record after the local change
        Check replied;
    };
    // Shared by both mission claims. The level and points come under "current_" names here, unlike
    // in a full record, and there are no reward maps.
    const Json taskReply = Json::parse(R"({"current_battle_pass_level": 4, "current_battle_pass_point": 5,
        "battle_pass_task_status": {"0": {"0": 3}}, "task_progress": {"0": {"m1": 4}},
        "daily_task_progress": {"d1": 2}, "daily_task_status": {"d1": 2}, "gained_battle_pass_point": 75})");
    // The starting values of SeasonMembers: level and points must hold still until the server
    // answers.
    auto unchanged = [](const BattlePassData& d) {
        EXPECT_EQ(d.BattlePassLevel, 2);
        EXPECT_EQ(d.BattlePassPoint, 30);
    };
    auto refreshed = [](const BattlePassData& d) {
        EXPECT_EQ(Json(d), RefreshedRecord()) << "the reply's record replaces the season's, in field order";
    };
    const std::vector<Case> cases = {
        {"refresh_battle_pass",
         [&] { return std::make_shared<RefreshBattlePassCommand>(Now, user, "s1"); },
         R"("battle_pass_id":"s1")",
         {{"battle_pass", RefreshedRecord()}},
         unchanged,
         refreshed},
        {"refresh_battle_pass_task",
         [&] { return std::make_shared<RefreshBattlePassTaskCommand>(Now, user, "s1"); },
         R"("battle_pass_id":"s1")",
         {{"battle_pass", RefreshedRecord()}},
         unchanged,
         refreshed},
        {"buy_battle_pass_level", [&] { return std::make_shared<BuyBattlePassLevelCommand>(Now, user, "s1", 7); },
         R"("battle_pass_id":"s1")", Json::parse(R"({"current_battle_pass_level": 3, "current_battle_pass_point": 0,
             "free_reward_status": {"0": 2, "1": 1, "2": 1}, "payed_reward_status": {"2": 1}})"),
         [&](const BattlePassData& d) {
             unchanged(d);
             // The price of 7 comes out of the 20 sent as "google", which is read here as Android:
             // 20 - 7 = 13. The 5 free gems are not needed.
             EXPECT_EQ(user->ChannelGem->Android, 13) << "the paid gems go first";
             EXPECT_EQ(user->ChannelGem->Free, 5);
         },
         [](const BattlePassData& d) {
             EXPECT_EQ(d.BattlePassLevel, 3);
             EXPECT_EQ(d.BattlePassPoint, 0);
             EXPECT_EQ(Json(*d.BattlePassFreeTaskStatus).dump(), R"({"0":2,"1":1,"2":1})");
             // The season held "0", "1" and "2" on the paid track; the reply names only "2", so
             // the other two are gone and not merged.
             EXPECT_EQ(Json(*d.BattlePassHighTaskStatus).dump(), R"({"2":1})") << "replaced whole";
             // The reply says nothing of missions, so their map keeps its old content.
             EXPECT_EQ(Json(*d.BattlePassTaskStatus).dump(), R"({"0":{"0":2}})");
         }},
        {"claim_battle_pass_reward",
         [&] {
             return std::make_shared<ClaimBattlePassRewardCommand>(Now, user, ClaimBattlePassRewardEnum::Charge, "1",
                                                                   "s1", false);
         },
         R"("type":1,"reward_index":"1","battle_pass_id":"s1","quick_collect":false)",
         Json::parse(R"({"yield_result": [["u", ["p-gem", 4]]], "free_reward_status": {"1": 1},
             "payed_reward_status": {"0": 1, "1": 2}})"),
         unchanged,
         [&](const BattlePassData& d) {
             // The free map is replaced as well, even though the claim was made on the paid track:
             // "0" and "2" disappear with it.
             EXPECT_EQ(Json(*d.BattlePassFreeTaskStatus).dump(), R"({"1":1})");
             EXPECT_EQ(Json(*d.BattlePassHighTaskStatus).dump(), R"({"0":1,"1":2})");
             // The 4 gems come from the reply's "yield_result"; the local change had granted
             // nothing.
             EXPECT_EQ(user->ChannelGem->Free, 5 + 4) << "granted on the free channel";
             EXPECT_EQ(d.BattlePassLevel, 2) << "the points and level are the server's, never added locally";
         }},
        {"claim_battle_pass_task_reward",
         [&] { return std::make_shared<ClaimBattlePassTaskRewardCommand>(Now, user, "s1", 0, 0, "d1", 0); },
         R"("battle_pass_id":"s1","task_index":0,"task_collection_index":0,"task_type":0,"task_id":"d1")", taskReply,
         unchanged,
         [](const BattlePassData& d) {
             // Taken straight from "current_battle_pass_level"; no level is worked out from the 75
             // points gained.
             EXPECT_EQ(d.BattlePassLevel, 4);
             EXPECT_EQ(d.BattlePassPoint, 5);
             EXPECT_EQ(Json(*d.BattlePassTaskStatus).dump(), R"({"0":{"0":3}})");
             EXPECT_EQ(Json(*d.BattlePassTaskProcess).dump(), R"({"0":{"m1":4}})");
             EXPECT_EQ(Json(*d.DailyBattlePassTaskProcess).dump(), R"({"d1":2})");
             EXPECT_EQ(Json(*d.DailyBattlePassTaskStatus).dump(), R"({"d1":2})");
             // The reply has no reward maps, so the free track stays as SeasonMembers set it.
             EXPECT_EQ(Json(*d.BattlePassFreeTaskStatus).dump(), R"({"0":2,"1":1,"2":0})");
         }},
        {"claim_battle_pass_task_reward",
         [&] { return std::make_shared<ClaimBattlePassTaskRewardCommand>(Now, user, "s1", 2, 1, "", 1); },
         R"("battle_pass_id":"s1","task_index":2,"task_collection_index":1,"task_type":1,"task_id":"")", taskReply,
         unchanged, [](const BattlePassData& d) { EXPECT_EQ(d.BattlePassLevel, 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloads the player so that the gems, level and maps changed by one case do not reach the
        // next.
        Player(SeasonMembers);
        server.Reply(c.name, c.reply);
        // Two cases share a command name, so an earlier success must not be taken for this one's.
        successes.clear();
        // The server's request list grows over the whole loop, so the wait below counts from its
        // present size.
        const size_t before = server.Requests().size();
        auto command = c.make();
        // The rule check passes and the command is neither held back nor sent on its own; the
        // catalogue row has to agree with what the object says.
        EXPECT_EQ(command->GetResultCode(), 0);
        EXPECT_FALSE(command->NeedStash());
        EXPECT_FALSE(command->Auto());
        const CommandRow* row = CommandCatalogue::Find(c.name);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->Stashed || row->Automatic || row->Pushable);
        command->Execute();
        // Has to run before UntilAnswered, which lets the reply in and overwrites what the local
        // change left.
        c.local(Season());
        UntilAnswered(before + 1);
        // Compares the whole text, so a missing, extra or reordered key fails the case. The time
        // 1000 is the fixture's Now.
        EXPECT_EQ(Received().back(), c.name + R"( {"time":1000,"player_id":"p1",)" + c.request + "}");
        c.replied(Season());
        ASSERT_NE(SuccessOf(c.name, Kind::Response), nullptr);
        // Failures are not cleared in the loop, so a refusal in any case fails this check from
        // then on.
        EXPECT_TRUE(failures.empty());
    }
    // The task claim's event carries the points gained; the creation and the new day keep their own rows.
    ASSERT_NE(SuccessOf("claim_battle_pass_task_reward", Kind::Response)->info.As<int32_t>(), nullptr);
    // Successes were cleared for each case, so this is the event of the last one, the chain
    // mission claim; 75 is the reply's "gained_battle_pass_point".
    EXPECT_EQ(*SuccessOf("claim_battle_pass_task_reward", Kind::Response)->info.As<int32_t>(), 75);
    EXPECT_TRUE(CommandCatalogue::Find("create_battle_pass")->Stashed);
    EXPECT_FALSE(CommandCatalogue::Find("refresh_bp_task_new_day")->Stashed);
}

// The units come in the reply's "heroes" map, apart from "yield_result", which lists only gems.
// The test checks that the two are joined for display without adding any unit twice.
TEST_F(BattlePassCommandsTest, ACollectAllClaimSendsFreeLevelZeroAndTheNewHeroesAreAddedOnceAndShown) {
    Player(SeasonMembers);
    server.Reply("claim_battle_pass_reward",
                 Json::parse(R"({"yield_result": [["u", ["p-gem", 4]]], "heroes": {"h1": "hero_a", "h2": "hero_b"},
                     "free_reward_status": {"0": 2, "1": 2, "2": 0}, "payed_reward_status": {"0": 2, "1": 2}})"));
    // Counted beforehand, so the test does not depend on how many units the fixture's player
    // starts with.
    const size_t heroes = user->GetAllHeroes().size();
    Run(std::make_shared<ClaimBattlePassRewardCommand>(Now, user, ClaimBattlePassRewardEnum::Free, "0", "s1", true));
    // Collecting everything uses the same request as a single claim: type 0 and index "0" are
    // still sent, and "quick_collect" makes the difference.
    EXPECT_EQ(Received().back(),
              R"(claim_battle_pass_reward {"time":1000,"player_id":"p1","type":0,"reward_index":"0",)"
              R"("battle_pass_id":"s1","quick_collect":true})");
    EXPECT_EQ(user->GetAllHeroes().size(), heroes + 2) << "each hero once, not again when the result is granted";
    ASSERT_TRUE(user->HeroDictionary->contains("h1") && user->HeroDictionary->contains("h2"));
    const Success* done = SuccessOf("claim_battle_pass_reward", Kind::Response);
    ASSERT_NE(done, nullptr);
    // The success event carries the granted result, which is what the pop-up would list.
    auto result = done->info.As<YieldResult>();
    ASSERT_NE(result, nullptr);
    std::vector<std::string> shown;
    // The result also holds the gem item; the cast skips it and leaves the units in order.
    for (const auto& item : result->Items)
        if (auto hero = std::dynamic_pointer_cast<YieldItemHero>(item)) shown.push_back(hero->BaseId.value_or(""));
    EXPECT_EQ(shown, (std::vector<std::string>{"hero_a", "hero_b"})) << "both heroes appear in the reward pop-up";
    EXPECT_EQ(user->ChannelGem->Free, 9);

    // A reply without units adds none.
    server.Reply("claim_battle_pass_reward", Json::parse(R"({"yield_result": [["u", ["p-gem", 1]]],
        "free_reward_status": {}, "payed_reward_status": {}})"));
    // Same command with the "heroes" key absent from the reply: the unit count stays put and the
    // result holds the gem item alone.
    Run(std::make_shared<ClaimBattlePassRewardCommand>(Now, user, ClaimBattlePassRewardEnum::Free, "2", "s1", false));
    EXPECT_EQ(user->GetAllHeroes().size(), heroes + 2);
    EXPECT_EQ(SuccessOf("claim_battle_pass_reward", Kind::Response)->info.As<YieldResult>()->Items.size(), 1u);
    // 9 from the first claim plus 1.
    EXPECT_EQ(user->ChannelGem->Free, 10);
}

TEST_F(BattlePassCommandsTest, AProgressPushReplacesTheTaskMapsOfItsSeasonOnly) {
    // The last "}}" closes season s1 and the "battle_pass" object. It is replaced by the end of
    // s1, a second season and the closing braces again, which gives the player two seasons without
    // repeating the first.
    Player(std::string(SeasonMembers)
               .replace(std::string(SeasonMembers).rfind("}}"), 2,
                        R"(}, "s2": {"id": "s2", "task_progress": {"0": {"m9": 1}}}})"));
    // Pushes are listened for before one is sent, so that the success event awaited below can be
    // caught.
    ListenToPushes();
    // A copy as JSON, because Season() gives a reference whose content the push is about to
    // change.
    const Json before = Json(Season());
    // The push calls its status maps "task_reward_status" and "daily_task_reward_status", while
    // the record writes them as "battle_pass_task_status" and "daily_task_status".
    server.Push("push_battle_pass_task_progress",
                Json::parse(R"({"battle_pass_id": "s1", "task_progress": {"0": {"m1": 5}, "1": {"m2": 1}},
                    "task_reward_status": {"0": {"0": 3}, "1": {"0": 1}}, "daily_task_progress": {"d1": 1},
                    "daily_task_reward_status": {"d1": 2}})"));
    // A push has no reply of its own, so its success is awaited as LocalCheckSuccess and not as
    // Response. The wait gives up after ten seconds.
    ASSERT_TRUE(h.RunUntilExternal(
        [&] { return SuccessOf("push_battle_pass_task_progress", Kind::LocalCheckSuccess) != nullptr; }, 10s));
    const BattlePassData& d = Season();
    // Chain "1" was not in the season before; the pushed map is taken as it stands, new keys
    // included.
    EXPECT_EQ(Json(*d.BattlePassTaskProcess).dump(), R"({"0":{"m1":5},"1":{"m2":1}})");
    EXPECT_EQ(Json(*d.BattlePassTaskStatus).dump(), R"({"0":{"0":3},"1":{"0":1}})");
    EXPECT_EQ(Json(*d.DailyBattlePassTaskProcess).dump(), R"({"d1":1})");
    EXPECT_EQ(Json(*d.DailyBattlePassTaskStatus).dump(), R"({"d1":2})");
    // Drops the four maps a push may change from both copies, then compares all that remains, so a
    // change to any other field is caught.
    Json rest = Json(d), kept = before;
    for (const char* key : {"battle_pass_task_status", "task_progress", "daily_task_status", "daily_task_progress"}) {
        rest.erase(key);
        kept.erase(key);
    }
    EXPECT_EQ(rest, kept) << "level, points and reward maps stay";
    // The push also carried chain "0", so the untouched m9 shows that the season id decides which
    // record is written.
    EXPECT_EQ(Json(*Season("s2").BattlePassTaskProcess).dump(), R"({"0":{"m9":1}})");
    EXPECT_TRUE(server.Requests().empty()) << "a push sends nothing";

    // Built at the player's clock; a push for a season not held changes nothing.
    const CommandRow* row = CommandCatalogue::Find("push_battle_pass_task_progress");
    ASSERT_NE(row, nullptr);
    // Clock goes with the time check below: such a command runs at the player's own time, not at
    // the one in the message.
    EXPECT_TRUE(row->Pushable && row->Automatic && row->Clock);
    EXPECT_FALSE(row->Stashed);
    const Json mirror = *user;
    auto built = AbstractUserCommand::GetCommandFromStringFunc(
        user, "push_battle_pass_task_progress", Json{{"time", 7}, {"battle_pass_id", "s9"}, {"task_progress", {}}});
    ASSERT_TRUE(std::dynamic_pointer_cast<PushBattlePassTaskProgressCommand>(built));
    // The message said 7, which is ignored in favour of the player's UpdateTime.
    EXPECT_EQ(built->Time, user->UpdateTime);
    built->Execute();
    // Compares the entire player, so even an empty entry created for "s9" would fail.
    EXPECT_EQ(Json(*user), mirror);
}

// Tests both sides of the limit. SeasonMembers gives 5 free and 20 paid gems, so a price of 25
// just passes and 26 is refused with code 103.
TEST_F(BattlePassCommandsTest, ALevelPurchaseBeyondTheGemsHeldIsRefusedWithoutSpendingOrSending) {
    struct Case {
        int32_t price;
        int32_t code;
    };
    for (const Case& c : {Case{25, 0}, Case{26, 103}}) {
        SCOPED_TRACE(c.price);
        Player(SeasonMembers);  // 25 gems
        failures.clear();
        const Json mirror = *user;
        const size_t before = server.Requests().size();
        auto command = std::make_shared<BuyBattlePassLevelCommand>(Now, user, "s1", c.price);
        EXPECT_EQ(command->GetResultCode(), c.code);
        // GetResultCode may be asked at any time, so it must not spend gems or touch the season.
        EXPECT_EQ(Json(*user), mirror) << "the check changes nothing";
        // The affordable price is only checked here; its spending and request are covered by the
        // table test above.
        if (c.code == 0) continue;
        command->Execute();
        // A few frames give a request sent by mistake the chance to appear before the counts are
        // compared.
        h.StepFrames(3);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].code, 103);
        // The refusal is raised at the local stage, before any exchange with the server.
        EXPECT_EQ(failures[0].kind, Kind::LocalCheckSuccess);
        EXPECT_EQ(Json(*user), mirror) << "nothing is spent";
        EXPECT_EQ(server.Requests().size(), before) << "nothing is sent";
    }
}

TEST_F(BattlePassCommandsTest, TheCreationAddsAnEmptyEntryAtOnceAndItsReplyFillsIt) {
    Player(R"("battle_pass": {})");
    server.Reply("create_battle_pass", {{"battle_pass", RefreshedRecord()}});
    // Executed directly and not through Run, so that the entry can be seen before the reply
    // arrives.
    std::make_shared<CreateBattlePassCommand>(Now, user, "s1")->Execute();
    EXPECT_TRUE(user->BattlePassDataDic->contains("s1")) << "an empty entry at once";
    UntilAnswered(1);
    EXPECT_EQ(Received(), (std::vector<std::string>{R"(create_battle_pass {"time":1000,"player_id":"p1",)"
                                                    R"("battle_pass_id":"s1"})"}));
    // Nothing of the blank entry is left: the season equals the replied record in full.
    EXPECT_EQ(Json(Season()), RefreshedRecord());
}
