// The advertisement manager driven through the scripted native plug-in on the manual clock: the Korean-region
// stop, the start's waits for the plug-in, loads and their retry in game time, the token request before every
// show, the plug-in's events, the logs, and the world-energy rule.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/analytics/tests/DataLogFixture.h"
#include "features/shop/ShopCommands.h"
#include "features/shop/ads/AdsManager.h"
#include "features/shop/ads/plugin/AdPlugin.h"
#include "features/shop/ads/plugin/AdPluginStandInClasses.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/StaticResetRegistry.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "platform/engine/Application.h"
#include "platform/native/AdPluginStandIn.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Native = platform::AdPluginStandIn;
using Texts = std::vector<std::string>;

// Runs the manager against the scripted plug-in, with the sending of commands replaced. A request
// and its reply callback share an index in the two vectors, so a test decides when each request is
// answered, and in which order.
class AdsManagerTest : public DataLogFixture {
protected:
    void SetUp() override {
        DataLogFixture::SetUp();
        // The world-energy rule reads this row: 60 seconds between views, and the button only
        // below an energy of 10.
        data.Add("AdViewSetting", Json{{"id", "w"}, {"ad_type", 1}, {"times", 3}, {"intervals", 60},
                                       {"world_energy_trigger", 10}});
        data.Load();
        RegisterShopCommands();
        Native::Reset();
        Halvorn::Ads::Android::InstallAdPluginStandIn();
        user = UserData::GetUserDataFromJson(R"({"id": "k1-42", "update_time": 100, "world_energy": 5,
            "ad_views": {"0": {"remain_times": 2}, "1": {"remain_times": 1, "last_watch_time": 0}}})");
        UserDataUpdateManager::UserDataInstance = user;
        // Differs from the player's update time of 100, so the requests, which carry 1000, show
        // that the manager stamps commands with this clock.
        UserDataUpdateManager::Time = 1000;
        AbstractUserCommand::ServerIp = "127.0.0.1";
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>& command,
                                                AbstractCommand::ResponseCallback reply) {
            requests.push_back(command->RequestData());
            replies.push_back(std::move(reply));
        };
    }
    void TearDown() override {
        // The manager is switched off while the statics, the plug-in and the registry it works
        // with are still in place; they are cleared after it.
        if (manager) manager->GetNode()->SetActive(false);
        AdsManager::ResetStaticFields();
        Halvorn::Ads::HVAdPlugin::Reset();
        Halvorn::Ads::AdClassRegistry::Clear();
        Native::Reset();
        StaticResetRegistry::Clear();
        AbstractUserCommand::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        TutorialManager::IsGuiding = false;
        UserDataUpdateManager::UserDataInstance = nullptr;
        DataLogFixture::TearDown();
    }

    // If the plug-in already reports itself initialised, this single step is enough to bring the
    // first load under way, which StartLoaded relies on.
    void Start() {
        manager = scene->CreateRoot("AdsManager")->AddComponent<AdsManager>();
        h.Step();
    }
    // Initialised, started and loaded with a description.
    void StartLoaded(std::optional<Native::Description> description = Native::Description{"netA", "s9", "0.35"}) {
        // Has to come before Start: otherwise the manager would still be waiting and there would
        // be no load to answer. Passing nullopt gives an advertisement loaded without a
        // description.
        Native::ReportInitialized();
        Start();
        ASSERT_TRUE(Native::AnswerLoad(description));
        ASSERT_TRUE(AdsManager::IsAdReady);
    }
    // The advertisement log kinds recorded since the last call.
    Texts TakeAdLogs() {
        // Reads from the index kept in seen and then moves it to the end, so an entry is returned
        // once. A text holds log kind, view kind, slot id and views left, as in "ad_play_start 0
        // s9 2"; an empty slot id leaves two spaces, as in "ad_load_begin -1  0".
        Texts kinds;
        auto items = DataLogManagerTestAccess::CurrentBlockItems();
        for (size_t i = seen; i < items.size(); ++i)
            if (items[i].at("tp") == "22")
                kinds.push_back(items[i].at("c").at("ad_log_type").get<std::string>() + " " +
                                items[i].at("c").at("ad_type").dump() + " " +
                                items[i].at("c").at("ad_slot_id").get<std::string>() + " " +
                                items[i].at("c").at("ad_remind_times").get<std::string>());
        seen = items.size();
        return kinds;
    }
    // at() throws when no such request was sent, so a wrong index fails the test instead of
    // reading past the end.
    void Reply(size_t index, const std::string& text) { replies.at(index)(text); }

    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    AdsManager* manager = nullptr;
    std::vector<Json> requests;
    std::vector<AbstractCommand::ResponseCallback> replies;
    size_t seen = 0;
};

}  // namespace

TEST_F(AdsManagerTest, AKoreanRegionPackageNeverTouchesThePlugInOrTheCommands) {
    h.Engine().GetApplication().SetPackageId("com.halvorn.zoqkrgp");
    // The plug-in is reported ready on purpose, so only the region stop can explain that nothing
    // is loaded.
    Native::ReportInitialized();
    // Counted before the start, so an equal count afterwards proves that the manager did not
    // subscribe to the command events.
    const size_t listeners = AbstractCommand::ExecuteSuccessEvent.Count();
    Start();
    h.StepSeconds(10);
    EXPECT_FALSE(Halvorn::Ads::HVAdPlugin::IsInitialized()) << "the plug-in was never built";
    EXPECT_TRUE(Native::LoadedPolicies.empty());
    EXPECT_TRUE(Native::PlayerIds.empty());
    EXPECT_EQ(AbstractCommand::ExecuteSuccessEvent.Count(), listeners);
    EXPECT_FALSE(AdsManager::IsAdReady);
}

TEST_F(AdsManagerTest, TheStartWaitsForThePlugInAndAFailedLoadIsRetriedTenGameSecondsLater) {
    Start();
    h.StepSeconds(7);
    EXPECT_TRUE(Native::PlayerIds.empty());
    EXPECT_TRUE(Native::LoadedPolicies.empty()) << "not initialised: still waiting";
    Native::ReportInitialized();
    h.StepSeconds(1.1);
    // If the conversion gave 0, the comparison below would match 0 with 0 and prove little about
    // the id passed on.
    ASSERT_NE(Foundation::Utility::ConvertUserIdToInt("k1-42"), 0);
    EXPECT_EQ(Native::PlayerIds, (Texts{std::to_string(Foundation::Utility::ConvertUserIdToInt("k1-42"))}));
    h.StepSeconds(2);
    EXPECT_EQ(Native::LoadedPolicies, (Texts{"rewardedVideo:175"}));
    // A load belongs to no view kind, so its log carries -1, no slot id and 0 views left.
    EXPECT_EQ(TakeAdLogs(), (Texts{"ad_load_begin -1  0"}));

    // Each failure drops the object and loads again after 10 seconds of game time, at half speed 20 real ones.
    h.SetTimeScale(0.5);
    // At half speed 19.5 seconds make 9.75 game seconds, too early for the retry; one more second
    // makes 10.25 and the load is there. The first round thus goes from 1 load to 2, the second
    // from 2 to 3.
    for (int attempt = 2; attempt <= 3; ++attempt) {
        ASSERT_TRUE(Native::FailLoad("no fill", 3));
        EXPECT_FALSE(AdsManager::IsAdReady);
        h.StepSeconds(19.5);
        EXPECT_EQ(Native::LoadedPolicies.size(), static_cast<size_t>(attempt - 1));
        h.StepSeconds(1);
        EXPECT_EQ(Native::LoadedPolicies.size(), static_cast<size_t>(attempt));
    }
    ASSERT_TRUE(Native::AnswerLoad(Native::Description{"netA", "s9", "0.35"}));
    EXPECT_TRUE(AdsManager::IsAdReady);
    EXPECT_EQ(AdsManager::GetAdBoxAd()->GetSlotId(), "s9");
    // The two begin entries are the two retries; a failed load writes no advertisement log of its
    // own.
    EXPECT_EQ(TakeAdLogs(), (Texts{"ad_load_begin -1  0", "ad_load_begin -1  0", "ad_load_completed -1 s9 0"}));
}

TEST_F(AdsManagerTest, AShowAsksForTheTokenFirstAndShowsWithIt) {
    testsupport::LogCapture errors;
    Native::ReportInitialized();
    Start();
    // The first load is under way but unanswered, so the call ends with an error line, sends no
    // token request and leaves the flag alone.
    AdsManager::ShowRewardAd(AdViewTypeEnum::Ad_Tower);
    EXPECT_TRUE(errors.Contains(engine::LogLevel::Error, "The Ad is not ready!"));
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(AdsManager::IsShowing);

    // Loaded without a description: empty price and channel; two calls send two requests.
    ASSERT_TRUE(Native::AnswerLoad(std::nullopt));
    AdsManager::ShowRewardAd(AdViewTypeEnum::Ad_Tower);
    AdsManager::ShowRewardAd(AdViewTypeEnum::Ad_Tower);
    EXPECT_TRUE(AdsManager::IsShowing);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].dump(),
              R"(["before_watch_ad",{"time":1000,"player_id":"k1-42","ad_type":"0","price":"","ad_channel":""}])");
    EXPECT_TRUE(Native::Shows.empty()) << "nothing is shown before the token";
    // The token from the reply is handed to the native show as its extra parameters. IsShowing was
    // already set when the token was requested, not at this point.
    Reply(0, R"(["before_watch_ad",{"status":0,"token":"tk-7"}])");
    ASSERT_EQ(Native::Shows.size(), 1u);
    EXPECT_EQ(Native::Shows[0].PolicyId, "rewardedVideo:175");
    EXPECT_EQ(Native::Shows[0].ExtraParams, "tk-7");
    EXPECT_TRUE(AdsManager::IsShowing) << "until the advertisement starts";

    // A refused token request clears the pending show.
    Reply(1, R"(["before_watch_ad",{"status":12}])");
    EXPECT_FALSE(AdsManager::IsShowing);
}

TEST_F(AdsManagerTest, TheRequestCarriesTheLoadedDescriptionAndALateTokenFindsNothingToShow) {
    StartLoaded();
    AdsManager::ShowRewardAd(AdViewTypeEnum::World_Energy);
    // The kind comes from the caller; price and channel come from the loaded advertisement's floor
    // price and provider.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0][1]["ad_type"], "1");
    EXPECT_EQ(requests[0][1]["price"], "0.35");
    EXPECT_EQ(requests[0][1]["ad_channel"], "netA");

    // The soft reload drops the object before the token arrives.
    AdsManager::ResetStaticFields();
    testsupport::LogCapture debug;
    Reply(0, R"(["before_watch_ad",{"status":0,"token":"late"}])");
    EXPECT_TRUE(
        debug.Contains(engine::LogLevel::Debug, "AdsManager OnBeforeWatchAdCommandExecute _rewardedAd is Null!"));
    EXPECT_TRUE(Native::Shows.empty());
}

TEST_F(AdsManagerTest, ThePlugInsEventsMoveTheFlagsLogAndLoadAgainAfterAClose) {
    StartLoaded();
    int started = 0, failed = 0, closed = 0;
    AdsManager::OnAdStarted.Add([&] { ++started; });
    AdsManager::OnAdShowFailed.Add([&] { ++failed; });
    AdsManager::OnAdClosed.Add([&] { ++closed; });
    // Discards the entries of the load in StartLoaded, so the list at the end holds only what the
    // shows below cause.
    TakeAdLogs();

    AdsManager::ShowRewardAd(AdViewTypeEnum::Ad_Tower);
    Reply(0, R"(["before_watch_ad",{"status":0,"token":"t"}])");
    // A playback error counts as a failed show but writes no advertisement log: the list checked
    // at the end begins with the second show.
    ASSERT_TRUE(Native::RaisePlaybackError());
    EXPECT_FALSE(AdsManager::IsShowing);
    EXPECT_TRUE(AdsManager::IsAdReady) << "a playback error keeps the advertisement";
    EXPECT_EQ(failed, 1);

    // Shows the same advertisement again without a load in between; its token request is the
    // second one, hence index 1 below.
    AdsManager::ShowRewardAd(AdViewTypeEnum::Ad_Tower);
    Reply(1, R"(["before_watch_ad",{"status":0,"token":"t"}])");
    ASSERT_TRUE(Native::RaiseStarted());
    EXPECT_FALSE(AdsManager::IsShowing);
    EXPECT_TRUE(AdsManager::IsAdReady);
    ASSERT_TRUE(Native::RaiseClick());
    // No step is run before the pending load is checked, so the next load has to begin within the
    // closed event itself.
    ASSERT_TRUE(Native::RaiseClosed());
    EXPECT_FALSE(AdsManager::IsAdReady);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Native::PendingLoads(), 1) << "a new load at once";
    // The trailing 2 is the player's views left for slot 0. Starting and closing an advertisement
    // does not lower it; the pushed prize does that. The new load again logs no kind.
    EXPECT_EQ(TakeAdLogs(), (Texts{"ad_play_start 0 s9 2", "click_ad_link 0 s9 2", "ad_play_close 0 s9 2",
                                   "ad_load_begin -1  0"}));
    EXPECT_FALSE(Native::RaiseClosed()) << "the closed object is gone";
}

TEST_F(AdsManagerTest, TheWorldEnergyButtonNeedsEveryCondition) {
    StartLoaded();
    struct Case {
        const char* name;
        std::function<void(UserData&)> spoil;
    };
    // Each case breaks a single condition of an otherwise complete state. The first breaks none,
    // so a rule that always refuses would fail as well.
    const std::vector<Case> cases = {
        {"all met", [](UserData&) {}},
        {"guiding", [](UserData&) { TutorialManager::IsGuiding = true; }},
        {"no record", [](UserData& u) { u.AdViewDic->erase("1"); }},
        {"interval not over", [](UserData& u) { u.AdViewDic->get("1")->LastWatchTime = 950; }},
        {"not loaded", [](UserData&) { AdsManager::IsAdReady = false; }},
        {"no views left", [](UserData& u) { u.AdViewDic->get("1")->AdRemainTimes = 0; }},
        {"energy at the trigger", [](UserData& u) { u.WorldEnergy = 10; }},
        {"flag 23 off", [](UserData& u) { u.FunctionStarted = Dict<bool>{{"23", false}}; }},
    };
    for (const Case& c : cases) {
        // The player is rebuilt each round because a case changes it. With the clock at 1000, a
        // last view at 940 plus the interval of 60 gives exactly 1000, which counts as over, while
        // 950 gives 1010 and does not. Energy 9 lies just below the trigger of 10.
        user = UserData::GetUserDataFromJson(R"({"id": "k1-42", "update_time": 100, "world_energy": 9,
            "ad_views": {"1": {"remain_times": 1, "last_watch_time": 940}}})");
        user->FunctionStarted = Dict<bool>{{"23", true}};
        UserDataUpdateManager::UserDataInstance = user;
        // These two flags are static and would carry a case's change into the next round, so they
        // are set again before the case is applied.
        TutorialManager::IsGuiding = false;
        AdsManager::IsAdReady = true;
        c.spoil(*user);
        EXPECT_EQ(AdsManager::CanShowWorldEnergyButton(), std::string(c.name) == "all met") << c.name;
    }
}
