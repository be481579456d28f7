// The summon command against the loopback game server: the request and its keys, the check and its order,
// the guide rule, the payment, the counters of the reply, the refused replies and the stash round trip.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/summon/SummonResultCodes.h"
#include "features/summon/tests/SummonFixture.h"
#include "gamedata/records/summon/GdsSummon.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/store/GdsManager.h"
#include "player/records/SummonRecords.h"
#include "testsupport/LogCapture.h"

namespace {

using namespace summon_test;
namespace Codes = SummonResultCodes;

// Takes pulls through their whole path: a player built from JSON members, the local check, the
// request, and the reply that pays the cost, moves the counters and adds the units. The player
// data stays untouched until a reply has been accepted, so most tests compare a snapshot taken
// before the pull with the state after it. Pools and costs come from the shared design tables. The
// guide-list flag and the over-time event are statics of the command, shared by all its instances,
// so a test that depends on them sets them before it executes a pull.
class UserSummonCommandTest : public SummonServerFixture {
protected:
    // Both numbers are indices: times picks the pull size, with 0 for the single pull, and index
    // picks one way of paying for it.
    static const Cost& Alternative(const char* pool, int32_t times, size_t index) {
        return *UserSummonCommand::Alternatives(*GdsManager::IdSummonDictionary->Item(pool), times)->at(index);
    }
    int32_t Items(const char* id) const { return user->GetItemCountByItemId(id); }
    // A player without a gem record counts as holding 0.
    int64_t Gems() const { return user->ChannelGem ? user->ChannelGem->Gem() : 0; }
    const SummonClass* PoolOf(const char* id) const {
        return user->SummonDictionary ? user->SummonDictionary->get(id) : nullptr;
    }
    // Keeps three states apart: no mark at all (nullopt), a mark stored as false, and a mark set.
    // The guide rule treats the first two alike, so the tests need to see which one is there.
    std::optional<bool> FirstMark(const char* id) const {
        const SummonClass* pool = PoolOf(id);
        const bool* mark = pool && pool->PoolFirstDictionary ? pool->PoolFirstDictionary->get("1") : nullptr;
        return mark ? std::optional<bool>(*mark) : std::nullopt;
    }
    // Gives the newest successful reply, or null when there is none or its info is of another
    // type.
    std::shared_ptr<SummonDataReturn> LastResult() const {
        auto replies = events.SuccessesOf(Kind::Response);
        return replies.empty() ? nullptr : replies.back()->info.As<SummonDataReturn>();
    }
};

}  // namespace

TEST_F(UserSummonCommandTest, APullSendsItsKeysInOrderChangesNothingUntilTheReplyAndPaysItsAlternativeOnce) {
    struct Case {
        const char* what;
        int64_t lastFree;
        int32_t costIndex;
        int32_t scrolls;  // after the reply
        int64_t gems;
        int64_t lastFreeAfter;
    };
    // Each case pays one alternative and leaves the others alone: 3 scrolls become 2, or 1000 gems
    // become 700, or the free timer restarts at kNow. The free case sits on the boundary, as
    // exactly kFreeSummonDur has gone by and that already counts as passed.
    for (const Case& c :
         {Case{"one scroll", kNow - 10, 1, 2, 1000, kNow - 10}, Case{"gems", kNow - 10, 2, 3, 700, kNow - 10},
          Case{"free with the timer passed", kNow - kFreeSummonDur, 0, 3, 1000, kNow}}) {
        SCOPED_TRACE(c.what);
        // The server counts requests over the whole test, so each case waits for one more than
        // were there when it began.
        const size_t sent = server.RequestCount();
        Player(R"("free_summon_time": )" + std::to_string(c.lastFree) +
               R"(, "items": {"scroll": {"id": "scroll", "num": 3}}, "channel_gem": {"free": 1000})");
        server.Reply("summon", Json{{"heroes", {{"n1", "h1"}}}});
        const Json before = Mirror(*user);
        auto command = std::make_shared<UserSummonCommand>(kNow, user, "p3", 0, c.costIndex);
        command->Execute();
        // Taken between sending and answering. A cost paid at this point would be lost to the
        // player if the reply were then refused.
        EXPECT_EQ(Mirror(*user), before) << "nothing changes when the pull is sent";
        UntilAnswered(sent + 1);

        // The list is held in a local so that the reference to its last request stays valid below.
        const std::vector<testsupport::GameServer::Request> requests = server.Requests();
        const auto& request = requests.back();
        EXPECT_EQ(request.name, "summon");
        // The order of the keys is part of the check, not just their presence.
        EXPECT_EQ(Keys(request.parameters), (Names{"time", "player_id", "summon_id", "times_index", "cost_index"}));
        EXPECT_EQ(request.parameters["time"], kNow);
        EXPECT_EQ(request.parameters["summon_id"], "p3");
        EXPECT_EQ(request.parameters["times_index"], 0);
        EXPECT_EQ(request.parameters["cost_index"], c.costIndex);
        EXPECT_EQ(Items("scroll"), c.scrolls);
        EXPECT_EQ(Gems(), c.gems);
        EXPECT_EQ(user->SummonLastFreeTime, c.lastFreeAfter);
        // 1 in every case, because each builds a new player with no pulls behind it.
        EXPECT_EQ(user->SummonTimes->at("p3"), 1);
        EXPECT_EQ(user->SummonAmBoxDictionary->at("box1").SummonAmBoxSummonTimes, 1) << "the pool's box fills";
        EXPECT_EQ(user->SummonAmBoxDictionary->at("box1").SummonAmBoxId, "box1");
        EXPECT_TRUE(user->GetHeroDataByGuid("n1"));
        EXPECT_EQ(user->AccumulateSummonHeroCount, 1);
    }
    EXPECT_TRUE(events.failures.empty());
}

TEST_F(UserSummonCommandTest, RefusedChecksGiveTheirCodesInOrderLeaveTheMirrorAndSendNothing) {
    std::vector<std::string> heard;
    // The handle keeps the listener subscribed; it is released further down to try the same
    // refusal with nobody listening.
    auto logger = UserSummonCommand::SummonOverTimeEvent.Subscribe([&](std::string text) { heard.push_back(text); });
    const std::string timer = R"("free_summon_time": )" + std::to_string(kNow - 10);
    struct Case {
        const char* what;
        std::string members;
        const char* pool;
        // An index into the pull sizes, not a number of pulls.
        int32_t times;
        int32_t costIndex;
        bool guideList;
        int32_t code;  // -1: the generic check of the free cost item
        const char* heard;
    };
    // Only the two PoolNotOpen cases raise the event, and its text ends with the guide-list flag.
    // The index cases cover both ends: "p3" has three ways to pay, 0 to 2, so 3 and -1 are both
    // refused, as are a pull size past the list and one this pool doesn't offer.
    const Case cases[] = {
        {"closed since the page opened", "", "old", 0, 0, false, Codes::PoolNotOpen,
         "summonId:old+Time:1800000000+False"},
        {"not in the guide list", "", "p3", 0, 0, true, Codes::PoolNotOpen, "summonId:p3+Time:1800000000+True"},
        {"cost index 3 of three", "", "p3", 0, 3, false, Codes::PoolOrCostUnknown, ""},
        {"cost index -1", "", "p3", 0, -1, false, Codes::PoolOrCostUnknown, ""},
        {"times index 3", "", "p3", 3, 0, false, Codes::PoolOrCostUnknown, ""},
        {"no thirty pulls", "", "p3", 2, 0, false, Codes::PoolOrCostUnknown, ""},
        {"free with the timer running", timer, "p3", 0, 0, false, -1, ""},
        {"no scroll", timer, "p3", 0, 1, false, 120, ""},
        {"250 gems of 300", timer + R"(, "channel_gem": {"free": 250})", "p3", 0, 2, false, 103, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        events.Clear();
        Player(c.members);
        // Set on every pass, because the static would otherwise carry the value of the case
        // before.
        UserSummonCommand::IsGuideSummonPoolList = c.guideList;
        // The running free timer is refused by the general cost check, so its code is asked from
        // that check with the same alternative instead of being written here as a number.
        const int32_t code = c.code >= 0 ? c.code
                                         : AbstractUserCommand::GetCostResponseEnum(user.get(), Alternative("p3", 0, 0),
                                                                                    GdsEnumTaskType::None, false, 0);
        // Guards the derived code: 0 would mean the cost check had let the free pull through, and
        // the case would no longer describe a refusal.
        EXPECT_NE(code, 0);
        const Json before = Mirror(*user);
        std::make_shared<UserSummonCommand>(kNow, user, c.pool, c.times, c.costIndex)->Execute();
        // Gives a wrongly sent request time to reach the server before the count after the loop.
        h.StepFrames(3);
        EXPECT_EQ(events.failures,
                  (std::vector<testsupport::CommandFailure>{{"summon", Kind::LocalCheckSuccess, code}}));
        EXPECT_TRUE(events.sent.empty());
        EXPECT_EQ(Mirror(*user), before);
        EXPECT_EQ(heard, *c.heard ? Names{c.heard} : Names{});
    }
    EXPECT_EQ(server.RequestCount(), 0u);

    // Without a listener the closed pool is refused all the same.
    logger.Reset();
    UserSummonCommand::IsGuideSummonPoolList = false;
    events.Clear();
    // Raising the event with no subscriber must neither fail nor change the outcome.
    std::make_shared<UserSummonCommand>(kNow, user, "old", 0, 0)->Execute();
    EXPECT_EQ(events.failures.at(0).code, Codes::PoolNotOpen);
}

TEST_F(UserSummonCommandTest, TheGuidePoolsFirstSinglePullIsFreeOnceAndOnlyForASinglePull) {
    Player(R"("items": {"scroll": {"id": "scroll", "num": 11}})");
    // Set once and used by all the pulls below.
    server.Reply("summon", Json{{"heroes", {{"n1", "h1"}}}});

    // Ten pulls before the mark pay their alternative and leave the mark as it was.
    Pull("guide", 1, 0);
    // 11 scrolls less the 10 of the ten-pull. The free first pull is still open afterwards, since
    // only a single pull uses it up.
    EXPECT_EQ(Items("scroll"), 1);
    EXPECT_FALSE(PoolOf("guide"));
    EXPECT_EQ(user->MonthHeroSummonTimes, 10) << "a month-hero pool counts its pulls";
    EXPECT_EQ(user->MonthHeroSummonTime, kNow);

    // The first single pull passes whatever the player holds and is charged nothing.
    Pull("guide", 0, 1);
    // Cost index 1 asks for gems and this player has none, so the pass can come only from the
    // guide rule. The rule therefore has to be applied before the cost check as well as at
    // payment.
    EXPECT_TRUE(events.failures.empty()) << "no gems held, yet the check passes";
    EXPECT_EQ(Items("scroll"), 1);
    EXPECT_EQ(FirstMark("guide"), true);
    EXPECT_EQ(user->MonthHeroSummonTimes, 10) << "the free first pull is not counted";

    // The next one pays and counts one pull towards the month hero.
    Pull("guide", 0, 0);
    // The mark is set now, so the last scroll is spent: 11 - 10 - 0 - 1 = 0.
    EXPECT_EQ(Items("scroll"), 0);
    EXPECT_EQ(user->MonthHeroSummonTimes, 11);
    // 10 + 1 + 1: the pool's own counter includes the free pull, while the month-hero counter
    // above stands at 11 without it.
    EXPECT_EQ(user->SummonTimes->at("guide"), 12);

    // A mark stored as false is set by the next free pull.
    Player(R"("summons": {"guide": {"pool_first": {"1": false}}})");
    // No scrolls or gems are held here either, so a false mark must open the free pull just as a
    // missing one does.
    Pull("guide", 0, 1);
    EXPECT_EQ(FirstMark("guide"), true);
    // The new player starts at 0 and the free pull adds nothing.
    EXPECT_EQ(user->MonthHeroSummonTimes, 0);
    EXPECT_TRUE(events.failures.empty());
}

TEST_F(UserSummonCommandTest, TheMonthHeroRaisesItsCounterPastTheLimitAndTheGuaranteeIsKeptOnlyWhileInForce) {
    Player(R"("month_hero_summon_times": 35, "month_hero_gained_times": 2, "summon_extra_loot": {"num": 4},
              "items": {"scroll": {"id": "scroll", "num": 10}})");
    // "month_hero_ids" names the unit's own id, "n1", not the design "mh"; without that entry the
    // hero would not count as a month hero gained.
    server.Reply("summon", Json{{"heroes", {{"n1", "mh"}}}, {"month_hero_ids", {"n1"}}, {"extra_loot_num", 6}});
    Pull("guide", 1, 0);
    // 35 + 10 = 45 comes first, then the month hero lifts the counter to 81, so the limit is 80.
    // The pulls have to be added before the lift, or the result would be 91.
    EXPECT_EQ(user->MonthHeroSummonTimes, 81) << "45 after the pulls, then the limit + 1";
    EXPECT_EQ(user->MonthHeroGainedTimes, 3);
    EXPECT_EQ(user->SummonExtraLoot->SummonNum, 6);
    auto result = LastResult();
    ASSERT_TRUE(result);
    // The result carries the value from before the reply as well, so it must be read before the
    // player's counter is overwritten with 6.
    EXPECT_EQ(result->OldExtraLootNum, 4);
    EXPECT_EQ(result->ExtraLootNum, 6);
    EXPECT_EQ(result->MonthHeroId, Names{"n1"});

    // Past the limit already: the counter stays where the pulls put it.
    Player(R"("month_hero_summon_times": 85, "items": {"scroll": {"id": "scroll", "num": 10}})");
    Pull("guide", 1, 0);
    // 85 + 10 = 95 is above 81 already. The lift only ever raises the counter; setting it to 81
    // outright would take pulls away.
    EXPECT_EQ(user->MonthHeroSummonTimes, 95);

    // "hero5" is stored for "p3", whose guarantee is in force, and not for "2", whose guarantee has ended.
    Player(R"("channel_gem": {"free": 1000}, "free_summon_time": )" + std::to_string(kNow - 10));
    server.Reply("summon", Json{{"heroes", {{"n2", "h1"}}}, {"pool_guarantee", {{"hero5", 12}, {"hero4", 3}}}});
    Pull("p3", 0, 2);
    ASSERT_TRUE(PoolOf("p3"));
    // The reply lists "hero4" too, but only the "hero5" entry is stored for this pool.
    EXPECT_EQ(*PoolOf("p3")->PoolGuaranteeDictionary, (Dict<int32_t>{{"hero5", 12}}));
    // The pool's record is created by this reply, and its dictionary of first marks exists but is
    // empty: storing a guarantee must not mark a first pull.
    EXPECT_TRUE(PoolOf("p3")->PoolFirstDictionary->empty());
    Pull("2", 0, 1);
    // The same reply leaves no record at all for "2", not even an empty one.
    EXPECT_FALSE(PoolOf("2"));
    EXPECT_TRUE(events.failures.empty());
}

TEST_F(UserSummonCommandTest, AReplyOfHeroesAndTroopsAddsBothGrantsTheRewardsAndPassesOverEmptyResults) {
    Player(R"("channel_gem": {"free": 300}, "free_summon_time": )" + std::to_string(kNow - 10));
    // The units are listed with "n2" before "n1", so reply order and sorted order differ. The
    // reward list mixes one real reward with an empty string and a null.
    server.Reply("summon", Json::parse(R"({"heroes": {"n2": "h2", "n1": "h1"}, "troops": {"u1": "t1"},
        "extra_loot_heroes_list": [{"x1": "h1"}],
        "yield_result_list": ["", "[[\"u\", [\"p-gem\", 5]]]", null]})"));
    Pull("p3", 0, 2);
    // 300 - 300 + 5 = 5. The player holds exactly the price, so the pull passes at the boundary
    // and the granted gems are all that is left.
    EXPECT_EQ(Gems(), 5) << "300 paid, 5 granted";
    for (const char* id : {"n1", "n2", "x1"}) EXPECT_TRUE(user->GetHeroDataByGuid(id)) << id;
    // "n1" and "n2" count; "x1" is added to the player as well but came as extra loot.
    EXPECT_EQ(user->AccumulateSummonHeroCount, 2) << "extra-loot heroes are not counted";
    ASSERT_TRUE(user->TroopDictionary && user->TroopDictionary->contains("u1"));
    auto result = LastResult();
    ASSERT_TRUE(result && result->HeroDic && result->TroopDic);
    EXPECT_EQ(*result->HeroDic, (Dict<std::string>{{"n2", "h2"}, {"n1", "h1"}})) << "in reply order";
    EXPECT_EQ(result->TroopDic->size(), 1u);
    EXPECT_FALSE(result->ItemDic) << "no items in the reply";
    // Empty results keep their places as null entries, so the list still matches the reply's list
    // index by index; a reader has to test an entry before using it.
    ASSERT_EQ(result->YieldResultList.size(), 3u);
    EXPECT_FALSE(result->YieldResultList[0]);
    EXPECT_TRUE(result->YieldResultList[1]);
    EXPECT_FALSE(result->YieldResultList[2]);
    ASSERT_EQ(result->ExtraLootHeroesList.size(), 1u);
}

TEST_F(UserSummonCommandTest, AReplyWithoutUnitsOrItemsOrThatDoesNotReadFailsWithCodeOneAndChangesNothing) {
    const std::string members = R"("channel_gem": {"free": 1000}, "month_hero_summon_times": 35,
        "summon_extra_loot": {"num": 4}, "free_summon_time": )" +
                                std::to_string(kNow - 10);
    // The last two replies have readable units or items and fail only on the reward list. The
    // whole reply must therefore be read before the first change is made, or the hero, the payment
    // and the counters would already be in the player data.
    for (const char* reply : {R"({})", R"({"heroes": null, "troops": null, "month_hero_ids": ["n1"]})",
                              R"({"heroes": 5})", R"({"heroes": {"n1": "h1"}, "yield_result_list": [7]})",
                              R"({"items": {"scroll": 1}, "yield_result_list": ["not a reward"]})"}) {
        SCOPED_TRACE(reply);
        testsupport::LogCapture log;
        events.Clear();
        // A new player for each reply, so the snapshot that follows doesn't depend on the case
        // before.
        Player(members);
        const Json before = Mirror(*user);
        server.Reply("summon", Json::parse(reply));
        Pull("p3", 0, 2);
        // A reply that can't be used fails as a Response with code 1, unlike a reply naming
        // unknown designs, which fails as Server with -1.
        EXPECT_EQ(events.failures, (std::vector<testsupport::CommandFailure>{{"summon", Kind::Response, 1}}));
        EXPECT_TRUE(events.SuccessesOf(Kind::Response).empty());
        EXPECT_EQ(Mirror(*user), before) << "no counter moved, nothing paid";
    }
}

// A reply naming a unit the tables lack is refused whole: no counter, no payment, no unit, one fail event and
// one error line naming the unknown designs.
TEST_F(UserSummonCommandTest, AReplyNamingAnUnknownDesignChangesNothingAndFailsOnceNamingTheIds) {
    struct Case {
        const char* reply;
        const char* ids;
    };
    // The second reply has known heroes everywhere but in the last extra-loot entry, so that list
    // is checked too. The third mixes known and unknown units: only the unknown are named, heroes
    // before troops.
    for (const Case& c :
         {Case{R"({"heroes": {"n1": "ghost"}})", "hero ghost"},
          Case{R"({"heroes": {"n1": "h1"}, "extra_loot_heroes_list": [{"x1": "h2"}, {"x2": "shade"}]})", "hero shade"},
          Case{R"({"heroes": {"n1": "wraith"}, "troops": {"u1": "t1", "u2": "t9"}})", "hero wraith, troop t9"}}) {
        SCOPED_TRACE(c.reply);
        testsupport::LogCapture log;
        events.Clear();
        Player(R"("items": {"scroll": {"id": "scroll", "num": 5}}, "free_summon_time": )" + std::to_string(kNow - 10));
        const Json before = Mirror(*user);
        server.Reply("summon", Json::parse(c.reply));
        Pull("p3", 0, 1);
        EXPECT_EQ(Items("scroll"), 5) << "nothing paid";
        // The dictionary may be missing altogether on a player with no pulls, hence the null test
        // first.
        EXPECT_FALSE(user->SummonTimes && user->SummonTimes->contains("p3")) << "no pull counted";
        EXPECT_FALSE(user->GetHeroDataByGuid("n1"));
        EXPECT_EQ(Mirror(*user), before);
        EXPECT_EQ(events.failures, (std::vector<testsupport::CommandFailure>{{"summon", Kind::Server, -1}}));
        EXPECT_TRUE(events.SuccessesOf(Kind::Response).empty());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        // The text is fixed at both ends, by "lack: " and by the semicolon, so a known design
        // added to the list would fail the match.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("lack: ") + c.ids + ";"));
    }
}

TEST_F(UserSummonCommandTest, AStashedPullIsRebuiltFromItsOwnRequest) {
    Player();
    auto command = std::make_shared<UserSummonCommand>(kNow, user, "p3", 1, 1);
    EXPECT_TRUE(command->NeedStash());
    // Rebuilds from the parameters alone; the comparison of the request data below shows that
    // pool, pull size and cost index all survive.
    auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, "summon", command->RequestData()[1]);
    ASSERT_TRUE(std::dynamic_pointer_cast<UserSummonCommand>(rebuilt));
    EXPECT_EQ(rebuilt->Time, kNow);
    EXPECT_EQ(rebuilt->RequestData(), command->RequestData());
    // In turn: a missing cost index, a pool id that is a number, a pull size that is a string, and
    // 4294967296, which is 2^32. Cut to 32 bits, that last one would become 0, a valid cost index,
    // so the range has to be checked before the value is narrowed.
    for (const char* bad : {R"({"time": 5, "summon_id": "p3", "times_index": 1})",
                            R"({"time": 5, "summon_id": 3, "times_index": 1, "cost_index": 0})",
                            R"({"time": 5, "summon_id": "p3", "times_index": "1", "cost_index": 0})",
                            R"({"time": 5, "summon_id": "p3", "times_index": 1, "cost_index": 4294967296})"})
        EXPECT_FALSE(CommandCatalogue::Build("summon", 5, user, Json::parse(bad))) << bad;
    EXPECT_TRUE(CommandCatalogue::Check(kNow, user).empty());
    const CommandRow* row = CommandCatalogue::Find("summon");
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->Stashed);
    EXPECT_FALSE(row->Automatic || row->Pushable);
}

TEST_F(UserSummonCommandTest, TheSoftReloadResetsTheStaticsUnderTheirNames) {
    UserSummonCommand::IsGuideSummonPoolList = true;
    // The handle is held to the end of the test, so the event can be empty afterwards only because
    // the reset cleared it.
    auto kept = UserSummonCommand::SummonOverTimeEvent.Subscribe([](std::string) {});
    // The reset is looked up by a string, so renaming the class without its registered name would
    // be caught here.
    auto reset = StaticResetRegistry::Find("UserSummonCommand");
    ASSERT_TRUE(reset);
    reset();
    EXPECT_FALSE(UserSummonCommand::IsGuideSummonPoolList);
    EXPECT_TRUE(UserSummonCommand::SummonOverTimeEvent.Empty());
    // Only the registration is checked for this one; its reset is not run.
    EXPECT_TRUE(StaticResetRegistry::Find("SummonShowModelView"));
}
