/*
 * Follows sets of gem deals through their timeline and checks what the player sees and may buy at
 * each point. The fixture loads two sets with the same two deals, one cycling and one running
 * once, for a player registered at time 0. UpdateAllGemDealSet moves each set to the state that
 * belongs to the given time; purchases, pushes and red points then act on the deal running at that
 * moment. The mall list is tested with further sets that are sold out, grouped, retired or broken.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "player/UserData.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;
using Status = GemDealSetStatus;

std::vector<std::string> Ids(const std::vector<GemDealSet>& sets) {
    std::vector<std::string> ids;
    for (const GemDealSet& set : sets) ids.push_back(set.GemDealSetId);
    return ids;
}

class GemDealSetsTest : public ::testing::Test {
protected:
    // Deals d1 and d2 of 100 s each with a gap of 50 s, from the registration at 0.
    void SetUp() override {
        // The numbers are duration, stock and display order, and a lower order is shown first.
        data.Add("GemDeal", PlayerDesignData::GemDealRow("d1", 100, 2, 5));
        data.Add("GemDeal", PlayerDesignData::GemDealRow("d2", 100, 1, 1));
        data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("cycling", {"d1", "d2"}, 50, true));
        data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("once", {"d1", "d2"}, 50, false));
        data.Load();
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 0, "register_time": 0})");
    }

    // Returns the live entry and throws for an unknown id, so a set has to be created by an update
    // before it is read.
    const GemDealSet& Set(const std::string& id) const { return user->GemDealSets->at(id); }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

}  // namespace

TEST_F(GemDealSetsTest, SetsRunTheirDealsWithGapsAndACyclingSetStartsAgain) {
    // One second before the end of "d1", which runs from 0 to 100, so one second remains.
    user->UpdateAllGemDealSet(99);
    for (const char* id : {"cycling", "once"}) {
        const GemDealSet& set = Set(id);
        EXPECT_EQ(set.GemDealSetStatus, Status::InGemDeal) << id;
        EXPECT_EQ(set.GemDealId, "d1") << id;
        EXPECT_EQ(set.GetGemDealRemain(99), 1) << id;
        EXPECT_EQ(set.RemainPurchaseTimes, 2) << id;
        EXPECT_TRUE(user->GetGemDealPushState(id)) << id;
        EXPECT_TRUE(user->GetGemDealRedPoint(id)) << id;
    }
    // A purchase and the seen marks survive further updates inside the deal.
    user->GemDealBuySuccess("cycling", "d1");
    // Names a deal that is not running, so it must not use up stock: one of the two purchases of
    // "d1" is still left below.
    user->GemDealBuySuccess("cycling", "d2");
    user->PushGemDeal(Dict<std::string>{{"cycling", "d1"}, {"once", "d2"}});
    user->GemDealRedPoint(Dict<std::string>{{"cycling", "d1"}});
    user->UpdateAllGemDealSet(99);
    EXPECT_EQ(user->GetGemDealSetCanBuy("cycling", "d1"), 1);
    EXPECT_EQ(user->GetGemDealSetCanBuy("cycling", "d2"), 0) << "not the running deal";
    EXPECT_FALSE(user->GetGemDealPushState("cycling"));
    EXPECT_TRUE(user->GetGemDealPushState("once")) << "the hold named another deal";
    EXPECT_FALSE(user->GetGemDealRedPoint("cycling"));

    struct Step {
        int64_t time;
        Status cycling;
        Status once;
        const char* deal;
    };
    // A full run lasts 100 + 50 + 100 + 50 = 300 s. "d2" runs from 150 to 250, and the gap after
    // it is the cycle interval for both sets, although "once" ends at 300. The second run has "d2"
    // from 450 to 550, so the jump from 300 to 500 passes over a whole deal and a gap.
    for (const Step& s :
         {Step{100, Status::InGemDealInterval, Status::InGemDealInterval, ""},
          Step{150, Status::InGemDeal, Status::InGemDeal, "d2"},
          Step{250, Status::InCycleInterval, Status::InCycleInterval, ""},
          Step{300, Status::InGemDeal, Status::Expire, "d1"}, Step{500, Status::InGemDeal, Status::Expire, "d2"}}) {
        user->UpdateAllGemDealSet(s.time);
        EXPECT_EQ(Set("cycling").GemDealSetStatus, s.cycling) << s.time;
        EXPECT_EQ(Set("once").GemDealSetStatus, s.once) << s.time;
        EXPECT_EQ(Set("cycling").GemDealId, s.deal) << s.time;
        EXPECT_EQ(Set("once").GemDealId, s.once == Status::InGemDeal ? s.deal : "") << s.time;
        // The purchase left over from "d1" lapses with the deal.
        if (s.time == 100) {
            EXPECT_EQ(Set("cycling").RemainPurchaseTimes, 0);
            EXPECT_FALSE(user->GetGemDealPushState("cycling"));
            EXPECT_FALSE(user->GetGemDealRedPoint("cycling")) << "nothing to mark between deals";
        }
        // The same deal id comes round again, so the purchase and the seen marks of the first run
        // must not carry over.
        if (s.time == 300) {
            EXPECT_EQ(Set("cycling").StartTime, 300) << "the next run";
            EXPECT_EQ(Set("cycling").RemainPurchaseTimes, 2) << "fresh stock";
            EXPECT_TRUE(user->GetGemDealPushState("cycling"));
            EXPECT_TRUE(user->GetGemDealRedPoint("cycling"));
        }
    }
    // Going back to a time inside the first deal shows that the end is remembered and not worked
    // out afresh.
    user->UpdateAllGemDealSet(0);
    EXPECT_EQ(Set("once").GemDealSetStatus, Status::Expire) << "an ended set never runs again";
}

TEST_F(GemDealSetsTest, TheMallShowsRunningSetsOfThePlayersGroupsInDealOrder) {
    data.Add("GemDeal", PlayerDesignData::GemDealRow("first", 1000, 1, 3));
    data.Add("GemDeal", PlayerDesignData::GemDealRow("after", 1000, 1, 2));
    data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("100", {"first"}, 0, false));
    data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("600", {"after"}, 0, false));
    Json grouped = PlayerDesignData::GemDealSetRow("grouped", {"after"}, 0, false);
    grouped["ab_group"] = "g2";
    data.Add("GemDealSet", grouped);
    data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("broken", {"no-such-deal", "d1"}, 0, true));
    // Loads again so that the added rows take effect; the user from SetUp stays and gets the new
    // sets at the next update.
    data.Load();
    // Two sets the player already holds but that cannot run: "retired" has no design row, and
    // "broken" has one whose first deal does not exist.
    user->GemDealSets->emplace("retired", GemDealSet("retired", "d1", 0, true));
    user->GemDealSets->emplace("broken", GemDealSet("broken", "d1", 0, false));
    testsupport::LogCapture log;

    // "100" has order 3 and comes before the two sets running "d1" with order 5.
    EXPECT_EQ(Ids(user->GetGemDealSetShow(10)), (std::vector<std::string>{"100", "cycling", "once"}))
        << "600 waits while 100 sells; grouped is not for this player; sorted by the running deal's order";
    EXPECT_EQ(Set("retired").GemDealSetStatus, Status::UnKnow);
    EXPECT_EQ(Set("broken").GemDealSetStatus, Status::UnKnow) << "a set naming a missing deal cannot run";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"broken\""));
    EXPECT_EQ(Set("broken").GetGemDealRemain(10), 0);
    EXPECT_EQ(Set("grouped").GemDealSetStatus, Status::InGemDeal) << "updated though not shown";
    // Buys the whole stock of 1, so "100" leaves the list and "600", with order 2, takes its place
    // at the front.
    user->GemDealBuySuccess("100", "first");
    EXPECT_EQ(Ids(user->GetGemDealSetShow(10)), (std::vector<std::string>{"600", "cycling", "once"}));
    // Joining the group makes "grouped" visible. At 150 both original sets have moved on to "d2"
    // and come first with order 1, followed by the two sets of order 2.
    user->PlayerGroup->insert_or_assign("g2", "1");
    EXPECT_EQ(Ids(user->GetGemDealSetShow(150)), (std::vector<std::string>{"cycling", "once", "600", "grouped"}))
        << "d2 (order 1) runs now";
}
