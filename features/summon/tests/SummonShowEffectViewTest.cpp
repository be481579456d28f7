// The summon animation screen opened through the UI manager as the pool page opens it, its action sending the
// pull to the loopback game server: the timeline to the lightning on the server clock, the lightning's element,
// the skips and the tutorial's limits, a refused pull, a second pull, and a lightning that cannot load.

#include <gtest/gtest.h>

#include <algorithm>

#include "features/summon/tests/SummonScreensFixture.h"
#include "foundation/Utility.h"
#include "testsupport/LogCapture.h"

namespace summon_show_effect_view_test {

namespace {

using namespace summon_test;

// These tests run the animation screen against a server whose replies take an unknown number of
// frames, so they wait on conditions and not on fixed frame counts. A pull is sent from the pool
// page, the reply opens the door content, the lightning follows, and the results screen then takes
// over and closes the animation. The helpers are polled before the screen exists and after it has
// gone, so with no screen they answer false or an empty string. What happened, and in which order,
// is read from the shared trace of music, sounds, opens and closes.
class SummonShowEffectViewTest : public SummonScreensFixture {
protected:
    void TearDown() override {
        // Cleared here and not at the end of the tutorial test, because a failed ASSERT leaves
        // that test early and the static flag would reach the next one.
        TutorialManager::IsGuiding = false;
        SummonScreensFixture::TearDown();
    }
    bool ReplyArrived() { return Effect() && Shown(Effect()->DoorContent); }
    std::string Lightning() { return Effect() ? FirstChild(Effect()->SummonProcessLightningContent) : std::string(); }
    std::string LoopVfx() { return Effect() ? FirstChild(Effect()->SummonProcessLoopVfxContent) : std::string(); }
};

constexpr double kFrame = testsupport::EngineHarness::kFrame;

}  // namespace

TEST_F(SummonShowEffectViewTest, TheLightningWaitsForThreeAndAQuarterServerSecondsAndTheLoopEffectForOneAndAHalf) {
    struct Case {
        const char* what;
        double sendAfter;     // seconds after the screen is shown
        int64_t serverAhead;  // whole server seconds gone by then
        double afterReply;    // the lightning's request after a reply in the frame it was sent
    };
    // The wait is 3.25 s less the whole server seconds gone by at the reply, and never below zero:
    // 3.25 - 0 = 3.25, 3.25 - 1 = 2.25, and 3.25 - 4 gives 0.
    for (const Case& c :
         {Case{"a reply after 0.4 s", 0.4, 0, 3.25}, Case{"the server clock one second further", 0.4, 1, 2.25},
          Case{"a reply after more than 3.25 s", 4.0, 4, 0.0}}) {
        SCOPED_TRACE(c.what);
        // The previous case left the clock further on, so each case starts again from kNow.
        clock->SetUnixMillis(kNow * 1000);
        Rich();
        Page("p3");
        server.Reply("summon", Json{{"heroes", {{"n1", "hr"}}}});
        ui->Manager().ShowUi(SummonShowEffectView::Name, SummonShowEffectView::ViewParam{nullptr, "p3"});
        ASSERT_TRUE(Until([this] { return Effect() != nullptr; }));
        const double shown = Now();
        double loopAt = -1;
        // The loop effect may appear during any of the waits below, before or after the reply, so
        // its time is caught by a check in every frame.
        everyFrame = [&] {
            if (loopAt < 0 && !LoopVfx().empty()) loopAt = Now();
        };
        Seconds(c.sendAfter - kFrame / 2);
        // The clock is set outright just before the pull is sent, which fixes the whole seconds of
        // the case regardless of the frames run so far.
        clock->SetUnixMillis((kNow + c.serverAhead) * 1000);
        page->SummonButtonClick(0, "p3");
        // The skip-all button shows in the frame the reply is handled (the open hides it again).
        ASSERT_TRUE(Until([this] { return ReplyArrived() && Shown(Effect()->SkipShowProcess); }));
        const double reply = Now();
        // Frames run while the reply travels, so a slow loopback moves the server clock on: each whole second
        // it moved shortens the wait by that second.
        const int64_t secondsInFlight = Foundation::Utility::GetServerTimeStamp() - (kNow + c.serverAhead);
        const double expected = std::max(0.0, c.afterReply - static_cast<double>(secondsInFlight));
        ASSERT_TRUE(Until([this] { return !Lightning().empty(); }));
        // The template arrives one frame after it is asked for.
        EXPECT_NEAR(Now() - reply - kFrame, expected, kFrame * 2.01);
        // The loop effect counts from the showing of the screen and not from the reply, which
        // arrives well before 1.5 s in the first two cases and long after it in the third.
        EXPECT_NEAR(loopAt - shown - kFrame, 1.5, kFrame * 2.01);
        EXPECT_EQ(Lightning(), "SummonProcessLightningRed");
        // The hook refers to loopAt, which ends with this pass of the loop, so it is dropped
        // before more frames run.
        everyFrame = nullptr;
        ui->Manager().ClearAllNormalAndPopUpView();
        Step(3);
    }
}

TEST_F(SummonShowEffectViewTest, TheLightningTakesTheFirstNewHeroOfTheReplyElseItsFirstTroopElseNone) {
    struct Case {
        const char* what;
        Json reply;
        const char* lightning;
    };
    // Heroes come before troops: hr at n1 decides for Red although hg follows twice. Without
    // heroes tg at x1 decides for Green, and items alone carry no element, which gives None.
    const Case cases[] = {
        {"a ten-pull whose first new hero is Red",
         Json{{"heroes", {{"n1", "hr"}, {"n2", "hg"}, {"n3", "h1"}, {"n4", "hg"}}}}, "SummonProcessLightningRed"},
        {"troops only", Json{{"troops", {{"x1", "tg"}, {"x2", "t1"}}}}, "SummonProcessLightningGreen"},
        {"items only", Json{{"items", {{"scroll", 2}}}}, "SummonProcessLightningNone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rich();
        Page("p3");
        server.Reply("summon", c.reply);
        OpenPull("p3", 1);
        ASSERT_TRUE(Until([this] { return !Lightning().empty(); }));
        EXPECT_EQ(Lightning(), c.lightning);
        EXPECT_EQ(Effect()->SummonProcessLightningPath(), std::string("Summon/SummonProcess/Castings/") + c.lightning);
        // The case is played to the results before the views are cleared, so the lightning is also
        // seen to hand over for each element, None included.
        ASSERT_TRUE(Until([this] { return Results() != nullptr; })) << "the results follow the lightning";
        ui->Manager().ClearAllNormalAndPopUpView();
        Step(3);
    }
}

TEST_F(SummonShowEffectViewTest, ThePullRunsFromTheMusicThroughTheLightningToTheResultsWhichCloseTheAnimation) {
    Rich();
    Page("p3");
    server.Reply("summon", Json{{"heroes", {{"n1", "hr"}}}});
    // The pull is sent once the screen is seen shown, so a quick reply cannot fall into the frame it opens in.
    ui->Manager().ShowUi(SummonShowEffectView::Name, SummonShowEffectView::ViewParam{nullptr, "p3"});
    ASSERT_TRUE(Until([this] { return Effect() != nullptr; }));
    page->SummonButtonClick(0, "p3");
    ASSERT_TRUE(Until([this] { return Results() != nullptr; }));
    UntilGrid();
    Step(2);
    // The order matters here: the music stops before the lightning sounds, and the animation
    // screen closes only after the results screen has opened and revealed its hero, so it stays
    // underneath until then.
    EXPECT_EQ(trace, (Trace{"music SummonBgm", "open SummonShowEffectView", "music stop", "sound Summon1",
                            "open SummonHeroReceive", "sound Summon2", "reveal Red Archer", "music stop",
                            "close SummonShowEffectView"}));
    EXPECT_EQ(Received(), Names{"summon"});
    EXPECT_FALSE(ReceiveHeroListView::CloseSummonEffectAction) << "the single slot is cleared when hidden";
    // The screen listens for the reply through this static event; a handler left behind would
    // still be called after the screen has gone.
    EXPECT_TRUE(ViewRespondListener::SummonReturnEvent.Empty());
}

TEST_F(SummonShowEffectViewTest, WhileTheTutorialGuidesNoSkipIsOfferedAndTheSkipButtonDoesNothing) {
    TutorialManager::IsGuiding = true;
    Rich();
    Page("p3");
    server.Reply("summon", Json{{"heroes", {{"n1", "hr"}}}});
    bool skipAllShown = false;
    // The result is accumulated over every frame, because a button shown for a single frame would
    // escape a check made at the end.
    everyFrame = [&] { skipAllShown = skipAllShown || (Effect() && Shown(Effect()->SkipShowProcess)); };
    OpenPull();
    ASSERT_TRUE(Until([this] { return ReplyArrived(); }));
    // The handler is called directly and not through a tap, so the handler itself has to refuse
    // while the tutorial guides.
    Effect()->SkipButtonClick();
    Step(3);
    EXPECT_EQ(Results(), nullptr) << "the skip is ignored";
    // Guiding takes away only the skip; the results still open once the lightning has run its
    // course.
    ASSERT_TRUE(Until([this] { return Results() != nullptr; }));
    EXPECT_FALSE(skipAllShown);
    EXPECT_FALSE(Results()->SkipShowProcess());
}

TEST_F(SummonShowEffectViewTest,
       ASkipAllBeforeTheLightningOpensTheResultsWithoutRevealsAndTheLoopEffectGoesWithTheScreen) {
    Rich();
    Page("p3");
    ui->Manager().ShowUi(SummonShowEffectView::Name, SummonShowEffectView::ViewParam{nullptr, "p3"});
    // The pull is held back until the loop effect is there, so the skip falls between that effect
    // and the lightning.
    ASSERT_TRUE(Until([this] { return !LoopVfx().empty(); }));
    server.Reply("summon", Json{{"heroes", {{"n1", "hr"}, {"n2", "h1"}}}});
    page->SummonButtonClick(1, "p3");
    ASSERT_TRUE(Until([this] { return ReplyArrived() && Shown(Effect()->SkipShowProcess); }));
    // The reference is taken while the effect lives, so its destruction can be checked after the
    // screen that held it has gone.
    const engine::NodeRef loop(Effect()->SummonProcessLoopVfxContent->Children().front());
    h.Tap(EffectPath("SkipShowProcess"));
    ASSERT_TRUE(Until([this] { return Results() != nullptr; }));
    EXPECT_TRUE(Results()->SkipShowProcess());
    UntilGrid();
    Step(2);
    EXPECT_EQ(Effect(), nullptr);
    EXPECT_EQ(loop.Get(), nullptr) << "destroyed with the animation screen";
    EXPECT_EQ(std::ranges::count_if(trace, [](const std::string& t) { return t.starts_with("reveal"); }), 0);
    EXPECT_EQ(std::ranges::count(trace, std::string("sound Summon1")), 0) << "no lightning";
    // Skipping leaves out the reveals but not the cards: of the two heroes, n1 is laid out in the
    // left content.
    EXPECT_EQ(Cards(Results()->GetTwoLeftContent), Names{"n1"});
}

TEST_F(SummonShowEffectViewTest, ARefusedPullClosesTheScreenAtOnceAndNothingMoreIsSent) {
    Rich();
    Page("p3");
    server.Reply("summon", Json{{"status", 3010}});
    OpenPull();
    // The request count shows that the pull reached the server, the stopped music that the refusal
    // was handled. Waiting for the screen to be absent would not do, since it is also absent
    // before it opens.
    ASSERT_TRUE(
        Until([this] { return server.RequestCount() == 1 && std::ranges::count(trace, std::string("music stop")); }));
    // Five seconds outlast the 3.25 s wait, so a lightning or results screen still scheduled after
    // the refusal would show up in the trace.
    Seconds(5);
    // The screen may show and go within one frame when the refusal is quick.
    std::erase_if(trace, [](const std::string& t) { return t.ends_with(SummonShowEffectView::Name); });
    EXPECT_EQ(trace, (Trace{"music SummonBgm", "music stop"}));
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack(SummonShowEffectView::Name));
    EXPECT_EQ(Results(), nullptr);
    EXPECT_EQ(Received(), Names{"summon"});
}

TEST_F(SummonShowEffectViewTest, ARepeatPressOpensAFreshAnimationWhoseHandlersAndBindingsAreItsOwnOnly) {
    Rich();
    Page("p3");
    // The pool page's part: it runs its own pull button of the index for its own pool.
    auto poolPage = SummonHeroReceive::SummonClickEvent.Add([this](int32_t index, const std::string& pool) {
        if (pool == "p3") OpenPull("p3", index);
    });
    PullToResults(Json{{"heroes", {{"n1", "hr"}}}});
    // The pull buttons of the results screen appear only after the card phase, so the tap has to
    // wait for it.
    UntilCardPhaseEnds();
    ASSERT_TRUE(Shown(Results()->SummonButtonsNode));
    h.Tap(ResultsPath("SummonResultShow/SummonButtons/SummonButton1"));
    ASSERT_TRUE(Until([this] { return server.RequestCount() == 2 && Effect() != nullptr; }));
    EXPECT_EQ(Results(), nullptr);
    // One handler each means that the first animation took its own away when it closed; with two,
    // a single reply would be handled twice.
    EXPECT_EQ(ViewRespondListener::SummonReturnEvent.Count(), 1u);
    EXPECT_EQ(ViewRespondListener::SummonFailEvent.Count(), 1u);
    for (const engine::Ref<engine::Button>* button :
         {&Effect()->SkipButton, &Effect()->SkipAniButton, &Effect()->SkipShowProcess})
        EXPECT_EQ((*button)->onClick.ListenerCount(), 1u);
    // The second button stands for index 1, and that index must travel from the results screen
    // through the event to the request.
    EXPECT_EQ(server.Requests().back().parameters["times_index"], 1);
    ASSERT_TRUE(Until([this] { return Results() != nullptr; })) << "the second reply reaches the new screen";
    // The event is static and the handler holds this fixture, so it has to be removed before the
    // fixture is destroyed.
    SummonHeroReceive::SummonClickEvent.Remove(poolPage);
}

TEST_F(SummonShowEffectViewTest, ALightningMissingFromTheCatalogueStillOpensTheResults) {
    testsupport::LogCapture log;
    // Only the red lightning fails to load, and the hr hero of the reply is what asks for it.
    h.Fail("Summon/SummonProcess/Castings/SummonProcessLightningRed", "missing");
    Rich();
    Page("p3");
    PullToResults(Json{{"heroes", {{"n1", "hr"}}}});
    // Lightning() is also empty once the animation screen has gone, so the logged error and the
    // absent sound below are what show that it never played.
    EXPECT_TRUE(Lightning().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the results open without it"));
    EXPECT_EQ(std::ranges::count(trace, std::string("sound Summon1")), 0);
}

TEST_F(SummonShowEffectViewTest, TheReceivedHeroesScreenClosesItThroughItsSlotAndHidingRunsTheScrollAction) {
    int scrolls = 0;
    // The static action holds a local counter by reference; ResetStaticFields below drops it
    // before the counter goes out of scope.
    SummonShowEffectView::PlayScrollInfo = [&] { ++scrolls; };
    ui->Manager().ShowUi(SummonShowEffectView::Name, SummonShowEffectView::ViewParam{nullptr, "p3"});
    ASSERT_TRUE(Until([this] { return Effect() != nullptr; }));
    ASSERT_TRUE(ReceiveHeroListView::CloseSummonEffectAction) << "set while shown";
    ReceiveHeroListView::CloseSummonEffectAction();
    Step(2);
    EXPECT_EQ(Effect(), nullptr);
    // Closing through the slot takes the ordinary hiding path, which runs the scroll action
    // exactly once. No pull was sent, so the trace holds no lightning sound and no results.
    EXPECT_EQ(scrolls, 1);
    EXPECT_FALSE(ReceiveHeroListView::CloseSummonEffectAction);
    EXPECT_EQ(trace,
              (Trace{"music SummonBgm", "open SummonShowEffectView", "music stop", "close SummonShowEffectView"}));
    SummonShowEffectView::ResetStaticFields();
    EXPECT_FALSE(SummonShowEffectView::PlayScrollInfo);
}

}  // namespace summon_show_effect_view_test
