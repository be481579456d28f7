// The ads tower's bubble in the test city's interface: its five states, the countdowns that refresh it at 0,
// the beat on game time, the refreshes by load notice and by the advertisement commands, and the tap.

#include <gtest/gtest.h>

#include <memory>

#include "features/buildings/city/AdsTowerBubbleView.h"
#include "features/buildings/city/tests/CityFixture.h"
#include "features/shop/ads/AdsManager.h"
#include "foundation/Utility.h"
#include "net/UserDataUpdateManager.h"
#include "ui/respond/tests/RespondServerFixture.h"
#include "platform/engine/Template.h"
#include "testsupport/LogCapture.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace citytest {
namespace {

// The ads tower waits 300 s between two advertisements (the watch tower's setting comes first and waits 10 s).
constexpr int64_t Interval = 300;

// Drives one bubble at a time through the three things it depends on: the player's advertisement
// state, AdsManager::IsAdReady and server time. A test sets these first and then calls MakeBubble,
// because the bubble reads them when it is enabled; a later change to the state or the flag shows
// only after a refresh. Shown, CountText, InBeat and BeatTime read the result back from the nodes.
class AdsTowerBubbleViewTest : public CityFixture {
protected:
    void SetUp() override {
        CityFixture::SetUp();
        // An ASSERT in the base set-up leaves only that function, so without this check the set-up
        // would go on with no UI to add the screen to.
        if (HasFatalFailure()) return;
        RegisterUiWidgetTypes();
        AdsTowerBubbleView::RegisterType();
        // CityScene::ResetStatics does not touch AdsManager, so it is reset here and again in
        // TearDown; otherwise IsAdReady could carry over from the test before.
        AdsManager::ResetStaticFields();
        data.Add("AdViewSetting", Json{{"id", "w"}, {"name", "w"}, {"ad_type", 2}, {"intervals", 10}});
        // The row the bubble has to pick comes second, so a bubble that simply took the first one
        // would count 10 s instead of 300.
        data.Add("AdViewSetting", Json{{"id", "t"}, {"name", "t"}, {"ad_type", 0}, {"intervals", Interval}});
        data.Load();
        // The clock counts milliseconds and server time seconds. With a local difference of 0 both
        // stand at the same moment, 100000 s.
        h.Clock().SetUnixMillis(Now * 1000);
        // The empty deleter lets Utility hold the harness's clock without owning it; TearDown
        // takes the pointer away again before the harness goes.
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        Foundation::Utility::SetLocalServerDeltaTime(0);
        ui->AddScreenTemplate(AdsTowerBubbleView::PopupName);
        I18N::Dictionary()["unit_min"] = "m";
        I18N::Dictionary()["unit_sec"] = "s";
        NewPlayer();
    }
    void TearDown() override {
        // The bubble goes first and gets a frame to finish its destruction while the UI, the
        // statics and the clock still stand.
        if (bubbleNode) h.Engine().Destroy(bubbleNode);
        h.StepFrames(1);
        AdsManager::ResetStaticFields();
        Foundation::Utility::ResetStaticFields();
        Foundation::Utility::SetClock(nullptr);
        CityFixture::TearDown();
    }

    // The tower's advertisement state: views left and the last view that many seconds ago.
    void AdState(int32_t remain, int64_t watchedAgo, int64_t resetIn = 1000) {
        user->AdViewDic.emplace();
        user->AdViewDic->insert_or_assign("0", AdView{true, Now - watchedAgo, Now + resetIn, remain, 0});
    }

    // The bubble under the base layer, enabled at once.
    AdsTowerBubbleView* MakeBubble(float interval = 2) {
        // Both states last 100 s, so one second moves normalizedTime by 0.01 and neither state
        // ends during a test. The limits in the beat test rest on this length.
        const Json animator = Type(
            "engine::Animator",
            {{"controller",
              {{"layers", Json::array({{{"name", "Base"},
                                        {"states", Json::array({{{"name", "Idle"}, {"length", 100}},
                                                                {{"name", AdsTowerBubbleView::HeartbeatState},
                                                                 {"length", 100}}})}}})}}}});
        // The button and its image sit on the root and not on a mark, so the bubble can be tapped
        // even when every mark is hidden.
        Json root = Node("Bubble",
                         {Type("engine::Image"), Type("engine::Button"), animator,
                          Type(AdsTowerBubbleView::ComponentName, {{"WaitingIcon", Ref("Waiting")},
                                                                   {"BubbleButton", Ref("#engine::Button")},
                                                                   {"DisabledIcon", Ref("Disabled")},
                                                                   {"CountDownTime", Ref("Count/Time#ShowTimeText")},
                                                                   {"BackgroundImage", Ref("Background")},
                                                                   {"PlayIconNode", Ref("Play")},
                                                                   {"BubbleAnimator", Ref("#engine::Animator")},
                                                                   {"AnimatorInterval", interval}})},
                         {Node("Waiting"), Node("Disabled"),
                          Node("Count", Json::array(), Json::array({Node("Time", {Text(), Type("ShowTimeText")})})),
                          Node("Background"), Node("Play")});
        root["rect"] = {{"sizeDelta", {200, 200}}};
        const auto parsed = engine::Template::Parse(Template(root).dump(), "Bubble");
        bubbleNode = h.Engine().Instantiate(*parsed, ui->Layer(UiLayerEnum::Base), "Bubble");
        h.StepFrames(1);
        return bubbleNode ? bubbleNode->GetComponent<AdsTowerBubbleView>() : nullptr;
    }
    // What the bubble shows, in the order Background, Play, Disabled, Count, Waiting.
    std::string Shown() {
        std::string shown;
        // ActiveSelf reads a node's own flag and ignores its parents, so the marks can be read
        // while the bubble itself is inactive. With no mark active the result is an empty string.
        for (const char* child : {"Background", "Play", "Disabled", "Count", "Waiting"})
            if (bubbleNode->Find(child)->ActiveSelf()) shown += std::string(shown.empty() ? "" : " ") + child;
        return shown;
    }
    std::string CountText() { return bubbleNode->Find("Count/Time")->GetComponent<engine::Text>()->text; }
    // Server time and the clock move on by whole seconds.
    void Pass(int64_t seconds) {
        // One frame follows each second, so a countdown runs through every value and does not jump
        // past 0. Server time moves first and the clock is set from it, which keeps the two equal.
        for (int64_t i = 0; i < seconds; ++i) {
            UserDataUpdateManager::Time += 1;
            h.Clock().SetUnixMillis(UserDataUpdateManager::Time * 1000);
            h.StepFrames(1);
        }
    }
    // The animator's first layer: whether it plays the beat, and how far into it.
    bool InBeat() {
        return bubbleNode->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName(
            AdsTowerBubbleView::HeartbeatState);
    }
    float BeatTime() { return bubbleNode->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime; }

    engine::Node* bubbleNode = nullptr;
};

TEST_F(AdsTowerBubbleViewTest, EachStateShowsItsMarks) {
    struct Case {
        const char* name;
        bool hasState;
        int32_t remain;
        int64_t watchedAgo;
        bool adReady;
        std::string shown;
        std::string count;
    };
    // The reset is 1000 s away, which is 16m40s, and a view 100 s ago leaves 300 - 100 = 200 s,
    // which is 3m20s. Having no entry at all differs from having no views left: it hides all the
    // marks.
    const std::vector<Case> cases = {
        {"empty", false, 0, 0, true, "", ""},
        {"exhausted: counts to the daily reset", true, 0, 0, true, "Count", "16m40s"},
        {"waiting: counts to the end of the interval", true, 2, 100, true, "Count", "3m20s"},
        {"the interval exactly passed is ready", true, 2, Interval, true, "Background Play", ""},
        {"not loaded", true, 2, Interval + 1, false, "Background Play Disabled", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new player has no advertisement entry, which the first case needs and which keeps one
        // case's state out of the next.
        NewPlayer();
        if (c.hasState) AdState(c.remain, c.watchedAgo);
        AdsManager::IsAdReady = c.adReady;
        AdsTowerBubbleView* bubble = MakeBubble();
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(Shown(), c.shown);
        if (!c.count.empty()) {
            EXPECT_EQ(CountText(), c.count);
        }
        EXPECT_EQ(bubble->IsBeating(), c.shown == "Background Play") << "only the ready state beats";
        testsupport::LifecycleRecorder::Take();
        h.Tap("UiCanvas/Base/Bubble");
        h.StepFrames(2);
        EXPECT_TRUE(ui->Manager().GetInStackUi(AdsTowerBubbleView::PopupName)) << "a tap opens the pop-up";
        // Without this the pop-up of one case would still be in the stack, and the next case's
        // check would pass without a tap.
        ui->Manager().ClearUi(UiLayerEnum::Popup);
        ui->Manager().ClearUi(UiLayerEnum::Normal);
        h.Engine().Destroy(bubbleNode);
        bubbleNode = nullptr;
        h.StepFrames(2);
    }
}

TEST_F(AdsTowerBubbleViewTest, TheCountdownRefreshesTheBubbleAtZeroWithoutAnyOtherEvent) {
    // Leaves 3 s: after two the text reads 1s and the third brings the change. Only frames run in
    // between, so the refresh must come from the countdown itself.
    AdState(2, Interval - 3);
    AdsManager::IsAdReady = true;
    MakeBubble();
    EXPECT_EQ(Shown(), "Count");
    Pass(2);
    EXPECT_EQ(Shown(), "Count");
    EXPECT_EQ(CountText(), "1s");
    Pass(1);
    EXPECT_EQ(Shown(), "Background Play");
    EXPECT_TRUE(bubbleNode->GetComponent<AdsTowerBubbleView>()->IsBeating());
}

TEST_F(AdsTowerBubbleViewTest, AnExhaustedStateWhoseResetTimeHasPassedShowsZeroUntilTheResetArrives) {
    // The views are used up and the daily reset is already due, but the server has not sent the new state yet.
    for (const int64_t resetIn : {int64_t{0}, int64_t{-30}}) {
        SCOPED_TRACE(resetIn);
        NewPlayer();
        AdState(0, Interval, resetIn);
        AdsManager::IsAdReady = true;
        AdsTowerBubbleView* bubble = MakeBubble();
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(Shown(), "Count");
        EXPECT_EQ(CountText(), Foundation::Utility::SecondsFormat(0, 2));
        Pass(3);
        EXPECT_EQ(Shown(), "Count") << "the bubble keeps standing at 0";
        EXPECT_FALSE(bubble->IsBeating());

        // The reset arrives: views come back and the bubble is ready.
        user->AdViewDic->get("0")->AdRemainTimes = 2;
        user->AdViewDic->get("0")->AdResetTime = UserDataUpdateManager::Time + 1000;
        auto reset = std::make_shared<respond_test::WireCommand>(0, nullptr, "ad_state_reset_command");
        // No frame runs between this call and the checks, so the refresh must happen inside the
        // event.
        AbstractCommand::ExecuteSuccessEvent.Invoke(*reset, AbstractCommand::CommandExecuteEnum::Response,
                                                    CommandChangeInfo{});
        EXPECT_EQ(Shown(), "Background Play");
        EXPECT_TRUE(bubble->IsBeating());
        h.Engine().Destroy(bubbleNode);
        bubbleNode = nullptr;
        h.StepFrames(2);
    }
}

TEST_F(AdsTowerBubbleViewTest, ReadyWithAnAdvertisementItBeatsEveryIntervalOfGameTime) {
    AdState(2, Interval);
    AdsManager::IsAdReady = true;
    AdsTowerBubbleView* bubble = MakeBubble(2);
    // The first beat falls at 2 s. At 1.5 s there is none; at 2.5 s it is about 0.5 s in, which
    // reads as 0.005.
    h.StepSeconds(1.5);
    EXPECT_FALSE(InBeat()) << "no beat before the first interval";
    h.StepSeconds(1);
    ASSERT_TRUE(InBeat());
    const float early = BeatTime();
    h.StepSeconds(1);
    EXPECT_GT(BeatTime(), early);
    // This reaches 4.5 s, half a second after the second beat, so the value is back near 0.005.
    // Without a restart it would be near 0.025, above the limit of about 0.01.
    h.StepSeconds(1);
    EXPECT_LT(BeatTime(), early + 0.005f) << "restarted from its beginning at the second beat";

    // A refresh while it beats replaces the routine, so stopping it leaves none that beats.
    bubble->Refresh();
    EXPECT_TRUE(bubble->IsBeating());
    AdsManager::IsAdReady = false;
    bubble->Refresh();
    EXPECT_FALSE(bubble->IsBeating());
    const float stopped = BeatTime();
    // Five seconds add about 0.05. A routine left running would restart the state every 2 s and
    // hold the value under about 0.02, so the limit tells the two apart.
    h.StepSeconds(5);
    EXPECT_GT(BeatTime(), stopped + 0.04f) << "no earlier routine restarts the beat";

    AdsManager::IsAdReady = true;
    bubble->Refresh();
    ASSERT_TRUE(bubble->IsBeating());
    bubbleNode->SetActive(false);
    EXPECT_FALSE(bubble->IsBeating()) << "disabling stops the beat";
}

TEST_F(AdsTowerBubbleViewTest, ALoadNoticeRefreshesOnlyAnActiveBubble) {
    AdState(2, Interval);
    AdsManager::IsAdReady = false;
    AdsTowerBubbleView* bubble = MakeBubble();
    EXPECT_EQ(Shown(), "Background Play Disabled");
    AdsManager::IsAdReady = true;
    AdsManager::OnAdLoadSuccess.Invoke();
    EXPECT_EQ(Shown(), "Background Play");
    EXPECT_TRUE(bubble->IsBeating());

    bubbleNode->SetActive(false);
    // Both changes are made while the bubble is inactive so that an unwanted refresh would show,
    // by turning the marks to Count.
    AdsManager::IsAdReady = false;
    user->AdViewDic->get("0")->AdRemainTimes = 0;
    AdsManager::OnAdLoadSuccess.Invoke();
    EXPECT_EQ(Shown(), "Background Play") << "an inactive bubble is not refreshed";
    bubbleNode->SetActive(true);
    EXPECT_EQ(Shown(), "Count") << "enabling refreshes it";
}

TEST_F(AdsTowerBubbleViewTest, TheAdvertisementCommandsRefreshItOnAnyResultAndOthersDoNot) {
    AdState(2, Interval);
    AdsManager::IsAdReady = true;
    AdsTowerBubbleView* bubble = MakeBubble();
    ASSERT_EQ(Shown(), "Background Play");
    using K = AbstractCommand::CommandExecuteEnum;
    for (const char* name : {"claim_ad_box", "ad_state_reset_command", "push_ad_prize", "collect_building"})
        for (const K kind : {K::LocalCheckSuccess, K::Response}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(static_cast<int32_t>(kind)));
            user->AdViewDic->get("0")->AdRemainTimes = 0;
            auto command = std::make_shared<respond_test::WireCommand>(0, nullptr, name);
            AbstractCommand::ExecuteSuccessEvent.Invoke(*command, kind, CommandChangeInfo{});
            const bool refreshes = std::string(name) != "collect_building";
            EXPECT_EQ(Shown(), refreshes ? "Count" : "Background Play");
            user->AdViewDic->get("0")->AdRemainTimes = 2;
            // Puts the bubble back to ready, so each of the eight rounds starts from the same
            // marks.
            bubble->Refresh();
        }
}

TEST_F(AdsTowerBubbleViewTest, WithoutAnAdsTowerSettingTheBubbleStaysEmptyAndOneErrorIsLogged) {
    // Uses the id "t" again, now with ad_type 1. The test relies on this row taking the place of
    // the one from SetUp, so that no row with ad_type 0 is left.
    data.Add("AdViewSetting", Json{{"id", "t"}, {"name", "t"}, {"ad_type", 1}, {"intervals", Interval}});
    data.Load();
    AdState(2, Interval);
    AdsManager::IsAdReady = true;
    testsupport::LogCapture log;
    AdsTowerBubbleView* bubble = MakeBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(bubble->IsBeating());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace citytest
