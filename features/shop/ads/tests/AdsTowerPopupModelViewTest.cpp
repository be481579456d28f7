// The ad tower pop-up's values from the record and the settings, its requests, its refreshes on the chest reply
// and the refill, and a countdown that ends once for one end time.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/shop/ShopCommands.h"
#include "features/shop/ads/AdsTowerPopupModelView.h"
#include "foundation/StaticResetRegistry.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;

// Drives the model view with no window and no network. SetUp loads one settings row and one player
// record, sets server time to 1000 and swaps the request method for one that stores each command's
// data and reply callback. A test changes the record, calls the model and then reads its values,
// the change count or the stored requests, answering a request by calling its callback.
class AdsTowerPopupModelViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.Add("AdViewSetting", Json{{"id", "a0"}, {"ad_type", 0}, {"times", 5}, {"intervals", 300},
                                       {"box_times", 3}, {"cycle_type", 0}});
        data.Load();
        RegisterShopCommands();
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100,
            "ad_views": {"0": {"remain_times": 2, "current_box_times": 3, "last_watch_time": 900,
                               "next_refresh_time": 5000, "show_flag": false}}})");
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = 1000;
        AbstractUserCommand::ServerIp = "127.0.0.1";
        // Nothing answers by itself here. Both lists grow in the same call, so replies[i] belongs
        // to requests[i].
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>& command,
                                                AbstractCommand::ResponseCallback reply) {
            requests.push_back(command->RequestData());
            replies.push_back(std::move(reply));
        };
        // Subscribed before Activate, so setup itself may count; tests set changes to 0 just
        // before the step they measure.
        model.DataChangeEvent.Add([this] { ++changes; });
        model.Activate();
    }
    // The request method captures this fixture and the model listens to static state, so both are
    // let go here, the model first, while the user data is still in place.
    void TearDown() override {
        model.Deactivate();
        UserDataUpdateManager::UserDataInstance = nullptr;
        StaticResetRegistry::ResetAll();
        StaticResetRegistry::Clear();
        AbstractUserCommand::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }
    // Dereferences the entry for kind "0", so it must not be called once that entry is erased.
    AdView& Record() { return *user->AdViewDic->get("0"); }

    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    AdsTowerPopupModelView model;
    int changes = 0;
    std::vector<Json> requests;
    std::vector<AbstractCommand::ResponseCallback> replies;
};

}  // namespace

TEST_F(AdsTowerPopupModelViewTest, TheCountdownRunsToTheNextViewOrToTheRefill) {
    struct Case {
        const char* name;
        int32_t remain;
        int64_t lastWatch;
        bool canWatch;
        int64_t countdown;
    };
    // The clock stands at 1000. With no views left the wait is 5000 - 1000 = 4000; otherwise it is
    // last watch + 300 - 1000, so 900 gives 200, 700 gives exactly 0 and already allows the watch,
    // and 0 gives -700, held at 0.
    for (const Case& c : {Case{"no views left: to the refill", 0, 900, false, 4000},
                          Case{"within the interval", 2, 900, false, 200},
                          Case{"the interval is over", 2, 700, true, 0},
                          Case{"long over, never below 0", 2, 0, true, 0}}) {
        Record().AdRemainTimes = c.remain;
        Record().LastWatchTime = c.lastWatch;
        model.UpdateInternalData();
        EXPECT_EQ(model.CanWatchAd, c.canWatch) << c.name;
        EXPECT_EQ(model.CountdownTime, c.countdown) << c.name;
    }
    EXPECT_EQ(model.WatchAdTimePurDay, 5);
    EXPECT_EQ(model.MaxBoxCount, 3);
    EXPECT_EQ(model.CurrentBoxCount, 3);
    EXPECT_EQ(model.AdResetTime, 5000);

    // Without a record the values stay as they were.
    user->AdViewDic->erase("0");
    // 77 is none of the results above, so finding it again shows that the update wrote nothing.
    model.CountdownTime = 77;
    model.UpdateInternalData();
    EXPECT_EQ(model.CountdownTime, 77);
}

TEST_F(AdsTowerPopupModelViewTest, AnEndedCountdownRefreshesOnceUntilItsEndTimeMoves) {
    Record().AdRemainTimes = 0;
    Record().AdResetTime = 800;  // already past, as before the refill runs
    model.UpdateInternalData();
    changes = 0;
    model.CountdownEnded();
    model.CountdownEnded();
    EXPECT_EQ(changes, 1);
    // Recomputing from an unchanged record gives the end time 800 again, which has already been
    // dealt with.
    model.UpdateInternalData();
    changes = 0;
    model.CountdownEnded();
    EXPECT_EQ(changes, 0) << "the same past end time does not restart the refresh";
    // The end moves to 87200, a new value, so the next end counts again.
    Record().AdResetTime = 800 + 86400;
    model.UpdateInternalData();
    changes = 0;
    model.CountdownEnded();
    EXPECT_EQ(changes, 1);
    // A countdown that ends a second before the player's clock reaches its end (views left, the interval of 300
    // over at 1001) is not done with: its next end refreshes again, and then the watch is allowed.
    Record().AdRemainTimes = 2;
    Record().LastWatchTime = 701;
    model.UpdateInternalData();
    changes = 0;
    model.CountdownEnded();
    // The first end came at 1000 for an end time of 1001; the end time stays the same here and
    // only the clock moves.
    UserDataUpdateManager::Time = 1001;
    model.CountdownEnded();
    EXPECT_EQ(changes, 2);
    model.UpdateInternalData();
    EXPECT_TRUE(model.CanWatchAd);
    model.CountdownEnded();
    EXPECT_EQ(changes, 2) << "an end the clock has reached refreshes once";
}

TEST_F(AdsTowerPopupModelViewTest, TheRemindMeChangesAtOnceAndTheChestClaimCarriesItsReward) {
    model.UpdateInternalData();
    changes = 0;
    model.RemindMeStateChange(!model.AdShowFlag);
    EXPECT_TRUE(Record().AdShowFlag) << "stored before the reply";
    EXPECT_GE(changes, 1);
    model.UpdateInternalData();
    EXPECT_TRUE(model.AdShowFlag);

    std::vector<std::shared_ptr<Yield>> rewards;
    model.BoxRewardEvent.Add([&](std::shared_ptr<Yield> reward) { rewards.push_back(reward); });
    model.ClaimRewardBox();
    // The flag change is request 0 and is never answered, so the claim and its reply both have
    // index 1.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1][0], "claim_ad_box");
    EXPECT_EQ(requests[1][1]["ad_type"], "0");
    changes = 0;
    // yield_result is JSON text inside a JSON string, hence the escaped quotes; its single entry
    // becomes the one item checked below.
    replies[1](R"(["claim_ad_box",{"status":0,"num":0,"yield_result":"[[\"u\", [\"p-gem\", 4]]]"}])");
    ASSERT_EQ(rewards.size(), 1u);
    ASSERT_TRUE(rewards[0]);
    EXPECT_EQ(rewards[0]->Items.size(), 1u);
    EXPECT_GE(changes, 1);
    model.UpdateInternalData();
    EXPECT_EQ(model.CurrentBoxCount, 0);
}
