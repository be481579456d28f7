// The development server's pull answers against the summon command over the loopback game server: the timed
// free pull and a pull paid with scrolls give a featured hero drawn with the player's seed, kept with the stored
// player; a pull paid with gems, a free pull before its wait has passed and one with too few stored scrolls are
// refused and change nothing stored.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/summon/tests/SummonFixture.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/SummonAnswers.h"

namespace {

using namespace summon_test;

class SummonAnswersTest : public SummonServerFixture {
protected:
    void SetUp() override {
        SummonServerFixture::SetUp();
        testsupport::SummonAnswers::Serve(server, store, kNow);
        store->Save("p1", Stock(0, 3));
    }
    // "p3" features h1 then h2.
    void AddRows() override {
        Json p3 = PoolRow("p3", Costs(kThreeAlternatives));
        p3["pool_display"] = Json::array({Json{{"base_id", "h1"}, {"type", 1}}, Json{{"base_id", "h2"}, {"type", 1}},
                                          Json{{"base_id", "t1"}, {"type", 2}}});
        design.data.Add("Summon", p3);
    }
    // A single pull of p3 with the alternative, the player's last free pull at lastFree in the mirror.
    void SinglePull(int32_t costIndex, int64_t lastFree) {
        events.Clear();
        Player(R"("free_summon_time": )" + std::to_string(lastFree) +
               R"(, "items": {"scroll": {"id": "scroll", "num": 3}}, "channel_gem": {"free": 1000})");
        Pull("p3", 0, costIndex);
    }
    // The stored player: its last free pull and the scrolls it holds.
    static Json Stock(int64_t lastFree, int32_t scrolls) {
        return Json{{"id", "p1"},
                    {"heroes", Json::object()},
                    {"free_summon_time", lastFree},
                    {"items", {{"scroll", {{"id", "scroll"}, {"num", scrolls}}}}}};
    }
    Json Stored() const { return store->Load("p1").value_or(Json()); }

    std::shared_ptr<testsupport::PlayerStore> store = std::make_shared<testsupport::PlayerStore>();
};

TEST_F(SummonAnswersTest, TheFreePullDrawsAFeaturedHeroWithThePlayersSeedAndIsKept) {
    const Json start = Stored();
    SinglePull(0, 0);
    EXPECT_TRUE(events.failures.empty());
    Json stored = Stored();
    const std::string first = stored["heroes"]["h1"]["base_id"];
    EXPECT_TRUE(first == "h1" || first == "h2") << "a featured hero, never the featured troop: " << first;
    const auto hero = user->GetHeroDataByGuid("h1");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->BaseId, first);
    EXPECT_EQ(stored["summon_times"]["p3"], 1);
    EXPECT_EQ(stored["free_summon_time"], kNow);
    EXPECT_EQ(stored["next_summon_seed"], testsupport::SummonAnswers::FirstSeed + 1);

    // The next free pull, once its wait has passed, draws with the next seed under the next free id.
    stored["free_summon_time"] = kNow - kFreeSummonDur;
    store->Save("p1", stored);
    SinglePull(0, 0);
    EXPECT_TRUE(events.failures.empty());
    const std::string second = Stored()["heroes"]["h2"]["base_id"];
    EXPECT_TRUE(second == "h1" || second == "h2") << second;
    EXPECT_EQ(Stored()["summon_times"]["p3"], 2);
    EXPECT_EQ(Stored()["next_summon_seed"], testsupport::SummonAnswers::FirstSeed + 2);

    // The same player and seed draw the same hero again.
    store->Save("p1", start);
    SinglePull(0, 0);
    EXPECT_EQ(Stored()["heroes"]["h1"]["base_id"], first);
}

TEST_F(SummonAnswersTest, AScrollPullTakesTheStoredScrolls) {
    store->Save("p1", Stock(kNow, 3));
    SinglePull(1, kNow);
    EXPECT_TRUE(events.failures.empty());
    EXPECT_TRUE(user->GetHeroDataByGuid("h1"));
    EXPECT_EQ(Stored()["items"]["scroll"]["num"], 2);
    EXPECT_EQ(Stored()["free_summon_time"], kNow) << "the free pull is not taken";
}

TEST_F(SummonAnswersTest, GemsAnEarlyFreePullAndTooFewScrollsAreRefusedAndChangeNothingStored) {
    struct Case {
        const char* what;
        int32_t costIndex;
        Json stored;
        int32_t status;
    };
    for (const Case& c :
         {Case{"gems", 2, Stock(0, 3), testsupport::SummonAnswers::PoolRefusedStatus},
          Case{"free before the wait", 0, Stock(kNow - 10, 3), testsupport::SummonAnswers::CostRefusedStatus},
          Case{"too few scrolls", 1, Stock(0, 0), testsupport::SummonAnswers::CostRefusedStatus}}) {
        SCOPED_TRACE(c.what);
        store->Save("p1", c.stored);
        SinglePull(c.costIndex, 0);
        EXPECT_EQ(events.failures, (std::vector<testsupport::CommandFailure>{{"summon", Kind::Server, c.status}}));
        EXPECT_EQ(Stored(), c.stored);
    }
}

}  // namespace
